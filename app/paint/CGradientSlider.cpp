/*
 * Shows a gradient as a bar with a row of stop markers below it, and lets the user drag, add,
 * remove and edit the stops. LoadStops copies the gradient's stops into m_stops; edits change
 * those copies and flag them, and Commit sorts them and writes the result back through the sink or
 * directly. BuildDisplayGradient makes a separate gradient from the same copies for painting, so a
 * drag can be previewed before the real gradient changes. Marker positions depend on the
 * rectangles set by Initialize, which therefore has to run before stops are placed.
 */
#include "app/paint/CGradientSlider.h"

#include <algorithm>
#include <cmath>

#include "app/paint/CSVGStopAttribDlg.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintResources.h"
#include "app/paint/PaintStyles.h"
#include "app/paint/SvgPicture.h"
#include "platform/KResult.h"
#include "platform/SysColors.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

IMPLEMENT_DYNAMIC(CGradientSlider, CWnd)

namespace {
// The offset's value and unit (1 percent, 0 anything else); false without an offset.
bool ReadOffset(VIVectorObject* pStop, double& dValue, int& nUnit) {
  TComPtr<VIVectorProperty> property = pStop->FindProperty(kAttrOffset, kPropertyKindAll);
  if (!property) return false;
  // An offset may be held as a coordinate, a length or a plain number, so each is tried in turn.
  // "25%" gives 25 with unit 1, and 0.25 gives 0.25 with unit 0.
  CKLength length;
  bool bFound = false;
  if (auto c = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get())) {
    c->GetLength(length);
    bFound = true;
  } else if (auto l = KQueryPropertyValue<VIVectorLengthValue>(property.Get())) {
    l->GetLength(length);
    bFound = true;
  } else if (auto r = KQueryPropertyValue<VIVectorRealValue>(property.Get())) {
    length = CKLength(r->GetValue(), kUnitNone);
    bFound = true;
  }
  if (!bFound) return false;
  dValue = length.Value();
  nUnit = length.Unit() == kUnitPercent ? 1 : 0;
  return true;
}

// Writes the property into the element's attributes, dropping one in its style attribute.
void Put(VIVectorObject* pElement, int nAttributeId, const TComPtr<VIVectorProperty>& property) {
  if (!property) throw CKException(kResultOutOfMemory);
  // A style declaration outranks a presentation attribute, so one left behind would hide the value
  // written next.
  pElement->RemoveProperty(nAttributeId, kPropertyKindStyle);
  pElement->AddProperty(property.Get(), kPropertyKindAttribute);
}

bool IsStop(VIVectorObject* pChild) { return pChild && pChild->GetTypeId() == kTypeStop; }
}  // namespace

int KRegisterStopMarkers(StopMarkerRenderer pfnRender) {
  const std::string strFolder = KGetDataFolder();
  // Without a renderer or a data folder nothing is registered and the answer is 0.
  if (!pfnRender || strFolder.empty()) return 0;
  int nRegistered = 0;
  const int n = CGradientSlider::kMarkerSize;
  for (UINT nBitmap : {IDB_STOP_MARKER_SELECTED, IDB_STOP_MARKER})
    if (KRegisterSvgControlBitmap(pfnRender, strFolder + "icons/paint/" + std::to_string(nBitmap) + ".svg", nBitmap, n, n,
                                  RGB(255, 0, 255)))
      ++nRegistered;
  return nRegistered;
}

int KReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children) {
  if (!pGradient) return kResultBadArgument;
  // The caller's vector holds references, so children that are both old and new survive being
  // removed here.
  pGradient->RemoveAllChildren();
  for (const TComPtr<VIVectorObject>& child : children) {
    const int nResult = pGradient->AppendChild(child.Get());
    if (nResult != kResultOk) return nResult;
    child->SetParent(pGradient);
  }
  return kResultOk;
}

// Brings both notations to one scale: 50 with unit 1 and 0.5 with unit 0 both give 0.5. Values
// outside 0 to 1 pass through unclamped.
double KStopOffsetFraction(double dOffset, int nUnit) { return nUnit == 1 ? dOffset / 100.0 : dOffset; }

double CGradientSlider::SStopInfo::Fraction() const { return KStopOffsetFraction(dOffset, nUnit); }

CGradientSlider::CGradientSlider() = default;
CGradientSlider::~CGradientSlider() = default;

void CGradientSlider::AttachGradient(VIVectorObject* pGradient) { m_gradient = pGradient; }

// Answers the marker's left edge, not its centre. With a bar from 5 to 105 and a marker 10 wide,
// nLeft is 0 and 50 percent gives 50, which puts the centre at 55, the middle of the bar.
int CGradientSlider::PercentToX(double dPercent) const {
  const int nWidth = m_rcBar.right - m_rcBar.left;
  const int nLeft = m_rcBar.left - m_nMarkerWidth / 2;
  dPercent = std::clamp(dPercent, 0.0, 100.0);
  return nLeft + static_cast<int>(dPercent * nWidth / 100.0);
}

double CGradientSlider::XToPercent(int x) const {
  const int nWidth = m_rcBar.right - m_rcBar.left;
  const int nLeft = m_rcBar.left - m_nMarkerWidth / 2;
  // The inverse of PercentToX, again for a left edge. The width test also keeps the division below
  // from dividing by zero.
  if (x <= nLeft || nWidth <= 0) return 0.0;
  return std::min(100.0, (x - nLeft) * 100.0 / nWidth);
}

RECT CGradientSlider::GetExtentInHost() const {
  RECT rc{};
  GetWindowRect(&rc);  // in the parent's client area
  // The strip lies below the client area that Initialize measured. With a bar 20 high and markers
  // 12 high the strip ends at 32, so the window must reach 32 below its top.
  rc.bottom = std::max(rc.bottom, rc.top + m_rcStrip.bottom);
  return rc;
}

int CGradientSlider::Initialize() {
  if (const SCtlPicture* pMarker = KFindControlBitmap(IDB_STOP_MARKER_SELECTED)) {
    m_nMarkerWidth = pMarker->cx;
    m_nMarkerHeight = pMarker->cy;
  }
  // The bar takes the client area as it is before MoveWindow enlarges the window below. A second
  // call at the enlarged size would count the marker strip as part of the bar.
  RECT rcClient;
  GetClientRect(&rcClient);
  // Half a marker is left free at both ends, so that markers centred on 0 and 100 percent still
  // fit inside the window.
  m_rcBar = RECT{rcClient.left + m_nMarkerWidth / 2, rcClient.top, rcClient.right - m_nMarkerWidth / 2, rcClient.bottom};
  m_rcStrip = RECT{rcClient.left, rcClient.bottom, rcClient.right, rcClient.bottom + m_nMarkerHeight};
  if (m_gradient) {
    LoadStops();
    BuildDisplayGradient();
  }
  m_nSelected = m_stops.empty() ? -1 : 0;
  m_bInitialized = true;
  const RECT rcExtent = GetExtentInHost();
  MoveWindow(rcExtent);
  Invalidate();
  return kResultOk;
}

void CGradientSlider::SetGradient(VIVectorObject* pGradient) {
  // Ends a drag while the old gradient is still attached, and drops the move instead of writing
  // it. Unlike Initialize, this leaves no stop selected.
  EndDrag(false);
  m_gradient = pGradient;
  m_stops.clear();
  m_others.clear();
  m_nSelected = -1;
  if (m_gradient) LoadStops();
  BuildDisplayGradient();
  m_bInitialized = true;
  Invalidate();
}

void CGradientSlider::LoadStops() {
  m_stops.clear();
  m_others.clear();
  const int nCount = m_gradient->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    m_gradient->GetChildAt(child, i);
    if (!child) throw CKException(kResultFailed);
    if (!IsStop(child.Get())) {
      // Children that are not stops are set aside so that Commit can write them back; otherwise
      // replacing the child list would lose them.
      m_others.push_back(child);
      continue;
    }
    auto info = std::make_unique<SStopInfo>();
    if (auto color = KQueryPropertyValue<VIVectorColorValue>(child->FindProperty(kAttrStopColor, kPropertyKindAll).Get()))
      info->color = color->GetColor();
    if (auto opacity = KQueryPropertyValue<VIVectorRealValue>(child->FindProperty(kAttrStopOpacity, kPropertyKindAll).Get()))
      info->dOpacity = opacity->GetValue();
    if (!ReadOffset(child.Get(), info->dOffset, info->nUnit)) {
      info->dOffset = 0;
      info->nUnit = 0;
    }
    info->nIndex = static_cast<int>(m_stops.size());
    info->stop = child;
    // The position is worked out once here and kept, so whatever changes the offset later must
    // also set x.
    info->x = PercentToX(info->Fraction() * 100.0);
    info->y = m_rcStrip.top;
    m_stops.push_back(std::move(info));
  }
}

void CGradientSlider::BuildDisplayGradient() {
  CVectorPropertyUtility util;
  TComPtr<VIVectorObject> display;
  CreateVectorObject(display, kTypeLinearGradient);
  if (!display) throw CKException(kResultOutOfMemory);
  for (const auto& info : m_stops) {
    SGradientStopSpec spec;
    spec.color = info->color;
    // The stop description takes percentages while m_stops holds opacity as a fraction: 0.5
    // becomes 50. An offset of 1.4 is limited to 100 for display only; the stored value stays.
    spec.dOpacity = info->dOpacity * 100.0;
    spec.dOffset = std::clamp(info->Fraction(), 0.0, 1.0) * 100.0;
    TComPtr<VIVectorObject> stop = util.CreateGradientStop(spec);
    if (!stop || display->AppendChild(stop.Get()) != kResultOk) throw CKException(kResultOutOfMemory);
    stop->SetParent(display.Get());
  }
  m_display = display;
}

bool CGradientSlider::Commit() {
  if (!m_gradient) return false;
  // Stable: equal offsets keep their order.
  const SStopInfo* pSelected = GetSelectedStop();
  // Sorting moves the unique_ptrs, not the objects they own, so pSelected still points at the same
  // stop afterwards.
  std::stable_sort(m_stops.begin(), m_stops.end(),
                   [](const std::unique_ptr<SStopInfo>& a, const std::unique_ptr<SStopInfo>& b) { return a->Fraction() < b->Fraction(); });
  CVectorPropertyUtility util;
  std::vector<TComPtr<VIVectorObject>> children;
  // Runs parallel to the sorted m_stops. The new elements enter the stops only once the gradient
  // has accepted them.
  std::vector<TComPtr<VIVectorObject>> written(m_stops.size());
  for (size_t i = 0; i < m_stops.size(); ++i) {
    SStopInfo& info = *m_stops[i];
    TComPtr<VIVectorObject> stop = info.stop;
    // A changed stop is cloned instead of edited in place. The gradient's own element keeps its
    // old values until the list is replaced, so a refusal can be undone by reading it again.
    if (info.bChanged || !stop) {
      if (stop) {
        stop = stop->CloneObject();
      } else {
        CreateVectorObject(stop, kTypeStop);
        info.bNewColor = info.bNewOpacity = true;
      }
      if (!stop) throw CKException(kResultOutOfMemory);
      Put(stop.Get(), kAttrOffset, util.MakeLengthProperty(kAttrOffset, CKLength(info.dOffset, info.nUnit == 1 ? kUnitPercent : kUnitNone)));
      // Colour and opacity are written only when flagged, so moving a stop does not add attributes
      // it never had.
      if (info.bNewColor) Put(stop.Get(), kAttrStopColor, util.MakeColorProperty(kAttrStopColor, info.color));
      if (info.bNewOpacity) Put(stop.Get(), kAttrStopOpacity, util.MakeOpacityProperty(kAttrStopOpacity, info.dOpacity));
    }
    written[i] = stop;
    children.push_back(stop);
  }
  children.insert(children.end(), m_others.begin(), m_others.end());

  // Nothing to write when the list is the gradient's own.
  bool bSame = m_gradient->GetChildCount() == static_cast<int>(children.size());
  // Compares identity, not content: a cloned stop is a different object, and so is a changed
  // order, so either one counts as a change.
  for (int i = 0; bSame && i < static_cast<int>(children.size()); ++i) {
    TComPtr<VIVectorObject> child;
    m_gradient->GetChildAt(child, i);
    bSame = child.Get() == children[i].Get();
  }
  bool bTaken = true;
  if (!bSame) bTaken = m_pSink ? m_pSink->ReplaceGradientChildren(m_gradient.Get(), children)
                               : KReplaceGradientChildren(m_gradient.Get(), children) == kResultOk;
  if (!bTaken) {
    // Refused: show the gradient as it is.
    LoadStops();
    m_nSelected = m_stops.empty() ? -1 : 0;
  } else {
    // The selection follows the object, not the index. If stop 0 is dragged from 10 to 80 percent
    // past one at 50, it becomes index 1 and stays selected.
    m_nSelected = -1;
    for (size_t i = 0; i < m_stops.size(); ++i) {
      SStopInfo& info = *m_stops[i];
      info.stop = written[i];
      info.bChanged = info.bNewColor = info.bNewOpacity = false;
      info.nIndex = static_cast<int>(i);
      if (&info == pSelected) m_nSelected = static_cast<int>(i);
    }
  }
  BuildDisplayGradient();
  // True only when the gradient was really rewritten; callers use this to decide whether to notify
  // the host.
  return bTaken && !bSame;
}

TComPtr<VIVectorObject> CGradientSlider::GetSelectedStopElement() const {
  // During a drag this is still the element from before the drag, as the clone appears only at
  // Commit.
  const SStopInfo* pInfo = GetSelectedStop();
  return pInfo ? pInfo->stop : TComPtr<VIVectorObject>();
}

bool CGradientSlider::AddStop() {
  SStopValues values;
  values.dOffset = 0;
  if (!KRunStopAttribDialog(this, values)) return false;
  auto info = std::make_unique<SStopInfo>();
  info->color = values.color;
  info->dOpacity = values.dOpacity;
  info->dOffset = values.dOffset;
  // The dialog works in percent, so the offset is stored with unit 1.
  info->nUnit = 1;
  info->x = PercentToX(values.dOffset);
  info->y = m_rcStrip.top;
  info->bChanged = info->bNewColor = info->bNewOpacity = true;
  info->nIndex = static_cast<int>(m_stops.size());
  m_stops.push_back(std::move(info));
  // Selected before Commit, which then carries the selection to the stop's sorted place.
  m_nSelected = static_cast<int>(m_stops.size()) - 1;
  Commit();
  Invalidate();
  return true;
}

bool CGradientSlider::RemoveSelectedStop() {
  if (!GetSelectedStop()) return false;
  m_stops.erase(m_stops.begin() + m_nSelected);
  // Cleared before Commit, as the old index would now name the following stop, or none at all.
  m_nSelected = -1;
  Commit();
  Invalidate();
  return true;
}

void CGradientSlider::Refresh() {
  Commit();
  Invalidate();
}

bool CGradientSlider::WriteShownValues() {
  bool bMissing = false;
  for (const auto& info : m_stops) {
    if (!info->stop) continue;  // a stop not written yet gets both values when it is
    const bool bNoColor = !info->stop->FindProperty(kAttrStopColor, kPropertyKindAll);
    const bool bNoOpacity = !info->stop->FindProperty(kAttrStopOpacity, kPropertyKindAll);
    if (!bNoColor && !bNoOpacity) continue;
    // Combined with the old flags, so a change still waiting to be written is not lost.
    info->bNewColor = info->bNewColor || bNoColor;
    info->bNewOpacity = info->bNewOpacity || bNoOpacity;
    info->bChanged = bMissing = true;
  }
  if (!bMissing) return false;
  const bool bDone = Commit();
  Invalidate();
  return bDone;
}

void CGradientSlider::Notify(WORD nCode) {
  // An explicit host takes precedence over the parent window. SendMessage returns only after the
  // receiver has handled the command.
  CWnd* pHost = m_pHost ? m_pHost : GetParent();
  if (pHost) pHost->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CGradientSlider::SetSelectedStopColor(COLORREF cr) {
  SStopInfo* pInfo = GetSelectedStop();
  // Setting the colour already shown writes nothing and answers false.
  if (!pInfo || pInfo->color == cr) return false;
  pInfo->color = cr;
  pInfo->bNewColor = pInfo->bChanged = true;
  const bool bDone = Commit();
  Invalidate();
  return bDone;
}

bool CGradientSlider::SetSelectedStopOpacity(double dOpacity) {
  SStopInfo* pInfo = GetSelectedStop();
  if (!pInfo || pInfo->dOpacity == dOpacity) return false;
  pInfo->dOpacity = dOpacity;
  pInfo->bNewOpacity = pInfo->bChanged = true;
  const bool bDone = Commit();
  Invalidate();
  return bDone;
}

void CGradientSlider::OnPaint() {
  CPaintDC dc(this);
  RECT rcClient;
  GetClientRect(&rcClient);
  dc.FillSolidRect(&rcClient, GetSysColor(COLOR_BTNFACE));
  const int cx = m_rcBar.right - m_rcBar.left, cy = m_rcBar.bottom - m_rcBar.top - 1;
  if (m_gradient && m_display && cx > 0 && cy > 0) {
    // The bitmap memory belongs to this method once returned, so it is freed right after drawing.
    if (HGLOBAL hDib = KRenderPreviewDib(m_display.Get(), cx, cy)) {
      KDrawPackedDib(&dc, hDib, RECT{m_rcBar.left, 0, m_rcBar.left + cx, cy});
      KML_GlobalFree(hDib, __FILE__, __LINE__);
    }
  }
  const SCtlPicture* pSelected = KFindControlBitmap(IDB_STOP_MARKER_SELECTED);
  const SCtlPicture* pNormal = KFindControlBitmap(IDB_STOP_MARKER);
  // The selected marker last, over its neighbours: while it is dragged it is the drag image.
  for (int i = 0; i < static_cast<int>(m_stops.size()); ++i)
    if (i != m_nSelected && pNormal) KDrawPicture(&dc, *pNormal, m_stops[i]->x, m_stops[i]->y, false);
  if (const SStopInfo* pInfo = GetSelectedStop(); pInfo && pSelected) KDrawPicture(&dc, *pSelected, pInfo->x, pInfo->y, false);
}

int CGradientSlider::HitMarker(POINT pt) const {
  if (!PtInRect(&m_rcStrip, pt)) return -1;
  // The drawn marker grown by a pixel; the selected marker lies on top.
  auto hits = [&](const SStopInfo& info) {
    // PtInRect leaves out the right and bottom edges. A marker at x 40 and 10 wide is hit from 39
    // to 50.
    RECT rc{info.x - 1, info.y - 1, info.x + m_nMarkerWidth + 1, info.y + m_nMarkerHeight + 1};
    return PtInRect(&rc, pt) != FALSE;
  };
  if (const SStopInfo* pSelected = GetSelectedStop(); pSelected && hits(*pSelected)) return m_nSelected;
  for (int i = 0; i < static_cast<int>(m_stops.size()); ++i)
    if (hits(*m_stops[i])) return i;
  return -1;
}

void CGradientSlider::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  // A drag still open is finished first, as its Commit may reorder the stops that HitMarker
  // indexes.
  EndDrag(true);
  const int nHit = HitMarker(pt);
  if (nHit < 0) return;
  const bool bOther = m_nSelected != nHit;
  m_nSelected = nHit;
  if (bOther) Notify(kStopBarSelected);
  // Keeps the marker from jumping to the pointer. With the marker at 40 and the press at 44 this
  // is -4, so a move to 60 puts the marker at 56.
  m_nDragOffset = m_stops[nHit]->x - pt.x;
  m_bMoved = false;
  m_bDragging = true;
  SetCapture();
  Invalidate();
}

void CGradientSlider::OnMouseMove(UINT nFlags, POINT pt) {
  if (!m_bDragging) {
    CWnd::OnMouseMove(nFlags, pt);
    return;
  }
  SStopInfo* pInfo = GetSelectedStop();
  if (!pInfo) return;
  const double dPercent = XToPercent(pt.x + m_nDragOffset);
  // A move that leaves the offset as it is does not count, so a mere click need not write
  // anything.
  if (dPercent == pInfo->Fraction() * 100.0) return;
  m_bMoved = true;
  // Only the copy changes, and it becomes a percentage whatever its unit was. The gradient is
  // written when the drag ends.
  pInfo->dOffset = dPercent;
  pInfo->nUnit = 1;
  pInfo->bChanged = true;
  pInfo->x = PercentToX(dPercent);
  BuildDisplayGradient();
  Invalidate();
}

void CGradientSlider::EndDrag(bool bCommit) {
  if (!m_bDragging) return;
  // Cleared before the capture is released, because the release can bring OnCaptureChanged, which
  // calls back here and must find no drag to end.
  m_bDragging = false;
  const bool bMoved = m_bMoved;
  m_bMoved = false;
  if (GetCapture() == m_hWnd) ReleaseCapture();
  if (bMoved && bCommit) {
    if (Commit()) Notify();
  } else if (bMoved) {
    // A dropped move is undone by reading the stops from the gradient again.
    LoadStops();
    BuildDisplayGradient();
  }
  Invalidate();
}

void CGradientSlider::OnLButtonUp(UINT nFlags, POINT pt) {
  // The stop goes where the button was let go: a busy program hears only some of the moves
  // before the release (the toolkit drops those that come while it is behind).
  if (m_bDragging) OnMouseMove(nFlags, pt);
  EndDrag(true);
}

void CGradientSlider::OnCaptureChanged(CWnd* pWnd) {
  // Losing the mouse ends the drag where the stop was last shown.
  if (pWnd != this) EndDrag(true);
}

void CGradientSlider::EditStop(int nIndex) {
  // HitMarker answers -1 for a click beside the markers.
  if (nIndex < 0) return;
  SStopInfo* pInfo = m_stops[nIndex].get();
  m_nSelected = nIndex;
  SStopValues values;
  values.color = pInfo->color;
  values.dOpacity = pInfo->dOpacity;
  values.dOffset = pInfo->Fraction() * 100.0;
  if (KRunStopAttribDialog(this, values)) {
    // The flags compare against the old values, so they have to be set before those are
    // overwritten.
    pInfo->bNewColor = values.color != pInfo->color;
    pInfo->bNewOpacity = values.dOpacity != pInfo->dOpacity;
    pInfo->color = values.color;
    pInfo->dOpacity = values.dOpacity;
    if (values.dOffset != pInfo->Fraction() * 100.0 || pInfo->bNewColor || pInfo->bNewOpacity) {
      // The notation is kept unless the offset was edited. A stop at 0.25 is shown as 25; if 25
      // comes back it stays 0.25, while 40 is stored as 40 with unit 1.
      if (values.dOffset != pInfo->Fraction() * 100.0) {
        pInfo->dOffset = std::clamp(values.dOffset, 0.0, 100.0);
        pInfo->nUnit = 1;
      }
      pInfo->x = PercentToX(pInfo->Fraction() * 100.0);
      pInfo->bChanged = true;
      if (Commit()) Notify();
    }
  }
  Invalidate();
}

void CGradientSlider::OnLButtonDblClk(UINT /*nFlags*/, POINT pt) {
  // Finishing the drag may sort the stops, so the marker is looked up only afterwards.
  EndDrag(true);
  EditStop(HitMarker(pt));
}

void CGradientSlider::OnRButtonDown(UINT /*nFlags*/, POINT pt) {
  EndDrag(true);
  EditStop(HitMarker(pt));
}

void CGradientSlider::OnDestroy() {
  // Cleared first, so that losing the capture while the window goes away commits nothing.
  m_bDragging = false;
  m_stops.clear();
  m_others.clear();
  m_bInitialized = false;
}
