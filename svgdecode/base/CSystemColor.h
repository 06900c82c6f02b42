#pragma once
// The CSS2 system colour keywords, each tied to a system colour index: the 26 rows of codes 0 to
// 25, and HighlightText (code 26) and ThreeDHighlight (code 28), the two CSS2 keywords the
// rows leave out. Code 27 is "no system colour". The colours are read once, at first use;
// later theme changes are seen after a restart.

#include "platform/CString.h"
#include "platform/WinTypes.h"

enum : int {
  kSystemColorCount = 26,  // the rows of codes 0 to 25
  kSystemColorHighlightText = 26,
  kSystemColorNone = 27,  // the code of "no system colour"
  kSystemColorThreeDHighlight = 28,
};

// One row's colour as read when the table was made.
class CSystemColor {
 public:
  CSystemColor(int nCode, COLORREF color) : m_nCode(nCode), m_color(color) {}
  virtual ~CSystemColor() = default;
  int GetCode() const { return m_nCode; }
  COLORREF GetColor() const { return m_color; }

 private:
  int m_nCode;
  COLORREF m_color;
};

// True for the code of a system colour keyword (0 to 26 and 28).
bool IsSystemColorCode(int nCode);
// True and the row's code when a keyword equals the text without regard to ASCII case;
// false and kSystemColorNone otherwise.
bool LookupSystemColor(const char* pszKeyword, int& nCode);
// The colour of a row; 0 for kSystemColorNone or any code outside the table.
COLORREF GetSystemColorValue(int nCode);
// The row's keyword as the table spells it; empty outside the table.
CString GetSystemColorName(int nCode);
// Makes the table's colour objects when they do not exist yet; 0.
int InitSystemColors();
