#include "platform/ui/core/CDialogTemplate.h"

#include <algorithm>

#include "platform/dc/CDC.h"

namespace {

int g_nFloor = 0;
SIZE g_units{0, 0};  // measured once; {0, 0} until then

// x * n / d, rounded half away from zero.
LONG Scale(LONG x, LONG n, LONG d) {
  const long long p = static_cast<long long>(x) * n;
  return static_cast<LONG>(p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d));
}

}  // namespace

SIZE KGetDialogBaseUnits() {
  if (g_units.cx == 0) {
    // The average letter width, rounded, and the line height of the GUI font.
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{0, 0};
    CDC dc;
    if (!dc.GetTextExtentPoint32(kLetters, 52, &size) || size.cx <= 0 || size.cy <= 0) size = SIZE{6 * 52, 13};
    g_units = SIZE{std::max<LONG>(1, (size.cx / 26 + 1) / 2), size.cy};
  }
  return SIZE{g_units.cx, std::max<LONG>(g_units.cy, g_nFloor)};
}

int KSetDialogUnitFloor(int nMinCy) {
  const int nPrevious = g_nFloor;
  g_nFloor = std::max(0, nMinCy);
  g_units = SIZE{0, 0};  // the host may have changed the font too: measure again
  return nPrevious;
}

void KMapDialogRect(RECT* pRect) {
  const SIZE units = KGetDialogBaseUnits();
  pRect->left = Scale(pRect->left, units.cx, 4);
  pRect->right = Scale(pRect->right, units.cx, 4);
  pRect->top = Scale(pRect->top, units.cy, 8);
  pRect->bottom = Scale(pRect->bottom, units.cy, 8);
}
