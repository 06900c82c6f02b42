#pragma once
// The decoding element: stands for one open tag while a document is read. It owns the element
// built for the tag, creates and attaches its children, turns the tag's attributes into
// properties, keeps text, comments and processing instructions as child nodes, routes ids and
// forward references to the svg element that keeps them, and checks the finished element.
// Subclasses refine the hooks for particular tags (svg, shapes, animations, effects).

#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/base/VReferenceCountedObject.h"

class CVectorXMLAttribute;
class VSAXAttributeList;
class VSAXDecoder;
class VSAXLocator;
class VVectorXMLDescriptor;
class VVectorXMLFwdRef;
struct SSAXEntityDecl;

class CVectorXMLElement : public VReferenceCountedObject {
 public:
  enum EParseForm : int { kParseFirstPass = 0, kParseDeferred = 1 };

  CVectorXMLElement();

  // Keeps the element alive for pReference, then hands it to the parent.
  virtual void AddForwardReference(VVectorXMLFwdRef* pReference);
  // False when the id is taken; the parent answers here.
  virtual bool RegisterId(const CString& strId, VIVectorObject* pObject);
  // The element registered under the id, or null; the parent answers here.
  virtual TComPtr<VIVectorObject> LookupId(const CString& strId);
  virtual void Characters(const CKWString& strText, bool bCData);
  virtual void AddComment(const CString& strText);
  virtual void Comment(const CKWString& strText);
  virtual void AddProcessingInstruction(const CString& strTarget, const CString& strData);
  virtual void ProcessingInstruction(const CKWString& strTarget, const CKWString& strData);
  virtual void AddIgnorableWhitespace(const CString&, bool) {}
  virtual void IgnorableWhitespace(const CKWString& strText, bool bCData);
  virtual void StartEntityReference(const SSAXEntityDecl&) {}
  virtual void EndEntityReference(const SSAXEntityDecl&) {}
  // Called after the first pass of attributes when DefersAttributes; non-zero drops the
  // waiting attributes, except 580: what they need names an element not read yet, so they
  // wait for the end of the enclosing svg element, where this is called again.
  virtual int ResolveDeferredAttributes() { return 0; }
  virtual bool DefersAttributes() { return false; }
  virtual bool IsDeferredAttribute(CVectorXMLAttribute*) { return false; }
  // Called when the end tag has been read.
  virtual int EndElement() { return 0; }
  // Called after the attributes; non-zero fails the element (and the parse).
  virtual int Validate() { return 0; }
  // The schema in force: the nearest ancestor's that owns one, noted when the element is
  // attached, so the lookup does not climb the tree.
  virtual const VVectorXMLDescriptor* GetDescriptor() { return m_pInheritedDescriptor; }

  // The whole handling of a start tag under this element: the new child with one reference
  // for the caller, or null when the tag and its subtree are to be skipped.
  CVectorXMLElement* CreateChild(const CKWString& strName, VSAXAttributeList& attributes,
                                 int nCount);

  TComPtr<VIVectorObject> GetObject() const { return m_pObject; }
  VIVectorObject* GetObjectPtr() const { return m_pObject.Get(); }
  void SetObject(VIVectorObject* pObject) { m_pObject = pObject; }
  EVObjectType GetElementType() const { return m_nType; }
  void SetElementType(EVObjectType nType) { m_nType = nType; }
  VSAXDecoder* GetDecoder() const { return m_pDecoder; }
  void SetDecoder(VSAXDecoder* pDecoder) { m_pDecoder = pDecoder; }
  CVectorXMLElement* GetParent() const { return m_pParent; }

 protected:
  ~CVectorXMLElement() override;

  // Reports through the decoder, at the current parse position.
  void Report(int nCode, const CString& strDetail);
  void Report(int nCode, const CKWString& strDetail);
  // The element type the schema answers for: the object's.
  EVObjectType GetObjectType() const;

  CVectorXMLElement* CreateChildElement(const CKWString& strName);
  void Attach(CVectorXMLElement* pChild);
  void DecodeAttributes(VSAXAttributeList& attributes, int nCount);
  // The value (index nIndex of the list) is asked for only when the attribute is kept as text.
  CVectorXMLAttribute* CreateAttribute(const CKWString& strName, const VSAXAttributeList& attributes,
                                       int nIndex);
  int ParseAttribute(CVectorXMLAttribute* pAttribute, const CKWString& strValue, int nForm);
  // The first pass of a value the parser handed over as UTF-8 (a long one).
  int ParseAttribute(CVectorXMLAttribute* pAttribute, const CString& strValue);
  // Adds the attribute to the element as a stub (name and text), written back as it stands.
  void KeepAsStub(const CKWString& strName, const CKWString& strValue);
  int CheckElement(CVectorXMLElement* pChild);
  int CheckRequiredAttributes(CVectorXMLElement* pChild);

 private:
  struct SWaitingAttribute;
  class CWaitingAttributes;

  // Reads the waiting attributes in their second pass when nResolved is 0; otherwise reports
  // nResolved with strLastDetail and keeps them as text. Reports at pLocator (null: the
  // current position).
  // Adds a parsed attribute's property to the element (registering an id); nCode is the parse's.
  int AddParsedAttribute(CVectorXMLAttribute* pAttribute, int nCode);
  void ReadWaitingAttributes(int nResolved, std::vector<SWaitingAttribute>& items,
                             const CKWString& strLastDetail, const VSAXLocator* pLocator);
  void ReportAt(int nCode, const CKWString& strDetail, const VSAXLocator* pLocator);

  EVObjectType m_nType = 0;
  VSAXDecoder* m_pDecoder = nullptr;       // not owned
  CVectorXMLElement* m_pParent = nullptr;  // not retained: the parent outlives its children
  bool m_bInText = false;                  // a text, or inside one (set when attached)
  const VVectorXMLDescriptor* m_pInheritedDescriptor = nullptr;  // owned by an ancestor
  TComPtr<VIVectorObject> m_pObject;
};

// The decoding element of a tag the editor keeps without understanding it: its object is a
// stub element named after the tag, and its attributes and children are kept as stubs.
class CVectorStubElement : public CVectorXMLElement {
 public:
  // Without the stub element class the decoding element has no object.
  explicit CVectorStubElement(const CKWString& strName);
};
