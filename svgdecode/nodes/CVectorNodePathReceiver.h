#pragma once
// Rebuilds a node list from the drawing library's path commands (a shape, a glyph run or a
// flattened outline turned into path data). Matrices passed with the commands are ignored:
// the points are stored as given. Each command answers false when a node cannot be added.

#include "kgdi/VPathReceiver.h"

class CVectorNodeCollection;

class CVectorNodePathReceiver final : public VPathReceiver {
 public:
  explicit CVectorNodePathReceiver(CVectorNodeCollection* pNodes) : m_pNodes(pNodes) {}

  // Straight segment: a node with both control points on p.
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  // A subpath start.
  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  // Empties the list (Reset).
  bool Begin() override;
  bool End() override { return true; }
  // Flags the last node as closing; a last node that repeats the start is folded into it.
  bool Close(const double* pMatrix) override;
  bool QuadTo(const CKPoint& control, const CKPoint& end, const double* pMatrix) override;
  bool CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double* pMatrix) override;
  bool ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
             const double* pMatrix) override;

  bool Reset();

 private:
  bool Append(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing, int nType);

  CVectorNodeCollection* m_pNodes;  // not owned
};
