#pragma once
// The decoding element of the animation tags (animate, animateColor, animateMotion,
// animateTransform, set). Their from, to, by and values wait until every other attribute is
// read; then the element finds its target (the element xlink:href names, else the parent) and
// the kind of the animated attribute on the target's type, and the waiting attributes are
// parsed with the attribute class of that kind. When xlink:href names a later element, all of
// this happens when the enclosing svg element ends. Declared here for the attribute classes that
// call back into it; implemented in decode/.

#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/sax/CVectorXMLElement.h"

class VVectorAnimBaseAttribute;

class VVectorAnimBaseElement : public CVectorXMLElement {
 public:
  // While an animation attribute is parsed, a reference made by its target attribute is
  // wrapped by that attribute, so the animation value follows when it resolves.
  void AddForwardReference(VVectorXMLFwdRef* pReference) override;
  // ResolveTarget, then ResolveTargetAttribute; the first code that is not 0.
  int ResolveDeferredAttributes() override;
  bool DefersAttributes() override { return true; }

  // Parses the text as the animated attribute and hands the attribute object to pAttribute
  // (SetTargetAttribute). 110 without pAttribute, 575 when no attribute class reads the
  // animated attribute's kind (animateMotion has none); else the parse's code (0 and 580 are
  // success).
  virtual int ParseWithTarget(const CString& strText, VVectorAnimBaseAttribute* pAttribute);
  // A new attribute of the animated kind for the animated attribute id, owned by this
  // element; null when no class serves the kind.
  virtual CVectorXMLAttribute* CreateTargetAttribute();
  // With xlink:href: the element it names (573 when it is not bound to one with an id, 580
  // when the id is unknown, or is a same-document id still waiting to be read: the waiting
  // attributes are then read when the svg element ends); else the parent element.
  virtual int ResolveTarget();
  // For element types that take attributeName: 579 without it, 575 when the target's type
  // gives the attribute no kind.
  virtual int ResolveTargetAttribute();

  int GetTargetAttributeKind() const { return m_nTargetKind; }
  int GetTargetAttributeId() const { return m_nTargetAttributeId; }
  EVObjectType GetTargetElementType() const { return m_nTargetType; }
  TComPtr<VIVectorObject> GetTarget() const { return m_pTarget; }

 protected:
  VVectorAnimBaseElement();
  ~VVectorAnimBaseElement() override;

 private:
  int m_nTargetKind = 0;
  EVObjectType m_nTargetType = 0;
  int m_nTargetAttributeId = 0;
  TComPtr<VIVectorObject> m_pTarget;
  VVectorAnimBaseAttribute* m_pParsing = nullptr;  // not retained: set only during its own call
};

// The decoding element of every animation tag: from, to, by and values (kinds 10, 17, 19, 20)
// are the waiting attributes.
class CVectorAnimateElement : public VVectorAnimBaseElement {
 public:
  bool IsDeferredAttribute(CVectorXMLAttribute* pAttribute) override;
};
