#pragma once
// The set element (type 71): its target attribute holds the to value while an instance is
// active (begin to begin + dur), and afterwards when it freezes; nothing is interpolated.

#include "svgdecode/anim/CVectorAnimation.h"

class CVectorSet final : public CVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeSet;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

  // Stores to into the target's existing property (a missing one is not created); false only
  // when reading fails.
  bool ApplyAtTime(const CClockValue& time) override;

 protected:
  int GetDefaultCalcMode() override { return 1; }
};

using CVectorSetConstructor = TVectorObjectConstructor<CVectorSet>;
