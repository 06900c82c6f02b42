#pragma once
// The typed attribute classes by attribute kind, as data: kind, class name and a creator, in
// registration order. The attribute factory fills its registry from this table.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// Allocates one attribute (count 1, kind not yet set), or null when memory runs out.
using PFNCreateXMLAttribute = CVectorXMLAttribute* (*)();

struct SXMLAttributeClass {
  EVAttributeType nKind;
  const char* pszClassName;
  PFNCreateXMLAttribute pfnCreate;
};

// The 94 attribute classes in registration order (ascending kind).
const SXMLAttributeClass* KGetAttributeClasses(int& nCount);
// The row of a kind, or null: kinds without a class become stub attributes or are dropped.
const SXMLAttributeClass* KFindAttributeClass(EVAttributeType nKind);
