#pragma once
// A value read and written as one real number (id 88): the real value itself, and the real
// view of percentage and opacity values.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorRealValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 88;
  virtual double GetValue() const = 0;
  virtual void SetValue(double dValue) = 0;
};
