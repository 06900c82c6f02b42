// Mouse editing of the timeline's bars: a click on the first iteration of a begin instance
// grabs the whole bar, its start, its end or an inner key frame, and the drag ends in one
// property-set command on the animation element.

#include <algorithm>
#include <cmath>

#include "app/commands/CCmdVectorPropertySet.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/timeline/CTimelineWnd2.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CMemDC.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/anim/AnimationTimingHelpers.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// Drawn with R2_XORPEN over colour b this shows colour a, since b ^ (a ^ b) = a, and drawn a
// second time it restores b. The mask drops the byte above the three colour channels.
COLORREF XorOf(int a, int b) { return (KSysColor(a) ^ KSysColor(b)) & 0x00FFFFFF; }

// The exclusive-or feedback of a drag: a context of the window with a one-pixel pen of the
// colour, a hollow brush and R2_XORPEN, all put back when it ends.
struct SXorFeedback {
  CClientDC dc;
  // The restorers are declared after the context, so they are destroyed, and put its old state
  // back, before it is released.
  CAutoRestoreDCPen restorePen{&dc};
  CAutoRestoreDCBrush restoreBrush{&dc};
  CAutoRestoreDCROP2 restoreRop{&dc};
  CPen pen;
  SXorFeedback(CWnd* pWnd, COLORREF cr) : dc(pWnd) {
    pen.CreatePen(PS_SOLID, 1, cr);
    dc.SelectObject(&pen);
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.SetROP2(R2_XORPEN);
  }
  // Erases the outline of the last time, draws the one of the new time and presents both.
  template <class FOutline>
  void Replace(FOutline outline, double t, double& dLast) {
    // Exclusive-or makes the order of the two calls irrelevant. On the first call nothing has been
    // drawn at dLast yet, so that call inverts the pixels at the starting place; they stay
    // inverted until the repaint after the drag.
    outline(t);
    outline(dLast);
    dc.Flush();
    dLast = t;
  }
};

void Diamond(CDC& dc, int x, int y, int r) {
  const POINT pts[] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};
  dc.Polygon(pts, 4);
}

// A clone of the element's property of the attribute, or null.
TComPtr<VIVectorProperty> CloneOf(VIVectorObject* pElement, int nAttribute) {
  // Callers put the new value into the duplicate and pass it to RunCommand, so the change reaches
  // the element as a command.
  TComPtr<VIVectorProperty> property = pElement ? pElement->FindProperty(nAttribute, kPropertyKindAll) : TComPtr<VIVectorProperty>();
  return property ? property->Duplicate() : TComPtr<VIVectorProperty>();
}

}  // namespace

// Hit tests
// ============================================================================================

VIVectorObject* CTimelineWnd2::HitTestRow(int y, RECT* pItem, bool* pbSelected) {
  // Looks the row up in the tree, because the tracks have no rows of their own. A row includes its
  // top and excludes its bottom, so a y on a shared edge belongs to the lower row. The out
  // parameters are written only when a row is hit.
  CDOMTreeCtrl* pTree = Tree();
  if (!pTree || !pTree->m_hWnd || !m_hWnd) return nullptr;
  RECT rc;
  GetClientRect(&rc);
  if (y < rc.top || y >= rc.bottom) return nullptr;
  for (HTREEITEM h = pTree->GetFirstVisibleItem(); h; h = pTree->GetNextVisibleItem(h)) {
    POINT top{0, 0}, bottom{0, 0};
    if (!RowOfItem(pTree, h, top.y, bottom.y) || y < top.y || y >= bottom.y) continue;
    if (pItem) *pItem = RECT{rc.left, top.y, rc.right, bottom.y};
    // A bold item counts as selected too.
    if (pbSelected) *pbSelected = (pTree->GetItemState(h, TVIS_SELECTED | TVIS_BOLD) & (TVIS_SELECTED | TVIS_BOLD)) != 0;
    return pTree->GetItemElement(h);
  }
  return nullptr;
}

// Returns an index into the timing's begins. The first match wins, so where bars overlap the
// earlier entry of the list is grabbed. Only one duration is tested after each begin, which leaves
// repeats out.
int CTimelineWnd2::HitTestBeginInstance(VIVectorAnimation* pAnimation, double t) {
  const STimelineTiming timing = KReadTimelineTiming(pAnimation);
  // An unresolved duration runs without end: the whole bar right of its begin can be grabbed.
  const double d = timing.bDurUnresolved ? kIndefiniteSeconds : timing.dDur;
  // Two pixels expressed as time. At 100 pixels a second this is 0.02 s, so a bar from 1 s to 3 s
  // is hit from 0.98 s to 3.02 s.
  const double tol2 = XToTime(2) - XToTime(0);
  for (size_t i = 0; i < timing.begins.size(); ++i) {
    const double o = timing.begins[i];
    if (o - tol2 <= t && t <= o + d + tol2) return static_cast<int>(i);
    // Keeps at least a millisecond of tolerance: beyond 2000 pixels a second, two pixels are less
    // than that.
    if (timing.bDurUnresolved && o - 0.001 <= t && t <= o + d + 0.001) return static_cast<int>(i);
  }
  return -1;
}

int CTimelineWnd2::KeyZone(double t, double b, double e, double tol, const std::vector<double>& keyTimes) {
  const int n = static_cast<int>(keyTimes.size());
  // The end zones reach inside the bar only if it has a length. On a bar of no length, times right
  // of the point mean the last key and times left of it the first.
  const double a = std::abs(b - e) >= 1e-6 ? 2 * tol : 0.0;
  // With fewer than two keys there is no first and last to tell apart, and the caller moves the
  // whole bar. DragKeyframe relies on this when it reads the second and the last but one key.
  if (n < 2) return -1;
  if (e - a < t && t <= e + 2 * tol) return n - 1;
  if (b - 2 * tol <= t && t < b + a) return 0;
  const double d = e - b;
  for (int k = 1; k <= n - 2; ++k) {
    const double tk = b + keyTimes[static_cast<size_t>(k)] * d;
    if (tk - tol < t && t < tk + tol) return k;
  }
  return -1;
}

// The click
// ============================================================================================

void CTimelineWnd2::OnLButtonDown(UINT nFlags, POINT pt) {
  if (!KTimelineActiveDocument()) return;
  // The focus is taken before the hit tests, so a press on an empty place moves it too.
  SetFocus();
  if (!m_pDlg || !Tree()) return;
  RECT rcItem;
  bool bSelected = false;
  VIVectorObject* pElement = HitTestRow(pt.y, &rcItem, &bSelected);
  TComPtr<VIVectorAnimation> animation;
  animation.QueryFrom(pElement);
  if (!animation) return;
  const double t = XToTime(pt.x);
  const int i = HitTestBeginInstance(animation.Get(), t);
  if (i < 0) return;
  const STimelineTiming timing = KReadTimelineTiming(animation.Get());
  // An unresolved duration counts as 0 here although the hit test treated it as endless, so e
  // equals b and the band below gets no width.
  const double d = timing.bDurUnresolved ? 0.0 : timing.dDur;
  const double b = timing.begins[static_cast<size_t>(i)], e = b + d;
  // Three pixels as time; KeyZone doubles it for the two ends of the bar.
  const double tol = XToTime(3) - XToTime(0);

  RECT band{rcItem.left, rcItem.top + 2, rcItem.right, rcItem.bottom - 3};
  // Makes the band's height odd, so that it has an exact middle line. A row from 100 to 120 gives
  // 102 to 117, height 15; a row from 100 to 121 gives 102 to 119, height 17.
  if ((rcItem.bottom - band.top) % 2 != 0) band.bottom += 1;
  band.left = XOf(b);
  // A right edge equal to the left one is what makes TrackBeginMove draw a diamond, so an
  // unresolved duration does not get the extra pixel.
  band.right = timing.bDurUnresolved ? XOf(e) : XOf(e) + 1;
  if (timing.bDurUnresolved) {
    // The bar of an indefinite duration (no dur, or "indefinite") runs to the ruler's end: a
    // press on its last pixels stretches it to a duration of its own, anywhere else moves it.
    RECT rc;
    GetClientRect(&rc);
    const double tEnd = XToTime(rc.right);
    // Twice tol is the last six pixels before the window's right edge. The bar must also begin
    // left of that edge, or there would be no length to stretch.
    if (t >= tEnd - 2 * tol && tEnd > b) {
      band.right = rc.right;
      StretchIndefinite(pElement, b, tEnd, band);
    } else {
      DragBeginInstance(pElement, timing, i, band);
    }
    return;
  }

  TComPtr<VIVectorProperty> K, V;
  TComPtr<VIVectorListOfNumbersValue> KL;
  TComPtr<VIVectorValueListValue> VL;
  // K and V are the working copies that a drag edits through KL and VL and that the command then
  // carries. Values the element lacks are replaced by default ones, whether or not it has key
  // times.
  if (TComPtr<VIVectorProperty> keyTimes = FindKeyTimesProperty(animation.Get())) {
    K = keyTimes->Duplicate();
    KL = KQueryPropertyValue<VIVectorListOfNumbersValue>(K.Get());
    TComPtr<VIVectorProperty> values = FindValuesProperty(animation.Get());
    V = values ? values->Duplicate() : MakeDefaultValuesProperty(animation.Get());
    VL = KQueryPropertyValue<VIVectorValueListValue>(V.Get());
  } else {
    TComPtr<VIVectorProperty> values = FindValuesProperty(animation.Get());
    V = values ? values->Duplicate() : MakeDefaultValuesProperty(animation.Get());
    VL = KQueryPropertyValue<VIVectorValueListValue>(V.Get());
    if (VL) {
      // Default key times are made only once there is a usable list of values.
      K = MakeDefaultKeyTimesProperty(animation.Get());
      KL = KQueryPropertyValue<VIVectorListOfNumbersValue>(K.Get());
    }
  }
  // Without key times and values (a from-only animate, say) the bar cannot be edited.
  if (!K || !KL || !V || !VL) return;
  // A bar without a positive simple duration only moves whole: nothing is divided by it.
  int nKey = -1;
  if (!timing.bDurUnresolved && d > 1e-9) {
    std::vector<double> keys;
    for (int k = 0; k < KL->GetCount(); ++k) keys.push_back(KL->GetAt(k));
    nKey = KeyZone(t, b, e, tol, keys);
  }
  if (nKey < 0) {
    DragBeginInstance(pElement, timing, i, band);
    return;
  }
  // From here d is above 1e-9 and there are at least two keys, which the divisions by the duration
  // and the neighbour lookups further on depend on.
  DragKeyframe(pElement, K.Get(), KL.Get(), V.Get(), VL.Get(), band, timing, i, nKey, bSelected, nFlags);
}

// Clones the whole begin list and changes just the offset of one entry, so the other begins are
// kept. Null if there is no begin list, if the index is out of range, or if the entry is not an
// offset value.
TComPtr<VIVectorProperty> CTimelineWnd2::BeginWithOffset(VIVectorObject* pElement, int nEntry, double dSeconds) {
  TComPtr<VIVectorProperty> begin = CloneOf(pElement, kAttrBegin);
  TComPtr<VIVectorBEValues> list = KQueryPropertyValue<VIVectorBEValues>(begin.Get());
  if (!list || nEntry < 0 || static_cast<size_t>(nEntry) >= list->GetTriggerList().size()) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorOffsetValue> offset;
  offset.QueryFrom(list->GetTriggerList()[static_cast<size_t>(nEntry)].Get());
  if (!offset) return TComPtr<VIVectorProperty>();
  CClockValue value;
  value.Set(dSeconds, kClockUnitSeconds);
  offset->SetOffset(value);
  return begin;
}

// Puts all the given properties into one command, so a drag that changes begin and duration is a
// single step. Null entries are skipped, which lets callers pass optional properties unchecked.
// The command is handed to DoCommand and not touched afterwards.
bool CTimelineWnd2::RunCommand(int nStringId, VIVectorObject* pElement, const std::vector<VIVectorProperty*>& properties) {
  CSorvaleDoc* pDoc = KTimelineActiveDocument();
  if (!pDoc || !pElement) return false;
  auto* pCommand = new (std::nothrow) CCmdVectorPropertySet(nStringId);
  if (!pCommand) return false;
  pCommand->AddObject(pElement);
  for (VIVectorProperty* pProperty : properties)
    if (pProperty) pCommand->AddProperty(pProperty);
  pDoc->DoCommand(pCommand);
  if (m_hWnd) Invalidate(FALSE);
  return true;
}

// begins and entries run in parallel: the instance index gives the shown time in one and the place
// in the begin list in the other. True means the drag moved the bar, even where no begin could be
// rewritten and no command ran.
bool CTimelineWnd2::DragBeginInstance(VIVectorObject* pElement, const STimelineTiming& timing, int nInstance, const RECT& rcBand) {
  double t = timing.begins[static_cast<size_t>(nInstance)];
  if (!TrackBeginMove(t, rcBand)) return false;
  // An element without a begin attribute shows its bar at 0 s: there is nothing to change.
  TComPtr<VIVectorProperty> begin = BeginWithOffset(pElement, timing.entries[static_cast<size_t>(nInstance)], t);
  if (!begin) return true;
  return RunCommand(ID_CMD_STRETCH_ANIMATION, pElement, {begin.Get()});
}

// Turns an endless bar into one with a duration by building a new dur property: begin 2 s and a
// release at 5 s give 3 s. An end that is not after the begin is refused, so the duration is
// positive.
bool CTimelineWnd2::StretchIndefinite(VIVectorObject* pElement, double dBegin, double dEnd, const RECT& rcBand) {
  double t = dEnd;
  if (!TrackEdge(t, dBegin, rcBand, false) || !(t > dBegin)) return false;
  TComPtr<VIVectorProperty> dur;
  CreateVectorProperty(dur, kAttrDur);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorOffsetValue::kTypeId);
  TComPtr<VIVectorOffsetValue> offset;
  offset.QueryFrom(value.Get());
  if (!dur || !offset) return false;
  CClockValue clock;
  clock.Set(t - dBegin, kClockUnitSeconds);
  offset->SetOffset(clock);
  dur->SetValue(value.Get());
  return RunCommand(ID_CMD_STRETCH_ANIMATION, pElement, {dur.Get()});
}

// An inner key changes the key times and perhaps the values. An end key leaves both alone and
// changes begin, dur or repeatCount instead, so without Shift the inner keys keep their fractions
// and spread with the bar.
bool CTimelineWnd2::DragKeyframe(VIVectorObject* pElement, VIVectorProperty* pK, VIVectorListOfNumbersValue* pKL,
                                 VIVectorProperty* pV, VIVectorValueListValue* pVL, const RECT& rcBand,
                                 const STimelineTiming& timing, int nInstance, int nKey, bool bSelected, UINT nFlags) {
  const int n = pKL->GetCount();
  const double b = timing.begins[static_cast<size_t>(nInstance)], d = timing.dDur;
  if (nKey > 0 && nKey < n - 1) {
    if (!TrackInnerKey(pKL, nKey, rcBand, b, d, bSelected)) return false;
    bool bValuesChanged = false;
    // Dropped off the row: its value goes too, where the values list has that entry.
    if (pKL->GetCount() < n) {
      // TrackInnerKey has already removed the key time, but the values list still has its old
      // numbering, so nKey finds the matching value.
      ValueListPosition pos = pVL->FindIndex(nKey);
      if (pos && pVL->GetCount() > nKey) {
        TComPtr<VIVectorValue> removed;
        // Attach takes over the reference that RemoveAt hands out, so the removed value is
        // released at the end of this block.
        removed.Attach(pVL->RemoveAt(pos));
        bValuesChanged = true;
      }
    }
    return RunCommand(ID_CMD_CHANGE_KEYFRAME_TIME, pElement, {pK, bValuesChanged ? pV : nullptr});
  }
  if (nKey != 0 && nKey != n - 1) return true;
  std::vector<double> abs(static_cast<size_t>(n));
  // Turns fractions into seconds: key 0.25 of a 4 s bar that begins at 1 s lies at 2 s.
  for (int j = 0; j < n; ++j) abs[static_cast<size_t>(j)] = pKL->GetAt(j) * d + b;
  const bool bShift = (nFlags & MK_SHIFT) != 0;
  const bool bFirst = nKey == 0;
  double moving = bFirst ? abs.front() : abs.back();
  // The limit is the far end of the bar, or with Shift the neighbouring key. With keys at 1, 2 and
  // 5 s, the last one is limited by 1, and by 2 with Shift. Shift is read here as it was at the
  // press; during the drag it only switches snapping off.
  const double limit = bFirst ? (bShift ? abs[1] : abs.back()) : (bShift ? abs[static_cast<size_t>(n - 2)] : abs.front());
  if (!TrackEdge(moving, limit, rcBand, bFirst)) return false;
  (bFirst ? abs.front() : abs.back()) = moving;
  const double dSpan = abs.back() - abs.front();

  TComPtr<VIVectorProperty> timingProperty;
  // With Shift the duration stays and the new span is expressed as a repeat count: a 4 s bar drawn
  // out to 6 s gets 6 / 4 = 1.5.
  if (bShift) {
    timingProperty = CloneOf(pElement, kAttrRepeatCount);
    if (!timingProperty) CreateVectorProperty(timingProperty, kAttrRepeatCount);
    if (timingProperty) {
      TComPtr<VIVectorValue> value;
      timingProperty->GetValue(value);
      TComPtr<VIVectorRealValue> real;
      real.QueryFrom(value.Get());
      // A property that is new, or whose value is not a real number, gets a fresh real value to
      // write into.
      if (!real) {
        CreateVectorValue(value, CVectorRealValue::kTypeId);
        real.QueryFrom(value.Get());
      }
      if (real) {
        real->SetValue(dSpan / d);
        timingProperty->SetValue(value.Get());
      }
    }
  } else if ((timingProperty = CloneOf(pElement, kAttrDur))) {
    TComPtr<VIVectorValue> value;
    timingProperty->GetValue(value);
    TComPtr<VIVectorOffsetValue> offset;
    offset.QueryFrom(value.Get());
    if (offset) {
      CClockValue clock;
      clock.Set(dSpan, kClockUnitSeconds);
      offset->SetOffset(clock);
      timingProperty->SetValue(value.Get());
    }
  }
  TComPtr<VIVectorProperty> begin;
  // Moving the start changes two things so that the end stays put: a bar from 1 s to 5 s whose
  // start goes to 2 s gets begin 2 and duration 3. For the last key begin stays null and is
  // skipped.
  if (bFirst) begin = BeginWithOffset(pElement, timing.entries[static_cast<size_t>(nInstance)], abs.front());
  return RunCommand(ID_CMD_CHANGE_KEYFRAME_TIME, pElement, {begin.Get(), timingProperty.Get()});
}

// The trackers
// ============================================================================================

bool CTimelineWnd2::TrackBeginMove(double& dTime, const RECT& rcBand) {
  // On entry dTime is the old begin; it is overwritten only by the loop's closing callback. The
  // result is false when the pointer never moved or the time came out the same, so a plain click
  // runs no command.
  try {
    const double dMinor = KTimelineTickScale(m_dScale).dMinor;
    SXorFeedback feedback(this, XorOf(COLOR_BTNTEXT, COLOR_WINDOW));
    CClientDC& dc = feedback.dc;
    RECT rc;
    GetClientRect(&rc);
    POINT anchor;
    GetCursorPos(&anchor);
    ScreenToClient(&anchor);
    const double dStart = dTime;
    double dLast = dStart;
    bool bMoved = false;
    const int mid = (rcBand.top + rcBand.bottom) / 2;
    auto outline = [&](double t) {
      const int x = XOf(t);
      // An empty band stands for an unresolved duration and is tracked as a diamond instead of a
      // bar.
      if (rcBand.right <= rcBand.left)
        Diamond(dc, x, mid, 5);
      else
        dc.Rectangle(x, rcBand.top, rcBand.right + x - rcBand.left, rcBand.bottom);
    };
    KTimelineDragLoop(this, [&](POINT pt, bool bShift, bool bEnd) {
      bMoved = bMoved || pt.x != anchor.x || pt.y != anchor.y;
      const int x = std::clamp<int>(pt.x, 0, std::max<int>(0, rc.right - 1));
      // Counts from the point of the press, so the bar does not jump to the pointer, and cuts to
      // whole milliseconds: 10 pixels at 30 pixels a second are 333.3 ms, taken as 0.333 s.
      double t = dStart + std::trunc((x - anchor.x) * 1000.0 / m_dScale) * 0.001;
      // Held at 0 before snapping, so a drag past the left cannot give a negative begin to snap.
      t = std::max(0.0, t);
      if (!bShift) t = KTimelineSnap(t, dMinor);
      if (bEnd) {
        dTime = t;
        return;
      }
      if (t != dLast) feedback.Replace(outline, t, dLast);
    });
    // Whatever outline is left goes with the band's repaint.
    InvalidateRect(&rc, FALSE);
    return bMoved && dTime != dStart;
  } catch (...) {
    return false;
  }
}

bool CTimelineWnd2::TrackEdge(double& dTime, double dLimit, const RECT& rcBand, bool bMovingStart) {
  try {
    const double dMinor = KTimelineTickScale(m_dScale).dMinor;
    RECT rc;
    GetClientRect(&rc);
    SXorFeedback feedback(this, XorOf(COLOR_BTNTEXT, COLOR_WINDOW));
    CClientDC& dc = feedback.dc;
    const double dStart = dTime;
    double dLast = dTime;
    POINT anchor;
    GetCursorPos(&anchor);
    ScreenToClient(&anchor);
    bool bMoved = false;
    // The outline shows only the strip between the edge's old place and its new one, that is, what
    // the bar gains or loses.
    const int xFixed = bMovingStart ? rcBand.left : rcBand.right;
    auto outline = [&](double t) {
      const int x = XOf(t);
      // The pointer may be on either side of the old edge, hence min and max. The extra pixel
      // keeps the strip from having no width.
      dc.Rectangle(std::min(xFixed, x), rcBand.top, std::max(xFixed, x) + 1, rcBand.bottom);
    };
    KTimelineDragLoop(this, [&](POINT pt, bool bShift, bool bEnd) {
      bMoved = bMoved || pt.x != anchor.x || pt.y != anchor.y;
      // The right edge itself is allowed here, unlike in TrackBeginMove, because StretchIndefinite
      // starts with the bar's end exactly there.
      const int x = std::clamp<int>(pt.x, 0, std::max<int>(0, rc.right));
      const double t = KTimelineEdgeTime(XToTime(x), dLimit, dMinor, bMovingStart, !bShift);
      if (bEnd) {
        dTime = t;
        return;
      }
      if (t != dLast) feedback.Replace(outline, t, dLast);
    });
    InvalidateRect(&rc, FALSE);
    return bMoved && dTime != dStart;
  } catch (...) {
    return false;
  }
}

// Writes the key into the list on each callback, so the last position stands when the loop ends
// and the closing call needs no special case. A drop off the row removes the entry, and the
// shorter list is how DragKeyframe learns of it.
bool CTimelineWnd2::TrackInnerKey(VIVectorListOfNumbersValue* pKL, int nKey, const RECT& rcBand, double b, double d, bool bSelected) {
  try {
    const double dMinor = KTimelineTickScale(m_dScale).dMinor;
    SXorFeedback feedback(this, bSelected ? XorOf(COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT) : XorOf(COLOR_BTNTEXT, COLOR_BTNFACE));
    CClientDC& dc = feedback.dc;
    const int mid = (rcBand.top + rcBand.bottom) / 2;
    auto marks = [&](int x) {
      for (int r : {2, 3, 4}) Diamond(dc, x, mid, r);
    };
    // Marks that nothing has been drawn yet, so the first callback draws without erasing.
    int nLastX = -10000;
    bool bShown = true, bOnRow = true;
    const int n = pKL->GetCount();
    const double dKey = pKL->GetAt(nKey);
    POINT anchor;
    GetCursorPos(&anchor);
    ScreenToClient(&anchor);
    bool bMoved = false;
    KTimelineDragLoop(this, [&](POINT pt, bool bShift, bool) {
      bMoved = bMoved || pt.x != anchor.x || pt.y != anchor.y;
      // The row reaches one band height above and below the band: for 102 to 117 that is y from 87
      // to 131.
      bOnRow = pt.y >= 2 * rcBand.top - rcBand.bottom && pt.y < 2 * rcBand.bottom - rcBand.top;
      // Neighbouring keys bound the movement, so the key times stay in ascending order.
      const double lo = nKey > 0 ? pKL->GetAt(nKey - 1) : 0.0;
      const double hi = nKey < n - 1 ? pKL->GetAt(nKey + 1) : 1.0;
      double t = XToTime(pt.x);
      if (!bShift) t = KTimelineSnap(t, dMinor);
      // Turns the time back into a fraction of the bar: 3 s on a 4 s bar that begins at 1 s is
      // 0.5, but with the next key at 0.4 it is held at 0.4.
      const double key = std::clamp((t - b) / d, lo, hi);
      const int x = XOf(key * d + b);
      pKL->SetAt(nKey, key);
      // Skips only the drawing. The list already has the new value, so a change smaller than a
      // pixel still counts.
      if (x == nLastX && bOnRow == bShown) return;
      if (bShown && nLastX != -10000) marks(nLastX);
      if (bOnRow) marks(x);
      dc.Flush();
      nLastX = x;
      bShown = bOnRow;
    });
    RECT rc;
    GetClientRect(&rc);
    InvalidateRect(&rc, FALSE);
    // A click that did not move the pointer, or a drag back to where the key was, changes nothing.
    if (!bMoved || (bOnRow && pKL->GetAt(nKey) == dKey)) {
      // Puts the original back over the values written during the drag.
      pKL->SetAt(nKey, dKey);
      return false;
    }
    if (!bOnRow) pKL->RemoveAt(nKey);
    return true;
  } catch (...) {
    return false;
  }
}
