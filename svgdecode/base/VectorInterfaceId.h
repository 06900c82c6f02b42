#pragma once
// Interface ids: small integers 0..162 that name the object-model interfaces, and the table
// that maps each id to the GUID its interface answers in QueryInterface.

#include "platform/ComBase.h"

using VectorInterfaceId = int;

constexpr VectorInterfaceId kFirstInterfaceId = 0;
constexpr VectorInterfaceId kLastInterfaceId = 162;

// The GUID of an interface id, or null outside 0..162. Reserved ids (25, 31, 60, 74, 97, 111)
// have a GUID that no class answers.
const GUID* KGetInterfaceGuid(VectorInterfaceId nId);

// The interface's class name ("VIVectorValue"), or null for reserved and out-of-range ids.
const char* KGetInterfaceName(VectorInterfaceId nId);
