#pragma once
// The path element (type 64): its outline is the node list of the path data value in its "d"
// attribute. It draws that list with markers at its vertices and bakes any transformation into
// the list while its total transform is the identity. The options of the next node drag are
// kept here, not copied or compared.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorPath.h"

class CVectorPath final : public VVectorShape, public virtual VIVectorPath {
 public:
  static constexpr EVObjectType kTypeId = kTypePath;

  EVObjectType GetType() override { return kTypeId; }

  // VIVectorPath
  void SetInsertMode(int nMode) override { m_nInsertMode = nMode; }
  void SetAddBreak(bool bAddBreak) override { m_bAddBreak = bAddBreak; }
  void RequestCircularArc() override { m_bCircularArc = true; }
  int GetInsertMode() const { return m_nInsertMode; }
  bool GetAddBreak() const { return m_bAddBreak; }
  bool IsCircularArcRequested() const { return m_bCircularArc; }

  // VIVectorTransformableObject
  int FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect,
                  int nFlags, VIVectorProperties* pOverrides) override;
  // Baked into "d" (a copy in the override set when one is given) while the element's total
  // transform is the identity, whatever the matrix; otherwise multiplied into the transform
  // attribute.
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  bool CanBakeTransform() override { return true; }

  // VIVectorRender: DrawPathData with the current "d", the markers in a drawing pass, then the
  // children when bEnable is set. Returns 0.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorPath.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  int m_nInsertMode = 0;
  bool m_bAddBreak = false;
  bool m_bCircularArc = false;
};

using CVectorPathConstructor = TVectorObjectConstructor<CVectorPath>;
