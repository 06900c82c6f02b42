#pragma once
// The value factory: creates attribute values by value type id through registered constructors.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/VIVectorValue.h"

class VVectorValueConstructor;

class CVectorValueFactory {
 public:
  // Start-up: makes the factory; the constructors named in the value kind table (ValueKinds.h)
  // and those registered at run time serve from then on. 0, or 102.
  static int Create();
  // Exit: deletes the factory; every CreateValue answers null until Create runs again.
  static void Destroy();

  // Adds a constructor after those of the kind table (once; it stays registered across Destroy
  // and Create). For kinds not yet named in the table and for tests.
  static bool RegisterConstructor(const VVectorValueConstructor* pConstructor);
  static void UnregisterConstructor(const VVectorValueConstructor* pConstructor);

  // A new value with one reference owned by the caller, or null when no constructor accepts
  // nTypeId (the attribute parsers report that as 575).
  VIVectorValue* CreateValue(VectorValueType nTypeId) const;

  virtual ~CVectorValueFactory() = default;
};

// The factory between Create and Destroy, else null.
CVectorValueFactory* GetVectorValueFactory();

// Fills out with a new value (or null); out drops what it held.
void CreateVectorValue(TComPtr<VIVectorValue>& out, VectorValueType nTypeId);
