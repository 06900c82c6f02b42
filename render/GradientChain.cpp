// CGradientChain: the xlink:href chain of a gradient, for the brush that paints with it.

#include "render/GradientChain_p.h"

#include <algorithm>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/elements/VIVectorLinearGradient.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

bool IsGeometry(int nAttributeId) {
  switch (nAttributeId) {
    case kAttrX1:
    case kAttrY1:
    case kAttrX2:
    case kAttrY2:
    case kAttrCx:
    case kAttrCy:
    case kAttrR:
    case kAttrFx:
    case kAttrFy:
      return true;
    default:
      return false;
  }
}

// The gradient that a gradient's xlink:href names in its own document, or null. The reference
// is kept as text, so the id is looked up in the tree the gradient belongs to.
TComPtr<VIVectorObject> ReferencedGradient(VIVectorObject* pGradient) {
  TComPtr<VIVectorObject> next;
  TComPtr<VIVectorURIValue> uri =
      KQueryCurrentValue<VIVectorURIValue>(pGradient->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  if (!uri) return next;
  TComPtr<VIVectorUnknown> target;
  target.Attach(uri->GetReference());
  if (!target && uri->GetURI().IsEmpty() && !uri->GetFragment().IsEmpty()) {
    // Gradients usually name one in the same defs: that small subtree is searched first.
    TComPtr<VIVectorObject> scope, root;
    pGradient->GetParent(scope);
    root = scope ? scope.Get() : pGradient;
    while (true) {
      TComPtr<VIVectorObject> parent;
      root->GetParent(parent);
      if (!parent) break;
      root = std::move(parent);
    }
    if (scope && scope.Get() != root.Get()) target = KFindElementById(scope.Get(), uri->GetFragment()).Get();
    if (!target) target = KFindElementById(root.Get(), uri->GetFragment()).Get();
  }
  if (KOffers<VIVectorGradient>(target.Get())) next.QueryFrom(target.Get());
  return next;
}

}  // namespace

TComPtr<VIVectorObject> KFindElementById(VIVectorObject* pRoot, const CString& strId) {
  std::vector<TComPtr<VIVectorObject>> pending;
  pending.emplace_back();
  pending.back() = pRoot;
  while (!pending.empty()) {
    TComPtr<VIVectorObject> object = std::move(pending.back());
    pending.pop_back();
    TComPtr<VIVectorStringValue> id =
        KQueryPropertyValue<VIVectorStringValue>(object->FindProperty(kAttrId, kPropertyKindAttribute).Get());
    if (id && strId == id->GetString()) return object;
    // Children go on in reverse so that the first child comes off first.
    for (int i = object->GetChildCount() - 1; i >= 0; --i) {
      TComPtr<VIVectorObject> child;
      object->GetChildAt(child, i);
      if (child) pending.push_back(std::move(child));
    }
  }
  return {};
}

CGradientChain::CGradientChain(VIVectorObject* pGradient) {
  TComPtr<VIVectorObject> gradient;
  gradient = pGradient;
  while (gradient) {
    const bool bSeen = std::any_of(m_links.begin(), m_links.end(),
                                   [&](const SLink& link) { return link.gradient.Get() == gradient.Get(); });
    if (bSeen) break;
    m_links.push_back({gradient, KOffers<VIVectorLinearGradient>(gradient.Get())});
    gradient = ReferencedGradient(gradient.Get());
  }
}

TComPtr<VIVectorProperty> CGradientChain::FindProperty(int nAttributeId) const {
  const bool bGeometry = IsGeometry(nAttributeId);
  for (const SLink& link : m_links) {
    if (bGeometry && link.bLinear != m_links.front().bLinear) continue;
    if (TComPtr<VIVectorProperty> property = link.gradient->FindProperty(nAttributeId, kPropertyKindAll))
      return property;
  }
  return {};
}

VIVectorObject* CGradientChain::GetStopOwner() const {
  for (const SLink& link : m_links) {
    VIVectorObject* pGradient = link.gradient.Get();
    for (int i = 0, n = pGradient->GetChildCount(); i < n; ++i) {
      TComPtr<VIVectorObject> child;
      pGradient->GetChildAt(child, i);
      if (KOffers<VIVectorGradientStop>(child.Get())) return pGradient;
    }
  }
  return nullptr;
}
