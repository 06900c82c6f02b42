// The filter-effect editor's tab in the application: Edit Effect on the selected element opens
// one editor per filter, the editor's bar and canvas, closing a drawing with unsaved filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "AppFixture.h"
#include "SvgtoolRender.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "app/filtereditor/CFeEditorView.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CEffectSaveDialog.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"

namespace FilterEditorTabTest_cpp {

namespace {

class FilterEditorTabTest : public AppTest {
 protected:
  // Opens the drawing and selects its element number nIndex below the root.
  CSorvaleDoc* OpenAndSelect(const std::string& strBody, int nIndex) {
    auto* pDoc = dynamic_cast<CSorvaleDoc*>(m_pApp->OpenDocumentFile(WriteFile(
        "f.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">" + strBody + "</svg>").c_str()));
    if (!pDoc) return nullptr;
    Drain();
    pDoc->GetSelection()->RemoveAllChildren();
    pDoc->GetSelection()->AppendChild(KChildAt(pDoc->GetRoot(), nIndex));
    return pDoc;
  }
  std::vector<CFeEditorDoc*> Editors() const {
    std::vector<CFeEditorDoc*> docs;
    for (CDocument* p : GetFeEditorDocTemplate()->GetDocuments())
      if (auto* d = dynamic_cast<CFeEditorDoc*>(p)) docs.push_back(d);
    return docs;
  }
  // The drawing with the filtered rectangle selected and its editor open.
  CFeEditorDoc* OpenEditorOnRect(CSorvaleDoc*& pDrawing);
  CFeEditorView* EditorView() const {
    return dynamic_cast<CFeEditorView*>(MainFrame()->MDIGetActive()->GetActiveView());
  }
};

const char* const kTwoShapes =
    "<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"2\" result=\"b\"/></filter></defs>"
    "<rect x=\"10\" y=\"10\" width=\"50\" height=\"40\" fill=\"red\" filter=\"url(#f)\"/>"
    "<circle cx=\"120\" cy=\"60\" r=\"20\" fill=\"blue\"/>";

CFeEditorDoc* FilterEditorTabTest::OpenEditorOnRect(CSorvaleDoc*& pDrawing) {
  pDrawing = OpenAndSelect(kTwoShapes, 1);
  if (!pDrawing || !MainFrame()->ExecuteCommand(ID_EDIT_EFFECT)) return nullptr;
  Drain();
  return Editors().empty() ? nullptr : Editors()[0];
}

TEST_F(FilterEditorTabTest, EditEffectOpensOneEditorPerFilter) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(GetFeEditorDocTemplate());
  CSorvaleDoc* pDrawing = OpenAndSelect(kTwoShapes, 1);
  ASSERT_TRUE(pDrawing);
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT));
  Drain();
  ASSERT_EQ(1u, Editors().size());
  CFeEditorDoc* pEditor = Editors()[0];
  EXPECT_EQ(pDrawing, pEditor->GetDrawingDoc());
  EXPECT_TRUE(dynamic_cast<CFeEditorFrm*>(MainFrame()->MDIGetActive()));
  CFeEditorView* pView = EditorView();
  ASSERT_TRUE(pView);
  EXPECT_EQ(7u, pView->GetDiagram().Nodes().size());  // six inputs and the blur
  EXPECT_TRUE(pView->GetDiagram().FindNodeByName("b"));

  // The drawing's tab again: Edit Effect brings the same editor forward.
  pDrawing->GetSelection()->RemoveAllChildren();
  pDrawing->GetSelection()->AppendChild(KChildAt(pDrawing->GetRoot(), 1));
  Tabs()[0]->MDIActivate();
  Drain();
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT));
  Drain();
  EXPECT_EQ(1u, Editors().size());
  EXPECT_EQ(pEditor, Editors()[0]);

  // Edit Effect needs an element with a filter: without one, and with nothing selected, it is
  // disabled; the selection's own command opens a second editor on an empty filter.
  Tabs()[0]->MDIActivate();
  pDrawing->GetSelection()->RemoveAllChildren();
  EXPECT_FALSE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT));
  EXPECT_FALSE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT_SELECTION));
  pDrawing->GetSelection()->AppendChild(KChildAt(pDrawing->GetRoot(), 2));
  EXPECT_FALSE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT));
  EXPECT_EQ(1u, Editors().size());
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_EDIT_EFFECT_SELECTION));
  Drain();
  ASSERT_EQ(2u, Editors().size());
  EXPECT_EQ(6u, EditorView()->GetDiagram().Nodes().size());
  Stop();
}

TEST_F(FilterEditorTabTest, PrimitiveButtonsAndApplyGoThroughTheTabsCommands) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  auto* pFrame = dynamic_cast<CFeEditorFrm*>(MainFrame()->MDIGetActive());
  ASSERT_TRUE(pFrame);
  ASSERT_TRUE(pFrame->GetPrimitiveBar().m_hWnd);
  // Apply is disabled until the filter changes.
  EXPECT_FALSE(MainFrame()->ExecuteCommand(ID_FE_APPLY_EFFECT));
  // Save Effect asks for the effect's name; cancelled, it writes nothing and changes nothing.
  m_host.ExpectDialog(CEffectSaveDialog::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL); });
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FE_SAVE_EFFECT));
  EXPECT_EQ(0u, m_host.GetDialogsLeft());
  EXPECT_FALSE(pEditor->IsModified());
  // The offset button, then a click on the canvas: a new offset node under the click.
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_PRIMITIVE_FIRST + 12, CN_COMMAND, true));
  EXPECT_EQ(ID_FE_PRIMITIVE_FIRST + 12, pEditor->GetCreationTool());
  CFeEditorView* pView = EditorView();
  pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
  pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 20));
  Drain();
  CDiagNodeWithPreview* pNode = pView->GetDiagram().FindNodeByName("Prim1");
  ASSERT_TRUE(pNode);
  EXPECT_EQ(30 + pView->GetScrollPosition().x, pNode->m_rcOuter.left);
  EXPECT_TRUE(pEditor->IsModified());
  const int nSteps = pDrawing->GetHistory().GetCount();
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_APPLY_EFFECT));
  EXPECT_EQ(nSteps + 1, pDrawing->GetHistory().GetCount());
  EXPECT_FALSE(pEditor->IsModified());
  TComPtr<VIVectorObject> filter = GetElementFilter(KChildAt(pDrawing->GetRoot(), 1));
  ASSERT_TRUE(filter);
  EXPECT_EQ(2, filter->GetChildCount());
  Stop();
}

// The drawing's tab left on its source: the editor's tab marks its changes in its title, and
// Replace Effect, then an undo back to the saved drawing, reach the source's text at once.
TEST_F(FilterEditorTabTest, ReplaceAndUndoReachTheSourceTabThatShows) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  auto* pEditorFrame = dynamic_cast<CFeEditorFrm*>(MainFrame()->MDIGetActive());
  ASSERT_TRUE(pEditorFrame);
  auto* pChild = dynamic_cast<CChildFrame*>(Tabs()[0]);
  ASSERT_TRUE(pChild);
  pChild->MDIActivate();
  Drain();
  ASSERT_TRUE(pChild->SelectViewTab(1));
  const std::string& strSource = pChild->GetSourceDocument()->GetEditModel().GetText();
  EXPECT_NE(std::string::npos, strSource.find("stdDeviation=\"2\""));
  pEditorFrame->MDIActivate();
  Drain();
  const std::string strTitle = pEditorFrame->GetWindowText();
  EXPECT_EQ(std::string::npos, strTitle.find('*')) << strTitle;
  // The blur's deviation changed in the editor, as its sheet's OK does.
  TComPtr<VIVectorObject> blur;
  pEditor->GetWorkingFilter()->GetChildAt(blur, 0);
  ASSERT_TRUE(blur);
  blur->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrStdDeviation, "7").Get(), kPropertyKindAttribute);
  pEditor->PrimitiveChanged();
  EXPECT_EQ(strTitle + "*", pEditorFrame->GetWindowText());
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_REPLACE_EFFECT));
  EXPECT_EQ(strTitle, pEditorFrame->GetWindowText());
  EXPECT_NE(std::string::npos, strSource.find("stdDeviation=\"7\"")) << strSource;
  EXPECT_EQ(std::string::npos, strSource.find("stdDeviation=\"2\""));
  EXPECT_EQ(1, pChild->GetCurrentTab());
  // Undone, the drawing is as it was read, unmodified; the source says so too.
  pDrawing->OnEditUndo();
  EXPECT_FALSE(pDrawing->IsModified());
  EXPECT_NE(std::string::npos, strSource.find("stdDeviation=\"2\"")) << strSource;
  Stop();
}

// Revert replaces the drawing's tree: an unchanged editor reads the new tree's filter and a
// changed one keeps its work, and Replace Effect then reaches the new tree; an editor whose
// element the file no longer has closes.
TEST_F(FilterEditorTabTest, AfterRevertTheEditorWorksOnTheNewTree) {
  ASSERT_TRUE(Start());
  auto text = [](CSorvaleDoc* pDrawing) {
    std::unique_ptr<VDocTransferData> data(pDrawing->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  };
  auto setDeviation = [](CFeEditorDoc* pEditor, const char* pszValue) {
    TComPtr<VIVectorObject> blur;
    pEditor->GetWorkingFilter()->GetChildAt(blur, 0);
    ASSERT_TRUE(blur);
    blur->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrStdDeviation, pszValue).Get(), kPropertyKindAttribute);
    pEditor->PrimitiveChanged();
  };
  auto revert = [&](CSorvaleDoc* pDrawing) {
    pDrawing->SetModifiedFlag(TRUE);
    m_host.ExpectMessageBox("Lose all changes", IDYES);
    Tabs()[0]->SendMessage(WM_COMMAND, ID_FILE_REVERT);
    Drain();
  };
  for (const bool bChangedFirst : {false, true}) {
    SCOPED_TRACE(bChangedFirst ? "changed before Revert" : "changed after Revert");
    CSorvaleDoc* pDrawing = nullptr;
    CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
    ASSERT_TRUE(pEditor);
    if (bChangedFirst) setDeviation(pEditor, "7");
    VIVectorObject* pOldRect = pEditor->GetSourceElement();
    revert(pDrawing);
    ASSERT_EQ(1u, Editors().size());
    ASSERT_EQ(pEditor, Editors()[0]);
    VIVectorObject* pRect = KChildAt(pDrawing->GetRoot(), 1);
    EXPECT_NE(pOldRect, pRect);
    EXPECT_EQ(pRect, pEditor->GetSourceElement());
    EXPECT_EQ(GetElementFilter(pRect).Get(), pEditor->GetSourceFilter());
    EXPECT_EQ(bChangedFirst, pEditor->IsModified() != FALSE);
    if (!bChangedFirst) setDeviation(pEditor, "7");
    ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_REPLACE_EFFECT));
    EXPECT_FALSE(pEditor->IsModified());
    EXPECT_NE(std::string::npos, text(pDrawing).find("stdDeviation=\"7\"")) << text(pDrawing);
    EXPECT_EQ(std::string::npos, text(pDrawing).find("stdDeviation=\"2\"")) << text(pDrawing);
    m_pApp->CloseAllDocuments(FALSE);
    Drain();
    ASSERT_TRUE(Editors().empty());
  }
  // The file without the rectangle: its editor closes at Revert.
  CSorvaleDoc* pDrawing = nullptr;
  ASSERT_TRUE(OpenEditorOnRect(pDrawing));
  WriteFile("f.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\"><circle r=\"5\"/></svg>");
  revert(pDrawing);
  EXPECT_TRUE(Editors().empty());
  Stop();
}

TEST_F(FilterEditorTabTest, RestingOnANodeShowsItsPreview) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  CFeEditorView* pView = EditorView();
  CDiagNodeWithPreview* pBlur = pView->GetDiagram().FindNodeByName("b");
  ASSERT_TRUE(pBlur);
  const POINT scroll = pView->GetScrollPosition();
  const LPARAM over = MAKELPARAM(pBlur->m_rcBody.left + 4 - scroll.x, pBlur->m_rcBody.top + 4 - scroll.y);
  pView->SendMessage(WM_MOUSEMOVE, 0, over);
  EXPECT_FALSE(pView->GetPreviewTip().IsWindowVisible());  // not before the pointer rests
  pView->SendMessage(WM_TIMER, CFeEditorView::kHoverTimer, 0);
  ASSERT_TRUE(pView->GetPreviewTip().IsWindowVisible());
  EXPECT_EQ("b", pView->GetPreviewTip().GetString());
  ASSERT_TRUE(pView->GetPreviewTip().GetDibHandle());
  EXPECT_NE(pEditor->FindPreview("b"), pView->GetPreviewTip().GetDibHandle());  // its own copy
  EXPECT_EQ(KML_GlobalSize(pEditor->FindPreview("b"), __FILE__, __LINE__),
            KML_GlobalSize(pView->GetPreviewTip().GetDibHandle(), __FILE__, __LINE__));
  // Off the node the popup goes; a press hides it too.
  pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_FALSE(pView->GetPreviewTip().IsWindowVisible());
  pView->SendMessage(WM_MOUSEMOVE, 0, over);
  pView->SendMessage(WM_TIMER, CFeEditorView::kHoverTimer, 0);
  pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, over);
  EXPECT_FALSE(pView->GetPreviewTip().IsWindowVisible());
  pView->SendMessage(WM_LBUTTONUP, 0, over);
  Stop();
}

// A link dragged from an output to a free input whose moves never came (a busy machine can
// lose the last ones before the release): it lands on the port under the release.
TEST_F(FilterEditorTabTest, ALinkDropsWhereTheButtonGoesUpWithoutMovesBefore) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  CFeEditorView* pView = EditorView();
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_PRIMITIVE_FIRST + 12, CN_COMMAND, true));  // offset
  RECT client;
  pView->GetClientRect(&client);
  POINT empty{12, 12};
  while (pView->GetDiagram().HitTestAll(empty) && empty.y < client.bottom - 40) empty.y += 10;
  pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.x, empty.y));
  pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
  Drain();
  CDiagNodeWithPreview* pOffset = pView->GetDiagram().FindNodeByName("Prim1");
  CDiagNodeWithPreview* pSource = pView->GetDiagram().FindNodeByName("SourceAlpha");
  ASSERT_TRUE(pOffset && pSource && !pOffset->m_inputs.empty() && !pSource->m_outputs.empty());
  const POINT scroll = pView->GetScrollPosition();
  const RECT& out = pSource->m_outputs[0]->m_rect;
  const RECT& in = pOffset->m_inputs[0]->m_rect;
  pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(out.right - 5 - scroll.x, out.top + 7 - scroll.y));
  pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(in.left + 5 - scroll.x, in.top + 7 - scroll.y));
  Drain();
  CString strIn;
  ASSERT_TRUE(GetPrimitiveInputName(pOffset->GetPrimitive(), 0, strIn));
  EXPECT_EQ(std::string("SourceAlpha"), std::string(strIn));
  EXPECT_EQ(nullptr, GetCapture());
  Stop();
}

// A drawing whose editor has an unsaved flood closes, the question answered: Cancel keeps both,
// No closes the editor and drops the flood, Yes applies it first.
class FilterEditorCloseTest : public FilterEditorTabTest, public testing::WithParamInterface<int> {
 protected:
  void Run(int nAnswer) {
    ASSERT_TRUE(Start());
    CSorvaleDoc* pDrawing = nullptr;
    CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
    ASSERT_TRUE(pEditor);
    pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 7);  // flood
    pEditor->CreatePrimitiveAt(POINT{5, 5});
    ASSERT_TRUE(pEditor->IsModified());
    m_host.ExpectMessageBox("unsaved filters", nAnswer);
    // Applied, the filter makes the drawing itself modified: it asks next.
    if (nAnswer == IDYES) m_host.ExpectMessageBox("Save changes", IDNO);
    const BOOL bClosable = pDrawing->SaveModified();
    EXPECT_EQ(0u, m_host.GetMessageBoxesLeft());
    EXPECT_EQ(nAnswer != IDCANCEL, bClosable != FALSE);
    EXPECT_EQ(nAnswer == IDCANCEL ? 1u : 0u, Editors().size());
    TComPtr<VIVectorObject> filter = GetElementFilter(KChildAt(pDrawing->GetRoot(), 1));
    ASSERT_TRUE(filter);
    EXPECT_EQ(nAnswer == IDYES ? 2 : 1, filter->GetChildCount());
    m_pApp->CloseAllDocuments(FALSE);
    EXPECT_TRUE(Editors().empty());  // a drawing takes its editors with it
    Stop();
  }
};

TEST_P(FilterEditorCloseTest, ClosingADrawingAsksAboutItsUnsavedFilters) { Run(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Answers, FilterEditorCloseTest, testing::Values(IDCANCEL, IDNO, IDYES));

}  // namespace

// The bar's buttons show their tools' pictures, name them in tips, and the chosen creation tool
// shows pressed once the program is idle; the canvas's nodes carry their icons.
TEST_F(FilterEditorTabTest, BarAndNodesShowTheirPictures) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  auto* pFrame = dynamic_cast<CFeEditorFrm*>(MainFrame()->MDIGetActive());
  ASSERT_TRUE(pFrame);
  CFePrimitiveBar& bar = pFrame->GetPrimitiveBar();
  EXPECT_EQ(CFePrimitiveBar::kButtons, bar.GetTips().GetToolCount());
  // Every tool has a picture of its own.
  std::vector<std::vector<COLORREF>> pictures;
  for (UINT nID = ID_FE_PRIMITIVE_FIRST; nID <= ID_FE_PRIMITIVE_LAST; ++nID) {
    const SCtlPicture* pPicture = KFindControlBitmap(nID);
    ASSERT_TRUE(pPicture) << nID;
    EXPECT_EQ(16, pPicture->cx);
    EXPECT_EQ(15, pPicture->cy);
    EXPECT_EQ(pictures.end(), std::find(pictures.begin(), pictures.end(), pPicture->pixels)) << nID;
    pictures.push_back(pPicture->pixels);
  }
  // The buttons stand in one row after the label, within the bar.
  RECT rcFirst{}, rcLast{};
  bar.GetButton(0).GetWindowRect(&rcFirst);
  bar.GetButton(CFePrimitiveBar::kButtons - 1).GetWindowRect(&rcLast);
  EXPECT_EQ(rcFirst.top, rcLast.top);
  EXPECT_EQ(rcFirst.left + (CFePrimitiveBar::kButtons - 1) * CFePrimitiveBar::kButtonWidth, rcLast.left);
  EXPECT_GE(bar.CalcFixedLayout(TRUE, TRUE).cy, CFePrimitiveBar::kButtonHeight);

  // The offset tool, chosen by its command: its button shows pressed, the others not; chosen
  // again, it is put down.
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_PRIMITIVE_FIRST + 12, CN_COMMAND, true));
  m_pApp->OnIdle(0);
  for (int n = 0; n < CFePrimitiveBar::kButtons; ++n) EXPECT_EQ(n == 12 ? 1 : 0, bar.GetButton(n).GetCheck()) << n;
  ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FE_PRIMITIVE_FIRST + 12, CN_COMMAND, true));
  m_pApp->OnIdle(0);
  EXPECT_EQ(0, bar.GetButton(12).GetCheck());

  // Twenty-two node icons, all drawn and all different; the blur's node uses the blur's.
  CFeEditorView* pView = EditorView();
  ASSERT_EQ(22, pView->GetImages().GetImageCount());
  std::vector<std::vector<COLORREF>> icons;
  for (int i = 0; i < 22; ++i) {
    const SCtlPicture* pIcon = pView->GetImages().GetImage(i);
    ASSERT_TRUE(pIcon);
    EXPECT_NE(std::count(pIcon->pixels.begin(), pIcon->pixels.end(), pIcon->crTransparent), 18 * 18) << i;
    EXPECT_EQ(icons.end(), std::find(icons.begin(), icons.end(), pIcon->pixels)) << i;
    icons.push_back(pIcon->pixels);
  }
  EXPECT_EQ(8, pView->GetDiagram().FindNodeByName("b")->m_nIconIndex);
  EXPECT_EQ(16, pView->GetDiagram().FindNodeByName("SourceGraphic")->m_nIconIndex);
  Stop();
}

// A small diagram (the six inputs, the blur with its preview, the links) is painted as its
// reference picture; SORVALE_UPDATE_REFERENCES writes the picture anew.
TEST_F(FilterEditorTabTest, ASmallDiagramPaintsAsItsReferencePicture) {
  ASSERT_TRUE(Start());
  CSorvaleDoc* pDrawing = nullptr;
  ASSERT_TRUE(OpenEditorOnRect(pDrawing));
  CFeEditorView* pView = EditorView();
  ASSERT_TRUE(pView);
  pView->Invalidate(FALSE);
  Drain();
  const CDib32* pDib = pView->GetBackingDib();
  ASSERT_TRUE(pDib);
  const std::string strReference = std::string(SORVALE_TEST_DATA) + "/filter-diagram.png";
  if (std::getenv("SORVALE_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WriteDibPng(*pDib, strReference));
  }
  SRenderedImage reference;
  ASSERT_TRUE(ReadTestPng(strReference, reference));
  ASSERT_EQ(reference.nWidth, pDib->GetWidth());
  ASSERT_EQ(reference.nHeight, pDib->GetHeight());
  EXPECT_EQ(MaxDifference(*pDib, 0, 0, reference), 0);
  Stop();
}

// Resting on a node without a preview shows its name in a tip; the tips follow the scroll and
// the nodes made or removed.
TEST_F(FilterEditorTabTest, NodeTipsNameTheNodesWherever) {
  ASSERT_TRUE(Start());
  SizeClient(300, 200);
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  CFeEditorView* pView = EditorView();
  CToolTipCtrl& tips = pView->GetNodeTips();
  EXPECT_EQ(7, tips.GetToolCount());
  auto centreOf = [pView](const char* pszName) {
    const RECT rc = pView->GetDiagram().FindNodeByName(pszName)->m_rcBody;
    const POINT scroll = pView->GetScrollPosition();
    return POINT{(rc.left + rc.right) / 2 - scroll.x, (rc.top + rc.bottom) / 2 - scroll.y};
  };
  // The blur has a preview; the paint inputs have none.
  ASSERT_TRUE(pEditor->FindPreview("b"));
  int nNamed = 0;
  for (const char* pszNode : {"b", "FillPaint", "SourceAlpha", "StrokePaint"}) {
    SCOPED_TRACE(pszNode);
    const bool bPreview = pEditor->FindPreview(pszNode) != nullptr;
    const POINT pt = centreOf(pszNode);
    CInputScript(m_host).Move(pView, 1, 1).Clock(1000).Move(pView, pt.x, pt.y).Clock(1000).Run();
    Drain();
    EXPECT_EQ(!bPreview, tips.IsTipShown());
    if (!bPreview) {
      EXPECT_EQ(pszNode, tips.GetTipText());
      ++nNamed;
    }
  }
  EXPECT_GE(nNamed, 2);
  CInputScript(m_host).Move(pView, 1, 1).Clock(1000).Run();
  // Scrolled, a node's tip is found where the node now shows.
  pView->ScrollToPosition(POINT{0, 40});
  Drain();
  const POINT pt = centreOf("StrokePaint");
  CInputScript(m_host).Move(pView, pt.x, pt.y).Clock(1000).Run();
  Drain();
  EXPECT_TRUE(tips.IsTipShown());
  EXPECT_EQ("StrokePaint", tips.GetTipText());
  CInputScript(m_host).Move(pView, 1, 1).Clock(1000).Run();
  // A new node gets its tool at once; undone, the tool goes.
  pEditor->OnPrimitiveTool(ID_FE_PRIMITIVE_FIRST + 7);
  pEditor->CreatePrimitiveAt(POINT{5, 45});
  Drain();
  EXPECT_EQ(8, tips.GetToolCount());
  ASSERT_TRUE(pEditor->CanUndo());
  pEditor->OnEditUndo();
  Drain();
  EXPECT_EQ(7, tips.GetToolCount());
  Stop();
}

// A node dragged to the bottom edge scrolls the canvas a step at a time while it rests there,
// staying under the pointer; moved away from the edges the scrolling stops. At the top edge the
// view scrolls back, never past 0.
TEST_F(FilterEditorTabTest, DragsNearAnEdgeScrollTheCanvas) {
  ASSERT_TRUE(Start());
  SizeClient(300, 200);
  CSorvaleDoc* pDrawing = nullptr;
  CFeEditorDoc* pEditor = OpenEditorOnRect(pDrawing);
  ASSERT_TRUE(pEditor);
  CFeEditorView* pView = EditorView();
  pView->ScrollToPosition(POINT{0, 0});
  Drain();
  RECT client;
  pView->GetClientRect(&client);
  CDiagNodeWithPreview* pBlur = pView->GetDiagram().FindNodeByName("b");
  ASSERT_TRUE(pBlur);
  const POINT grab{pBlur->m_rcBody.left + 4, pBlur->m_rcBody.top + 4};
  const int nGrabToTop = grab.y - pBlur->m_rcOuter.top;
  auto scrollY = [pView] { return pView->GetScrollPosition().y; };
  auto clientTop = [&] { return pBlur->m_rcOuter.top - scrollY(); };
  const int yEdge = client.bottom - 5;
  CInputScript(m_host).LDown(pView, grab.x, grab.y).Move(pView, grab.x, yEdge).Run();
  EXPECT_EQ(0, scrollY());  // not before the timer
  EXPECT_EQ(yEdge - nGrabToTop, clientTop());
  struct SStep {
    int y;          // where the pointer rests
    int nScrolled;  // the scroll position after 200 ms there
  };
  for (const SStep& step : {SStep{yEdge, 20}, SStep{yEdge, 40}, SStep{client.bottom / 2, 40}, SStep{client.top + 3, 20},
                            SStep{client.top + 3, 0}, SStep{client.top + 3, 0}}) {
    SCOPED_TRACE(step.y);
    CInputScript(m_host).Move(pView, grab.x, step.y).Clock(CFeEditorView::kAutoScrollMs).Run();
    Drain();
    EXPECT_EQ(step.nScrolled, scrollY());
    EXPECT_EQ(step.y - nGrabToTop, clientTop());  // the node stays under the pointer
  }
  const int nSteps = pEditor->GetHistory().GetCount();
  CInputScript(m_host).LUp(pView, grab.x, client.top + 3).Run();
  EXPECT_EQ(nSteps + 1, pEditor->GetHistory().GetCount());  // one move
  Stop();
}

}  // namespace FilterEditorTabTest_cpp
