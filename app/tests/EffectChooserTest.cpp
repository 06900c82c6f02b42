// The Effects chooser on a real drawing, with a small effect library made for each test: where
// the list, the generated items and the buttons go, the thumbnails (rendered once, copied after,
// rendered again only after a real change), the dial and edits writing into the effect, and
// Apply Effect as one drawing step that leaves the drawing alone when cancelled.

#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CommandTestSupport.h"
#include "LibraryFixture.h"
#include "TempFolder.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CEffectSaveDialog.h"
#include "app/paint/EffectCache.h"
#include "app/paint/ResourceCache.h"
#include "app/res/AppStrings.h"
#include "platform/memory/KMemoryManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace EffectChooserTest_cpp {

namespace fs = std::filesystem;

namespace {

const char* const kBlurEffect =
    "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='soft'>"
    "<feGaussianBlur id='b' stdDeviation='1'/></filter></svg>"
    "<dialog caption='Soft'>"
    "<label caption='Amount' x='0' y='2' width='40' height='12'/>"
    "<numberControl xlink:href='#b' attributeName='stdDeviation' min='0' max='10' x='45' y='0' width='60' height='20'/>"
    "<numberControl xlink:href='#b' attributeName='stdDeviation' x='45' y='30' height='20'/>"
    "<numberControl xlink:href='#b' attributeName='stdDeviation' y='30' width='60' height='20'/>"
    "</dialog></effect>";

const char* const kTintEffect =
    "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='tint'>"
    "<feFlood id='fl' flood-color='#ff0000'/><feComposite in2='SourceAlpha' operator='in'/>"
    "<feOffset id='o' dx='45.9'/></filter></svg>"
    "<dialog caption='Tint'>"
    "<colorControl xlink:href='#fl' attributeName='flood-color' x='0' y='0' width='30' height='20'/>"
    "<numberControl xlink:href='#o' attributeName='dx' type='rotation' x='100' y='120' width='50' height='40'/>"
    "</dialog></effect>";

// Two numbers and a colour under their labels, as a shadow's dialog lays them out.
const char* const kShadowEffect =
    "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='shadow'>"
    "<feOffset id='o' dx='4' dy='4'/><feFlood id='fl' flood-color='#000000'/></filter></svg>"
    "<dialog caption='Shadow'>"
    "<label caption='X' x='0' y='2' width='40' height='12'/>"
    "<numberControl xlink:href='#o' attributeName='dx' x='45' y='0' width='60' height='20'/>"
    "<label caption='Y' x='0' y='28' width='40' height='12'/>"
    "<numberControl xlink:href='#o' attributeName='dy' x='45' y='26' width='60' height='20'/>"
    "<colorControl xlink:href='#fl' attributeName='flood-color' x='45' y='52' width='60' height='20'/>"
    "</dialog></effect>";

const char* const kDrawing =
    "<defs><filter id='own'><feOffset dx='1'/></filter></defs>"
    "<rect id='r' x='10' y='10' width='80' height='60' fill='blue' filter='url(#own)'/>";

class EffectChooserTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(KRegisterAppStrings());
    m_app.SetProfileStore(&m_profile);
    KResetMessageQueue();
    fs::create_directories(m_root.Path() / "data" / "Effects");
    SetResourceLibraryFolders((m_root.Path() / "data").string().c_str(), (m_root.Path() / "user").string().c_str());
    GetXMLFilterCache().Flush();
    Load(Svg(kDrawing));
    m_element = ById("r");
    ASSERT_TRUE(m_element);
  }
  void TearDown() override {
    GetXMLFilterCache().Flush();
    SetResourceLibraryFolders("", "");
    KResetMessageQueue();
    CommandTest::TearDown();
  }
  void Library(std::initializer_list<const char*> effects) {
    char cName = 'a';
    for (const char* psz : effects)
      std::ofstream(m_root.Path() / "data" / "Effects" / (std::string(1, cName++) + ".xml"), std::ios::binary) << psz;
  }
  // Runs the chooser over the element; fn looks at it and ends it.
  int Run(std::function<void(CFilterEffectDlg&)> fn) {
    m_ui.ExpectDialog(CFilterEffectDlg::IDD, [fn](CDialog& dialog) { fn(static_cast<CFilterEffectDlg&>(dialog)); });
    CFilterEffectDlg dialog(m_element.Get(), m_pDoc.get());
    const int nResult = static_cast<int>(dialog.DoModal());
    EXPECT_EQ(0u, m_ui.GetDialogsLeft());
    return nResult;
  }
  static RECT Rect(CWnd* pWnd) {
    RECT rc{0, 0, 0, 0};
    if (pWnd) pWnd->GetWindowRect(&rc);
    return rc;
  }
  static std::vector<unsigned char> Bytes(HGLOBAL h) {
    const std::uint32_t n = KML_GlobalSize(h, __FILE__, __LINE__);
    const auto* p = static_cast<const unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
    std::vector<unsigned char> bytes(p, p + n);
    KML_GlobalUnlock(h, __FILE__, __LINE__);
    return bytes;
  }
  // The thumbnail through the list's request, as the drop list asks for it.
  static std::vector<unsigned char> Thumbnail(CFilterEffectDlg& dialog, int nIndex) {
    int size[2] = {dialog.GetThumbnailSize().cx, dialog.GetThumbnailSize().cy};
    auto h = reinterpret_cast<HGLOBAL>(dialog.SendMessage(kDropListItemPicture, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(size)));
    if (!h) return {};
    std::vector<unsigned char> bytes = Bytes(h);
    KML_GlobalFree(h, __FILE__, __LINE__);
    return bytes;
  }

  CTempFolder m_root;
  CSettingsStore m_profile;
  CWinApp m_app;
  CHeadlessHost m_ui;
  TComPtr<VIVectorObject> m_element;
};

TEST_F(EffectChooserTest, LaysOutTheListItemsAndButtonsAroundTheEffectDialogs) {
  Library({kBlurEffect, kTintEffect});
  const int nResult = Run([&](CFilterEffectDlg& dialog) {
    EXPECT_EQ(2, dialog.GetEffectCount());
    EXPECT_EQ(136, dialog.GetDropList().GetCellSize().cx);
    EXPECT_EQ(84, dialog.GetDropList().GetCellSize().cy);
    const RECT rcList = Rect(&dialog.GetDropList());
    // The first effect: its label and the number items with a size (the second lacks a width
    // and is left out; the third has no x, which is 0).
    ASSERT_EQ(1u, dialog.GetLabelItems().size());
    ASSERT_EQ(2u, dialog.GetNumberItems().size());
    const RECT rcLabel = Rect(dialog.GetLabelItems()[0]->pLabel.get());
    EXPECT_EQ(rcList.right + 5, rcLabel.left);
    EXPECT_EQ(rcList.top + 2, rcLabel.top);
    const RECT rcNoX = Rect(dialog.GetNumberItems()[1]->pEdit.get());
    EXPECT_EQ(rcList.right + 5, rcNoX.left) << "a missing x is 0";
    // Ranges: min and max as given; a missing one is the whole range.
    EXPECT_EQ(10.0, dialog.GetNumberItems()[0]->pEdit->GetModel().GetMax());
    EXPECT_GT(dialog.GetNumberItems()[1]->pEdit->GetModel().GetMax(), 1e30);
    EXPECT_EQ("Soft", dialog.GetDlgItem(CFilterEffectDlg::IDC_EFFECT_NAME)->GetWindowText());
    // The client holds the widest and lowest item of every effect (the tint's dial reaches 150
    // by 160) with room to spare, and the buttons sit at its bottom.
    RECT rcClient;
    dialog.GetClientRect(&rcClient);
    const RECT rcOk = Rect(dialog.GetDlgItem(IDOK)), rcCancel = Rect(dialog.GetDlgItem(IDCANCEL));
    EXPECT_GE(rcClient.right, (rcList.right - rcList.left) + 150 + 55);
    EXPECT_GE(rcClient.bottom, std::max(rcOk.bottom - rcOk.top, rcCancel.bottom - rcCancel.top) + 160 + 55);
    EXPECT_EQ(rcClient.bottom - 6, rcOk.bottom);
    EXPECT_LT(rcOk.right, rcCancel.left);

    // Choosing the second effect builds its items in place of the first one's.
    dialog.GetDropList().SetCurSel(1);
    dialog.SendMessage(kDropListSelChanged, 1);
    EXPECT_EQ("Tint", dialog.GetDlgItem(CFilterEffectDlg::IDC_EFFECT_NAME)->GetWindowText());
    EXPECT_EQ(0u, dialog.GetLabelItems().size());
    EXPECT_EQ(0u, dialog.GetNumberItems().size());
    EXPECT_EQ(1u, dialog.GetColorItems().size());
    ASSERT_EQ(1u, dialog.GetDialItems().size());
    EXPECT_EQ(RGB(255, 0, 0), dialog.GetColorItems()[0]->pWell->GetData());
    EXPECT_EQ(nullptr, dialog.GetDlgItem(CFilterEffectDlg::kFirstLabelId));
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, nResult);
}

// Tab follows the layout: the list, the effect's items as its dialog gives them, the colour well
// among them, then OK and Cancel; Shift+Tab the other way. An effect chosen after the first
// puts its items in the same place.
TEST_F(EffectChooserTest, TabGoesFromTheListThroughTheItemsToTheButtons) {
  Library({kShadowEffect, kTintEffect});
  Run([&](CFilterEffectDlg& dialog) {
    ASSERT_EQ(2u, dialog.GetNumberItems().size());
    ASSERT_EQ(1u, dialog.GetColorItems().size());
    CWnd* pList = &dialog.GetDropList();
    CWnd* pX = dialog.GetNumberItems()[0]->pEdit->GetField();
    CWnd* pY = dialog.GetNumberItems()[1]->pEdit->GetField();
    CWnd* pWell = dialog.GetColorItems()[0]->pWell.get();
    CWnd* pOk = dialog.GetDlgItem(IDOK);
    CWnd* pCancel = dialog.GetDlgItem(IDCANCEL);
    const std::vector<CWnd*> order{pList, pX, pY, pWell, pOk, pCancel};
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(order[(i + 1) % order.size()], KNextDialogTabStop(&dialog, order[i], false)) << "Tab from stop " << i;
      EXPECT_EQ(order[i], KNextDialogTabStop(&dialog, order[(i + 1) % order.size()], true)) << "Shift+Tab to stop " << i;
    }
    // The well, reached by the keyboard, answers Space and Return as a button does.
    EXPECT_EQ(static_cast<LRESULT>(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON), pWell->SendMessage(WM_GETDLGCODE));
    dialog.GetDropList().SetCurSel(1);
    dialog.SendMessage(kDropListSelChanged, 1);
    ASSERT_EQ(1u, dialog.GetColorItems().size());
    EXPECT_EQ(dialog.GetColorItems()[0]->pWell.get(), KNextDialogTabStop(&dialog, pList, false));
    EXPECT_EQ(pOk, KNextDialogTabStop(&dialog, dialog.GetColorItems()[0]->pWell.get(), false));
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST_F(EffectChooserTest, AnFeImageIntoItsOwnFileDrawsEmptyAndAFileThatFailsIsNamed) {
  // Saved from a drawing: the feImage keeps its reference, to its own filter or to an element
  // the file does not hold.
  auto ImageEffect = [](const char* pszHref) {
    return std::string("<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='self'>"
                       "<feImage xlink:href='") + pszHref + "'/><feOffset dx='3'/></filter></svg><dialog caption='Image'/></effect>";
  };
  const std::string strSelf = ImageEffect("#self"), strMissing = ImageEffect("#nowhere");
  Library({kBlurEffect, strSelf.c_str(), strMissing.c_str(), "<effect><svg><filter id='cut'>"});
  m_ui.ExpectMessageBox("d.xml", IDOK);
  Run([&](CFilterEffectDlg& dialog) {
    EXPECT_EQ(0u, m_ui.GetMessageBoxesLeft()) << "the file that does not read is named when the chooser opens";
    ASSERT_EQ(3, dialog.GetEffectCount());
    const std::vector<unsigned char> self = Thumbnail(dialog, 1), missing = Thumbnail(dialog, 2);
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self, missing) << "both references draw nothing";
    EXPECT_NE(self, Thumbnail(dialog, 0));
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  // Named once: the unchanged file is not read again.
  Run([&](CFilterEffectDlg& dialog) {
    EXPECT_EQ(3, dialog.GetEffectCount());
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST_F(EffectChooserTest, ThumbnailsRenderOnceAndAgainOnlyAfterARealChange) {
  Library({kBlurEffect, kTintEffect});
  Run([&](CFilterEffectDlg& dialog) {
    const std::vector<unsigned char> first = Thumbnail(dialog, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(1, dialog.GetRenderCount());
    EXPECT_EQ(first, Thumbnail(dialog, 0)) << "a second request copies the cached picture";
    EXPECT_EQ(1, dialog.GetRenderCount());
    EXPECT_NE(first, Thumbnail(dialog, 1)) << "another effect, another picture";
    EXPECT_EQ(2, dialog.GetRenderCount());
    EXPECT_EQ(0, dialog.SendMessage(kDropListItemExists, 2));
    EXPECT_FALSE(dialog.GetTargetElement()->FindProperty(kAttrFilter, kPropertyKindAll)) << "the copy wears no filter after";

    // Typing the value shown changes nothing; a new value is written and re-renders.
    CKNumEdit* pEdit = dialog.GetNumberItems()[0]->pEdit.get();
    pEdit->GetField()->OnUserText("1", 1, 1);
    EXPECT_EQ(first, Thumbnail(dialog, 0));
    EXPECT_EQ(2, dialog.GetRenderCount());
    pEdit->GetField()->OnUserText("6", 1, 1);
    double d = 0;
    ASSERT_EQ(0, dialog.GetNumberItems()[0]->number->GetValue(d));
    EXPECT_EQ(6.0, d);
    const std::vector<unsigned char> blurred = Thumbnail(dialog, 0);
    EXPECT_EQ(3, dialog.GetRenderCount());
    EXPECT_NE(first, blurred);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

// How many pixels of the effect's thumbnail, drawn as the list draws it, are dark.
int DarkPixels(CFilterEffectDlg& dialog, int nIndex) {
  const SIZE size = dialog.GetThumbnailSize();
  int pSize[2] = {size.cx, size.cy};
  auto h = reinterpret_cast<HGLOBAL>(dialog.SendMessage(kDropListItemPicture, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pSize)));
  if (!h) return 0;
  CDib32 picture;
  DrawPackedPicture(h, size.cx, size.cy, picture);
  int nDark = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF cr = picture.GetPixel(x, y);
      if (GetRValue(cr) < 100 && GetGValue(cr) < 100 && GetBValue(cr) < 100) ++nDark;
    }
  return nDark;
}

// A tspan or tref draws only within its text: its thumbnails draw a copy of the whole text, the
// part wearing the effect; the drawing keeps no filter from them.
TEST_F(EffectChooserTest, APartOfATextShowsInItsThumbnailsWithinItsText) {
  Library({kBlurEffect});
  Load(Svg("<defs><text id='src'>Ref</text></defs>"
           "<text x='10' y='40' font-size='30' fill='black'>Top<tspan id='part' x='10' dy='30'>Part</tspan>"
           "<tref id='ref' xlink:href='#src' x='10' dy='30'/></text>"));
  // A text's parts name themselves by their tag: found by place, after the text's own words.
  VIVectorObject* pText = KChildAt(m_pDoc->GetRoot(), 1);
  ASSERT_TRUE(pText && pText->GetTypeId() == kTypeText);
  for (const char* pszId : {"part", "ref"}) {
    m_element = KHold(KChildAt(pText, std::string(pszId) == "part" ? 1 : 2));
    ASSERT_TRUE(m_element) << pszId;
    Run([&](CFilterEffectDlg& dialog) {
      EXPECT_GT(DarkPixels(dialog, 0), 20) << pszId << " shows in its thumbnail";
      EXPECT_FALSE(dialog.GetTargetElement()->FindProperty(kAttrFilter, kPropertyKindAll)) << pszId;
      dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(m_element->FindProperty(kAttrFilter, kPropertyKindAll)) << pszId << " in the drawing";
  }
}

TEST_F(EffectChooserTest, TheDialShowsTheTruncatedValueAndWritesOnRelease) {
  Library({kTintEffect});
  const int nResult = Run([&](CFilterEffectDlg& dialog) {
    ASSERT_EQ(1u, dialog.GetDialItems().size());
    CRotationCtrl* pDial = dialog.GetDialItems()[0]->pDial.get();
    EXPECT_EQ(45, pDial->GetAngle());
    EXPECT_FALSE(pDial->m_bNotifyWhileDragging);
    const POINT c = pDial->GetCentre();
    pDial->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(c.x + 10, c.y));
    double d = 0;
    dialog.GetDialItems()[0]->number->GetValue(d);
    EXPECT_EQ(45.9, d) << "nothing is written while the button is down";
    pDial->SendMessage(WM_LBUTTONUP, 0, KPointToLParam(c.x + 10, c.y));
    dialog.GetDialItems()[0]->number->GetValue(d);
    EXPECT_EQ(90.0, d);
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(IDOK, nResult);
}

// An effect file and the settings are outside input: places past the int range, a dial over
// a huge value, thousands of labels and a huge thumbnail size are bounded.
TEST_F(EffectChooserTest, ItemsLabelsDialsAndThumbnailsOutOfRangeAreBounded) {
  std::string strEffect =
      "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='far'>"
      "<feOffset id='o' dx='1e300'/></filter></svg><dialog caption='Far'>"
      "<label caption='Far' x='2147483000' y='-2147483000' width='1000' height='2147483647'/>"
      "<numberControl xlink:href='#o' attributeName='dx' type='rotation' x='0' y='0' width='40' height='40'/>";
  for (int i = 0; i < 150; ++i) strEffect += "<label caption='L' x='0' y='60' width='30' height='10'/>";
  strEffect += "</dialog></effect>";
  Library({strEffect.c_str()});
  m_profile.WriteProfileInt("FilterEffectDlg", "ThumbnailX", 100000);
  m_profile.WriteProfileInt("FilterEffectDlg", "ThumbnailY", INT_MAX);
  Run([&](CFilterEffectDlg& dialog) {
    EXPECT_EQ(CFilterEffectDlg::kMaxThumbnail, dialog.GetThumbnailSize().cx);
    EXPECT_EQ(CFilterEffectDlg::kMaxThumbnail, dialog.GetThumbnailSize().cy);
    EXPECT_EQ(static_cast<size_t>(CFilterEffectDlg::kItemIdRange), dialog.GetLabelItems().size());
    const RECT rcList = Rect(&dialog.GetDropList());
    const RECT rcFar = Rect(dialog.GetLabelItems()[0]->pLabel.get());
    EXPECT_EQ(rcList.right + 5 + CFilterEffectDlg::kMaxItemExtent, rcFar.left);
    EXPECT_EQ(rcList.top, rcFar.top);
    EXPECT_EQ(1000, rcFar.right - rcFar.left);
    EXPECT_EQ(CFilterEffectDlg::kMaxItemExtent, rcFar.bottom - rcFar.top);
    ASSERT_EQ(1u, dialog.GetDialItems().size());
    EXPECT_EQ(360, dialog.GetDialItems()[0]->pDial->GetAngle()) << "the largest angle the dial shows";
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  m_profile.WriteProfileInt("FilterEffectDlg", "ThumbnailX", -5);
  m_profile.WriteProfileInt("FilterEffectDlg", "ThumbnailY", 0);
  Run([&](CFilterEffectDlg& dialog) {
    EXPECT_EQ(1, dialog.GetThumbnailSize().cx);
    EXPECT_EQ(1, dialog.GetThumbnailSize().cy);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST_F(EffectChooserTest, ApplyIsOneStepAndCancelOrAnEmptyLibraryChangesNothing) {
  const std::string strBefore = Save();
  const int nSteps = m_pDoc->GetHistory().GetCount();
  // An empty library ends the chooser at once.
  CFilterEffectDlg empty(m_element.Get(), m_pDoc.get());
  EXPECT_EQ(IDCANCEL, empty.DoModal());

  Library({kBlurEffect, kTintEffect});
  m_ui.ExpectDialog(CFilterEffectDlg::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL); });
  KRunApplyEffect(m_element.Get(), m_pDoc.get());
  EXPECT_EQ(strBefore, Save());
  EXPECT_EQ(nSteps, m_pDoc->GetHistory().GetCount());
  EXPECT_EQ(ById("own").Get(), GetElementFilter(m_element.Get()).Get()) << "the element keeps its own filter";

  m_ui.ExpectDialog(CFilterEffectDlg::IDD, [](CDialog& dialog) {
    auto& chooser = static_cast<CFilterEffectDlg&>(dialog);
    chooser.GetDropList().SetCurSel(1);
    chooser.SendMessage(kDropListSelChanged, 1);
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  KRunApplyEffect(m_element.Get(), m_pDoc.get());
  EXPECT_EQ(0u, m_ui.GetDialogsLeft());
  EXPECT_EQ(nSteps + 1, m_pDoc->GetHistory().GetCount());
  const std::string strSaved = Save();
  const size_t nDefsEnd = strSaved.find("</defs>");
  ASSERT_NE(std::string::npos, nDefsEnd);
  EXPECT_LT(strSaved.find("<feFlood"), nDefsEnd) << strSaved;
  EXPECT_EQ(std::string::npos, strSaved.find("id=\"fl\"")) << "the primitives' ids are dropped";
  TComPtr<VIVectorObject> applied = GetElementFilter(m_element.Get());
  ASSERT_TRUE(applied);
  EXPECT_NE(ById("own").Get(), applied.Get());
  m_pDoc->OnEditUndo();
  EXPECT_EQ(ById("own").Get(), GetElementFilter(m_element.Get()).Get());
}

}  // namespace

namespace {

TEST_F(EffectChooserTest, SaveEffectStoresARenamedCopyInTheUserFolderOnly) {
  const fs::path user = m_root.Path() / "user" / "Effects";
  // Cancel writes nothing.
  m_ui.ExpectDialog(CEffectSaveDialog::IDD, [](CDialog& dialog) {
    EXPECT_EQ("own", dialog.GetDlgItem(CEffectSaveDialog::IDC_EFFECT_NAME)->GetWindowText());
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  KRunSaveEffect(m_element.Get());
  EXPECT_FALSE(fs::exists(user));

  m_ui.ExpectDialog(CEffectSaveDialog::IDD, [](CDialog& dialog) {
    dialog.SetDlgItemText(CEffectSaveDialog::IDC_EFFECT_NAME, "Nudge");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  const std::string strBefore = Save();
  KRunSaveEffect(m_element.Get());
  EXPECT_EQ(0u, m_ui.GetDialogsLeft());
  std::ifstream in(user / "Custom1.xml");
  const std::string strText(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(std::string::npos, strText.find("id=\"Nudge\"")) << strText;
  EXPECT_NE(std::string::npos, strText.find("<feOffset"));
  EXPECT_EQ(strBefore, Save()) << "the drawing's filter keeps its name";
  EXPECT_TRUE(fs::is_empty(m_root.Path() / "data" / "Effects"));
  // The library lists it from its file.
  ASSERT_EQ(0, GetXMLFilterCache().Load());
  ASSERT_EQ(1, GetXMLFilterCache().GetCount());
  EXPECT_EQ("Nudge", std::string(KEffectCaption(GetXMLFilterCache().GetList()[0].Get()).c_str()));
}

// Save Effect from the editor writes the filter in an order it runs in: the merge after the
// offset it reads, though the drawing (and the editor's copy) has it first.
TEST_F(EffectChooserTest, SaveEffectFromTheEditorWritesEveryPrimitiveAfterWhatItReads) {
  Load(Svg("<defs><filter id='own'><feMerge><feMergeNode in='moved'/><feMergeNode in='SourceGraphic'/></feMerge>"
           "<feOffset in='SourceAlpha' dx='2' result='moved'/></filter></defs>"
           "<rect id='r' x='10' y='10' width='80' height='60' fill='blue' filter='url(#own)'/>"));
  m_element = ById("r");
  CFeEditorDoc editor;
  editor.Load(m_element.Get(), m_pDoc.get());
  m_ui.ExpectDialog(CEffectSaveDialog::IDD, [](CDialog& dialog) {
    dialog.SetDlgItemText(CEffectSaveDialog::IDC_EFFECT_NAME, "Ordered");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  editor.OnSaveEffect();
  EXPECT_EQ(0u, m_ui.GetDialogsLeft());
  std::ifstream in(m_root.Path() / "user" / "Effects" / "Custom1.xml");
  const std::string strText(std::istreambuf_iterator<char>(in), {});
  ASSERT_NE(std::string::npos, strText.find("<feMerge")) << strText;
  EXPECT_LT(strText.find("<feOffset"), strText.find("<feMerge")) << strText;
  // The editor's own copy is left as it was.
  EXPECT_EQ(kTypeFeMerge, KChildAt(editor.GetWorkingFilter(), 0)->GetTypeId());
}

// A user effect folder that cannot be made (a file has its name, which holds for root too) is
// named in the message with why, not an error number.
TEST_F(EffectChooserTest, ASaveEffectThatCannotBeWrittenNamesTheFolderAndWhy) {
  const fs::path user = m_root.Path() / "user";
  fs::create_directories(user);
  std::ofstream(user / "Effects") << "a file, not a folder";
  m_ui.ExpectDialog(CEffectSaveDialog::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
  m_ui.ExpectMessageBox((user / "Effects").string() + " does not exist", IDOK);
  KRunSaveEffect(m_element.Get());
  EXPECT_EQ(0u, m_ui.GetDialogsLeft());
  EXPECT_EQ(0u, m_ui.GetMessageBoxesLeft());
}

}  // namespace

// Save Effect's OK and Cancel stand centred under its field, as a pair.
TEST(EffectSaveTemplate, TheButtonsStandCentred) {
  ASSERT_TRUE(KRegisterAppStrings());
  const SDialogTemplate* pTemplate = KFindResourceDialog(309);
  ASSERT_TRUE(pTemplate);
  LONG nLeft = std::numeric_limits<LONG>::max(), nRight = std::numeric_limits<LONG>::min();
  for (const SDialogItem& item : pTemplate->items)
    if (item.nID == IDOK || item.nID == IDCANCEL) {
      nLeft = std::min(nLeft, item.rcUnits.left);
      nRight = std::max(nRight, item.rcUnits.right);
    }
  ASSERT_LT(nLeft, nRight);
  EXPECT_LE(std::abs((nLeft + nRight) - pTemplate->sizeUnits.cx), 1) << nLeft << " " << nRight;
}

}  // namespace EffectChooserTest_cpp
