#pragma once
// The decoding elements of the three controls of an effect dialog: when its tag closes, a
// control binds itself to the attribute value it edits (xlink:href names the primitive in the
// effect, attributeName the attribute). A missing xlink:href or attributeName (579), a
// reference that is no local id (573), or an id or attribute the effect does not have (580)
// is reported and ends the reading of the document. A value of the wrong kind is refused by
// the control's binder (573): the control stays unbound and reading goes on.

#include "svgdecode/sax/CVectorXMLElement.h"

class VIVectorValue;

class VVectorEffectControlElement : public CVectorXMLElement {
 public:
  int EndElement() override;

 protected:
  // Binds the element's control to the value; 0 or the binder's refusal.
  virtual int BindControl(VIVectorValue* pValue) = 0;
};

class CVectorNumberControlElement final : public VVectorEffectControlElement {
 public:
  // valueOffset, 1 when absent or -1.
  int GetValueOffset();

 protected:
  int BindControl(VIVectorValue* pValue) override;
};

class CVectorIntegerControlElement final : public VVectorEffectControlElement {
 protected:
  int BindControl(VIVectorValue* pValue) override;
};

class CVectorColorControlElement final : public VVectorEffectControlElement {
 protected:
  int BindControl(VIVectorValue* pValue) override;
};
