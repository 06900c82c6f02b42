#pragma once
// A comment of the document text (type 91, "#comment"). Its text is the string value of the
// "#comment" property, so copying and comparing the node covers it.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorComment.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorComment final : public VVectorNodeObject, public virtual VIVectorComment {
 public:
  static constexpr EVObjectType kTypeId = kTypeComment;

  EVObjectType GetType() override { return kTypeId; }
  // The start of the text on one line, or "(Empty comment)".
  void GetDisplayName(CString& out) override;

  void GetText(CString& out) override;
  void SetText(const CString& strText) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorCommentConstructor = TVectorObjectConstructor<CVectorComment>;
