#pragma once
// An element kept as it was read because no element class serves it (type 112, "#stub"): its
// tag name, its attributes as stub properties, its children and its character data, so that
// it is written back unchanged.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorTextHolder.h"
#include "svgdecode/values/VIVectorName.h"

class CVectorStubObject final : public VVectorTextHolder, public virtual VIVectorName {
 public:
  static constexpr EVObjectType kTypeId = kTypeStub;

  EVObjectType GetType() override { return kTypeId; }

  // The tag name as written (with its prefix).
  CString GetName() const override { return m_strName; }
  void SetName(const CString& strName) override { m_strName = strName; }

  // The layer's copy, then the element name.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // The layer's comparison, then the names in byte order.
  int Compare(VIVectorUnknown* pOther) override;
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  CString m_strName;
};

using CVectorStubObjectConstructor = TVectorObjectConstructor<CVectorStubObject>;
