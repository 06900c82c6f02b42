/*
 * Turns a font-size property into user units, trying its current value (animated before base) as a
 * number, then a length, then a keyword. Relative forms scale the parent size passed in, so the
 * caller must have resolved that first. The keyword test accepts the same words as the resolver,
 * and both read one table for the absolute ones.
 */
#include "svgdecode/core/FontSize.h"

#include <cmath>
#include <cstring>

#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

constexpr double kStep = 1.2;

// The absolute keywords, smallest first, with their steps from medium.
struct SKeyword {
  const char* pszText;
  int nStep;
};
constexpr SKeyword kKeywords[] = {{"xx-small", -3}, {"x-small", -2}, {"small", -1}, {"medium", 0},
                                  {"large", 1},     {"x-large", 2},  {"xx-large", 3}};

}  // namespace

bool KIsFontSizeKeyword(const char* pszText) {
  if (!pszText) return false;
  for (const SKeyword& k : kKeywords)
    if (std::strcmp(k.pszText, pszText) == 0) return true;
  return std::strcmp(pszText, "larger") == 0 || std::strcmp(pszText, "smaller") == 0 ||
         std::strcmp(pszText, "inherit") == 0;
}

bool KResolveFontSize(VIVectorProperty* pProperty, double dParentSize, const CVectorUnitContext* pUnits,
                      double& dOut) {
  if (TComPtr<VIVectorRealValue> real = KQueryCurrentValue<VIVectorRealValue>(pProperty)) {
    dOut = real->GetValue();
    return true;
  }
  if (TComPtr<VIVectorLengthValue> length = KQueryCurrentValue<VIVectorLengthValue>(pProperty)) {
    CKLength l;
    length->GetLength(l);
    switch (l.Unit()) {
      case kUnitEm:
      case kUnitEx: dOut = l.Value() * dParentSize; break;  // ex is em, as in the unit context
      // The value counts in hundredths: 150 % of a parent size of 20 gives 150 * 20 / 100 = 30.
      case kUnitPercent: dOut = l.Value() * dParentSize / 100; break;
      default: {
        // Stands in when the caller passes no context, so the remaining units still convert.
        const CVectorUnitContext units;
        dOut = (pUnits ? pUnits : &units)->ToUserUnits(l.Value(), l.Unit(), 0);
        break;
      }
    }
    return true;
  }
  if (TComPtr<VIVectorStringValue> text = KQueryCurrentValue<VIVectorStringValue>(pProperty)) {
    // Holds the characters that psz points into until the comparisons are done.
    const CString strText = text->GetString();
    const char* psz = strText;
    for (const SKeyword& k : kKeywords)
      if (std::strcmp(k.pszText, psz) == 0) {
        // x-large is two steps up, 12 * 1.2 * 1.2 = 17.28; xx-small is three down, 12 / 1.728,
        // about 6.94.
        dOut = kMediumFontSize * std::pow(kStep, k.nStep);
        return true;
      }
    if (std::strcmp(psz, "larger") == 0) dOut = dParentSize * kStep;
    else if (std::strcmp(psz, "smaller") == 0) dOut = dParentSize / kStep;
    else if (std::strcmp(psz, "inherit") == 0) dOut = dParentSize;
    else return false;
    return true;
  }
  return false;
}
