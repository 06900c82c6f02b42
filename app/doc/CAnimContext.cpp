/*
 * Passes the animation clock's reads and writes to one registered timeline host, looked up afresh
 * on every call. The host is held as a plain pointer, so it must be unregistered before it is
 * destroyed.
 */
#include "app/doc/CAnimContext.h"

#include "app/doc/CSorvaleDoc.h"

namespace {

VTimelineClockHost* g_pHost = nullptr;

VTimelineClockHost* Host(bool bForTime) {
  return g_pHost && g_pHost->HasClockWindow(bForTime) ? g_pHost : nullptr;
}

}  // namespace

void KSetTimelineClockHost(VTimelineClockHost* pHost) { g_pHost = pHost; }
VTimelineClockHost* KGetTimelineClockHost() { return g_pHost; }

double CAnimContext::GetCurrentTime() {
  VTimelineClockHost* pHost = Host(true);
  if (!pHost) return 0.0;
  return m_pDocument ? m_pDocument->GetPresentationTime() : pHost->GetActiveTime();
}

void CAnimContext::SetCurrentTime(double dSeconds, bool bRedraw) {
  // Writes go to the host's active time even when the clock was made for a drawing.
  if (VTimelineClockHost* pHost = Host(true)) pHost->SetActiveTime(dSeconds, bRedraw);
}

int CAnimContext::IsRunning() {
  VTimelineClockHost* pHost = Host(false);
  return pHost && pHost->IsModeChecked() ? 1 : 0;
}

void CAnimContext::SetRunning(bool bRunning) {
  if (VTimelineClockHost* pHost = Host(false)) pHost->SetModeChecked(bRunning);
}
