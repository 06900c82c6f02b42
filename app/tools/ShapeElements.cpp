/*
 * Makes the starting shapes for the rubber-band tools. Each creator gets an element and its shape
 * interface from the Create template, sets a fixed nominal geometry through the interface and
 * returns the element. ConvertEllipseToCircle instead derives a new object from an existing
 * ellipse.
 */
#include "app/tools/ShapeElements.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/VIVectorEllipse.h"
#include "svgdecode/elements/VIVectorLine.h"
#include "svgdecode/elements/VIVectorRect.h"
#include "svgdecode/elements/VIVectorSpiralShape.h"
#include "svgdecode/elements/VIVectorSymmetricShape.h"

namespace {

// A new element of the type and its interface TShape; both null when either is missing.
template <class TShape>
TComPtr<VIVectorObject> Create(EVObjectType nType, TComPtr<TShape>& shape) {
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, nType);
  shape.QueryFrom(element.Get());
  // Dropping an element that lacks the interface means a creator has to test only the shape
  // pointer, and its caller never gets an element without geometry.
  if (!shape) element = nullptr;
  return element;
}

}  // namespace

TComPtr<VIVectorObject> CreateNominalLine() {
  TComPtr<VIVectorLine> line;
  TComPtr<VIVectorObject> element = Create(kTypeLine, line);
  if (line) line->SetPoints(CKPoint{0, 0}, CKPoint{100, 100}, nullptr);
  return element;
}

TComPtr<VIVectorObject> CreateNominalRect(int nRx, int nRy) {
  TComPtr<VIVectorRect> rect;
  TComPtr<VIVectorObject> element = Create(kTypeRect, rect);
  CKRect box;
  box.right = 100;
  box.bottom = 100;
  // The arguments are full corner widths and heights, halved as doubles so that odd values keep
  // their half: 5 gives a radius of 2.5.
  if (rect) rect->SetGeometry(&box, nRx * 0.5, nRy * 0.5, nullptr, nullptr);
  return element;
}

TComPtr<VIVectorObject> CreateNominalEllipse() {
  TComPtr<VIVectorEllipse> ellipse;
  TComPtr<VIVectorObject> element = Create(kTypeEllipse, ellipse);
  CKRect box;
  box.right = 1000;
  box.bottom = 1000;
  if (ellipse) ellipse->SetBounds(box, nullptr);
  return element;
}

TComPtr<VIVectorObject> CreateNominalSymmetricShape(int x, int y, int nSides, bool bStar, double dRatio) {
  TComPtr<VIVectorSymmetricShape> shape;
  TComPtr<VIVectorObject> element = Create(kTypeSymmetricShape, shape);
  if (!shape) return element;
  if (nSides < 3) nSides = 3;
  const CKPoint centre{static_cast<double>(x), static_cast<double>(y)};
  // Y grows downwards, so subtracting 100 puts the first vertex above the centre.
  const CKPoint outer{centre.x, centre.y - 100};
  // A star with 3 sides, or one raised to 3 above, falls through to the plain polygon.
  if (bStar && nSides > 3) {
    CKPoint inner{centre.x, centre.y - dRatio * 100};
    CKMatrix3x3 m;
    m.Translate(centre.x, centre.y);
    // Half a sector puts the inner vertex midway between two outer ones. With 5 sides and a ratio
    // of 0.4 it starts 40 above the centre and turns 36 degrees, half of the 72 between outer
    // vertices.
    m.RotateDegrees(180.0 / nSides);
    m.Translate(-centre.x, -centre.y);
    m.TransformPoint(inner);
    shape->InitStar(nSides, centre, outer, inner);
  } else {
    shape->InitPolygon(nSides, centre, outer);
  }
  return element;
}

TComPtr<VIVectorObject> CreateNominalSpiral(int x, int y, int nRevolutions, int nEdges, bool bSquareCorners,
                                            int nExpansion, double dGrowth) {
  TComPtr<VIVectorSpiralShape> spiral;
  TComPtr<VIVectorObject> element = Create(kTypeSpiral, spiral);
  const double centre[2] = {static_cast<double>(x), static_cast<double>(y)};
  // Without square corners nEdges is ignored and 4 is passed in its place.
  if (spiral)
    spiral->SetParameters(centre, nRevolutions, bSquareCorners ? nEdges : 4, bSquareCorners ? 1 : 0, nExpansion,
                          dGrowth);
  return element;
}

TComPtr<VIVectorObject> ConvertEllipseToCircle(VIVectorObject* pEllipse) {
  TComPtr<VIVectorEllipse> ellipse;
  ellipse.QueryFrom(pEllipse);
  TComPtr<VIVectorObject> circle;
  // Attach takes over the reference that ConvertToCircle returns, so the result carries that one
  // reference and no extra one.
  if (ellipse) circle.Attach(ellipse->ConvertToCircle());
  return circle;
}
