#pragma once
// The application's clock source for a drawing's animations: the time and the running state
// live in the animation timeline, and this clock reads and writes them there. Without a
// timeline (none registered, or its window gone) the time is 0, nothing runs and the setters
// do nothing. A clock made for a drawing reads that drawing's own presentation time, the one
// the timeline's cursor shows while the drawing is active: its animations applied while
// another view is active (its Source tab taken back into the drawing) are at its own time. A
// clock made for no drawing reads the active drawing's time.

#include "svgdecode/anim/CVectorAnimationManager.h"

// What the clock needs of the timeline, which lies above the documents: the timeline
// registers itself while its window exists.
class VTimelineClockHost {
 public:
  virtual ~VTimelineClockHost() = default;
  // False while the timeline has no window (its time operations also need its track window).
  virtual bool HasClockWindow(bool bForTime) const = 0;
  virtual double GetActiveTime() const = 0;
  virtual void SetActiveTime(double dSeconds, bool bRedraw) = 0;
  // The animation mode toggle.
  virtual bool IsModeChecked() const = 0;
  virtual void SetModeChecked(bool bChecked) = 0;
};

// The registered timeline (null: none).
void KSetTimelineClockHost(VTimelineClockHost* pHost);
VTimelineClockHost* KGetTimelineClockHost();

class CSorvaleDoc;

class CAnimContext final : public VVectorAnimContext {
 public:
  explicit CAnimContext(const CSorvaleDoc* pDocument = nullptr) : m_pDocument(pDocument) {}
  double GetCurrentTime() override;
  void SetCurrentTime(double dSeconds, bool bRedraw) override;
  int IsRunning() override;
  void SetRunning(bool bRunning) override;

 private:
  const CSorvaleDoc* m_pDocument;  // the drawing whose manager owns the clock
};
