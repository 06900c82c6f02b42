#pragma once
// The URI value (type 105): a URI reference (xlink:href, url(#id)) as its text and fragment,
// and, once resolved, the referenced object itself. The value looks nothing up: the attribute
// syntax stores the text and resolves same-document references. How the value was last set
// (its kind) decides how it is written back:
//   0 new, 1 SetURI or Parse    text#fragment (the # only with a fragment)
//   2 SetWithReference          as 1, the object held beside the texts
//   3 SetObjectReference        #id of the referenced object
//   4 SetURLReference           url(#id) of the referenced object
//   5 SetWithSubKind            as 1, enclosed in url() for sub-kind 4 (an unresolved reference)
// Kinds 3 and 4 follow the object's id, so renaming the object renames the reference.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorURIValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 100;
  enum : int {
    kKindNone = 0,
    kKindURI = 1,
    kKindWithReference = 2,
    kKindObjectReference = 3,
    kKindURLReference = 4,
    kKindWithSubKind = 5,
  };

  virtual int GetSubKind() const = 0;
  virtual int GetKind() const = 0;
  // The written form (see the kinds above); empty for kinds 3 and 4 without an object id.
  virtual CString GetText() const = 0;
  virtual CString GetURI() const = 0;
  // Kinds 3 and 4: the referenced object's id (empty without one); otherwise the fragment.
  virtual CString GetFragment() const = 0;
  // The referenced object with a reference for the caller, or null.
  virtual VIVectorUnknown* GetReference() const = 0;
  // As SetURI, then kind 5 with the form of the reference: 2 a URI with a document part, 3 a
  // same-document #id, 4 the url(#id) form.
  virtual void SetWithSubKind(int nSubKind, const CString& strText, const CString& strFragment) = 0;
  virtual void SetObjectReference(VIVectorUnknown* pObject) = 0;
  virtual void SetURLReference(VIVectorUnknown* pObject) = 0;
  virtual void SetWithReference(const CString& strText, const CString& strFragment,
                                VIVectorUnknown* pObject) = 0;
  // Kind 1; the referenced object is let go.
  virtual void SetURI(const CString& strText, const CString& strFragment) = 0;
  // Splits a reference (url(#id), #id, file#id, file) into its URI part and fragment and sets
  // them as SetURI does; whatever a malformed text yields is kept, nothing is reported.
  virtual void Parse(const CString& strUri) = 0;
  // Renames the referenced object: true when it has an id value, which now holds strId; false
  // and no change without an object or an id.
  virtual bool SetReferencedId(const CString& strId) = 0;
};

// How a URI value reaches the id of the object it references: the string value of the
// object's own id property (attribute 90, not inherited), with a reference for the caller, or
// null. The property sets install the finder; until one is installed no object has an id.
using PFNFindObjectIdValue = VIVectorStringValue* (*)(VIVectorUnknown* pObject);
void KSetObjectIdValueFinder(PFNFindObjectIdValue pfnFinder);

class CVectorURIValue final : public TVectorValueBase<CVectorURIValue, VIVectorURIValue> {
 public:
  static constexpr VectorValueType kTypeId = 105;

  struct SData {
    CString text;      // the URI without its fragment; empty for a same-document reference
    CString fragment;  // without the leading #
    int kind = kKindNone;
    int subKind = 0;  // kind 5 only
    TComPtr<VIVectorUnknown> reference;
  };

  int GetSubKind() const override { return m_data.subKind; }
  int GetKind() const override { return m_data.kind; }
  CString GetText() const override;
  CString GetURI() const override { return m_data.text; }
  CString GetFragment() const override;
  VIVectorUnknown* GetReference() const override { return m_data.reference.CopyOut(); }
  void SetWithSubKind(int nSubKind, const CString& strText, const CString& strFragment) override;
  void SetObjectReference(VIVectorUnknown* pObject) override;
  void SetURLReference(VIVectorUnknown* pObject) override;
  void SetWithReference(const CString& strText, const CString& strFragment,
                        VIVectorUnknown* pObject) override;
  void SetURI(const CString& strText, const CString& strFragment) override;
  void Parse(const CString& strUri) override;
  bool SetReferencedId(const CString& strId) override;

  // All fields; the referenced object is shared with the source, not copied.
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind. Equal (0) when kind, text, fragment and, for kind 5, the sub-kind are
  // equal; the referenced objects take no part. Otherwise the first difference decides: kind,
  // sub-kind (kind 5), fragment, text.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  void SetReference(int nKind, VIVectorUnknown* pObject);
  CString ReferencedId() const;

  SData m_data;
};

using CVectorURIValueConstructor = TVectorValueConstructor<CVectorURIValue>;
