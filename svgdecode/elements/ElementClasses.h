#pragma once
// The element classes the object factory knows, as data: element type id, class name and the
// class's constructor, in registration order. A row's constructor stays null until its class
// exists; naming it here registers it at start-up and keeps the linker from dropping it.

#include "svgdecode/base/ElementTypes.h"

class VVectorObjectConstructor;

struct SVectorElementClass {
  EVObjectType nTypeId;
  const char* pszClassName;
  const VVectorObjectConstructor* pConstructor;
};

// The 87 element classes in registration order.
const SVectorElementClass* KGetElementClasses(int& nCount);

// Registers the constructor of every class of the table that exists, in table order.
void KRegisterElementClasses();
