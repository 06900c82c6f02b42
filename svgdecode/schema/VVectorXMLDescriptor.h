#pragma once
// A schema: which children and attributes each element type takes, which attribute class
// parses each attribute (its attribute kind), what an element must carry, what counts as a
// style property, and what is kept as a stub when the editor has no class for it. The answers
// are static tables; the lookups below are built on the ten table operations.

#include "svgdecode/base/ElementTypes.h"

// One {element type, attribute kind} pair. An array of pairs ends with the element type 1
// (whose kind answers for every other type) or 2 (no answer).
struct SAttributeKindPair {
  int nElementType;
  int nKind;
};

class VVectorXMLDescriptor {
 public:
  virtual ~VVectorXMLDescriptor() = default;

  // Each answers a pointer into static data, or null. Element-type lists end with 2, attribute
  // lists with 1; group arrays end with null.
  virtual const int* GetChildTypes(EVObjectType nType) const = 0;
  virtual const int* GetStubChildTypes(EVObjectType nType) const = 0;
  virtual const int* GetAttributeList(EVObjectType nType) const = 0;
  virtual const int* const* GetAttributeGroups(EVObjectType nType) const = 0;
  virtual const SAttributeKindPair* GetAttributeKinds(int nAttributeId) const = 0;
  virtual const int* GetRequiredAttributes(EVObjectType nType) const = 0;
  virtual const int* GetStylePropertyList(EVObjectType nType) const = 0;
  virtual const int* const* GetStylePropertyGroups(EVObjectType nType) const = 0;
  virtual const int* GetStubAttributeList(EVObjectType nType) const = 0;
  virtual const int* const* GetStubAttributeGroups(EVObjectType nType) const = 0;

  // The spiral and symmetric shapes (tag "path") are allowed wherever path is.
  bool IsChildAllowed(EVObjectType nParent, EVObjectType nChild) const;
  // The tag's element type when it is allowed under nParent, else 0.
  EVObjectType GetChildType(EVObjectType nParent, const char* pszTag) const;
  bool IsStubChildType(EVObjectType nParent, EVObjectType nChild) const;
  bool AcceptsText(EVObjectType nType) const;
  bool IsAttributeAllowed(EVObjectType nType, int nAttributeId) const;
  // False unless the element type takes "style".
  bool IsStyleProperty(EVObjectType nType, int nAttributeId) const;
  bool IsStubAttribute(EVObjectType nType, int nAttributeId) const;
  // The attribute id when the element type allows it; 273 for "xmlns" and "xmlns:..." that it
  // does not list itself; else 0.
  int GetAttributeId(EVObjectType nType, const char* pszName) const;
  // The attribute's kind on the element type, or 0.
  int GetAttributeKind(EVObjectType nType, int nAttributeId) const;
};

// Shared by the descriptors: whether a list ended by nEnd, or a null-ended array of attribute
// lists, holds nValue.
bool KListContains(const int* pList, int nEnd, int nValue);
bool KGroupsContain(const int* const* ppGroups, int nValue);
