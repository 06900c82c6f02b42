#include "svgdecode/base/XmlName.h"

namespace {

// Bytes are classified as unsigned values and without the locale's tables.
bool IsNameLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

bool IsNameDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CheckXmlName(const CString& name) {
  if (name.IsEmpty() || name.FindOneOf(" \n\r\f\t") >= 0) return false;
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (!IsNameLetter(first) && first != '_' && first != ':') return false;
  // Combining characters and extenders of the XML name rule have no class of their own here.
  for (size_t i = 1; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsNameLetter(c) || IsNameDigit(c) || c == '-' || c == '.' || c == ':' || c == '_')
      continue;
    return false;
  }
  return true;
}

CString KMakeXmlName(const CString& text) {
  if (text.IsEmpty() || CheckXmlName(text)) return text;
  CString name;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    name += IsNameLetter(c) || IsNameDigit(c) || c == '-' || c == '.' || c == '_' ? ch : '_';
  }
  if (!name.IsEmpty() && !IsNameLetter(static_cast<unsigned char>(name[0])) && name[0] != '_') name.insert(0, 1, '_');
  return name;
}
