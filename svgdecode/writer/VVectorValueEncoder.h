#pragma once
// The base of the value encoders: one encoder turns one attribute value into the text between
// the quotes of its attribute (or after the colon of a style declaration). The writer gets one
// from the encoder facility by the value's type, hands it the value, the options and its depth,
// lets it append its text and deletes it.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/VIVectorValue.h"

class CEncodeOptions;

class VVectorValueEncoder {
 public:
  VVectorValueEncoder() = default;
  virtual ~VVectorValueEncoder() = default;
  VVectorValueEncoder(const VVectorValueEncoder&) = delete;
  VVectorValueEncoder& operator=(const VVectorValueEncoder&) = delete;

  // Appends the value's text to out: kResultOk, or kResultMalformedValue (out may then hold a
  // partial text; the writer drops the whole attribute).
  virtual int Encode(CString& out) = 0;
  // Keeps the value without a reference (the caller holds it while the encoder lives); null is
  // ignored.
  virtual void SetValue(VIVectorValue* pValue);
  virtual VIVectorValue* GetValue() const { return m_pValue; }
  virtual void SetOptions(const CEncodeOptions* pOptions) { m_pOptions = pOptions; }
  virtual const CEncodeOptions* GetOptions() const { return m_pOptions; }
  // Whether the writer may break the line in front of this attribute.
  virtual bool AllowsLineBreak() const { return m_bAllowLineBreak; }
  // True for encoders that break a long value over lines themselves (path data, points): their
  // line feeds and tabs are layout and are written as they are; in any other value they are
  // content and are written as character references.
  virtual bool LaysOutLines() const { return false; }

  // The writer's depth when the encoder was made; the path and points encoders indent their
  // continuation lines from it.
  void SetIndentLevel(int nLevel) { m_nIndentLevel = nLevel; }
  int GetIndentLevel() const { return m_nIndentLevel; }
  // Set for the from, to, by and values of an animateTransform: transforms are written as bare
  // numbers, without their function names.
  void SetTransformValues(bool b) { m_bTransformValues = b; }
  bool GetTransformValues() const { return m_bTransformValues; }
  // Forgets the value and the options before the encoder is deleted.
  void Reset();

  // "%g" in the C locale with at least three exponent digits (1e-007, 1.23457e+006).
  static CString FormatNumber(double dValue);
  // FormatNumber's text appended to out.
  static void AppendNumber(CString& out, double dValue);

 protected:
  // The value asked for TInterface, or null.
  template <class TInterface>
  TComPtr<TInterface> Query() const {
    TComPtr<TInterface> p;
    p.QueryFrom(m_pValue);
    return p;
  }
  // Whether the value answers the interface id.
  bool Answers(VectorInterfaceId nId) const;
  int ColorOption() const;

  VIVectorValue* m_pValue = nullptr;  // not retained
  bool m_bAllowLineBreak = true;
  const CEncodeOptions* m_pOptions = nullptr;  // not owned
  int m_nIndentLevel = 0;
  bool m_bTransformValues = false;
};

// Makes the encoder of exactly one value type.
class VVectorValueEncoderConstructor {
 public:
  virtual ~VVectorValueEncoderConstructor() = default;
  // A new encoder for nValueType, owned by the caller, or null for every other type.
  virtual VVectorValueEncoder* Create(VectorValueType nValueType) const = 0;
};
