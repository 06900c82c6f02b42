#pragma once
// Effect documents: one ready-made filter effect of the effect library, its SVG filter and a
// small parameter dialog whose controls are bound, while the document is read, to attributes
// of the filter's primitives. The tree is effect document > effect > (svg > filter, dialog >
// label and controls). A bound control reads and writes the primitive's attribute value in
// place; an unbound one (its value was refused) answers an error and changes nothing.

#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/values/VIVectorFilter.h"

class VIVectorValue;
class VIVectorDialog;
class VIVectorEffect;

class VIVectorEffectDocument : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 114;
  // The first effect child, or null.
  virtual TComPtr<VIVectorEffect> GetEffect() = 0;
};

class VIVectorEffect : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 113;
  // The second child as a dialog, or null.
  virtual TComPtr<VIVectorDialog> GetDialog() = 0;
  // The first child of the first child (the filter inside the svg), or null.
  virtual TComPtr<VIVectorFilter> GetFilter() = 0;
};

class VIVectorDialog : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 112;
};

class VIVectorLabel : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 123;
  // The caption; empty without one.
  virtual CString GetCaption() = 0;
};

// Control types: 1 numeric edit (also without a type), 2 rotation dial.
class VIVectorNumberControl : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 128;
  virtual int GetControlType() = 0;
  // 0, or 101 while unbound (nothing read or written).
  virtual int GetValue(double& dValue) = 0;
  virtual int SetValue(double dValue) = 0;
  // Binds the n-th number (from 1) of a list of numbers; 573 for a value that is no such
  // list, a position below 1 or beyond the list (the control stays unbound).
  virtual int BindListItem(VIVectorValue* pValue, int nIndex) = 0;
  // Binds a real value; 573 for another kind.
  virtual int BindValue(VIVectorValue* pValue) = 0;
  virtual bool IsBound() const = 0;
};

class VIVectorIntegerControl : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 122;
  virtual int GetControlType() = 0;
  virtual int GetValue(int& nValue) = 0;
  virtual int SetValue(int nValue) = 0;
  // Binds an integer value; 573 for another kind.
  virtual int BindValue(VIVectorValue* pValue) = 0;
  virtual bool IsBound() const = 0;
};

class VIVectorColorControl : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 108;
  // The colour 0x00BBGGRR.
  virtual int GetColor(COLORREF& color) = 0;
  virtual int SetColor(COLORREF color) = 0;
  // Binds a colour value; 573 for another kind.
  virtual int BindValue(VIVectorValue* pValue) = 0;
  virtual bool IsBound() const = 0;
};

// The classes: each answers its own interface beside the object model's.
#define SORVALE_EFFECT_CLASS_QUERY(Interface)                            \
  HRESULT QueryInterface(REFIID riid, void** ppv) override {             \
    if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;   \
    return KAnswerQuery<Interface>(this, riid, ppv);                     \
  }

class CVectorEffectDocument final : public VVectorNodeObject, public virtual VIVectorEffectDocument {
 public:
  static constexpr EVObjectType kTypeId = kTypeEffectDocument;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorEffectDocument)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  TComPtr<VIVectorEffect> GetEffect() override;
};

class CVectorEffect final : public VVectorNodeObject, public virtual VIVectorEffect {
 public:
  static constexpr EVObjectType kTypeId = kTypeEffect;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorEffect)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  TComPtr<VIVectorDialog> GetDialog() override;
  TComPtr<VIVectorFilter> GetFilter() override;
};

class CVectorDialog final : public VVectorNodeObject, public virtual VIVectorDialog {
 public:
  static constexpr EVObjectType kTypeId = kTypeDialog;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorDialog)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorLabel final : public VVectorNodeObject, public virtual VIVectorLabel {
 public:
  static constexpr EVObjectType kTypeId = kTypeLabel;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorLabel)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  CString GetCaption() override;
};

class CVectorNumberControl final : public VVectorNodeObject, public virtual VIVectorNumberControl {
 public:
  static constexpr EVObjectType kTypeId = kTypeNumberControl;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorNumberControl)
  // A clone carries the attributes only: it is unbound.
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  int GetControlType() override;
  int GetValue(double& dValue) override;
  int SetValue(double dValue) override;
  int BindListItem(VIVectorValue* pValue, int nIndex) override;
  int BindValue(VIVectorValue* pValue) override;
  bool IsBound() const override { return m_bound.Get() != nullptr; }

 private:
  int m_nListIndex = 0;  // 0: a real value; n: the n-th number of a list
  TComPtr<VIVectorUnknown> m_bound;
};

class CVectorIntegerControl final : public VVectorNodeObject, public virtual VIVectorIntegerControl {
 public:
  static constexpr EVObjectType kTypeId = kTypeIntegerControl;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorIntegerControl)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  int GetControlType() override;
  int GetValue(int& nValue) override;
  int SetValue(int nValue) override;
  int BindValue(VIVectorValue* pValue) override;
  bool IsBound() const override { return m_bound.Get() != nullptr; }

 private:
  TComPtr<VIVectorUnknown> m_bound;
};

class CVectorColorControl final : public VVectorNodeObject, public virtual VIVectorColorControl {
 public:
  static constexpr EVObjectType kTypeId = kTypeColorControl;
  EVObjectType GetType() override { return kTypeId; }
  SORVALE_EFFECT_CLASS_QUERY(VIVectorColorControl)
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  int GetColor(COLORREF& color) override;
  int SetColor(COLORREF color) override;
  int BindValue(VIVectorValue* pValue) override;
  bool IsBound() const override { return m_bound.Get() != nullptr; }

 private:
  TComPtr<VIVectorUnknown> m_bound;
};

using CVectorEffectDocumentConstructor = TVectorObjectConstructor<CVectorEffectDocument>;
using CVectorEffectConstructor = TVectorObjectConstructor<CVectorEffect>;
using CVectorDialogConstructor = TVectorObjectConstructor<CVectorDialog>;
using CVectorLabelConstructor = TVectorObjectConstructor<CVectorLabel>;
using CVectorNumberControlConstructor = TVectorObjectConstructor<CVectorNumberControl>;
using CVectorIntegerControlConstructor = TVectorObjectConstructor<CVectorIntegerControl>;
using CVectorColorControlConstructor = TVectorObjectConstructor<CVectorColorControl>;
