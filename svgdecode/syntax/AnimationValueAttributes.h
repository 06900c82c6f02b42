#pragma once
// from, to, by and values of the animation elements. They have no syntax of their own: the
// animation's decoding element parses their text with the attribute class of the animated
// attribute (to of a fill animation is read as paint, values of an x animation as
// coordinates), in the element's second pass, once the target is known. animateTransform
// first wraps the text into its type's transform function: from "0 50 50" of a rotation is
// read as "rotate(0 50 50)".

#include <map>

#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/syntax/CVectorXMLAttribute.h"
#include "svgdecode/values/CVectorValueListValue.h"

class VVectorAnimBaseAttribute : public CVectorXMLAttribute {
 public:
  // The attribute object of the animated attribute while one text is parsed (one reference);
  // the previous one is released.
  void SetTargetAttribute(CVectorXMLAttribute* pAttribute) { m_pTarget = pAttribute; }
  CVectorXMLAttribute* GetTargetAttribute() const { return m_pTarget.Get(); }

  // A forward reference made while the target attribute parsed, wrapped so that this
  // attribute takes the target's value once it resolves (TakeResolvedValue); null when this
  // class keeps none.
  virtual TTempRefPtr<VVectorXMLFwdRef> WrapForwardReference(VVectorXMLFwdRef* pReference);
  virtual int ParseWithTarget(const CString& strText) = 0;

  // These attributes cannot be read before their element knows its target: 110.
  int Parse(const CString& strText) override;
  int ParseDeferred(const CString& strText) override { return ParseWithTarget(strText); }

 protected:
  // The owner element parses the text with a new target attribute, which it hands to this
  // attribute; 0 and 580 are success.
  int ParseTextAsTarget(const CString& strText);
  // The value the target attribute produced (its property's), or null.
  TComPtr<VIVectorValue> GetTargetValue() const { return ValueOf(m_pTarget.Get()); }
  static TComPtr<VIVectorValue> ValueOf(CVectorXMLAttribute* pTarget);
  // A reference that pTarget made has resolved: pValue is its new value.
  virtual void TakeResolvedValue(CVectorXMLAttribute* pTarget, VIVectorValue* pValue) = 0;

 private:
  class CFwdRef;
  TTempRefPtr<CVectorXMLAttribute> m_pTarget;
};

// from, to and by (kind 10): the value the target attribute produced.
class CVectorAnimFromToByAttribute : public VVectorAnimBaseAttribute {
 public:
  int ParseWithTarget(const CString& strText) override;

 protected:
  void TakeResolvedValue(CVectorXMLAttribute*, VIVectorValue* pValue) override { SetResolvedValue(pValue); }
};

// values (kind 20): a value list of what the target attribute produced for each ';' item; one
// item that fails drops the whole list.
class CVectorAnimValuesAttribute : public VVectorAnimBaseAttribute {
 public:
  int ParseWithTarget(const CString& strText) override;

 protected:
  // Replaces the item pTarget produced.
  void TakeResolvedValue(CVectorXMLAttribute* pTarget, VIVectorValue* pValue) override;

 private:
  // The value list this attribute stored, and the item each target attribute produced, so a
  // resolved reference replaces its own item.
  TComPtr<VIVectorValueListValue> m_pList;
  std::map<CVectorXMLAttribute*, TComPtr<VIVectorValue>> m_items;
};

// from, to and by of animateTransform (kind 17): a transform list read as "type(text)".
class CVectorAnimTransformFromToByAttribute : public CVectorAnimFromToByAttribute {
 public:
  // 579 without a type, 573 for a type without keyword.
  int ParseWithTarget(const CString& strText) override;
  TTempRefPtr<VVectorXMLFwdRef> WrapForwardReference(VVectorXMLFwdRef*) override { return {}; }
};

// values of animateTransform (kind 19): each item read as "type(item)".
class CVectorAnimTransformValuesAttribute : public CVectorAnimValuesAttribute {
 public:
  int ParseWithTarget(const CString& strText) override;
  TTempRefPtr<VVectorXMLFwdRef> WrapForwardReference(VVectorXMLFwdRef*) override { return {}; }
};
