#pragma once
// What the shapes whose geometry is a few attributes share (rect, ellipse, circle, line): a
// transformation goes into those attributes while the element's total transform is the
// identity and the class accepts the matrix, otherwise into the transform attribute; fitting
// into a rectangle maps the geometry and conjugates the transform.

#include "svgdecode/core/VVectorShape.h"

class VVectorGeometryShape : public VVectorShape {
 public:
  // VIVectorTransformableObject
  // The fit matrix F (to the normalised target unless the class says otherwise) maps the
  // geometry; a transform T of the element becomes F x T x F⁻¹. FitToRect's error is returned.
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  // The element's own transform keeps the axes (no rotation or skew).
  bool CanBakeTransform() override;
  bool CanConvertToPath() override { return true; }

 protected:
  VVectorGeometryShape() = default;
  ~VVectorGeometryShape() override = default;

  // Whether the geometry can take the matrix: by default when it keeps the axes.
  virtual bool CanBakeMatrix(const CKMatrix3x3& m);
  // Maps the geometry through m and writes it (into the override set when one is given);
  // bBaking tells a transformation from a fit.
  virtual void MapGeometry(const CKMatrix3x3& m, bool bBaking, VIVectorProperties* pOverrides) = 0;
  // Runs after every Transform, baked or not.
  virtual void AfterTransform(VIVectorProperties* /*pOverrides*/) {}
  // Whether FitAndApply normalises its target first.
  virtual bool NormalizesFitTarget() const { return true; }
};
