#pragma once
// Interface ids: small integers 0..162 that name the object-model interfaces, and the table
// that maps each id to the GUID its interface answers in QueryInterface.

#include "platform/ComBase.h"

using VectorInterfaceId = int;

constexpr VectorInterfaceId kFirstInterfaceId = 0;
constexpr VectorInterfaceId kLastInterfaceId = 162;

// Row i of the table is interface id i; read through the functions below.
struct SVectorInterfaceRow {
  GUID guid;
  const char* pszName;
};
extern const SVectorInterfaceRow g_aVectorInterfaces[kLastInterfaceId + 1];

// The GUID of an interface id, or null outside 0..162. Reserved ids (25, 31, 60, 74, 97, 111)
// have a GUID that no class answers. Inline: every QueryInterface compares its interfaces'
// GUIDs one by one.
inline const GUID* KGetInterfaceGuid(VectorInterfaceId nId) {
  if (nId < kFirstInterfaceId || nId > kLastInterfaceId) return nullptr;
  return &g_aVectorInterfaces[nId].guid;
}

// The interface's class name ("VIVectorValue"), or null for reserved and out-of-range ids.
const char* KGetInterfaceName(VectorInterfaceId nId);
