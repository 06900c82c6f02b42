#pragma once
// The keyword value of "indefinite" (1) in `dur`, `repeatDur`, `repeatCount`, `begin` and `end`.
// Codes from 1, 0 for no keyword. It is also a trigger, so a begin or end list can hold it.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VIVectorTriggerValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimIndefiniteValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 17;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimIndefiniteValue final
    : public TVectorKeywordValue<CVectorAnimIndefiniteValue, VIVectorAnimIndefiniteValue>,
      public virtual VIVectorTriggerValue {
 public:
  static constexpr VectorValueType kTypeId = 11;
  CVectorAnimIndefiniteValue() : TVectorKeywordValue(g_aAnimIndefiniteKeywords, 0) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<VIVectorValue, VIVectorAnimIndefiniteValue, VIVectorEnumValue,
                        VIVectorTriggerValue>(this, riid, ppv);
  }
};

using CVectorAnimIndefiniteValueConstructor = TVectorValueConstructor<CVectorAnimIndefiniteValue>;
