/*
 * Turns stored integers into control states and tool fields, and turns clicks and edits back into
 * both. A dialog with options of its own binds in OnInitDialog if the configured tool casts to the
 * expected class; m_bBound then gates its tool access and the save in DestroyWindow. Changes run
 * from OnCommand through a cached member to the tool and, for the symmetric shape and the spiral,
 * on to RedrawPreview. The preview is drawn from the tool itself when WM_PREVIEW_PAINT reaches
 * WindowProc, so a tool field has to be set before the redraw is asked for. OnInitDialog calls its
 * base first and DestroyWindow calls it last.
 */
#include "app/tools/ShapeToolDialogs.h"

#include <algorithm>
#include <cmath>

#include "app/paint/CPreview.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintStyles.h"
#include "app/paint/ResourceLibraries.h"
#include "app/tools/CToolShapes.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CClientDC.h"

IMPLEMENT_DYNAMIC(CToolShapeFlagDlg, CToolVectorDlg3)
IMPLEMENT_DYNAMIC(CToolRectDlg3, CToolShapeFlagDlg)
IMPLEMENT_DYNAMIC(CToolEllipseDlg3, CToolShapeFlagDlg)
IMPLEMENT_DYNAMIC(CToolShapePreviewDlg, CToolVectorDlg3)
IMPLEMENT_DYNAMIC(CToolSymmetricShapeDlg, CToolShapePreviewDlg)
IMPLEMENT_DYNAMIC(CToolSpiralDlg3, CToolShapePreviewDlg)
IMPLEMENT_DYNAMIC(CToolPresetShapeDlg3, CToolVectorDlg3)
IMPLEMENT_DYNAMIC(CToolLineDlg, CToolVectorDlg3)
IMPLEMENT_DYNAMIC(CToolLineDlg3, CToolVectorDlg3)

HGLOBAL KRenderToolShapePreview(CToolRubberbandedShape* pTool, int cx, int cy) {
  // Callers pass the result of a dynamic_cast straight in, so a configured tool of another class
  // arrives here as null and simply yields no picture.
  if (!pTool) return nullptr;
  TComPtr<VIVectorObject> element = pTool->CreateElement(0, 0, 0);
  return element ? KRenderPreviewDib(element.Get(), cx, cy) : nullptr;
}

// A button whose SubclassDlgItem failed has no m_hWnd and is passed over, so callers need not test
// each button first.
void KSetButtonCheck(CButton& button, bool bChecked) {
  const int nCheck = bChecked ? BST_CHECKED : BST_UNCHECKED;
  if (button.m_hWnd && button.GetCheck() != nCheck) button.SetCheck(nCheck);
}

namespace {

// An ID the dialog does not have is ignored.
void EnableItem(CWnd* pDialog, UINT nID, bool bEnable) {
  if (CWnd* pItem = pDialog->GetDlgItem(nID)) pItem->EnableWindow(bEnable ? TRUE : FALSE);
}

// A standard edit control sends EN_UPDATE before and EN_CHANGE after it shows new text, so one
// edit can come through twice. The handlers compare with the last value they passed on, which
// makes the second notice cost no redraw.
bool IsEditChange(WORD nCode) { return nCode == EN_CHANGE || nCode == EN_UPDATE; }

}  // namespace

// Two type buttons
// =============================================================================================

BOOL CToolShapeFlagDlg::OnInitDialog() {
  CToolVectorDlg3::OnInitDialog();
  // Any nonzero stored value is folded to 1, so m_nFlag is 0 or 1 from here on; a stored 5 gives
  // 1.
  m_nFlag = KToolProfileInt(kToolOptionsSection, m_pszKey, 0) != 0 ? 1 : 0;
  // This call is also the type test: it sets the option and reports whether the configured tool
  // was the right class. On false the buttons stay plain, and nothing is saved on closing.
  m_bBound = SetToolFlag(m_nFlag != 0);
  if (!m_bBound) return TRUE;
  if (m_first.SubclassDlgItem(m_nFirst, this)) SetupBitmapButton(m_first, m_nFirst, true);
  if (m_second.SubclassDlgItem(m_nSecond, this)) SetupBitmapButton(m_second, m_nSecond, true);
  // The tool already has this value from the call above; Choose is needed here for the check
  // marks, which can be set once the buttons are subclassed.
  Choose(m_nFlag);
  return TRUE;
}

// Sets both buttons outright instead of toggling them, so a click on the one already checked
// leaves it checked.
void CToolShapeFlagDlg::Choose(int nFlag) {
  m_nFlag = nFlag;
  KSetButtonCheck(m_first, nFlag == 0);
  KSetButtonCheck(m_second, nFlag != 0);
  SetToolFlag(nFlag != 0);
}

BOOL CToolShapeFlagDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  // BN_CLICKED is 0, the same high word a menu command carries, so it is the ID comparison that
  // picks out these two buttons.
  if (m_bBound && HIWORD(wParam) == BN_CLICKED && (nID == m_nFirst || nID == m_nSecond)) {
    Choose(nID == m_nSecond ? 1 : 0);
    return TRUE;
  }
  return CToolVectorDlg3::OnCommand(wParam, lParam);
}

BOOL CToolShapeFlagDlg::DestroyWindow() {
  if (m_bBound) KWriteToolProfileInt(kToolOptionsSection, m_pszKey, m_nFlag);
  // With the flag cleared, a repeated call writes nothing and a late click goes to the base class.
  m_bBound = false;
  return CToolVectorDlg3::DestroyWindow();
}

// Looks the tool up at each call instead of keeping a pointer, so nothing here can outlive a tool
// change. The result of the cast is also the answer OnInitDialog uses to bind.
bool CToolRectDlg3::SetToolFlag(bool bOn) {
  auto* pTool = dynamic_cast<CToolRectangle*>(CTool2::GetConfiguredTool());
  if (pTool) pTool->m_bRounded = bOn;
  return pTool != nullptr;
}

bool CToolEllipseDlg3::SetToolFlag(bool bOn) {
  auto* pTool = dynamic_cast<CToolEllipse*>(CTool2::GetConfiguredTool());
  if (pTool) pTool->m_bCreateAsCircle = bOn;
  return pTool != nullptr;
}

// Preview
// =============================================================================================

CToolShapePreviewDlg::CToolShapePreviewDlg() : m_pPreview(std::make_unique<CPreview>()) {}

// Defined here, where CPreview is a complete type: the header merely declares it, and the
// unique_ptr has to delete it.
CToolShapePreviewDlg::~CToolShapePreviewDlg() = default;

// The object exists from construction on, but it has no window until SetupPreview has run.
CWnd& CToolShapePreviewDlg::GetPreview() { return *m_pPreview; }

// Derived dialogs call this after they have bound, so an unbound dialog has a preview without a
// window and the methods below return early.
void CToolShapePreviewDlg::SetupPreview() { m_pPreview->CreateOverDlgItem(IDC_SHAPE_PREVIEW, this); }

void CToolShapePreviewDlg::RedrawPreview() {
  // This test is also needed while the dialog opens: the base OnInitDialog applies the default
  // styles, which leads here through AfterStyleChange before SetupPreview has created the window.
  if (!m_pPreview->m_hWnd || !m_pPreview->IsWindowVisible()) return;
  m_pPreview->Invalidate();
  // Paints now instead of waiting for the message queue to run empty, so the picture keeps up with
  // typing.
  m_pPreview->UpdateWindow();
}

LRESULT CToolShapePreviewDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg != WM_PREVIEW_PAINT) return CToolVectorDlg3::WindowProc(nMsg, wParam, lParam);
  if (!m_pPreview->m_hWnd) return 0;
  RECT rc;
  m_pPreview->GetClientRect(&rc);
  // The size is the client area at this moment, and the shape is built anew from the tool's
  // present fields for each paint; no picture is cached.
  HGLOBAL hDib = KRenderToolShapePreview(dynamic_cast<CToolRubberbandedShape*>(CTool2::GetConfiguredTool()), rc.right - rc.left,
                                         rc.bottom - rc.top);
  if (!hDib) return 0;
  CClientDC dc(m_pPreview.get());
  KDrawPackedDib(&dc, hDib, rc);
  // This handler owns the DIB and may free it only after the drawing has read it.
  KML_GlobalFree(hDib, __FILE__, __LINE__);
  return 0;
}

// Symmetric shape
// =============================================================================================

CToolSymmetricShape* CToolSymmetricShapeDlg::Tool() const {
  // Null while unbound, and also when the configured tool is no longer a symmetric shape, so
  // callers have to test the result.
  return m_bBound ? dynamic_cast<CToolSymmetricShape*>(CTool2::GetConfiguredTool()) : nullptr;
}

BOOL CToolSymmetricShapeDlg::OnInitDialog() {
  CToolShapePreviewDlg::OnInitDialog();
  auto* pTool = dynamic_cast<CToolSymmetricShape*>(CTool2::GetConfiguredTool());
  if (!pTool) return TRUE;
  // Set before the controls are filled because RefreshEnabledControls returns at once while it is
  // false.
  m_bBound = true;
  SetupPreview();
  m_nType = KToolProfileInt(kToolOptionsSection, "PolygonType", 0) != 0 ? 1 : 0;
  pTool->m_bStar = m_nType == 1;
  m_nSides = KToolProfileInt(kToolOptionsSection, "PolygonSides", 3);
  m_sides.Create(IDC_SYMMETRIC_SIDES, this, 3, 100, m_nSides);
  // Read back from the edit, which was created with the range 3 to 100, so that member, tool and
  // field agree on one value.
  m_nSides = m_sides.GetValue();
  pTool->m_nSides = m_nSides;
  const int nPercent = KToolProfileInt(kToolOptionsSection, "PolygonRadius", 50);
  m_radius.Create(IDC_SYMMETRIC_RADIUS, this, 1, 100, nPercent);
  // The setting is a whole per cent and the tool wants a fraction: 50 becomes 0.5.
  m_dRatio = m_radius.GetValue() * 0.01;
  pTool->m_dInnerRatio = m_dRatio;
  if (m_polygon.SubclassDlgItem(IDC_SYMMETRIC_POLYGON, this)) SetupBitmapButton(m_polygon, IDC_SYMMETRIC_POLYGON, true);
  if (m_star.SubclassDlgItem(IDC_SYMMETRIC_STAR, this)) SetupBitmapButton(m_star, IDC_SYMMETRIC_STAR, true);
  // Has to follow the subclassing above, since it sets the check marks and asks m_polygon whether
  // it is enabled.
  RefreshEnabledControls();
  return TRUE;
}

void CToolSymmetricShapeDlg::RefreshEnabledControls() {
  if (!m_bBound) return;
  KSetButtonCheck(m_polygon, m_nType == 0);
  KSetButtonCheck(m_star, m_nType == 1);
  // The inner radius is a star's only.
  EnableItem(this, IDC_SYMMETRIC_RADIUS_LABEL, m_nType == 1 && m_polygon.IsWindowEnabled());
  // The polygon button stands for the whole row here: while it is disabled, the radius stays
  // disabled for a star too.
  if (m_radius.m_hWnd) m_radius.EnableWindow(m_nType == 1 && m_polygon.IsWindowEnabled() ? TRUE : FALSE);
}

void CToolSymmetricShapeDlg::ChooseType(int nType) {
  // The tool is written on a real change alone, while the check marks and the preview below are
  // refreshed either way.
  if (nType != m_nType) {
    m_nType = nType;
    if (CToolSymmetricShape* pTool = Tool()) pTool->m_bStar = nType == 1;
  }
  // A push-like button flips itself: the checked one shows checked again.
  RefreshEnabledControls();
  RedrawPreview();
}

BOOL CToolSymmetricShapeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  CToolSymmetricShape* pTool = Tool();
  if (!pTool) return CToolShapePreviewDlg::OnCommand(wParam, lParam);
  if (nCode == BN_CLICKED && (nID == IDC_SYMMETRIC_POLYGON || nID == IDC_SYMMETRIC_STAR)) {
    ChooseType(nID == IDC_SYMMETRIC_STAR ? 1 : 0);
    return TRUE;
  }
  if (IsEditChange(nCode) && nID == IDC_SYMMETRIC_SIDES && m_sides.m_hWnd) {
    const int nSides = m_sides.GetValue();
    // Drops the repeat notice for the same number, so the preview is redrawn once per new value.
    if (nSides != m_nSides) {
      m_nSides = nSides;
      pTool->m_nSides = nSides;
      RedrawPreview();
    }
    return TRUE;
  }
  if (IsEditChange(nCode) && nID == IDC_SYMMETRIC_RADIUS && m_radius.m_hWnd) {
    const double dRatio = m_radius.GetValue() * 0.01;
    // Comparing doubles exactly works here because both sides come from the same whole number
    // times 0.01, which gives the same bits each time.
    if (dRatio != m_dRatio) {
      m_dRatio = dRatio;
      pTool->m_dInnerRatio = dRatio;
      RedrawPreview();
    }
    return TRUE;
  }
  return CToolShapePreviewDlg::OnCommand(wParam, lParam);
}

BOOL CToolSymmetricShapeDlg::DestroyWindow() {
  // The members are saved rather than the edits' text; they hold what was last passed to the tool.
  if (m_bBound) {
    KWriteToolProfileInt(kToolOptionsSection, "PolygonSides", m_nSides);
    // 0.29 x 100 is 28.999...: rounded, not cut.
    KWriteToolProfileInt(kToolOptionsSection, "PolygonRadius", static_cast<int>(std::lround(m_dRatio * 100.0)));
    KWriteToolProfileInt(kToolOptionsSection, "PolygonType", m_nType);
  }
  m_bBound = false;
  return CToolShapePreviewDlg::DestroyWindow();
}

// Spiral
// =============================================================================================

void CToolSpiralDlg3::AdjustDefaultStyles(SToolDefaultStyle& style) {
  // Read by WriteFirstUseDefaults when the tool has no stored style yet; fields not set here keep
  // the initial values of SToolDefaultStyle.
  style.nFillKind = kPaintNone;
  style.width = CKLength{2.0, 0};
}

CToolSpiral* CToolSpiralDlg3::Tool() const { return m_bBound ? dynamic_cast<CToolSpiral*>(CTool2::GetConfiguredTool()) : nullptr; }

BOOL CToolSpiralDlg3::OnInitDialog() {
  CToolShapePreviewDlg::OnInitDialog();
  auto* pTool = dynamic_cast<CToolSpiral*>(CTool2::GetConfiguredTool());
  if (!pTool) return TRUE;
  m_bBound = true;
  SetupPreview();
  m_revs.Create(IDC_SPIRAL_REVS, this, 1, 100, KToolProfileInt(kToolOptionsSection, "SpiralRevs", 3));
  // As with the sides of the symmetric shape, the edit's own value is used, not the stored one.
  m_nRevs = m_revs.GetValue();
  pTool->m_nRevolutions = m_nRevs;
  m_edges.Create(IDC_SPIRAL_EDGES, this, 3, 360, KToolProfileInt(kToolOptionsSection, "SpiralEdges", 3));
  m_nEdges = m_edges.GetValue();
  pTool->m_nEdges = m_nEdges;
  struct SButton {
    CKelmBitmapButton& button;
    UINT nID;
  };
  // SButton holds references, so the loop subclasses the dialog's own members and not copies of
  // them.
  for (const SButton& b : {SButton{m_square, IDC_SPIRAL_SQUARE}, SButton{m_rounded, IDC_SPIRAL_ROUNDED},
                           SButton{m_linear, IDC_SPIRAL_LINEAR}, SButton{m_log, IDC_SPIRAL_LOG}})
    if (b.button.SubclassDlgItem(b.nID, this)) SetupBitmapButton(b.button, b.nID, true);
  // Comes after the edits and buttons exist, because it checks the one and enables the other.
  // m_nExpansion is still -1 during this call, so neither expansion button is checked until the
  // next line.
  ChooseCorners(KToolProfileInt(kToolOptionsSection, "SpiralType", 1) != 0 ? 1 : 0);
  ChooseExpansion(KToolProfileInt(kToolOptionsSection, "SpiralExpansionType", 0) != 0 ? 1 : 0);
  return TRUE;
}

void CToolSpiralDlg3::RefreshEnabledControls() {
  if (!m_bBound) return;
  KSetButtonCheck(m_square, m_nType == 0);
  KSetButtonCheck(m_rounded, m_nType == 1);
  KSetButtonCheck(m_linear, m_nExpansion == 0);
  KSetButtonCheck(m_log, m_nExpansion == 1);
  // A rounded spiral always has 4 edges a turn.
  const bool bEdges = m_nType == 0 && m_square.IsWindowEnabled();
  EnableItem(this, IDC_SPIRAL_EDGES_LABEL, bEdges);
  if (m_edges.m_hWnd) m_edges.EnableWindow(bEdges ? TRUE : FALSE);
}

// The tool is set before the redraw, because the preview is drawn from the tool and not from
// m_nType.
void CToolSpiralDlg3::ChooseCorners(int nType) {
  m_nType = nType;
  if (CToolSpiral* pTool = Tool()) pTool->m_bSquareCorners = nType == 0;
  RefreshEnabledControls();
  RedrawPreview();
}

void CToolSpiralDlg3::ChooseExpansion(int nType) {
  m_nExpansion = nType;
  if (CToolSpiral* pTool = Tool()) pTool->m_nExpansion = nType;
  RefreshEnabledControls();
  RedrawPreview();
}

BOOL CToolSpiralDlg3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  CToolSpiral* pTool = Tool();
  if (!pTool) return CToolShapePreviewDlg::OnCommand(wParam, lParam);
  if (nCode == BN_CLICKED && (nID == IDC_SPIRAL_SQUARE || nID == IDC_SPIRAL_ROUNDED)) {
    ChooseCorners(nID == IDC_SPIRAL_ROUNDED ? 1 : 0);
    return TRUE;
  }
  if (nCode == BN_CLICKED && (nID == IDC_SPIRAL_LINEAR || nID == IDC_SPIRAL_LOG)) {
    ChooseExpansion(nID == IDC_SPIRAL_LOG ? 1 : 0);
    return TRUE;
  }
  if (IsEditChange(nCode) && (nID == IDC_SPIRAL_EDGES || nID == IDC_SPIRAL_REVS)) {
    // One branch serves both edits: the two references pick the edit and its cached member, and
    // the tool's field is picked the same way below.
    CKNumEdit& edit = nID == IDC_SPIRAL_EDGES ? m_edges : m_revs;
    int& nField = nID == IDC_SPIRAL_EDGES ? m_nEdges : m_nRevs;
    if (edit.m_hWnd && edit.GetValue() != nField) {
      nField = edit.GetValue();
      (nID == IDC_SPIRAL_EDGES ? pTool->m_nEdges : pTool->m_nRevolutions) = nField;
      RedrawPreview();
    }
    return TRUE;
  }
  return CToolShapePreviewDlg::OnCommand(wParam, lParam);
}

BOOL CToolSpiralDlg3::DestroyWindow() {
  if (m_bBound) {
    KWriteToolProfileInt(kToolOptionsSection, "SpiralType", m_nType);
    KWriteToolProfileInt(kToolOptionsSection, "SpiralEdges", m_nEdges);
    KWriteToolProfileInt(kToolOptionsSection, "SpiralRevs", m_nRevs);
    KWriteToolProfileInt(kToolOptionsSection, "SpiralExpansionType", m_nExpansion);
  }
  // Tool() answers null from here on, so messages arriving during the teardown no longer change
  // the tool.
  m_bBound = false;
  return CToolShapePreviewDlg::DestroyWindow();
}

// Preset shapes
// =============================================================================================

CToolShape* CToolPresetShapeDlg3::Tool() const { return m_bBound ? dynamic_cast<CToolShape*>(CTool2::GetConfiguredTool()) : nullptr; }

BOOL CToolPresetShapeDlg3::OnInitDialog() {
  CToolVectorDlg3::OnInitDialog();
  auto* pTool = dynamic_cast<CToolShape*>(CTool2::GetConfiguredTool());
  if (!pTool) return TRUE;
  m_bBound = true;
  m_nCount = GetPresetShapeCache().GetCount();
  // An index beyond the library is kept as stored: the tool then draws nothing.
  m_nIndex = std::max(0, KToolProfileInt(kToolOptionsSection, "PresetShapeType", 0));
  m_grid.SetOwner(this);
  // An empty library still asks for one cell: a count of 0 becomes 1.
  m_list.SetDimensions(3, 3, std::max(m_nCount, 1));
  m_list.Create(&m_grid, IDC_SHAPE_PREVIEW, this);
  m_list.SetCurSel(m_nIndex);
  pTool->m_nPreset = m_nIndex;
  return TRUE;
}

BOOL CToolPresetShapeDlg3::OnCommand(WPARAM wParam, LPARAM lParam) {
  // CBN_SELENDOK comes when a choice is accepted, so moving through the open list does not change
  // the tool.
  if (LOWORD(wParam) == IDC_SHAPE_PREVIEW && HIWORD(wParam) == CBN_SELENDOK) {
    // Without a selection the previous index stays in force.
    if (CToolShape* pTool = Tool(); pTool && m_list.GetCurSel() >= 0) {
      m_nIndex = m_list.GetCurSel();
      pTool->m_nPreset = m_nIndex;
    }
    return TRUE;
  }
  return CToolVectorDlg3::OnCommand(wParam, lParam);
}

LRESULT CToolPresetShapeDlg3::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const int nItem = static_cast<int>(wParam);
  switch (nMsg) {
    case kDropListItemExists:
      // Asks the cache for its count at this moment; m_nCount is the count from when the dialog
      // opened.
      return nItem >= 0 && nItem < GetPresetShapeCache().GetCount() ? TRUE : FALSE;
    case kDropListItemPicture: {
      // lParam points to two ints, the width and then the height of the wanted picture.
      const int* pSize = reinterpret_cast<const int*>(lParam);
      CToolShape* pTool = Tool();
      if (!pSize || !pTool) return 0;
      // The tool's style goes on a copy: the library's shape keeps only its own.
      TComPtr<VIVectorObject> copy = pTool->CreatePresetCopy(nItem);
      return copy ? reinterpret_cast<LRESULT>(KRenderPreviewDib(copy.Get(), pSize[0], pSize[1])) : 0;
    }
    case kDropListItemText: {
      // An item without a shape, or a shape without an ID, ends in 0, meaning no text.
      TComPtr<VIVectorObject> preset = GetPresetShapeCache().GetItem(nItem);
      const CString strId = preset ? CVectorPropertyUtility().GetIdString(preset.Get()) : CString();
      return strId.empty() ? 0 : KNewDropListText(std::string(strId.c_str()));
    }
    default:
      return CToolVectorDlg3::WindowProc(nMsg, wParam, lParam);
  }
}

BOOL CToolPresetShapeDlg3::DestroyWindow() {
  // An index beyond the library goes back as it came: with 12 shapes, a stored 40 is written as 40
  // again unless another shape was picked.
  if (m_bBound) KWriteToolProfileInt(kToolOptionsSection, "PresetShapeType", m_nIndex);
  m_bBound = false;
  return CToolVectorDlg3::DestroyWindow();
}

// Lines
// =============================================================================================

void CToolLineDlg::AdjustDefaultStyles(SToolDefaultStyle& style) {
  // Zero is black as a COLORREF. The stroke kind is left at the struct's own initial value.
  style.crStroke = 0;
  style.nFillKind = kPaintNone;
  style.width = CKLength{2.0, 0};
}
