#pragma once
// What the editor's own shapes (the symmetric shape and the spiral) share: an outline generated
// into an ordinary "d" attribute around a centre kept outside the attributes. They draw "d" as a
// path does, bake a uniform axis-aligned scale (with any translation) into the centre and the
// outline while they are untransformed, and convert into a plain path whose nodes are all
// editable.

#include "geometry/CKPoint.h"
#include "svgdecode/core/VVectorShape.h"

class CVectorNodeCollection;

class VVectorGeneratedShape : public VVectorShape {
 public:
  // VIVectorTransformableObject
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  // Bakes m (m01 = m10 = 0, m00 = m11) while the total transform is the identity; otherwise the
  // transform attribute takes it.
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  // True when the own transform (the attribute alone) is axis-aligned with m00 = m11 exactly:
  // the one kind of transform the centre and the outline can take.
  bool CanBakeTransform() override;
  // A new path with the shape's attributes and children; no node of it is kept from the hit
  // tests. One reference; null when the factory gives no path.
  VIVectorObject* ConvertToPath() override;
  bool CanConvertToPath() override { return true; }

  // VIVectorRender: DrawPathData with "d", then the children when bEnable is set. Returns 0.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

 protected:
  VVectorGeneratedShape() = default;
  ~VVectorGeneratedShape() override = default;

  // Replaces "d" by a new property with an empty outline, which is returned (null when none
  // could be made).
  CVectorNodeCollection* NewOutline();
  // The node list of the own "d" (animated value first), or null.
  CVectorNodeCollection* OwnOutline();
  // Whether an override set keeps the baking off (the matrix then goes into the transform).
  virtual bool BakesIntoOverrides() const = 0;
  // Called before ConvertToPath copies "d" (the symmetric shape makes sure it has one).
  virtual void BeforeConvert() {}

  CKPoint m_centre;
};
