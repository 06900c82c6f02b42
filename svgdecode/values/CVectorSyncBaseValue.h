#pragma once
// A sync-base trigger ("id.begin" or "id.end" plus an offset).

#include <utility>

#include "platform/CString.h"
#include "svgdecode/values/CVectorOffsetValue.h"

class VIVectorSyncBaseValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 26;
  virtual void SetBegin(bool bBegin) = 0;  // true: the base's begin; false: its end
  virtual bool IsBegin() const = 0;
  virtual void SetElementId(CString strId) = 0;
  virtual const CString& GetElementId() const = 0;
};

class CVectorSyncBaseValue final : public CVectorOffsetValue, public virtual VIVectorSyncBaseValue {
 public:
  static constexpr VectorValueType kTypeId = 20;

  void SetBegin(bool bBegin) override { m_bBegin = bBegin; }
  bool IsBegin() const override { return m_bBegin; }
  void SetElementId(CString strId) override { m_strElementId = std::move(strId); }
  const CString& GetElementId() const override { return m_strElementId; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // The offset order when the offsets differ; else 0 when flag and id agree, -1 otherwise.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  bool m_bBegin = true;
  CString m_strElementId;
};

using CVectorSyncBaseValueConstructor = TVectorValueConstructor<CVectorSyncBaseValue>;
