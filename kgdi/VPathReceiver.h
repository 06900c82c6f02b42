#pragma once
// Push side of a path: producers send moves, lines, curves, arcs and closes. Every operation
// takes an optional nine-double matrix (null for none) and answers false to stop the producer.
// The default curve and arc operations flatten into LineTo; the matrix then only decides how
// finely curves are cut, the points sent stay untransformed.

#include "kgdi/KGeometry.h"

class VPathReceiver {
 public:
  virtual ~VPathReceiver() = default;
  virtual bool LineTo(const CKPoint& p, const double* pMatrix) = 0;
  // Stores the point as the current point.
  virtual bool MoveTo(const CKPoint& p, const double* pMatrix);
  virtual bool Begin() { return true; }
  virtual bool End() { return true; }
  // A line back to the subpath start.
  virtual bool Close(const double* pMatrix);
  virtual bool QuadTo(const CKPoint& control, const CKPoint& end, const double* pMatrix);
  virtual bool CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double* pMatrix);
  virtual bool ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
                     const double* pMatrix);

 protected:
  CKPoint m_ptStart{0, 0};    // kept by subclasses that rely on the default Close
  CKPoint m_ptCurrent{0, 0};  // kept by subclasses that rely on the default curves
};
