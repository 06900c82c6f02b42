/*
 * Declares the default transform handling that drawable elements inherit and may override step by
 * step. Getters fill the matrix passed in, while edits take a matrix and an optional property set:
 * null changes the element itself, otherwise the result goes into that set.
 */
#pragma once
// The base of every element that carries a "transform" attribute (shapes, groups, text,
// images, paint servers). The transform lives in the property set as a transform-list value.

#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/core/VVectorObject.h"

// Interfaces are inherited virtually, so a subclass that reaches the same one by several paths
// still has a single base object of it.
class VVectorTransformableObject : public VVectorObject, public virtual VIVectorTransformableObject {
 public:
  void GetTransform(CKMatrix3x3& m) override;
  void GetTotalTransform(CKMatrix3x3& m, CVectorUnitContext* pContext) override;
  void GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) override;
  void SetTransform(const CKMatrix3x3& m, VIVectorProperties* pOverrides) override;
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  // Only computes the matrix that maps the element's bounds onto the target; FitAndApply is the
  // variant that also changes elements.
  int FitToRect(CKMatrix3x3& m, const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                bool bKeepAspect, int nFlags) override;
  // Here m is both input and output, and a is the total transform of the space to convert into.
  void ToLocalSpace(const CKMatrix3x3& a, CKMatrix3x3& m) override;
  void ConjugateTransform(const CKMatrix3x3& m, VIVectorProperties* pOverrides) override;
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  bool CanBakeTransform() override { return false; }
  int ApplyMatrix(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  void GetParentTotalTransform(CKMatrix3x3& m, CVectorUnitContext* pContext) override;
  void FlipVerticalAbout(double cx, double cy, VIVectorProperties* pOverrides) override;
  void FlipHorizontalAbout(double cx, double cy, VIVectorProperties* pOverrides) override;
  void RotateAbout(double dDegrees, double cx, double cy, VIVectorProperties* pOverrides) override;
  // The base offers no path form: this null goes together with the false from CanConvertToPath, so
  // a subclass should override both.
  VIVectorObject* ConvertToPath() override { return nullptr; }
  bool CanConvertToPath() override { return false; }

  // The element interfaces, then VIVectorTransformableObject.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 protected:
  VVectorTransformableObject() = default;
  ~VVectorTransformableObject() override = default;
};
