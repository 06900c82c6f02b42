#pragma once
// Fits one cubic over two adjacent cubic segments, for deleting the node between them: a
// Hermite curve from the first anchor to the last, its end tangents taken from the outer
// control points, its tangent lengths found by least squares over samples of the two segments
// with Newton refinement of the sample parameters.

#include <vector>

#include "svgdecode/nodes/CDPolylineNode.h"

class CNodeMergeFitter {
 public:
  // On success sets previous's outgoing and next's incoming control point so that one cubic
  // from previous to next follows previous -> node -> next. False (nodes unchanged) when no fit
  // is found. A failed attempt widens the tolerance by 20 for the next; the widened tolerance
  // stays with the fitter.
  bool FitMergedSegments(CDPolylineNode& previous, const CDPolylineNode& node, CDPolylineNode& next);

  double m_dTolerance = 3.0;   // largest distance of a sample from the fit, user units
  int m_nIterationLimit = 25;  // least-squares rounds per attempt

 private:
  // Samples of the cubic p0..p3 at m equal parameter steps (the first left out when bSkipFirst).
  void Sample(const CKPoint& p0, const CKPoint& p1, const CKPoint& p2, const CKPoint& p3, bool bSkipFirst);
  CKPoint Curve(double t) const;
  double MaxError() const;
  bool Solve();
  void Reparameterize();

  std::vector<double> m_sampleX, m_sampleY, m_sampleT;  // grow with the curves' length
  double m_dAlpha = 0.0;  // tangent lengths at the start and the end
  double m_dBeta = 0.0;
  CKPoint m_t1, m_t2;     // unit tangents
  CKPoint m_p0, m_p3;
};
