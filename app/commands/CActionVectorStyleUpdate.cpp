/*
 * Puts one element into the drawing in Do and takes it out again in Undo, with its id made unique
 * and its references resolved on the way. Do first looks for an equal paint server or filter, then
 * inserts the element, and last walks its properties so that fills, strokes and filters reach
 * elements that stand in a tree. The searches for equal elements also collect the ids they pass in
 * m_ids, which MakeUniqueId reads, so a search has to come before the naming. What was done is
 * kept in m_changes, m_referred, m_renamed and m_pMadeDefs, and Undo works back through them. Do
 * calls Undo itself when inserting or resolving fails.
 */
#include "app/commands/CActionVectorStyleUpdate.h"

#include <string_view>

#include <strings.h>

#include <cctype>
#include <cstdlib>

#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/XmlName.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorFilter.h"

namespace {

// KQueryInterface adds a reference; this asks without keeping one.
template <class T>
bool Answers(VIVectorUnknown* p) {
  TComPtr<T> held;
  // Attach takes over the reference that the query added, so held gives back exactly that one when
  // it goes out of scope.
  held.Attach(KQueryInterface<T>(p));
  return held.Get() != nullptr;
}

// Decided by the interfaces the element answers, not by its type id. Do uses it to choose between
// a place in defs and a place among the shapes.
bool IsDefsKind(VIVectorObject* pElement) { return Answers<VIVectorPaintStyle>(pElement) || Answers<VIVectorFilter>(pElement); }

// Two empty strings count as the same id, so FindEquivalent tests its base for emptiness before it
// compares.
bool SameId(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The number after the last underscore when everything after it is decimal digits giving an
// integer from 1 to 999 999 999, else 0 ("grad_2b" and "a_ 5" have no suffix).
long SuffixOf(const std::string& strId, size_t& nUnderscore) {
  // "grad_12" gives 12 with nUnderscore 4. The position is of use only when the result is above 0;
  // without an underscore it is npos.
  nUnderscore = strId.rfind('_');
  if (nUnderscore == std::string::npos) return 0;
  const std::string_view digits = std::string_view(strId).substr(nUnderscore + 1);
  // Nine digits at most keep n within a 32-bit long, so the sum below cannot overflow. An id that
  // ends in its underscore has no digits and no suffix.
  if (digits.empty() || digits.size() > 9) return 0;
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // Leading zeros are accepted: "a_007" gives 7. "a_0" gives 0, which callers read as no suffix.
  return n;
}

}  // namespace

std::string CActionVectorStyleUpdate::BaseOfId(const std::string& strId) {
  size_t nUnderscore = 0;
  // One suffix is cut at a time: "a_2_3" gives "a_2", while "a_0" and "a_x" come back whole.
  return SuffixOf(strId, nUnderscore) > 0 ? strId.substr(0, nUnderscore) : strId;
}

std::string CActionVectorStyleUpdate::GetIdText(VIVectorObject* pElement) {
  if (!pElement) return std::string();
  // The text is empty too when the element has no id property or its value is not a string, so
  // callers cannot tell these cases from an empty id.
  TComPtr<VIVectorStringValue> value =
      KQueryPropertyValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAll).Get());
  return value ? std::string(value->GetString()) : std::string();
}

void CActionVectorStyleUpdate::SetIdText(VIVectorObject* pElement, const std::string& strText) {
  if (!pElement) return;
  TComPtr<VIVectorStringValue> value =
      KQueryPropertyValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAll).Get());
  // Writes into the value the element already holds; without one nothing happens. No undo action
  // records this, so a caller must keep the former text itself, in m_renamed or, as FindEquivalent
  // does, for the length of a comparison.
  if (value) value->SetString(CString(strText.c_str()));
}

std::string Lower(const std::string& strText) {
  std::string strOut = strText;
  // The cast matters: std::tolower is undefined for negative values, which a plain char can have
  // for bytes above 127.
  for (char& c : strOut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return strOut;
}

// Keys are lowered both here and in AddId, so "Grad" is taken once "grad" has been added.
bool CActionVectorStyleUpdate::HasId(const std::string& strId) const { return m_ids.count(Lower(strId)) > 0; }

void CActionVectorStyleUpdate::AddId(const std::string& strId) { m_ids.insert(Lower(strId)); }

std::string CActionVectorStyleUpdate::MakeUniqueId(const std::string& strName) const {
  // A library item's id is the name its user gave it, free text; the drawing needs a name
  // that url(#...) and xlink:href can refer to.
  std::string strCandidate = KMakeXmlName(CString(strName.c_str()));
  // With "grad" and "grad_1" taken, "grad" has n = 0 and becomes "grad_1", then n = 1 gives
  // "grad_2". After "a_999999999" comes a ten-digit number, which no longer counts as a suffix, so
  // a further clash appends "_1" to the whole. An empty candidate ends the loop and is returned as
  // it is.
  while (!strCandidate.empty() && HasId(strCandidate)) {
    size_t nUnderscore = 0;
    const long n = SuffixOf(strCandidate, nUnderscore);
    strCandidate = BaseOfId(strCandidate) + "_" + std::to_string(n + 1);
  }
  // The name is not reserved here: the caller has to pass it to AddId, or the next call may give
  // it out again.
  return strCandidate;
}

// Takes the element's own id and then those of its whole subtree. An element without an id adds
// nothing, but its children are still visited.
void CActionVectorStyleUpdate::CollectIds(VIVectorObject* pElement) {
  if (!pElement) return;
  const std::string strId = GetIdText(pElement);
  if (!strId.empty()) AddId(strId);
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    CollectIds(pChild);
}

// Searches the subtree below pWithin depth first for an element equal to pElement. strId has to be
// the id pElement has now, because that text is written back after each comparison under a
// borrowed id.
VIVectorObject* CActionVectorStyleUpdate::FindEquivalent(VIVectorObject* pElement, const std::string& strId,
                                                         VIVectorObject* pWithin) {
  if (!pWithin || !pElement) return nullptr;
  // Compared under the id it would get: one placed before went in under that.
  const std::string strBase = BaseOfId(KMakeXmlName(CString(strId.c_str())));
  for (int nChild = 0; nChild < pWithin->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pWithin, nChild)) {
    // An element that already stands in the tree is its own equal; ResolveReferences then sees
    // that pUse is the referred element and changes nothing.
    if (pChild == pElement) return pChild;
    const std::string strChildId = GetIdText(pChild);
    const bool bRename = !strBase.empty() && SameId(BaseOfId(strChildId), strBase);
    // Ids that differ only in their suffix must not make equal elements look different. An
    // incoming "grad" compared with a child "grad_2" shares the base "grad", so it carries
    // "grad_2" during CompareObject and gets "grad" back two lines below, whatever the result.
    if (bRename) SetIdText(pElement, strChildId);
    const bool bEqual = pChild->GetTypeId() == pElement->GetTypeId() && pChild->CompareObject(pElement) == 0;
    if (bRename) SetIdText(pElement, strId);
    if (bEqual) return pChild;
    // Reached only by children that did not match. A match ends the walk with ids left
    // uncollected, which does no harm because the matched element needs no new id.
    if (!strChildId.empty()) AddId(strChildId);
    if (pChild->GetChildCount() > 0)
      if (VIVectorObject* pFound = FindEquivalent(pElement, strId, pChild)) return pFound;
  }
  return nullptr;
}

VIVectorObject* CActionVectorStyleUpdate::FindDefs(VIVectorObject* pElement) {
  if (!pElement) return nullptr;
  if (pElement->GetTypeId() == kTypeDefs) return pElement;
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild)) {
    if (pChild->GetTypeId() == kTypeDefs) return pChild;
    if (pChild->GetChildCount() > 0)
      if (VIVectorObject* pFound = FindDefs(pChild)) return pFound;
  }
  return nullptr;
}

// Looks for a defs near pStart first, then in the whole drawing, then takes the one this action
// made; a new one is created only when all three give nothing.
VIVectorObject* CActionVectorStyleUpdate::DefsFor(VIVectorObject* pStart) {
  if (VIVectorObject* pDefs = FindDefs(pStart)) return pDefs;
  if (VIVectorObject* pDefs = FindDefs(m_pRoot.Get())) return pDefs;
  if (m_pMadeDefs) return m_pMadeDefs.Get();
  if (!m_pRoot) return nullptr;
  TComPtr<VIVectorObject> defs;
  CreateVectorObject(defs, kTypeDefs);
  if (!defs || m_pRoot->InsertChildAt(0, defs.Get()) != 0) return nullptr;
  defs->SetParent(m_pRoot.Get());
  // Remembered so that Undo can take the defs out again once it is empty.
  m_pMadeDefs = defs;
  Announce(defs.Get(), 2);
  return defs.Get();
}

// Nothing is sent unless this is a placement with a document. The calls in this action use kind 2
// for an element put in, 3 for one taken out, and 1 after definitions were added.
void CActionVectorStyleUpdate::Announce(VIVectorObject* pElement, int nKind) {
  if (m_bPlacement && m_pDoc) m_pDoc->BroadcastDomChange(pElement, nKind);
}

int CActionVectorStyleUpdate::PlaceReferred(VIVectorObject* pReferred, VIVectorObject*& pUse) {
  // Besides finding an equal element, this walk collects the ids that MakeUniqueId checks further
  // down. pUse is set only here; after an insertion it stays null, and ResolveReferences then
  // leaves the property as it is.
  pUse = FindEquivalent(pReferred, GetIdText(pReferred), m_pRoot.Get());
  if (pUse) return 0;
  // Already in a tree (the drawing's or another one's): it is used where it stands.
  TComPtr<VIVectorObject> parent;
  pReferred->GetParent(parent);
  // A parent link alone is no proof of a place in a tree, so the parent is also asked whether it
  // lists the element.
  if (parent && parent->IndexOfChild(pReferred) >= 0) return 0;
  const std::string strId = GetIdText(pReferred);
  // An element without an id is left unplaced, and this does not count as a failure.
  if (strId.empty()) return 0;
  TComPtr<VIVectorObject> elementParent;
  m_pElement->GetParent(elementParent);
  // A placement collects referred elements in a defs. Otherwise they go to the front of the
  // element's own parent, so an element without a parent fails here.
  VIVectorObject* pContainer = m_bPlacement ? DefsFor(elementParent ? elementParent.Get() : m_pRoot.Get()) : elementParent.Get();
  if (!pContainer) return KMakeError(kResultFailed);
  const std::string strUnique = MakeUniqueId(strId);
  if (strUnique != strId) {
    SetIdText(pReferred, strUnique);
    // Recorded before the insertion, so that Undo gives the old id back even when InsertChildAt
    // fails.
    m_renamed.emplace_back(KHold(pReferred), strId);
  }
  AddId(strUnique);
  if (pContainer->InsertChildAt(0, pReferred) != 0) return KMakeError(kResultFailed);
  // Undo finds the container through this parent link, so it has to be set before the element is
  // listed in m_referred.
  pReferred->SetParent(pContainer);
  m_bReferenced = true;
  m_pContainer = pContainer;
  m_referred.push_back(KHold(pReferred));
  Announce(pContainer, 1);
  return 0;
}

VIVectorObject* CActionVectorStyleUpdate::FindByIdAndType(EVObjectType nType, const std::string& strId,
                                                          VIVectorObject* pWithin) {
  if (!pWithin) return nullptr;
  for (int nChild = 0; nChild < pWithin->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pWithin, nChild)) {
    const std::string strChildId = GetIdText(pChild);
    // An element with the right id but another type does not stop the search: its id is collected
    // and its children are searched as well.
    if (pChild->GetTypeId() == nType && SameId(strChildId, strId)) return pChild;
    if (!strChildId.empty()) AddId(strChildId);
    if (pChild->GetChildCount() > 0)
      if (VIVectorObject* pFound = FindByIdAndType(nType, strId, pChild)) return pFound;
  }
  return nullptr;
}

void CActionVectorStyleUpdate::BindPending(VIVectorProperty* pProperty, bool bHref) {
  // Markers held as marker values carry their own copy; only a reference waiting for its
  // target is bound here.
  TComPtr<VIVectorURIValue> value = KQueryPropertyValue<VIVectorURIValue>(pProperty);
  if (!value || value->GetKind() != VIVectorURIValue::kKindWithSubKind) return;
  const int nForm = value->GetSubKind();
  if (nForm != 3 && nForm != 4) return;
  TComPtr<VIVectorUnknown> bound;
  bound.Attach(value->GetReference());
  // A reference that already has a target keeps it; only unbound ones go on to the search.
  if (bound) return;
  const std::string strId(value->GetFragment());
  VIVectorObject* pTarget = nullptr;
  if (bHref) {
    pTarget = FindByIdAndType(kTypeSymbol, strId, m_pRoot.Get());
    // The second walk runs only when the first found nothing, so a symbol anywhere in the drawing
    // wins over a use with the same id, even one that stands earlier.
    if (!pTarget) pTarget = FindByIdAndType(kTypeUse, strId, m_pRoot.Get());
  } else {
    pTarget = FindByIdAndType(kTypeMarker, strId, m_pRoot.Get());
  }
  // Without a target the reference stays pending and the action still succeeds.
  if (!pTarget) return;
  if (nForm == 4) value->SetURLReference(pTarget);
  else value->SetObjectReference(pTarget);
}

int CActionVectorStyleUpdate::ResolveReferences() {
  const int nCount = m_pElement->GetPropertyCount(kPropertyKindAll);
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorProperty> property = m_pElement->GetPropertyAt(i, kPropertyKindAll);
    if (!property) return KMakeError(kResultFailed);
    const int nId = property->GetId();
    VIVectorObject* pReferred = nullptr;
    if (nId == kAttrMarkerStart || nId == kAttrMarkerMid || nId == kAttrMarkerEnd || nId == kAttrMarker ||
        nId == kAttrXlinkHref) {
      // Marker and href targets are bound to what the drawing holds and are not brought in with
      // the element, so the placing below is skipped.
      BindPending(property.Get(), nId == kAttrXlinkHref);
      continue;
    }
    if (nId == kAttrFilter) {
      TComPtr<VIVectorFilterValue> value = KQueryPropertyValue<VIVectorFilterValue>(property.Get());
      // The query adds a reference that the raw pointer carries until referred attaches it below;
      // each path in between has to keep or release it.
      if (value && value->GetFilter()) pReferred = KQueryInterface<VIVectorObject>(value->GetFilter());
    } else if (nId == kAttrFill || nId == kAttrStroke) {
      TComPtr<VIVectorPaintStyleValue> value = KQueryPropertyValue<VIVectorPaintStyleValue>(property.Get());
      // A paint whose server is missing keeps the reference as written.
      if (value && value->GetPaint()) {
        VIVectorObject* pServer = KQueryInterface<VIVectorObject>(value->GetPaint());
        // Only gradients and patterns are placed as paint servers. For another type the queried
        // reference is released by hand, since no holder owns it yet.
        if (pServer && pServer->GetTypeId() != kTypeLinearGradient && pServer->GetTypeId() != kTypeRadialGradient &&
            pServer->GetTypeId() != kTypePattern) {
          pServer->Release();
          pServer = nullptr;
        }
        pReferred = pServer;
      }
    }
    if (!pReferred) continue;
    TComPtr<VIVectorObject> referred;
    referred.Attach(pReferred);
    VIVectorObject* pUse = nullptr;
    const int nResult = PlaceReferred(referred.Get(), pUse);
    if (nResult != 0) return nResult;
    // Null means the referred element was inserted or left where it is, and the same pointer means
    // it is already in the drawing; in both cases the property points at the right element.
    if (!pUse || pUse == referred.Get()) continue;
    // Point a copy of the property at the equal element already in the drawing.
    TComPtr<VIVectorProperty> copy = property->Duplicate();
    if (!copy) return KMakeError(kResultFailed);
    if (nId == kAttrFilter) {
      TComPtr<VIVectorFilterValue> value = KQueryPropertyValue<VIVectorFilterValue>(copy.Get());
      TComPtr<VIVectorFilter> filter;
      filter.Attach(KQueryInterface<VIVectorFilter>(pUse));
      if (value) value->SetFilter(filter.Get());
    } else {
      TComPtr<VIVectorPaintStyleValue> value = KQueryPropertyValue<VIVectorPaintStyleValue>(copy.Get());
      if (value) value->SetPaint(pUse);
    }
    // The redirected copy goes in through an action in m_changes, so that Undo can reverse it;
    // writing to the property directly would leave no record.
    auto* pSet = new CActionVectorPropertySet;
    pSet->SetElement(m_pElement.Get());
    pSet->SetProperty(copy.Get());
    const int nSet = m_changes.AddAction(pSet);
    if (nSet != 0) return nSet;
  }
  return 0;
}

int CActionVectorStyleUpdate::Do() {
  if (!m_pElement) return KMakeError(kResultBadArgument);
  const bool bDefsKind = IsDefsKind(m_pElement.Get());
  VIVectorObject* pParent = m_pParent.Get();
  if (bDefsKind) {
    if (VIVectorObject* pEqual = FindEquivalent(m_pElement.Get(), GetIdText(m_pElement.Get()), m_pRoot.Get())) {
      (void)pEqual;
      // m_bInserted and m_bSelected stay clear here, so a later Undo finds no element to remove.
      return 0;  // an equal one is there: nothing is inserted
    }
    if (m_bPlacement && pParent) pParent = DefsFor(pParent);
  }
  // Paint servers and filters are not selected. The append comes before the insertion, so a
  // failure further down relies on Undo to take it back.
  if (m_pSelection && !bDefsKind) {
    m_pSelection->AppendChild(m_pElement.Get());
    m_bSelected = true;
  }
  int nResult = 0;
  if (pParent) {
    m_strOldId = GetIdText(m_pElement.Get());
    // The drawing's ids are needed only for an id to make unique (a paint server or filter has
    // met them all while looking for its equal); an element without one skips the walk.
    if (!bDefsKind && !m_strOldId.empty()) CollectIds(m_pRoot.Get());
    const std::string strId = MakeUniqueId(m_strOldId);
    // The id changes when it is taken and also when it was no valid XML name; both cases are
    // recorded for Undo.
    if (strId != m_strOldId) {
      SetIdText(m_pElement.Get(), strId);
      m_renamed.emplace_back(m_pElement, m_strOldId);
    }
    // Reserved before ResolveReferences runs, so that a referred element brought in later cannot
    // get the same id.
    if (!m_strOldId.empty()) AddId(strId);
    // Definitions go to the front; a shape goes to the end, where SVG's painting order puts it
    // above its siblings.
    nResult = bDefsKind ? pParent->InsertChildAt(0, m_pElement.Get()) : pParent->AppendChild(m_pElement.Get());
    if (nResult == 0) {
      m_pElement->SetParent(pParent);
      m_bInserted = true;
      m_pParent = pParent;
      TComPtr<VIVectorTransformableObject> parentTransform, transformable;
      parentTransform.QueryFrom(pParent);
      transformable.QueryFrom(m_pElement.Get());
      if (parentTransform && transformable && !bDefsKind && !m_bInParentSpace) {
        CKMatrix3x3 total, inverse;
        parentTransform->GetTotalTransform(total, nullptr);
        // With a parent scaled by 2, an element drawn at x = 10 is moved to x = 5 by the inverse,
        // and the parent shows it at 10 again. An identity needs no change, and a matrix without
        // an inverse leaves the element as it is.
        if (!total.IsIdentity() && total.GetInverse(inverse)) {
          TComPtr<VIVectorProperties> overrides;
          CVectorProperties::Create(overrides);
          // The new values are gathered in overrides and then set through actions in m_changes,
          // which makes the move undoable.
          transformable->Transform(inverse, false, overrides.Get());
          nResult = KApplyOverrides(m_pElement.Get(), overrides.Get(), m_changes, nullptr);
        }
      }
      Announce(bDefsKind ? nullptr : m_pElement.Get(), bDefsKind ? 1 : 2);
    }
  }
  // Runs after the insertion because PlaceReferred asks the element for its parent to choose a
  // container.
  if (nResult == 0) nResult = ResolveReferences();
  if (nResult != 0) {
    // Takes back whatever part was done; the caller gets the first error, not the result of Undo.
    Undo();
    return nResult;
  }
  return 0;
}

int CActionVectorStyleUpdate::Undo() {
  // Property changes are reversed first, while the element and those it refers to are still in
  // place.
  int nResult = m_changes.UndoActions();
  for (TComPtr<VIVectorObject>& referred : m_referred) {
    TComPtr<VIVectorObject> parent;
    referred->GetParent(parent);
    const int nIndex = parent ? parent->IndexOfChild(referred.Get()) : -1;
    // One that is no longer among its parent's children is reported as a failure, but the loop
    // goes on so that the others are still removed.
    if (nIndex < 0) {
      nResult = KMakeError(kResultFailed);
      continue;
    }
    parent->RemoveChildAt(nIndex);
    Announce(referred.Get(), 3);
    // Out of the tree, it must not keep its container as parent: a defs this action made is
    // gone once taken back, and the next placement asks where the element stands.
    referred->SetParent(nullptr);
  }
  m_referred.clear();
  m_bReferenced = false;
  if (m_bInserted) {
    TComPtr<VIVectorObject> parent;
    m_pElement->GetParent(parent);
    if (parent) nResult = parent->RemoveChild(m_pElement.Get());
    m_bInserted = false;
    Announce(m_pElement.Get(), 3);
    m_pElement->SetParent(nullptr);
  }
  if (m_bSelected && m_pSelection) {
    m_pSelection->RemoveChild(m_pElement.Get());
    m_bSelected = false;
  }
  // Out of the drawing again, each element renamed on the way in has its own name back: what
  // still refers to it (a shape whose pattern was deleted) names it as before.
  for (auto it = m_renamed.rbegin(); it != m_renamed.rend(); ++it) SetIdText(it->first.Get(), it->second);
  m_renamed.clear();
  if (m_pMadeDefs) {
    TComPtr<VIVectorObject> parent;
    m_pMadeDefs->GetParent(parent);
    // Checked last, when the elements of this action have left. A defs that still has children
    // stays in the drawing, and only the pointer to it is dropped.
    if (parent && m_pMadeDefs->GetChildCount() == 0) {
      parent->RemoveChild(m_pMadeDefs.Get());
      Announce(m_pMadeDefs.Get(), 3);
      m_pMadeDefs->SetParent(nullptr);
    }
    m_pMadeDefs = nullptr;
  }
  return nResult;
}

int KApplyOverrides(VIVectorObject* pElement, VIVectorProperties* pOverrides, CActionList& list, CSorvaleDoc* pDoc) {
  if (!pElement || !pOverrides) return KMakeError(kResultBadArgument);
  int nResult = 0;
  const int nCount = pOverrides->GetPropertyCount(kPropertyKindAll);
  // Stops at the first failure; actions added before it stay in the list for the caller to undo. A
  // missing property is skipped and is no error.
  for (int i = 0; i < nCount && nResult == 0; ++i) {
    TComPtr<VIVectorProperty> property = pOverrides->GetPropertyAt(i, kPropertyKindAll);
    if (!property) continue;
    auto* pSet = new CActionVectorPropertySet;
    pSet->SetElement(pElement);
    pSet->SetProperty(property.Get());
    pSet->SetDocument(pDoc);
    nResult = list.AddAction(pSet);
  }
  return nResult;
}
