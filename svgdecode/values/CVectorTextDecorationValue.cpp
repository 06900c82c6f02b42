#include "svgdecode/values/CVectorTextDecorationValue.h"

#include <string_view>

namespace {

// The line keywords in the order a set is written, with their bits and their single codes.
struct SLine {
  const char* pszName;
  int nBit;
  int nCode;
};
constexpr SLine kLines[] = {{"underline", kDecorationUnderline, 1},
                            {"overline", kDecorationOverline, 2},
                            {"line-through", kDecorationLineThrough, 3},
                            {"blink", kDecorationBlink, 4}};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

bool KDecorationHasUnderline(int nCode) {
  return nCode == 1 || ((nCode & kDecorationSet) != 0 && (nCode & kDecorationUnderline) != 0);
}

CString CVectorTextDecorationValue::GetKeyword() const {
  if ((m_nCode & kDecorationSet) == 0) return VVectorKeywordValue::GetKeyword();
  CString strText;
  for (const SLine& line : kLines) {
    if ((m_nCode & line.nBit) == 0) continue;
    if (!strText.IsEmpty()) strText += ' ';
    strText += line.pszName;
  }
  return strText;
}

bool CVectorTextDecorationValue::SetKeyword(const CString& strText) {
  std::string_view text(strText);
  // One keyword, or a text framed by blanks (which no keyword is), goes by the table.
  if (text.find_first_of(" \t\r\n\f") == std::string_view::npos || IsBlank(text.front()) || IsBlank(text.back()))
    return VVectorKeywordValue::SetKeyword(strText);
  m_nCode = 0;  // what a failure leaves, as for one keyword
  int nBits = 0;
  while (!text.empty()) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.empty()) break;
    size_t nEnd = 0;
    while (nEnd < text.size() && !IsBlank(text[nEnd])) ++nEnd;
    const std::string_view word = text.substr(0, nEnd);
    text.remove_prefix(nEnd);
    const SLine* pLine = nullptr;
    for (const SLine& line : kLines)
      if (word == line.pszName) pLine = &line;
    // Only the line keywords combine, each once.
    if (!pLine || (nBits & pLine->nBit)) return false;
    nBits |= pLine->nBit;
  }
  m_nCode = kDecorationSet | nBits;
  return true;
}
