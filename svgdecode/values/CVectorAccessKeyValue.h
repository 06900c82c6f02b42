/*
 * Declares the access-key interface and a value implementing it, which holds a single character
 * and, being a trigger, can stand in a begin or end list.
 */
#pragma once
// An access-key trigger ("accessKey(k)"). Keys compare as signed 8-bit characters.

#include "svgdecode/values/VVectorTriggerValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAccessKeyValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 8;
  virtual void SetKey(char cKey) = 0;
  virtual char GetKey() const = 0;
};

class CVectorAccessKeyValue final : public VVectorTriggerValue, public virtual VIVectorAccessKeyValue {
 public:
  static constexpr VectorValueType kTypeId = 3;

  void SetKey(char cKey) override { m_cKey = static_cast<signed char>(cKey); }
  char GetKey() const override { return static_cast<char>(m_cKey); }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  int Compare(VIVectorUnknown* pOther) override;

 private:
  // Explicitly signed because the sign of plain char depends on the platform: the byte 0xE9 is
  // kept as -23 and so sorts before 'A' (65).
  signed char m_cKey = 0;
};

using CVectorAccessKeyValueConstructor = TVectorValueConstructor<CVectorAccessKeyValue>;
