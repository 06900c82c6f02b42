#pragma once
// The base of the timing triggers that begin and end lists hold: an offset on the timeline,
// sync bases, events, repeats, access keys, media markers and wall-clock times. A bare trigger
// has type id 24 and no constructor.

#include "svgdecode/values/VIVectorTriggerValue.h"
#include "svgdecode/values/VVectorValue.h"

class VVectorTriggerValue : public VVectorValue, public virtual VIVectorTriggerValue {
 public:
  static constexpr VectorValueType kTypeId = 24;

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<VIVectorValue, VIVectorTriggerValue>(this, riid, ppv);
  }

 protected:
  VVectorTriggerValue() = default;
};
