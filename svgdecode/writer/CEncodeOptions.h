#pragma once
// The user's layout choices for written SVG text: style attribute or presentation attributes,
// colour spelling, line width, indentation and line end. The application keeps one record for
// the whole run, fills it from the profile section "EncodeOptions" at start-up and stores it
// back at exit; every writer reads it through a pointer.

#include "platform/CString.h"

class VEncodeProfile;

class CEncodeOptions {
 public:
  // Presentation properties: 0 as attributes, 1 in the style attribute, 2 both ways.
  enum : int { kUseXml = 0, kUseCss = 1, kUseXmlAndCss = 2 };
  // Colour spelling: 0 "#rrggbb", 1 the keyword when there is one, 2 "rgb(r,g,b)".
  enum : int { kColorHex = 0, kColorName = 1, kColorRgb = 2 };

  // UseCSS 0, ColBreak 80, TabSpacing 1, Spacing 0, Color 2, Indent 1, Newline 0 ("\n").
  CEncodeOptions();

  int GetUseCSS() const { return m_nUseCSS; }
  void SetUseCSS(int n) { m_nUseCSS = n; }
  int GetColBreak() const { return m_nColBreak; }
  void SetColBreak(int n) { m_nColBreak = n; }
  int GetTabSpacing() const { return m_nTabSpacing; }
  void SetTabSpacing(int n) { m_nTabSpacing = n; }
  int GetSpacing() const { return m_nSpacing; }
  void SetSpacing(int n) { m_nSpacing = n; }
  int GetColor() const { return m_nColor; }
  void SetColor(int n) { m_nColor = n; }
  // 1 tabs and spaces, 0 spaces only.
  int GetIndent() const { return m_nIndent; }
  void SetIndent(int n) { m_nIndent = n; }
  int GetNewline() const { return m_nNewline; }
  // Any non-zero value means carriage return and line feed.
  void SetNewline(int n);
  const CString& GetNewlineText() const { return m_strNewlineText; }
  bool GetOmitDocType() const { return m_bOmitDocType; }
  void SetOmitDocType(bool b) { m_bOmitDocType = b; }

  // TabSpacing tabs when Indent is 1, else empty.
  CString GetTabIndent() const;
  // Spacing blanks.
  CString GetSpaceIndent() const;
  // The indentation of nesting depth nDepth: nDepth tab units, then, above depth 0, one space
  // unit when Indent is 1 or nDepth space units when Indent is 0.
  CString GetIndentString(int nDepth) const;

  // Reads the section "EncodeOptions" with its defaults (UseCSS 1, ColBreak 80, Indent 1,
  // TabSpacing 1, Spacing 0, Color 2, Newline 0); values are taken as stored.
  void ReadProfile(const VEncodeProfile& profile);
  // Stores the seven values (OmitDocType is never stored); the first failure code, or kResultOk.
  int WriteProfile(VEncodeProfile& profile) const;

 private:
  int m_nUseCSS;
  int m_nColBreak;
  int m_nTabSpacing;
  int m_nSpacing;
  int m_nColor;
  int m_nIndent;
  int m_nNewline;
  CString m_strNewlineText;
  bool m_bOmitDocType;
};
