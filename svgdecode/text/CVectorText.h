#pragma once
// The text element (type 78): the characters of its own source-text children, placed by its x,
// y, dx and dy lists, followed by its tspan and tref children; text-anchor is read and written
// here.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/text/VVectorTextContent.h"

class CVectorText final : public VVectorTextContent, public virtual VIVectorText {
 public:
  static constexpr EVObjectType kTypeId = kTypeText;
  EVObjectType GetType() override { return kTypeId; }

  // VIVectorText
  void SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) override;
  int GetTextAnchor(int& nCode, bool bInherited) override;
  int SetTextAnchor(int nCode, VIVectorProperties* pOverrides) override;
  void GetTextBounds(CKRect& out, VIVectorObject* pChild, CKGdiFontRef font) override;
  void GetRunFlows(std::vector<std::pair<VIVectorObject*, CKRect>>& out, CKGdiFontRef font) override;

  // VIVectorRender: the engine's DrawText with this element, then the children when bEnable
  // is set.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, the render interfaces, then VIVectorText
  // and VIVectorTextNode.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  bool ZeroWithoutPosition() const override { return false; }
  // Every x and y entry moves, and with no overrides every x and y entry of the tspans and trefs
  // inside it: their changes cannot go into the text's overrides.
  void TranslatePosition(const CKMatrix3x3& m, VIVectorProperties* pOverrides) override;
  // Not into overrides when a tspan or tref inside has positions of its own.
  bool TranslatesByPosition(VIVectorProperties* pOverrides) override;

 private:
  // Flows the runs up to pStop (all of them when it is not a child); with pFlows, records
  // each tspan and tref child with the rectangle GetTextBounds answers for it.
  void FlowRuns(CKRect& out, VIVectorObject* pStop, CKGdiFontRef font,
                std::vector<std::pair<VIVectorObject*, CKRect>>* pFlows);
};

using CVectorTextConstructor = TVectorObjectConstructor<CVectorText>;
