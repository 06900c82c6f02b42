/*
 * Edits the transforms of the listed elements and reports the touched area for repainting. For
 * each element Execute lets a fixed operation or BuildTransform fill one shared override set, then
 * hands the properties in it to SetPropertyWithAnimation. BuildTransform extends two lists, the
 * element's base transform and its animated one, and leaves in m_nAppendedCount how many items it
 * put at the end of both. CreateAnimationFor reads that count, so it has to run before
 * BuildTransform takes the next element.
 */
#include "app/commands/CCmdVectorDeform.h"

#include <cmath>
#include <vector>

#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "platform/KResult.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// A new transform list holding the items of pSource, or an empty one when pSource is not a
// transform list; null when none can be made.
TComPtr<VIVectorTransformValue> CopyOfList(VIVectorValue* pSource) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorTransformValue::kTypeId);
  TComPtr<VIVectorTransformValue> list, source;
  list.QueryFrom(value.Get());
  source.QueryFrom(pSource);
  if (list && source)
    for (int i = 0; i < source->GetCount(); ++i) list->Append(source->GetAt(i));
  return list;
}

// A new list of the one item at nIndex of pSource; empty when there is no such item.
TComPtr<VIVectorValue> ListOfItem(VIVectorTransformValue* pSource, int nIndex) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorTransformValue::kTypeId);
  TComPtr<VIVectorTransformValue> list;
  list.QueryFrom(value.Get());
  if (!list) return TComPtr<VIVectorValue>();
  if (nIndex >= 0 && nIndex < pSource->GetCount()) list->Append(pSource->GetAt(nIndex));
  return value;
}

// A centre below 1e-6 in both coordinates counts as the origin, and BuildTransform then adds no
// items to shift it: (0.0000004, 0) is zero, (0, 0.5) is not.
bool IsNonZero(const CKPoint& p) { return std::fabs(p.x) >= 1e-6 || std::fabs(p.y) >= 1e-6; }

CKPoint Mapped(const CKMatrix3x3& m, const CKPoint& p) {
  CKPoint out = p;
  m.TransformPoint(out);
  return out;
}

CKTransform Translate(double tx, double ty) {
  CKTransform item;
  item.SetTranslate(tx, ty);
  return item;
}

}  // namespace

CCmdVectorDeform::CCmdVectorDeform(int nStringId) : CCmdVectorPropertySetWithAnimation(nStringId) {}

bool CCmdVectorDeform::IsNudgeOf(VIVectorObject* pSelection) const {
  // Equal counts are required first, so one index serves both lists in the loop below.
  if (!m_bNudge || !pSelection || pSelection->GetChildCount() != GetObjectCount()) return false;
  for (int i = 0; i < GetObjectCount(); ++i)
    if (KChildAt(pSelection, i) != GetObjectAt(i).Get()) return false;
  return true;
}

void CCmdVectorDeform::BuildTransform(VIVectorObject* pElement, VIVectorProperties* pOverrides) {
  // Reset ahead of the early returns, so that giving up here does not leave the previous element's
  // count for CreateAnimationFor.
  m_nAppendedCount = 0;
  TComPtr<VIVectorProperty> property;
  if (TComPtr<VIVectorProperty> own = pElement->FindProperty(kAttrTransform, kPropertyKindAll))
    property = own->Duplicate();
  else
    CreateVectorProperty(property, kAttrTransform);
  if (!property) return;
  TComPtr<VIVectorValue> base, current;
  property->GetValue(base);
  property->GetAnimatedValue(current, true);
  // The two lists can differ in length when the transform is animated, which is why the appended
  // items are later found by counting from the end.
  TComPtr<VIVectorTransformValue> e = CopyOfList(base.Get());
  TComPtr<VIVectorTransformValue> n = CopyOfList(current.Get());
  if (!e || !n) return;

  // Drawing points into the element's own coordinates (a singular transform maps nothing).
  TComPtr<VIVectorTransformableObject> transformable;
  // Execute has already skipped elements without this interface; another caller must do the same.
  transformable.QueryFrom(pElement);
  CKMatrix3x3 total, l;
  transformable->GetTotalTransform(total, nullptr);
  // New items go at the innermost end of the list and so act in the element's own coordinates,
  // while m_op holds drawing coordinates. Without an inverse the drawing values are used
  // unchanged.
  if (!total.GetInverse(l)) l.SetIdentity();

  CKPoint first, second;
  double dAngle = 0;
  const int nKind = m_op.GetKind();
  if (nKind == CKDeformOp::kKindTranslate) {
    m_op.GetTranslate(first);
    // An offset is mapped as the difference of two points, which cancels the translation in l. If
    // the total transform doubles x and adds 10, an offset of 6 gives -2 for the point and -5 for
    // the origin, hence 3 of the element's units.
    const CKPoint t = Mapped(l, first), o = Mapped(l, CKPoint{});
    const int nLast = e->GetCount() - 1;
    // While recording, the offset needs an item of its own to animate, so it is not joined to the
    // last one.
    if (m_bAddToLastTranslate && !(m_bRecording && m_dAnimationTime >= 0) && nLast >= 0 &&
        e->GetAt(nLast).GetType() == CKTransform::kTypeTranslate) {
      // The offset joins the translate the element's list ends with: the innermost item, so
      // the offset in the element's own coordinates adds to it as it stands.
      std::vector<double> args;
      e->GetAt(nLast).GetArguments(args);
      // A missing argument counts as 0. An item of (10, 5) and an offset of (3, 0) give (13, 5).
      const double tx = args.empty() ? 0 : args[0], ty = args.size() < 2 ? 0 : args[1];
      e->SetAt(nLast, Translate(tx + t.x - o.x, ty + t.y - o.y));
      m_nAppendedCount = 0;
    } else {
      e->Append(Translate(t.x - o.x, t.y - o.y));
      // The partner in n shifts nothing; it is needed because CreateAnimationFor pairs the ends of
      // both lists by position.
      n->Append(Translate(0, 0));
      m_nAppendedCount = 1;
    }
  } else if (nKind == CKDeformOp::kKindScale || nKind == CKDeformOp::kKindSkewX || nKind == CKDeformOp::kKindSkewY) {
    CKTransform item, neutral;
    if (nKind == CKDeformOp::kKindScale) {
      m_op.GetScale(first, second);
      item.SetScale(second.x, second.y);
      neutral.SetScale(1, 1);
    } else {
      m_op.GetCenterAndAngle(first, dAngle);
      if (nKind == CKDeformOp::kKindSkewX) {
        item.SetSkewX(dAngle);
        neutral.SetSkewX(0);
      } else {
        item.SetSkewY(dAngle);
        neutral.SetSkewY(0);
      }
    }
    const CKPoint c = Mapped(l, first);
    const bool bCentred = IsNonZero(c);
    if (bCentred) {
      // Scale and skew act about the origin, so the centre is moved there and back, the last item
      // of the list acting first. With centre x 10 and factor 2, x 15 becomes 5, then 10, then 20,
      // while x 10 stays in place.
      e->Append(Translate(c.x, c.y));
      // The centre items are the same in both lists, so only the middle item changes in an
      // animation, and at its neutral value the three cancel out.
      n->Append(Translate(c.x, c.y));
    }
    e->Append(item);
    n->Append(neutral);
    if (bCentred) {
      // + 0.0 turns a negated 0 into 0, which is written "0", not "-0".
      e->Append(Translate(-c.x + 0.0, -c.y + 0.0));
      n->Append(Translate(-c.x + 0.0, -c.y + 0.0));
    }
    m_nAppendedCount = bCentred ? 3 : 1;
  } else if (nKind == CKDeformOp::kKindRotate) {
    m_op.GetCenterAndAngle(first, dAngle);
    const CKPoint c = Mapped(l, first);
    CKTransform item, neutral;
    // A rotate item can hold its own centre, so one item is enough here; the neutral one keeps
    // that centre and differs in the angle alone.
    if (IsNonZero(c)) {
      item.SetRotateAbout(dAngle, c.x, c.y);
      neutral.SetRotateAbout(0, c.x, c.y);
    } else {
      item.SetRotate(dAngle);
      neutral.SetRotate(0);
    }
    e->Append(item);
    n->Append(neutral);
    m_nAppendedCount = 1;
  }

  TComPtr<VIVectorValue> eValue, nValue;
  eValue.QueryFrom(e.Get());
  nValue.QueryFrom(n.Get());
  property->SetValue(eValue.Get());
  // The neutral list only serves the animation made while recording; a plain change must not
  // leave a stale animated value that would show the element where it was.
  property->SetAnimatedValue(m_bRecording && m_dAnimationTime >= 0 ? nValue.Get() : nullptr);
  pOverrides->AddProperty(property.Get(), kPropertyKindAttribute);
}

int CCmdVectorDeform::Execute(CSorvaleDoc* pDoc) {
  CWaitCursor wait;
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  if (!overrides) return KMakeError(kResultOutOfMemory);
  CKRect bounds;
  // Without bounds the fixed operations turn about the origin.
  KGetListBounds(GetObjectList(), bounds, 1);
  // Taken once, before any element changes, so that all turn about one common point: bounds from
  // 10 to 30 give 20.
  const double cx = bounds.left + (bounds.right - bounds.left) / 2;
  const double cy = bounds.top + (bounds.bottom - bounds.top) / 2;
  // Runs before and after the change, because the painted bounds follow the elements from the old
  // place to the new one.
  auto invalidate = [&]() {
    CKRect area;
    if (!KGetListPaintedBounds(pDoc, GetObjectList(), area)) return;
    area.left -= 1.0;
    area.top -= 1.0;
    area.right += 1.0;
    area.bottom += 1.0;
    pDoc->AddDirtyRect(area);
  };
  invalidate();

  const CTimeHintHold hold(*this);
  for (int i = 0; i < GetObjectCount(); ++i) {
    TComPtr<VIVectorObject> element = GetObjectAt(i);
    TComPtr<VIVectorRender> render;
    TComPtr<VIVectorTransformableObject> transformable;
    render.QueryFrom(element.Get());
    transformable.QueryFrom(element.Get());
    if (!render || !transformable) continue;
    switch (m_nFixedOperation) {
      case kFixedMirror: transformable->FlipHorizontalAbout(cx, cy, overrides.Get()); break;
      case kFixedFlip: transformable->FlipVerticalAbout(cx, cy, overrides.Get()); break;
      case kFixedRotateLeft: transformable->RotateAbout(-90, cx, cy, overrides.Get()); break;
      case kFixedRotateRight: transformable->RotateAbout(90, cx, cy, overrides.Get()); break;
      default: BuildTransform(element.Get(), overrides.Get()); break;
    }
    const int nCount = overrides->GetPropertyCount(kPropertyKindAll);
    for (int p = 0; p < nCount; ++p)
      if (TComPtr<VIVectorProperty> property = overrides->GetPropertyAt(p, kPropertyKindAll))
        SetPropertyWithAnimation(element.Get(), property.Get());
    // The set is shared, so properties left in it would be applied to the next element too.
    overrides->RemoveAllProperties();
  }
  invalidate();
  return 0;
}

int CCmdVectorDeform::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  // The bounds are measured from the elements as they stand, so each call covers only one of the
  // two places.
  KInvalidateList(pDoc, GetObjectList());
  const int nResult = CCmdVectorPropertySetWithAnimation::Undo();
  KInvalidateList(pDoc, GetObjectList());
  return nResult;
}

int CCmdVectorDeform::CreateAnimationFor(VIVectorObject* pElement, VIVectorProperty* pProperty) {
  if (!pElement || !pProperty) return KMakeError(kResultBadArgument);
  TComPtr<VIVectorValue> base, neutral;
  pProperty->GetValue(base);
  pProperty->GetAnimatedValue(neutral, true);
  if (!base) return KMakeError(kResultBadArgument);
  const int nKind = base->GetValueType();
  // Kind 22 is a transform list too; no value class reports it.
  if (nKind != CVectorTransformValue::kTypeId && nKind != 22)
    return CCmdVectorPropertySetWithAnimation::CreateAnimationFor(pElement, pProperty);
  TComPtr<VIVectorTransformValue> e, n;
  e.QueryFrom(base.Get());
  n.QueryFrom(neutral.Get());
  // Without an animated value there is no start to animate from; nothing is made, and that counts
  // as success.
  if (!e || !n) return 0;
  for (int i = 0; i < m_nAppendedCount; ++i) {
    // The appended items are the last of both lists, whatever came before them.
    TComPtr<VIVectorValue> to = ListOfItem(e.Get(), e->GetCount() + i - m_nAppendedCount);
    TComPtr<VIVectorValue> from = ListOfItem(n.Get(), n->GetCount() + i - m_nAppendedCount);
    TComPtr<VIVectorProperty> item;
    CreateVectorProperty(item, kAttrTransform);
    if (!to || !from || !item) return KMakeError(kResultOutOfMemory);
    item->SetValue(to.Get());
    item->SetAnimatedValue(from.Get());
    TComPtr<VIVectorObject> animate;
    CreateVectorObject(animate, kTypeAnimateTransform);
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(animate.Get());
    if (!animation) return KMakeError(kResultOutOfMemory);
    if (const int nInit = animation->InitializeFromProperty(pElement, item.Get(), m_dAnimationTime)) return nInit;
    if (const int nResult = AddAnimationChild(pElement, animate.Get())) return nResult;
  }
  return 0;
}
