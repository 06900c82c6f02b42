// The filter-effect editor's document and commands on real drawings: loading a working copy,
// previews over white, naming new primitives, links written as in/in2/merge nodes, the
// editor's own undo, and Apply and Replace as single undoable steps of the drawing.

#include <gtest/gtest.h>

#include <cstring>

#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/filtereditor/CFeDiagram.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFePropertyPage.h"
#include "app/filtereditor/FeCommands.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "platform/BitmapInfo.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"

namespace FilterEditorDocTest_cpp {

namespace {

// A view that keeps its diagram in step with the document's hints and records their kinds.
class CRecordingView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM, CObject* pHint) override {
    auto* pCommand = dynamic_cast<CDocCommand*>(pHint);
    if (!pCommand) {
      diagram.Build(*static_cast<CFeEditorDoc*>(GetDocument()), RECT{0, 0, 400, 300});
      return;
    }
    kinds.push_back(pCommand->m_nKind);
    diagram.ApplyHint(*static_cast<CFeEditorDoc*>(GetDocument()), *pCommand);
  }
  CFeDiagramSync diagram;
  std::vector<int> kinds;
};

// The colour (0x00RRGGBB) of a pixel of a 24-bit bottom-up DIB, counted from the top-left.
unsigned DibPixel(HGLOBAL hDib, int x, int y) {
  auto* pHeader = static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  const int nStride = ((pHeader->biWidth * 3) + 3) & ~3;
  const int nRow = pHeader->biHeight > 0 ? pHeader->biHeight - 1 - y : y;
  const auto* p = reinterpret_cast<const unsigned char*>(pHeader + 1) + nRow * nStride + x * 3;
  const unsigned color = (p[2] << 16) | (p[1] << 8) | p[0];
  KML_GlobalUnlock(hDib, __FILE__, __LINE__);
  return color;
}

class FilterEditorDocTest : public CommandTest {
 protected:
  void Open(const std::string& strBody, const char* pszElementId = "r") {
    // An editor never outlives its drawing: the one of an earlier drawing goes first.
    if (m_pEditor) m_pEditor->RemoveView(&m_view);
    m_pEditor.reset();
    Load(Svg(strBody));
    m_pEditor = std::make_unique<CFeEditorDoc>();
    m_pEditor->AddView(&m_view);
    m_element = ById(pszElementId);
    ASSERT_TRUE(m_element);
    m_pEditor->Load(m_element.Get(), m_pDoc.get());
  }
  void TearDown() override {
    if (m_pEditor) m_pEditor->RemoveView(&m_view);
    m_pEditor.reset();
    CommandTest::TearDown();
  }
  VIVectorObject* Child(int i) {
    TComPtr<VIVectorObject> child;
    m_pEditor->GetWorkingFilter()->GetChildAt(child, i);
    return child.Get();  // the filter keeps it alive
  }
  CString Result(VIVectorObject* p) {
    CString s;
    GetResultName(p, s);
    return s;
  }
  CString Input(VIVectorObject* p, int i) {
    CString s;
    GetPrimitiveInputName(p, i, s);
    return s;
  }
  int Link(VIVectorObject* pSource, VIVectorObject* pTarget, int nIndex) {
    auto* pCommand = new CFeCmdCreate(&m_pEditor->GetCommandContext());
    pCommand->SetLink(pSource, pTarget, nIndex);
    return m_pEditor->ExecuteCommand(pCommand);
  }
  CDiagNodeWithPreview* Node(const char* psz) { return m_view.diagram.FindNodeByName(psz); }

  std::unique_ptr<CFeEditorDoc> m_pEditor;
  CRecordingView m_view;
  TComPtr<VIVectorObject> m_element;
};

const char* const kBlurred =
    "<defs><filter id=\"f\"><feGaussianBlur in=\"SourceGraphic\" stdDeviation=\"2\" result=\"blur\"/>"
    "<feFlood flood-color=\"red\" flood-opacity=\"0.5\" result=\"fl\"/></filter></defs>"
    "<rect id=\"r\" x=\"10\" y=\"10\" width=\"80\" height=\"60\" fill=\"blue\" filter=\"url(#f)\"/>";

TEST_F(FilterEditorDocTest, LoadMakesAWorkingCopyWithPreviewsOverWhite) {
  Open(kBlurred);
  VIVectorObject* pSource = m_pEditor->GetSourceFilter();
  ASSERT_TRUE(pSource);
  EXPECT_EQ(ById("f").Get(), pSource);
  ASSERT_TRUE(m_pEditor->GetWorkingFilter());
  EXPECT_NE(pSource, m_pEditor->GetWorkingFilter());
  EXPECT_EQ(2, m_pEditor->GetWorkingFilter()->GetChildCount());
  EXPECT_FALSE(m_pEditor->IsModified());
  EXPECT_TRUE(m_pEditor->IsEditing(m_element.Get()));
  // The diagram: six inputs and two primitives, the blur linked to SourceGraphic.
  EXPECT_EQ(8u, m_view.diagram.Nodes().size());
  ASSERT_TRUE(Node("blur"));
  EXPECT_EQ(1, Node("blur")->m_nLevel);

  HGLOBAL hFlood = m_pEditor->FindPreview("fl");
  ASSERT_TRUE(hFlood);
  EXPECT_TRUE(m_pEditor->FindPreview("blur"));
  EXPECT_TRUE(m_pEditor->FindPreview("SourceGraphic"));
  EXPECT_FALSE(m_pEditor->FindPreview("nothing"));
  // Half-transparent red over white.
  const unsigned c = DibPixel(hFlood, 20, 20);
  EXPECT_EQ(0xFFu, c >> 16);
  EXPECT_NEAR(0x80, (c >> 8) & 0xFF, 2);
  EXPECT_NEAR(0x80, c & 0xFF, 2);
}

TEST_F(FilterEditorDocTest, FindPreviewTakesTheLastOfAName) {
  Open(kBlurred);
  const size_t nBefore = m_pEditor->GetPreviews().size();
  // A second result under the same name, as a filter reusing a name produces.
  Open("<defs><filter id=\"f\"><feFlood flood-color=\"red\" result=\"x\"/><feFlood flood-color=\"lime\" result=\"x\"/>"
       "</filter></defs><rect id=\"r\" width=\"50\" height=\"50\" filter=\"url(#f)\"/>");
  EXPECT_NE(0u, nBefore);
  int nNamed = 0;
  for (const SFePreview& p : m_pEditor->GetPreviews()) nNamed += p.strName == "x";
  ASSERT_EQ(2, nNamed);
  EXPECT_EQ(0x00FF00u, DibPixel(m_pEditor->FindPreview("x"), 5, 5));
}

TEST_F(FilterEditorDocTest, ElementWithoutFilterGetsAnEmptyWorkingFilter) {
  Open("<rect id=\"r\" width=\"50\" height=\"50\" fill=\"green\"/>");
  EXPECT_FALSE(m_pEditor->GetSourceFilter());
  ASSERT_TRUE(m_pEditor->GetWorkingFilter());
  EXPECT_EQ(0, m_pEditor->GetWorkingFilter()->GetChildCount());
  EXPECT_EQ(m_pEditor->GetWorkingFilter(), GetElementFilter(m_pEditor->GetPreviewElement()).Get());
  EXPECT_FALSE(m_pEditor->IsEditing(m_element.Get()));
  EXPECT_EQ(6u, m_view.diagram.Nodes().size());
  for (const SFePreview& p : m_pEditor->GetPreviews())
    EXPECT_TRUE(p.strName == "SourceGraphic" || p.strName == "SourceAlpha" || p.strName == "FillPaint" ||
                p.strName == "StrokePaint" || p.strName == "BackgroundImage" || p.strName == "BackgroundAlpha")
        << p.strName;
}

TEST_F(FilterEditorDocTest, NewPrimitivesGetNamesNoResultUses) {
  Open("<defs><filter id=\"f\"><feOffset result=\"Prim0\"/><feOffset result=\"Prim1\"/><feOffset result=\"Prim2\"/>"
       "</filter></defs><rect id=\"r\" width=\"50\" height=\"50\" filter=\"url(#f)\"/>");
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 12);  // offset
  m_pEditor->CreatePrimitiveAt(POINT{5, 5});
  EXPECT_EQ(0, m_pEditor->GetCreationTool());
  ASSERT_EQ(4, m_pEditor->GetWorkingFilter()->GetChildCount());
  EXPECT_EQ(CString("Prim3"), Result(Child(3)));
  EXPECT_EQ(kTypeFeOffset, Child(3)->GetTypeId());
  ASSERT_TRUE(Node("Prim3"));
  EXPECT_EQ(5, Node("Prim3")->m_rcOuter.left);

  // Delete Prim1: the next one is Prim4, never a second Prim3.
  auto* pDelete = new CFeCmdDelete(&m_pEditor->GetCommandContext());
  pDelete->SetNode(Child(1), POINT{0, 0});
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pDelete));
  EXPECT_FALSE(Node("Prim1"));
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 5);  // diffuse lighting, with its light
  m_pEditor->CreatePrimitiveAt(POINT{0, 0});
  VIVectorObject* pNew = Child(3);
  EXPECT_EQ(CString("Prim4"), Result(pNew));
  ASSERT_EQ(1, pNew->GetChildCount());
  EXPECT_EQ(kTypeFeDistantLight, KChildAt(pNew, 0)->GetTypeId());

  // Undo all: Prim1 back at its place in the diagram, the new ones gone.
  while (m_pEditor->CanUndo()) m_pEditor->OnEditUndo();
  EXPECT_EQ(3, m_pEditor->GetWorkingFilter()->GetChildCount());
  EXPECT_TRUE(Node("Prim1"));
  EXPECT_FALSE(Node("Prim3"));
}

TEST_F(FilterEditorDocTest, LinksWriteInputs) {
  Open("<defs><filter id=\"f\"><feFlood result=\"a\"/><feComposite result=\"c\"/><feMerge result=\"m\"/>"
       "<feFlood/><feOffset in=\"keep\" result=\"o\"/></filter></defs>"
       "<rect id=\"r\" width=\"50\" height=\"50\" filter=\"url(#f)\"/>");
  VIVectorObject *a = Child(0), *c = Child(1), *m = Child(2), *anon = Child(3), *o = Child(4);
  ASSERT_EQ(0, Link(a, c, 1));
  EXPECT_EQ(CString("a"), Input(c, 1));
  EXPECT_TRUE(Input(c, 0).IsEmpty());
  EXPECT_TRUE(m_pEditor->IsModified());
  ASSERT_EQ(0, Link(a, m, 0));
  ASSERT_EQ(1, m->GetChildCount());
  EXPECT_EQ(kTypeFeMergeNode, KChildAt(m, 0)->GetTypeId());
  EXPECT_EQ(CString("a"), Input(m, 0));
  EXPECT_EQ(2u, Node("m")->m_inputs.size());  // the merge node offers a new open port
  // A source without result: the command is recorded, the hint sent, the input unchanged.
  const int nCount = m_pEditor->GetHistory().GetCount();
  ASSERT_EQ(0, Link(anon, o, 0));
  EXPECT_EQ(nCount + 1, m_pEditor->GetHistory().GetCount());
  EXPECT_EQ(CString("keep"), Input(o, 0));
  EXPECT_EQ(CDocCommand::kPreviews, m_view.kinds.back());
  EXPECT_EQ(CDocCommand::kLinkAdded, m_view.kinds[m_view.kinds.size() - 2]);

  // Undo takes the links out of the filter and the diagram.
  m_pEditor->OnEditUndo();
  m_pEditor->OnEditUndo();
  EXPECT_EQ(0, m->GetChildCount());
  m_pEditor->OnEditUndo();
  EXPECT_TRUE(Input(c, 1).IsEmpty());
  EXPECT_EQ(0, Node("c")->m_inputs[1]->m_nLinkCount);
}

TEST_F(FilterEditorDocTest, SelectionsAndMovesNeverModify) {
  Open(kBlurred);
  VIVectorObject* pBlur = Child(0);
  auto* pSelect = new CFeCmdSelect(&m_pEditor->GetCommandContext());
  pSelect->SetNewSelection(pBlur, nullptr, -1);
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pSelect));
  EXPECT_EQ(Node("blur"), m_view.diagram.GetActive());
  auto* pEmpty = new CFeCmdSelect(&m_pEditor->GetCommandContext());
  EXPECT_EQ(kFeResultCannotRun, m_pEditor->ExecuteCommand(pEmpty));  // nothing to nothing: not recorded
  const POINT before{Node("blur")->m_rcOuter.left, Node("blur")->m_rcOuter.top};
  auto* pMove = new CFeCmdMove(&m_pEditor->GetCommandContext());
  pMove->SetMove(pBlur, before, POINT{200, 120});
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pMove));
  EXPECT_EQ(200, Node("blur")->m_rcOuter.left);
  EXPECT_EQ(2, m_pEditor->GetHistory().GetCount());
  EXPECT_FALSE(m_pEditor->IsModified());
  EXPECT_FALSE(m_pEditor->OnApplyEffect());
  // The sheet the selection opened took the keyboard: given back to the diagram, Undo takes
  // the selection back too.
  SetFocus(nullptr);
  m_pEditor->OnEditUndo();
  EXPECT_EQ(before.x, Node("blur")->m_rcOuter.left);
  EXPECT_EQ(before.y, Node("blur")->m_rcOuter.top);
  m_pEditor->OnEditUndo();
  EXPECT_EQ(nullptr, m_view.diagram.GetActive());

  // A command without an editor document cannot run.
  CCommandContext loose;
  CFeCmdMove orphan(&loose);
  EXPECT_EQ(kFeResultCannotRun, orphan.Do());

  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST);
  EXPECT_TRUE(m_pEditor->IsPrimitiveToolChecked(ID_FE_PRIMITIVE_FIRST));
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST);
  EXPECT_EQ(0, m_pEditor->GetCreationTool());
}

TEST_F(FilterEditorDocTest, PropertyAndChildCommandsSwapAndRestore) {
  Open(kBlurred);
  VIVectorObject* pBlur = Child(0);
  TComPtr<VIVectorProperty> dx = CVectorPropertyUtility().MakeStringProperty(kAttrResult, "renamed");
  auto* pSet = new CFeCmdSetProperty(&m_pEditor->GetCommandContext());
  pSet->SetElement(pBlur);
  pSet->SetProperty(dx.Get());
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pSet));
  EXPECT_EQ(CString("renamed"), Result(pBlur));
  m_pEditor->OnEditUndo();
  EXPECT_EQ(CString("blur"), Result(pBlur));

  // An attribute the element did not have: undo removes it, redo adds the same object.
  VIVectorObject* pFlood = Child(1);
  TComPtr<VIVectorProperty> in = CVectorPropertyUtility().MakeStringProperty(kAttrIn2, "x");
  auto* pAdd = new CFeCmdSetProperty(&m_pEditor->GetCommandContext());
  pAdd->SetElement(pFlood);
  pAdd->SetProperty(in.Get());
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pAdd));
  EXPECT_EQ(in.Get(), pFlood->FindProperty(kAttrIn2, kPropertyKindAll).Get());
  m_pEditor->OnEditUndo();
  EXPECT_FALSE(pFlood->FindProperty(kAttrIn2, kPropertyKindAll));
  m_pEditor->OnEditRedo();
  EXPECT_EQ(in.Get(), pFlood->FindProperty(kAttrIn2, kPropertyKindAll).Get());

  CFeCmdSetProperty empty(&m_pEditor->GetCommandContext());
  empty.SetElement(pFlood);
  EXPECT_EQ(kFeResultCannotRun, empty.Do());

  // A child replaced by interface: appended when there is none, removed again on undo.
  TComPtr<VIVectorObject> light;
  CreateVectorObject(light, kTypeFeDistantLight);
  CFeCmdReplaceChildByInterface child(&m_pEditor->GetCommandContext());
  child.SetElement(pFlood);
  child.SetReplacement(light.Get(), 130);
  ASSERT_EQ(0, child.Do());
  ASSERT_EQ(1, pFlood->GetChildCount());
  EXPECT_EQ(light.Get(), KChildAt(pFlood, 0));
  ASSERT_EQ(0, child.Undo());
  EXPECT_EQ(0, pFlood->GetChildCount());
}

// A property the element's style attribute declares is changed there: the page reads back what
// was typed, the attribute list stays as it was, and undo and redo put back exactly the values
// before and after.
TEST_F(FilterEditorDocTest, PropertiesDeclaredInTheStyleAreSetInTheStyle) {
  Open("<defs><filter id=\"f\"><feFlood style=\"flood-color:red;flood-opacity:0.5\"/>"
       "<feDiffuseLighting style=\"lighting-color:red\"><feDistantLight/></feDiffuseLighting></filter></defs>"
       "<rect id=\"r\" width=\"80\" height=\"60\" filter=\"url(#f)\"/>");
  CFePropertyPage::s_pHistory = &m_pEditor->GetHistory();
  VIVectorObject* pFlood = Child(0);
  VIVectorObject* pLighting = Child(1);
  const struct {
    VIVectorObject* pElement;
    int nAttribute;
  } colours[] = {{pFlood, kAttrFloodColor}, {pLighting, kAttrLightingColor}};
  for (const auto& c : colours) {
    ASSERT_TRUE(c.pElement->FindProperty(c.nAttribute, kPropertyKindStyle)) << c.nAttribute;
    EXPECT_EQ(1, CFePropertyPage::SetPrimitiveColorProperty(c.pElement, c.nAttribute, RGB(0, 0, 255))) << c.nAttribute;
    COLORREF colour = 0;
    ASSERT_TRUE(CFePropertyPage::GetPrimitiveColorProperty(c.pElement, c.nAttribute, colour));
    EXPECT_EQ(RGB(0, 0, 255), colour & 0xFFFFFF) << c.nAttribute;
    EXPECT_FALSE(c.pElement->FindProperty(c.nAttribute, kPropertyKindAttribute)) << c.nAttribute;
  }
  EXPECT_EQ(1, CFePropertyPage::SetPrimitiveRealPropertyOr(pFlood, kAttrFloodOpacity, 0.25, 1.0));
  double dOpacity = 0;
  ASSERT_TRUE(CFePropertyPage::GetPrimitiveRealProperty(pFlood, kAttrFloodOpacity, dOpacity));
  EXPECT_DOUBLE_EQ(0.25, dOpacity);
  EXPECT_FALSE(pFlood->FindProperty(kAttrFloodOpacity, kPropertyKindAttribute));

  // Undo walks back to red and one half, redo forward to blue and a quarter.
  const auto Shown = [&] {
    COLORREF flood = 0, light = 0;
    double d = 0;
    CFePropertyPage::GetPrimitiveColorProperty(pFlood, kAttrFloodColor, flood);
    CFePropertyPage::GetPrimitiveColorProperty(pLighting, kAttrLightingColor, light);
    CFePropertyPage::GetPrimitiveRealProperty(pFlood, kAttrFloodOpacity, d);
    return std::to_string(flood & 0xFFFFFF) + " " + std::to_string(light & 0xFFFFFF) + " " + std::to_string(d);
  };
  const std::string strAfter = Shown();
  for (int n = 0; n < 3; ++n) m_pEditor->OnEditUndo();
  EXPECT_EQ(std::to_string(RGB(255, 0, 0)) + " " + std::to_string(RGB(255, 0, 0)) + " " + std::to_string(0.5), Shown());
  for (int n = 0; n < 3; ++n) m_pEditor->OnEditRedo();
  EXPECT_EQ(strAfter, Shown());
  EXPECT_FALSE(pFlood->FindProperty(kAttrFloodColor, kPropertyKindAttribute));
  CFePropertyPage::s_pHistory = nullptr;
}

TEST_F(FilterEditorDocTest, ApplyIsOneDrawingStepAndSavesTheFilterInDefs) {
  Open("<rect id=\"r\" width=\"50\" height=\"50\" fill=\"green\"/>");
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 8);  // blur
  m_pEditor->CreatePrimitiveAt(POINT{0, 0});
  ASSERT_EQ(0, Link(KChildAt(m_pEditor->GetStandardInputs(), 0), Child(0), 0));
  ASSERT_TRUE(m_pEditor->IsModified());
  const int nDrawingSteps = m_pDoc->GetHistory().GetCount();
  ASSERT_TRUE(m_pEditor->OnApplyEffect());
  EXPECT_EQ(nDrawingSteps + 1, m_pDoc->GetHistory().GetCount());
  EXPECT_FALSE(m_pEditor->IsModified());
  EXPECT_EQ(0, m_pEditor->GetHistory().GetCount());
  EXPECT_FALSE(m_pEditor->OnApplyEffect());
  // The editor keeps a fresh copy, and its nodes are bound to it by result name.
  TComPtr<VIVectorObject> applied = GetElementFilter(m_element.Get());
  ASSERT_TRUE(applied);
  EXPECT_EQ(applied.Get(), m_pEditor->GetSourceFilter());
  EXPECT_NE(applied.Get(), m_pEditor->GetWorkingFilter());
  EXPECT_EQ(Child(0), Node("Prim0")->GetPrimitive());
  EXPECT_TRUE(m_pEditor->IsEditing(m_element.Get()));

  const std::string strSaved = Save();
  const size_t nDefs = strSaved.find("<defs");
  const size_t nFilter = strSaved.find("<filter");
  ASSERT_NE(std::string::npos, nDefs);
  ASSERT_NE(std::string::npos, nFilter);
  EXPECT_LT(nDefs, nFilter);
  EXPECT_NE(std::string::npos, strSaved.find("<feGaussianBlur"));
  EXPECT_NE(std::string::npos, strSaved.find("in=\"SourceGraphic\""));
  EXPECT_NE(std::string::npos, strSaved.find("filter=\"url(#"));

  m_pDoc->OnEditUndo();
  EXPECT_FALSE(GetElementFilter(m_element.Get()));
}

const char* const kDropShadow =
    "<defs><filter id=\"f\"><feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"2\" result=\"blur\"/>"
    "<feOffset in=\"blur\" dx=\"3\" dy=\"3\" result=\"moved\"/>"
    "<feMerge><feMergeNode in=\"moved\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter></defs>"
    "<rect id=\"r\" x=\"10\" y=\"10\" width=\"80\" height=\"60\" fill=\"blue\" filter=\"url(#f)\"/>";

// A colour matrix added to a drop shadow and linked between the offset and the merge: the
// drawing gets the filter with the matrix before the merge, and the merge, which the shape's
// picture comes from, last.
TEST_F(FilterEditorDocTest, ApplyWritesEveryPrimitiveAfterWhatItReadsAndTheMergeLast) {
  Open(kDropShadow);
  VIVectorObject *offset = Child(1), *merge = Child(2);
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 1);  // colour matrix
  m_pEditor->CreatePrimitiveAt(POINT{200, 200});
  VIVectorObject* matrix = Child(3);
  ASSERT_EQ(kTypeFeColorMatrix, matrix->GetTypeId());
  ASSERT_EQ(0, Link(offset, matrix, 0));
  ASSERT_EQ(0, Link(matrix, merge, 0));
  ASSERT_TRUE(m_pEditor->OnApplyEffect());
  const std::string strSaved = Save();
  const size_t nBlur = strSaved.find("<feGaussianBlur"), nOffset = strSaved.find("<feOffset"),
               nMatrix = strSaved.find("<feColorMatrix"), nMerge = strSaved.find("<feMerge>"),
               nEnd = strSaved.find("</filter>");
  ASSERT_NE(std::string::npos, nMatrix) << strSaved;
  EXPECT_LT(nBlur, nOffset) << strSaved;
  EXPECT_LT(nOffset, nMatrix) << strSaved;
  EXPECT_LT(nMatrix, nMerge) << strSaved;
  EXPECT_EQ(strSaved.find_first_not_of(" \t\r\n", strSaved.find("</feMerge>") + std::strlen("</feMerge>")), nEnd)
      << strSaved;
}

// The order the filter is written in, as result names ("-" for none): each primitive after
// those it reads, the order kept otherwise; a primitive without in keeps reading the one that
// was before it.
TEST_F(FilterEditorDocTest, KOrderPrimitivesPutsEveryPrimitiveAfterWhatItReads) {
  const struct {
    const char* pszFilter;
    const char* pszOrder;
    const char* pszImplicitIn;  // the in the primitive named "x" ends up with ("" none)
  } cases[] = {
      {"<feFlood result='a'/><feOffset in='a' result='b'/>", "a b", ""},
      {"<feOffset in='a' result='b'/><feFlood result='a'/>", "a b", ""},
      {"<feMerge result='m'><feMergeNode in='c'/><feMergeNode in='a'/></feMerge><feFlood result='a'/>"
       "<feOffset in='a' result='c'/>",
       "a c m", ""},
      {"<feBlend in='SourceGraphic' in2='z' result='b'/><feFlood result='q'/><feFlood result='z'/>", "q z b", ""},
      {"<feFlood result='p'/><feOffset result='x'/><feMerge result='m'><feMergeNode in='y'/></feMerge>"
       "<feFlood result='y'/>",
       "p x y m", ""},
      {"<feOffset in='k' result='m'/><feFlood result='k'/><feOffset result='x'/>", "k m x", "k"},
  };
  for (const auto& c : cases) {
    Load(Svg(std::string("<defs><filter id='f'>") + c.pszFilter + "</filter></defs>"));
    TComPtr<VIVectorObject> filter = ById("f");
    ASSERT_TRUE(filter) << c.pszFilter;
    KOrderPrimitives(filter.Get());
    std::string strOrder;
    CString strImplicit;
    for (int i = 0; i < filter->GetChildCount(); ++i) {
      VIVectorObject* pChild = KChildAt(filter.Get(), i);
      CString strName;
      if (!GetResultName(pChild, strName)) strName = "-";
      strOrder += (strOrder.empty() ? "" : " ") + std::string(strName.c_str());
      if (strName == "x") GetPrimitiveInputName(pChild, 0, strImplicit);
    }
    EXPECT_EQ(c.pszOrder, strOrder) << c.pszFilter;
    EXPECT_EQ(std::string(c.pszImplicitIn), std::string(strImplicit.c_str())) << c.pszFilter;
  }
}

TEST_F(FilterEditorDocTest, ReplaceSwapsTheFilterAndUndoRestoresIt) {
  Open(kBlurred);
  TComPtr<VIVectorObject> old = ById("f");
  auto* pDelete = new CFeCmdDelete(&m_pEditor->GetCommandContext());
  pDelete->SetNode(Child(1), POINT{0, 0});
  ASSERT_EQ(0, m_pEditor->ExecuteCommand(pDelete));
  VIVectorObject* pWorking = m_pEditor->GetWorkingFilter();
  ASSERT_TRUE(m_pEditor->OnReplaceEffect());
  EXPECT_EQ(pWorking, GetElementFilter(m_element.Get()).Get());
  EXPECT_EQ(std::string::npos, Save().find("<feFlood"));
  EXPECT_FALSE(m_pEditor->IsModified());
  m_pDoc->OnEditUndo();
  EXPECT_EQ(old.Get(), GetElementFilter(m_element.Get()).Get());
  EXPECT_NE(std::string::npos, Save().find("<feFlood"));
}

// Mouse gestures on the diagram, in client pixels (the view is not scrolled).
class FilterGestureTest : public FilterEditorDocTest {
 protected:
  void SetUp() override {
    FilterEditorDocTest::SetUp();
    Open("<defs><filter id=\"f\"><feGaussianBlur in=\"SourceGraphic\" result=\"b\"/>"
         "<feComposite in=\"b\" result=\"c\"/><feOffset result=\"o\"/></filter></defs>"
         "<rect id=\"r\" width=\"50\" height=\"50\" filter=\"url(#f)\"/>");
  }
  static POINT In(CDiagNode* p, int i) { return POINT{p->m_inputs[i]->m_rect.left + 5, p->m_inputs[i]->m_rect.top + 7}; }
  static POINT Out(CDiagNode* p) { return POINT{p->m_outputs[0]->m_rect.right - 5, p->m_outputs[0]->m_rect.top + 7}; }
  // Press, move to each point, release at the last.
  void Drag(POINT from, std::initializer_list<POINT> path) {
    m_view.diagram.ButtonDown(*m_pEditor, from);
    POINT last = from;
    for (POINT p : path) {
      m_view.diagram.MouseMove(p, kClient);
      last = p;
    }
    m_view.diagram.ButtonUp(*m_pEditor, last);
  }
  // The kinds of the commands recorded since the mark.
  std::vector<int> Recorded(int nMark) {
    std::vector<int> kinds;
    for (int i = nMark; i < m_pEditor->GetHistory().GetCount(); ++i)
      kinds.push_back(static_cast<CFeCommand*>(m_pEditor->GetHistory().GetCommand(i))->GetKind());
    return kinds;
  }
  static constexpr RECT kClient{0, 0, 400, 300};
};

TEST_F(FilterGestureTest, LinkDragsRecordDeletesAndCreates) {
  CDiagNodeWithPreview *b = Node("b"), *c = Node("c"), *o = Node("o");
  int nMark = m_pEditor->GetHistory().GetCount();
  EXPECT_FALSE(m_view.diagram.ButtonDown(*m_pEditor, In(o, 0)) && m_view.diagram.IsDragging());  // unlinked input
  m_view.diagram.ButtonUp(*m_pEditor, In(o, 0));
  EXPECT_TRUE(Recorded(nMark).empty());

  // A linked input dropped back on its own port: nothing.
  Drag(In(b, 0), {POINT{200, 290}, In(b, 0)});
  EXPECT_TRUE(Recorded(nMark).empty());
  EXPECT_EQ(CString("SourceGraphic"), Input(b->GetPrimitive(), 0));
  EXPECT_EQ(2, b->m_inputs[0]->m_nLinkCount);

  // Re-routed to a free input: a delete, then a create.
  Drag(In(b, 0), {In(o, 0)});
  EXPECT_EQ((std::vector<int>{kFeCmdDelete, kFeCmdCreate}), Recorded(nMark));
  EXPECT_TRUE(Input(b->GetPrimitive(), 0).IsEmpty());
  EXPECT_EQ(CString("SourceGraphic"), Input(o->GetPrimitive(), 0));
  EXPECT_EQ(1, o->m_nLevel);

  // Dropped on empty canvas: one delete.
  nMark = m_pEditor->GetHistory().GetCount();
  Drag(In(o, 0), {POINT{390, 5}});
  EXPECT_EQ((std::vector<int>{kFeCmdDelete}), Recorded(nMark));
  EXPECT_TRUE(Input(o->GetPrimitive(), 0).IsEmpty());

  // A taken port and a port that would close a cycle take nothing.
  nMark = m_pEditor->GetHistory().GetCount();
  m_view.diagram.ButtonDown(*m_pEditor, Out(c));
  m_view.diagram.MouseMove(In(c, 0), kClient);
  EXPECT_EQ(CFeDiagramSync::kCursorTaken, m_view.diagram.GetCursorState());
  m_view.diagram.MouseMove(In(c, 1), kClient);
  EXPECT_EQ(CFeDiagramSync::kCursorCycle, m_view.diagram.GetCursorState());
  m_view.diagram.ButtonUp(*m_pEditor, In(c, 1));
  EXPECT_TRUE(Recorded(nMark).empty());
  EXPECT_EQ(0, c->m_inputs[1]->m_nLinkCount);

  // From an output to a free input: the link is written and can be undone.
  Drag(Out(o), {POINT{100, 100}, In(c, 1)});
  EXPECT_EQ((std::vector<int>{kFeCmdCreate}), Recorded(nMark));
  EXPECT_EQ(CString("o"), Input(c->GetPrimitive(), 1));
  m_pEditor->OnEditUndo();
  EXPECT_TRUE(Input(c->GetPrimitive(), 1).IsEmpty());
  EXPECT_EQ(0, c->m_inputs[1]->m_nLinkCount);
}

TEST_F(FilterGestureTest, NodeDragsRecordMovesBeyondTheThreshold) {
  CDiagNode* o = Node("o");
  const POINT start{o->m_rcBody.left + 5, o->m_rcBody.top + 5};
  const POINT origin{o->m_rcOuter.left, o->m_rcOuter.top};
  int nMark = m_pEditor->GetHistory().GetCount();
  Drag(start, {POINT{start.x + 3, start.y + 1}});
  EXPECT_EQ((std::vector<int>{kFeCmdSelect}), Recorded(nMark));
  EXPECT_EQ(origin.x + 3, o->m_rcOuter.left);  // the small displacement stays
  nMark = m_pEditor->GetHistory().GetCount();
  const POINT moved{o->m_rcOuter.left, o->m_rcOuter.top};
  Drag(POINT{start.x + 3, start.y + 1}, {POINT{start.x + 6, start.y + 3}});
  EXPECT_EQ((std::vector<int>{kFeCmdMove}), Recorded(nMark));
  EXPECT_FALSE(m_pEditor->IsModified());
  m_pEditor->OnEditUndo();
  EXPECT_EQ(moved.x, o->m_rcOuter.left);
  EXPECT_EQ(moved.y, o->m_rcOuter.top);

  // Clicking empty canvas selects nothing; the inputs cannot be deleted, a primitive can.
  m_view.diagram.ButtonDown(*m_pEditor, POINT{399, 299});
  EXPECT_EQ(nullptr, m_view.diagram.GetActive());
  Drag(POINT{Node("SourceGraphic")->m_rcBody.left + 3, Node("SourceGraphic")->m_rcBody.top + 3}, {});
  EXPECT_EQ(Node("SourceGraphic"), m_view.diagram.GetActive());
  EXPECT_FALSE(m_view.diagram.CanDelete());
  Drag(POINT{Node("b")->m_rcBody.left + 3, Node("b")->m_rcBody.top + 3}, {});
  ASSERT_TRUE(m_view.diagram.CanDelete());
  m_view.diagram.DeleteActive(*m_pEditor);
  EXPECT_FALSE(Node("b"));
  EXPECT_EQ(0, Node("c")->m_inputs[0]->m_nLinkCount);
  EXPECT_EQ(2, m_pEditor->GetWorkingFilter()->GetChildCount());
  m_pEditor->OnEditUndo();
  ASSERT_TRUE(Node("b"));
  EXPECT_EQ(2, Node("c")->m_inputs[0]->m_nLinkCount);  // relinked by name
}

TEST_F(FilterGestureTest, ACreationToolPlacesTheNodeUnderTheScrolledClick) {
  m_view.diagram.SetScroll(POINT{30, 40});
  m_pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 10);  // merge
  EXPECT_FALSE(m_view.diagram.ButtonDown(*m_pEditor, POINT{100, 50}));
  m_view.diagram.ButtonUp(*m_pEditor, POINT{100, 50});
  CDiagNode* p = Node("Prim3");
  ASSERT_TRUE(p);
  EXPECT_EQ(130, p->m_rcOuter.left);
  EXPECT_EQ(90, p->m_rcOuter.top);
  EXPECT_EQ(kPortOpenInput, p->m_inputs[0]->m_nPortKind);
  EXPECT_EQ(0, m_pEditor->GetCreationTool());
}

}  // namespace

}  // namespace FilterEditorDocTest_cpp
