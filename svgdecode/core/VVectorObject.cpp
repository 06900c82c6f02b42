#include "svgdecode/core/VVectorObject.h"

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "svgdecode/base/AttributeNames.h"

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/HeldObjects.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/FontSize.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorMarkerValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

VVectorObject::VVectorObject() { CVectorProperties::RegisterServices(); }

VIVectorProperties* VVectorObject::Properties() {
  if (!m_pProperties) CVectorProperties::Create(m_pProperties);
  return m_pProperties.Get();
}

// The children's links read null before the child list lets them go: one that something else
// still holds never names this element again.
VVectorObject::~VVectorObject() { ForgetAsParent(); }

TComPtr<VIVectorObject> VVectorObject::GetParentObject() {
  TComPtr<VIVectorObject> parent;
  GetParent(parent);
  return parent;
}

void VVectorObject::AssignProperties(VIVectorObject* pOther) {
  if (pOther && pOther->GetPropertyCount(kPropertyKindAll) > 0) Properties()->Assign(pOther);
}

TComPtr<VIVectorProperty> VVectorObject::FindPropertyWithOverride(int nAttributeId,
                                                                  VIVectorProperties* pOverrides,
                                                                  int nKind) {
  if (pOverrides) {
    TComPtr<VIVectorProperty> found = pOverrides->FindProperty(nAttributeId, nKind);
    if (found) return found;
  }
  return FindProperty(nAttributeId, nKind);
}

void VVectorObject::PutProperty(VIVectorProperty* pProperty, VIVectorProperties* pSet, int nKind) {
  if (pSet)
    pSet->AddProperty(pProperty, nKind);
  else
    AddProperty(pProperty, nKind);
}

void VVectorObject::GetDisplayName(CString& out) {
  TComPtr<VIVectorStringValue> id =
      KQueryPropertyValue<VIVectorStringValue>(FindProperty(kAttrId, kPropertyKindAll).Get());
  if (id) {
    out = id->GetString();
    if (!out.IsEmpty()) return;
  }
  const char* pszTag = GetElementName(GetTypeId());
  out = pszTag ? pszTag : "";
}

TComPtr<VIVectorObject> VVectorObject::CloneObject() {
  TComPtr<VIVectorObject> clone;
  if (VIVectorUnknown* pClone = Clone()) {
    clone.QueryFrom(pClone);
    pClone->Release();
  }
  return clone;
}

int VVectorObject::CompareObject(VIVectorObject* pOther) { return Compare(pOther); }

TComPtr<VIVectorProperty> VVectorObject::GetOrCreateProperty(int nAttributeId, int nKind,
                                                             VIVectorProperties* pOverrides) {
  if (pOverrides) {
    TComPtr<VIVectorProperty> found = pOverrides->FindProperty(nAttributeId, nKind);
    if (found) return found;
  }
  TComPtr<VIVectorProperty> property = FindProperty(nAttributeId, nKind);
  if (!property) {
    CreateVectorProperty(property, nAttributeId);
    PutProperty(property.Get(), pOverrides, kPropertyKindAttribute);
    return property;
  }
  if (!pOverrides) return property;
  // Changes made through the copy never touch the element.
  TComPtr<VIVectorProperty> copy = property->Duplicate();
  pOverrides->AddProperty(copy.Get(), kPropertyKindAttribute);
  return copy;
}

void VVectorObject::CollectInheritedStyle(SVectorStyleTable& table) {
  if (TComPtr<VIVectorObject> parent = GetParentObject()) parent->CollectInheritedStyle(table);
  CollectStyleProperties(table);
}

bool VVectorObject::ApplyFontSize(CVectorUnitContext& context) {
  // Relative sizes refer to the size the context holds: the parent's.
  double dSize = 0;
  if (!KResolveFontSize(FindProperty(kAttrFontSize, kPropertyKindAll).Get(), context.ToUserUnits(1, kUnitEm, 0),
                        &context, dSize))
    return false;
  context.SetFontSize(dSize, dSize);
  return true;
}

bool VVectorObject::ApplyInheritedFontSize(CVectorUnitContext& context) {
  if (TComPtr<VIVectorObject> parent = GetParentObject()) parent->ApplyInheritedFontSize(context);
  return ApplyFontSize(context);
}

// VVectorObject - Property set forwarding
// =========================================

void VVectorObject::AddProperty(VIVectorProperty* pProperty, int nKind) {
  if (pProperty) Properties()->AddProperty(pProperty, nKind);
}

TComPtr<VIVectorProperty> VVectorObject::FindProperty(int nAttributeId, int nKind) {
  return m_pProperties ? m_pProperties->FindProperty(nAttributeId, nKind)
                       : TComPtr<VIVectorProperty>();
}

TComPtr<VIVectorProperty> VVectorObject::FindInheritedProperty(int nAttributeId, int nKind) {
  return m_pProperties ? m_pProperties->FindInheritedProperty(nAttributeId, nKind)
                       : TComPtr<VIVectorProperty>();
}

TComPtr<VIVectorProperty> VVectorObject::GetProperty(int nAttributeId, int nKind) {
  return Properties()->GetProperty(nAttributeId, nKind);
}

TComPtr<VIVectorProperty> VVectorObject::GetPropertyAt(int nIndex, int nKind) {
  return m_pProperties ? m_pProperties->GetPropertyAt(nIndex, nKind) : TComPtr<VIVectorProperty>();
}

int VVectorObject::GetPropertyCount(int nKind) {
  return m_pProperties ? m_pProperties->GetPropertyCount(nKind) : 0;
}

CVectorPropertyCollection* VVectorObject::GetPropertyList(int nKind) {
  // The caller may store into the list it gets.
  return Properties()->GetPropertyList(nKind);
}

TComPtr<VIVectorProperty> VVectorObject::DetachProperty(int nAttributeId, int nKind) {
  return m_pProperties ? m_pProperties->DetachProperty(nAttributeId, nKind)
                       : TComPtr<VIVectorProperty>();
}

bool VVectorObject::RemoveProperty(int nAttributeId, int nKind) {
  return m_pProperties && m_pProperties->RemoveProperty(nAttributeId, nKind);
}

void VVectorObject::CollectStyleProperties(SVectorStyleTable& table) {
  if (m_pProperties) m_pProperties->CollectStyleProperties(table);
}

VIVectorProperties* VVectorObject::MergeProperties(VIVectorProperties* pOther,
                                                   VIVectorProperties* pReceiving) {
  if (!pOther || pOther->GetPropertyCount(kPropertyKindAll) == 0) return pReceiving;
  return Properties()->MergeProperties(pOther, pReceiving);
}

void VVectorObject::RemoveAllProperties() {
  if (m_pProperties) m_pProperties->RemoveAllProperties();
}

TComPtr<VIVectorProperty> VVectorObject::FindNextReferencingProperty(VIVectorObject* pTarget,
                                                                     int& nCursor) {
  return m_pProperties ? m_pProperties->FindNextReferencingProperty(pTarget, nCursor)
                       : TComPtr<VIVectorProperty>();
}

// VVectorObject - Copying and comparison
// ========================================

HRESULT VVectorObject::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorObject, VIVectorChildMixin, VIVectorParentMixin, VIVectorProperties>(
      this, riid, ppv);
}

VIVectorUnknown* VVectorObject::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorObject> other;
  other.QueryFrom(pOther);
  if (!other || other.Get() == AsObject()) return this;
  CVectorParentMixin::Assign(pOther);
  CVectorChildMixin::Assign(pOther);
  AssignProperties(other.Get());
  return this;
}

int VVectorObject::Compare(VIVectorUnknown* pOther) {
  TComPtr<VIVectorObject> other;
  other.QueryFrom(pOther);
  if (!other || other->GetTypeId() != GetTypeId()) return -1;
  const int nChildren = CVectorChildMixin::Compare(pOther);
  if (nChildren != 0) return nChildren;
  if (m_pProperties) return m_pProperties->Compare(pOther);
  // No set is an empty set: equal to another empty one.
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pOther);
  if (!properties) return 0;
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation})
    if (properties->GetPropertyCount(nKind) != 0) return -1;
  return 0;
}

namespace {

// The object a value holds with a reference of its own (a paint server, filter, marker or
// referenced element), as its one VIVectorUnknown part, or null.
VIVectorUnknown* HeldObject(VIVectorValue* pValue) {
  // Only these four classes answer the interfaces asked below: any other value is passed by
  // its type id, without four queries that would fail.
  const VectorValueType nType = pValue->GetValueType();
  if (nType != CVectorPaintStyleValue::kTypeId && nType != CVectorFilterValue::kTypeId &&
      nType != CVectorMarkerValue::kTypeId && nType != CVectorURIValue::kTypeId)
    return nullptr;
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(pValue);
  if (paint) return paint->GetPaint();
  TComPtr<VIVectorFilterValue> filter;
  filter.QueryFrom(pValue);
  if (filter) return filter->GetFilter();
  TComPtr<VIVectorMarkerValue> marker;
  marker.QueryFrom(pValue);
  if (marker) return marker->GetMarker();
  TComPtr<VIVectorURIValue> uri;
  uri.QueryFrom(pValue);
  if (!uri) return nullptr;
  TComPtr<VIVectorUnknown> reference;
  reference.Attach(uri->GetReference());
  return reference.Get();  // the value keeps it
}

// The elements below a root, each once, in the order found, with the references the tree
// itself holds on each. An element is found by address through an open-addressed table of
// indices: a few bytes per element, where a map with a node per element would take some
// fifty, at the moment a large tree is still whole.
class CTreeElements {
 public:
  size_t GetCount() const { return m_elements.size(); }
  VIVectorObject* GetAt(size_t nIndex) const { return m_elements[nIndex].Get(); }
  int& InternalAt(size_t nIndex) { return m_internal[nIndex]; }

  // Counts one more reference from inside the tree on the element, adding it (held here) when
  // it is new. True when it was new.
  bool Count(const TComPtr<VIVectorObject>& element) {
    if (2 * (m_elements.size() + 1) > m_slots.size()) Rehash();
    const VIVectorUnknown* pKey = static_cast<VIVectorUnknown*>(element.Get());
    size_t nSlot = Home(pKey);
    for (; m_slots[nSlot] != 0; nSlot = (nSlot + 1) & (m_slots.size() - 1)) {
      if (KeyAt(m_slots[nSlot] - 1) == pKey) {
        ++m_internal[m_slots[nSlot] - 1];
        return false;
      }
    }
    m_elements.push_back(element);
    m_internal.push_back(1);
    m_slots[nSlot] = static_cast<SlotType>(m_elements.size());
    return true;
  }

  // The element's index, or -1 when it is not in the tree.
  long Find(const VIVectorUnknown* pKey) const {
    if (m_slots.empty()) return -1;
    for (size_t nSlot = Home(pKey); m_slots[nSlot] != 0; nSlot = (nSlot + 1) & (m_slots.size() - 1))
      if (KeyAt(m_slots[nSlot] - 1) == pKey) return static_cast<long>(m_slots[nSlot] - 1);
    return -1;
  }

 private:
  using SlotType = std::uint32_t;  // index + 1, 0 for an empty slot: trees have far fewer elements

  const VIVectorUnknown* KeyAt(size_t nIndex) const {
    return static_cast<VIVectorUnknown*>(m_elements[nIndex].Get());
  }
  size_t Home(const VIVectorUnknown* pKey) const {
    // Fibonacci hashing of the address; its low bits are alignment.
    const std::uint64_t nHash = (reinterpret_cast<std::uintptr_t>(pKey) >> 3) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(nHash >> 32) & (m_slots.size() - 1);
  }
  // Doubles the table (at most half full afterwards) and puts every element back.
  void Rehash() {
    std::vector<SlotType> slots(m_slots.empty() ? 64 : 2 * m_slots.size(), 0);
    m_slots.swap(slots);
    for (size_t i = 0; i < m_elements.size(); ++i) {
      size_t nSlot = Home(KeyAt(i));
      while (m_slots[nSlot] != 0) nSlot = (nSlot + 1) & (m_slots.size() - 1);
      m_slots[nSlot] = static_cast<SlotType>(i + 1);
    }
  }

  // Blocks rather than one array: no copy and no spare half as they grow.
  std::deque<TComPtr<VIVectorObject>> m_elements;
  std::deque<int> m_internal;
  std::vector<SlotType> m_slots;
};

// Hands each value of the element's properties, base and animated, to visit until it answers
// true; true when it did.
template <class FVisit>
bool AnyValue(VIVectorObject* pElement, FVisit visit) {
  const int nCount = pElement->GetPropertyCount(kPropertyKindAll);
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorProperty> property = pElement->GetPropertyAt(i, kPropertyKindAll);
    if (!property) continue;
    TComPtr<VIVectorValue> value;
    property->GetValue(value);
    if (value && visit(value.Get())) return true;
    property->GetAnimatedValue(value, false);
    if (value && visit(value.Get())) return true;
  }
  return false;
}

// True when a value of the element holds pTarget.
bool HoldsObject(VIVectorObject* pElement, const VIVectorUnknown* pTarget) {
  return AnyValue(pElement, [pTarget](VIVectorValue* pValue) { return HeldObject(pValue) == pTarget; });
}

// True for the common tree that needs nothing dropped: each element below the root sits in
// one child list and is held by nothing else, so no value holds it, and no value holds the
// root; no reference cycle then runs through the tree. A walk with a stack of the levels
// above, so it takes no room per element; it stops at the first element that does not fit
// (held twice, or the root again), so a child list that leads back up cannot make it go round.
bool IsPlainTree(VIVectorObject* pRoot) {
  const VIVectorUnknown* pRootObject = static_cast<VIVectorUnknown*>(pRoot);
  if (HoldsObject(pRoot, pRootObject)) return false;
  struct SLevel {
    VIVectorObject* pElement;  // the tree holds it while this runs
    int nNext;
  };
  std::vector<SLevel> levels{{pRoot, 0}};
  while (!levels.empty()) {
    SLevel& level = levels.back();
    if (level.nNext >= level.pElement->GetChildCount()) {
      levels.pop_back();
      continue;
    }
    TComPtr<VIVectorObject> child;
    level.pElement->GetChildAt(child, level.nNext++);
    if (!child) continue;
    // One reference from the child list, one from here.
    if (child.Get() == pRoot || child->GetReferenceCount() != 2 || HoldsObject(child.Get(), pRootObject)) return false;
    levels.push_back({child.Get(), 0});
  }
  return true;
}

}  // namespace

void KVisitHeldObjects(VIVectorObject* pElement, const std::function<void(VIVectorUnknown*)>& visit) {
  if (!pElement) return;
  AnyValue(pElement, [&visit](VIVectorValue* pValue) {
    if (VIVectorUnknown* pHeld = HeldObject(pValue)) visit(pHeld);
    return false;  // every value
  });
}

void KDropTreeProperties(VIVectorObject* pRoot) {
  if (!pRoot || IsPlainTree(pRoot)) return;
  // Every element below the root, held here; a list instead of recursion, as trees may be
  // deep. The root is not held: its owner may be deleting it.
  CTreeElements elements;
  auto collect = [&](VIVectorObject* pElement) {
    const int nCount = pElement->GetChildCount();
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorObject> child;
      pElement->GetChildAt(child, i);
      if (child) elements.Count(child);
    }
  };
  collect(pRoot);
  for (size_t i = 0; i < elements.GetCount(); ++i) collect(elements.GetAt(i));

  // References that the tree's own values hold. A value shared by several properties holds
  // its object once; only the few values that hold an element of the tree are remembered.
  std::unordered_set<const VIVectorValue*> seen;
  auto countValue = [&](VIVectorValue* pValue) {
    const VIVectorUnknown* pHeld = HeldObject(pValue);
    if (!pHeld) return false;
    const long nFound = elements.Find(pHeld);
    if (nFound >= 0 && seen.insert(pValue).second) ++elements.InternalAt(static_cast<size_t>(nFound));
    return false;  // every value
  };
  auto countProperties = [&](VIVectorObject* pElement) { AnyValue(pElement, countValue); };
  countProperties(pRoot);
  for (size_t i = 0; i < elements.GetCount(); ++i) countProperties(elements.GetAt(i));

  // An element that something outside the tree still holds (besides the hold taken here)
  // keeps its properties, and so does the rest of the tree: it may still be used.
  for (size_t i = 0; i < elements.GetCount(); ++i)
    if (elements.GetAt(i)->GetReferenceCount() != elements.InternalAt(i) + 1) return;
  // Called from the root's destructor, every property released here would wait for that
  // destructor to end; each element's are deleted right after they are removed instead.
  const size_t nMark = VReferenceCountedObject::GetPendingDeleteMark();
  pRoot->RemoveAllProperties();
  VReferenceCountedObject::DeletePendingDownTo(nMark);
  for (size_t i = 0; i < elements.GetCount(); ++i) {
    elements.GetAt(i)->RemoveAllProperties();
    VReferenceCountedObject::DeletePendingDownTo(nMark);
  }
}
