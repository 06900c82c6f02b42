/*
 * Keeps the texts in one map by id, which starts with the SVG 1.0 document-type texts.
 */
#include "platform/StringTable.h"

#include <map>

namespace {

// Built at first use, so rows can be registered even during static initialisation.
std::map<unsigned, std::string>& Table() {
  static std::map<unsigned, std::string> table = {
      {kIdsSvg10PublicId, "-//W3C//DTD SVG 1.0//EN"},
      {kIdsSvg10SystemId, "http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd"},
      {kIdsSvg10DtdName, "svg10.dtd"},
  };
  return table;
}

}  // namespace

void KRegisterStrings(const SStringEntry* pRows, int nCount) {
  // The map stores its own copy of the text; pszText must not be null.
  for (int i = 0; i < nCount; ++i) Table()[pRows[i].nId] = pRows[i].pszText;
}

bool KLoadString(unsigned nId, std::string& out) {
  auto it = Table().find(nId);
  if (it == Table().end()) {
    out.clear();
    return false;
  }
  out = it->second;
  return true;
}

std::string KLoadString(unsigned nId) {
  std::string s;
  KLoadString(nId, s);
  return s;
}
