#pragma once
// The animation timeline's track area and time ruler. The track window owns the time axis
// (scale in pixels per second, the horizontal scroll position) that the ruler and every drag
// share; it draws one row per visible item of the dialog's document tree, and for each
// animation its begin instances as bars with repeats, key frames and handles. Dragging a bar
// changes its begin, dur, repeatCount or keyTimes through one undoable property-set command.
// The ruler shows minutes and seconds and sets the presentation time by clicking or dragging.
// Nothing drives the time on its own: there is no playback.

#include <functional>
#include <string>
#include <vector>

#include "app/notify/AppUIHints.h"
#include "platform/ui/controls/CTreeCtrl.h"
#include "platform/ui/core/CWnd.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/TComPtr.h"

class CDC;
class CFont;
class CSorvaleDoc;
class CTimelineDlg2;
class CDOMTreeCtrl;
class VIVectorObject;
class VIVectorProperty;
class VIVectorListOfNumbersValue;
class VIVectorValueListValue;

// One row of the ruler's tick table: intervals in seconds and the label format.
struct STimelineTickScale {
  double dMajor;
  double dMiddle;
  double dMinor;
  const char* pszFormat;
};
// The row for a scale (pixels per second): the one before the first whose major interval
// spans 80 pixels or less; row 0 when even that one does. *pnRow gets its index.
STimelineTickScale KTimelineTickScale(double dScale, int* pnRow = nullptr);
// The time rounded to the nearest multiple of the interval, in whole milliseconds.
double KTimelineSnap(double t, double dInterval);
// Where a dragged edge of a bar ends up for the pointer's time t: the start never after
// dLimit - dStep (nor before 0), the end never before dLimit + dStep, so that a bar keeps at
// least one step of the ruler; with bSnap on the nearest multiple of the step.
double KTimelineEdgeTime(double t, double dLimit, double dStep, bool bMovingStart, bool bSnap);
// A ruler label: minutes and seconds in the row's format, always with a decimal point.
std::string KTimelineLabel(const char* pszFormat, double dSeconds);

// The active drawing document (null: none) and its presentation time (0 without one).
CSorvaleDoc* KTimelineActiveDocument();
double GetActiveDocumentTime();

// What the paint and the editing read of one animation.
struct STimelineTiming {
  std::vector<double> begins;  // the offset begin values, seconds, in list order
  std::vector<int> entries;    // each one's index in the begin attribute's list (-1: none)
  double dDur = 0;             // the simple duration, 0 when absent
  bool bDurUnresolved = true;  // absent or indefinite
  bool bDurRead = false;       // the element has a readable dur
};
STimelineTiming KReadTimelineTiming(VIVectorAnimation* pAnimation);

// The local loop of a timeline drag: takes the capture (given back afterwards) and hands each
// pointer position (client), its Shift state and whether the button went up to fnMove; ends
// after the button goes up, and at once when the capture or the focus goes, on WM_CLOSE and,
// with bEndOnRightUp, WM_RBUTTONUP. Other messages are dispatched.
void KTimelineDragLoop(CWnd* pWnd, const std::function<void(POINT, bool, bool)>& fnMove, bool bEndOnRightUp = false);

class CTimelineWnd2 : public CWnd, public VAppUIListener {
  DECLARE_DYNAMIC(CTimelineWnd2)
 public:
  enum : UINT { kControlID = 1484 };
  CTimelineWnd2();
  ~CTimelineWnd2() override;
  void SetDialog(CTimelineDlg2* pDlg) { m_pDlg = pDlg; }
  CTimelineDlg2* GetDialog() const { return m_pDlg; }

  // The time axis. TimeToX answers a window x (callers truncate with XOf, which clamps first);
  // XToTime answers whole milliseconds, truncated.
  double TimeToX(double dSeconds) const;
  double XToTime(double x) const;
  int XOf(double dSeconds) const;
  double GetScale() const { return m_dScale; }
  void SetScale(double dPixelsPerSecond);
  void UpdateScrollRange(double dMinimumEnd);
  double GetLatestAnimationEnd();
  // Stores the active drawing's time; with bRedraw moves both markers and broadcasts the
  // presentation-time hint, else stores it silently.
  void SetCurrentTime(double dSeconds, bool bRedraw);
  // The current-time line in exclusive-or mode (drawing it twice removes it); null: on a
  // context of this window.
  void DrawTimeLine(CDC* pDC);
  // Paints the tracks into the context over the client rectangle (the paint's off-screen body).
  void PaintTracks(CDC& dc);
  // The tree calls it after each of its paints: when its rows (their elements, places or
  // selection) are no longer those the tracks were last painted with, the tracks are painted
  // again and the scroll range taken afresh, so that the bars follow a refresh of the tree, a
  // branch folded or opened and a scroll.
  void FollowTreeRows();

  void OnDocViewChange(const CUIHintDocViewChange& hint) override;
  void OnDOMChange(const CUIHintDOMChange& hint) override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;
  void OnPresTimeChange(const CUIHintPresTimeChange& hint) override;

  // Mouse editing.
  // The element of the first visible tree item spanning y (window y), or null; its item
  // rectangle mapped into this window and whether it is selected.
  VIVectorObject* HitTestRow(int y, RECT* pItem = nullptr, bool* pbSelected = nullptr);
  int HitTestBeginInstance(VIVectorAnimation* pAnimation, double t);
  // The zone of a click: -1 the whole bar, else the key index (0 start, n - 1 end).
  static int KeyZone(double t, double b, double e, double tol, const std::vector<double>& keyTimes);

  // Scroll bar commands (also the window's WM_HSCROLL).
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  CDOMTreeCtrl* Tree() const;
  // The item's rectangle mapped into this window (top and bottom); false when the tree does
  // not report one.
  bool RowOfItem(CDOMTreeCtrl* pTree, HTREEITEM hItem, int& nTop, int& nBottom) const;
  CWnd* Ruler() const;
  bool IsModeChecked() const;
  void ReapplyAndRedraw();
  void PaintRow(CDC& dc, VIVectorAnimation* pAnimation, const RECT& rcBand, bool bSelected, const RECT& rcClient);

  bool DragBeginInstance(VIVectorObject* pElement, const STimelineTiming& timing, int nInstance, const RECT& rcBand);
  // The end of an indefinite bar (at dEnd, the ruler's end) dragged: the animation gets the
  // duration from dBegin to where it is let go, one Stretch Animation step.
  bool StretchIndefinite(VIVectorObject* pElement, double dBegin, double dEnd, const RECT& rcBand);
  bool DragKeyframe(VIVectorObject* pElement, VIVectorProperty* pK, VIVectorListOfNumbersValue* pKL, VIVectorProperty* pV,
                    VIVectorValueListValue* pVL, const RECT& rcBand, const STimelineTiming& timing, int nInstance,
                    int nKey, bool bSelected, UINT nFlags);
  // The trackers of a drag: false when it changed nothing (a click that did not move the
  // pointer, a drag back to where it began), and then nothing is to be written.
  bool TrackBeginMove(double& dTime, const RECT& rcBand);
  bool TrackEdge(double& dTime, double dLimit, const RECT& rcBand, bool bMovingStart);
  bool TrackInnerKey(VIVectorListOfNumbersValue* pKL, int nKey, const RECT& rcBand, double b, double d, bool bSelected);
  // The cloned begin property with entry nEntry's offset set (null without a begin attribute).
  TComPtr<VIVectorProperty> BeginWithOffset(VIVectorObject* pElement, int nEntry, double dSeconds);
  bool RunCommand(int nStringId, VIVectorObject* pElement, const std::vector<VIVectorProperty*>& properties);

  // A visible tree row in this window's coordinates.
  struct SRow {
    VIVectorObject* pElement;
    int nTop;
    int nBottom;
    bool bSelected;
    bool operator==(const SRow&) const = default;
  };
  // The tree's visible rows that the tree reports and that reach into the client rectangle.
  std::vector<SRow> VisibleRows(CDOMTreeCtrl* pTree, const RECT& rcClient) const;

  CTimelineDlg2* m_pDlg = nullptr;
  double m_dScale = 100.0;
  std::vector<SRow> m_paintedRows;  // the rows of the last paint
  // The drawing and time the canvas was last redrawn at for a presentation-time change.
  const CDocument* m_pShownDoc = nullptr;
  double m_dShownTime = -1.0;
  CFont* m_pFont = nullptr;  // owned
};

class CTimelineRulerWnd : public CWnd {
  DECLARE_DYNAMIC(CTimelineRulerWnd)
 public:
  CTimelineRulerWnd();
  ~CTimelineRulerWnd() override;
  void SetTrack(CTimelineWnd2* pTrack) { m_pTrack = pTrack; }
  void GetTickScale(double& dMajor, double& dMiddle, double& dMinor, const char*& pszFormat) const;
  // The current-time triangle in exclusive-or mode; null: on a context of this window.
  void DrawTimeMarker(CDC* pDC);
  void PaintRuler(CDC& dc);
  void OnLButtonDown(UINT nFlags, POINT pt) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

 private:
  bool IsModeChecked() const;
  CTimelineWnd2* m_pTrack = nullptr;
  CFont* m_pFont = nullptr;  // owned
};
