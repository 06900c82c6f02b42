#pragma once
// Elements that carry a "transform" attribute (interface id 159): read the transform as a
// matrix, compose it with the ancestors' transforms, and change it. An optional override set
// receives changed copies of the properties instead of the element. In this interface A x B is
// CKMatrix3x3::Multiply: B acts on a point before A.

#include "svgdecode/base/VIVectorUnknown.h"

class CKMatrix3x3;
class CKRect;
class CVectorUnitContext;
class VIVectorObject;
class VIVectorProperties;
class VVectorRenderEngine;

class VIVectorTransformableObject : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 159;

  // The element's own transform (animated value first); the identity without one.
  virtual void GetTransform(CKMatrix3x3& m) = 0;
  // The ancestors' total transform x the element's own (resolved with pContext when given).
  virtual void GetTotalTransform(CKMatrix3x3& m, CVectorUnitContext* pContext) = 0;
  // The element's own transform; viewport elements override it and resolve their lengths with
  // pContext.
  virtual void GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) = 0;
  // Makes the transform one matrix item holding m.
  virtual void SetTransform(const CKMatrix3x3& m, VIVectorProperties* pOverrides) = 0;
  // Maps the element's bounds into the target: through the element itself with an override
  // set, else through each transformable child. Returns FitToRect's result.
  virtual int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                          bool bKeepAspect, int nFlags, VIVectorProperties* pOverrides) = 0;
  // The matrix that maps the element's bounds into the target: 0, or 101 with m unchanged
  // when the element has no bounds.
  virtual int FitToRect(CKMatrix3x3& m, const CKRect& target, VVectorRenderEngine* pEngine,
                        int nMode, bool bKeepAspect, int nFlags) = 0;
  // M = A⁻¹ x M x A unless M is the identity (a singular A acts as the identity).
  virtual void ToLocalSpace(const CKMatrix3x3& a, CKMatrix3x3& m) = 0;
  // A transform T that is not the identity becomes M x T x M⁻¹.
  virtual void ConjugateTransform(const CKMatrix3x3& m, VIVectorProperties* pOverrides) = 0;
  // Applies M, given in world coordinates when bWorld is set; element classes may bake it
  // into their geometry. This base passes it to ApplyMatrix.
  virtual int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) = 0;
  virtual bool CanBakeTransform() = 0;
  // Transform becomes F x T, with F = M, or P⁻¹ x M x P in world coordinates (P the parent's
  // total transform).
  virtual int ApplyMatrix(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) = 0;
  // The parent's total transform when the parent is transformable; else m is left unchanged.
  virtual void GetParentTotalTransform(CKMatrix3x3& m, CVectorUnitContext* pContext) = 0;
  virtual void FlipVerticalAbout(double cx, double cy, VIVectorProperties* pOverrides) = 0;
  virtual void FlipHorizontalAbout(double cx, double cy, VIVectorProperties* pOverrides) = 0;
  virtual void RotateAbout(double dDegrees, double cx, double cy,
                           VIVectorProperties* pOverrides) = 0;
  // A new path element with the element's outline (one reference for the caller); null in
  // this base and for elements that cannot be converted.
  virtual VIVectorObject* ConvertToPath() = 0;
  virtual bool CanConvertToPath() = 0;
};
