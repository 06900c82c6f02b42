#pragma once
// The most points the outline of one shape may take once its curves are flattened (and, for a
// stroke, once the polyline is widened). A shape past it is drawn only as far as the budget goes
// and the budget notes that it was reached, for the caller to report. The budget is per thread,
// so that a test can lower it.

#include <cstddef>
#include <functional>

// A million short stroked lines take six million points; a path of a million arcs (each
// crossing much of the picture) about twenty-seven million.
constexpr std::size_t kOutlineBudget = 8000000;

// The points one shape's outline may hold on this thread.
std::size_t KGetOutlineBudget();
// Sets the budget for this thread; 0 restores kOutlineBudget.
void KSetOutlineBudget(std::size_t nPoints);
// The points one polyline a stroke widens may hold: its outline takes twice as many and more.
inline std::size_t KGetStrokePolylineBudget() { return KGetOutlineBudget() / 4; }
// Records that a shape was cut at the budget.
void KNoteOutlineBudgetReached();
// Whether a shape was cut at the budget on this thread since the last call; clears the note.
bool KTakeOutlineBudgetReached();

// A render stopped part-way. While a CKRenderStopScope lives on this thread, the loops that
// count a budget (the points of an outline here, the elements a render enters in the object
// model) ask KRenderStopPoll now and then; once the scope's test has said stop, every such loop
// ends as at its budget, without noting the budget reached, and what the render drew is
// incomplete. Scopes nest: the innermost one's test is asked.
class CKRenderStopScope {
 public:
  explicit CKRenderStopScope(std::function<bool()> fnStop);
  ~CKRenderStopScope();
  CKRenderStopScope(const CKRenderStopScope&) = delete;
  CKRenderStopScope& operator=(const CKRenderStopScope&) = delete;
  // Whether the test said stop.
  bool IsStopped() const { return m_bStopped; }

 private:
  friend bool KRenderStopPoll();
  std::function<bool()> m_fnStop;
  CKRenderStopScope* m_pOuter;
  bool m_bStopped = false;
};
// True once the innermost scope's test has said stop (asking it until then); false without a
// scope. The test may be asked often: one that costs anything limits itself.
bool KRenderStopPoll();
// The points an outline loop feeds between two polls.
constexpr std::size_t kRenderStopStride = std::size_t{1} << 14;
