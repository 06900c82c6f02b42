#pragma once
// The instances: an element that draws another one in its own place, looked up through its
// xlink:href at every render, bounds pass and hit test, so it follows its target's changes and
// copies nothing. CVectorShapeInstance (type 108, no tag) is the common implementation; use
// (type 83) draws the element its "#id" names, image (type 56) the raster element (or the root
// svg of the document) its file reference holds.
//
// The target is drawn in the instance's coordinate system: the instance's own transform, then
// the translation by its x and y; the target's own style and transform apply on top. width and
// height scale a raster target (each axis on its own); an image of an SVG document fits the
// document's viewBox (or its own size) into them by the image's preserveAspectRatio (nothing
// is clipped, so a slice shows what lies outside too). An instance's viewBox is not mapped. A target that is already being rendered on the current path (a use of its own
// ancestor, two instances naming each other) draws nothing more.

#include "svgdecode/elements/CVectorViewportGroup.h"

class CVectorShapeInstance : public CVectorViewportGroup {
 public:
  static constexpr EVObjectType kTypeId = kTypeShapeInstance;
  EVObjectType GetType() override { return kTypeId; }

  // The element the instance designates through the URI value of the attribute (with a
  // reference), the root svg element for a document, or null.
  TComPtr<VIVectorObject> GetReferencedElement(int nAttributeId);

  // The element's own transform only.
  void GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) override;
  // The shape base's begin step, then the position (and a raster target's scale) pushed onto
  // the world's matrix stack; the end step pops it first.
  VVectorRenderEngine* BeginRender(VVectorRenderEngine* pEngine, int nMode, SVectorStyleTable& savedStyle,
                                   CVectorUnitContext& savedUnits) override;
  void EndRender(VVectorRenderEngine* pEngine, bool bCreated, int nMode,
                 const SVectorStyleTable& savedStyle, const CVectorUnitContext& savedUnits) override;
  // Renders the target (mode 1), then the instance's own children when enabled; the world's
  // unit context is the same afterwards. Answers the target's result, 0 without one.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorUse final : public CVectorShapeInstance {
 public:
  static constexpr EVObjectType kTypeId = kTypeUse;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorImage final : public CVectorShapeInstance {
 public:
  static constexpr EVObjectType kTypeId = kTypeImage;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorShapeInstanceConstructor = TVectorObjectConstructor<CVectorShapeInstance>;
using CVectorUseConstructor = TVectorObjectConstructor<CVectorUse>;
using CVectorImageConstructor = TVectorObjectConstructor<CVectorImage>;
