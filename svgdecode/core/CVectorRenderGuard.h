#pragma once
// The elements being rendered on the current render path. A render path enters each element it
// renders and leaves it when that render ends; an element that is already on the path is not
// rendered again, so a reference back to an ancestor (a use of its own group, two instances
// naming each other, a marker or pattern whose content uses itself) draws nothing more instead
// of recursing without end. Every render path that follows references (element renders, marker
// drawing, pattern tiles, filter images) enters through this guard.
//
// The guard also bounds one render, from the outermost element entered to its end: the path
// goes at most kMaxDepth elements deep, nesting and references counted alike, and at most
// kInstanceBudget elements are rendered through references (use targets, markers, pattern
// tiles; CVectorReferenceScope marks those stretches). Past the depth only what lies deeper is
// left out; past the budget nothing more is rendered. Either limit is recorded once for the
// render, for its caller to report (GetLimitsReached). A render that is to stop part-way
// (CKRenderStopScope, KOutlineBudget.h) enters nothing more either, and records no limit.

#include <optional>

#include "svgdecode/base/TRecursionGuard.h"

class VIVectorUnknown;

class CVectorRenderGuard {
 public:
  static constexpr int kMaxDepth = 1000;
  static constexpr long long kInstanceBudget = 1000000;
  // Limits a render reached, as bits. kLimitOutline: a shape's outline met the drawing
  // library's outline budget (KOutlineBudget.h) and was drawn in part.
  enum : int { kLimitDepth = 1, kLimitInstances = 2, kLimitOutline = 4 };

  // Enters the element unless it is already on the path or a limit stops it (then IsEntered
  // answers false and the caller renders nothing). Any interface pointer of an element names
  // the same element: they all share its one VIVectorUnknown.
  explicit CVectorRenderGuard(VIVectorUnknown* pElement);
  ~CVectorRenderGuard();
  CVectorRenderGuard(const CVectorRenderGuard&) = delete;
  CVectorRenderGuard& operator=(const CVectorRenderGuard&) = delete;

  bool IsEntered() const { return m_guard && m_guard->IsEntered(); }
  // True while a guard holds the element on the path.
  static bool IsActive(VIVectorUnknown* pElement) { return Path::IsActive(pElement); }
  // The limits (bits) that the last render ended on this thread reached; 0 when none.
  static int GetLimitsReached();
  // Records a limit that drawing met (kLimitOutline) for the render in progress on this thread,
  // or, outside one, for the last render.
  static void NoteLimitReached(int nLimit);
  // Counts one off-screen drawing (a pattern tile, an feImage picture) against the budget of
  // the render in progress when it is made inside a reference, so that content drawn twice at
  // every level of a chain is counted by what is drawn. Its surface, world and engine cost as
  // much as kOffscreenWeight elements. False, with the limit recorded, when the budget is
  // spent; true outside a reference.
  static constexpr long long kOffscreenWeight = 64;
  static bool CountOffscreenDrawing();

 private:
  struct SRenderPath;
  using Path = TRecursionGuard<SRenderPath, const VIVectorUnknown*>;
  std::optional<Path> m_guard;
};

// While one lives, the elements rendered on this thread are reached through a reference and
// count against the render's instance budget.
class CVectorReferenceScope {
 public:
  CVectorReferenceScope();
  ~CVectorReferenceScope();
  CVectorReferenceScope(const CVectorReferenceScope&) = delete;
  CVectorReferenceScope& operator=(const CVectorReferenceScope&) = delete;
  // True while one lives on this thread.
  static bool IsOpen();
};
