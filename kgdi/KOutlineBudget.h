#pragma once
// The most points the outline of one shape may take once its curves are flattened (and, for a
// stroke, once the polyline is widened). A shape past it is drawn only as far as the budget goes
// and the budget notes that it was reached, for the caller to report. The budget is per thread,
// so that a test can lower it.

#include <cstddef>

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
