#pragma once
// Shapes made through the object factory, and a recording engine that asks each shape for its
// geometry as a real engine does (DrawRect reads GetGeometry, DrawEllipse the box, DrawPoints
// the vertices, DrawRasterImage the bitmap's size) and records the outline drawn, with the
// world matrix in effect. Its bounds pass collects the extent of what is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "pixel/BitmapInfo.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/VIVectorEllipse.h"
#include "svgdecode/elements/VIVectorLine.h"
#include "svgdecode/elements/VIVectorRasterImage.h"
#include "svgdecode/elements/VIVectorRect.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/tests/ElementTestSupport.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace shape_test {

// One drawing call: the outline in the shape's user space and the world matrix of the call.
struct SOutline {
  char cKind;  // 'r' rect, 'e' ellipse box, 'l' line, 'd' path data, 'p' points, 'i' image
  std::vector<CKPoint> points;
  bool bClosed = false;
  double dRx = 0, dRy = 0;  // corner radii of a rect
  CKMatrix3x3 matrix;

  // Straight sides drawn between the points.
  int Sides() const {
    const int n = static_cast<int>(points.size());
    return n < 2 ? 0 : n - 1 + (bClosed ? 1 : 0);
  }
  // The extent of the points under the matrix.
  CKRect Extent() const {
    CKRect r;
    r.left = r.top = HUGE_VAL;
    r.right = r.bottom = -HUGE_VAL;
    for (CKPoint p : points) {
      matrix.TransformPoint(p);
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.top = std::min(r.top, p.y);
      r.bottom = std::max(r.bottom, p.y);
    }
    return r;
  }
};

class CShapeEngine : public tree_test::CRecordingEngine {
 public:
  int DrawRect(VIVectorRect* pRect) override {
    CKRect r;
    double rx = 0, ry = 0;
    pRect->GetGeometry(r, rx, ry, nullptr, nullptr);
    if (std::fabs(rx) < 1e-6 || std::fabs(ry) < 1e-6) rx = ry = 0;
    if (r.right - r.left < 1e-6 || r.bottom - r.top < 1e-6) return 0;
    Add('r', {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}, true)
        .dRx = rx;
    outlines.back().dRy = ry;
    return 0;
  }
  int DrawEllipse(VIVectorEllipse* pEllipse) override {
    CKRect b;
    pEllipse->GetBounds(b);
    if (b.right - b.left < 1e-6 || b.bottom - b.top < 1e-6) return 0;
    Add('e', {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, true);
    return 0;
  }
  int DrawLine(VIVectorLine* pLine) override {
    CKPoint p1, p2;
    pLine->GetPoints(p1, p2, nullptr);
    Add('l', {p1, p2}, false);
    return 0;
  }
  int DrawPathData(VIVectorDValue* pPath) override {
    const CVectorNodeCollection* pNodes = pPath->GetNodes();
    if (!pNodes || pNodes->GetCount() == 0) return 0;
    std::vector<CKPoint> anchors;
    for (int i = 0; i < pNodes->GetCount(); ++i) anchors.push_back(pNodes->GetNode(i)->m_ptAnchor);
    Add('d', anchors, (pNodes->GetLastNode()->m_nFlags & kNodeClosesSubpath) != 0);
    return 0;
  }
  int DrawPoints(VIVectorPointsValue* pPoints, bool bClosed) override {
    std::vector<CKPoint> points;
    pPoints->GetPoints(points);
    Add('p', points, bClosed);
    return 0;
  }
  int DrawRasterImage(VIVectorRasterImage* pImage) override {
    HGLOBAL h = pImage->GetImage();
    if (!h) return 0;
    const auto* pHeader =
        static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(h, __FILE__, __LINE__));
    if (!pHeader) return 102;
    const double w = pHeader->biWidth, hgt = pHeader->biHeight;
    KML_GlobalUnlock(h, __FILE__, __LINE__);
    Add('i', {{0, 0}, {w, 0}, {w, hgt}, {0, hgt}}, true);
    return 0;
  }
  // Preset bounds first; otherwise the extent of what the element draws, when it has width or
  // height.
  bool GetBounds(VIVectorRender* pObject, CKRect& rect, int nFlags) override {
    if (CRecordingEngine::GetBounds(pObject, rect, nFlags)) return true;
    const size_t nFirst = outlines.size();
    Render(pObject, true);
    if (outlines.size() == nFirst) return false;
    rect = outlines[nFirst].Extent();
    for (size_t i = nFirst + 1; i < outlines.size(); ++i) {
      const CKRect e = outlines[i].Extent();
      rect.left = std::min(rect.left, e.left);
      rect.top = std::min(rect.top, e.top);
      rect.right = std::max(rect.right, e.right);
      rect.bottom = std::max(rect.bottom, e.bottom);
    }
    outlines.resize(nFirst);  // measuring draws nothing
    return rect.right > rect.left || rect.bottom > rect.top;
  }

  // False stands for the engine's render-mode passes, which draw no markers.
  bool IsDrawingPass() override { return bDrawingPass; }

  std::vector<SOutline> outlines;
  bool bDrawingPass = true;

 private:
  SOutline& Add(char cKind, std::vector<CKPoint> points, bool bClosed) {
    outlines.push_back({cKind, std::move(points), bClosed, 0, 0, GetWorld()->GetMatrixStack().GetCurrent()});
    return outlines.back();
  }
};

class CShapeEngineFactory : public VVectorRenderEngineFactory {
 public:
  VVectorRenderEngine* CreateEngine() override { return new CShapeEngine; }
};

using element_test::As;
using element_test::Link;
using element_test::Make;

// A number of the attribute (coordinate or length) with its unit, or 0 and unit -1 when the
// set has none.
struct SNumber {
  double dValue = 0;
  int nUnit = -1;
  bool operator==(const SNumber&) const = default;
};

inline SNumber NumberOf(VIVectorProperties* pSet, int nAttributeId) {
  TComPtr<VIVectorProperty> property = pSet->FindProperty(nAttributeId, kPropertyKindAll);
  SNumber n;
  if (auto c = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get()))
    c->GetLength(n.dValue, n.nUnit);
  else if (auto l = KQueryPropertyValue<VIVectorLengthValue>(property.Get()))
    l->GetLength(n.dValue, n.nUnit);
  return n;
}

inline double ValueOf(VIVectorProperties* pSet, int nAttributeId) {
  return NumberOf(pSet, nAttributeId).dValue;
}

// Sets a coordinate (x, y, cx, ...) or length (width, r, rx, ...) attribute.
inline void SetNumber(VIVectorObject* pElement, int nAttributeId, double dValue,
                      int nUnit = kUnitNone) {
  const bool bCoordinate = nAttributeId == kAttrX || nAttributeId == kAttrY ||
                           nAttributeId == kAttrCx || nAttributeId == kAttrCy ||
                           nAttributeId == kAttrX1 || nAttributeId == kAttrY1 ||
                           nAttributeId == kAttrX2 || nAttributeId == kAttrY2;
  tree_test::AddValueProperty<VIVectorLengthValue>(pElement, nAttributeId, bCoordinate ? 37 : 65);
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAttribute);
  if (auto c = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get()))
    c->SetLength(dValue, nUnit);
  else if (auto l = KQueryPropertyValue<VIVectorLengthValue>(property.Get()))
    l->SetLength(dValue, nUnit);
}

// A points value of the vertices under "points".
inline void SetPoints(VIVectorObject* pElement, const std::vector<CKPoint>& points) {
  TComPtr<VIVectorPointsValue> value =
      tree_test::AddValueProperty<VIVectorPointsValue>(pElement, kAttrPoints, 81);
  value->SetNodes(new CVectorNodeCollection);
  value->AddPoints(points);
}

// The node list of the "d" value of a property set (or of a property itself), or null.
inline CVectorNodeCollection* PathNodes(VIVectorProperty* pProperty) {
  TComPtr<VIVectorDValue> value = KQueryPropertyValue<VIVectorDValue>(pProperty);
  return value ? value->GetNodes() : nullptr;
}

inline CVectorNodeCollection* PathNodes(VIVectorProperties* pSet) {
  return PathNodes(pSet->FindProperty(kAttrD, kPropertyKindAll).Get());
}

// A path data value "M x0 y0 L x1 y1 ..." under "d".
inline void SetPathData(VIVectorObject* pElement, const std::vector<CKPoint>& points) {
  TComPtr<VIVectorDValue> value = tree_test::AddValueProperty<VIVectorDValue>(pElement, kAttrD, 39);
  value->SetNodes(new CVectorNodeCollection);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      value->MoveTo(points[i], false);
    else
      value->LineTo(points[i], false);
  }
}

inline std::vector<CKPoint> Anchors(const CVectorNodeCollection* pNodes) {
  std::vector<CKPoint> anchors;
  if (pNodes)
    for (int i = 0; i < pNodes->GetCount(); ++i) anchors.push_back(pNodes->GetNode(i)->m_ptAnchor);
  return anchors;
}

// Points equal within 1e-6 each, in order.
inline ::testing::AssertionResult SamePoints(const std::vector<CKPoint>& actual,
                                             const std::vector<CKPoint>& expected) {
  bool bSame = actual.size() == expected.size();
  for (size_t i = 0; bSame && i < actual.size(); ++i)
    bSame = std::fabs(actual[i].x - expected[i].x) < 1e-6 && std::fabs(actual[i].y - expected[i].y) < 1e-6;
  if (bSame) return ::testing::AssertionSuccess();
  auto text = [](const std::vector<CKPoint>& v) {
    std::string s;
    for (const CKPoint& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
  };
  return ::testing::AssertionFailure() << "got " << text(actual) << "expected " << text(expected);
}

// A transform attribute holding m.
inline void SetTransform(VIVectorObject* pElement, const CKMatrix3x3& m) {
  As<VIVectorTransformableObject>(pElement)->SetTransform(m, nullptr);
}

inline CKMatrix3x3 Rotation(double dDegrees) {
  CKMatrix3x3 m;
  m.RotateDegrees(dDegrees);
  return m;
}

inline CKMatrix3x3 Scaling(double sx, double sy) {
  CKMatrix3x3 m;
  m.Scale(sx, sy);
  return m;
}

inline CKMatrix3x3 Translation(double dx, double dy) {
  CKMatrix3x3 m;
  m.Translate(dx, dy);
  return m;
}

// Factories started, with elements built through the object factory.
class ShapeTest : public element_test::ElementTest {};

}  // namespace shape_test
