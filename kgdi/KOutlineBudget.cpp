#include "kgdi/KOutlineBudget.h"

namespace {

struct SOutlineBudget {
  std::size_t nPoints = kOutlineBudget;
  bool bReached = false;
};

SOutlineBudget& Budget() {
  thread_local SOutlineBudget s_budget;
  return s_budget;
}

}  // namespace

std::size_t KGetOutlineBudget() { return Budget().nPoints; }

void KSetOutlineBudget(std::size_t nPoints) { Budget().nPoints = nPoints ? nPoints : kOutlineBudget; }

void KNoteOutlineBudgetReached() { Budget().bReached = true; }

bool KTakeOutlineBudgetReached() {
  const bool bReached = Budget().bReached;
  Budget().bReached = false;
  return bReached;
}
