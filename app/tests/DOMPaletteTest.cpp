// The DOM palette: one tree per drawing that follows the drawing's edits in place, selects
// through one command per gesture, deletes with the Delete key in the active drawing only, and
// switches with the focus.
#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropertiesDlg.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "platform/KeyState.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace DOMPaletteTest_cpp {

namespace {

const char* const kSmall =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
    "<g id=\"g1\"><rect width=\"10\" height=\"10\"/><circle id=\"c\" r=\"5\"/></g><!--x--></svg>";

class DOMPaletteTest : public AppTest {
 protected:
  CDOMDlg& Dlg() { return MainFrame()->GetDOMBar()->GetDOMDlg(); }
  CSorvaleDoc* OpenText(const std::string& strText) {
    static int s_nFile = 0;
    const std::string strPath = WriteFile("dom" + std::to_string(++s_nFile) + ".svg", strText);
    if (!m_pApp->m_pMainWnd && !Start()) return nullptr;
    if (!m_pApp->OpenDocumentFile(strPath.c_str())) return nullptr;
    Drain();
    return ViewOf(Tabs().back())->GetDocument();
  }
  CDOMTreeCtrl* Tree(CSorvaleDoc* pDoc) {
    CDOMTreeCtrl* pTree = Dlg().GetTreeOf(pDoc);
    if (pTree) pTree->MoveWindow(RECT{0, 0, 300, 400});  // room for every row
    return pTree;
  }
  // The tree as text: one line per visible item, indented two spaces per level.
  static std::string Outline(CDOMTreeCtrl* pTree) {
    std::string strOut;
    for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextVisibleItem(h)) {
      int nDepth = 0;
      for (HTREEITEM p = pTree->GetParentItem(h); p; p = pTree->GetParentItem(p)) ++nDepth;
      strOut += std::string(static_cast<size_t>(2 * nDepth), ' ') + pTree->GetItemText(h) + "\n";
    }
    return strOut;
  }
  static VIVectorObject* Child(VIVectorObject* pElement, int nIndex) { return KChildAt(pElement, nIndex); }
  static std::vector<VIVectorObject*> SelectionOf(CSorvaleDoc* pDoc) {
    std::vector<VIVectorObject*> elements;
    for (int i = 0; i < pDoc->GetSelection()->GetChildCount(); ++i) elements.push_back(KChildAt(pDoc->GetSelection(), i));
    return elements;
  }
  void ClickItem(CDOMTreeCtrl* pTree, HTREEITEM hItem, UINT nFlags = 0) {
    RECT rc{};
    ASSERT_TRUE(pTree->GetItemRect(hItem, &rc, TRUE));
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    CInputScript(m_host).LDown(pTree, x, y, nFlags).LUp(pTree, x, y, nFlags).Run();
  }
};

TEST(DOMIcons, TypesMapToTheirPlaceInTheIconTable) {
  const std::pair<int, int> cases[] = {{0, 0}, {kTypeA, 1}, {kTypeCircle, 9}, {kTypeComment, 10}, {kTypeSvgDocument, 62},
                                       {200, 0}, {kTypeTextPath, 89}, {kTypeRect, 56}};
  for (const auto& [nType, nIcon] : cases) EXPECT_EQ(CDOMTreeCtrl::GetIconIndex(nType), nIcon) << nType;
}

TEST_F(DOMPaletteTest, WithoutADrawingThePlaceholderShowsOneItem) {
  ASSERT_TRUE(Start());
  CTreeCtrl& placeholder = Dlg().GetPlaceholder();
  EXPECT_EQ(Dlg().GetShownTree(), &placeholder);
  EXPECT_EQ(placeholder.GetCount(), 1u);
  EXPECT_EQ(placeholder.GetItemText(placeholder.GetRootItem()), "(No active document)");
}

TEST_F(DOMPaletteTest, TheTreeShowsEveryNodeWithTheCaretOnTheRootSvg) {
  CSorvaleDoc* pDoc = OpenText(kSmall);
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  ASSERT_NE(pTree, nullptr);
  EXPECT_EQ(Dlg().GetShownTree(), pTree);
  HTREEITEM hRoot = pTree->GetRootItem();
  CString strDocName;
  pTree->GetItemElement(hRoot)->GetDisplayName(strDocName);
  EXPECT_EQ(Outline(pTree), std::string(strDocName.c_str()) + "\n  svg\n    g1\n      rect\n      c\n    " +
                                pTree->GetItemText(pTree->FindItem(Child(pDoc->GetRoot(), 1))) + "\n");
  EXPECT_EQ(pTree->GetItemElement(pTree->FindItem(Child(pDoc->GetRoot(), 1)))->GetTypeId(), kTypeComment);
  EXPECT_EQ(pTree->GetSelectedItem(), pTree->FindItem(pDoc->GetRoot()));
  // Only the first element of a selection is bold: with none, no item is.
  ASSERT_EQ(pDoc->GetSelectionCount(), 0);
  for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextVisibleItem(h))
    EXPECT_EQ(pTree->GetItemState(h, TVIS_BOLD), 0u) << pTree->GetItemText(h);
  int nImage = -1, nSelected = -1;
  pTree->GetItemImage(pTree->FindItem(Child(Child(pDoc->GetRoot(), 0), 1)), nImage, nSelected);
  EXPECT_EQ(nImage, CDOMTreeCtrl::GetIconIndex(kTypeCircle));
  // The icons come from the drawn pictures: the circle's and the rectangle's differ and cover
  // part of their square. Each is drawn when the tree first asks for an item's image.
  pTree->GetItemImage(pTree->FindItem(Child(Child(pDoc->GetRoot(), 0), 0)), nImage, nSelected);
  EXPECT_EQ(nImage, CDOMTreeCtrl::GetIconIndex(kTypeRect));
  CImageList* pList = CDOMTreeCtrl::GetSharedImageList();
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetImageCount(), 96);
  const SCtlPicture* pCircle = pList->GetImage(CDOMTreeCtrl::GetIconIndex(kTypeCircle));
  const SCtlPicture* pRect = pList->GetImage(CDOMTreeCtrl::GetIconIndex(kTypeRect));
  ASSERT_TRUE(pCircle && pRect);
  const auto covered = [](const SCtlPicture& picture) {
    return std::count_if(picture.pixels.begin(), picture.pixels.end(), [&](COLORREF cr) { return cr != picture.crTransparent; });
  };
  EXPECT_GT(covered(*pCircle), 60);
  EXPECT_LT(covered(*pCircle), 18 * 18);
  EXPECT_NE(pCircle->pixels, pRect->pixels);
  // Types the drawing does not hold keep an empty icon: nothing drew them for the tree.
  for (int nType : {kTypeLinearGradient, kTypeImage, kTypeText}) {
    SCOPED_TRACE(nType);
    const SCtlPicture* pIcon = pList->GetImage(CDOMTreeCtrl::GetIconIndex(nType));
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(covered(*pIcon), 0);
  }
}

// Registering the palettes' pictures at start-up draws none of them: each is drawn when a
// control first looks for it.
TEST(PaletteIconTest, RegisteringThePicturesDrawsNone) {
  static int s_nDrawn = 0;
  const KSvgPictureRenderer counting = [](const std::string&, int cx, int cy, std::vector<std::uint8_t>& bgra) {
    ++s_nDrawn;
    bgra.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4, 0);
    return true;
  };
  EXPECT_GT(KRegisterDomTreeIcons(counting), 40);
  EXPECT_GT(KRegisterPropertyIcons(counting), 15);
  EXPECT_GT(KRegisterToolOptionIcons(counting), 40);
  EXPECT_EQ(s_nDrawn, 0);
}

TEST_F(DOMPaletteTest, ClicksSelectTheElementsWithTheClickedOneFirst) {
  CSorvaleDoc* pDoc = OpenText(kSmall);
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  VIVectorObject* pGroup = Child(pDoc->GetRoot(), 0);
  VIVectorObject* pRect = Child(pGroup, 0);
  VIVectorObject* pCircle = Child(pGroup, 1);
  const int nSteps = pDoc->GetHistory().GetCount();
  ClickItem(pTree, pTree->FindItem(pRect));
  EXPECT_EQ(SelectionOf(pDoc), (std::vector<VIVectorObject*>{pRect}));
  ClickItem(pTree, pTree->FindItem(pGroup), MK_CONTROL);
  EXPECT_EQ(SelectionOf(pDoc), (std::vector<VIVectorObject*>{pGroup, pRect}));
  ClickItem(pTree, pTree->FindItem(pCircle), MK_CONTROL);
  EXPECT_EQ(SelectionOf(pDoc), (std::vector<VIVectorObject*>{pCircle, pGroup, pRect}));
  EXPECT_EQ(pDoc->GetHistory().GetCount(), nSteps + 3);
  // Ctrl-click on a selected item deselects only it.
  ClickItem(pTree, pTree->FindItem(pGroup), MK_CONTROL);
  EXPECT_EQ(SelectionOf(pDoc), (std::vector<VIVectorObject*>{pRect, pCircle}));
  // The tree shows the document's selection, the first element bold; a click on an item that
  // is already all there is makes no step.
  EXPECT_EQ(pTree->GetItemState(pTree->FindItem(pRect), TVIS_SELECTED | TVIS_BOLD), static_cast<UINT>(TVIS_SELECTED | TVIS_BOLD));
  ClickItem(pTree, pTree->FindItem(pRect));
  const int nAfter = pDoc->GetHistory().GetCount();
  ClickItem(pTree, pTree->FindItem(pRect));
  EXPECT_EQ(pDoc->GetHistory().GetCount(), nAfter);
}

TEST_F(DOMPaletteTest, ARubberBandOverFiveItemsIsOneStep) {
  CSorvaleDoc* pDoc = OpenText(kSmall);
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  const int nSteps = pDoc->GetHistory().GetCount();
  RECT rcSvg{}, rcComment{};
  ASSERT_TRUE(pTree->GetItemRect(pTree->FindItem(pDoc->GetRoot()), &rcSvg, FALSE));
  ASSERT_TRUE(pTree->GetItemRect(pTree->FindItem(Child(pDoc->GetRoot(), 1)), &rcComment, FALSE));
  CInputScript(m_host).LDown(pTree, 280, rcSvg.top + 2).Move(pTree, 270, rcSvg.top + 10).Move(pTree, 270, rcComment.top + 2)
      .LUp(pTree, 270, rcComment.top + 2).Run();
  EXPECT_EQ(pTree->GetSelectedCount(), 5);
  EXPECT_EQ(pDoc->GetHistory().GetCount(), nSteps + 1);
  EXPECT_EQ(pDoc->GetSelectionCount(), 5);
}

TEST_F(DOMPaletteTest, EditsElsewhereChangeOnlyTheirItems) {
  CSorvaleDoc* pDoc = OpenText(kSmall);
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  VIVectorObject* pGroup = Child(pDoc->GetRoot(), 0);
  TComPtr<VIVectorObject> rect = KHold(Child(pGroup, 0));
  VIVectorObject* pCircle = Child(pGroup, 1);
  HTREEITEM hGroup = pTree->FindItem(pGroup), hCircle = pTree->FindItem(pCircle), hRect = pTree->FindItem(rect.Get());
  const int nSteps = pDoc->GetHistory().GetCount();
  // Moving the circle in front of the rectangle reorders the items.
  pGroup->RemoveChild(pCircle);
  pGroup->InsertChildAt(0, pCircle);
  pDoc->BroadcastDomChange(nullptr, 0);
  Drain();
  EXPECT_EQ(pTree->GetChildItem(hGroup), hCircle);
  EXPECT_EQ(pTree->GetNextSiblingItem(hCircle), hRect);
  // Renaming changes that item's text.
  TComPtr<VIVectorStringValue> id = KQueryPropertyValue<VIVectorStringValue>(pCircle->FindProperty(kAttrId, kPropertyKindAll).Get());
  ASSERT_TRUE(id);
  EXPECT_EQ(pTree->GetItemText(hCircle), "c");
  id->SetString("disc");
  pDoc->BroadcastDomChange(pCircle, 0);
  Drain();
  EXPECT_EQ(pTree->GetItemText(hCircle), "disc");
  // Deleting the rectangle through the drawing's Delete removes only its item.
  pDoc->GetSelection()->RemoveAllChildren();
  pDoc->GetSelection()->AppendChild(rect.Get());
  MainFrame()->SendMessage(WM_COMMAND, 57632);
  Drain();
  EXPECT_EQ(pDoc->GetHistory().GetCount(), nSteps + 1);
  EXPECT_EQ(pTree->FindItem(rect.Get()), nullptr);
  EXPECT_EQ(pTree->FindItem(pGroup), hGroup);
  EXPECT_EQ(pTree->FindItem(pCircle), hCircle);
  EXPECT_EQ(pTree->GetChildItem(hGroup), hCircle);
  EXPECT_EQ(pTree->GetNextSiblingItem(hCircle), nullptr);
  // An element that gains its first child gets its item expanded.
  pCircle->AppendChild(rect.Get());
  pDoc->BroadcastDomChange(nullptr, 0);
  Drain();
  EXPECT_TRUE(pTree->GetItemState(hCircle, TVIS_EXPANDED));
  EXPECT_EQ(pTree->GetItemElement(pTree->GetChildItem(hCircle)), rect.Get());
  pCircle->RemoveChild(rect.Get());
}

TEST_F(DOMPaletteTest, BranchesPastTheBuildBudgetStartFoldedAndOpenOnDemand) {
  CSorvaleDoc* pDoc = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
      "<g id=\"a\"><rect id=\"a1\"/><rect id=\"a2\"/></g><g id=\"b\"><rect id=\"b1\"/><rect id=\"b2\"/></g>"
      "<g id=\"c\"><rect id=\"c1\"/></g></svg>");
  ASSERT_NE(pDoc, nullptr);
  // Six items of room: the svg, its three children and group a's two.
  CDOMTreeCtrl tree(pDoc);
  tree.SetBuildBudget(6);
  ASSERT_TRUE(tree.Create(0, RECT{0, 0, 300, 400}, &Dlg(), 4000));
  VIVectorObject* pSvg = pDoc->GetRoot();
  VIVectorObject *pA = Child(pSvg, 0), *pB = Child(pSvg, 1), *pC = Child(pSvg, 2);
  std::string strDocument = tree.GetItemText(tree.GetRootItem());
  EXPECT_EQ(Outline(&tree), strDocument + "\n  svg\n    a\n      a1\n      a2\n    b\n    c\n");
  HTREEITEM hB = tree.FindItem(pB), hC = tree.FindItem(pC);
  ASSERT_TRUE(hB && hC);
  EXPECT_TRUE(tree.ItemHasChildren(hB));  // the button shows
  EXPECT_EQ(tree.GetChildItem(hB), nullptr);
  // A refresh after an edit inside a folded branch keeps it folded.
  // Moves an element to the end of another parent.
  const auto move = [](VIVectorObject* pFrom, int nIndex, VIVectorObject* pTo) {
    TComPtr<VIVectorObject> element = pFrom->DetachChildAt(nIndex);
    pTo->AppendChild(element.Get());
    element->SetParent(pTo);
  };
  move(pC, 0, pB);
  tree.Refresh();
  EXPECT_EQ(tree.GetChildItem(hB), nullptr);
  EXPECT_EQ(tree.GetChildItem(hC), nullptr);
  // Opening one makes its items, in order.
  EXPECT_TRUE(tree.Expand(hB, TVE_EXPAND));
  EXPECT_EQ(Outline(&tree), strDocument + "\n  svg\n    a\n      a1\n      a2\n    b\n      b1\n      b2\n      c1\n    c\n");
  // A group with children added to an open parent opens, and so does one gaining its first child.
  TComPtr<VIVectorObject> group;
  CreateVectorObject(group, kTypeG);
  move(pA, 1, group.Get());
  pSvg->AppendChild(group.Get());
  group->SetParent(pSvg);
  move(pA, 0, pC);
  tree.Refresh();
  HTREEITEM hGroup = tree.FindItem(group.Get());
  ASSERT_NE(hGroup, nullptr);
  EXPECT_TRUE(tree.GetItemState(hGroup, TVIS_EXPANDED));
  EXPECT_NE(tree.GetChildItem(hGroup), nullptr);
  EXPECT_EQ(tree.GetChildItem(hC), nullptr);  // c stays folded
  tree.DestroyWindow();
}

TEST_F(DOMPaletteTest, ACommandAnnouncingEveryElementRefreshesTheTreeOnce) {
  std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
  for (int i = 0; i < 300; ++i) strText += "<rect width=\"5\" height=\"5\"/>";
  CSorvaleDoc* pDoc = OpenText(strText + "</svg>");
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  const int nRefreshes = pTree->GetRefreshCount();
  auto* pSelectAll = new CCmdVectorShapeSelect();
  pSelectAll->m_bAll = true;
  ASSERT_TRUE(pDoc->DoCommand(pSelectAll));
  Drain();
  EXPECT_EQ(pDoc->GetSelectionCount(), 300);
  EXPECT_EQ(pTree->GetSelectedCount(), 300);
  EXPECT_EQ(pTree->GetRefreshCount(), nRefreshes + 1);
}

TEST_F(DOMPaletteTest, DeleteInTheActiveTreeIsOneStepAndElsewhereNothing) {
  CSorvaleDoc* pFirst = OpenText(kSmall);
  CSorvaleDoc* pSecond = OpenText(kSmall);
  ASSERT_TRUE(pFirst && pSecond);
  CDOMTreeCtrl* pTree = Tree(pSecond);
  VIVectorObject* pGroup = Child(pSecond->GetRoot(), 0);
  ClickItem(pTree, pTree->FindItem(Child(pGroup, 0)));
  ClickItem(pTree, pTree->FindItem(Child(pGroup, 1)), MK_CONTROL);
  const int nSteps = pSecond->GetHistory().GetCount();
  pTree->SetFocus();
  CInputScript(m_host).Key(pTree, 0x2E).Key(pTree, 0x2E, false).Run();
  Drain();
  EXPECT_EQ(pGroup->GetChildCount(), 0);
  EXPECT_EQ(pSecond->GetHistory().GetCount(), nSteps + 1);
  EXPECT_EQ(pTree->GetChildItem(pTree->FindItem(pGroup)), nullptr);
  // The first drawing's tree, not active, ignores the key.
  CDOMTreeCtrl* pOther = Dlg().GetTreeOf(pFirst);
  ASSERT_NE(pOther, nullptr);
  VIVectorObject* pOtherGroup = Child(pFirst->GetRoot(), 0);
  pFirst->GetSelection()->AppendChild(Child(pOtherGroup, 0));
  pOther->SendMessage(WM_KEYDOWN, 0x2E);
  Drain();
  EXPECT_EQ(pOtherGroup->GetChildCount(), 2);
  EXPECT_EQ(pSecond->GetHistory().GetCount(), nSteps + 1);
}

TEST_F(DOMPaletteTest, EachDrawingKeepsItsTreeUntilItCloses) {
  CSorvaleDoc* pFirst = OpenText(kSmall);
  ASSERT_NE(pFirst, nullptr);
  CDOMTreeCtrl* pFirstTree = Tree(pFirst);
  ASSERT_TRUE(pFirstTree->Expand(pFirstTree->FindItem(Child(pFirst->GetRoot(), 0)), TVE_COLLAPSE));
  CSorvaleDoc* pSecond = OpenText(kSmall);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(Dlg().GetShownTree(), Dlg().GetTreeOf(pSecond));
  EXPECT_FALSE(pFirstTree->IsWindowVisible());
  EXPECT_TRUE(Dlg().GetShownTree()->IsWindowEnabled());
  // Back to the first: its tree as it was left.
  BroadcastDocFocusChange(pFirst, true, false);
  EXPECT_EQ(Dlg().GetShownTree(), pFirstTree);
  EXPECT_FALSE(pFirstTree->GetItemState(pFirstTree->FindItem(Child(pFirst->GetRoot(), 0)), TVIS_EXPANDED));
  // A hint carrying the frame's source document shows the drawing's tree, disabled.
  auto* pFrame = dynamic_cast<CChildFrame*>(Tabs().back());
  ASSERT_NE(pFrame, nullptr);
  ASSERT_NE(pFrame->GetSourceDocument(), nullptr);
  BroadcastDocFocusChange(pFrame->GetSourceDocument(), true, false);
  EXPECT_EQ(Dlg().GetShownTree(), Dlg().GetTreeOf(pSecond));
  EXPECT_FALSE(Dlg().GetShownTree()->IsWindowEnabled());
  // Closing a drawing removes its tree; the last one leaves the placeholder.
  const int nTrees = Dlg().GetTreeCount();
  BroadcastDocFocusChange(pSecond, true, false);
  pSecond->OnCloseDocument();
  Drain();
  EXPECT_EQ(Dlg().GetTreeCount(), nTrees - 1);
  EXPECT_EQ(Dlg().GetTreeOf(pSecond), nullptr);
  pFirst->OnCloseDocument();
  Drain();
  EXPECT_EQ(Dlg().GetTreeCount(), 0);
  EXPECT_EQ(Dlg().GetShownTree(), &Dlg().GetPlaceholder());
  EXPECT_EQ(CDOMTreeCtrl::GetLiveTreeCount(), 0);
  EXPECT_EQ(CDOMTreeCtrl::GetSharedImageList(), nullptr);
}

// Three drawings open with the palette shown, the focus passed between them in every order, then
// closed from the middle: each switch shows the focused drawing's tree, each close removes only
// its own, and the last leaves the placeholder with no tree alive (the sanitizer build checks
// that nothing freed is touched on the way).
TEST_F(DOMPaletteTest, ThreeDrawingsOpenSwitchAndCloseInAnyOrder) {
  CSorvaleDoc* docs[3] = {OpenText(kSmall), OpenText(kSmall), OpenText(kSmall)};
  for (CSorvaleDoc* pDoc : docs) ASSERT_NE(pDoc, nullptr);
  for (const int n : {0, 2, 1, 0, 1, 2}) {
    BroadcastDocFocusChange(docs[n], true, false);
    Drain();
    EXPECT_EQ(Dlg().GetShownTree(), Dlg().GetTreeOf(docs[n])) << n;
    EXPECT_TRUE(Dlg().GetShownTree()->IsWindowVisible()) << n;
  }
  EXPECT_EQ(Dlg().GetTreeCount(), 3);
  for (const int n : {1, 2, 0}) {
    const int nTrees = Dlg().GetTreeCount();
    BroadcastDocFocusChange(docs[n], true, false);
    docs[n]->OnCloseDocument();
    Drain();
    EXPECT_EQ(Dlg().GetTreeCount(), nTrees - 1) << n;
    EXPECT_EQ(Dlg().GetTreeOf(docs[n]), nullptr) << n;
    docs[n] = nullptr;
    for (CSorvaleDoc* pOpen : docs)
      if (pOpen) {
        EXPECT_NE(Dlg().GetTreeOf(pOpen), nullptr);
      }
  }
  EXPECT_EQ(Dlg().GetShownTree(), &Dlg().GetPlaceholder());
  EXPECT_EQ(CDOMTreeCtrl::GetLiveTreeCount(), 0);
}

TEST_F(DOMPaletteTest, RestingOnAnItemShowsItsThumbnailOrItsText) {
  const std::string strLong(100, 'n');
  CSorvaleDoc* pDoc = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\">"
      "<rect id=\"" + strLong + "\" width=\"10\" height=\"10\" fill=\"red\"/><!--x-->"
      "<g id=\"loop\"><use xlink:href=\"#loop\"/></g></svg>");
  ASSERT_NE(pDoc, nullptr);
  CDOMTreeCtrl* pTree = Tree(pDoc);
  CToolTipCtrl& tip = pTree->GetToolTip();
  CDibToolTip& preview = pTree->GetPreview();
  const int nAutoPop = tip.GetDelayTime(TTDT_AUTOPOP);
  auto rest = [&](VIVectorObject* pElement) {
    RECT rc{};
    ASSERT_TRUE(pTree->GetItemRect(pTree->FindItem(pElement), &rc, TRUE));
    const int x = rc.left + 6, y = (rc.top + rc.bottom) / 2;
    CInputScript(m_host).Move(pTree, 1, 399).Move(pTree, x, y).Clock(tip.GetDelayTime(TTDT_INITIAL)).Run();
  };
  // The rectangle: an 80 x 80 thumbnail over 79 characters of its label.
  rest(Child(pDoc->GetRoot(), 0));
  ASSERT_TRUE(tip.IsTipShown());
  EXPECT_EQ(tip.GetTipText(), strLong.substr(0, 79));
  ASSERT_TRUE(preview.IsWindowVisible());
  EXPECT_EQ(preview.GetString(), strLong.substr(0, 79));
  RECT rcPreview{};
  preview.GetWindowRect(&rcPreview);
  EXPECT_EQ(rcPreview.right - rcPreview.left, 89);
  EXPECT_EQ(rcPreview.bottom - rcPreview.top, KMeasureControlText(preview.GetString()).cy + 89);
  // Red shows in the picture.
  preview.UpdateWindow();
  const CDib32& dib = *preview.GetBackingDib();
  bool bRed = false;
  for (int y = 4; y < 84 && !bRed; ++y)
    for (int x = 4; x < 84 && !bRed; ++x) bRed = dib.GetPixel(x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(bRed);
  // Moving off pops it and restores the pop delay.
  CInputScript(m_host).Move(pTree, 1, 399).Run();
  EXPECT_FALSE(preview.IsWindowVisible());
  EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), nAutoPop);
  // A comment does not render: the plain tip only.
  rest(Child(pDoc->GetRoot(), 1));
  EXPECT_TRUE(tip.IsTipShown());
  EXPECT_FALSE(preview.IsWindowVisible());
  // A use inside the group it refers to ends (a thumbnail or the plain tip).
  VIVectorObject* pUse = Child(Child(pDoc->GetRoot(), 2), 0);
  rest(pUse);
  EXPECT_TRUE(tip.IsTipShown());
}

}  // namespace

}  // namespace DOMPaletteTest_cpp
