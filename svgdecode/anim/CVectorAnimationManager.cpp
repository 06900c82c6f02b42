/*
 * Passes clock requests on to the context and re-applies animations to an element's subtree. An
 * update clears what an earlier one left behind, walks the tree in document order so that each
 * animation element applies itself at the current time, and then ends the transform pass.
 * m_pQuietSubtree carries over between updates: it holds the root whose last walk met no animation
 * element, or null.
 */
#include "svgdecode/anim/CVectorAnimationManager.h"

#include "svgdecode/anim/CVectorAnimateTransform.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorObject.h"

namespace {

bool IsAnimationType(EVObjectType nType) {
  return nType == kTypeAnimate || nType == kTypeAnimateColor || nType == kTypeAnimateMotion ||
         nType == kTypeAnimateTransform || nType == kTypeSet;
}

// Removes the properties animations created and clears the animated values of the attribute
// and style lists, in the whole subtree.
void ClearAnimatedValues(VIVectorObject* pElement) {
  // Removal shortens the list, so index 0 is asked for again instead of counting up. An empty
  // entry has no id to remove by and ends the loop.
  while (pElement->GetPropertyCount(kPropertyKindAnimation) != 0) {
    TComPtr<VIVectorProperty> created = pElement->GetPropertyAt(0, kPropertyKindAnimation);
    if (!created) break;
    pElement->RemoveProperty(created->GetId(), kPropertyKindAnimation);
  }
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle}) {
    const int nCount = pElement->GetPropertyCount(nKind);
    for (int i = 0; i < nCount; ++i)
      if (TComPtr<VIVectorProperty> property = pElement->GetPropertyAt(i, nKind)) property->SetAnimatedValue(nullptr);
  }
  const int nChildren = pElement->GetChildCount();
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (child) ClearAnimatedValues(child.Get());
  }
}

// Answers whether the subtree holds an animation element.
bool ApplyAnimations(VIVectorObject* pElement, const CClockValue& time) {
  bool bAny = false;
  const int nChildren = pElement->GetChildCount();
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) continue;
    if (IsAnimationType(child->GetTypeId())) {
      TComPtr<VIVectorAnimation> animation;
      animation.QueryFrom(child.Get());
      if (animation) animation->ApplyAtTime(time);
      // Set even when the interface query fails, because the mere presence of an animation element
      // must keep the subtree from being remembered as quiet.
      bAny = true;
    }
    if (ApplyAnimations(child.Get(), time)) bAny = true;
  }
  return bAny;
}

}  // namespace

double CVectorAnimationManager::GetCurrentTime() { return m_pContext ? m_pContext->GetCurrentTime() : 0.0; }

void CVectorAnimationManager::SetCurrentTime(double dSeconds, bool bFlag) {
  if (m_pContext) m_pContext->SetCurrentTime(dSeconds, bFlag);
}

bool CVectorAnimationManager::IsRunning() { return m_pContext && m_pContext->IsRunning() != 0; }

void CVectorAnimationManager::SetRunning(bool bRunning) {
  if (m_pContext) m_pContext->SetRunning(bRunning);
}

bool CVectorAnimationManager::Update(VIVectorObject* pElement) {
  if (!pElement) return false;
  // With no animation element anywhere, a quiet subtree cannot have gained one.
  if (pElement == m_pQuietSubtree && CVectorAnimation::GetLiveCount() == 0) return false;
  // After an update that met animations the pointer is null, so an animated subtree is cleared
  // before every pass. Without that, a set whose interval is over would leave its value standing.
  if (pElement != m_pQuietSubtree) ClearAnimatedValues(pElement);
  CClockValue time;
  time.Set(GetCurrentTime(), kClockUnitSeconds);
  m_pQuietSubtree = ApplyAnimations(pElement, time) ? nullptr : pElement;
  CVectorAnimateTransform::EndPass();
  return false;
}
