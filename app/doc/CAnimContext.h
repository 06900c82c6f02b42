#pragma once
// The application's clock source for a drawing's animations: the time and the running state
// live in the animation timeline, and this clock reads and writes them there. Without a
// timeline (none registered, or its window gone) the time is 0, nothing runs and the setters
// do nothing. The time is always the active drawing's, whichever manager asks.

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

class CAnimContext final : public VVectorAnimContext {
 public:
  double GetCurrentTime() override;
  void SetCurrentTime(double dSeconds, bool bRedraw) override;
  int IsRunning() override;
  void SetRunning(bool bRunning) override;
};
