// The tool options bar on a headless frame: which dialog each tool shows, the default style the
// dialogs give new shapes and keep in the settings (per tool, or shared when locked), the zoom,
// node, polygon and text dialogs, and the bar's controls following the drawing's focus.

#include <algorithm>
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
#include "app/tools/CToolShapes.h"
#include "app/tools/ShapeToolDialogs.h"
#include "app/paint/ResourceLibraries.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"

namespace ToolOptionsTest_cpp {

namespace {

// Works the options bar as a user would: tools are chosen by menu command, dialog controls by
// their notifications, and shapes are drawn by scripted mouse input. Results are then read from
// three places, the current tool's fields, the profile, and the document's text. A dialog's values
// are looked for in the profile after another tool has been chosen, so many tests switch to tool
// 3002 before they call Setting. The tool and its dialog are replaced on a switch, so pointers to
// them must be fetched again.
class ToolOptionsTest : public CanvasTest {
 protected:
  CSorvaleView* OpenDrawing() {
    CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 400, 300);
    // Clears every key, so that no modifier left down by earlier input changes how a drag is read.
    for (int nKey = 0; nKey < 256; ++nKey) KSetKeyState(nKey, false);
    return pView;
  }
  CToolOptionsDlg* Bar() { return MainFrame()->GetToolOptionsBar()->GetToolOptionsDlg(); }
  // Drain lets the work queued by the command finish before the dialog is looked at. Focus then
  // goes back to the drawing, because the bar's controls depend on a focused drawing; pView is
  // null when there is none.
  void UseTool(CSorvaleView* pView, int nToolId) {
    MainFrame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(nToolId));
    Drain();
    if (pView) pView->SetFocus();
  }
  template <class T>
  T* Shown() {
    // Null when no dialog is shown or when it is of another type, so callers assert the result
    // before using it.
    return dynamic_cast<T*>(Bar()->GetToolDialog());
  }
  // The default of -1 tells an entry that was never written from one holding 0.
  int Setting(const std::string& strSection, const char* pszKey, int nDefault = -1) {
    return m_pApp->GetProfileInt(strSection.c_str(), pszKey, nDefault);
  }
  // A click on a check box of the shown dialog, as the box tells its parent.
  void Toggle(UINT nID) {
    // The check state is changed before the message goes out, since the dialog's handler finds the
    // box already flipped. On a button that belongs to a choice of several, this unchecks the
    // checked one, and the dialog has to check it again.
    CToolDlg2* pDlg = Bar()->GetToolDialog();
    auto* pBox = dynamic_cast<CButton*>(pDlg->GetDlgItem(nID));
    pBox->SetCheck(pBox->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
  }
  static std::string DocText(CSorvaleView* pView) {
    // The caller owns the transfer data, hence the unique_ptr. Data that is not a text buffer
    // gives an empty string.
    std::unique_ptr<VDocTransferData> data(pView->GetDocument()->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }
  // The last element of the tag in the document's text.
  static std::string Element(CSorvaleView* pView, const std::string& strTag) {
    // The search runs from the end because a newly drawn shape comes after the earlier ones. The
    // result runs from the opening bracket up to and including the first '>', so it holds the
    // attributes but no content.
    const std::string strText = DocText(pView);
    const size_t nAt = strText.rfind("<" + strTag);
    return nAt == std::string::npos ? std::string() : strText.substr(nAt, strText.find('>', nAt) + 1 - nAt);
  }
  // The points are in drawing units and are turned into client pixels first, so expected
  // attributes can be written in drawing units whatever the view's scroll or zoom.
  void Drag(CSorvaleView* pView, POINT from, POINT to) {
    const POINT a = pView->WorldToClientPoint(from.x, from.y), b = pView->WorldToClientPoint(to.x, to.y);
    CInputScript script(m_host);
    script.LDown(pView, a.x, a.y).Move(pView, b.x, b.y, MK_LBUTTON).LUp(pView, b.x, b.y);
    script.Run();
    Drain();
  }
  bool Checked(UINT nID) { return dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(nID))->GetCheck() == BST_CHECKED; }
  bool Enabled(UINT nID) { return Bar()->GetToolDialog()->GetDlgItem(nID)->IsWindowEnabled() != FALSE; }
  // Pixels of the window's bitmap that are not white.
  static int Inked(CWnd* pWnd) {
    int n = 0;
    // The mask drops the top byte, so 0x00FFFFFF and 0xFFFFFFFF both count as white. Each
    // comparison adds 0 or 1.
    for (DWORD c : Pixels(pWnd)) n += (c & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  // For tools that build a shape point by point: the click places the first point and Escape ends
  // the shape. The key is released again so that it does not stay down.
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
  // The lambdas capture nothing, so they convert to plain function pointers, and each holds the
  // cast to the dialog type its tool should get.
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
      {3006, [](CToolDlg2* p) { return dynamic_cast<CToolRectDlg3*>(p) != nullptr; }},
      {3007, [](CToolDlg2* p) { return dynamic_cast<CToolEllipseDlg3*>(p) != nullptr; }},
      {3009, [](CToolDlg2* p) { return dynamic_cast<CToolSymmetricShapeDlg*>(p) != nullptr; }},
      {3005, [](CToolDlg2* p) { return dynamic_cast<CToolPresetShapeDlg3*>(p) != nullptr; }},
      {3010, [](CToolDlg2* p) { return dynamic_cast<CToolSpiralDlg3*>(p) != nullptr; }},
      {2990, [](CToolDlg2* p) { return dynamic_cast<CToolLineDlg*>(p) != nullptr; }},
      {3002, [](CToolDlg2* p) { return dynamic_cast<CToolMagnifyDlg3*>(p) != nullptr; }},
  };
  // The frame starts on tool 3002, so the table begins with another tool and ends with 3002. That
  // makes each row a real switch, as choosing the current tool again does nothing.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nTool);
    UseTool(pView, c.nTool);
    CToolDlg2* pDlg = Bar()->GetToolDialog();
    ASSERT_TRUE(pDlg && pDlg->m_hWnd);
    EXPECT_TRUE(c.pfnIs(pDlg));
    // The dialog writes to the configured tool, so after a switch this pointer has to be the new
    // current tool.
    EXPECT_EQ(CTool2::GetConfiguredTool(), CToolManager::GetInstance().GetCurrentTool());
    EXPECT_TRUE(pDlg->IsWindowVisible());
    RECT rc;
    pDlg->GetWindowRect(&rc);
    // The dialog sits at the left edge of the placeholder and may be narrower than it, but not
    // wider.
    EXPECT_EQ(rc.left, Bar()->GetPlaceholder().left);
    EXPECT_LE(rc.right, Bar()->GetPlaceholder().right);
    // The drawing keeps the keyboard.
    EXPECT_EQ(::GetFocus(), pView);
  }
  // Enter and Escape leave the dialog open.
  CToolDlg2* pDlg = Bar()->GetToolDialog();
  // These two commands would normally end a dialog. Here the same dialog object must still be
  // shown, with its window alive.
  pDlg->SendMessage(WM_COMMAND, IDOK, 0);
  pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(Bar()->GetToolDialog() == pDlg && pDlg->m_hWnd);
}

// The bar's area is taken from the dialogs' templates, without making the dialogs: it is the
// largest window any tool's dialog takes once made.
TEST_F(ToolOptionsTest, TheAreaIsTheLargestToolDialogAsMade) {
  ASSERT_TRUE(OpenDrawing());
  SIZE largest{0, 0};
  // Kept so that it can be put back after the loop; the dialog shown in the bar still belongs to
  // this tool.
  CTool2* pConfigured = CTool2::GetConfiguredTool();
  CTool2::SetConfiguredTool(nullptr);  // the dialogs made here configure no tool
  for (const SToolDialogRow& row : KToolDialogTable()) {
    SCOPED_TRACE(row.nTemplate);
    std::unique_ptr<CToolDlg2> pDlg = row.pfnMake();
    // The window is made under the bar, as the shown dialogs are, so that its measured size can be
    // compared with theirs.
    ASSERT_TRUE(pDlg->Create(row.nTemplate, Bar()));
    RECT rc;
    pDlg->GetWindowRect(&rc);
    // Width and height are taken separately and may come from different dialogs: 200 by 80 and 150
    // by 100 would give 200 by 100.
    largest.cx = std::max(largest.cx, rc.right - rc.left);
    largest.cy = std::max(largest.cy, rc.bottom - rc.top);
    pDlg->DestroyWindow();
  }
  CTool2::SetConfiguredTool(pConfigured);
  const SIZE fromTemplates = KLargestToolDialogSize();
  EXPECT_EQ(fromTemplates.cx, largest.cx);
  EXPECT_EQ(fromTemplates.cy, largest.cy);
  const RECT& rcArea = Bar()->GetPlaceholder();
  // The placeholder may be larger than the largest dialog, so only a lower bound is checked.
  EXPECT_GE(rcArea.right - rcArea.left, largest.cx);
  EXPECT_GE(rcArea.bottom - rcArea.top, largest.cy);
}

TEST_F(ToolOptionsTest, FirstUseDefaultsAreWrittenOncePerToolAndStyleNewShapes) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3006);
  // This entry marks that the tool's section has had its first-use styles, so later uses read the
  // section instead of filling it again.
  EXPECT_EQ(Setting("ToolOptions\\3006", "DefaultStyles"), 1);
  Drag(pView, {20, 10}, {120, 60});
  // The whole style is compared in one piece, so the order of fill, stroke and width counts as
  // well.
  EXPECT_NE(Element(pView, "rect").find("style=\"fill:rgb(0,0,255);stroke:rgb(0,0,0);stroke-width:1\""), std::string::npos)
      << Element(pView, "rect");

  // A path takes no fill: its first-use fill is none.
  UseTool(pView, ID_TOOL_PATH);
  EXPECT_EQ(Setting("ToolOptions\\2992", "DefaultStyles"), 1);
  // One placed point is enough to leave a path element in the document, which is all the style
  // check needs.
  ClickThenEscape(pView, 150, 80);
  const std::string strPath = Element(pView, "path");
  EXPECT_NE(strPath.find("fill:none"), std::string::npos) << strPath;
  EXPECT_NE(strPath.find("stroke:rgb(0,0,0)"), std::string::npos) << strPath;

  // What the user changed is read back, not overwritten by the first-use defaults.
  UseTool(pView, 3006);
  Toggle(IDC_TOOL_FILL_CHECK);
  // Leaving the rectangle tool is what puts the cleared fill into its section, where the next line
  // reads it.
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions\\3006", "HasFill"), 0);
  UseTool(pView, 3006);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK))->GetCheck(), BST_UNCHECKED);
  auto* pTool = dynamic_cast<CToolVector*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  // The box alone could be right while the tool still fills. The tool's own defaults must lack the
  // property too, since they style new shapes.
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrFill, 2));
}

// Clearing a check removes the property from the tool's defaults, and setting it brings the
// property back. The loop toggles each box twice, so it leaves all three checked for the fill test
// after it.
TEST_F(ToolOptionsTest, TheChecksRemoveAndRestoreTheToolsDefaults) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3007);
  auto* pTool = dynamic_cast<CToolVector*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  for (auto [nCheck, nAttribute] : {std::pair{IDC_TOOL_FILL_CHECK, kAttrFill}, std::pair{IDC_TOOL_STROKE_CHECK, kAttrStroke},
                                    std::pair{IDC_TOOL_WIDTH_CHECK, kAttrStrokeWidth}}) {
    SCOPED_TRACE(nAttribute);
    // Must hold before the first toggle; otherwise the absence found after it would prove nothing.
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
  // The colour is changed while the fill is off. The next toggle must then apply this green and
  // not the fill that was removed earlier.
  pVector->GetFillPicker().SetSolidColor(RGB(0, 128, 0));
  Toggle(IDC_TOOL_FILL_CHECK);
  Drag(pView, {0, 0}, {100, 50});
  EXPECT_NE(Element(pView, "ellipse").find("fill:rgb(0,128,0)"), std::string::npos) << Element(pView, "ellipse");
}

TEST_F(ToolOptionsTest, LockedStylesAreSharedAndGetNoFirstUseDefaults) {
  // Written before the frame is opened, so that the lock is already in force when the bar and its
  // first dialog read the settings.
  m_pApp->WriteProfileInt("ToolOptions", "LockStyles", 1);
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3006);
  // While locked, neither the shared section nor the tool's own one gets the first-use mark.
  EXPECT_EQ(Setting("ToolOptions\\Lock", "DefaultStyles"), -1);
  EXPECT_EQ(Setting("ToolOptions\\3006", "DefaultStyles"), -1);
  // The stroke is cleared under the rectangle tool and looked for under the ellipse tool, which
  // shows that both use the one Lock section.
  Toggle(IDC_TOOL_STROKE_CHECK);
  UseTool(pView, 3007);
  EXPECT_EQ(Setting("ToolOptions\\Lock", "HasStroke"), 0);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_STROKE_CHECK))->GetCheck(), BST_UNCHECKED);
  // Unlocking from the bar's button: the shown dialog reads the tool's own section.
  auto* pLock = dynamic_cast<CButton*>(Bar()->GetDlgItem(IDC_TOOL_LOCK));
  ASSERT_TRUE(pLock);
  EXPECT_EQ(pLock->GetCheck(), BST_CHECKED);
  // SetCheck only changes the button's look. The click message after it is what makes the bar read
  // the new state.
  pLock->SetCheck(BST_UNCHECKED);
  Bar()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_LOCK, BN_CLICKED), 0);
  EXPECT_EQ(Setting("ToolOptions", "LockStyles"), 0);
  // Tool 3007 had been used only while locked, so unlocking is the first use of its own section.
  // It gets the defaults now, and with them a checked stroke, although the shared section still
  // says none.
  EXPECT_EQ(Setting("ToolOptions\\3007", "DefaultStyles"), 1);
  EXPECT_EQ(dynamic_cast<CButton*>(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_STROKE_CHECK))->GetCheck(), BST_CHECKED);
}

// The manager's reset deletes the tool the shown dialog configures: the dialog is left no
// pointer to it, so neither its closing nor the Lock button reaches the freed tool, and the
// tool chosen again (maybe made at the old one's address) gets a dialog bound to it.
TEST_F(ToolOptionsTest, AToolResetLeavesTheDialogNoFreedToolToReach) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3006);
  ASSERT_NE(CTool2::GetConfiguredTool(), nullptr);
  CToolManager::GetInstance().Reset();
  // Reset must clear the configured tool along with the current one, because the dialog stays on
  // screen with its controls still live.
  EXPECT_EQ(CTool2::GetConfiguredTool(), nullptr);
  // Locking makes the shown dialog go over to other settings. With no tool configured that must go
  // through without binding a tool again.
  Bar()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_LOCK, BN_CLICKED), 0);
  EXPECT_EQ(CTool2::GetConfiguredTool(), nullptr);
  CToolDlg2* pDlg = Bar()->GetToolDialog();
  ASSERT_TRUE(pDlg && pDlg->m_hWnd);
  pDlg->DestroyWindow();
  EXPECT_EQ(CTool2::GetConfiguredTool(), nullptr);
  UseTool(pView, 3006);
  // Asserted first because two null pointers would also compare equal in the next check.
  ASSERT_NE(CToolManager::GetInstance().GetCurrentTool(), nullptr);
  EXPECT_EQ(CTool2::GetConfiguredTool(), CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(Bar()->GetToolDialog() && Bar()->GetToolDialog()->m_hWnd);
}

TEST_F(ToolOptionsTest, NodeAndPolygonDialogsPassTheirValuesAndKeepThem) {
  // Stored as a percentage: 25 becomes a scale of 0.25 in the tool.
  m_pApp->WriteProfileInt("ToolOptions", "NodeEditNodeScale", 25);
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3003);
  auto* pNode = dynamic_cast<CToolNodeEdit*>(CToolManager::GetInstance().GetCurrentTool());
  auto* pNodeDlg = Shown<CToolNodeEditDlg3>();
  ASSERT_TRUE(pNode && pNodeDlg);
  EXPECT_DOUBLE_EQ(pNode->GetExpandContractScale(), 0.25);
  // No offset is stored, so this is the default.
  EXPECT_EQ(pNode->GetDuplicateOffsetX(), 10);
  // A negative offset is in range and passes unchanged, while 500 is held to 200. The second
  // argument makes the edit tell the dialog, which hands the value on to the tool.
  pNodeDlg->GetEdit(CToolNodeEditDlg3::IDC_DUP_X).SetValue(-30, TRUE);
  pNodeDlg->GetEdit(CToolNodeEditDlg3::IDC_DUP_Y).SetValue(500, TRUE);
  EXPECT_EQ(pNode->GetDuplicateOffsetX(), -30);
  EXPECT_EQ(pNode->GetDuplicateOffsetY(), 200);

  UseTool(pView, ID_TOOL_POLYGON);
  EXPECT_EQ(Setting("ToolOptions", "NodeEditDuplicationOffsetX"), -30);
  // What is stored is the held value, not the 500 that was entered.
  EXPECT_EQ(Setting("ToolOptions", "NodeEditDuplicationOffsetY"), 200);
  auto* pPolygon = dynamic_cast<CToolPtToPtShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pPolygon);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolygon);
  // The checked polygon button again changes nothing; Polyline ends the shape and is kept.
  Bar()->GetToolDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POLYGON_POLYGON, BN_CLICKED), 0);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolygon);
  Bar()->GetToolDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POLYGON_POLYLINE, BN_CLICKED), 0);
  // The running tool changes at once, before anything is stored.
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolyline);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions", "PolygonType"), 1);
  UseTool(pView, ID_TOOL_POLYGON);
  // The switch to 3002 replaced the earlier tool, so the old pointer must not be used. The new
  // tool takes its kind from the stored 1.
  pPolygon = dynamic_cast<CToolPtToPtShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pPolygon);
  EXPECT_EQ(pPolygon->GetShapeKind(), CToolPtToPtShape::kKindPolyline);
}

// The field and the view follow each other: a committed value of 250 sets a zoom of 2.5, and a
// zoom made in the view comes back to the field as a rounded percentage.
TEST_F(ToolOptionsTest, TheZoomDialogFollowsAndSetsTheActiveView) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3001);
  auto* pZoom = Shown<CToolMagnifyDlg3>();
  ASSERT_TRUE(pZoom);
  EXPECT_TRUE(pZoom->GetZoomEdit().IsWindowEnabled());
  // Typed text is applied once the field commits it (Return, or leaving the field).
  pZoom->GetZoomEdit().GetField()->SetWindowText("250");
  pZoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_ZOOM, EN_UPDATE), 0);
  Drain();
  // The update notification alone must not zoom, or each typed digit would: 2, then 25, then 250
  // percent.
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
  pZoom->GetZoomEdit().Commit();
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 2.5);
  pZoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_ZOOM_NORMAL, BN_CLICKED), 0);
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
  EXPECT_EQ(pZoom->GetZoomEdit().GetValue(), 100);
  pView->ZoomIn();
  Drain();
  // The step of ZoomIn is not assumed; the field is compared with whatever zoom the view reached.
  EXPECT_EQ(pZoom->GetZoomEdit().GetValue(), static_cast<int>(std::lround(pView->GetZoom() * 100)));
}

TEST_F(ToolOptionsTest, TheControlsAreDisabledWithoutAFocusedDrawing) {
  ASSERT_TRUE(Start());
  Drain();
  // There is no view to take the focus, so only the command is sent.
  UseTool(nullptr, 3002);
  EXPECT_FALSE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  EXPECT_TRUE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  UseTool(pView, 3006);
  EXPECT_TRUE(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK)->IsWindowEnabled());
  // The bar is told of the focus change directly, without closing or leaving the drawing. Both the
  // bar's own button and the controls inside the shown dialog must follow.
  Bar()->OnDocFocusChange(CUIHintDocFocusChange(pView->GetDocument(), true, true));
  EXPECT_FALSE(Bar()->GetDlgItem(IDC_TOOL_LOCK)->IsWindowEnabled());
  EXPECT_FALSE(Bar()->GetToolDialog()->GetDlgItem(IDC_TOOL_FILL_CHECK)->IsWindowEnabled());
}

TEST_F(ToolOptionsTest, TheTextDialogShowsAndChangesTheTextOptions) {
  // Replaces the system's fonts with a fixed list, so the result does not depend on the machine.
  // It is set before the text dialog is made, because that is when the list is filled, and it is
  // cleared at the end since it is shared by all text tools.
  CToolText::SetFaceSource([] { return std::vector<std::string>{"Arial", "Arial", "DejaVu Sans"}; });
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3011);
  auto* pDlg = Shown<CToolTextDlg3>();
  auto* pTool = dynamic_cast<CToolText*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pDlg && pTool);
  // Three names are given but Arial comes twice, so the list holds two.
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
  // The stroke colour is still among the defaults; it is the missing stroke width that the cleared
  // check stands for.
  EXPECT_TRUE(pStroke);
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrStrokeWidth, 2));

  // Bold pressed and released; a size out of range is held to it; another face.
  Toggle(IDC_TEXT_BOLD);
  // Bold is kept as a font weight property that is present or absent, so releasing the button
  // removes it instead of storing a normal weight.
  EXPECT_TRUE(pTool->GetDefaultProperties()->FindProperty(kAttrFontWeight, 2));
  Toggle(IDC_TEXT_BOLD);
  EXPECT_FALSE(pTool->GetDefaultProperties()->FindProperty(kAttrFontWeight, 2));
  pDlg->GetSizeEdit().SetValue(500, TRUE);
  EXPECT_EQ(pTool->GetOptions().nSize, 200);
  // Selecting from code does not notify the parent, so the notification a user's choice would send
  // follows by hand.
  pDlg->GetFaceCombo().SetCurSel(1);
  pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_FACE, CBN_SELENDOK), 0);
  EXPECT_EQ(pTool->GetOptions().strFace, "DejaVu Sans");
  UseTool(pView, 3002);
  EXPECT_EQ(m_pApp->GetProfileString("ToolOptions", "FontName", ""), "DejaVu Sans");
  EXPECT_EQ(Setting("ToolOptions", "FontSize"), 200);
  CToolText::SetFaceSource(nullptr);
}

// The shape tools' dialogs
// =============================================================================================

TEST_F(ToolOptionsTest, AnEmptyProfileOpensTheShapeDialogsOnTheirDefaultsAndTheToolsTakeThem) {
  // For each shape tool the dialog's controls and the tool's fields are checked side by side,
  // because a dialog could show its defaults without having passed them on.
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3010);
  auto* pSpiral = dynamic_cast<CToolSpiral*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pSpiral && Shown<CToolSpiralDlg3>());
  EXPECT_TRUE(Checked(IDC_SPIRAL_ROUNDED));
  EXPECT_FALSE(Checked(IDC_SPIRAL_SQUARE));
  EXPECT_TRUE(Checked(IDC_SPIRAL_LINEAR));
  EXPECT_FALSE(Checked(IDC_SPIRAL_LOG));
  // A rounded spiral has no edges to count, so the field and its label are disabled, though the
  // field still holds its value of 3.
  EXPECT_FALSE(Enabled(IDC_SPIRAL_EDGES));
  EXPECT_FALSE(Enabled(IDC_SPIRAL_EDGES_LABEL));
  EXPECT_TRUE(Enabled(IDC_SPIRAL_REVS));
  EXPECT_EQ(Shown<CToolSpiralDlg3>()->GetRevsEdit().GetValue(), 3);
  EXPECT_EQ(Shown<CToolSpiralDlg3>()->GetEdgesEdit().GetValue(), 3);
  EXPECT_FALSE(pSpiral->m_bSquareCorners);
  EXPECT_EQ(pSpiral->m_nRevolutions, 3);
  // 0 is the linear expansion and 1 the logarithmic one.
  EXPECT_EQ(pSpiral->m_nExpansion, 0);
  // A spiral is drawn without fill and two units wide.
  Drag(pView, {20, 10}, {120, 90});
  const std::string strSpiral = Element(pView, "path");
  EXPECT_NE(strSpiral.find("fill:none"), std::string::npos) << strSpiral;
  EXPECT_NE(strSpiral.find("stroke-width:2"), std::string::npos) << strSpiral;

  UseTool(pView, 3009);
  auto* pShape = dynamic_cast<CToolSymmetricShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pShape && Shown<CToolSymmetricShapeDlg>());
  EXPECT_TRUE(Checked(IDC_SYMMETRIC_POLYGON));
  EXPECT_FALSE(Checked(IDC_SYMMETRIC_STAR));
  EXPECT_EQ(Shown<CToolSymmetricShapeDlg>()->GetSidesEdit().GetValue(), 3);
  EXPECT_EQ(Shown<CToolSymmetricShapeDlg>()->GetRadiusEdit().GetValue(), 50);
  // The radius places the inner points of a star, so a plain polygon has no use for it.
  EXPECT_FALSE(Enabled(IDC_SYMMETRIC_RADIUS));
  EXPECT_FALSE(Enabled(IDC_SYMMETRIC_RADIUS_LABEL));
  EXPECT_FALSE(pShape->m_bStar);
  EXPECT_EQ(pShape->m_nSides, 3);
  // The field shows a percentage and the tool holds a fraction: 50 becomes 0.5.
  EXPECT_DOUBLE_EQ(pShape->m_dInnerRatio, 0.5);

  // The line is drawn black, two units wide, without fill.
  UseTool(pView, 2990);
  Drag(pView, {10, 10}, {60, 40});
  const std::string strLine = Element(pView, "line");
  EXPECT_NE(strLine.find("fill:none;stroke:rgb(0,0,0);stroke-width:2"), std::string::npos) << strLine;

  struct SFlag {
    int nTool;
    UINT nFirst, nSecond;
  } flags[] = {{3006, IDC_RECT_PLAIN, IDC_RECT_ROUNDED}, {3007, IDC_ELLIPSE_PLAIN, IDC_ELLIPSE_CIRCLE}};
  for (const SFlag& f : flags) {
    SCOPED_TRACE(f.nTool);
    UseTool(pView, f.nTool);
    EXPECT_TRUE(Checked(f.nFirst));
    EXPECT_FALSE(Checked(f.nSecond));
  }
  UseTool(pView, 3005);
  ASSERT_TRUE(Shown<CToolPresetShapeDlg3>());
  EXPECT_EQ(Shown<CToolPresetShapeDlg3>()->GetList().GetCurSel(), 0);
  EXPECT_EQ(dynamic_cast<CToolShape*>(CToolManager::GetInstance().GetCurrentTool())->m_nPreset, 0);
}

TEST_F(ToolOptionsTest, TheTypeButtonsShapeWhatTheRectangleAndEllipseToolsDrawAndAreKept) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  // Both cases drag over a box 100 wide and 50 high. The rounded rectangle's radii are a twentieth
  // of each side, 5 and 2.5. The circle is centred on the box at (70, 35), and its radius of 50 is
  // half the width, not half the height.
  struct SCase {
    int nTool;
    UINT nFirst, nSecond;
    const char* pszKey;
    const char* pszShape;  // what a drag draws with the second button
  } cases[] = {
      {3006, IDC_RECT_PLAIN, IDC_RECT_ROUNDED, "RectangleAsRoundedRect", "<rect x=\"20\" y=\"10\" width=\"100\" height=\"50\" rx=\"5\" ry=\"2.5\""},
      {3007, IDC_ELLIPSE_PLAIN, IDC_ELLIPSE_CIRCLE, "CreateAsCircle", "<circle cx=\"70\" cy=\"35\" r=\"50\""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszKey);
    UseTool(pView, c.nTool);
    // A click on the checked button leaves it checked.
    Toggle(c.nFirst);
    EXPECT_TRUE(Checked(c.nFirst));
    Toggle(c.nSecond);
    EXPECT_TRUE(Checked(c.nSecond));
    EXPECT_FALSE(Checked(c.nFirst));
    Drag(pView, {20, 10}, {120, 60});
    EXPECT_NE(DocText(pView).find(c.pszShape), std::string::npos) << DocText(pView);
    UseTool(pView, 3002);
    EXPECT_EQ(Setting("ToolOptions", c.pszKey), 1);
    // The kept option reaches the next tool of the kind.
    UseTool(pView, c.nTool);
    EXPECT_TRUE(Checked(c.nSecond));
    // The first shape is taken out, so that finding the text again proves the second drag drew it
    // with the stored option.
    pView->GetDocument()->OnEditUndo();
    Drag(pView, {20, 10}, {120, 60});
    EXPECT_NE(DocText(pView).find(c.pszShape), std::string::npos) << DocText(pView);
    // Back to the first button, to show that 0 is written too and the old 1 does not stay.
    Toggle(c.nFirst);
    UseTool(pView, 3002);
    EXPECT_EQ(Setting("ToolOptions", c.pszKey), 0);
  }
}

TEST_F(ToolOptionsTest, TheSpiralDialogsOptionsReachTheToolAndThePreviewAndAreKept) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3010);
  auto* pTool = dynamic_cast<CToolSpiral*>(CToolManager::GetInstance().GetCurrentTool());
  auto* pDlg = Shown<CToolSpiralDlg3>();
  ASSERT_TRUE(pTool && pDlg);
  // A snapshot of the preview while it is rounded, to compare with the square one. The count of
  // inked pixels rules out a blank picture.
  const std::vector<DWORD> rounded = Pixels(&pDlg->GetPreview());
  EXPECT_GT(Inked(&pDlg->GetPreview()), 20);
  Toggle(IDC_SPIRAL_SQUARE);
  EXPECT_TRUE(pTool->m_bSquareCorners);
  EXPECT_TRUE(Enabled(IDC_SPIRAL_EDGES) && Enabled(IDC_SPIRAL_EDGES_LABEL));
  EXPECT_NE(Pixels(&pDlg->GetPreview()), rounded);
  pDlg->GetEdgesEdit().SetValue(7, TRUE);
  pDlg->GetRevsEdit().SetValue(150, TRUE);  // held to 100
  EXPECT_EQ(pTool->m_nEdges, 7);
  EXPECT_EQ(pTool->m_nRevolutions, 100);
  Toggle(IDC_SPIRAL_LOG);
  EXPECT_EQ(pTool->m_nExpansion, 1);
  EXPECT_FALSE(Checked(IDC_SPIRAL_LINEAR));
  // Rounded again: the edges are disabled, also after the bar enables its controls.
  Toggle(IDC_SPIRAL_ROUNDED);
  EXPECT_FALSE(pTool->m_bSquareCorners);
  // Enabling the bar's controls turns on the dialog's as a whole; the dialog must then disable the
  // edges again, because the spiral is still rounded.
  Bar()->EnableControls(true);
  EXPECT_FALSE(Enabled(IDC_SPIRAL_EDGES));
  // A style change redraws the preview: a wider stroke inks more.
  const int nThin = Inked(&pDlg->GetPreview());
  // Setting the length does not reach the dialog by itself; the commit notification after it makes
  // the dialog take the value and redraw.
  pDlg->GetWidthEdit().SetLength(CKLength{12.0, 0});
  pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_WIDTH, EN_DELAYED_COMMIT), 0);
  EXPECT_GT(Inked(&pDlg->GetPreview()), nThin);

  UseTool(pView, 3002);
  // Rounded was chosen last, so a SpiralType of 1 stands for rounded, the reverse of
  // m_bSquareCorners. The 100 is the held value of the 150 that was entered.
  const struct {
    const char* pszKey;
    int nValue;
  } kept[] = {{"SpiralType", 1}, {"SpiralEdges", 7}, {"SpiralRevs", 100}, {"SpiralExpansionType", 1}};
  for (const auto& k : kept) EXPECT_EQ(Setting("ToolOptions", k.pszKey), k.nValue) << k.pszKey;
  UseTool(pView, 3010);
  // The new tool must have the values without any control being touched, which shows that the
  // dialog passes on what it loads.
  pTool = dynamic_cast<CToolSpiral*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  EXPECT_EQ(pTool->m_nEdges, 7);
  EXPECT_EQ(pTool->m_nRevolutions, 100);
  EXPECT_EQ(pTool->m_nExpansion, 1);
  EXPECT_TRUE(Checked(IDC_SPIRAL_LOG));
}

TEST_F(ToolOptionsTest, TheSymmetricShapeDialogKeepsItsTypeSidesAndRadius) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3009);
  auto* pTool = dynamic_cast<CToolSymmetricShape*>(CToolManager::GetInstance().GetCurrentTool());
  auto* pDlg = Shown<CToolSymmetricShapeDlg>();
  ASSERT_TRUE(pTool && pDlg);
  // Three sides is the default, so the first preview is a triangle.
  const std::vector<DWORD> triangle = Pixels(&pDlg->GetPreview());
  EXPECT_GT(Inked(&pDlg->GetPreview()), 20);
  // The checked polygon button again changes nothing.
  Toggle(IDC_SYMMETRIC_POLYGON);
  EXPECT_EQ(pDlg->GetType(), 0);
  EXPECT_TRUE(Checked(IDC_SYMMETRIC_POLYGON));
  EXPECT_FALSE(pTool->m_bStar);
  // Equal pixels show that the repeated click did not disturb the picture either.
  EXPECT_EQ(Pixels(&pDlg->GetPreview()), triangle);
  pDlg->GetSidesEdit().SetValue(6, TRUE);
  EXPECT_EQ(pTool->m_nSides, 6);
  EXPECT_NE(Pixels(&pDlg->GetPreview()), triangle);
  Toggle(IDC_SYMMETRIC_STAR);
  EXPECT_TRUE(pTool->m_bStar);
  EXPECT_FALSE(Checked(IDC_SYMMETRIC_POLYGON));
  EXPECT_TRUE(Enabled(IDC_SYMMETRIC_RADIUS) && Enabled(IDC_SYMMETRIC_RADIUS_LABEL));
  pDlg->GetRadiusEdit().SetValue(29, TRUE);
  // 29 percent becomes 0.29, a value that a whole-number division would have turned into 0.
  EXPECT_DOUBLE_EQ(pTool->m_dInnerRatio, 0.29);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions", "PolygonRadius"), 29);
  EXPECT_EQ(Setting("ToolOptions", "PolygonSides"), 6);
  EXPECT_EQ(Setting("ToolOptions", "PolygonType"), 1);
  // The star is what the tool draws next: twelve points.
  UseTool(pView, 3009);
  // A star of six sides has six outer and six inner points. Each point is written as x,y, so the
  // commas up to the closing quote count the points: 12. The 8 skips the length of points="
  // itself.
  Drag(pView, {20, 10}, {120, 90});
  const std::string strStar = Element(pView, "polygon");
  const std::string strPoints = strStar.substr(strStar.find("points=\"") + 8);
  EXPECT_EQ(std::count(strPoints.begin(), strPoints.begin() + static_cast<long>(strPoints.find('"')), ','), 12) << strStar;
}

TEST_F(ToolOptionsTest, PresetPicturesStyleACopySoARemovedFillStaysRemoved) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, 3005);
  auto* pTool = dynamic_cast<CToolShape*>(CToolManager::GetInstance().GetCurrentTool());
  auto* pDlg = Shown<CToolPresetShapeDlg3>();
  ASSERT_TRUE(pTool && pDlg);
  CPresetShapeCache& library = GetPresetShapeCache();
  ASSERT_GT(library.GetCount(), 1);
  EXPECT_EQ(pDlg->GetList().GetItemCount(), library.GetCount());
  // Valid items run from 0 to the count less one, so the count itself must be refused.
  EXPECT_TRUE(pDlg->SendMessage(kDropListItemExists, library.GetCount() - 1, 0));
  EXPECT_FALSE(pDlg->SendMessage(kDropListItemExists, library.GetCount(), 0));
  // A fill of the user's own on every picture of the list.
  pDlg->GetFillPicker().SetSolidColor(RGB(1, 2, 3));
  // Off and on again, because checking the box is what applies the picker's colour to the tool.
  Toggle(IDC_TOOL_FILL_CHECK);
  Toggle(IDC_TOOL_FILL_CHECK);
  for (int n = 0; n < library.GetCount(); ++n) {
    int size[2] = {40, 30};
    // The size asked for goes in as two integers, width then height. The answer is a memory handle
    // that now belongs to the caller, who frees it below.
    auto hDib = reinterpret_cast<HGLOBAL>(pDlg->SendMessage(kDropListItemPicture, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(size)));
    ASSERT_TRUE(hDib) << n;
    KML_GlobalFree(hDib, __FILE__, __LINE__);
  }
  // The fill taken off, the next shape has none of it.
  Toggle(IDC_TOOL_FILL_CHECK);
  // Had the pictures put their fill on the library's own shapes, those shapes would still carry
  // rgb(1,2,3) and bring it into the drawing, though the tool no longer has a fill.
  for (int nIndex : {0, 1}) {
    pDlg->GetList().SetCurSel(nIndex);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHAPE_PREVIEW, CBN_SELENDOK), 0);
    EXPECT_EQ(pTool->m_nPreset, nIndex);
    Drag(pView, {20, 10}, {120, 90});
  }
  EXPECT_EQ(DocText(pView).find("rgb(1,2,3)"), std::string::npos) << DocText(pView);
  // The item text is the shape's id.
  const LRESULT pszText = pDlg->SendMessage(kDropListItemText, 1, 0);
  ASSERT_TRUE(pszText);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pszText)), std::string(CVectorPropertyUtility().GetIdString(library.GetItem(1).Get()).c_str()));
  delete[] reinterpret_cast<char*>(pszText);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions", "PresetShapeType"), 1);

  // An index beyond the library is kept; the tool then draws nothing.
  m_pApp->WriteProfileInt("ToolOptions", "PresetShapeType", library.GetCount() + 3);
  UseTool(pView, 3005);
  pTool = dynamic_cast<CToolShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool);
  // The index is not brought back into range, in the tool or in the profile, so whoever uses it to
  // fetch a shape must check it first.
  EXPECT_EQ(pTool->m_nPreset, library.GetCount() + 3);
  // The text is compared as a whole, so even an empty element added by the drag would be noticed.
  const std::string strBefore = DocText(pView);
  Drag(pView, {20, 10}, {120, 90});
  EXPECT_EQ(DocText(pView), strBefore);
  UseTool(pView, 3002);
  EXPECT_EQ(Setting("ToolOptions", "PresetShapeType"), library.GetCount() + 3);
}

TEST_F(ToolOptionsTest, ThePathBarDropsTheNewSubpathButtonAfterAPress) {
  CSorvaleView* pView = OpenDrawing();
  ASSERT_TRUE(pView);
  UseTool(pView, ID_TOOL_PATH);
  auto* pTool = dynamic_cast<CToolPtToPtShape*>(CToolManager::GetInstance().GetCurrentTool());
  ASSERT_TRUE(pTool && Shown<CToolPathDlg>());
  // The tool keeps a pointer to its dialog, and through it the tool can release the button when
  // the option has been used.
  EXPECT_EQ(pTool->GetOptionBar(), Shown<CToolPathDlg>());
  Toggle(IDC_SEGMENT_NEWSUBPATH);
  EXPECT_TRUE(pTool->GetSegmentOption());
  const POINT a = pView->WorldToClientPoint(50, 50);
  // The option serves a single press. Afterwards it must be off in the tool and in the dialog
  // alike, or the next click would start yet another subpath.
  CInputScript(m_host).LDown(pView, a.x, a.y).LUp(pView, a.x, a.y).Run();
  Drain();
  EXPECT_FALSE(pTool->GetSegmentOption());
  EXPECT_FALSE(Checked(IDC_SEGMENT_NEWSUBPATH));
}

}  // namespace ToolOptionsTest_cpp
