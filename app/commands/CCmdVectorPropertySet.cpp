/*
 * Records property changes either as plain property actions or, while recording, as changes to the
 * element's animations. SetPropertyWithAnimation makes that choice from the recording flag and
 * time that CopyAnimationState takes from the document. RecordAnimation then updates the animation
 * children that match the attribute, or adds a new set element when there is none. Undo and Redo
 * re-apply animations around the recorded actions, and Redo first returns the animation manager to
 * the recorded state. CCmdVectorPropertySet builds on this to apply a list of properties to a list
 * of elements, limiting the repaint and sending one time notice.
 */
#include "app/commands/CCmdVectorPropertySet.h"

#include <cmath>

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CVectorActions.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VVectorValue.h"

namespace {

// Relies on four animation type ids standing in a row from kTypeAnimate; the set type is tested
// apart. Renumbering the ids would change what this accepts.
bool IsAnimationElement(VIVectorObject* pElement) {
  const int nType = pElement->GetTypeId();
  return (nType >= kTypeAnimate && nType <= kTypeAnimate + 3) || nType == kTypeSet;
}

// The value kinds a new set can animate.
bool IsAnimatableKind(int nKind) {
  switch (nKind) {
    case 22: case 27: case 33: case 37: case 39: case 62: case 65: case 69: case 70: case 71:
    case 72: case 76: case 78: case 80: case 81: case 83: case 103:
      return true;
    default:
      return false;
  }
}

// Attributes whose change reaches beyond the element's own painted bounds: what it is named
// by, and the resources it draws through.
bool ReachesBeyondBounds(int nAttributeId) {
  switch (nAttributeId) {
    case kAttrId: case kAttrClipPath: case kAttrMask: case kAttrFilter: case kAttrMarker:
    case kAttrMarkerStart: case kAttrMarkerMid: case kAttrMarkerEnd:
      return true;
    default:
      return false;
  }
}

// Elements drawn where they stand, whose painting is their own and lies within their bounds.
bool IsDrawnInPlace(int nType) {
  switch (nType) {
    case kTypeRect: case kTypeCircle: case kTypeEllipse: case kTypeLine: case kTypePolyline:
    case kTypePolygon: case kTypePath: case kTypeG: case kTypeA: case kTypeText: case kTypeImage:
    case kTypeRasterImage: case kTypeSpiral: case kTypeSymmetricShape:
      return true;
    default:
      return false;
  }
}

// A change of the element repaints only what it paints (KInvalidateList: its own bounds and
// those of the elements drawing it again by reference) when it is drawn in place inside plain
// containers.
bool ChangesOnlyOwnBounds(VIVectorObject* pElement) {
  if (!pElement || !IsDrawnInPlace(pElement->GetTypeId())) return false;
  TComPtr<VIVectorObject> at = KHold(pElement);
  // The walk starts at the element itself, so its own filter counts as well as one on an ancestor.
  // A path in a group in the svg passes, while a path below a defs fails, since defs is neither an
  // svg nor drawn in place and its content shows wherever it is used.
  while (at) {
    const int nType = at->GetTypeId();
    if (nType != kTypeSvg && nType != kTypeSvgDocument && !IsDrawnInPlace(nType)) return false;
    // A filter spreads what is drawn beneath it past the bounds.
    if (at->FindProperty(kAttrFilter, kPropertyKindAll)) return false;
    TComPtr<VIVectorObject> parent;
    at->GetParent(parent);
    at = parent;
  }
  return true;
}

TComPtr<VIVectorProperty> PropertyWithValue(int nId, VIVectorValue* pValue) {
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nId);
  if (property) property->SetValue(pValue);
  return property;
}

// Attach takes over the reference that CloneValue hands out, so none is left over. A null value,
// or one not built on VVectorValue, gives null.
TComPtr<VIVectorValue> CloneOf(VIVectorValue* pValue) {
  TComPtr<VIVectorValue> clone;
  if (auto* pImpl = dynamic_cast<VVectorValue*>(pValue)) clone.Attach(pImpl->CloneValue());
  return clone;
}

TComPtr<VIVectorValue> CurrentValue(VIVectorProperty* pProperty) {
  TComPtr<VIVectorValue> value;
  if (pProperty) pProperty->GetAnimatedValue(value, true);
  return value;
}

}  // namespace

// A snapshot: the command keeps this time and flag even if the document moves on, and Redo
// compares the manager with them.
void CCmdVectorPropertySetWithAnimation::CopyAnimationState(CSorvaleDoc* pDoc) {
  if (!pDoc) return;
  m_dAnimationTime = pDoc->GetAnimationManager().GetCurrentTime();
  m_bRecording = pDoc->IsRecordingAnimation();
}

int CCmdVectorPropertySetWithAnimation::SetPropertyWithAnimation(VIVectorObject* pElement, VIVectorProperty* pProperty) {
  if (!pElement || !pProperty) return KMakeError(kResultBadArgument);
  CSorvaleDoc* pDoc = GetDocument();
  // The attributes of an animation are edited plainly and never animated in turn. Recording stays
  // off for the rest of this command, and the timing flag makes Undo and Redo re-apply the
  // animations, since their result depends on what is changed here.
  if (IsAnimationElement(pElement)) {
    m_bRecording = false;
    m_bTimingChanged = true;
  }
  int nResult = 0;
  // A negative time rules out recording even if the flag is set, and the change is then stored as
  // a plain property.
  if (m_dAnimationTime >= 0 && m_bRecording) {
    // Only the animation is recorded: an attribute the element lacks stays absent, so that
    // before the animation begins the element shows as it did.
    RecordAnimation(pElement, pProperty);
  } else {
    auto* pSet = new CActionVectorPropertySet;
    pSet->SetElement(pElement);
    pSet->SetProperty(pProperty);
    pSet->SetDocument(pDoc);
    nResult = AddAction(pSet);
  }
  AnnounceTime();
  return nResult;
}

// While a hold exists the notice is only noted, and the last hold to go sends it. Two properties
// on three elements make six calls here but a single broadcast.
void CCmdVectorPropertySetWithAnimation::AnnounceTime() {
  if (m_nTimeHintHolds > 0) {
    m_bTimeHintPending = true;
    return;
  }
  m_bTimeHintPending = false;
  if (CSorvaleDoc* pDoc = GetDocument()) pDoc->BroadcastPresTimeChange(pDoc->GetAnimationManager().GetCurrentTime());
}

CCmdVectorPropertySetWithAnimation::CTimeHintHold::CTimeHintHold(CCmdVectorPropertySetWithAnimation& command)
    : m_command(command) {
  ++m_command.m_nTimeHintHolds;
}

CCmdVectorPropertySetWithAnimation::CTimeHintHold::~CTimeHintHold() {
  // The count goes down first, because AnnounceTime broadcasts only when it finds no hold left.
  // With nested holds the inner one takes it from 2 to 1 and sends nothing.
  if (--m_command.m_nTimeHintHolds == 0 && m_command.m_bTimeHintPending) m_command.AnnounceTime();
}

int CCmdVectorPropertySetWithAnimation::RecordAnimation(VIVectorObject* pElement, VIVectorProperty* pProperty) {
  bool bFound = false;
  // The children are gathered and held before any is changed: UpdateAnimation can replace a set by
  // an animate, which alters the child list that would otherwise be walked.
  std::vector<TComPtr<VIVectorObject>> children;
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    children.push_back(KHold(pChild));
  for (TComPtr<VIVectorObject>& child : children) {
    const int nType = child->GetTypeId();
    if (nType != kTypeAnimate && nType != kTypeSet) continue;
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(child.Get());
    if (!animation || animation->GetTargetAttributeId() != pProperty->GetId()) continue;
    // Marked before the time is asked for, so an animation of this attribute that can give no time
    // still prevents a second one from being added beside it.
    bFound = true;
    double x = 0;
    if (animation->GetTimeSinceFirstBegin(m_dAnimationTime, x)) UpdateAnimation(child.Get(), pProperty, x);
  }
  if (!bFound) CreateAnimationFor(pElement, pProperty);
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // Applies the changed or new animations at once, so that the drawing shows the recorded value
  // without waiting for the next time step.
  pDoc->ReapplyAnimations();
  pDoc->BroadcastDocViewChange(0);
  return 0;
}

// Here x is the time in seconds from the animation's first begin to the recorded moment, negative
// if that moment comes earlier. Less than a microsecond away counts as the begin itself. A set
// away from its begin is replaced by an animate; an animation without a values list gets a new
// endpoint at its begin; in the other cases a key is placed in the values list.
int CCmdVectorPropertySetWithAnimation::UpdateAnimation(VIVectorObject* pAnimation, VIVectorProperty* pProperty, double x) {
  const bool bAtBegin = std::fabs(x) < 0.000001;
  TComPtr<VIVectorAnimation> animation;
  animation.QueryFrom(pAnimation);
  if (pAnimation->GetTypeId() == kTypeSet && !bAtBegin) {
    // A set that a later key turns into an animate running from its value to the new one.
    TComPtr<VIVectorObject> animate;
    CreateVectorObject(animate, kTypeAnimate);
    if (!animate) return KMakeError(kResultOutOfMemory);
    const int nCount = pAnimation->GetPropertyCount(kPropertyKindAttribute);
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorProperty> property = pAnimation->GetPropertyAt(i, kPropertyKindAttribute);
      // The target value is left out because it is added below, as start or end depending on the
      // sign of x. The others are duplicated so that the old and new elements share no property
      // object.
      if (!property || property->GetId() == kAttrTo) continue;
      animate->AddProperty(property->Duplicate().Get(), kPropertyKindAttribute);
    }
    int nFrom = kAttrFrom, nTo = kAttrTo;
    // With a negative x the new value lies earlier than the old one, so the roles swap: the value
    // of the set becomes the end and the new value the start.
    if (x < 0) std::swap(nFrom, nTo);
    if (TComPtr<VIVectorProperty> to = pAnimation->FindProperty(kAttrTo, kPropertyKindAll)) {
      TComPtr<VIVectorProperty> from = to->Duplicate();
      from->SetId(nFrom);
      animate->AddProperty(from.Get(), kPropertyKindAttribute);
    }
    animate->AddProperty(PropertyWithValue(nTo, CloneOf(CurrentValue(pProperty).Get()).Get()).Get(), kPropertyKindAttribute);
    if (x < 0) {
      if (TComPtr<VIVectorProperty> begin = animate->FindProperty(kAttrBegin, kPropertyKindAttribute)) {
        TComPtr<VIVectorBEValues> list = KQueryPropertyValue<VIVectorBEValues>(begin.Get());
        if (list)
          for (TComPtr<VIVectorTriggerValue>& trigger : list->GetTriggerList()) {
            TComPtr<VIVectorOffsetValue> offset;
            offset.QueryFrom(trigger.Get());
            if (!offset) continue;
            CClockValue moved;
            // The begin moves back to the new key. A set beginning at 5 s and changed at 3 s has x
            // = -2, so the animate begins at 5 - 2 = 3 s and lasts 2 s, reaching the old value at
            // 5 s as before. Triggers that are not plain offsets are left alone.
            moved.Set(offset->GetOffset().GetValueIn(kClockUnitSeconds) + x, kClockUnitSeconds);
            offset->SetOffset(moved);
          }
      }
      // From here on x serves as the duration, which has to be positive.
      x = -x;
    }
    TComPtr<VIVectorValue> durValue;
    durValue.Attach(GetVectorValueFactory() ? GetVectorValueFactory()->CreateValue(CVectorOffsetValue::kTypeId) : nullptr);
    TComPtr<VIVectorOffsetValue> dur;
    dur.QueryFrom(durValue.Get());
    if (dur) {
      CClockValue clock;
      clock.Set(x, kClockUnitSeconds);
      dur->SetOffset(clock);
      animate->AddProperty(PropertyWithValue(kAttrDur, durValue.Get()).Get(), kPropertyKindAttribute);
    }
    // The swap is an action of this command, so undo brings back the original set element.
    auto* pReplace = new CActionVectorObjectReplace;
    pReplace->SetObjects(pAnimation, animate.Get());
    pReplace->SetDocument(GetDocument());
    return AddAction(pReplace);
  }
  if (!animation) return KMakeError(kResultBadArgument);
  TComPtr<VIVectorProperties> changes;
  CVectorProperties::Create(changes);
  bool bBuiltValues = false;
  if (!pAnimation->FindProperty(kAttrValues, kPropertyKindAll)) {
    if (bAtBegin) {
      // A set has only a target value, so it takes the endpoint chosen by true. An animate takes
      // the one chosen by false, its start.
      const bool bSet = pAnimation->GetTypeId() == kTypeSet;
      animation->SetEndpointFromProperty(pProperty, bSet, changes.Get());
      if (!bSet) {
        CTriggerCollection begins;
        animation->GetBeginList(begins, 0);
        TComPtr<VIVectorOffsetValue> first;
        if (begins.GetCount() > 0) first.QueryFrom(begins.GetAt(0));
        // When the first begin is an offset of exactly 0 s, the other endpoint is written too, so
        // both ends take the new value. An animate beginning at 2 s changes only its start.
        if (first && first->GetOffset().GetValueIn(kClockUnitSeconds) == 0)
          animation->SetEndpointFromProperty(pProperty, true, changes.Get());
      }
    } else {
      // Two endpoints cannot hold a value at a third moment, so they are first turned into a
      // values list. The list goes into the change set, not yet onto the animation, and the flag
      // remembers that the endpoints must go later.
      animation->ConvertToValues(false, changes.Get());
      bBuiltValues = true;
    }
  }
  // Skipped only at the begin of an animation without a values list, where the endpoint written
  // above already holds the new value.
  if (!bAtBegin || pAnimation->FindProperty(kAttrValues, kPropertyKindAll))
    animation->SetKeyValueAtTime(x, CurrentValue(pProperty).Get(), changes.Get());
  int nResult = KApplyOverrides(pAnimation, changes.Get(), *this, GetDocument());
  // In SVG a values list overrides from and to, so the two are removed once the list has been
  // applied and leave no stale second description. The removals are actions as well, so undo
  // restores both.
  if (bBuiltValues) {
    for (int nId : {kAttrFrom, kAttrTo}) {
      auto* pRemove = new CActionVectorPropertyRemove;
      pRemove->SetElement(pAnimation);
      pRemove->Init(nId, 2);
      nResult = AddAction(pRemove);
    }
  }
  return nResult;
}

int CCmdVectorPropertySetWithAnimation::CreateAnimationFor(VIVectorObject* pElement, VIVectorProperty* pProperty) {
  TComPtr<VIVectorValue> base;
  pProperty->GetValue(base);
  if (!base) return KMakeError(kResultBadArgument);
  // A value of another kind adds no animation, and the answer is still 0.
  if (!IsAnimatableKind(base->GetValueType())) return 0;
  TComPtr<VIVectorObject> set;
  CreateVectorObject(set, kTypeSet);
  TComPtr<VIVectorAnimation> animation;
  animation.QueryFrom(set.Get());
  if (!animation) return KMakeError(kResultOutOfMemory);
  const int nInit = animation->InitializeFromProperty(pElement, pProperty, m_dAnimationTime);
  // On failure the new set has not entered the tree, and the local reference releases it on
  // return.
  if (nInit != 0) return nInit;
  return AddAnimationChild(pElement, set.Get());
}

int CCmdVectorPropertySetWithAnimation::AddAnimationChild(VIVectorObject* pElement, VIVectorObject* pAnimation) {
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  auto* pInsert = new CActionVectorStyleUpdate;
  pInsert->SetElement(pAnimation);
  pInsert->SetParent(pElement);
  // The root handed on is the element's parent, or the element itself when it stands at the top
  // and has none.
  pInsert->SetRoot(parent ? parent.Get() : pElement);
  pInsert->SetDocument(GetDocument());
  pInsert->m_bPlacement = true;
  return AddAction(pInsert);
}

// Animations are re-applied when this command recorded some, changed an animation's timing or
// values, or they are playing; a plain change undone needs no walk over the whole drawing.
int CCmdVectorPropertySetWithAnimation::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  // The actions are undone first, so that the animations below are applied over the restored
  // values.
  const int nResult = CCmdDocument::Undo();
  if (m_bRecording || m_bTimingChanged || pDoc->GetAnimationManager().IsRunning()) {
    pDoc->ReapplyAnimations();
    pDoc->BroadcastDocViewChange(0);
  }
  return nResult;
}

int CCmdVectorPropertySetWithAnimation::Redo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  CVectorAnimationManager& manager = pDoc->GetAnimationManager();
  const double dTime = manager.GetCurrentTime();
  const bool bRunning = manager.IsRunning();
  // The manager is switched only if recording or playback is involved and its state differs from
  // the recorded one. A change recorded at 2 s and redone while stopped at 5 s is run at 2 s in
  // running state, and then 5 s and stopped are put back. A plain change redone while nothing
  // plays needs no switch.
  const bool bSwitch = (m_bRecording || bRunning) && (bRunning != m_bRecording || dTime != m_dAnimationTime);
  if (bSwitch) {
    manager.SetCurrentTime(m_dAnimationTime, false);
    manager.SetRunning(m_bRecording);
    // Puts the drawing into the state of the recorded moment before the actions run again.
    pDoc->ReapplyAnimations();
  }
  const int nResult = Do();
  if (bSwitch) {
    manager.SetCurrentTime(dTime, false);
    manager.SetRunning(bRunning);
  }
  // Comes after the user's own time has been put back, so the drawing ends up showing that time
  // and not the recorded one. Changed timing needs this even without a switch.
  if (bSwitch || m_bTimingChanged) pDoc->ReapplyAnimations();
  return nResult;
}

CCmdVectorPropertySet::CCmdVectorPropertySet(int nStringId) : CCmdVectorPropertySetWithAnimation(nStringId) {
  CVectorProperties::Create(m_pProperties);
}

void CCmdVectorPropertySet::AddProperty(VIVectorProperty* pProperty) {
  if (pProperty && m_pProperties) m_pProperties->AddProperty(pProperty, kPropertyKindAttribute);
}

// The copy takes the place of the set made by the constructor, so assign first and add single
// properties afterwards.
void CCmdVectorPropertySet::AssignProperties(VIVectorProperties* pProperties) {
  CVectorProperties::CreateCopy(m_pProperties, pProperties);
}

int CCmdVectorPropertySet::Execute(CSorvaleDoc* pDoc) {
  // Lives until the method returns, so the one time notice goes out after all changes and after
  // the repaint has been requested.
  const CTimeHintHold hold(*this);
  int nResult = 0;
  const int nProperties = m_pProperties ? m_pProperties->GetPropertyCount(kPropertyKindAttribute) : 0;
  // The area repainted: all each element paints before and after the change, where it stands
  // and where elements drawing it by reference stand, or the whole drawing when the change can
  // show elsewhere still (a resource, a reference changed, a recorded animation).
  bool bLocal = !m_bRecording && !pDoc->GetAnimationManager().IsRunning();
  // One property that reaches further, or an empty slot, is enough to give up the local repaint
  // for the whole command; the elements are tested the same way below.
  for (int p = 0; p < nProperties && bLocal; ++p) {
    TComPtr<VIVectorProperty> property = m_pProperties->GetPropertyAt(p, kPropertyKindAttribute);
    if (!property || ReachesBeyondBounds(property->GetId())) bLocal = false;
  }
  for (int e = 0; e < GetObjectCount() && bLocal; ++e) bLocal = ChangesOnlyOwnBounds(GetObjectAt(e).Get());
  // This covers the old area, and the same call after the loop covers the new one. A shape that
  // shrinks would leave traces without the first, and one that grows would be cut off without the
  // second.
  if (bLocal) KInvalidateList(pDoc, GetObjectList());
  for (int e = 0; e < GetObjectCount(); ++e) {
    TComPtr<VIVectorObject> element = GetObjectAt(e);
    for (int p = 0; p < nProperties; ++p) {
      TComPtr<VIVectorProperty> property = m_pProperties->GetPropertyAt(p, kPropertyKindAttribute);
      // Each element gets a property of its own: one object in two elements would be
      // changed through both.
      TComPtr<VIVectorProperty> own = e == 0 ? property : (property ? property->Duplicate() : TComPtr<VIVectorProperty>());
      if (!own) continue;
      SetPropertyWithAnimation(element.Get(), own.Get());
      TComPtr<VIVectorValue> value = CurrentValue(own.Get());
      bool bRefers = false;
      if (TComPtr<VIVectorPaintStyleValue> paint = KQueryPropertyValue<VIVectorPaintStyleValue>(own.Get()))
        bRefers = paint->GetPaint() != nullptr;
      if (TComPtr<VIVectorFilterValue> filter = KQueryPropertyValue<VIVectorFilterValue>(own.Get()))
        bRefers = filter->GetFilter() != nullptr;
      // Only a paint that points to a paint object, or a filter value that points to a filter,
      // goes further; a plain colour or number is finished here.
      if (!bRefers) continue;
      // No parent is set because the element already stands in the tree. As with the descendants
      // of a created element, the action is there to resolve references, here against the root of
      // the drawing.
      auto* pInsert = new CActionVectorStyleUpdate;
      pInsert->SetElement(element.Get());
      pInsert->SetRoot(pDoc->GetRoot());
      pInsert->SetDocument(pDoc);
      pInsert->m_bPlacement = true;
      nResult = AddAction(pInsert);
    }
  }
  if (bLocal)
    KInvalidateList(pDoc, GetObjectList());
  else
    pDoc->InvalidateAll();
  return nResult;
}
