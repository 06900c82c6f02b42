#pragma once
// An event trigger ("id.click" plus an offset). The event code names the event; this class
// stores, copies and compares it without giving it a meaning.

#include <utility>

#include "platform/CString.h"
#include "svgdecode/values/CVectorOffsetValue.h"

class VIVectorEventValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 15;
  virtual void SetElementId(CString strId) = 0;
  virtual const CString& GetElementId() const = 0;
  virtual void SetEventCode(int nCode) = 0;
  virtual int GetEventCode() const = 0;
};

class CVectorEventValue final : public CVectorOffsetValue, public virtual VIVectorEventValue {
 public:
  static constexpr VectorValueType kTypeId = 9;

  void SetElementId(CString strId) override { m_strElementId = std::move(strId); }
  const CString& GetElementId() const override { return m_strElementId; }
  void SetEventCode(int nCode) override { m_nEventCode = nCode; }
  int GetEventCode() const override { return m_nEventCode; }

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // 1 when id, event code or offset differ (in either order), 0 when all agree.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CString m_strElementId;
  int m_nEventCode = 0;
};

using CVectorEventValueConstructor = TVectorValueConstructor<CVectorEventValue>;

// The event names of begin and end values ("click", "beginEvent", ...) and the codes event
// values store for them: 0 for a name that is not an event, null for a code that names none.
int KEventCodeOfName(const CString& strName);
const char* KEventNameOfCode(int nCode);
