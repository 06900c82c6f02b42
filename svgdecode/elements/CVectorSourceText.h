#pragma once
// One run of character data (type 110, "source"): the text is the wide-string value of
// property 195; the CDATA flag tells the writer to give it back as a CDATA section.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorSourceText final : public VVectorNodeObject, public virtual VIVectorSourceText {
 public:
  static constexpr EVObjectType kTypeId = kTypeSourceText;

  EVObjectType GetType() override { return kTypeId; }
  // The start of the text on one line, or "(Empty)".
  void GetDisplayName(CString& out) override;
  // Copies the other node's CDATA flag (the text goes with the property set).
  void AssignProperties(VIVectorObject* pOther) override;

  void AppendText(const CKWString& strText) override;
  void GetText(CKWString& out) override;
  void SetText(const CKWString& strText) override;
  bool IsCData() override { return m_bCData; }
  void SetCData(bool bCData) override { m_bCData = bCData; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The layer's comparison, then the flags: false orders before true.
  int Compare(VIVectorUnknown* pOther) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  bool m_bCData = false;
};

using CVectorSourceTextConstructor = TVectorObjectConstructor<CVectorSourceText>;
