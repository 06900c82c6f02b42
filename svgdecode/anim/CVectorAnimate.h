#pragma once
// The animation elements that take everything from CVectorAnimation: animate (type 8) and
// animateColor (type 9, whose colour values take the colour blend), and animateMotion
// (type 10), which keeps and saves its attributes but has no target attribute and changes
// nothing.

#include "svgdecode/anim/CVectorAnimation.h"

class CVectorAnimate final : public CVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeAnimate;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorAnimateColor final : public CVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeAnimateColor;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorAnimateMotion final : public CVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeAnimateMotion;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

  // No target attribute: the target queries answer 0 or null and nothing is applied.
  bool ApplyAtTime(const CClockValue&) override { return false; }
  int GetTargetAttributeId() override { return 0; }
  TComPtr<VIVectorProperty> GetTargetProperty() override { return {}; }
  TComPtr<VIVectorValue> GetTargetBaseValue() override { return {}; }
  EVObjectType GetTargetElementType() override { return 0; }
  VectorValueType GetTargetValueType() override { return 0; }
};

using CVectorAnimateConstructor = TVectorObjectConstructor<CVectorAnimate>;
using CVectorAnimateColorConstructor = TVectorObjectConstructor<CVectorAnimateColor>;
using CVectorAnimateMotionConstructor = TVectorObjectConstructor<CVectorAnimateMotion>;
