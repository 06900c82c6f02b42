/*
 * Answers schema questions by scanning the static tables that a derived descriptor returns. The
 * two list helpers do the walking, and the methods choose the table, its end mark and any special
 * case. Nothing is cached, so each call fetches its table again.
 */
#include "svgdecode/schema/VVectorXMLDescriptor.h"

#include <cstring>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"

// The end mark itself is never found: in {5, 9, 2} ended by 2, looking for 9 succeeds and looking
// for 2 fails.
bool KListContains(const int* pList, int nEnd, int nValue) {
  if (!pList) return false;
  for (; *pList != nEnd; ++pList)
    if (*pList == nValue) return true;
  return false;
}

bool KGroupsContain(const int* const* ppGroups, int nValue) {
  if (!ppGroups) return false;
  for (; *ppGroups; ++ppGroups)
    if (KListContains(*ppGroups, kAttrListEnd, nValue)) return true;
  return false;
}

bool VVectorXMLDescriptor::IsChildAllowed(EVObjectType nParent, EVObjectType nChild) const {
  const int* pChildren = GetChildTypes(nParent);
  if (KListContains(pChildren, kTypeListEnd, nChild)) return true;
  // Both shapes share the path tag, so a parent's table needs to list only path.
  if (nChild == kTypeSpiral || nChild == kTypeSymmetricShape)
    return KListContains(pChildren, kTypeListEnd, kTypePath);
  return false;
}

EVObjectType VVectorXMLDescriptor::GetChildType(EVObjectType nParent, const char* pszTag) const {
  // A null tag is looked up as empty text, so the name lookup gets no null pointer.
  const EVObjectType nType = GetElementTypeByName(pszTag ? pszTag : "");
  return (nType != 0 && IsChildAllowed(nParent, nType)) ? nType : 0;
}

bool VVectorXMLDescriptor::IsStubChildType(EVObjectType nParent, EVObjectType nChild) const {
  return KListContains(GetStubChildTypes(nParent), kTypeListEnd, nChild);
}

bool VVectorXMLDescriptor::AcceptsText(EVObjectType nType) const {
  const int* pChildren = GetChildTypes(nType);
  // Only the first entry is examined, so a table that accepts text must list character data first.
  return pChildren && *pChildren == kTypeCharacterData;
}

bool VVectorXMLDescriptor::IsAttributeAllowed(EVObjectType nType, int nAttributeId) const {
  return KListContains(GetAttributeList(nType), kAttrListEnd, nAttributeId) ||
         KGroupsContain(GetAttributeGroups(nType), nAttributeId);
}

bool VVectorXMLDescriptor::IsStyleProperty(EVObjectType nType, int nAttributeId) const {
  if (!IsAttributeAllowed(nType, kAttrStyle)) return false;
  return KListContains(GetStylePropertyList(nType), kAttrListEnd, nAttributeId) ||
         KGroupsContain(GetStylePropertyGroups(nType), nAttributeId);
}

bool VVectorXMLDescriptor::IsStubAttribute(EVObjectType nType, int nAttributeId) const {
  return KListContains(GetStubAttributeList(nType), kAttrListEnd, nAttributeId) ||
         KGroupsContain(GetStubAttributeGroups(nType), nAttributeId);
}

int VVectorXMLDescriptor::GetAttributeId(EVObjectType nType, const char* pszName) const {
  if (!pszName) return 0;
  const int nId = LookupAttributeId(pszName);
  if (nId != 0 && IsAttributeAllowed(nType, nId)) return nId;
  // Five equal characters prove that index 5 is readable. "xmlns:a" passes, "xmlnsa" does not.
  if (std::strncmp(pszName, "xmlns", 5) == 0 && (pszName[5] == '\0' || pszName[5] == ':'))
    return kAttrXmlns;
  return 0;
}

int VVectorXMLDescriptor::GetAttributeKind(EVObjectType nType, int nAttributeId) const {
  const SAttributeKindPair* pPair = GetAttributeKinds(nAttributeId);
  if (!pPair) return 0;
  for (;; ++pPair) {
    if (pPair->nElementType == kTypeListEnd) return 0;
    // The first match wins, so pairs for particular types must precede the any-other pair: with
    // {7, 32}, {1, 56}, type 7 gets 32 and type 8 gets 56.
    if (pPair->nElementType == kTypeAnyOther || pPair->nElementType == nType) return pPair->nKind;
  }
}
