#pragma once
// The decoding element of svg: owns the schema and the id map of its subtree, keeps the
// forward references made inside it and resolves them at its end tag, and checks its size,
// version and viewBox. A nested svg hands what is still unresolved at its end to the
// enclosing svg, and from then on its lookups reach the enclosing document's ids as well, so
// a reference to an id that only the enclosing document defines resolves when the document
// ends.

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
  // This svg's own subtree; after its end tag the enclosing svg's ids too.
  TComPtr<VIVectorObject> LookupId(const CString& strId) override;
  // Resolves the kept references. A nested svg hands those still missing (580) to the
  // enclosing svg; every other failure, and every one at the outermost svg, is reported with
  // its code (580 missing, 573 an element of the wrong kind) where the reference was made.
  int EndElement() override;
  int Validate() override;
  const VVectorXMLDescriptor* GetDescriptor() override { return &m_descriptor; }

  int GetForwardReferenceCount() const { return static_cast<int>(m_references.size()); }

 private:
  // The decoding element around this svg; null for the outermost one.
  CVectorXMLElement* GetEnclosingElement() const;

  CVectorSVGDescriptor m_descriptor;
  CVectorObjectIdMap m_ids;
  std::vector<TTempRefPtr<VVectorXMLFwdRef>> m_references;
  bool m_bEnded = false;
};
