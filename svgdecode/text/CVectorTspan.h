#pragma once
// The tspan (type 82) and tref (type 81) elements: a run inside a text, placed by its own x, y,
// dx and dy or, without a position, after what precedes it. A tref shows the characters of
// the element its xlink:href refers to, not its own.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/text/VVectorTextContent.h"

class VVectorTspanContent : public VVectorTextContent, public virtual VIVectorTspanContent {
 public:
  // Sets the index-th entries in user units, appending when they are missing.
  void SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) override;
  void GetFirstDx(double& out) override;
  void GetFirstDy(double& out) override;
  void GetTextBounds(CKRect& out, CKGdiFontRef font) override;
  int GetFlowedPosition(CKPoint& out) override;

 protected:
  VVectorTspanContent() = default;
  ~VVectorTspanContent() override = default;
  bool ZeroWithoutPosition() const override { return true; }
  // The first x and y move; a run without a position is pinned where it flows first.
  void TranslatePosition(const CKMatrix3x3& m, VIVectorProperties* pOverrides) override;
};

class CVectorTspan final : public VVectorTspanContent, public virtual VIVectorTspan {
 public:
  static constexpr EVObjectType kTypeId = kTypeTspan;
  EVObjectType GetType() override { return kTypeId; }
  // The engine's DrawTspan with this element, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;
  // The element part, VIVectorTransformableObject, the render interfaces, then
  // VIVectorTextNode and VIVectorTspan.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorTref final : public VVectorTspanContent, public virtual VIVectorTref {
 public:
  static constexpr EVObjectType kTypeId = kTypeTref;
  EVObjectType GetType() override { return kTypeId; }
  // The engine's DrawTref with this element, then the children when bEnable is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorTspanConstructor = TVectorObjectConstructor<CVectorTspan>;
using CVectorTrefConstructor = TVectorObjectConstructor<CVectorTref>;
