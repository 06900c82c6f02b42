#include "svgdecode/core/CVectorRenderGuard.h"

#include "kgdi/KOutlineBudget.h"

namespace {

// The bounds of the render in progress on this thread.
struct SRenderLimits {
  int nDepth = 0;           // elements entered on the path
  int nReferences = 0;      // live reference scopes
  long long nInstances = 0;  // elements entered inside a reference scope
  int nReached = 0;         // limits this render reached
  int nLastReached = 0;     // those of the last render that ended
};

SRenderLimits& Limits() {
  thread_local SRenderLimits s_limits;
  return s_limits;
}

}  // namespace

CVectorRenderGuard::CVectorRenderGuard(VIVectorUnknown* pElement) {
  SRenderLimits& limits = Limits();
  if (limits.nDepth == 0) {
    limits.nInstances = 0;
    limits.nReached = 0;
  }
  if (limits.nReached & kLimitInstances) return;
  // A render that is to stop enters nothing more (see KOutlineBudget.h).
  if (KRenderStopPoll()) return;
  if (limits.nDepth >= kMaxDepth) {
    limits.nReached |= kLimitDepth;
    return;
  }
  if (limits.nReferences > 0 && ++limits.nInstances > kInstanceBudget) {
    limits.nReached |= kLimitInstances;
    return;
  }
  m_guard.emplace(pElement);
  if (m_guard->IsEntered()) ++limits.nDepth;
}

CVectorRenderGuard::~CVectorRenderGuard() {
  if (!IsEntered()) return;
  SRenderLimits& limits = Limits();
  if (--limits.nDepth == 0) limits.nLastReached = limits.nReached;
}

int CVectorRenderGuard::GetLimitsReached() { return Limits().nLastReached; }

void CVectorRenderGuard::NoteLimitReached(int nLimit) {
  SRenderLimits& limits = Limits();
  (limits.nDepth > 0 ? limits.nReached : limits.nLastReached) |= nLimit;
}

bool CVectorRenderGuard::CountOffscreenDrawing() {
  SRenderLimits& limits = Limits();
  if (limits.nDepth == 0 || limits.nReferences == 0) return true;
  if (limits.nReached & kLimitInstances) return false;
  limits.nInstances += kOffscreenWeight;
  if (limits.nInstances > kInstanceBudget) {
    limits.nReached |= kLimitInstances;
    return false;
  }
  return true;
}

CVectorReferenceScope::CVectorReferenceScope() { ++Limits().nReferences; }

CVectorReferenceScope::~CVectorReferenceScope() { --Limits().nReferences; }

bool CVectorReferenceScope::IsOpen() { return Limits().nReferences > 0; }
