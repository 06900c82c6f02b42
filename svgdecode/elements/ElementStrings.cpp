/*
 * Serves the element layer's fixed texts by id. The first request adds the rows above to the
 * string table, before its own lookup, and later requests go straight to the lookup.
 */
#include "svgdecode/elements/ElementStrings_p.h"

#include "platform/StringTable.h"

namespace {

const SStringEntry s_aElementStrings[] = {
    {kIdsSvgDocument, "SVG Document"},
    {kIdsEmptySource, "(Empty)"},
    {kIdsEmptyComment, "(Empty comment)"},
    {kIdsEmptyPI, "(Empty PI)"},
};

}  // namespace

CString KElementString(unsigned nId) {
  static const bool s_bRegistered = [] {
    KRegisterStrings(s_aElementStrings,
                     static_cast<int>(sizeof(s_aElementStrings) / sizeof(s_aElementStrings[0])));
    return true;
  }();
  (void)s_bRegistered;
  return CString(KLoadString(nId));
}
