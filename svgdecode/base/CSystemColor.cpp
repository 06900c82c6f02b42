#include "svgdecode/base/CSystemColor.h"

#include <memory>

#include "platform/SysColors.h"

namespace {

struct SSystemColorRow {
  int nSysColorIndex;
  const char* pszKeyword;
};

// Row order is the code of each keyword; the two keywords after them have codes of their own.
constexpr int kRowCount = kSystemColorCount + 2;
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
  if (g_systemColors[0]) return 0;
  for (int i = 0; i < kRowCount; ++i)
    g_systemColors[i] = std::make_unique<CSystemColor>(CodeOfRow(i), GetSysColor(kSystemColorRows[i].nSysColorIndex));
  return 0;
}

bool LookupSystemColor(const char* pszKeyword, int& nCode) {
  if (pszKeyword) {
    for (int i = 0; i < kRowCount; ++i) {
      if (KCompareNoCase(pszKeyword, kSystemColorRows[i].pszKeyword) == 0) {
        nCode = CodeOfRow(i);
        return true;
      }
    }
  }
  nCode = kSystemColorNone;
  return false;
}

COLORREF GetSystemColorValue(int nCode) {
  const int nRow = RowOfCode(nCode);
  if (nRow < 0) return 0;
  InitSystemColors();
  return g_systemColors[nRow]->GetColor();
}

CString GetSystemColorName(int nCode) {
  const int nRow = RowOfCode(nCode);
  return nRow >= 0 ? CString(kSystemColorRows[nRow].pszKeyword) : CString();
}
