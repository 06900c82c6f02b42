#pragma once
// An offset on the document timeline ("2s" in a begin list), and the offset that the sync-base,
// sync-to-previous, event and repeat triggers add to their moment. Offsets compare equal within
// 1e-6 s and are ordered by time.

#include "svgdecode/base/CClockValue.h"
#include "svgdecode/values/VVectorTriggerValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorOffsetValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 20;
  virtual const CClockValue& GetOffset() const = 0;
  virtual void SetOffset(const CClockValue& offset) = 0;
};

class CVectorOffsetValue : public VVectorTriggerValue, public virtual VIVectorOffsetValue {
 public:
  static constexpr VectorValueType kTypeId = 14;
  CVectorOffsetValue() = default;

  const CClockValue& GetOffset() const override { return m_offset; }
  void SetOffset(const CClockValue& offset) override { m_offset = offset; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // Copies the offset (and, in the derived kinds, their own fields) from the same kind.
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // -1 for another kind; else 0 within 1e-6 s, -1 when this offset is earlier, 1 when later.
  int Compare(VIVectorUnknown* pOther) override;

 protected:
  // The offset order of two values already known to be of this kind.
  int CompareOffset(const CVectorOffsetValue& other) const;

 private:
  CClockValue m_offset;
};

using CVectorOffsetValueConstructor = TVectorValueConstructor<CVectorOffsetValue>;
