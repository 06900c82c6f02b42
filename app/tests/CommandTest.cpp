// The drawing's undo history and editing commands, run through the document on small drawings.

#include <filesystem>
#include <set>
#include <string>

#include "CommandTestSupport.h"
#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorApplyTransform.h"
#include "app/commands/CCmdVectorGroup.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorReplace.h"
#include "app/commands/CCmdVectorShapeAlign.h"
#include "app/commands/CCmdVectorShapeArrange.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/commands/CVectorActions.h"
#include "app/res/AppStrings.h"
#include "platform/StringTable.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace CommandTest_cpp {

namespace {

// A command that records the given actions.
class CCmdTest : public CCmdDocument {
 public:
  explicit CCmdTest(std::vector<CAction*> actions = {}) : CCmdDocument(ID_CMD_PROPERTY_SET), m_actions(std::move(actions)) {}
  ~CCmdTest() override {
    for (size_t i = m_nUsed; i < m_actions.size(); ++i) delete m_actions[i];
  }
  int Execute(CSorvaleDoc*) override {
    int nResult = 0;
    while (m_nUsed < m_actions.size() && nResult == 0) nResult = AddAction(m_actions[m_nUsed++]);
    return nResult;
  }

 private:
  std::vector<CAction*> m_actions;
  size_t m_nUsed = 0;
};

// A property of the attribute as the decoder reads it from attribute text.
TComPtr<VIVectorProperty> Prop(const std::string& strAttributes, int nId) {
  const std::string strSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect " + strAttributes + "/></svg>";
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strSvg.data()), static_cast<int>(strSvg.size()), &decoded,
                  false, nullptr, "p.svg");
  TComPtr<VIVectorObject> root = decoded ? decoded->GetRootSVGElement() : TComPtr<VIVectorObject>();
  TComPtr<VIVectorObject> rect;
  if (root) root->GetChildAt(rect, 0);
  return rect ? rect->FindProperty(nId, kPropertyKindAll)->Duplicate() : TComPtr<VIVectorProperty>();
}

TComPtr<VIVectorProperty> EmptyProp(int nId) {
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nId);
  return property;
}

CCmdVectorPropertySet* SetOn(std::initializer_list<VIVectorObject*> elements, VIVectorProperty* pProperty) {
  auto* pCommand = new CCmdVectorPropertySet;
  for (VIVectorObject* p : elements) pCommand->AddObject(p);
  pCommand->AddProperty(pProperty);
  return pCommand;
}

const char* const kRects = "<rect id=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
                           "<rect id=\"b\" x=\"20\" y=\"50\" width=\"10\" height=\"10\"/>"
                           "<rect id=\"c\" x=\"40\" y=\"10\" width=\"10\" height=\"10\"/>";

}  // namespace

TEST(CommandName, ComesFromTheTextAfterTheLineBreak) {
  const SStringEntry rows[] = {{61001, "Draw a rectangle.\nRectangle"}, {61002, "Loading..."}, {61003, "..."},
                               {61004, "a\nName\nmore"}};
  KRegisterStrings(rows, 4);
  const struct {
    int nId;
    const char* pszName;
  } cases[] = {{61001, "Rectangle"}, {61002, "Loading"}, {61003, "..."}, {61004, "Name"}, {61999, ""}};
  for (const auto& c : cases) EXPECT_EQ(LoadCommandName(c.nId), c.pszName) << c.nId;
}

TEST_F(CommandTest, RegistryMakesNamedCommands) {
  std::unique_ptr<CCmdDocument> select(CreateRegisteredCommand(ID_CMD_SELECT));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->GetName(), "Select");
  EXPECT_FALSE(select->MarksDocumentModified());
  std::unique_ptr<CCmdDocument> text(CreateRegisteredCommand(ID_CMD_TEXT_UPDATE));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetName(), "Text Change");
  EXPECT_EQ(CreateRegisteredCommand(4711), nullptr);
  // The text change made by the registry has no text element to change.
  EXPECT_EQ(m_pDoc->RunCommand(text.release(), true, false), 101);
}

// With the program's strings loaded (the palette's tabs "Attributes", "Fill and Stroke" and
// "Font" among them), each command reads under a name of its own in Undo, Redo and the history.
TEST_F(CommandTest, EachRegisteredCommandHasANameOfItsOwn) {
  ASSERT_TRUE(KRegisterAppStrings());
  const struct {
    int nId;
    const char* pszName;
  } cases[] = {{ID_CMD_CREATE, "Create"}, {ID_CMD_PROPERTY_SET, "Change Properties"}, {ID_CMD_DELETE, "Delete"},
               {ID_CMD_SELECT, "Select"}, {ID_CMD_TEXT_UPDATE, "Text Change"}};
  int nCount = 0;
  const CCmdInfo* pRegistry = GetCommandRegistry(nCount);
  std::set<std::string> names;
  for (int i = 0; i < nCount; ++i) {
    std::unique_ptr<CCmdDocument> command(CreateRegisteredCommand(pRegistry[i].nCommandId));
    ASSERT_TRUE(command);
    names.insert(command->GetName());
    for (const auto& c : cases)
      if (c.nId == pRegistry[i].nCommandId) {
        EXPECT_EQ(command->GetName(), c.pszName) << c.nId;
      }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(nCount));
  // Built directly, as the palette and the effect commands are, the property set reads the same.
  EXPECT_EQ(CCmdVectorPropertySet(ID_CMD_PROPERTY_SET).GetName(), "Change Properties");
  // The palette's tab titles stay as they were.
  EXPECT_EQ(KLoadString(ID_CMD_PROPERTY_SET), "Fill and Stroke");
  EXPECT_EQ(KLoadString(ID_CMD_DELETE), "Font");
}

TEST_F(CommandTest, HistoryCountsStepsAndDropsTheRedoTail) {
  EXPECT_EQ(m_pDoc->OnEditUndo(), 101);
  EXPECT_EQ(m_pDoc->OnEditRedo(), 101);
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(m_pDoc->DoCommand(new CCmdTest, false));
    counts.push_back(m_pDoc->GetHistory().GetChangeCount());
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_pDoc->OnEditUndo(), 0);
    counts.push_back(m_pDoc->GetHistory().GetChangeCount());
  }
  ASSERT_TRUE(m_pDoc->DoCommand(new CCmdTest, false));
  counts.push_back(m_pDoc->GetHistory().GetChangeCount());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1, 2}));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 2);
  EXPECT_FALSE(m_pDoc->CanEditRedo());
}

// Undo and Redo reach the document from menus, keys and buttons: enabled while the history can
// step, and the command walks it.
TEST_F(CommandTest, UndoAndRedoCommandsRouteToTheDocumentAndFollowTheHistory) {
  auto enabled = [&](UINT nID) {
    CCmdStateProbe probe(nID, true);
    probe.DoUpdate(m_pDoc.get(), TRUE);
    return probe.m_bEnabled;
  };
  EXPECT_FALSE(enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(enabled(ID_EDIT_REDO));
  ASSERT_TRUE(m_pDoc->DoCommand(new CCmdTest, false));
  EXPECT_TRUE(enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(enabled(ID_EDIT_REDO));
  EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(m_pDoc->GetHistory().GetChangeCount(), 0);
  EXPECT_FALSE(enabled(ID_EDIT_UNDO));
  EXPECT_TRUE(enabled(ID_EDIT_REDO));
  EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_EDIT_REDO, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(m_pDoc->GetHistory().GetChangeCount(), 1);
}

TEST_F(CommandTest, StepLimitKeepsTheNewest) {
  CSettingsStore store;
  CWinApp app;
  app.SetProfileStore(&store);
  // A memory limit whose byte count does not fit 32 bits is read without overflow.
  store.WriteProfileInt("General", "UndoMemLimit", 4096);
  for (int nLimit : {2, 0}) {
    m_pDoc = std::make_unique<CSorvaleDoc>();
    store.WriteProfileInt("General", "UndoStepLimit", nLimit);
    std::vector<CCommand*> made;
    for (int i = 0; i < 3; ++i) {
      made.push_back(new CCmdTest);
      ASSERT_TRUE(m_pDoc->DoCommand(made.back(), false));
    }
    CHistory& history = m_pDoc->GetHistory();
    if (nLimit == 2) {
      ASSERT_EQ(history.GetCount(), 2);
      EXPECT_EQ(history.GetCommand(0), made[1]);
      EXPECT_EQ(history.GetCurrentIndex(), 1);
    } else {
      EXPECT_EQ(history.GetCount(), 3);
    }
  }
}

// The memory limit keeps the newest commands whose bytes fit it, counting each command's bytes
// when it runs or undoes, not every command's again at each step.
TEST_F(CommandTest, MemoryLimitKeepsTheNewestThatFitAndWeighsEachStepOnce) {
  CSettingsStore store;
  CWinApp app;
  app.SetProfileStore(&store);
  store.WriteProfileInt("General", "UndoStepLimit", 0);
  store.WriteProfileInt("General", "UndoMemLimit", 1);  // 1 MiB
  // A command holding nBytes while done, nothing once undone.
  struct CWeighed : CCommand {
    CWeighed(int n, int* pCalls) : nBytes(n), pCounted(pCalls) {}
    int Do() override { return 0; }
    int Undo() override {
      bDone = false;
      return 0;
    }
    int Redo() override {
      bDone = true;
      return 0;
    }
    void GetMemoryUsage(int& nCount, int& nBytes_) override {
      ++*pCounted;
      nCount = bDone ? 1 : 0;
      nBytes_ = bDone ? nBytes : 0;
    }
    int nBytes;
    int* pCounted;
    bool bDone = true;
  };
  CCommandContext context;
  CHistory history;
  history.SetContext(&context);
  int nCalls = 0;
  std::vector<CCommand*> made;
  for (int i = 0; i < 200; ++i) {
    made.push_back(new CWeighed(300 << 10, &nCalls));
    ASSERT_TRUE(history.AddCommand(made.back()));
  }
  // Three of 300 KiB fit in 1 MiB, four do not.
  ASSERT_EQ(history.GetCount(), 3);
  EXPECT_EQ(history.GetCommand(0), made[197]);
  EXPECT_LE(nCalls, 2 * 200);
  // Undone commands hold nothing: with two undone, a command of 700 KiB fits beside the third.
  EXPECT_EQ(history.Undo(), 0);
  EXPECT_EQ(history.Undo(), 0);
  ASSERT_TRUE(history.AddCommand(new CWeighed(700 << 10, &nCalls)));
  EXPECT_EQ(history.GetCount(), 2);
  ASSERT_TRUE(history.AddCommand(new CWeighed(100 << 10, &nCalls)));
  EXPECT_EQ(history.GetCount(), 2);  // 300 + 700 + 100 KiB: the oldest goes
}

TEST_F(CommandTest, FailingCommandIsTakenBackAndBusyHistoryRefuses) {
  Load(Svg(kRects));
  const std::string strBefore = Save();
  TComPtr<VIVectorObject> a = ById("a");
  auto* pSet = new CActionVectorPropertySet;
  pSet->SetElement(a.Get());
  pSet->SetProperty(Prop("fill=\"blue\"", kAttrFill).Get());
  EXPECT_FALSE(m_pDoc->DoCommand(new CCmdTest({pSet, new CActionResult(110)}), false));
  EXPECT_EQ(Save(), strBefore);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
  EXPECT_FALSE(m_pDoc->IsModified());

  // A command that runs another one while it is undone.
  struct CCmdNested : CCmdTest {
    CSorvaleDoc* pDoc = nullptr;
    int nInner = -1;
    int Undo() override {
      nInner = pDoc->RunCommand(new CCmdTest, true, false);
      return CCmdTest::Undo();
    }
  };
  auto* pNested = new CCmdNested;
  pNested->pDoc = m_pDoc.get();
  ASSERT_TRUE(m_pDoc->DoCommand(pNested, false));
  EXPECT_EQ(m_pDoc->OnEditUndo(), 0);
  EXPECT_EQ(pNested->nInner, 106);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
}

TEST_F(CommandTest, ModifiedMarkFollowsTheLastSave) {
  const std::string strPath = (std::filesystem::temp_directory_path() / "sorvale-command-test.svg").string();
  Load(Svg(kRects));
  auto fill = [&] { return SetOn({ById("a").Get()}, Prop("fill=\"blue\"", kAttrFill).Get()); };
  // Opened, changed, undone: as opened.
  ASSERT_TRUE(m_pDoc->DoCommand(fill(), false));
  EXPECT_TRUE(m_pDoc->IsModified());
  m_pDoc->OnEditUndo();
  EXPECT_FALSE(m_pDoc->IsModified());
  // Saved after one command, undone: the file holds the change, the drawing does not.
  ASSERT_TRUE(m_pDoc->DoCommand(fill(), false));
  ASSERT_EQ(m_pDoc->SaveFile(strPath.c_str(), true), 0);
  EXPECT_FALSE(m_pDoc->IsModified());
  m_pDoc->OnEditUndo();
  EXPECT_TRUE(m_pDoc->IsModified());
  // Saved after two, undone and redone.
  Load(Svg(kRects));
  ASSERT_TRUE(m_pDoc->DoCommand(fill(), false));
  ASSERT_TRUE(m_pDoc->DoCommand(fill(), false));
  ASSERT_EQ(m_pDoc->SaveFile(strPath.c_str(), true), 0);
  m_pDoc->OnEditUndo();
  m_pDoc->OnEditRedo();
  EXPECT_TRUE(m_pDoc->IsModified());
  // Selecting never marks.
  Load(Svg(kRects));
  auto* pSelect = new CCmdVectorShapeSelect;
  pSelect->m_bAll = true;
  ASSERT_TRUE(m_pDoc->DoCommand(pSelect, false));
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 3);
  EXPECT_FALSE(m_pDoc->IsModified());
  std::filesystem::remove(strPath);
}

TEST_F(CommandTest, PropertyActionsRestoreTheSameObjects) {
  Load(Svg("<rect id=\"a\" width=\"10\" height=\"10\" fill=\"red\" style=\"stroke:blue\"/>"));
  TComPtr<VIVectorObject> a = ById("a");
  TComPtr<VIVectorProperty> fill = a->FindProperty(kAttrFill, 0);
  const std::string strBefore = Save();
  // An empty property clears the attribute; undo brings back the very property.
  ASSERT_TRUE(m_pDoc->DoCommand(SetOn({a.Get()}, EmptyProp(kAttrFill).Get()), false));
  EXPECT_FALSE(a->FindProperty(kAttrFill, kPropertyKindAll));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(a->FindProperty(kAttrFill, 0).Get(), fill.Get());
  EXPECT_EQ(Save(), strBefore);
  // A property of the style attribute is replaced in the style list.
  ASSERT_TRUE(m_pDoc->DoCommand(SetOn({a.Get()}, Prop("stroke=\"green\"", kAttrStroke).Get()), false));
  EXPECT_TRUE(a->FindProperty(kAttrStroke, 1));
  EXPECT_FALSE(a->FindProperty(kAttrStroke, 0));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);
}

TEST_F(CommandTest, ReplaceAnnouncesRemovalsAndInsertionsInOrder) {
  Load(Svg(kRects));
  std::vector<std::pair<std::string, int>> seen;
  m_pDoc->SetChangeObserver([&](EDocChange nWhat, VIVectorObject* pElement, int nCode) {
    if (nWhat != kDocChangeDom || !pElement || nCode < 2) return;
    CString name;
    pElement->GetDisplayName(name);
    seen.emplace_back(std::string(name), nCode);
  });
  TComPtr<VIVectorObject> old = ById("b");
  TComPtr<VIVectorObject> replacement = old->CloneObject();
  CActionVectorStyleUpdate::SetIdText(replacement.Get(), "n");
  auto* pReplace = new CCmdVectorReplace(ID_CMD_PROPERTY_SET);
  pReplace->SetObjects(old.Get(), replacement.Get());
  ASSERT_TRUE(m_pDoc->DoCommand(pReplace, false));
  EXPECT_EQ(Children(), "a,n,c");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Children(), "a,b,c");
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"n", 2}, {"n", 3}, {"b", 2}}));
  // An element that is not in the drawing cannot be replaced.
  auto* pStray = new CCmdVectorReplace(ID_CMD_PROPERTY_SET);
  pStray->SetObjects(replacement.Get(), old.Get());
  EXPECT_EQ(m_pDoc->RunCommand(pStray, true, false), 110);
}

// Only an underscore followed by decimal digits alone is a numeric suffix: other ids stay whole.
TEST(StyleIds, ANumericSuffixIsDigitsAloneAfterTheLastUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"grad_2", "grad"},   {"grad_2b", "grad_2b"}, {"a_ 5", "a_ 5"},          {"a_-3", "a_-3"},
      {"a_0", "a_0"},       {"a_", "a_"},           {"plain", "plain"},        {"x_y_12", "x_y"},
      {"a_99999999999999999999", "a_99999999999999999999"},
  };
  for (const auto& [pszId, pszBase] : cases) EXPECT_EQ(CActionVectorStyleUpdate::BaseOfId(pszId), pszBase) << pszId;
}

}  // namespace CommandTest_cpp
