/*
 * Draws the animation tracks level with the rows of the DOM tree and owns the time axis, that is
 * the scale, the scroll position and the conversion between seconds and pixels, which the ruler
 * uses too. A paint takes the visible rows from the tree, reads each animation's begins and
 * duration, and draws its iterations with their handles. The painted rows are remembered, so that
 * FollowTreeRows can tell when the tree has changed. Hints from the document repaint the tracks or
 * re-apply the animations, and the canvas is redrawn in full only for a time it does not show yet.
 */
#include "app/timeline/CTimelineWnd2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/PaletteHooks.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CMemDC.h"
#include "app/palettes/CDOMDlg.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/anim/AnimationTimingHelpers.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

IMPLEMENT_DYNAMIC(CTimelineWnd2, CWnd)

namespace {

// Rows must run from the widest major interval to the narrowest, as the search in
// KTimelineTickScale depends on it. Each format takes the minutes as an int and then the seconds
// as a double, with enough decimals for the row's major ticks: 0.5 s needs one, 0.25 s two.
constexpr STimelineTickScale kTickTable[] = {
    {60, 30, 10, "%02d:%02.00lf"},
    {30, 15, 5, "%02d:%02.00lf"},
    {20, 10, 2, "%02d:%02.00lf"},
    {15, 5, 1, "%02d:%02.00lf"},
    {10, 5, 1, "%02d:%02.00lf"},
    {5, 2.5, 0.5, "%02d:%02.00lf"},
    {4, 2, 0.5, "%02d:%02.00lf"},
    {3, 1, 0.25, "%02d:%02.00lf"},
    {2, 1, 0.25, "%02d:%02.00lf"},
    {1, 0.5, 0.1, "%02d:%02.00lf"},
    {0.5, 0.25, 0.05, "%02d:%04.01lf"},
    {0.25, 0.125, 0.025, "%02d:%05.02lf"},
    {0.2, 0.1, 0.02, "%02d:%04.01lf"},
    {0.1, 0.05, 0.01, "%02d:%04.01lf"},
    {0.05, 0.025, 0.005, "%02d:%05.02lf"},
    {0.025, 0.025, 0.005, "%02d:%06.03lf"},
    {0.02, 0.01, 0.002, "%02d:%05.02lf"},
    {0.01, 0.005, 0.001, "%02d:%05.02lf"},
    {0.005, 0.005, 0.001, "%02d:%06.03lf"},
    {0.002, 0.002, 0.001, "%02d:%06.03lf"},
    {0.001, 0.001, 0.001, "%02d:%06.03lf"},
};

// Window coordinates far beyond any surface but safe to turn into an int.
constexpr double kCoordLimit = 1e8;

COLORREF Sys(int nIndex) { return KSysColor(nIndex); }

// Drawn in XOR mode over b, the result shows a, since a ^ b ^ b is a. Over other colours it shows
// something else, but a second drawing still restores them.
COLORREF XorColor(COLORREF a, COLORREF b) { return (a ^ b) & 0x00FFFFFF; }

// The weights na and nb must add up to 1 << nShift, or a channel can leave its range. With weights
// 1 and 7 and a shift of 3, channels 0 and 255 give 1785 >> 3 = 223.
COLORREF Blend(COLORREF a, int na, COLORREF b, int nb, int nShift) {
  auto ch = [&](int s) { return ((((a >> s) & 0xFF) * na + ((b >> s) & 0xFF) * nb) >> nShift) & 0xFF; };
  return RGB(ch(0), ch(8), ch(16));
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

double Seconds(const CClockValue& value) { return value.GetValueIn(kClockUnitSeconds); }

bool IsShiftDown(const MSG& msg) {
  const bool bMouse = msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP;
  return (bMouse && (msg.wParam & MK_SHIFT)) || GetKeyState(VK_SHIFT) < 0;
}

void Diamond(CDC& dc, int x, int y, int r) {
  const POINT pts[] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};
  dc.Polygon(pts, 4);
}

void Triangle(CDC& dc, int x, int y, int r, bool bRight) {
  const int tip = bRight ? x + r : x - r;
  const POINT pts[] = {{x, y - r}, {tip, y}, {x, y + r}};
  dc.Polygon(pts, 3);
}

// A solid pen and brush made for one paint.
struct SPenBrush {
  CPen pen;
  CBrush brush;
  SPenBrush(COLORREF crPen, COLORREF crBrush) {
    pen.CreatePen(PS_SOLID, 1, crPen);
    brush.CreateSolidBrush(crBrush);
  }
};

// The entry of the begin list that the instance-th offset value is.
int EntryOfOffset(VIVectorBEValues* pList, int nInstance) {
  if (!pList) return -1;
  int nOffsets = 0;
  CTriggerList& triggers = pList->GetTriggerList();
  for (size_t i = 0; i < triggers.size(); ++i) {
    TComPtr<VIVectorValue> value;
    value.QueryFrom(triggers[i].Get());
    if (!value || value->GetValueType() != CVectorOffsetValue::kTypeId) continue;
    // nInstance counts offset values only, while the returned index counts every entry: in a list
    // of event, 2s, event, 5s, instance 1 is entry 3.
    if (nOffsets++ == nInstance) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Returns the narrowest major interval that still covers more than 80 pixels: the search stops at
// the first row of 80 pixels or less and steps back one. At 100 pixels a second 0.5 s covers 50
// pixels, so the row before it, 1 s, is returned. If even 60 s covers no more than 80 pixels, row
// 0 is used. The 0.001 s row only ends the search and is not returned itself.
STimelineTickScale KTimelineTickScale(double dScale, int* pnRow) {
  int i = 0;
  if (dScale * kTickTable[0].dMajor > 80) {
    for (;;) {
      if (kTickTable[i].dMajor <= 0.001) break;
      ++i;
      if (dScale * kTickTable[i].dMajor <= 80) break;
    }
  }
  if (i > 0) --i;
  if (pnRow) *pnRow = i;
  return kTickTable[i];
}

// Takes the nearest multiple of dInterval, which must not be 0: 1.26 with 0.5 gives 1.5. Rounding
// to milliseconds then turns a product such as 0.30000000000000004 into 0.3, so that times picked
// at the same tick compare equal.
double KTimelineSnap(double t, double dInterval) {
  return std::round(std::floor(t / dInterval + 0.5) * dInterval * 1000.0) / 1000.0;
}

double KTimelineEdgeTime(double t, double dLimit, double dStep, bool bMovingStart, bool bSnap) {
  // A start stays a step before the limit, an end a step after it: the span never shrinks to 0.
  const double dFarthest = bMovingStart ? std::max(0.0, dLimit - dStep) : dLimit + dStep;
  auto keep = [&](double v) { return bMovingStart ? std::min(std::max(0.0, v), dFarthest) : std::max(v, dFarthest); };
  t = keep(t);
  // Snapping never carries the edge past that point.
  return bSnap ? keep(KTimelineSnap(t, dStep)) : t;
}

std::string KTimelineLabel(const char* pszFormat, double dSeconds) {
  const double dClamped = std::clamp(dSeconds, 0.0, 60.0 * INT_MAX / 2);
  char sz[64];
  std::snprintf(sz, sizeof sz, pszFormat, static_cast<int>(dClamped * 0.016666666666666666), std::fmod(dClamped, 60.0));
  std::string s = sz;
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

CSorvaleDoc* KTimelineActiveDocument() {
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  CSorvaleView* pView = hooks.pfnActiveSvgView ? hooks.pfnActiveSvgView() : nullptr;
  return pView ? pView->GetDocument() : nullptr;
}

double GetActiveDocumentTime() {
  CSorvaleDoc* pDoc = KTimelineActiveDocument();
  return pDoc ? pDoc->GetPresentationTime() : 0.0;
}

// begins and entries run in parallel: entries[i] is the position of begins[i] in the begin list,
// or -1 if it is not found there. Begins that are not offsets are left out of both. A duration
// that is indefinite or cannot be read gives dDur 0, and bDurUnresolved tells this from a real
// zero.
STimelineTiming KReadTimelineTiming(VIVectorAnimation* pAnimation) {
  STimelineTiming timing;
  if (!pAnimation) return timing;
  CTriggerCollection list;
  pAnimation->GetBeginList(list, CVectorOffsetValue::kTypeId);
  TComPtr<VIVectorObject> element;
  element.QueryFrom(pAnimation);
  TComPtr<VIVectorBEValues> beginList;
  if (element) beginList = KQueryPropertyValue<VIVectorBEValues>(element->FindProperty(kAttrBegin, kPropertyKindAll).Get());
  for (int i = 0; i < list.GetCount(); ++i) {
    TComPtr<VIVectorOffsetValue> offset;
    offset.QueryFrom(list.GetAt(i));
    if (!offset) continue;
    timing.begins.push_back(Seconds(offset->GetOffset()));
    timing.entries.push_back(EntryOfOffset(beginList.Get(), static_cast<int>(timing.begins.size()) - 1));
  }
  CClockValue dur;
  bool bIndefinite = true;
  const int nDur = pAnimation->GetDur(dur, bIndefinite);
  timing.bDurRead = nDur == 0;
  timing.bDurUnresolved = nDur != 0 || bIndefinite;
  timing.dDur = nDur == 0 && !bIndefinite ? std::max(0.0, Seconds(dur)) : 0.0;
  return timing;
}

CTimelineWnd2::CTimelineWnd2() {
  m_pFont = new CFont;
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  m_pFont->CreateFontIndirect(&lf);
}

CTimelineWnd2::~CTimelineWnd2() { delete m_pFont; }

// The time axis
// ============================================================================================

double CTimelineWnd2::TimeToX(double dSeconds) const {
  // The result keeps its fraction. The 1e-9 lifts a value that rounding left just under a whole
  // pixel, so that truncation does not move it one pixel to the left.
  return dSeconds * m_dScale - (m_hWnd ? GetScrollPos(SB_HORZ) : 0) + 1e-9;
}

// Inverse of TimeToX, cut to whole milliseconds: at 100 pixels a second and scroll position 50, x
// = 150 gives 2 s. The cut means the way back is not exact: at 300 pixels a second x = 1 gives
// 0.003 s, which lies at pixel 0.
double CTimelineWnd2::XToTime(double x) const {
  const double nPos = m_hWnd ? GetScrollPos(SB_HORZ) : 0;
  return std::trunc((nPos + x) * 1000.0 / m_dScale) * 0.001;
}

int CTimelineWnd2::XOf(double dSeconds) const {
  // Clamped first, as converting a double outside the range of int is undefined.
  return static_cast<int>(std::clamp(TimeToX(dSeconds), -kCoordLimit, kCoordLimit));
}

void CTimelineWnd2::SetScale(double dPixelsPerSecond) {
  // Written this way round, the test rejects NaN as well as zero and negative scales; XToTime
  // divides by the scale.
  if (!(dPixelsPerSecond > 0)) return;
  m_dScale = dPixelsPerSecond;
  UpdateScrollRange(0);
}

void CTimelineWnd2::UpdateScrollRange(double dMinimumEnd) {
  if (!m_hWnd) return;
  const double dExtent = std::max({dMinimumEnd, GetActiveDocumentTime(), GetLatestAnimationEnd()});
  RECT rc;
  GetClientRect(&rc);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  GetScrollInfo(SB_HORZ, &si, SIF_ALL);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nPage = static_cast<UINT>(std::max<LONG>(0, rc.right - rc.left));
  // Clamped before the conversion: a huge begin never overflows the range.
  si.nMax = static_cast<int>(std::clamp(dExtent * m_dScale, 0.0, static_cast<double>(INT_MAX / 2)));
  SetScrollInfo(SB_HORZ, &si, TRUE);
}

// Counts one simple duration from each begin, so repeats do not lengthen the result: begins 1 and
// 4 with 2 s give 6. Durations that are unread or indefinite are passed over.
double CTimelineWnd2::GetLatestAnimationEnd() {
  CDOMTreeCtrl* pTree = Tree();
  if (!pTree) return 0;
  double dEnd = 0;
  for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextVisibleItem(h)) {
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(pTree->GetItemElement(h));
    if (!animation) continue;
    const STimelineTiming timing = KReadTimelineTiming(animation.Get());
    if (!timing.bDurRead || timing.bDurUnresolved) continue;
    for (double b : timing.begins) dEnd = std::max(dEnd, b + timing.dDur);
  }
  return dEnd;
}

CDOMTreeCtrl* CTimelineWnd2::Tree() const { return m_pDlg ? m_pDlg->GetCurrentTree() : nullptr; }

// Tree and tracks are separate windows, so the row is carried over by way of screen coordinates,
// which keeps a track level with its item wherever the two stand. On false, nTop and nBottom are
// left untouched.
bool CTimelineWnd2::RowOfItem(CDOMTreeCtrl* pTree, HTREEITEM hItem, int& nTop, int& nBottom) const {
  RECT rcItem;
  if (!pTree->GetItemRect(hItem, &rcItem, FALSE)) return false;
  POINT top{0, rcItem.top}, bottom{0, rcItem.bottom};
  pTree->ClientToScreen(&top);
  pTree->ClientToScreen(&bottom);
  ScreenToClient(&top);
  ScreenToClient(&bottom);
  nTop = top.y;
  nBottom = bottom.y;
  return true;
}

std::vector<CTimelineWnd2::SRow> CTimelineWnd2::VisibleRows(CDOMTreeCtrl* pTree, const RECT& rc) const {
  std::vector<SRow> rows;
  for (HTREEITEM h = pTree->GetFirstVisibleItem(); h; h = pTree->GetNextVisibleItem(h)) {
    int nTop = 0, nBottom = 0;
    if (!RowOfItem(pTree, h, nTop, nBottom) || nBottom <= rc.top || nTop >= rc.bottom) continue;
    const bool bSelected = (pTree->GetItemState(h, TVIS_SELECTED | TVIS_BOLD) & (TVIS_SELECTED | TVIS_BOLD)) != 0;
    rows.push_back(SRow{pTree->GetItemElement(h), nTop, nBottom, bSelected});
  }
  return rows;
}

// Repaints only if the rows differ from those last painted. Without a document or a tree window
// the list is empty, which is also how PaintTracks leaves m_paintedRows then.
void CTimelineWnd2::FollowTreeRows() {
  if (!m_hWnd) return;
  CDOMTreeCtrl* pTree = Tree();
  RECT rc;
  GetClientRect(&rc);
  const std::vector<SRow> rows = pTree && pTree->m_hWnd && KTimelineActiveDocument() ? VisibleRows(pTree, rc) : std::vector<SRow>();
  if (rows == m_paintedRows) return;
  UpdateScrollRange(0);
  Invalidate(FALSE);
}

// Runs its own message loop and returns only when the drag is over. fnMove gets the point in
// pWnd's client coordinates, the Shift state, and true only for the left button's release. Lost
// capture or focus, a close message, or a right release if bEndOnRightUp is set end the drag
// without a last call.
void KTimelineDragLoop(CWnd* pWnd, const std::function<void(POINT, bool, bool)>& fnMove, bool bEndOnRightUp) {
  HWND hPrevious = GetCapture();
  pWnd->SetCapture();
  POINT last;
  GetCursorPos(&last);
  for (;;) {
    MSG msg;
    if (!KNextDragMessage(&msg, &last)) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP) {
      POINT pt = msg.pt;
      pWnd->ScreenToClient(&pt);
      const bool bEnd = msg.message == WM_LBUTTONUP;
      fnMove(pt, IsShiftDown(msg), bEnd);
      if (bEnd) break;
    } else if (msg.message == WM_CAPTURECHANGED || msg.message == WM_KILLFOCUS || msg.message == WM_CLOSE ||
               (bEndOnRightUp && msg.message == WM_RBUTTONUP)) {
      break;
    } else {
      DispatchMessage(&msg);
    }
    // fnMove or a dispatched message may have taken the capture away, and without it the release
    // might never arrive here.
    if (GetCapture() != pWnd) break;
  }
  if (GetCapture() == pWnd) ReleaseCapture();
  if (hPrevious && hPrevious != pWnd) ::SetCapture(hPrevious);
}

CWnd* CTimelineWnd2::Ruler() const { return m_pDlg ? &m_pDlg->GetRuler() : nullptr; }

bool CTimelineWnd2::IsModeChecked() const { return m_pDlg && m_pDlg->IsAnimationModeChecked(); }

void CTimelineWnd2::SetCurrentTime(double dSeconds, bool bRedraw) {
  CSorvaleDoc* pDoc = KTimelineActiveDocument();
  CTimelineRulerWnd* pRuler = m_pDlg ? &m_pDlg->GetRuler() : nullptr;
  const bool bRuler = pRuler && pRuler->m_hWnd;
  if (bRedraw) {
    // The marker and the line are XOR drawings that read the time from the document. This first
    // pair of calls erases them at the old time, so it must come before SetPresentationTime; the
    // second pair draws them at the new one.
    if (bRuler) pRuler->DrawTimeMarker(nullptr);
    DrawTimeLine(nullptr);
  }
  if (pDoc) pDoc->SetPresentationTime(dSeconds);
  if (bRedraw) {
    if (bRuler) pRuler->DrawTimeMarker(nullptr);
    DrawTimeLine(nullptr);
    // A time picked is drawn afresh, also the one shown already.
    m_pShownDoc = nullptr;
    // Sent after the reset above, so that OnPresTimeChange finds no shown document and redraws the
    // canvas.
    if (pDoc) pDoc->BroadcastPresTimeChange(dSeconds);
  }
}

void CTimelineWnd2::DrawTimeLine(CDC* pDC) {
  if (!m_hWnd) return;
  CClientDC* pOwn = nullptr;
  try {
    if (!pDC) pDC = pOwn = new CClientDC(this);
    RECT rc;
    GetClientRect(&rc);
    const double dx = TimeToX(GetActiveDocumentTime());
    if (dx >= rc.left && dx < rc.right) {
      const int x = static_cast<int>(dx);
      CPen pen;
      pen.CreatePen(PS_SOLID, 1, XorColor(Sys(COLOR_WINDOW), Sys(IsModeChecked() ? COLOR_HIGHLIGHT : COLOR_BTNTEXT)));
      // Declared after the pen, so that the old pen is selected again before this one is
      // destroyed.
      CAutoRestoreDCPen restorePen(pDC);
      CAutoRestoreDCROP2 restoreRop(pDC);
      pDC->SelectObject(&pen);
      pDC->SetROP2(R2_XORPEN);
      pDC->MoveTo(x, rc.top);
      pDC->LineTo(x, rc.bottom);
    }
  } catch (...) {
  }
  delete pOwn;
}

// Hints
// ============================================================================================

void CTimelineWnd2::ReapplyAndRedraw() {
  CSorvaleDoc* pDoc = KTimelineActiveDocument();
  if (!pDoc) return;
  pDoc->ReapplyAnimations();
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  CSorvaleView* pView = hooks.pfnActiveSvgView ? hooks.pfnActiveSvgView() : nullptr;
  if (!pView || !pView->m_hWnd) return;
  RECT rc;
  pView->GetClientRect(&rc);
  pView->InvalidateViewRect(rc);
  pView->Invalidate(TRUE);
  pView->UpdateWindow();
}

// A change of what the drawing shows re-applies the animations at the current time, so that an
// edited element shows its animated values; the change's own refresh repaints what it touched,
// so a selection click does not redraw the whole canvas. The tracks follow timing edits.
void CTimelineWnd2::OnDocViewChange(const CUIHintDocViewChange&) {
  if (CSorvaleDoc* pDoc = KTimelineActiveDocument()) pDoc->ReapplyAnimations();
  if (m_hWnd) Invalidate(FALSE);
}

// A new presentation time redraws the canvas at that time. An edit announces the time it was
// made at, which the canvas already shows: that re-applies the animations and leaves the
// repaint to the edit's own refresh, so one property edit does not render the whole canvas.
void CTimelineWnd2::OnPresTimeChange(const CUIHintPresTimeChange& hint) {
  CSorvaleDoc* pDoc = KTimelineActiveDocument();
  if (pDoc && pDoc == m_pShownDoc && hint.m_dTime == m_dShownTime) {
    pDoc->ReapplyAnimations();
    if (m_hWnd) Invalidate(FALSE);
    return;
  }
  m_pShownDoc = pDoc;
  m_dShownTime = hint.m_dTime;
  ReapplyAndRedraw();
}

void CTimelineWnd2::OnDOMChange(const CUIHintDOMChange&) {
  if (m_hWnd) Invalidate(FALSE);
}

// A drawing that becomes active is shown by its canvas at its current time: an edit that
// announces that time later needs no whole redraw.
void CTimelineWnd2::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  if (hint.m_bActivated && !hint.m_bClosing) {
    if (auto* pDoc = dynamic_cast<CSorvaleDoc*>(hint.m_pDoc)) {
      m_pShownDoc = pDoc;
      m_dShownTime = pDoc->GetAnimationManager().GetCurrentTime();
    }
  } else if (hint.m_pDoc == m_pShownDoc) {
    // The pointer serves only for comparison here. Clearing it also keeps a later document at the
    // same address from passing for the one already shown.
    m_pShownDoc = nullptr;
  }
  if (m_hWnd) Invalidate(FALSE);
}

// Messages
// ============================================================================================

BOOL CTimelineWnd2::OnEraseBkgnd(CDC*) { return TRUE; }

void CTimelineWnd2::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateScrollRange(0);
}

void CTimelineWnd2::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  GetScrollInfo(SB_HORZ, &si, SIF_ALL);
  const int nPage = static_cast<int>(si.nPage);
  long long nNew = si.nPos;
  switch (nSBCode) {
    case SB_LINELEFT: nNew -= nPage / 10; break;
    case SB_LINERIGHT: nNew += nPage / 10; break;
    case SB_PAGELEFT: nNew -= nPage; break;
    case SB_PAGERIGHT: nNew += nPage; break;
    case SB_THUMBPOSITION:
    // The position in the message holds only 16 bits, so tracking takes the 32-bit one from the
    // scroll info.
    case SB_THUMBTRACK: nNew = nSBCode == SB_THUMBTRACK ? si.nTrackPos : static_cast<int>(nPos); break;
    case SB_LEFT: nNew = si.nMin; break;
    case SB_RIGHT: nNew = si.nMax; break;
    default: return;
  }
  // The inner max keeps the upper bound from falling below the lower one, which clamp does not
  // allow. Working in long long keeps the sums above from overflowing.
  nNew = std::clamp<long long>(nNew, si.nMin, std::max(si.nMin, GetScrollLimit(SB_HORZ)));
  si.fMask = SIF_ALL;
  si.nPos = static_cast<int>(nNew);
  SetScrollInfo(SB_HORZ, &si, TRUE);
  Invalidate(FALSE);
  // The ruler takes its offset from this window's scroll bar, so it has to be repainted along with
  // the tracks.
  if (CWnd* pRuler = Ruler(); pRuler && pRuler->m_hWnd) pRuler->Invalidate(FALSE);
  CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTimelineWnd2::OnPaint() {
  try {
    CDCVirtual dc(this);
    if (dc.IsReady()) PaintTracks(dc);
  } catch (...) {
  }
  ValidateRect(nullptr);
}

// Paint
// ============================================================================================

void CTimelineWnd2::PaintTracks(CDC& dc) {
  RECT rc;
  GetClientRect(&rc);
  // Cleared before the early returns, so that FollowTreeRows compares with an empty list when no
  // rows were painted.
  m_paintedRows.clear();
  if (!KTimelineActiveDocument()) {
    dc.FillSolidRect(&rc, Sys(COLOR_BTNFACE));
    return;
  }
  dc.FillSolidRect(&rc, Sys(COLOR_WINDOW));
  CDOMTreeCtrl* pTree = Tree();
  if (!pTree || !pTree->m_hWnd) {
    DrawTimeLine(&dc);
    return;
  }
  CAutoRestoreDCFont restoreFont(&dc);
  CAutoRestoreDCBrush restoreBrush(&dc);
  CAutoRestoreDCPen restorePen(&dc);
  if (m_pFont && m_pFont->IsCreated()) dc.SelectObject(m_pFont);

  // The grid: a line at every major interval.
  const COLORREF crGrid = Blend(Sys(COLOR_WINDOWTEXT), 1, Sys(COLOR_WINDOW), 7, 3);
  CPen gridPen;
  gridPen.CreatePen(PS_SOLID, 1, crGrid);
  const STimelineTickScale tick = KTimelineTickScale(m_dScale);
  dc.SelectObject(&gridPen);
  const double tLeft = XToTime(rc.left);
  // k counts major intervals: with the left edge at 7 s and majors 5 s apart it starts at 2, the
  // line at 10 s. The 1e-9 keeps a line that falls on the edge itself.
  for (double k = std::ceil(tLeft / tick.dMajor - 1e-9);; k += 1) {
    const int x = XOf(k * tick.dMajor);
    if (x >= rc.right) break;
    if (x < rc.left) continue;
    dc.MoveTo(x, rc.top);
    dc.LineTo(x, rc.bottom);
  }

  m_paintedRows = VisibleRows(pTree, rc);
  for (const SRow& row : m_paintedRows) {
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(row.pElement);
    if (!animation) continue;
    RECT band{rc.left, row.nTop + 2, rc.right, row.nBottom - 3};
    // Makes the height of the band odd, so that it has one middle pixel row for the handles: an
    // item from 0 to 17 gives a band from 2 to 15, whose rows 2 to 14 centre on 8.
    if ((row.nBottom - band.top) % 2 != 0) band.bottom += 1;
    PaintRow(dc, animation.Get(), band, row.bSelected, rc);
  }
  // Comes last, since XOR works on the finished pixels: with something painted over the line, the
  // next erasing call would draw it instead.
  DrawTimeLine(&dc);
}

void CTimelineWnd2::PaintRow(CDC& dc, VIVectorAnimation* pAnimation, const RECT& band, bool bSelected, const RECT& rc) {
  const STimelineTiming timing = KReadTimelineTiming(pAnimation);
  const double d = timing.dDur;
  TComPtr<VIVectorValueListValue> values = GetValuesList(pAnimation);
  TComPtr<VIVectorListOfNumbersValue> keyTimes;
  TComPtr<VIVectorValue> from, to, by;
  if (values) {
    keyTimes = GetKeyTimesList(pAnimation);
  } else {
    pAnimation->GetFrom(from);
    pAnimation->GetTo(to);
    if (!to) pAnimation->GetBy(by);
  }
  TComPtr<VIVectorObject> element;
  element.QueryFrom(pAnimation);
  const bool bSet = element && element->GetTypeId() == kTypeSet;
  // The to value of a set element applies from its begin on, so it gets a start handle and no end
  // handle. Other animations with only to or by get an end handle alone.
  const bool bStartHandle = values || from || (to && bSet);
  const bool bEndHandle = (values || to || by) && !bSet;
  const double dNow = GetActiveDocumentTime();
  const int mid = (band.top + band.bottom) / 2;

  const COLORREF crGrid = Blend(Sys(COLOR_WINDOWTEXT), 1, Sys(COLOR_WINDOW), 7, 3);
  const COLORREF crTint = Blend(Sys(COLOR_WINDOW), 3, Sys(COLOR_HIGHLIGHT), 1, 2);
  SPenBrush box(Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNTEXT), Sys(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNHIGHLIGHT));
  // [first iteration, repeat]
  SPenBrush segment[2] = {
      SPenBrush(Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNTEXT), Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE)),
      SPenBrush(Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW), bSelected ? crTint : Sys(COLOR_BTNHIGHLIGHT))};
  SPenBrush marker[2] = {
      SPenBrush(Sys(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT), Sys(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT)),
      SPenBrush(Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW), bSelected ? crTint : Sys(COLOR_BTNHIGHLIGHT))};
  CPen gridPen;
  gridPen.CreatePen(PS_SOLID, 1, crGrid);
  const double tRight = XToTime(rc.right);

  // The handle's pen: the marker pen when its top point lies inside the segment.
  auto handlePen = [&](int x, const RECT& rcSegment, int nColours) -> CPen* {
    const bool bInside = x >= rcSegment.left && x < rcSegment.right && mid - 3 >= rcSegment.top && mid - 3 < rcSegment.bottom;
    return bInside ? &marker[nColours].pen : &gridPen;
  };

  for (size_t i = 0; i < timing.begins.size(); ++i) {
    const double b = timing.begins[i];
    CClockValue active;
    bool bIndefinite = false;
    double A = 0;
    // A call that fails counts as indefinite too.
    if (pAnimation->GetActiveDuration(active, bIndefinite, static_cast<int>(i)) != 0) bIndefinite = true;
    // An indefinite active duration draws its bar to the ruler's end.
    A = bIndefinite ? kIndefiniteSeconds : Seconds(active);
    // With no length to span, the begin is a lone diamond, with a larger one behind it when the
    // current time is there.
    if (std::abs(A) < 1e-6) {
      const int x = XOf(b);
      CPen pen;
      pen.CreatePen(PS_SOLID, 1, Sys(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
      dc.SelectObject(&pen);
      CBrush brush;
      if (Near(dNow, b)) {
        brush.CreateSolidBrush(Sys(bSelected ? COLOR_GRADIENTACTIVECAPTION : COLOR_BTNSHADOW));
        dc.SelectObject(&brush);
        Diamond(dc, x, mid, 5);
      } else {
        brush.CreateSolidBrush(Sys(bSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        dc.SelectObject(&brush);
      }
      Diamond(dc, x, mid, 3);
      // Stock objects take the place of the local pen and brush before these are destroyed, as GDI
      // does not delete an object that is still selected.
      dc.SelectStockObject(BLACK_PEN);
      dc.SelectStockObject(WHITE_BRUSH);
      continue;
    }
    // Rectangle leaves out its right column, hence the added 1: begin 1 and length 2 at 100 pixels
    // a second, unscrolled, give 100 to 301.
    const RECT rcBox{std::max<LONG>(rc.left, XOf(b)), band.top - 2, std::min<LONG>(XOf(b + A), rc.right) + 1, band.bottom + 2};
    dc.SelectObject(&box.pen);
    dc.SelectObject(&box.brush);
    dc.Rectangle(&rcBox);

    // Iterations. A zero simple duration draws one segment over the active interval; iterations
    // narrower than a pixel merge into one run, so the loop is bounded by the visible pixels.
    const double dEndActive = b + A;
    const bool bMerged = d * m_dScale < 1.0;
    auto drawIteration = [&](double s, double dLength, bool bFirst, bool bDrawEnd) {
      const int nColours = bFirst ? 0 : 1;
      const int xs = XOf(s);
      RECT rcSeg{std::max<LONG>(rc.left, xs), band.top, std::min<LONG>(std::min<LONG>(XOf(s + dLength), rc.right) + 1, rcBox.right),
                 band.bottom};
      dc.SelectObject(&segment[nColours].pen);
      dc.SelectObject(&segment[nColours].brush);
      dc.Rectangle(&rcSeg);
      dc.SelectObject(&marker[nColours].pen);
      if (Near(dNow, s)) {
        dc.SelectStockObject(HOLLOW_BRUSH);
        Triangle(dc, xs, mid, 5, true);
      }
      if (bStartHandle) {
        dc.SelectObject(handlePen(xs, rcSeg, nColours));
        dc.SelectObject(&marker[nColours].brush);
        Triangle(dc, xs, mid, 3, true);
      }
      if (bDrawEnd) {
        const int xe = XOf(s + dLength);
        if (Near(dNow, s + dLength)) {
          dc.SelectObject(&marker[nColours].pen);
          dc.SelectStockObject(HOLLOW_BRUSH);
          Triangle(dc, xe, mid, 5, false);
        }
        if (bEndHandle) {
          dc.SelectObject(handlePen(xe, rcSeg, nColours));
          dc.SelectObject(&marker[nColours].brush);
          Triangle(dc, xe, mid, 3, false);
        }
      }
      if (!values || dLength <= 0) return;
      const bool bExplicit = keyTimes && keyTimes->GetCount() > 0;
      const int n = bExplicit ? keyTimes->GetCount() : values->GetCount();
      // The first and last values are left out, as the start and end handles stand there. Five
      // values over 4 s from 0 fall at 1, 2 and 3 s, while key times are fractions of the
      // iteration's length. With n of 2 or less the loop does not run, so n - 1 is never 0 in the
      // division.
      for (int k = 1; k <= n - 2; ++k) {
        const double t = bExplicit ? s + keyTimes->GetAt(k) * dLength : s + k * dLength / (n - 1);
        if (!(bFirst || t < dEndActive)) continue;
        const int x = XOf(t);
        if (Near(dNow, t)) {
          dc.SelectObject(&marker[nColours].pen);
          if (bExplicit)
            dc.SelectStockObject(HOLLOW_BRUSH);
          else
            dc.SelectObject(&marker[nColours].brush);
          Diamond(dc, x, mid, 5);
        }
        dc.SelectObject(handlePen(x, rcSeg, nColours));
        // Filled diamonds stand for explicit key times, hollow ones for values spread evenly.
        if (bExplicit)
          dc.SelectObject(&marker[nColours].brush);
        else
          dc.SelectStockObject(HOLLOW_BRUSH);
        Diamond(dc, x, mid, 3);
      }
    };

    if (d <= 0) {
      drawIteration(b, std::min(A, tRight - b + 1.0 / m_dScale), i == 0, A < kIndefiniteSeconds);
    } else {
      // The first begin shows its end mark even where the active duration cuts the iteration
      // short; later begins show it only if the iteration fits.
      drawIteration(b, d, true, i == 0 || b + d <= dEndActive + 1e-9);
      double s = b + d;
      // Skip the iterations left of the window without walking them one by one.
      const double tLeft = XToTime(rc.left);
      // With b = 1, d = 2 and the left edge at 10 s, s becomes 9, the start of the iteration that
      // spans the edge.
      if (s + d < tLeft) s = b + std::floor((tLeft - b) / d) * d;
      if (bMerged && s < dEndActive && s < tRight) {
        drawIteration(s, std::min(dEndActive, tRight) - s, false, false);
      } else {
        // Adding d again and again drifts: ten steps of 0.1 sum to slightly less than 1. The 1e-9
        // keeps that from starting one more iteration at the active end, and lets the last full
        // one still show its end mark.
        for (; s < dEndActive - 1e-9 && s < tRight; s += d) drawIteration(s, d, false, s + d <= dEndActive + 1e-9);
      }
    }
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
  }
  // The pens and brushes made above are destroyed on return, so none of them may stay selected.
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
}
