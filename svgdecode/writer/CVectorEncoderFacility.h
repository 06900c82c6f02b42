#pragma once
// The registry of value encoders: one constructor per value type, asked in registration order.
// Keyword values of every kind share the keyword encoder.

#include "svgdecode/values/VIVectorValue.h"

class VVectorValueEncoder;
class VVectorValueEncoderConstructor;

class CVectorEncoderFacility {
 public:
  // Registers the encoders (start-up); later calls change nothing. kResultOk.
  static int Create();
  // Empties the registry (exit). A later CreateEncoder registers the encoders again.
  static void Destroy();
  // A new encoder for the value, owned by the caller (Reset, then delete), or null when no
  // encoder serves the type. A value that answers the keyword interface gets the keyword
  // encoder whatever its type.
  static VVectorValueEncoder* CreateEncoder(VectorValueType nValueType, VIVectorValue* pValue);
  // Adds a constructor after the registered ones (extensions and tests); not owned.
  static void RegisterEncoder(const VVectorValueEncoderConstructor* pConstructor);
  static int GetEncoderCount();
};
