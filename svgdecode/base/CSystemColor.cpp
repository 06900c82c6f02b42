#include "svgdecode/base/CSystemColor.h"

#include <memory>

#include "platform/SysColors.h"

namespace {

struct SSystemColorRow {
  int nSysColorIndex;
  const char* pszKeyword;
};

// Row order is the code of each keyword.
constexpr SSystemColorRow kSystemColorRows[kSystemColorCount] = {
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
};

// Made on first use, kept until the program ends.
std::unique_ptr<CSystemColor> g_systemColors[kSystemColorCount];

bool IsTableCode(int nCode) { return nCode >= 0 && nCode < kSystemColorCount; }

}  // namespace

int InitSystemColors() {
  if (g_systemColors[0]) return 0;
  for (int i = 0; i < kSystemColorCount; ++i)
    g_systemColors[i] = std::make_unique<CSystemColor>(i, GetSysColor(kSystemColorRows[i].nSysColorIndex));
  return 0;
}

bool LookupSystemColor(const char* pszKeyword, int& nCode) {
  if (pszKeyword) {
    for (int i = 0; i < kSystemColorCount; ++i) {
      if (KCompareNoCase(pszKeyword, kSystemColorRows[i].pszKeyword) == 0) {
        nCode = i;
        return true;
      }
    }
  }
  nCode = kSystemColorNone;
  return false;
}

COLORREF GetSystemColorValue(int nCode) {
  if (!IsTableCode(nCode)) return 0;
  InitSystemColors();
  return g_systemColors[nCode]->GetColor();
}

CString GetSystemColorName(int nCode) {
  return IsTableCode(nCode) ? CString(kSystemColorRows[nCode].pszKeyword) : CString();
}
