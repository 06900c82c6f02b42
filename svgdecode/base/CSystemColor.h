#pragma once
// The CSS2 system colour keywords: 26 rows, each tied to a system colour index. The colours
// are read once, at first use; later theme changes are seen after a restart.

#include "platform/CString.h"
#include "platform/WinTypes.h"

enum : int {
  kSystemColorCount = 26,
  kSystemColorNone = 27,  // the code of "no system colour"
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

// True and the row's code when a keyword equals the text without regard to ASCII case;
// false and kSystemColorNone otherwise.
bool LookupSystemColor(const char* pszKeyword, int& nCode);
// The colour of a row; 0 for kSystemColorNone or any code outside the table.
COLORREF GetSystemColorValue(int nCode);
// The row's keyword as the table spells it; empty outside the table.
CString GetSystemColorName(int nCode);
// Makes the table's colour objects when they do not exist yet; 0.
int InitSystemColors();
