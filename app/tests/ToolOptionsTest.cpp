// The tool options bar on a headless frame: which dialog each tool shows, the default style the
// dialogs give new shapes and keep in the settings (per tool, or shared when locked), the zoom,
// node, polygon and text dialogs, and the bar's controls following the drawing's focus.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolPtToPtShape.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"

namespace {

class ToolOptionsTest : public CanvasTest {
 protected:
  CSorvaleView* OpenDrawing() {
    CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 400, 300);
    for (int nKey = 0; nKey < 256; ++nKey) KSetKeyState(nKey, false);
    return pView;
  }
  CToolOptionsDlg* Bar() { return MainFrame()->GetToolOptionsBar()->GetToolOptionsDlg(); }
  void UseTool(CSorvaleView* pView, int nToolId) {
    MainFrame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(nToolId));
    Drain();
    if (pView) pView->SetFocus();
  }
  template <class T>
  T* Shown() {
    return dynamic_cast<T*>(Bar()->GetToolDialog());
  }
  int Setting(const std::string& strSection, const char* pszKey, int nDefault = -1) {
    return m_pApp->GetProfileInt(strSection.c_str(), pszKey, nDefault);
  }
  // A click on a check box of the shown dialog, as the box tells its parent.
  void Toggle(UINT nID) {
    CToolDlg2* pDlg = Bar()->GetToolDialog();
    auto* pBox = dynamic_cast<CButton*>(pDlg->GetDlgItem(nID));
    pBox->SetCheck(pBox->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
  }
  // The last element of the tag in the document's text.
  static std::string Element(CSorvaleView* pView, const std::string& strTag) {
    std::unique_ptr<VDocTransferData> data(pView->GetDocument()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    if (!pText) return {};
    const std::string strText(pText->GetText().begin(), pText->GetText().end());
    const size_t nAt = strText.rfind("<" + strTag);
    return nAt == std::string::npos ? std::string() : strText.substr(nAt, strText.find('>', nAt) + 1 - nAt);
  }
  void Drag(CSorvaleView* pView, POINT from, POINT to) {
    const POINT a = pView->WorldToClientPoint(from.x, from.y), b = pView->WorldToClientPoint(to.x, to.y);
    CInputScript script(m_host);
    script.LDown(pView, a.x, a.y).Move(pView, b.x, b.y, MK_LBUTTON).LUp(pView, b.x, b.y);
    script.Run();
    Drain();
  }
  void ClickThenEscape(CSorvaleView* pView, int x, int y) {
    const POINT a = pView->WorldToClientPoint(x, y);
    CInputScript script(m_host);
    script.LDown(pView, a.x, a.y).LUp(pView, a.x, a.y).Key(pView, VK_ESCAPE, true).Key(pView, VK_ESCAPE, false);
    script.Run();
    Drain();
  }
};

}  // namespace

TEST_F(ToolOptionsTest, EachToolShowsItsDialogConfiguringItInThePlaceholder) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  struct SCase {
    int nTool;
    bool (*pfnIs)(CToolDlg2*);
  } cases[] = {
      {3001, [](CToolDlg2* p) { return dynamic_cast<CToolMagnifyDlg3*>(p) != nullptr; }},
      {3003, [](CToolDlg2* p) { return dynamic_cast<CToolNodeEditDlg3*>(p) != nullptr; }},
      {2992, [](CToolDlg2* p) { return dynamic_cast<CToolPathDlg*>(p) != nullptr; }},
      {2991, [](CToolDlg2* p) { return dynamic_cast<CToolPolygonDlg*>(p) != nullptr; }},
      {2993, [](CToolDlg2* p) { return dynamic_cast<CToolFreehandDlg*>(p) != nullptr; }},
      {3011, [](CToolDlg2* p) { return dynamic_cast<CToolTextDlg3*>(p) != nullptr; }},
      {3006, [](CToolDlg2* p) { return typeid(*p) == typeid(CToolVectorDlg3); }},
      {3002, [](CToolDlg2* p) { return dynamic_cast<CToolMagnifyDlg3*>(p) != nullptr; }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nTool);
    UseTool(pView, c.nTool);
    CToolDlg2* pDlg = Bar()->GetToolDialog();
    ASSERT_TRUE(pDlg && pDlg->m_hWnd);
    EXPECT_TRUE(c.pfnIs(pDlg));
    EXPECT_EQ(CToolDlg2::s_configuredTool, CToolManager::GetInstance().GetCurrentTool());
    EXPECT_TRUE(pDlg->IsWindowVisible());
    RECT rc;
    pDlg->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, Bar()->GetPlaceholder().left);
    EXPECT_LE(rc.right, Bar()->GetPlaceholder().right);
    // The drawing keeps the keyboard.
    EXPECT_EQ(::GetFocus(), pView);
  }
  // Enter and Escape leave the dialog open.
  CToolDlg2* pDlg = Bar()->GetToolDialog();
  pDlg->SendMessage(WM_COMMAND, IDOK, 0);
  pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(Bar()->GetToolDialog() == pDlg && pDlg->m_hWnd);
}

TEST_F(ToolOptionsTest, FirstUseDefaultsAreWrittenOncePerToolAndStyleNewShapes) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3006);
  EXPECT_EQ(Setting("ToolOptions\\3006", "DefaultStyles"), 1);
  Drag(pView, {20, 10}, {120, 60});
  EXPECT_NE(Element(pView, "rect").find("style=\"fill:rgb(0,0,255);stroke:rgb(0,0,0);stroke-width:1\""), std::string::npos)
      << Element(pView, "rect");

  // A path takes no fill: its first-use fill is none.
  UseTool(pView, ID_TOOL_PATH);
  EXPECT_EQ(Setting("ToolOptions\\2992", "DefaultStyles"), 1);
  ClickThenEscape(pView, 150, 80);
  const std::string strPath = Element(pView, "path");
  EXPECT_NE(strPath.find("fill:none"), std::string::npos) << strPath;
  EXPECT_NE(strPath.find("stroke:rgb(0,0,0)"), std::string::npos) << strPath;

  // What the user changed is read back, not overwritten by the first-use defaults.
  UseTool(pView, 3006);
  Toggle(IDC_TOOL_FILL_CHECK);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions\\3006", "HasFill"), 0);
  UseTool(pView, 3006);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK))->GetCheck(), BST_UNCHECKED);
  auto* pTool = dynamic_cast<CToolVector*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrFill, 2));
}

TEST_F(ToolOptionsTest, TheChecksRemoveAndRestoreTheToolsDefaults) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3007);
  auto* pTool = dynamic_cast<CToolVector*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  for (auto [nCheck, nAttribute] : {std::pair{IDC_TOOL_FILL_CHECK, kAttrFill}, std::pair{IDC_TOOL_STROKE_CHECK, kAttrStroke},
                                    std::pair{IDC_TOOL_WIDTH_CHECK, kAttrStrokeWidth}}) {
    SCOPED_TRACE(nAttribute);
    ASSERT_TRUE(pTool->GetDefaultProperties()->FindProperty(nAttribute, 2));
    Toggle(nCheck);
    EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(nAttribute, 2));
    Toggle(nCheck);
    EXPECT_TRUE(pTool->GetDefaultProperties()->FindProperty(nAttribute, 2));
  }
  // Checking the fill again applies the picker's paint, whatever it is now.
  auto* pVector = Shown<CToolVectorDlg3>();
  ASSERT_TRUE(pVector);
  Toggle(IDC_TOOL_FILL_CHECK);
  pVector->GetFillPicker().SetSolidColor(RGB(0, 128, 0));
  Toggle(IDC_TOOL_FILL_CHECK);
  Drag(pView, {0, 0}, {100, 50});
  EXPECT_NE(Element(pView, "ellipse").find("fill:rgb(0,128,0)"), std::string::npos) << Element(pView, "ellipse");
}

TEST_F(ToolOptionsTest, LockedStylesAreSharedAndGetNoFirstUseDefaults) {
  m_pApp->WriteProfileInt("ToolOptions", "LockStyles", 1);
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3006);
  EXPECT_EQ(Setting("ToolOptions\\Lock", "DefaultStyles"), -1);
  EXPECT_EQ(Setting("ToolOptions\\3006", "DefaultStyles"), -1);
  Toggle(IDC_TOOL_STROKE_CHECK);
  UseTool(pView, 3007);
  EXPECT_EQ(Setting("ToolOptions\\Lock", "HasStroke"), 0);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_STROKE_CHECK))->GetCheck(), BST_UNCHECKED);
  // Unlocking from the bar's button: the shown dialog reads the tool's own section.
  auto* pLock = dynamic_cast<CButton*>(Bar()->GetDlgItem(IDC_TOOL_LOCK));
  ASSERT_TRUE(pLock);
  EXPECT_EQ(pLock->GetCheck(), BST_CHECKED);
  pLock->SetCheck(BST_UNCHECKED);
  Bar()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_LOCK, BN_CLICKED), 0);
  EXPECT_EQ(Setting("ToolOptions", "LockStyles"), 0);
  EXPECT_EQ(Setting("ToolOptions\\3007", "DefaultStyles"), 1);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_STROKE_CHECK))->GetCheck(), BST_CHECKED);
}

TEST_F(ToolOptionsTest, NodeAndPolygonDialogsPassTheirValuesAndKeepThem) {
  m_pApp->WriteProfileInt("ToolOptions", "NodeEditNodeScale", 25);
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3003);
  auto* pNode = dynamic_cast<CToolNodeEdit*>(CToolManager::GetInstance().GetCurrentTool());
  auto* pNodeDlg = Shown<CToolNodeEditDlg3>();
  ASSERT_TRUE(pNode && pNodeDlg);
  EXPECT_DOUBLE_EQ(pNode->GetExpandContractScale(), 0.25);
  EXPECT_EQ(pNode->GetDuplicateOffsetX(), 10);
  pNodeDlg->GetEdit(CToolNodeEditDlg3::IDC_DUP_X).SetValue(-30, TRUE);
  pNodeDlg->GetEdit(CToolNodeEditDlg3::IDC_DUP_Y).SetValue(500, TRUE);
  EXPECT_EQ(pNode->GetDuplicateOffsetX(), -30);
  EXPECT_EQ(pNode->GetDuplicateOffsetY(), 200);

  UseTool(pView, ID_TOOL_POLYGON);
  EXPECT_EQ(Setting("ToolOptions", "NodeEditDuplicationOffsetX"), -30);
  EXPECT_EQ(Setting("ToolOptions", "NodeEditDuplicationOffsetY"), 200);
  auto* pPolygon = dynamic_cast<CToolPtToPtShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pPolygon);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolygon);
  // The checked polygon button again changes nothing; Polyline ends the shape and is kept.
  Bar()->GetToolDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POLYGON_POLYGON, BN_CLICKED), 0);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolygon);
  Bar()->GetToolDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POLYGON_POLYLINE, BN_CLICKED), 0);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolyline);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions", "PolygonType"), 1);
  UseTool(pView, ID_TOOL_POLYGON);
  pPolygon = dynamic_cast<CToolPtToPtShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pPolygon);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolyline);
}

TEST_F(ToolOptionsTest, TheZoomDialogFollowsAndSetsTheActiveView) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3001);
  auto* pZoom = Shown<CToolMagnifyDlg3>();
  ASSERT_TRUE(pZoom);
  EXPECT_TRUE(pZoom->GetZoomEdit().IsWindowEnabled());
  pZoom->GetZoomEdit().GetField()->SetWindowText("250");
  pZoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_ZOOM, EN_UPDATE), 0);
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 2.5);
  pZoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_ZOOM_NORMAL, BN_CLICKED), 0);
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
  EXPECT_EQ(pZoom->GetZoomEdit().GetValue(), 100);
  pView->ZoomIn();
  Drain();
  EXPECT_EQ(pZoom->GetZoomEdit().GetValue(), static_cast<int>(std::lround(pView->GetZoom() * 100)));
}

TEST_F(ToolOptionsTest, TheControlsAreDisabledWithoutAFocusedDrawing) {
  ASSERT_TRUE(Start());
  Drain();
  UseTool(nullptr, 3002);
  EXPECT_FALSE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  EXPECT_TRUE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  UseTool(pView, 3006);
  EXPECT_TRUE(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK)->IsWindowEnabled());
  Bar()->OnDocFocusChange(CUIHintDocFocusChange(pView->GetDocument(), true, true));
  EXPECT_FALSE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  EXPECT_FALSE(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK)->IsWindowEnabled());
}

TEST_F(ToolOptionsTest, TheTextDialogShowsAndChangesTheTextOptions) {
  CToolText::SetFaceSource([] { return std::vector<std::string>{"Arial", "Arial", "DejaVu Sans"}; });
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3011);
  auto* pDlg = Shown<CToolTextDlg3>();
  auto* pTool = dynamic_cast<CToolText*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pDlg && pTool);
  EXPECT_EQ(pDlg->GetFaceCombo().GetCount(), 2);
  CString strFace;
  pDlg->GetFaceCombo().GetLBText(pDlg->GetFaceCombo().GetCurSel(), strFace);
  EXPECT_EQ(std::string(strFace.c_str()), "Arial");
  EXPECT_EQ(pDlg->GetSizeEdit().GetValue(), 24);
  for (UINT nID : {IDC_TEXT_BOLD, IDC_TEXT_ITALIC, IDC_TEXT_UNDERLINE})
    EXPECT_EQ(dynamic_cast<CButton*>(pDlg->GetDlgItem(nID))->GetCheck(), BST_UNCHECKED);
  // New text is black without a stroke.
  EXPECT_EQ(Setting("ToolOptions\\3011", "HasStrokeWidth"), 0);
  TComPtr<VIVectorProperty> pStroke = pTool->GetDefaultProperties()->FindProperty(kAttrStroke, 2);
  EXPECT_TRUE(pStroke);
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrStrokeWidth, 2));

  // Bold pressed and released; a size out of range is held to it; another face.
  Toggle(IDC_TEXT_BOLD);
  EXPECT_TRUE(pTool->GetDefaultProperties()->FindProperty(kAttrFontWeight, 2));
  Toggle(IDC_TEXT_BOLD);
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrFontWeight, 2));
  pDlg->GetSizeEdit().SetValue(500, TRUE);
  EXPECT_EQ(pTool->GetOptions().nSize, 200);
  pDlg->GetFaceCombo().SetCurSel(1);
  pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_FACE, CBN_SELENDOK), 0);
  EXPECT_EQ(pTool->GetOptions().strFace, "DejaVu Sans");
  UseTool(pView, 3002);
  EXPECT_EQ(m_pApp->GetProfileString("ToolOptions", "FontName", ""), "DejaVu Sans");
  EXPECT_EQ(Setting("ToolOptions", "FontSize"), 200);
  CToolText::SetFaceSource(nullptr);
}
