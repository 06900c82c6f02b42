/*
 * Keeps a set of properties in three lists, by kind: attributes, style declarations and
 * animation-only properties. Methods that take a kind reach the list through ListOfKind and search
 * it by id with IndexOfId, while kPropertyKindAll makes them go through the lists in an order that
 * differs between methods. AddToList holds one property per id in a list, except for stubs, which
 * pile up. Create registers the property class before the set exists, because GetProperty builds
 * missing properties through the property factory. Assign and Clone duplicate the properties,
 * whereas MergeProperties puts the other set's own property objects into this one.
 */
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypes.h"

#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

// Linear search that skips empty slots and answers the first match. The index holds until the list
// changes, so callers use it at once.
int IndexOfId(const CVectorPropertyCollection& list, int nAttributeId) {
  for (int i = 0; i < list.GetCount(); ++i) {
    VIVectorProperty* p = list.GetAt(i);
    if (p && p->GetId() == nAttributeId) return i;
  }
  return -1;
}

// Replaces a property of the same id in its slot, or appends. A list that cannot grow keeps
// its content and takes no reference.
void AddToList(CVectorPropertyCollection& list, VIVectorProperty* pProperty) {
  if (!pProperty) return;
  const int nId = pProperty->GetId();
  // Stubs share one id although they stand for different properties, so a stub is appended even
  // when the list already has one; replacing by id would lose the earlier stub.
  const int nIndex = nId == kAttrStub ? -1 : IndexOfId(list, nId);
  if (nIndex >= 0)
    list.ReplaceAt(nIndex, pProperty);
  else
    list.Append(pProperty);
}

// A null list reads as empty, which lets callers pass the result of ListOfKind for a list that has
// not been made yet.
TComPtr<VIVectorProperty> FindInList(const CVectorPropertyCollection* pList, int nAttributeId) {
  TComPtr<VIVectorProperty> found;
  if (pList) {
    const int nIndex = IndexOfId(*pList, nAttributeId);
    if (nIndex >= 0) found = pList->GetAt(nIndex);
  }
  return found;
}

// How a URI value reaches the id of the object it references: the string value of the
// object's own "id" property.
VIVectorStringValue* FindObjectIdValue(VIVectorUnknown* pObject) {
  // Null when the object has no property set, no "id" property or an id value that is not a
  // string. Otherwise Detach hands the reference to the caller.
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pObject);
  if (!properties) return nullptr;
  return KQueryPropertyValue<VIVectorStringValue>(
             properties->FindProperty(kAttrId, kPropertyKindAll).Get())
      .Detach();
}

}  // namespace

void CVectorProperties::RegisterServices() {
  // Anything that holds a property set can create properties and resolve ids.
  CVectorProperty::Register();
  KSetObjectIdValueFinder(&FindObjectIdValue);
}

void CVectorProperties::Create(TComPtr<VIVectorProperties>& out) {
  RegisterServices();
  out.Attach(new CVectorProperties);
}

void CVectorProperties::CreateCopy(TComPtr<VIVectorProperties>& out, VIVectorProperties* pSource) {
  Create(out);
  if (pSource) out->Assign(pSource);
}

CVectorProperties::~CVectorProperties() { RemoveAllProperties(); }

// The set keeps ownership of the list it answers. kPropertyKindAll names no single list and gets
// null, so methods that accept it must handle it before they come here.
CVectorPropertyCollection* CVectorProperties::ListOfKind(int nKind, bool bMake) {
  std::unique_ptr<CVectorPropertyCollection>* ppList = nullptr;
  switch (nKind) {
    case kPropertyKindAttribute: return &m_attributes;
    case kPropertyKindStyle: ppList = &m_pStyles; break;
    case kPropertyKindAnimation: ppList = &m_pAnimations; break;
    default: return nullptr;
  }
  // ppList points at the member itself, so the new list is stored in the set. Without bMake an
  // unmade list stays null and a mere lookup allocates nothing.
  if (!*ppList && bMake) *ppList = std::make_unique<CVectorPropertyCollection>();
  return ppList->get();
}

void CVectorProperties::AddProperty(VIVectorProperty* pProperty, int nKind) {
  if (!pProperty) return;
  if (CVectorPropertyCollection* pList = ListOfKind(nKind, true)) AddToList(*pList, pProperty);
}

TComPtr<VIVectorProperty> CVectorProperties::FindProperty(int nAttributeId, int nKind) {
  if (nKind == kPropertyKindAttribute || nKind == kPropertyKindStyle || nKind == kPropertyKindAnimation)
    return FindInList(ListOfKind(nKind, false), nAttributeId);
  // Any other kind searches every list: style declarations first, then attributes, then
  // animation-only properties.
  TComPtr<VIVectorProperty> found;
  // The first hit ends the search: with a fill in both the style list and the attributes, the
  // style one is returned. A style list that was not made is a null entry here and is passed over.
  for (const CVectorPropertyCollection* pList : {m_pStyles.get(), &m_attributes, m_pAnimations.get()}) {
    const int nIndex = pList ? IndexOfId(*pList, nAttributeId) : -1;
    if (nIndex >= 0) {
      found = pList->GetAt(nIndex);
      break;
    }
  }
  return found;
}

// Looks in this set alone; no parent element is consulted.
TComPtr<VIVectorProperty> CVectorProperties::FindInheritedProperty(int nAttributeId, int nKind) {
  return FindProperty(nAttributeId, nKind);
}

// Finds the property or creates an empty one, so a call can change the set. With kPropertyKindAll
// every list is searched, but a new property goes to the attributes. With an unknown kind nothing
// is searched, and the new property is returned without being stored.
TComPtr<VIVectorProperty> CVectorProperties::GetProperty(int nAttributeId, int nKind) {
  CVectorPropertyCollection* pList = nullptr;
  if (nKind == kPropertyKindAll)
    pList = &m_attributes;
  else
    pList = ListOfKind(nKind, true);
  TComPtr<VIVectorProperty> property;
  if (pList) property = FindProperty(nAttributeId, nKind);
  if (!property) {
    // Throws CKException when there is no factory or no property can be built; nothing has been
    // added to the list by then.
    CreateVectorProperty(property, nAttributeId);
    if (pList) AddToList(*pList, property.Get());
  }
  return property;
}

// With kPropertyKindAll the lists form one sequence: attributes, styles, animations. An index
// outside it answers null.
TComPtr<VIVectorProperty> CVectorProperties::GetPropertyAt(int nIndex, int nKind) {
  TComPtr<VIVectorProperty> property;
  if (nKind == kPropertyKindAll) {
    for (int nListKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
      const CVectorPropertyCollection* pList = ListOfKind(nListKind, false);
      if (!pList) continue;
      if (nIndex >= 0 && nIndex < pList->GetCount()) {
        property = pList->GetAt(nIndex);
        break;
      }
      // Turns the index into one relative to the next list. With 3 attributes, no style list and 2
      // animations, index 4 becomes 1 and picks the second animation.
      nIndex -= pList->GetCount();
    }
  } else if (CVectorPropertyCollection* pList = ListOfKind(nKind, false)) {
    property = pList->GetAt(nIndex);
  }
  return property;
}

int CVectorProperties::GetPropertyCount(int nKind) {
  // The sum is the length of the sequence that GetPropertyAt walks for kPropertyKindAll, so 0 to
  // count - 1 are its valid indexes.
  if (nKind == kPropertyKindAll) {
    return GetPropertyCount(kPropertyKindAttribute) + GetPropertyCount(kPropertyKindStyle) +
           GetPropertyCount(kPropertyKindAnimation);
  }
  CVectorPropertyCollection* pList = ListOfKind(nKind, false);
  return pList ? pList->GetCount() : 0;
}

CVectorPropertyCollection* CVectorProperties::GetPropertyList(int nKind) {
  // The caller may store into the list it gets.
  return ListOfKind(nKind, true);
}

TComPtr<VIVectorProperty> CVectorProperties::DetachProperty(int nAttributeId, int nKind) {
  TComPtr<VIVectorProperty> detached;
  if (nKind == kPropertyKindAll) {
    // Stops at the first list that has the id, so one call takes out at most one property.
    // Attributes come first here, unlike in FindProperty: an id present as attribute and style
    // loses the attribute and keeps the style.
    for (int nListKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
      detached = DetachProperty(nAttributeId, nListKind);
      if (detached) break;
    }
  } else if (CVectorPropertyCollection* pList = ListOfKind(nKind, false)) {
    const int nIndex = IndexOfId(*pList, nAttributeId);
    // Attach takes over the reference that the list gives up, without adding another.
    if (nIndex >= 0) detached.Attach(pList->DetachAt(nIndex));
  }
  return detached;
}

bool CVectorProperties::RemoveProperty(int nAttributeId, int nKind) {
  // The temporary pointer drops the detached reference at the end of this statement.
  return static_cast<bool>(DetachProperty(nAttributeId, nKind));
}

// Clears just the filter and opacity slots. The other slots keep what the caller put there unless
// a property of this set overwrites them, so a table passed from parent to child carries values
// down.
void CVectorProperties::CollectStyleProperties(SVectorStyleTable& table) {
  table.pSlots[kStyleFilter] = nullptr;
  table.pSlots[kStyleOpacity] = nullptr;
  // Later lists overwrite earlier ones: style declarations win over attributes, which win
  // over animation-only properties.
  for (int nListKind : {kPropertyKindAnimation, kPropertyKindAttribute, kPropertyKindStyle}) {
    const CVectorPropertyCollection* pList = ListOfKind(nListKind, false);
    if (!pList) continue;
    for (int i = 0; i < pList->GetCount(); ++i) {
      VIVectorProperty* p = pList->GetAt(i);
      if (!p) continue;
      const int nSlot = KStyleSlotOfAttribute(p->GetId());
      // A negative slot means that the attribute has no place in the style table.
      if (nSlot < 0) continue;
      TComPtr<VIVectorInheritValue> inherit = KQueryCurrentValue<VIVectorInheritValue>(p);
      // An "inherit" value writes nothing, and the slot keeps what it held before.
      if (inherit && inherit->GetValue()) continue;
      table.pSlots[nSlot] = p;
    }
  }
}

// Moves no properties: pOther keeps its lists, and both sets then refer to the same property
// objects, so a change to one shows in both. Properties displaced here go to pReceiving, if given,
// and pReceiving is returned in every case.
VIVectorProperties* CVectorProperties::MergeProperties(VIVectorProperties* pOther,
                                                       VIVectorProperties* pReceiving) {
  if (!pOther || pOther->GetPropertyCount(kPropertyKindAll) == 0) return pReceiving;
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
    // The count is asked first because GetPropertyList would make an empty list in the other set.
    CVectorPropertyCollection* pTheirs = pOther->GetPropertyCount(nKind) > 0 ? pOther->GetPropertyList(nKind) : nullptr;
    // The second test skips merging a set with itself.
    if (!pTheirs || pTheirs == ListOfKind(nKind, false)) continue;
    CVectorPropertyCollection* pMine = ListOfKind(nKind, true);
    for (int i = 0; i < pTheirs->GetCount(); ++i) {
      VIVectorProperty* p = pTheirs->GetAt(i);
      if (!p) continue;
      const int nIndex = IndexOfId(*pMine, p->GetId());
      if (nIndex >= 0) {
        // Must come before ReplaceAt, after which the slot holds the new property. The displaced
        // one is filed as an attribute whatever list it came from.
        if (pReceiving) pReceiving->AddProperty(pMine->GetAt(nIndex), kPropertyKindAttribute);
        pMine->ReplaceAt(nIndex, p);
      } else {
        pMine->Append(p);
      }
    }
  }
  return pReceiving;
}

// Empties the lists but keeps the style and animation lists allocated for reuse.
void CVectorProperties::RemoveAllProperties() {
  m_attributes.RemoveAll();
  if (m_pStyles) m_pStyles->RemoveAll();
  if (m_pAnimations) m_pAnimations->RemoveAll();
}

// Steps through the references one call at a time: start with nCursor at 0 and repeat until null.
// The cursor is left just past the property returned, so adding or removing properties between
// calls shifts what it points at.
TComPtr<VIVectorProperty> CVectorProperties::FindNextReferencingProperty(VIVectorObject* pTarget,
                                                                         int& nCursor) {
  const int nTotal = GetPropertyCount(kPropertyKindAll);
  if (nCursor < 0) nCursor = 0;
  // Only a "filter" element can be referred to.
  const bool bFilterTarget = pTarget && pTarget->GetTypeId() == kTypeFilter;
  while (nCursor < nTotal) {
    TComPtr<VIVectorProperty> property = GetPropertyAt(nCursor++, kPropertyKindAll);
    // Without a filter target nothing can match, and the loop just runs the cursor to the end.
    if (!bFilterTarget || !property) continue;
    TComPtr<VIVectorFilterValue> filter = KQueryPropertyValue<VIVectorFilterValue>(property.Get());
    VIVectorFilter* pFilter = filter ? filter->GetFilter() : nullptr;
    // The match is decided by Compare, not by address.
    if (pFilter && pTarget->Compare(pFilter) == 0) return property;
  }
  return {};
}

HRESULT CVectorProperties::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorProperties>(this, riid, ppv);
}

VIVectorUnknown* CVectorProperties::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorProperties> source;
  source.QueryFrom(pOther);
  // Assigning a set to itself would replace its properties with their own clones and append a
  // second copy of each stub.
  if (!source || source.Get() == static_cast<VIVectorProperties*>(this)) return this;
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
    const int nCount = source->GetPropertyCount(nKind);
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorProperty> property = source->GetPropertyAt(i, nKind);
      if (!property) continue;
      VIVectorUnknown* pClone = property->Clone();
      if (!pClone) continue;
      TComPtr<VIVectorProperty> copy;
      copy.QueryFrom(pClone);
      // The query took its own reference, so the clone's first one is dropped here. If the clone
      // is no property, copy is null and AddProperty ignores it.
      pClone->Release();
      AddProperty(copy.Get(), nKind);
    }
  }
  return this;
}

VIVectorUnknown* CVectorProperties::Clone() {
  CVectorProperties* pNew = new CVectorProperties;
  pNew->Assign(this);
  return pNew;
}

// The order of properties within a list does not matter, since each is looked up by id.
int CVectorProperties::Compare(VIVectorUnknown* pOther) {
  TComPtr<VIVectorProperties> other;
  other.QueryFrom(pOther);
  if (!other) return -1;  // not a property set: never equal
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
    // The counts are needed because the loop below checks one direction: a set with just a fill
    // would otherwise equal one with a fill and a stroke.
    if (GetPropertyCount(nKind) != other->GetPropertyCount(nKind)) return -1;
  }
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
    CVectorPropertyCollection* pList = ListOfKind(nKind, false);
    if (!pList) continue;
    for (int i = 0; i < pList->GetCount(); ++i) {
      VIVectorProperty* p = pList->GetAt(i);
      if (!p) continue;
      // Each property is looked for in the other set's list of the same kind, so that an
      // attribute and a style declaration of one id are both matched; stubs share id 2, and
      // any equal stub of that list matches.
      bool bMatched = false;
      if (p->GetId() == kAttrStub) {
        const int nOtherCount = other->GetPropertyCount(nKind);
        for (int j = 0; j < nOtherCount && !bMatched; ++j) {
          TComPtr<VIVectorProperty> q = other->GetPropertyAt(j, nKind);
          bMatched = q && q->GetId() == kAttrStub && p->Compare(q.Get()) == 0;
        }
      } else {
        TComPtr<VIVectorProperty> q = other->FindProperty(p->GetId(), nKind);
        bMatched = q && p->Compare(q.Get()) == 0;
      }
      if (!bMatched) return -1;
    }
  }
  return 0;
}
