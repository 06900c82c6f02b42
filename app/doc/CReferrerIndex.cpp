#include "app/doc/CReferrerIndex.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "app/doc/CSorvaleDoc.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/HeldObjects.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

const VIVectorUnknown* Key(VIVectorObject* pElement) { return static_cast<VIVectorUnknown*>(pElement); }

CString IdOf(VIVectorObject* pElement) {
  TComPtr<VIVectorStringValue> id = KQueryPropertyValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAttribute).Get());
  return id ? id->GetString() : CString();
}

// The id that the element's href names when the reference is kept as text (a gradient's, an
// feImage's: the renderer looks the id up in the element's tree), else empty.
CString TextReference(VIVectorObject* pElement) {
  TComPtr<VIVectorURIValue> uri = KQueryCurrentValue<VIVectorURIValue>(pElement->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  if (!uri || !uri->GetURI().IsEmpty()) return CString();
  TComPtr<VIVectorUnknown> held;
  held.Attach(uri->GetReference());
  return held ? CString() : uri->GetFragment();
}

// While an index is built, the text references met, resolved once the walk is over (one more
// walk for all of them); null otherwise, when each is looked up in its element's tree at once.
std::vector<std::pair<VIVectorObject*, CString>>* g_pDeferredTextReferences = nullptr;

// The first element of the tree holding pElement whose id is strId, or null.
VIVectorObject* FindInTree(VIVectorObject* pElement, const CString& strId) {
  TComPtr<VIVectorObject> top;
  top = pElement;
  while (true) {
    TComPtr<VIVectorObject> parent;
    top->GetParent(parent);
    if (!parent) break;
    top = std::move(parent);
  }
  VIVectorObject* pFound = nullptr;
  KVisitSubtree(top.Get(), [&](VIVectorObject* p) {
    if (!pFound && IdOf(p) == strId) pFound = p;
  });
  return pFound;
}

// Whether the referrer still draws the element: a value holds it, or its href names its id.
bool StillHolds(VIVectorObject* pReferrer, VIVectorObject* pTarget) {
  bool bHolds = false;
  KVisitHeldObjects(pReferrer, [&](VIVectorUnknown* pHeld) { bHolds = bHolds || pHeld == Key(pTarget); });
  if (bHolds) return true;
  const CString strText = TextReference(pReferrer);
  return !strText.IsEmpty() && strText == IdOf(pTarget);
}

// Enters the referrer of the target in both maps (once).
template <class TReferrersOf, class TTargetsOf>
void Link(TReferrersOf& referrersOf, TTargetsOf& targetsOf, VIVectorObject* pReferrer, const VIVectorUnknown* pTarget) {
  auto& entry = targetsOf[pReferrer];
  if (std::find(entry.targets.begin(), entry.targets.end(), pTarget) != entry.targets.end()) return;
  entry.element = pReferrer;
  entry.targets.push_back(pTarget);
  referrersOf[pTarget].push_back(pReferrer);
}

}  // namespace

void CReferrerIndex::Add(VIVectorObject* pReferrer) {
  KVisitHeldObjects(pReferrer, [&](VIVectorUnknown* pHeld) {
    // Elements only: a solid paint holds a colour.
    TComPtr<VIVectorObject> element;
    element.QueryFrom(pHeld);
    if (element) Link(m_referrersOf, m_targetsOf, pReferrer, pHeld);
  });
  const CString strText = TextReference(pReferrer);
  if (strText.IsEmpty()) return;
  if (g_pDeferredTextReferences) g_pDeferredTextReferences->emplace_back(pReferrer, strText);
  else if (VIVectorObject* pTarget = FindInTree(pReferrer, strText)) Link(m_referrersOf, m_targetsOf, pReferrer, Key(pTarget));
}

void CReferrerIndex::Remove(VIVectorObject* pReferrer) {
  auto found = m_targetsOf.find(pReferrer);
  if (found == m_targetsOf.end()) return;
  for (const VIVectorUnknown* pTarget : found->second.targets) {
    auto entry = m_referrersOf.find(pTarget);
    if (entry == m_referrersOf.end()) continue;
    std::erase(entry->second, pReferrer);
    if (entry->second.empty()) m_referrersOf.erase(entry);
  }
  m_targetsOf.erase(found);
}

void CReferrerIndex::Clear() {
  m_referrersOf.clear();
  m_targetsOf.clear();
  m_pRoot = nullptr;
  m_bBuilt = false;
}

void CReferrerIndex::NotePlaced(VIVectorObject* pElement, bool bInserted) {
  if (!m_bBuilt || !pElement) return;
  KVisitSubtree(pElement, [this, bInserted](VIVectorObject* pPlaced) {
    Remove(pPlaced);
    if (bInserted) Add(pPlaced);
  });
}

void CReferrerIndex::NoteChanged(VIVectorObject* pElement) {
  if (!m_bBuilt || !pElement) return;
  Remove(pElement);
  // One outside the tree (a selection announced after its elements were taken out) is not
  // kept: nothing would announce that it goes.
  TComPtr<VIVectorObject> at;
  at = pElement;
  while (at && Key(at.Get()) != m_pRoot) {
    TComPtr<VIVectorObject> parent;
    at->GetParent(parent);
    at = parent;
  }
  if (at) Add(pElement);
}

void CReferrerIndex::VisitDrawers(VIVectorObject* pRoot, VIVectorObject* pElement,
                                  const std::function<void(VIVectorObject*)>& visit) {
  if (!pElement) return;
  if (!m_bBuilt && pRoot) {
    std::vector<std::pair<VIVectorObject*, CString>> textReferences;
    g_pDeferredTextReferences = &textReferences;
    KVisitSubtree(pRoot, [this](VIVectorObject* pEach) { Add(pEach); });
    g_pDeferredTextReferences = nullptr;
    if (!textReferences.empty()) {
      // The first element of each id named, in one more walk.
      std::unordered_map<std::string, VIVectorObject*> ids;
      for (const auto& [pReferrer, strId] : textReferences) ids.emplace(std::string(strId), nullptr);
      KVisitSubtree(pRoot, [&ids](VIVectorObject* pEach) {
        auto found = ids.find(std::string(IdOf(pEach)));
        if (found != ids.end() && !found->second) found->second = pEach;
      });
      for (const auto& [pReferrer, strId] : textReferences)
        if (VIVectorObject* pTarget = ids[std::string(strId)]) Link(m_referrersOf, m_targetsOf, pReferrer, Key(pTarget));
    }
    m_pRoot = Key(pRoot);
    m_bBuilt = true;
  }
  if (m_referrersOf.empty()) return;
  // Elements whose referrers were looked up: the climb from an element stops at the first one
  // met before, all above it having been looked up with it.
  std::unordered_set<const VIVectorUnknown*> climbed;
  std::unordered_set<const VIVectorObject*> found;
  std::vector<VIVectorObject*> pending{pElement};  // each held by the index or by the caller
  while (!pending.empty()) {
    TComPtr<VIVectorObject> at;
    at = pending.back();
    pending.pop_back();
    while (at && climbed.insert(Key(at.Get())).second) {
      auto entry = m_referrersOf.find(Key(at.Get()));
      if (entry != m_referrersOf.end()) {
        for (VIVectorObject* pReferrer : entry->second) {
          if (!StillHolds(pReferrer, at.Get()) || !found.insert(pReferrer).second) continue;
          visit(pReferrer);
          pending.push_back(pReferrer);
        }
      }
      TComPtr<VIVectorObject> parent;
      at->GetParent(parent);
      at = parent;
    }
  }
}
