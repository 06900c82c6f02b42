/*
 * Turns one command-line argument into a setter call on the options or, for the encoding, into
 * text handed back to the caller. The argument is split at its first "="; numbers are
 * range-checked before a setter runs, so a refused flag changes nothing.
 */
#include "svgdecode/writer/EncodeOptionFlags.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "svgdecode/writer/CEncodeOptions.h"

namespace {

// The whole text as a decimal integer.
bool ParseInt(const char* psz, int& out) {
  if (!psz || !*psz) return false;
  char* pEnd = nullptr;
  errno = 0;
  const long n = std::strtol(psz, &pEnd, 10);
  // Leftover characters, as in "12px", refuse the value; the bound of a million either way keeps
  // the cast to int lossless.
  if (*pEnd || errno == ERANGE || n < -1000000 || n > 1000000) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

bool KApplyEncodeOptionFlag(const char* pszArg, CEncodeOptions& options, CString& strEncoding) {
  if (!pszArg) return false;
  if (std::strcmp(pszArg, "--omit-doctype") == 0) {
    options.SetOmitDocType(true);
    return true;
  }
  const char* pszEquals = std::strchr(pszArg, '=');
  if (!pszEquals) return false;
  const std::string strName(pszArg, static_cast<size_t>(pszEquals - pszArg));
  const char* pszValue = pszEquals + 1;
  // Handled before ParseInt, which would refuse a name.
  if (strName == "--encoding") {
    strEncoding = pszValue;
    return true;
  }
  int n = 0;
  if (!ParseInt(pszValue, n)) return false;
  // A known name with a number out of range also ends in the last else: "--css=3" returns false.
  if (strName == "--css" && n >= 0 && n <= 2) options.SetUseCSS(n);
  else if (strName == "--colbreak" && n >= 0) options.SetColBreak(n);
  else if (strName == "--tabs" && n >= 0) options.SetTabSpacing(n);
  else if (strName == "--spaces" && n >= 0) options.SetSpacing(n);
  else if (strName == "--indent" && (n == 0 || n == 1)) options.SetIndent(n);
  else if (strName == "--color" && n >= 0 && n <= 2) options.SetColor(n);
  else if (strName == "--newline") options.SetNewline(n);
  else return false;
  return true;
}
