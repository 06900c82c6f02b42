#pragma once
// The colour value (type 33): one solid colour, given directly or named by an SVG colour
// keyword or a CSS2 system colour keyword. Colours are COLORREF (red in the low byte). A
// system colour keeps its keyword's index and the colour the system had when it was set.
// Also the three tests that tell attribute parsers whether a text is a colour keyword.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

// True for a CSS2 system colour keyword, compared without regard to case.
bool IsSystemColorKeyword(const CString& strText);
// True for an SVG colour keyword, compared exactly.
bool IsNamedColorKeyword(const CString& strText);
// Either of the two; SetColorKeyword accepts exactly these texts.
bool IsColorKeyword(const CString& strText);

class VIVectorColorValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 38;
  enum : int { kPlainColor = 27 };  // the index of a colour that is no system colour

  virtual COLORREF GetColor() const = 0;
  // Stores a plain colour; always true.
  virtual bool SetColor(COLORREF color) = 0;
  // A system colour keyword (any case) or an SVG colour keyword (exact); false and no change
  // for any other text. No white space is trimmed.
  virtual bool SetColorKeyword(const CString& strText) = 0;
  // The system keyword of the index, or the first SVG keyword with the colour ("aqua" rather
  // than "cyan"); false and out untouched when none names the value.
  virtual bool GetColorKeyword(CString& out) const = 0;
  // Stores the index unchecked and returns it; the colour stays.
  virtual int SetSystemColorIndex(int nIndex) = 0;
  virtual int GetSystemColorIndex() const = 0;
  virtual bool IsPlainColor() const = 0;
};

class CVectorColorValue final : public TVectorValueBase<CVectorColorValue, VIVectorColorValue> {
 public:
  static constexpr VectorValueType kTypeId = 33;

  COLORREF GetColor() const override { return m_color; }
  bool SetColor(COLORREF color) override;
  bool SetColorKeyword(const CString& strText) override;
  bool GetColorKeyword(CString& out) const override;
  int SetSystemColorIndex(int nIndex) override { return m_nSystemColorIndex = nIndex; }
  int GetSystemColorIndex() const override { return m_nSystemColorIndex; }
  bool IsPlainColor() const override { return m_nSystemColorIndex == kPlainColor; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; between colour values 0 when index and colour are equal, else 1:
  // colours are never ordered.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  int m_nSystemColorIndex = kPlainColor;  // a fresh value is the plain colour black
  COLORREF m_color = 0;
};

using CVectorColorValueConstructor = TVectorValueConstructor<CVectorColorValue>;
