#pragma once
// The base of every typed attribute class. While a document is decoded, one attribute object
// parses one attribute's text into a value and hands the value to the property of the
// attribute id, which the decoding element then adds to the element's property set.

#include "platform/CString.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/VReferenceCountedObject.h"
#include "svgdecode/values/VIVectorValue.h"

class CVectorXMLElement;
class VIVectorObject;
class VIVectorProperty;
class VSAXDecoder;

// Attribute kind: the number the schema gives for an attribute of an element type (3..111).
using EVAttributeType = int;

class CVectorXMLAttribute : public VReferenceCountedObject {
 public:
  virtual void SetDecoder(VSAXDecoder* pDecoder) { m_pDecoder = pDecoder; }
  virtual void SetOwnerElement(CVectorXMLElement* pElement) { m_pOwner = pElement; }
  // The text arrives trimmed of space, tab, CR, LF and FF. 0 once the value is stored,
  // 580 when it waits for an element not read yet, any other code when nothing was stored.
  virtual int Parse(const CString& strText);
  // The decoder's wide text, converted to UTF-8 for Parse.
  virtual int ParseXML(const CKWString& strText);
  // The parse of the second pass (animation values); 573 in classes without one.
  virtual int ParseDeferred(const CString& strText);
  virtual int ParseDeferredXML(const CKWString& strText);
  // The detail reported for a reference still waiting at the end of its svg element: "#" and
  // the id it looks for. Answers whether the failure ends the document (never here); without a
  // waiting reference the text stays untouched.
  virtual bool DescribeUnresolved(CString& strText);
  // The second pass of a reference that waited (DeferReference), run when the enclosing svg
  // element ends: 0 once the value is set (SetResolvedValue), 580 while the element is still
  // missing, another code to report otherwise (573: an element of the wrong kind). 0 here.
  virtual int ResolveForward() { return 0; }

  EVAttributeType GetKind() const { return m_nKind; }
  void SetKind(EVAttributeType nKind) { m_nKind = nKind; }
  // True once a value (not null) went to the property.
  bool IsSpecified() const { return m_bSpecified; }
  VSAXDecoder* GetDecoder() const { return m_pDecoder; }
  CVectorXMLElement* GetOwnerElement() const { return m_pOwner; }

  // The target property with a reference, or null.
  TComPtr<VIVectorProperty> GetProperty() const;
  void SetProperty(VIVectorProperty* pProperty);
  // The attribute id of the target property; 0 without one.
  int GetPropertyId() const;

  // A new value of the type: 0, or 575 when no value class takes the type.
  int CreateValue(VectorValueType nType, TComPtr<VIVectorValue>& out);
  // Hands the value to the property; nothing happens without a property.
  void SetValue(VIVectorValue* pValue);
  // The same, when a reference waiting for a later element has been resolved.
  void SetResolvedValue(VIVectorValue* pValue) { SetValue(pValue); }

  // References to other elements, for every reference kind. The element registered under the
  // id, as the nearest enclosing svg element sees it, or null (also without an owner).
  TComPtr<VIVectorObject> LookupId(const CString& strId) const;
  // Leaves a forward reference for the id with the owner, at the decoder's current position;
  // it keeps this attribute alive and runs ResolveForward when the enclosing svg element ends.
  // Answers 580 (without an owner nothing waits).
  int DeferReference(const CString& strId);
  // The id of the waiting reference; empty when none waits.
  const CString& GetDeferredId() const { return m_strDeferredId; }

 protected:
  CVectorXMLAttribute();
  ~CVectorXMLAttribute() override;

 private:
  EVAttributeType m_nKind = 0;
  bool m_bSpecified = false;
  VSAXDecoder* m_pDecoder = nullptr;         // not owned
  CVectorXMLElement* m_pOwner = nullptr;     // not owned: the element outlives its attributes
  TComPtr<VIVectorProperty> m_pProperty;
  CString m_strDeferredId;
};
