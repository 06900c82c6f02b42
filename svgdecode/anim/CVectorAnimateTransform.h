#pragma once
// The animateTransform element (type 11). Its values are transform lists read with its type;
// a blended item is built from the first items of the two operands and appended to the
// element's current transform between the segment ends, while at the ends (and for discrete
// animations) the operand replaces the transform unless additive is sum.

#include "svgdecode/anim/CVectorAnimation.h"

class CVectorAnimateTransform final : public CVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeAnimateTransform;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

  // The code of the type attribute: 1 translate, 2 scale, 3 rotate, 4 skewX, 5 skewY; 0 when
  // it is missing. 0, or 110 when reading throws.
  virtual int GetTransformType(int& nKind);

  // Transform lists only; see the header comment. Null when an operand or the target's
  // transform is no transform list.
  TComPtr<VIVectorValue> Interpolate(VIVectorValue* pFrom, VIVectorValue* pTo, double t, bool bAsOffset) override;
  bool ApplyAtTime(const CClockValue& time) override;
  // The generic set-up for the transform property, then from (its current value), to (its base
  // value), type (of its first item) and additive sum; the new animation starts where the
  // latest of pElement's other transform animations that end before it ends.
  int InitializeFromProperty(VIVectorObject* pElement, VIVectorProperty* pProperty, double dBegin) override;
  // Ends a pass over a tree's animations: the list the pass's last evaluation made (which a
  // following one on the same element appends to in place) is no longer remembered.
  static void EndPass();
};

using CVectorAnimateTransformConstructor = TVectorObjectConstructor<CVectorAnimateTransform>;
