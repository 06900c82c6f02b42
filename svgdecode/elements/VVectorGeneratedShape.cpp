/*
 * Draws, transforms and converts shapes whose outline is path data in "d" while their centre is a
 * separate member. Transform maps both with the same matrix, or leaves both alone and hands the
 * matrix to ApplyMatrix. Code that changes one without the other breaks that match.
 */
#include "svgdecode/elements/VVectorGeneratedShape.h"

#include "geometry/CKMatrix3x3.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"

// The outline is drawn whatever bEnable says and comes before the children, so they paint over it.
int VVectorGeneratedShape::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (!pEngine) return kResultOk;
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(FindProperty(kAttrD, kPropertyKindAll).Get());
  if (data) pEngine->DrawPathData(data.Get());
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

CVectorNodeCollection* VVectorGeneratedShape::NewOutline() {
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> outline = KNewOutline(&pNodes);
  if (!outline || !pNodes) return nullptr;
  // Repeats until no "d" is left to remove, so the new one has no older duplicate beside it. The
  // early return above leaves the old "d" in place when no outline can be made.
  while (RemoveProperty(kAttrD, kPropertyKindAttribute)) {
  }
  AddProperty(outline.Get(), kPropertyKindAttribute);
  return pNodes;
}

CVectorNodeCollection* VVectorGeneratedShape::OwnOutline() {
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(FindProperty(kAttrD, kPropertyKindAll).Get());
  return data ? data->GetNodes() : nullptr;
}

int VVectorGeneratedShape::Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) {
  CKMatrix3x3 local;
  bool bUntransformed = false;
  if (!KLocalTransform(*this, m, bWorld, local, bUntransformed)) return 0;
  // Exact comparison: scale 2 and 2 with any translation passes, scale 2 and 3 or a skew does not.
  const bool bUniform = local.Get(0, 1) == 0 && local.Get(1, 0) == 0 && local.Get(0, 0) == local.Get(1, 1);
  if (!bUntransformed || !bUniform || (pOverrides && !BakesIntoOverrides()))
    return ApplyMatrix(local, false, pOverrides);
  // The centre is no attribute, so it is mapped here directly, while "d" goes through
  // KEditableProperty. Scale 2 with translation (5, 5) takes a centre of (10, 10) to (25, 25).
  local.TransformPoint(m_centre);
  TComPtr<VIVectorProperty> property = KEditableProperty(this, kAttrD, pOverrides);
  if (TComPtr<VIVectorDValue> value = KQueryCurrentValue<VIVectorDValue>(property.Get())) value->Transform(local);
  return 0;
}

int VVectorGeneratedShape::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                                       bool bKeepAspect, int nFlags, VIVectorProperties* pOverrides) {
  return KFitByTransform(*this, target, pEngine, nMode, bKeepAspect, nFlags, pOverrides);
}

bool VVectorGeneratedShape::CanBakeTransform() {
  CKMatrix3x3 own;
  GetTransform(own);
  return own.IsAxisAligned() && own.Get(0, 0) == own.Get(1, 1);
}

VIVectorObject* VVectorGeneratedShape::ConvertToPath() {
  BeforeConvert();
  TComPtr<VIVectorObject> path;
  CreateVectorObject(path, kTypePath);
  if (!path) return nullptr;
  path->Assign(static_cast<VIVectorObject*>(this));
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(path->FindProperty(kAttrD, kPropertyKindAll).Get());
  // Clears this one flag and keeps the others; a path without "d" is still returned.
  if (CVectorNodeCollection* pNodes = data ? data->GetNodes() : nullptr)
    for (int i = 0; i < pNodes->GetCount(); ++i) pNodes->GetNode(i)->m_nFlags &= ~kNodeNotHitTestable;
  return path.Detach();
}
