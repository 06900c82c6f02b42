#pragma once
// Fits a freehand stroke with smooth cubic Bezier nodes (least-squares cubics between the
// stroke's ends, split where the error is largest, with Newton refinement of the point
// parameters). Nearly straight pieces become straight nodes.

#include <vector>

#include "geometry/CKPoint.h"

class CDPolylineNode;
class CVectorNodeCollection;

class CNodeCurveFitter {
 public:
  // Fits the points into pList (which receives a new subpath) and empties points. dError is a
  // squared distance in user units; bClosed closes the subpath. A stroke of one distinct point
  // gets a second one unit away in x and in y. Any number of points is fitted.
  CNodeCurveFitter(std::vector<CKPoint>& points, CVectorNodeCollection* pList, double dError, bool bClosed);
  CNodeCurveFitter(const CNodeCurveFitter&) = delete;
  CNodeCurveFitter& operator=(const CNodeCurveFitter&) = delete;

  int GetNodeCount() const { return m_nNodes; }

 private:
  struct SBezier {
    CKPoint p[4];
  };

  void FitCubic(int nFirst, int nLast, CKPoint tLeft, CKPoint tRight);
  SBezier GenerateBezier(int nFirst, int nLast, const std::vector<double>& u, const CKPoint& tLeft,
                         const CKPoint& tRight) const;
  double ComputeMaxError(int nFirst, int nLast, const SBezier& bez, const std::vector<double>& u, int& nSplit) const;
  void Reparameterize(int nFirst, int nLast, std::vector<double>& u, const SBezier& bez) const;
  void Output(const SBezier& bez);
  bool IsNearlyStraight(const SBezier& bez) const;
  bool Append(CDPolylineNode* pNode);

  CKPoint m_tLeft;                  // unit tangent at the first point
  CKPoint m_tRight;                 // unit tangent at the last point, pointing back
  std::vector<CKPoint> m_work;      // the distinct stroke points
  CVectorNodeCollection* m_pList;   // not owned
  CDPolylineNode* m_pFirstNode = nullptr;
  CDPolylineNode* m_pLastNode = nullptr;
  int m_nLast = 0;                  // index of the last work point
  bool m_bFirstCurve = true;
  int m_nNodes = 0;
  double m_dAngleTolerance = 2.0;     // degrees
  double m_dDistanceTolerance = 1.5;  // user units
  double m_dError;
};
