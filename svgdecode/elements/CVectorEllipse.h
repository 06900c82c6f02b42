#pragma once
// The ellipse element (type 19): centre cx, cy and radii rx, ry in its property set, exchanged
// as the bounding box in user units. It draws through the engine's DrawEllipse, builds its
// outline from four quarter arcs, converts into a path or a circle and takes axis-aligned
// transformations into its attributes. The circle derives from it.

#include <span>

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorEllipse.h"
#include "svgdecode/elements/VVectorGeometryShape.h"

class CElementUnits;

class CVectorEllipse : public VVectorGeometryShape, public virtual VIVectorEllipse {
 public:
  static constexpr EVObjectType kTypeId = kTypeEllipse;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorEllipse
  void SetBounds(const CKRect& box, VIVectorProperties* pOverrides) override;
  void GetBounds(CKRect& box) override;
  using VVectorGeometryShape::GetBounds;
  VIVectorObject* ConvertToPath() override;
  VIVectorObject* ConvertToCircle() override;
  TComPtr<VIVectorProperty> GetOutlinePath() override;

  // VIVectorRender: DrawEllipse, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorEllipse.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  // Maps the box's corners (left, top) and (right, bottom); a baked box is normalised.
  void MapGeometry(const CKMatrix3x3& m, bool bBaking, VIVectorProperties* pOverrides) override;
  // The radii in user units (unchanged when missing).
  virtual void ReadRadii(CElementUnits& units, double& dRx, double& dRy);
  // Writes the radii of the box.
  virtual void WriteRadii(const CKRect& box, const CVectorUnitContext& units,
                          VIVectorProperties* pOverrides);
  // The attributes a path made from this element drops.
  virtual std::span<const int> GeometryAttributes() const;

};

using CVectorEllipseConstructor = TVectorObjectConstructor<CVectorEllipse>;
