#pragma once
// The document type declaration of a decoded document (type 95, "#doctype"). The writer
// writes its own declaration, so the record only tells what the file said.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorDocumentType.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorDocumentType final : public VVectorNodeObject, public virtual VIVectorDocumentType {
 public:
  static constexpr EVObjectType kTypeId = kTypeDocumentType;

  EVObjectType GetType() override { return kTypeId; }
  // Always "DOCTYPE".
  void GetDisplayName(CString& out) override { out = "DOCTYPE"; }
  // Copies the other node's record.
  void AssignProperties(VIVectorObject* pOther) override;

  void SetName(const CKWString& strName) override { m_strName = strName; }
  void SetPublicId(const CKWString& strId) override { m_strPublicId = strId; }
  void SetSystemId(const CKWString& strId) override { m_strSystemId = strId; }
  void SetInternalSubset(const CKWString& strSubset) override { m_strInternalSubset = strSubset; }
  void SetDtdStatus(int nStatus) override { m_nDtdStatus = nStatus; }
  CKWString GetName() override { return m_strName; }
  CKWString GetPublicId() override { return m_strPublicId; }
  CKWString GetSystemId() override { return m_strSystemId; }
  CKWString GetInternalSubset() override { return m_strInternalSubset; }
  int GetDtdStatus() override { return m_nDtdStatus; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The layer's comparison, then the record member by member (texts in code-unit order).
  int Compare(VIVectorUnknown* pOther) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  CKWString m_strName;
  CKWString m_strPublicId;
  CKWString m_strSystemId;
  CKWString m_strInternalSubset;
  int m_nDtdStatus = -1;
};

using CVectorDocumentTypeConstructor = TVectorObjectConstructor<CVectorDocumentType>;
