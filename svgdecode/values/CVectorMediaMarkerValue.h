/*
 * Adds two strings, an element id and a marker name, to the common trigger value and offers them
 * through an interface of their own. The setters move their argument into the fields, and the
 * getters hand out references to those fields.
 */
#pragma once
// A media-marker trigger ("id.marker(name)").

#include <utility>

#include "platform/CString.h"
#include "svgdecode/values/VVectorTriggerValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorMediaMarkerValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 19;
  // Taken by value, so a caller that gives its string up can move it in.
  virtual void SetElementId(CString strId) = 0;
  // The reference leads into the object: it shows later changes and must not outlive the value.
  virtual const CString& GetElementId() const = 0;
  virtual void SetMarkerName(CString strName) = 0;
  virtual const CString& GetMarkerName() const = 0;
};

class CVectorMediaMarkerValue final : public VVectorTriggerValue, public virtual VIVectorMediaMarkerValue {
 public:
  static constexpr VectorValueType kTypeId = 13;

  void SetElementId(CString strId) override { m_strElementId = std::move(strId); }
  const CString& GetElementId() const override { return m_strElementId; }
  void SetMarkerName(CString strName) override { m_strMarkerName = std::move(strName); }
  const CString& GetMarkerName() const override { return m_strMarkerName; }

  // The type id, QueryInterface and Clone are overridden here because the class builds on
  // VVectorTriggerValue and not on TVectorValueBase.
  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // 0 when id and marker name agree, -1 otherwise: media markers are not ordered.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CString m_strElementId;
  CString m_strMarkerName;
};

using CVectorMediaMarkerValueConstructor = TVectorValueConstructor<CVectorMediaMarkerValue>;
