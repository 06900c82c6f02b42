#pragma once
// The values of `begin` and `end`: ordered lists of trigger values (offsets, sync bases, events,
// "indefinite", ...) in the order of the attribute text. The list holds one reference to each
// trigger; copying a list clones every trigger.

#include <memory>
#include <vector>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/VIVectorTriggerValue.h"
#include "svgdecode/values/VVectorValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

// Entries hold their reference: erasing one releases it.
using CTriggerList = std::vector<TComPtr<VIVectorTriggerValue>>;

class VIVectorBEValues : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 12;
  // Appends the trigger with a reference of the list's own; null is ignored.
  virtual void AddTrigger(VIVectorTriggerValue* pTrigger) = 0;
  // A new list of the triggers of value type nTypeId, in list order, or null when none matches.
  virtual std::unique_ptr<CTriggerList> GetTriggersOfType(VectorValueType nTypeId) const = 0;
  // The list itself.
  virtual CTriggerList& GetTriggerList() = 0;
};

class VIVectorAnimBeginValueList : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 11;
};

class VIVectorAnimEndValueList : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 14;
};

// The list both kinds share. A bare list has type id 0 and is never created.
class CVectorBEValues : public VVectorValue, public virtual VIVectorBEValues {
 public:
  void AddTrigger(VIVectorTriggerValue* pTrigger) override;
  std::unique_ptr<CTriggerList> GetTriggersOfType(VectorValueType nTypeId) const override;
  CTriggerList& GetTriggerList() override { return m_triggers; }

  VectorValueType GetTypeId() const override { return 0; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // A deep copy of a begin or end list: the old triggers are released, the source's cloned.
  // Anything else copies nothing.
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; 0 when both hold equal triggers in the same order, else -1.
  int Compare(VIVectorUnknown* pOther) override;

 protected:
  CVectorBEValues();
  ~CVectorBEValues() override;

 private:
  CTriggerList m_triggers;
};

class CVectorBeginValues final : public CVectorBEValues, public virtual VIVectorAnimBeginValueList {
 public:
  static constexpr VectorValueType kTypeId = 6;
  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override;
};

class CVectorEndValues final : public CVectorBEValues, public virtual VIVectorAnimEndValueList {
 public:
  static constexpr VectorValueType kTypeId = 8;
  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override;
};

using CVectorBeginValuesConstructor = TVectorValueConstructor<CVectorBeginValues>;
using CVectorEndValuesConstructor = TVectorValueConstructor<CVectorEndValues>;
