#pragma once
// The decoding element of effect (preset documents): owns the effect schema and an id map.
// It keeps no forward references: a reference to an id not read yet stays unresolved.

#include "svgdecode/schema/CVectorEffectDescriptor.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/syntax/CVectorObjectIdMap.h"

class CVectorEffectElement : public CVectorXMLElement {
 public:
  void AddForwardReference(VVectorXMLFwdRef*) override {}
  bool RegisterId(const CString& strId, VIVectorObject* pObject) override {
    return m_ids.Add(strId, pObject);
  }
  TComPtr<VIVectorObject> LookupId(const CString& strId) override { return m_ids.Lookup(strId); }
  const VVectorXMLDescriptor* GetDescriptor() override { return &m_descriptor; }

 private:
  CVectorEffectDescriptor m_descriptor;
  CVectorObjectIdMap m_ids;
};
