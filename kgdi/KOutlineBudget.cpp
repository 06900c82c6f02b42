/*
 * Keeps per-thread drawing limits: a point budget with its reached note, and a chain of stop
 * scopes whose innermost member is the one polled.
 */
#include "kgdi/KOutlineBudget.h"

#include <utility>

namespace {

struct SOutlineBudget {
  std::size_t nPoints = kOutlineBudget;
  bool bReached = false;
};

SOutlineBudget& Budget() {
  thread_local SOutlineBudget s_budget;
  return s_budget;
}

thread_local CKRenderStopScope* t_pStopScope = nullptr;

}  // namespace

std::size_t KGetOutlineBudget() { return Budget().nPoints; }

void KSetOutlineBudget(std::size_t nPoints) { Budget().nPoints = nPoints ? nPoints : kOutlineBudget; }

void KNoteOutlineBudgetReached() { Budget().bReached = true; }

bool KTakeOutlineBudgetReached() {
  const bool bReached = Budget().bReached;
  Budget().bReached = false;
  return bReached;
}

// Each scope remembers the one it covers and its destructor puts that one back, so scopes must end
// in reverse order on the thread that made them.
CKRenderStopScope::CKRenderStopScope(std::function<bool()> fnStop) : m_fnStop(std::move(fnStop)), m_pOuter(t_pStopScope) {
  t_pStopScope = this;
}

CKRenderStopScope::~CKRenderStopScope() { t_pStopScope = m_pOuter; }

bool KRenderStopPoll() {
  CKRenderStopScope* pScope = t_pStopScope;
  if (!pScope) return false;
  // The answer latches: after the first true the test is not called again. An empty function never
  // stops.
  if (!pScope->m_bStopped && pScope->m_fnStop && pScope->m_fnStop()) pScope->m_bStopped = true;
  return pScope->m_bStopped;
}
