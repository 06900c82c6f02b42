#pragma once
// A processing instruction of the document text (type 107, "#PI"), its text kept as the string
// value of property 283.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorProcessingInstruction.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorProcessingInstruction final : public VVectorNodeObject,
                                           public virtual VIVectorProcessingInstruction {
 public:
  static constexpr EVObjectType kTypeId = kTypeProcessingInstruction;

  EVObjectType GetType() override { return kTypeId; }
  // The start of the text on one line, or "(Empty PI)".
  void GetDisplayName(CString& out) override;

  void GetData(CString& out) override;
  void SetData(const CString& strText) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorProcessingInstructionConstructor =
    TVectorObjectConstructor<CVectorProcessingInstruction>;
