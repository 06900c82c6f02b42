#pragma once
// A trigger on the previous animation ("prev.begin" or "prev.end" plus an offset).

#include "svgdecode/values/CVectorOffsetValue.h"

class VIVectorSyncToPrevValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 27;
  virtual void SetBegin(bool bBegin) = 0;  // true: "prev.begin"; false: "prev.end"
  virtual bool IsBegin() const = 0;
};

class CVectorSyncToPrevValue final : public CVectorOffsetValue, public virtual VIVectorSyncToPrevValue {
 public:
  static constexpr VectorValueType kTypeId = 21;

  void SetBegin(bool bBegin) override { m_bBegin = bBegin; }
  bool IsBegin() const override { return m_bBegin; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // The offset order when the offsets differ; else by flag, "prev.end" before "prev.begin".
  int Compare(VIVectorUnknown* pOther) override;

 private:
  bool m_bBegin = false;
};

using CVectorSyncToPrevValueConstructor = TVectorValueConstructor<CVectorSyncToPrevValue>;
