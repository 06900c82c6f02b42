#pragma once
// The kind-dependent part of a value class that is not a keyword kind: its type id, its
// interface answers (VIVectorValue, then TInterfaces in the order given) and Clone (a new
// TSelf assigned from this one). The class itself adds its content, CopyValue and Compare:
//
//   class CVectorBoolValue final : public TVectorValueBase<CVectorBoolValue, VIVectorBoolValue> {
//    public:
//     static constexpr VectorValueType kTypeId = 30;
//     ...
//   };
//   using CVectorBoolValueConstructor = TVectorValueConstructor<CVectorBoolValue>;

#include <new>

#include "svgdecode/values/VVectorValue.h"

template <class TSelf, class... TInterfaces>
class TVectorValueBase : public VVectorValue, public virtual TInterfaces... {
 public:
  VectorValueType GetTypeId() const override { return TSelf::kTypeId; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<VIVectorValue, TInterfaces...>(this, riid, ppv);
  }

  VIVectorUnknown* Clone() override {
    TSelf* pClone = new (std::nothrow) TSelf;
    if (!pClone) return nullptr;
    pClone->Assign(this);
    return pClone;
  }

 protected:
  TVectorValueBase() = default;
};
