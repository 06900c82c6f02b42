#pragma once
// Creators of values by value type id, registered with the value factory.

#include <new>

#include "svgdecode/values/VVectorValue.h"

class VVectorValueConstructor {
 public:
  // A new value with the kind's initial content and one reference when nTypeId is the class's
  // own; null for any other id or when memory runs out.
  virtual VVectorValue* Create(VectorValueType nTypeId) const = 0;

 protected:
  ~VVectorValueConstructor() = default;  // static, data-free objects: never deleted
};

// The constructor of a value class TValue with a default constructor and a kTypeId. Each kind
// names it after its class: using CVectorVisibilityValueConstructor = TVectorValueConstructor<...>.
template <class TValue>
class TVectorValueConstructor final : public VVectorValueConstructor {
 public:
  VVectorValue* Create(VectorValueType nTypeId) const override {
    if (nTypeId != TValue::kTypeId) return nullptr;
    return new (std::nothrow) TValue;
  }

  static const TVectorValueConstructor s_instance;
};

template <class TValue>
const TVectorValueConstructor<TValue> TVectorValueConstructor<TValue>::s_instance{};
