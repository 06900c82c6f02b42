#pragma once
// The geometry the drawing library computes with: points, double rectangles and the plain
// nine-double matrix functions (null = identity). Interim local definitions with the geometry
// layer's names and signatures; they give way to that layer's headers once it is merged.

#include "platform/WinTypes.h"

struct CKPoint {
  double x;
  double y;
};

struct SKRECT {
  double top;
  double left;
  double right;
  double bottom;
};

struct SKSIZE {
  double width;
  double height;
};

class CKRect : public SKRECT {
 public:
  CKRect() = default;
  virtual ~CKRect() = default;
};

void KMat3SetIdentity(double* m);
void KMat3Copy(double* dst, const double* src);
bool KMat3IsIdentity(const double* m);
const double* KMat3NullIfIdentity(const double* m);
bool KMat3IsAffine(const double* m);
void KMat3Multiply(double* dst, const double* a, const double* b);
void KMat3Scale(double* m, double sx, double sy);
void KMat3Rotate(double* m, double radians);
void KMat3Translate(double* m, double tx, double ty);
bool KMat3Invert(const double* m, double* out);
void KMat3TransformPoint(const double* m, CKPoint& p);
void KMat3TransformPoints(const double* m, CKPoint* p, int n);
void KMat3TransformPointsTo(const double* m, CKPoint* dst, const CKPoint* src, int n);
void KMat3TransformDRect(const double* m, SKRECT& r);

bool KIntersectRects(RECT* out, const RECT* a, const RECT* b);
void KRectScale(RECT& r, double f);
void KRectMultiply(RECT& r, int f);
void KDRectSet(SKRECT& r, double left, double top, double right, double bottom);
void KDRectFromRect(SKRECT& out, const RECT& r);
void KRectFromDRect(RECT& out, const SKRECT& r);
bool KDRectIntersect(SKRECT* out, const SKRECT* a, const SKRECT* b);
bool KDRectIntersectRect(SKRECT* out, const RECT* a, const SKRECT* b);
void KDRectUnion(SKRECT& out, const SKRECT& a, const SKRECT& b);
bool KDRectFromPoints(SKRECT& out, const CKPoint* p, int n);

bool KSvgArcToCenter(double& startAngle, double& sweepAngle, double m[9], const CKPoint& start,
                     const CKPoint& end, const SKSIZE& radii, double rotationDegrees, bool largeArc,
                     bool sweep);
void KSplitQuadBezier(CKPoint out[5], const CKPoint p[3]);
void KSplitCubicBezier(CKPoint out[7], const CKPoint p[4]);
bool KQuadBezierIsFlatTransformed(const CKPoint p[3], const double* m, double tolerance);
bool KCubicBezierIsFlatTransformed(const CKPoint p[4], const double* m, double tolerance);

bool KClipSegmentToYRange(CKPoint& p0, CKPoint& p1, double ymin, double ymax);
bool KVectorAngle(double& out, const CKPoint& v);
bool KAreOppositeDirections(const CKPoint& a, const CKPoint& mid, const CKPoint& b);
void KScalePoints(CKPoint* p, int n, double f);
