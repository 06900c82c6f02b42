#pragma once
// A wall-clock trigger ("wallclock(...)"): a moment in seconds since 1 January 1970 UTC, held in
// 64 bits so that times after 2038 survive.

#include <cstdint>

#include "svgdecode/values/VVectorTriggerValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorWallClockValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 30;
  virtual std::int64_t GetTime() const = 0;
  virtual void SetTime(std::int64_t nTime) = 0;
};

class CVectorWallClockValue final : public VVectorTriggerValue, public virtual VIVectorWallClockValue {
 public:
  static constexpr VectorValueType kTypeId = 25;
  // A new value holds the current time.
  CVectorWallClockValue();

  std::int64_t GetTime() const override { return m_nTime; }
  void SetTime(std::int64_t nTime) override { m_nTime = nTime; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // By time: -1 when this moment is earlier, 1 when later.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  std::int64_t m_nTime;
};

using CVectorWallClockValueConstructor = TVectorValueConstructor<CVectorWallClockValue>;
