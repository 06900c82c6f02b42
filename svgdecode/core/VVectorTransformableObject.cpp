/*
 * Reads an element's transform property as a matrix, combines it with those of its ancestors, and
 * writes edited matrices back. Flips and rotations build a matrix about a point and hand it to
 * Transform, which passes it to ApplyMatrix; that moves it into the parent's space, multiplies it
 * onto the element's own matrix and stores the product through SetTransform. Matrices act on
 * points from right to left, so a total is the parent's total times the own transform. Edits given
 * a set of overrides put their result there and leave the element's own property alone.
 */
#include "svgdecode/core/VVectorTransformableObject.h"

#include "geometry/KMat3.h"
#include "svgdecode/base/AttributeNames.h"

#include <cmath>
#include <numbers>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorRenderPreview.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "geometry/CKTransform.h"
#include "svgdecode/values/CVectorTransformValue.h"

namespace {
constexpr int kTransformValueType = 103;

// translate(cx, cy) x L x translate(-cx, -cy): L about the point (cx, cy).
CKMatrix3x3 AboutPoint(double cx, double cy, const CKMatrix3x3& l) {
  // Each call multiplies on the right, so the last translation acts first: it moves (cx, cy) to
  // the origin, L acts there, and the first translation moves it back. With L = scale(1, -1) and
  // cy = 10, y = 3 goes to -7, 7 and then 17.
  CKMatrix3x3 m;
  m.Translate(cx, cy);
  m.Multiply(l);
  m.Translate(-cx, -cy);
  return m;
}

}  // namespace

HRESULT VVectorTransformableObject::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTransformableObject>(this, riid, ppv);
}

void VVectorTransformableObject::GetTransform(CKMatrix3x3& m) {
  m.SetIdentity();
  TComPtr<VIVectorTransformValue> value = KQueryCurrentValue<VIVectorTransformValue>(
      FindProperty(kAttrTransform, kPropertyKindAll).Get());
  if (value) value->GetMatrix(m);
}

// The base has no use for the unit context. GetTotalTransform calls this method rather than
// GetTransform, so an override that resolves lengths also takes effect in the totals of all
// descendants that reach it.
void VVectorTransformableObject::GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext*) {
  GetTransform(m);
}

// Recurses up the tree and multiplies each own matrix on the right of its parent's total. The walk
// ends at the first parent that does not answer VIVectorTransformableObject, so ancestors above
// that one add nothing.
void VVectorTransformableObject::GetTotalTransform(CKMatrix3x3& m, CVectorUnitContext* pContext) {
  GetTransformInContext(m, pContext);
  TComPtr<VIVectorTransformableObject> parent;
  parent.QueryFrom(GetParentObject().Get());
  if (!parent) return;
  CKMatrix3x3 total;
  parent->GetTotalTransform(total, pContext);
  total.Multiply(m);
  m = total;
}

// Leaves m untouched when there is no transformable parent, so callers pass in a matrix that
// already holds the identity.
void VVectorTransformableObject::GetParentTotalTransform(CKMatrix3x3& m,
                                                         CVectorUnitContext* pContext) {
  TComPtr<VIVectorTransformableObject> parent;
  parent.QueryFrom(GetParentObject().Get());
  if (parent) parent->GetTotalTransform(m, pContext);
}

void VVectorTransformableObject::SetTransform(const CKMatrix3x3& m,
                                              VIVectorProperties* pOverrides) {
  // An element without a transform keeps none when the identity is set: a new shape whose
  // geometry took the whole matrix is saved without a transform attribute.
  if (KMat3IsIdentity(m.GetElements()) && !FindPropertyWithOverride(kAttrTransform, pOverrides, kPropertyKindAttribute))
    return;
  // With an override set the element itself is left alone, even when it has no transform.
  TComPtr<VIVectorProperty> property =
      pOverrides ? GetOrCreateProperty(kAttrTransform, kPropertyKindAttribute, pOverrides)
                 : GetProperty(kAttrTransform, kPropertyKindAttribute);
  if (!property) return;
  // An existing value is refilled in place; a new one is created only when the property holds no
  // transform value.
  TComPtr<VIVectorTransformValue> value = KQueryPropertyValue<VIVectorTransformValue>(property.Get());
  if (!value) {
    TComPtr<VIVectorValue> created;
    CreateVectorValue(created, kTransformValueType);
    value.QueryFrom(created.Get());
    if (!value) return;
    property->SetValue(created.Get());
  }
  value->Initialize(CKTransform(m));
}

int VVectorTransformableObject::FitToRect(CKMatrix3x3& m, const CKRect& target,
                                          VVectorRenderEngine* pEngine, int nMode,
                                          bool bKeepAspect, int nFlags) {
  CKRect b;
  bool bHasBounds = false;
  TComPtr<VIVectorRender> render;
  render.QueryFrom(this);
  // The preview interface is asked only when the element has no render interface, not when
  // GetBounds fails. Without bounds, m is returned unchanged.
  if (render) {
    bHasBounds = render->GetBounds(b, pEngine, nMode, nFlags);
  } else {
    TComPtr<VIVectorRenderPreview> preview;
    preview.QueryFrom(this);
    if (preview) bHasBounds = preview->GetPreviewBounds(b, pEngine, nMode, nFlags);
  }
  if (!bHasBounds) return KMakeError(kResultBadArgument);

  const double dBoundsWidth = b.right - b.left;
  const double dBoundsHeight = b.bottom - b.top;
  const double dTargetWidth = target.right - target.left;
  const double dTargetHeight = target.bottom - target.top;
  // Bounds with no extent on an axis, such as a straight horizontal line's height, keep scale 1
  // there instead of dividing by zero.
  double sx = dBoundsWidth == 0.0 ? 1.0 : dTargetWidth / dBoundsWidth;
  double sy = dBoundsHeight == 0.0 ? 1.0 : dTargetHeight / dBoundsHeight;
  m.SetIdentity();
  if (bKeepAspect) {
    // The smaller scale wins so that both axes fit, but a zero scale is not copied to the other
    // axis. Bounds of 10 x 20 in a 100 x 100 target give sx = 10 and sy = 5; both become 5, the
    // result is 50 x 100, and centring shifts it by (25, 0).
    if (sy <= sx || sx == 0.0) {
      if (sy != 0.0) sx = sy;
    } else {
      sy = sx;
    }
    // Centre the scaled bounds in the target.
    m.Translate((dTargetWidth - dBoundsWidth * sx) / 2, (dTargetHeight - dBoundsHeight * sy) / 2);
  }
  // Read from the right: the bounds' corner goes to the origin, is scaled there, and then moves to
  // the target's corner. The centring shift stands left of the scale, so it is in target units.
  m.Translate(target.left, target.top);
  m.Scale(sx, sy);
  m.Translate(-b.left, -b.top);
  return kResultOk;
}

int VVectorTransformableObject::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine,
                                            int nMode, bool bKeepAspect, int nFlags,
                                            VIVectorProperties* pOverrides) {
  CKMatrix3x3 m;
  const int nResult = FitToRect(m, target, pEngine, nMode, bKeepAspect, nFlags);
  if (nResult != kResultOk) return nResult;
  // With overrides the fit becomes a change to this element's own transform; without them it is
  // handed to the children, and this element's transform stays as it is.
  if (pOverrides) {
    Transform(m, true, pOverrides);
    return nResult;
  }
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(child.Get());
    if (!transformable) continue;
    transformable->Transform(m, true, nullptr);
    transformable->ConjugateTransform(m, nullptr);
  }
  return nResult;
}

// Rewrites m as inverse(a) x m x a, the same movement expressed in the space below a. With a =
// scale(2) and m = translate(10, 0), x goes to 2x, 2x + 10 and x + 5, so m becomes translate(5,
// 0).
void VVectorTransformableObject::ToLocalSpace(const CKMatrix3x3& a, CKMatrix3x3& m) {
  if (m.IsIdentity()) return;
  CKMatrix3x3 result;
  if (!a.GetInverse(result)) result.SetIdentity();
  result.Multiply(m);
  result.Multiply(a);
  m = result;
}

void VVectorTransformableObject::ConjugateTransform(const CKMatrix3x3& m,
                                                    VIVectorProperties* pOverrides) {
  TComPtr<VIVectorProperty> property = FindProperty(kAttrTransform, kPropertyKindAll);
  if (!property) return;
  if (pOverrides) {
    // Works on a copy, so that the new matrix does not reach the element's own property.
    property = property->Duplicate();
    if (!property) return;
    pOverrides->AddProperty(property.Get(), kPropertyKindAttribute);
  }
  TComPtr<VIVectorTransformValue> value = KQueryPropertyValue<VIVectorTransformValue>(property.Get());
  if (!value) return;
  CKMatrix3x3 t;
  value->GetMatrix(t);
  CKMatrix3x3 inverse;
  // A singular M has no conjugate; the transform stays as it is.
  if (t.IsIdentity() || !m.GetInverse(inverse)) return;
  // M x T x inverse(M) is the old transform for content that M has already moved. With M =
  // scale(2) and T = translate(5, 0) the result is translate(10, 0).
  CKMatrix3x3 result = m;
  result.Multiply(t);
  result.Multiply(inverse);
  value->Initialize(CKTransform(result));
}

// Flips, rotations and FitAndApply go through this virtual method, so a subclass can change how
// they take effect by overriding it alone.
int VVectorTransformableObject::Transform(const CKMatrix3x3& m, bool bWorld,
                                          VIVectorProperties* pOverrides) {
  return ApplyMatrix(m, bWorld, pOverrides);
}

int VVectorTransformableObject::ApplyMatrix(const CKMatrix3x3& m, bool bWorld,
                                            VIVectorProperties* pOverrides) {
  CKMatrix3x3 f = m;
  if (bWorld) {
    CKMatrix3x3 parentTotal;
    GetParentTotalTransform(parentTotal, nullptr);
    // For parent total P this makes f = inverse(P) x M x P, so P x f x own equals M x P x own: the
    // element's old total with M applied last.
    ToLocalSpace(parentTotal, f);
  }
  CKMatrix3x3 own;
  // Read from the element, not from pOverrides, so repeated calls with the same overrides each
  // start from the stored transform and do not add up.
  GetTransform(own);
  f.Multiply(own);
  SetTransform(f, pOverrides);
  return kResultOk;
}

void VVectorTransformableObject::FlipVerticalAbout(double cx, double cy,
                                                   VIVectorProperties* pOverrides) {
  CKMatrix3x3 flip;
  flip.Scale(1, -1);
  // The point is in world coordinates, hence bWorld is true. Only cy matters for this flip, since
  // the two cx translations cancel.
  Transform(AboutPoint(cx, cy, flip), true, pOverrides);
}

void VVectorTransformableObject::FlipHorizontalAbout(double cx, double cy,
                                                     VIVectorProperties* pOverrides) {
  CKMatrix3x3 flip;
  flip.Scale(-1, 1);
  Transform(AboutPoint(cx, cy, flip), true, pOverrides);
}

void VVectorTransformableObject::RotateAbout(double dDegrees, double cx, double cy,
                                             VIVectorProperties* pOverrides) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double dAngle = dDegrees * std::numbers::pi / 180.0;
  // fmod first: subtracting 2 pi one turn at a time never ends for huge angles.
  if (dAngle > kTwoPi) dAngle = std::fmod(dAngle, kTwoPi);
  while (dAngle > kTwoPi) dAngle -= kTwoPi;
  while (dAngle < 0) dAngle += kTwoPi;
  CKMatrix3x3 rotation;
  rotation.Rotate(dAngle);
  Transform(AboutPoint(cx, cy, rotation), true, pOverrides);
}
