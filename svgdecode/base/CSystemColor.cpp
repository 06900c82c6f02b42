/*
 * Translates colour keywords to codes, and codes to names and colour values. One constant table
 * underlies all three: callers hold codes, while the table, the colour objects and the keyword
 * index are addressed by row, with CodeOfRow and RowOfCode converting between them. Colour objects
 * are built together from the platform's values when a colour is first asked for; the keyword
 * index is built separately, on the first lookup.
 */
#include "svgdecode/base/CSystemColor.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/SysColors.h"

namespace {

struct SSystemColorRow {
  int nSysColorIndex;
  const char* pszKeyword;
};

// Row order is the code of each keyword; the two keywords after them have codes of their own.
constexpr int kRowCount = kSystemColorCount + 2;
// Reordering or inserting rows changes the codes callers hold. The last two rows must stay in this
// order, because both conversion functions place them by position.
constexpr SSystemColorRow kSystemColorRows[kRowCount] = {
    {COLOR_ACTIVEBORDER, "ActiveBorder"},
    {COLOR_ACTIVECAPTION, "ActiveCaption"},
    {COLOR_APPWORKSPACE, "AppWorkspace"},
    {COLOR_BACKGROUND, "Background"},
    {COLOR_BTNFACE, "ButtonFace"},
    {COLOR_BTNHIGHLIGHT, "ButtonHighlight"},
    {COLOR_BTNSHADOW, "ButtonShadow"},
    {COLOR_BTNTEXT, "ButtonText"},
    {COLOR_CAPTIONTEXT, "CaptionText"},
    {COLOR_GRAYTEXT, "GrayText"},
    {COLOR_HIGHLIGHT, "Highlight"},
    {COLOR_INACTIVEBORDER, "InactiveBorder"},
    {COLOR_INACTIVECAPTION, "InactiveCaption"},
    {COLOR_INACTIVECAPTIONTEXT, "InactiveCaptionText"},
    {COLOR_INFOBK, "InfoBackground"},
    {COLOR_INFOTEXT, "InfoText"},
    {COLOR_MENU, "Menu"},
    {COLOR_MENUTEXT, "MenuText"},
    {COLOR_SCROLLBAR, "Scrollbar"},
    {COLOR_3DDKSHADOW, "ThreeDDarkShadow"},
    {COLOR_3DFACE, "ThreeDFace"},
    {COLOR_3DLIGHT, "ThreeDLightShadow"},
    {COLOR_3DSHADOW, "ThreeDShadow"},
    {COLOR_WINDOW, "Window"},
    {COLOR_WINDOWFRAME, "WindowFrame"},
    {COLOR_WINDOWTEXT, "WindowText"},
    {COLOR_HIGHLIGHTTEXT, "HighlightText"},
    {COLOR_3DHIGHLIGHT, "ThreeDHighlight"},
};

// Made on first use, kept until the program ends.
std::unique_ptr<CSystemColor> g_systemColors[kRowCount];

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Inverse of RowOfCode for valid rows. Rows below kSystemColorCount are their own codes; the two
// after them map to separate constants.
int CodeOfRow(int nRow) {
  if (nRow < kSystemColorCount) return nRow;
  return nRow == kSystemColorCount ? kSystemColorHighlightText : kSystemColorThreeDHighlight;
}

// The row of a code, or -1.
int RowOfCode(int nCode) {
  if (nCode >= 0 && nCode < kSystemColorCount) return nCode;
  if (nCode == kSystemColorHighlightText) return kSystemColorCount;
  if (nCode == kSystemColorThreeDHighlight) return kSystemColorCount + 1;
  return -1;
}

}  // namespace

bool IsSystemColorCode(int nCode) { return RowOfCode(nCode) >= 0; }

int InitSystemColors() {
  // The first slot stands for the whole array, since the loop fills every row in one call.
  if (g_systemColors[0]) return 0;
  for (int i = 0; i < kRowCount; ++i)
    g_systemColors[i] = std::make_unique<CSystemColor>(CodeOfRow(i), GetSysColor(kSystemColorRows[i].nSysColorIndex));
  return 0;
}

// Every colour keyword of a document is tried here first, so the keywords are hashed once in
// lower case; a text is folded the same way (ASCII letters only) and looked up.
bool LookupSystemColor(const char* pszKeyword, int& nCode) {
  constexpr size_t kLongest = 32;
  static const std::unordered_map<std::string_view, int> s_index = [] {
    // Static because the map's keys are views into these characters and must outlive the lambda.
    static char s_aszFolded[kRowCount][kLongest];
    std::unordered_map<std::string_view, int> index;
    for (int i = 0; i < kRowCount; ++i) {
      const char* pszRow = kSystemColorRows[i].pszKeyword;
      size_t n = 0;
      for (; pszRow[n] && n < kLongest; ++n) s_aszFolded[i][n] = FoldAscii(pszRow[n]);
      index.emplace(std::string_view(s_aszFolded[i], n), i);
    }
    return index;
  }();
  // Set before the first return, so every failure leaves kSystemColorNone in the output.
  nCode = kSystemColorNone;
  if (!pszKeyword) return false;
  char szFolded[kLongest];
  size_t n = 0;
  for (; pszKeyword[n]; ++n) {
    // Stops before writing past the buffer; 32 characters still fit, a 33rd ends the search.
    if (n == kLongest) return false;
    szFolded[n] = FoldAscii(pszKeyword[n]);
  }
  // The buffer has no terminator, so the length goes along: "WINDOWTEXT" is looked up as
  // "windowtext" with length 10. The map yields a row, which still has to become a code.
  const auto it = s_index.find(std::string_view(szFolded, n));
  if (it == s_index.end()) return false;
  nCode = CodeOfRow(it->second);
  return true;
}

COLORREF GetSystemColorValue(int nCode) {
  const int nRow = RowOfCode(nCode);
  // Unknown codes leave before the array is indexed with -1. The result 0 is also the value of
  // black, so callers who need the difference must use IsSystemColorCode.
  if (nRow < 0) return 0;
  InitSystemColors();
  return g_systemColors[nRow]->GetColor();
}

CString GetSystemColorName(int nCode) {
  const int nRow = RowOfCode(nCode);
  // Reads only the constant table, so no colour objects are needed, and returns the keyword in its
  // table spelling.
  return nRow >= 0 ? CString(kSystemColorRows[nRow].pszKeyword) : CString();
}
