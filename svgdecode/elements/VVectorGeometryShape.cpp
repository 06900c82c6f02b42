/*
 * Transforms and fits shapes through their geometry where possible. Transform chooses between
 * MapGeometry and ApplyMatrix, while FitAndApply runs MapGeometry and then ConjugateTransform with
 * the same matrix.
 */
#include "svgdecode/elements/VVectorGeometryShape.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/elements/ShapeGeometry_p.h"

int VVectorGeometryShape::Transform(const CKMatrix3x3& m, bool bWorld,
                                    VIVectorProperties* pOverrides) {
  CKMatrix3x3 local;
  bool bUntransformed = false;
  if (!KLocalTransform(*this, m, bWorld, local, bUntransformed)) return kResultOk;
  // Both conditions must hold: a 30 degree rotation goes to ApplyMatrix even on an untransformed
  // shape.
  if (bUntransformed && CanBakeMatrix(local))
    MapGeometry(local, true, pOverrides);
  else
    ApplyMatrix(local, false, pOverrides);
  AfterTransform(pOverrides);
  return kResultOk;
}

int VVectorGeometryShape::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine,
                                      int nMode, bool bKeepAspect, int nFlags,
                                      VIVectorProperties* pOverrides) {
  CKRect fitTarget = target;
  if (NormalizesFitTarget()) fitTarget.Normalize();
  CKMatrix3x3 fit;
  const int nResult = FitToRect(fit, fitTarget, pEngine, nMode, bKeepAspect, nFlags);
  // Returns before anything is written, so a fit without a usable matrix leaves the geometry and
  // the transform unchanged.
  if (nResult != kResultOk) return nResult;
  MapGeometry(fit, false, pOverrides);
  ConjugateTransform(fit, pOverrides);
  return kResultOk;
}

bool VVectorGeometryShape::CanBakeTransform() {
  CKMatrix3x3 own;
  GetTransform(own);
  return own.IsAxisAligned();
}

bool VVectorGeometryShape::CanBakeMatrix(const CKMatrix3x3& m) { return m.IsAxisAligned(); }
