/*
 * Connects the tool option dialogs to the configured tool: the shared style row, the zoom field,
 * node editing, path, polygon and text options, and the table that maps a tool ID to its dialog.
 * The style row loads its settings section into the controls, then runs its own check handlers to
 * hand the result to the tool as default properties; later notifications go through the same
 * handlers, and closing writes the controls back. Most lookups go through
 * CTool2::GetConfiguredTool at the time of use, and a failed cast skips the work. Derived dialogs
 * let the base open first and save before the base destroys the windows. CSegmentButtons serves
 * both the node and the path dialog.
 */
#include "app/tools/ToolDialogs.h"

#include <cmath>
#include <string>

#include "app/notify/AppUIHints.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/tools/CToolNodeEdit.h"
#include "app/tools/CToolPtToPtShape.h"
#include "app/tools/CToolText.h"
#include "app/tools/CToolVector.h"
#include "app/tools/ShapeToolDialogs.h"
#include "app/view/CToolView2.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"

IMPLEMENT_DYNAMIC(CToolVectorDlg3, CDialog)
IMPLEMENT_DYNAMIC(CToolMagnifyDlg3, CDialog)
IMPLEMENT_DYNAMIC(CToolNodeEditDlg3, CDialog)
IMPLEMENT_DYNAMIC(CToolPtToPtShapeDlg, CToolVectorDlg3)
IMPLEMENT_DYNAMIC(CToolPathDlg, CToolPtToPtShapeDlg)
IMPLEMENT_DYNAMIC(CToolFreehandDlg, CToolPtToPtShapeDlg)
IMPLEMENT_DYNAMIC(CToolPolygonDlg, CToolPtToPtShapeDlg)
IMPLEMENT_DYNAMIC(CToolTextDlg3, CToolVectorDlg3)

int KToolProfileInt(const std::string& strSection, const char* pszKey, int nDefault) {
  // Without an application object the default is returned, so a caller needs no test of its own.
  CWinApp* pApp = AfxGetApp();
  return pApp ? pApp->GetProfileInt(strSection.c_str(), pszKey, nDefault) : nDefault;
}

void KWriteToolProfileInt(const std::string& strSection, const char* pszKey, int nValue) {
  // Without an application object the value is dropped silently.
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(strSection.c_str(), pszKey, nValue);
}

// Base
// =============================================================================================

BOOL CToolDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  // TRUE leaves the choice of the first focused control to the dialog manager.
  return TRUE;
}

void CToolDlg2::SetupBitmapButton(CKelmBitmapButton& button, UINT nBitmapId, bool bPushLike) {
  // BS_PUSHLIKE makes a check box or radio button look like a push button that stays down while it
  // is checked.
  if (bPushLike) button.ModifyStyle(0, BS_PUSHLIKE);
  button.LoadBitmap(nBitmapId);
}

// Null both when no tool is configured and when the tool is not a vector tool; the style row
// treats the two alike.
CToolVector* CToolDlg2::ConfiguredVectorTool() const { return dynamic_cast<CToolVector*>(CTool2::GetConfiguredTool()); }

// Default style
// =============================================================================================

BEGIN_MESSAGE_MAP(CToolVectorDlg3, CToolDlg2)
  ON_CONTROL(PSCN_STYLECHANGED, IDC_TOOL_FILL, OnFillChanged)
  ON_CONTROL(PSCN_STYLECHANGED, IDC_TOOL_STROKE, OnStrokeChanged)
  ON_CONTROL(EN_DELAYED_COMMIT, IDC_TOOL_WIDTH, OnWidthCommitted)
  ON_BN_CLICKED(IDC_TOOL_FILL_CHECK, OnFillCheck)
  ON_BN_CLICKED(IDC_TOOL_STROKE_CHECK, OnStrokeCheck)
  ON_BN_CLICKED(IDC_TOOL_WIDTH_CHECK, OnWidthCheck)
END_MESSAGE_MAP()

std::string CToolVectorDlg3::StyleSection(int nToolId) {
  std::string strSection = kToolOptionsSection;
  // While LockStyles is on, the vector tools share this one section and so one style. Otherwise
  // each has a section ending in its ID, such as \3006 for tool 3006.
  if (KToolProfileInt(kToolOptionsSection, "LockStyles", 0) != 0) return strSection + "\\Lock";
  return strSection + "\\" + std::to_string(nToolId);
}

// Covers the plain controls. The two paint pickers are missing because OnInitDialog creates them
// over their dialog items with a settings section that depends on the tool.
void CToolVectorDlg3::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_TOOL_FILL_CHECK, m_fillCheck);
  DDX_Control(pDX, IDC_TOOL_STROKE_CHECK, m_strokeCheck);
  DDX_Control(pDX, IDC_TOOL_WIDTH_CHECK, m_widthCheck);
  DDX_Control(pDX, IDC_TOOL_WIDTH, m_width);
}

BOOL CToolVectorDlg3::OnInitDialog() {
  CToolDlg2::OnInitDialog();
  CToolVector* pTool = ConfiguredVectorTool();
  // Without a vector tool m_bCreated stays false, so DestroyWindow will not write the untouched
  // controls over stored settings.
  if (!pTool) return TRUE;
  const std::string strSection = StyleSection(pTool->GetToolId());
  m_fill.CreateOverDlgItem(IDC_TOOL_FILL, (strSection + "\\Fill").c_str(), kPaintAll, this);
  m_stroke.CreateOverDlgItem(IDC_TOOL_STROKE, (strSection + "\\Stroke").c_str(), kPaintAll, this);
  if (CWinApp* pApp = AfxGetApp()) {
    CKLength width;
    // Text that does not parse leaves the field's length as it was.
    if (ParseLength(pApp->GetProfileString(strSection.c_str(), "StrokeWidth", "").c_str(), width)) m_width.SetLength(width);
  }
  m_width.SetRange(0, true);
  // A missing key counts as on, for all three boxes.
  m_fillCheck.SetCheck(KToolProfileInt(strSection, "HasFill", 1) ? BST_CHECKED : BST_UNCHECKED);
  m_strokeCheck.SetCheck(KToolProfileInt(strSection, "HasStroke", 1) ? BST_CHECKED : BST_UNCHECKED);
  m_widthCheck.SetCheck(KToolProfileInt(strSection, "HasStrokeWidth", 1) ? BST_CHECKED : BST_UNCHECKED);
  // The shared section of locked styles is left out, so that no single tool's first-use style is
  // written over the common one.
  if (KToolProfileInt(kToolOptionsSection, "LockStyles", 0) == 0) WriteFirstUseDefaults(strSection);
  m_bCreated = true;
  // SetCheck sends no click, so the handlers are called by hand to bring the tool in line: a
  // ticked box sets its property, an unticked one removes what the tool may still hold. They come
  // after the first-use defaults, which can change the boxes.
  OnFillCheck();
  OnStrokeCheck();
  OnWidthCheck();
  return TRUE;
}

void CToolVectorDlg3::WriteFirstUseDefaults(const std::string& strSection) {
  // The DefaultStyles mark makes this run once per section; afterwards the user's own choices
  // stand.
  if (KToolProfileInt(strSection, "DefaultStyles", 0) != 0) return;
  SToolDefaultStyle style;
  // The derived dialog changes the starting values here; the spiral, for one, asks for no fill and
  // a width of 2.
  AdjustDefaultStyles(style);
  struct SPaint {
    CPaintStyleControl& picker;
    COLORREF cr;
    int nKind;
    const char* pszName;
  };
  for (const SPaint& paint : {SPaint{m_fill, style.crFill, style.nFillKind, "\\Fill"},
                              SPaint{m_stroke, style.crStroke, style.nStrokeKind, "\\Stroke"}}) {
    const std::string strPicker = strSection + paint.pszName;
    paint.picker.SetSolidColor(paint.cr);
    paint.picker.SetStyle(kPaintSolid);
    paint.picker.SaveSettings(strPicker.c_str());
    // Each picker has been saved as solid with its colour by now; another kind is saved on top. A
    // spiral's fill is therefore saved twice, first as solid and then as none.
    if (paint.nKind != kPaintSolid) {
      paint.picker.SetStyle(paint.nKind);
      paint.picker.SaveSettings(strPicker.c_str());
    }
  }
  m_fillCheck.SetCheck(style.bFill ? BST_CHECKED : BST_UNCHECKED);
  m_strokeCheck.SetCheck(style.bStroke ? BST_CHECKED : BST_UNCHECKED);
  m_widthCheck.SetCheck(style.bWidth ? BST_CHECKED : BST_UNCHECKED);
  // The boxes and the stored flags are written separately because setting a box does not store
  // anything.
  KWriteToolProfileInt(strSection, "HasFill", style.bFill ? 1 : 0);
  KWriteToolProfileInt(strSection, "HasStroke", style.bStroke ? 1 : 0);
  KWriteToolProfileInt(strSection, "HasStrokeWidth", style.bWidth ? 1 : 0);
  m_width.SetText(CString(), false);
  m_width.SetLength(style.width);
  CString strWidth;
  FormatLength(style.width, strWidth);
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileString(strSection.c_str(), "StrokeWidth", strWidth.c_str());
  // Written last, so that if the steps above are cut short the defaults are laid down again next
  // time.
  KWriteToolProfileInt(strSection, "DefaultStyles", 1);
}

BOOL CToolVectorDlg3::DestroyWindow() {
  // Nothing is saved unless the row was fully set up. The section name comes from the tool
  // configured now, so the dialog has to be closed while its own tool is still configured.
  if (CToolVector* pTool = m_bCreated ? ConfiguredVectorTool() : nullptr) {
    const std::string strSection = StyleSection(pTool->GetToolId());
    m_fill.SaveSettings((strSection + "\\Fill").c_str());
    m_stroke.SaveSettings((strSection + "\\Stroke").c_str());
    CString strWidth;
    // The stored width is the field's length value, not the text it shows.
    FormatLength(m_width.m_length, strWidth);
    if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileString(strSection.c_str(), "StrokeWidth", strWidth.c_str());
    KWriteToolProfileInt(strSection, "HasFill", m_fillCheck.GetCheck() == BST_CHECKED ? 1 : 0);
    KWriteToolProfileInt(strSection, "HasStroke", m_strokeCheck.GetCheck() == BST_CHECKED ? 1 : 0);
    KWriteToolProfileInt(strSection, "HasStrokeWidth", m_widthCheck.GetCheck() == BST_CHECKED ? 1 : 0);
  }
  // Makes a second call skip the save, when the controls may be gone.
  m_bCreated = false;
  return CToolDlg2::DestroyWindow();
}

void CToolVectorDlg3::SetToolDefault(TComPtr<VIVectorProperty> pProperty) {
  CToolVector* pTool = ConfiguredVectorTool();
  // Detach hands this function's reference over to the tool instead of releasing it on return. A
  // null property leaves the tool's present default in place.
  if (pTool && pProperty) pTool->SetDefaultProperty(pProperty.Detach());
}

void CToolVectorDlg3::RemoveToolDefault(int nAttributeId) {
  if (CToolVector* pTool = ConfiguredVectorTool()) pTool->RemoveDefaultProperty(nAttributeId);
}

void CToolVectorDlg3::ApplyPaint(CPaintStyleControl& picker, int nAttributeId) {
  SetToolDefault(picker.CreatePaintProperty(nAttributeId));
  // Comes after the tool has the property, because the preview dialogs answer it by drawing from
  // the tool.
  AfterStyleChange(nAttributeId);
}

// Follows the same order as ApplyPaint: first the tool, then the notice to the derived dialog.
void CToolVectorDlg3::ApplyWidth() {
  SetToolDefault(CVectorPropertyUtility().MakeLengthProperty(kAttrStrokeWidth, m_width.m_length));
  AfterStyleChange(kAttrStrokeWidth);
}

void CToolVectorDlg3::OnFillChanged() {
  // While the box is unticked a new paint stays in the picker alone; ticking the box later applies
  // it through OnFillCheck.
  if (m_fillCheck.GetCheck() == BST_CHECKED) ApplyPaint(m_fill, kAttrFill);
}

void CToolVectorDlg3::OnStrokeChanged() {
  // Same rule as for the fill: an unticked box holds the change back.
  if (m_strokeCheck.GetCheck() == BST_CHECKED) ApplyPaint(m_stroke, kAttrStroke);
}

void CToolVectorDlg3::OnWidthCommitted() {
  // Runs on the field's delayed commit, and an unticked box holds the width back as well.
  if (m_widthCheck.GetCheck() == BST_CHECKED) ApplyWidth();
}

void CToolVectorDlg3::OnFillCheck() {
  // Unticking takes the property away from the tool, which is not the same as a ticked box with
  // the paint none; CToolTextDlg3 depends on that difference for its stroke.
  if (m_fillCheck.GetCheck() == BST_CHECKED) ApplyPaint(m_fill, kAttrFill);
  else RemoveToolDefault(kAttrFill);
}

void CToolVectorDlg3::OnStrokeCheck() {
  if (m_strokeCheck.GetCheck() == BST_CHECKED) ApplyPaint(m_stroke, kAttrStroke);
  else RemoveToolDefault(kAttrStroke);
}

void CToolVectorDlg3::OnWidthCheck() {
  if (m_widthCheck.GetCheck() == BST_CHECKED) ApplyWidth();
  else RemoveToolDefault(kAttrStrokeWidth);
}

// Zoom
// =============================================================================================

BEGIN_MESSAGE_MAP(CToolMagnifyDlg3, CToolDlg2)
  ON_CONTROL(EN_CHANGE, IDC_TOOL_ZOOM, OnZoomCommitted)
  ON_BN_CLICKED(IDC_TOOL_ZOOM_NORMAL, OnNormal)
  ON_BN_CLICKED(IDC_TOOL_ZOOM_IN, OnZoomIn)
  ON_BN_CLICKED(IDC_TOOL_ZOOM_OUT, OnZoomOut)
  ON_COMMAND_RANGE(32857, 32857, OnFit)
  ON_COMMAND_RANGE(32916, 32916, OnFit)
END_MESSAGE_MAP()

BOOL CToolMagnifyDlg3::OnInitDialog() {
  CToolDlg2::OnInitDialog();
  // Any configured tool will do here, since the zoom belongs to the active view and not to a tool
  // class.
  if (!CTool2::GetConfiguredTool()) return TRUE;
  CToolView2* pView = CTool2::GetActiveView();
  // The view keeps a factor and the field shows whole per cents: 1.5 becomes 150. Rounding matters
  // because 0.29 times 100 comes out just under 29. Without a view the field starts at 100.
  const int nValue = pView ? static_cast<int>(std::lround(pView->GetZoom() * 100.0)) : 100;
  m_zoom.Create(IDC_TOOL_ZOOM, this, 5, 3200, nValue);
  // The last two buttons have command IDs as their dialog item IDs, which is how their clicks
  // reach OnFit; their bitmaps are therefore numbered apart in the next array.
  const UINT ids[5] = {IDC_TOOL_ZOOM_NORMAL, IDC_TOOL_ZOOM_IN, IDC_TOOL_ZOOM_OUT, 32857, 32916};
  const UINT bitmaps[5] = {IDC_TOOL_ZOOM_NORMAL, IDC_TOOL_ZOOM_IN, IDC_TOOL_ZOOM_OUT, 315, 316};
  for (int n = 0; n < 5; ++n)
    if (m_buttons[n].SubclassDlgItem(ids[n], this)) SetupBitmapButton(m_buttons[n], bitmaps[n], false);
  // Also sets whether the field is enabled, which depends on there being a view.
  RefreshZoom();
  return TRUE;
}

void CToolMagnifyDlg3::RefreshZoom() {
  if (!m_zoom.m_hWnd) return;
  CToolView2* pView = CTool2::GetActiveView();
  if (pView) {
    // Setting the value can raise the same change notice as a user's entry; the flag makes
    // OnZoomCommitted ignore it, so a rounded per cent is not sent back to the view.
    m_bRefreshing = true;
    m_zoom.SetValue(static_cast<int>(std::lround(pView->GetZoom() * 100.0)));
    m_bRefreshing = false;
  }
  // Without a view there is nothing to zoom, so the field is disabled and keeps its last number.
  m_zoom.EnableWindow(pView ? TRUE : FALSE);
}

// The value the field committed (Return, or leaving it): the text being typed is not applied.
void CToolMagnifyDlg3::OnZoomCommitted() {
  CToolView2* pView = CTool2::GetActiveView();
  if (m_bRefreshing || !pView || !m_zoom.m_hWnd) return;
  const int nValue = m_zoom.GetModel().GetValue();
  // Compares in whole per cents, so committing an unchanged field leaves the exact zoom alone: a
  // factor of 0.333 shows as 33, and entering 33 again does not turn it into 0.33.
  if (std::lround(pView->GetZoom() * 100.0) == nValue) return;
  m_bRefreshing = true;
  pView->SetZoom(nValue * 0.01);
  m_bRefreshing = false;
}

void CToolMagnifyDlg3::OnNormal() {
  if (CToolView2* pView = CTool2::GetActiveView()) pView->SetZoom(1.0);
  // The field is filled from the view, so it shows the zoom actually in force after the call.
  RefreshZoom();
}

void CToolMagnifyDlg3::OnZoomIn() {
  // The size of the step is the view's business, which is why the field has to be read back
  // afterwards.
  if (CToolView2* pView = CTool2::GetActiveView()) pView->ZoomIn();
  RefreshZoom();
}

void CToolMagnifyDlg3::OnZoomOut() {
  if (CToolView2* pView = CTool2::GetActiveView()) pView->ZoomOut();
  RefreshZoom();
}

void CToolMagnifyDlg3::OnFit(UINT nID) {
  // Passes the ID on as an ordinary command to the main window. Posting lets this handler return
  // before the command runs, and the high word of 0 makes it look like a menu command.
  if (CWinApp* pApp = AfxGetApp())
    if (pApp->m_pMainWnd) pApp->m_pMainWnd->PostMessage(WM_COMMAND, nID);
}

// Segment buttons
// =============================================================================================

namespace {
// The order is a contract with m_buttons: index n here is button n there. Indexes 0 to 4 are
// segment types 1 to 5, 5 is close and 6 is the new-subpath option.
constexpr UINT kSegmentIds[7] = {IDC_SEGMENT_LINE,     IDC_SEGMENT_QUADRATIC, IDC_SEGMENT_CUBIC,     IDC_SEGMENT_ARC,
                                 IDC_SEGMENT_FREEHAND, IDC_SEGMENT_CLOSE,     IDC_SEGMENT_NEWSUBPATH};
// Type 1 to 5: the tool's segment type and segment kind.
constexpr int kSegmentTypes[5][2] = {{0, 2}, {2, 3}, {1, 4}, {3, 5}, {4, 0}};
}  // namespace

void CSegmentButtons::Setup(CDialog* pDialog) {
  m_pDialog = pDialog;
  for (int n = 0; n < 7; ++n) {
    // A dialog without one of these buttons is allowed; that entry stays without a window, and the
    // methods that set check marks test for it.
    if (!m_buttons[n].SubclassDlgItem(kSegmentIds[n], pDialog)) continue;
    // The five types and the new-subpath option toggle; close is a plain button.
    CToolDlg2::SetupBitmapButton(m_buttons[n], kSegmentIds[n], n != 5);
  }
}

void CSegmentButtons::SetSegmentType(CToolNodeEdit* pTool, int nType) {
  // Anything outside 1 to 5 becomes 1, the line. The callers' default of 0 for an unset
  // LineSegmentType relies on this.
  if (nType < 1 || nType > 5) nType = 1;
  m_nType = nType;
  // Type 3, for instance, reads row 2 and passes 1 and 4, and below it button 2, the cubic one, is
  // checked. A null tool still gets the buttons updated.
  if (pTool) pTool->SetSegment(kSegmentTypes[nType - 1][0], kSegmentTypes[nType - 1][1]);
  for (int n = 0; n < 5; ++n)
    if (m_buttons[n].m_hWnd) m_buttons[n].SetCheck(n == nType - 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CSegmentButtons::Show(bool bShow) {
  // Before Setup there is no dialog to look the items up in.
  if (!m_pDialog) return;
  for (UINT nID : {IDC_SEGMENT_LABEL, IDC_SEGMENT_LINE, IDC_SEGMENT_CUBIC, IDC_SEGMENT_FREEHAND, IDC_SEGMENT_CLOSE,
                   IDC_SEGMENT_NEWSUBPATH})
    if (CWnd* pItem = m_pDialog->GetDlgItem(nID)) pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  m_pDialog->Invalidate();
}

// Sets the type buttons from the remembered m_nType but takes the new-subpath state from the tool;
// with a null tool that button is shown unchecked.
void CSegmentButtons::Refresh(const CToolNodeEdit* pTool) {
  for (int n = 0; n < 5; ++n)
    if (m_buttons[n].m_hWnd) m_buttons[n].SetCheck(n == m_nType - 1 ? BST_CHECKED : BST_UNCHECKED);
  if (m_buttons[6].m_hWnd)
    m_buttons[6].SetCheck(pTool && pTool->GetSegmentOption() ? BST_CHECKED : BST_UNCHECKED);
}

// Returns true when the ID was one of the segment buttons, even with a null tool, so the caller
// knows not to pass the click on.
bool CSegmentButtons::OnClicked(CToolNodeEdit* pTool, UINT nID) {
  for (int n = 0; n < 5; ++n)
    if (nID == kSegmentIds[n]) {
      // Runs for the type already chosen as well, which puts its button back down after it has
      // toggled itself.
      SetSegmentType(pTool, n + 1);
      return true;
    }
  if (nID == IDC_SEGMENT_CLOSE) {
    if (pTool) pTool->CloseSelectedSubpaths();
    return true;
  }
  if (nID == IDC_SEGMENT_NEWSUBPATH) {
    // The button has already flipped when the click arrives, so its check state is the new value.
    if (pTool) pTool->SetSegmentOption(m_buttons[6].GetCheck() == BST_CHECKED);
    return true;
  }
  return false;
}

// Node tool
// =============================================================================================

BOOL CToolNodeEditDlg3::OnInitDialog() {
  CToolDlg2::OnInitDialog();
  auto* pTool = dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool());
  if (!pTool) return TRUE;
  m_expansion.Create(IDC_EXPANSION, this, 0, 100, KToolProfileInt(kToolOptionsSection, "NodeEditNodeScale", 10));
  m_dupX.Create(IDC_DUP_X, this, -200, 200, KToolProfileInt(kToolOptionsSection, "NodeEditDuplicationOffsetX", 10));
  m_dupY.Create(IDC_DUP_Y, this, -200, 200, KToolProfileInt(kToolOptionsSection, "NodeEditDuplicationOffsetY", 10));
  // All three edits have to exist first, since each push reads all of them.
  PushValues();
  m_segments.Setup(this);
  // The new-subpath option starts off each time the dialog opens; it is not a stored setting.
  pTool->SetSegmentOption(false);
  // Forced, so that the controls are shown or hidden once whatever m_bSegmentsShown held before.
  FollowSelection(true);
  if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) {
    pBroadcaster->AddListener(this);
    // Remembers the registration, so that StopListening removes this dialog once and only if it
    // was added.
    m_bListening = true;
  }
  return TRUE;
}

// Covers a dialog deleted without DestroyWindow: the broadcaster would otherwise keep a pointer to
// a dead object.
CToolNodeEditDlg3::~CToolNodeEditDlg3() { StopListening(); }

// May be called repeatedly; after the first call the flag is down and nothing is removed again.
void CToolNodeEditDlg3::StopListening() {
  if (m_bListening)
    if (VBroadcaster* pBroadcaster = KGetAppBroadcaster()) pBroadcaster->RemoveListener(this);
  m_bListening = false;
}

void CToolNodeEditDlg3::FollowSelection(bool bForce) {
  auto* pTool = dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool());
  const bool bShow = pTool && pTool->RefreshDrawingModeAvailable();
  // Document changes come often and mostly alter nothing here; leaving early avoids needless
  // showing, hiding and repainting.
  if (!bForce && bShow == m_bSegmentsShown) return;
  m_bSegmentsShown = bShow;
  m_segments.Show(bShow);
  // The stored segment type is taken the first time the controls show.
  if (bShow && !m_bSegmentTypeRead) {
    // Set once per dialog, so a type the user picks survives the controls being hidden and shown
    // again.
    m_bSegmentTypeRead = true;
    m_segments.SetSegmentType(pTool, KToolProfileInt(kToolOptionsSection, "LineSegmentType", 0));
  }
}

int CToolNodeEditDlg3::OnBroadcast(int nCode, int /*nData*/) {
  // The selection may have changed with the document, so the segment controls are checked again;
  // without a window there is nothing to update.
  if (nCode == kBroadcastDocChanged && m_hWnd) FollowSelection(false);
  return 0;
}

void CToolNodeEditDlg3::PushValues() {
  auto* pTool = dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool());
  if (!pTool || !m_expansion.m_hWnd) return;
  // The scale goes over as a fraction, 10 per cent as 0.1, while the offsets below are passed as
  // the whole numbers shown.
  pTool->SetExpandContractScale(m_expansion.GetValue() * 0.01);
  pTool->SetDuplicateOffsetX(m_dupX.GetValue());
  pTool->SetDuplicateOffsetY(m_dupY.GetValue());
}

BOOL CToolNodeEditDlg3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  // Whichever of the three edits changed, all three values are sent again.
  if ((nCode == EN_CHANGE || nCode == EN_UPDATE) && (nID == IDC_EXPANSION || nID == IDC_DUP_X || nID == IDC_DUP_Y)) {
    PushValues();
    return TRUE;
  }
  // OnClicked answers false for other buttons, and their clicks go on to the base class.
  if (nCode == BN_CLICKED && m_segments.OnClicked(dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool()), nID)) return TRUE;
  return CToolDlg2::OnCommand(wParam, lParam);
}

BOOL CToolNodeEditDlg3::DestroyWindow() {
  // Comes first, so that no broadcast reaches the dialog while its windows are being taken down.
  StopListening();
  // The values are read from the edits themselves, so they have to be saved before the base class
  // destroys the windows.
  if (CTool2::GetConfiguredTool() && m_expansion.m_hWnd) {
    KWriteToolProfileInt(kToolOptionsSection, "NodeEditNodeScale", m_expansion.GetValue());
    KWriteToolProfileInt(kToolOptionsSection, "NodeEditDuplicationOffsetX", m_dupX.GetValue());
    KWriteToolProfileInt(kToolOptionsSection, "NodeEditDuplicationOffsetY", m_dupY.GetValue());
  }
  return CToolDlg2::DestroyWindow();
}

// Path and polygon
// =============================================================================================

CToolPtToPtShapeDlg::~CToolPtToPtShapeDlg() {
  // Needed when the dialog is deleted without DestroyWindow. The comparison leaves the tool alone
  // if another option bar has registered with it since.
  if (m_pShapeTool && m_pShapeTool->GetOptionBar() == this) m_pShapeTool->SetOptionBar(nullptr);
}

BOOL CToolPtToPtShapeDlg::OnInitDialog() {
  CToolVectorDlg3::OnInitDialog();
  m_pShapeTool = dynamic_cast<CToolPtToPtShape*>(CTool2::GetConfiguredTool());
  // Links both ways: the dialog keeps the tool, and the tool keeps the dialog as its option bar.
  // Both ends have to be undone before either object goes away.
  if (m_pShapeTool) m_pShapeTool->SetOptionBar(this);
  return TRUE;
}

BOOL CToolPtToPtShapeDlg::DestroyWindow() {
  if (m_pShapeTool && m_pShapeTool->GetOptionBar() == this) m_pShapeTool->SetOptionBar(nullptr);
  // The destructor then finds no tool and does not touch it a second time.
  m_pShapeTool = nullptr;
  return CToolVectorDlg3::DestroyWindow();
}

// Reads the new-subpath option back from the tool, so that its button matches whatever the press
// left there.
void CToolPathDlg::AfterPress() { m_segments.Refresh(m_pShapeTool); }

void CToolPathDlg::AfterEndShape() { m_segments.Refresh(m_pShapeTool); }

BOOL CToolPathDlg::OnInitDialog() {
  CToolPtToPtShapeDlg::OnInitDialog();
  auto* pTool = dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool());
  if (!pTool) return TRUE;
  // Setup has to come before SetSegmentType, which can check only buttons that already have a
  // window.
  m_segments.Setup(this);
  m_segments.SetSegmentType(pTool, KToolProfileInt(kToolOptionsSection, "LineSegmentType", 0));
  pTool->SetSegmentOption(false);
  return TRUE;
}

BOOL CToolPathDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && m_segments.OnClicked(dynamic_cast<CToolNodeEdit*>(CTool2::GetConfiguredTool()), LOWORD(wParam)))
    return TRUE;
  return CToolPtToPtShapeDlg::OnCommand(wParam, lParam);
}

BOOL CToolPathDlg::DestroyWindow() {
  // The type is kept in m_segments and not in a control; the window test keeps a repeated call
  // from writing again.
  if (CTool2::GetConfiguredTool() && m_hWnd) KWriteToolProfileInt(kToolOptionsSection, "LineSegmentType", m_segments.GetType());
  return CToolPtToPtShapeDlg::DestroyWindow();
}

BOOL CToolPolygonDlg::OnInitDialog() {
  CToolPtToPtShapeDlg::OnInitDialog();
  // The cast serves as a test only: with another kind of tool the buttons are left plain and no
  // choice is made.
  if (!dynamic_cast<CToolPtToPtShape*>(CTool2::GetConfiguredTool())) return TRUE;
  if (m_polygon.SubclassDlgItem(IDC_POLYGON_POLYGON, this)) SetupBitmapButton(m_polygon, IDC_POLYGON_POLYGON, true);
  if (m_polyline.SubclassDlgItem(IDC_POLYGON_POLYLINE, this)) SetupBitmapButton(m_polyline, IDC_POLYGON_POLYLINE, true);
  Choose(KToolProfileInt(kToolOptionsSection, "PolygonType", 2) == 1);
  return TRUE;
}

// Sets both buttons outright, so exactly one is down even after a click on the one already chosen,
// then passes the kind to the tool.
void CToolPolygonDlg::Choose(bool bPolyline) {
  m_polygon.SetCheck(bPolyline ? BST_UNCHECKED : BST_CHECKED);
  m_polyline.SetCheck(bPolyline ? BST_CHECKED : BST_UNCHECKED);
  if (auto* pTool = dynamic_cast<CToolPtToPtShape*>(CTool2::GetConfiguredTool()))
    pTool->SetShapeKind(bPolyline ? CToolPtToPtShape::kKindPolyline : CToolPtToPtShape::kKindPolygon);
}

BOOL CToolPolygonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_POLYGON_POLYGON || LOWORD(wParam) == IDC_POLYGON_POLYLINE)) {
    Choose(LOWORD(wParam) == IDC_POLYGON_POLYLINE);
    return TRUE;
  }
  return CToolPtToPtShapeDlg::OnCommand(wParam, lParam);
}

BOOL CToolPolygonDlg::DestroyWindow() {
  // The choice is read from the button itself, so it is saved while the window still exists.
  if (CTool2::GetConfiguredTool() && m_polyline.m_hWnd)
    KWriteToolProfileInt(kToolOptionsSection, "PolygonType", m_polyline.GetCheck() == BST_CHECKED ? 1 : 2);
  return CToolPtToPtShapeDlg::DestroyWindow();
}

// Text
// =============================================================================================

void CToolTextDlg3::AdjustDefaultStyles(SToolDefaultStyle& style) {
  // Text is drawn black without a stroke: the stroke stays on with the paint none, so the text
  // says so itself rather than taking a stroke from its group.
  style.bWidth = false;
  style.crFill = 0;
  style.nStrokeKind = kPaintNone;
}

BOOL CToolTextDlg3::OnInitDialog() {
  CToolVectorDlg3::OnInitDialog();
  auto* pTool = dynamic_cast<CToolText*>(CTool2::GetConfiguredTool());
  // Without the text tool the face list stays empty and the size edit is not created; the handlers
  // below make the same test.
  if (!pTool) return TRUE;
  // The tool keeps the options and writes each change; the dialog shows and changes them.
  const STextToolOptions options = pTool->GetOptions();
  m_face.SubclassDlgItem(IDC_TEXT_FACE, this);
  std::string strLast;
  for (const std::string& strFace : CToolText::GetFaces()) {
    // Drops a repeat only when it directly follows its twin: A, A, B gives two entries, while A,
    // B, A would give three.
    if (strFace == strLast) continue;
    m_face.AddString(strFace.c_str());
    strLast = strFace;
  }
  // FindStringExact returns -1 for a face that is not in the list, and SetCurSel(-1) then leaves
  // the box without a selection instead of showing a wrong face.
  m_face.SetCurSel(m_face.FindStringExact(-1, options.strFace.c_str()));
  m_size.Create(IDC_TEXT_SIZE, this, kTextSizeMin, kTextSizeMax, options.nSize);
  struct SButton {
    CKelmBitmapButton& button;
    UINT nID;
    bool bOn;
  };
  // The entries refer to the dialog's own buttons and carry the state each should start with.
  for (const SButton& b : {SButton{m_bold, IDC_TEXT_BOLD, options.bBold}, SButton{m_italic, IDC_TEXT_ITALIC, options.bItalic},
                           SButton{m_underline, IDC_TEXT_UNDERLINE, options.bUnderline}})
    if (b.button.SubclassDlgItem(b.nID, this)) {
      SetupBitmapButton(b.button, b.nID, true);
      b.button.SetCheck(b.bOn ? BST_CHECKED : BST_UNCHECKED);
    }
  return TRUE;
}

void CToolTextDlg3::OnFace() {
  auto* pTool = dynamic_cast<CToolText*>(CTool2::GetConfiguredTool());
  const int nSel = m_face.GetCurSel();
  // No selection, as after a stored face that was not found, leaves the tool's face unchanged.
  if (!pTool || nSel < 0) return;
  CString strFace;
  m_face.GetLBText(nSel, strFace);
  pTool->SetFace(strFace.c_str());
}

void CToolTextDlg3::OnSize() {
  auto* pTool = dynamic_cast<CToolText*>(CTool2::GetConfiguredTool());
  // The window test covers notices that arrive when the size edit has not been created.
  if (pTool && m_size.m_hWnd) pTool->SetFontSize(m_size.GetValue());
}

// The buttons toggle themselves before the click is reported, so the check state read here is the
// new one. Any ID other than bold or italic is taken as underline, which OnCommand ensures by
// passing just these three.
void CToolTextDlg3::OnStyleButton(UINT nID) {
  auto* pTool = dynamic_cast<CToolText*>(CTool2::GetConfiguredTool());
  if (!pTool) return;
  if (nID == IDC_TEXT_BOLD) pTool->SetBold(m_bold.GetCheck() == BST_CHECKED);
  else if (nID == IDC_TEXT_ITALIC) pTool->SetItalic(m_italic.GetCheck() == BST_CHECKED);
  else pTool->SetUnderline(m_underline.GetCheck() == BST_CHECKED);
}

BOOL CToolTextDlg3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  // Reacts to an accepted choice, not to moving through the open list.
  if (nID == IDC_TEXT_FACE && nCode == CBN_SELENDOK) {
    OnFace();
    return TRUE;
  }
  if (nID == IDC_TEXT_SIZE && (nCode == EN_UPDATE || nCode == EN_CHANGE)) {
    OnSize();
    return TRUE;
  }
  if (nCode == BN_CLICKED && (nID == IDC_TEXT_BOLD || nID == IDC_TEXT_ITALIC || nID == IDC_TEXT_UNDERLINE)) {
    OnStyleButton(nID);
    return TRUE;
  }
  return CToolVectorDlg3::OnCommand(wParam, lParam);
}

// There is nothing to add to the base class's saving of the style row, because the text options
// are not kept in this dialog.
BOOL CToolTextDlg3::DestroyWindow() { return CToolVectorDlg3::DestroyWindow(); }

// The table
// =============================================================================================

namespace {
// Gives each dialog class a plain function of one common type, so the table can hold its address
// and a dialog is built only when that function is called.
template <class T>
std::unique_ptr<CToolDlg2> Make() {
  return std::make_unique<T>();
}
}  // namespace

const std::vector<SToolDialogRow>& KToolDialogTable() {
  // Built on the first call and kept until the program ends, without being changed, so pointers to
  // its rows stay valid.
  static const std::vector<SToolDialogRow> s_rows = {
      {{3000, 3001, 3002, 2995, 2994}, 27068, &Make<CToolMagnifyDlg3>},
      {{3003}, 27067, &Make<CToolNodeEditDlg3>},
      {{3006}, 27062, &Make<CToolRectDlg3>},
      {{3007}, 27063, &Make<CToolEllipseDlg3>},
      {{3009}, 27072, &Make<CToolSymmetricShapeDlg>},
      {{3005}, 27065, &Make<CToolPresetShapeDlg3>},
      {{3004}, 27064, &Make<CToolLineDlg3>},
      {{3010}, 27069, &Make<CToolSpiralDlg3>},
      {{3011}, 27066, &Make<CToolTextDlg3>},
      {{2990}, 27126, &Make<CToolLineDlg>},
      {{2993}, 27129, &Make<CToolFreehandDlg>},
      {{2991}, 27127, &Make<CToolPolygonDlg>},
      {{2992}, 27128, &Make<CToolPathDlg>},
  };
  return s_rows;
}

// Several tools can share a row: 3000 and 3001 both find the zoom dialog. An ID in no row gives
// null, which the caller has to expect; the row found still belongs to the table.
const SToolDialogRow* KFindToolDialogRow(int nToolId) {
  for (const SToolDialogRow& row : KToolDialogTable())
    for (int nId : row.toolIds)
      if (nId == nToolId) return &row;
  return nullptr;
}
