#pragma once
// A repeat trigger ("id.repeat(n)" plus an offset): iteration n of the element with the id.

#include <utility>

#include "platform/CString.h"
#include "svgdecode/values/CVectorOffsetValue.h"

class VIVectorRepeatValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 22;
  virtual void SetIteration(int nIteration) = 0;
  virtual int GetIteration() const = 0;
  virtual void SetElementId(CString strId) = 0;
  virtual const CString& GetElementId() const = 0;
};

class CVectorRepeatValue final : public CVectorOffsetValue, public virtual VIVectorRepeatValue {
 public:
  static constexpr VectorValueType kTypeId = 16;

  void SetIteration(int nIteration) override { m_nIteration = nIteration; }
  int GetIteration() const override { return m_nIteration; }
  void SetElementId(CString strId) override { m_strElementId = std::move(strId); }
  const CString& GetElementId() const override { return m_strElementId; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // The offset order when the offsets differ; else 0 when id and iteration agree, -1 otherwise.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  int m_nIteration = 0;
  CString m_strElementId;
};

using CVectorRepeatValueConstructor = TVectorValueConstructor<CVectorRepeatValue>;
