/*
 * Turns a handful of spiral parameters into a list of outline nodes. SetParameters stores them all
 * and then has Generate fill a new outline, while the single setters in the class only store their
 * value and leave the existing outline alone.
 */
#include "svgdecode/elements/CVectorSpiralShape.h"

#include <cmath>
#include <numbers>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

HRESULT CVectorSpiralShape::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGeneratedShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSpiralShape>(this, riid, ppv);
}

double* CVectorSpiralShape::GetCentre(double out[2]) {
  out[0] = m_centre.x;
  out[1] = m_centre.y;
  return out;
}

int CVectorSpiralShape::SetParameters(const double centre[2], int nRevolutions, int nEdges, int nStraight,
                                      int nExpansionType, double dExpansion) {
  m_centre = {centre[0], centre[1]};
  m_nRevolutions = nRevolutions;
  m_nEdges = nEdges;
  m_nStraight = nStraight;
  m_nExpansionType = nExpansionType;
  m_dExpansion = dExpansion;
  // Without an outline the parameters are still stored and the result is still kResultOk.
  if (CVectorNodeCollection* pNodes = NewOutline()) Generate(*pNodes);
  return kResultOk;
}

void CVectorSpiralShape::Generate(CVectorNodeCollection& nodes) const {
  nodes.RemoveAll();
  const CKPoint c = m_centre;
  KAppendPointNode(nodes, c);
  if (m_nEdges >= 1) {
    const int n = m_nEdges;
    // The radius grows at each edge, not once per revolution. With n = 4 and constant spacing dr
    // is 2.5, so the first revolution ends its edges at radii 2.5, 5, 7.5 and 10.
    double r = 0, u = 10, dr = 10.0 / n;
    const double dStep = -2 * std::numbers::pi / n;
    CKPoint prev = c;
    for (int t = 0; t < m_nRevolutions; ++t) {
      double theta = 0;
      for (int i = 0; i < n; ++i) {
        r += dr;
        const CKPoint p{c.x + r * std::cos(theta), c.y + r * std::sin(theta)};
        if (m_nStraight) {
          KAppendPointNode(nodes, p);
        } else if (i < 4) {
          // Quarter ellipses about the centre, each given by its axis-aligned box.
          switch (i) {
            case 0: nodes.AppendQuarterEllipse(prev, p, 0, true); break;
            case 1: nodes.AppendQuarterEllipse(c, {prev.x, p.y}, 1, true); break;
            case 2: nodes.AppendQuarterEllipse(p, prev, 2, true); break;
            default: nodes.AppendQuarterEllipse({prev.x, p.y}, c, 3, true); break;
          }
        }
        prev = p;
        theta += dStep;
      }
      if (m_nExpansionType == 1) {
        // u is the growth of the next revolution. With m_dExpansion = 0.5 it runs 10, 15, 20, so
        // for n = 4 the steps are 2.5, 3.75 and 5.
        u += 10 * m_dExpansion;
        dr = u / n;
      }
    }
  }
  KFinishOutline(nodes, false);
  for (int i = 0; i < nodes.GetCount(); ++i) {
    CDPolylineNode* pNode = nodes.GetNode(i);
    pNode->m_nFlags = (pNode->m_nFlags & ~kNodeSelected) | kNodeNotHitTestable;
  }
  CKMatrix3x3 half;
  // Scaling both axes by -1 is the half turn about the origin. A centre of (3, 4) puts the first
  // node at (-3, -4), while m_centre keeps (3, 4).
  half.Scale(-1, -1);
  nodes.Transform(half);
  nodes.ClassifyAllNodes();
}
