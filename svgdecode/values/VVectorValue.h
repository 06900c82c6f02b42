#pragma once
// The implementation base of every value class: type id, copy, clone-as-value, and the value
// defaults of VIVectorUnknown (Assign through CopyValue, Compare by kind).

#include "svgdecode/values/VIVectorValue.h"

class VVectorValue : public virtual VIVectorValue {
 public:
  // Copies the content of a value of the same class; the base copies nothing. Implementations
  // copy nothing from a value of another kind (use AsSameKind).
  virtual void CopyValue(const VIVectorUnknown* pSource);
  // Debugging hook; writes nothing.
  virtual void Dump(bool bNested, int nIndent);
  virtual VectorValueType GetTypeId() const = 0;
  // Clone as a value interface with one reference owned by the caller; null when the class
  // cannot clone or memory runs out.
  virtual VIVectorValue* CloneValue();

  VectorValueType GetValueType() const override { return GetTypeId(); }
  // CopyValue (pOther), then this value.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // 0 when pOther is a value of the same kind, -1 otherwise (another kind, not a value, null):
  // values of different kinds are unequal and never greater. Classes compare their content
  // after this answers 0.
  int Compare(VIVectorUnknown* pOther) override;

 protected:
  // pOther as TValue when it is a value of this value's kind, else null: the checked downcast
  // for CopyValue and Compare.
  template <class TValue>
  const TValue* AsSameKind(const VIVectorUnknown* pOther) const {
    const TValue* p = dynamic_cast<const TValue*>(pOther);
    return p && p->GetTypeId() == GetTypeId() ? p : nullptr;
  }
};
