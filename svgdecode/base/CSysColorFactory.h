#pragma once
// The application-wide object through which colour values reach the system colour keywords.
// Start-up creates it, exit destroys it.

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CSysColorFactory {
 public:
  virtual ~CSysColorFactory() = default;

  // 0, or kResultOutOfMemory when the instance cannot be made (start-up goes on without it).
  static int Create();
  static void Destroy();

  // Colour of a keyword index (IsSystemColorCode); 0 for kSystemColorNone and any other index.
  COLORREF GetColor(int nIndex) const;
  // Keyword text of the index; the empty text outside the table.
  CString& GetName(int nIndex, CString& out) const;
  // Keyword (without regard to ASCII case) to index; false and kSystemColorNone when unknown.
  bool Lookup(const char* pszKeyword, int& nIndex) const;
};

// The instance, or null before Create and after Destroy.
CSysColorFactory* GetSysColorFactory();
