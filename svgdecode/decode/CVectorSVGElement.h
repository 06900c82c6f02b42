#pragma once
// The decoding element of svg: owns the schema and the id map of its subtree, keeps the
// forward references made inside it and resolves them at its end tag, and checks its size,
// version and viewBox.

#include <vector>

#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/syntax/CVectorObjectIdMap.h"

class CVectorSVGElement : public CVectorXMLElement {
 public:
  void AddForwardReference(VVectorXMLFwdRef* pReference) override;
  // Also registers with every enclosing svg, so a clash with any of them refuses the id.
  bool RegisterId(const CString& strId, VIVectorObject* pObject) override;
  // Only this svg's own subtree.
  TComPtr<VIVectorObject> LookupId(const CString& strId) override;
  // Resolves the kept references; each that stays open is reported (580) where it was made.
  int EndElement() override;
  int Validate() override;
  const VVectorXMLDescriptor* GetDescriptor() override { return &m_descriptor; }

  int GetForwardReferenceCount() const { return static_cast<int>(m_references.size()); }

 private:
  CVectorSVGDescriptor m_descriptor;
  CVectorObjectIdMap m_ids;
  std::vector<TTempRefPtr<VVectorXMLFwdRef>> m_references;
};
