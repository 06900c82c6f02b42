#pragma once
// The 93 value kinds as data: type id, value class, the kind's own interface ids and the
// constructor, null until the kind's class exists.

#include "svgdecode/values/VIVectorValue.h"

class VVectorValueConstructor;

struct SVectorValueKind {
  VectorValueType nTypeId;
  const char* pszClassName;
  VectorInterfaceId aOwnInterfaces[3];  // in the order the class answers them; -1 pads
  bool bKeyword;                        // also answers VIVectorEnumValue (47)
  const VVectorValueConstructor* pConstructor;
};

// All 93 kinds, in the value factory's registration order.
const SVectorValueKind* KGetValueKinds(int& nCount);
// The kind of nTypeId, or null for an id without a value class (0..2, 19, 22, 107, ...).
const SVectorValueKind* KFindValueKind(VectorValueType nTypeId);
