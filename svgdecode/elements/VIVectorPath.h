#pragma once
// Options of the next node drag on a path element (interface id 132), set by the path and node
// tools just before the drag starts.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorPath : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 132;

  // The segment a node added by the drag makes: 1 a new subpath, 2 a straight segment, 3 a
  // quadratic segment, 5 an elliptical arc; anything else a plain node.
  virtual void SetInsertMode(int nMode) = 0;
  // The next added node starts a new subpath.
  virtual void SetAddBreak(bool bAddBreak) = 0;
  // The next added node becomes a circular arc.
  virtual void RequestCircularArc() = 0;
};
