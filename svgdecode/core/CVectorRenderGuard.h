#pragma once
// The elements being rendered on the current render path. A render path enters each element it
// renders and leaves it when that render ends; an element that is already on the path is not
// rendered again, so a reference back to an ancestor (a use of its own group, two instances
// naming each other, a marker or pattern whose content uses itself) draws nothing more instead
// of recursing without end. Every render path that follows references (element renders, marker
// drawing, pattern tiles, filter images) enters through this guard.

#include "svgdecode/base/TRecursionGuard.h"

class VIVectorUnknown;

class CVectorRenderGuard {
 public:
  // Enters the element unless it is already on the path (then IsEntered answers false and the
  // caller renders nothing). Any interface pointer of an element names the same element: they
  // all share its one VIVectorUnknown.
  explicit CVectorRenderGuard(VIVectorUnknown* pElement) : m_guard(pElement) {}

  bool IsEntered() const { return m_guard.IsEntered(); }
  // True while a guard holds the element on the path.
  static bool IsActive(VIVectorUnknown* pElement) { return Path::IsActive(pElement); }

 private:
  struct SRenderPath;
  using Path = TRecursionGuard<SRenderPath, const VIVectorUnknown*>;
  Path m_guard;
};
