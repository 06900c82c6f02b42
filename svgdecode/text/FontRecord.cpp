/*
 * Turns SVG font properties into a logical font record and measures single characters with it.
 * Both ways in, one from a style table and one from a property set, gather the same five
 * properties and pass them to one builder. The record's height is fixed, so the font size travels
 * beside it in dSize and is applied as a scale when glyphs are measured. A missing or unusable
 * family falls back to Arial.
 */
#include "svgdecode/text/FontRecord.h"

#include <cmath>
#include <cstring>
#include <string>

#include "kgdi/CKGdiFont.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/FontSize.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorFontStyleValue.h"
#include "svgdecode/values/CVectorFontWeightValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// lfFaceName holds 32 characters, the last kept for the terminating zero.
constexpr int kMaxFaceLength = 31;
constexpr int kItalicCode = 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

// The five font properties, each possibly null.
struct SFontProperties {
  // Borrowed pointers: whoever fills this keeps the properties alive until the record is built.
  VIVectorProperty* pFamily;
  VIVectorProperty* pSize;
  VIVectorProperty* pStyle;
  VIVectorProperty* pWeight;
  VIVectorProperty* pDecoration;
};

LOGFONTA MakeLogFont(const SFontProperties& p, double& dSize) {
  LOGFONTA record{};
  record.lfHeight = -1000;
  record.lfCharSet = 1;
  record.lfOutPrecision = 4;
  record.lfClipPrecision = 16;
  record.lfQuality = 1;

  CString strFamilies;
  if (TComPtr<VIVectorStringValue> family = KQueryPropertyValue<VIVectorStringValue>(p.pFamily))
    strFamilies = family->GetString();
  const CString strFace = GetFirstFontFamily(strFamilies);
  // strncpy writes no terminator after a full 31 characters; the zeroed record supplies it.
  std::strncpy(record.lfFaceName, static_cast<const char*>(strFace), kMaxFaceLength);

  // A relative size is taken against the medium size: the record has no parent to ask.
  if (double d = 0; KResolveFontSize(p.pSize, kMediumFontSize, nullptr, d)) dSize = std::round(d);

  if (TComPtr<VIVectorFontStyleValue> style = KQueryPropertyValue<VIVectorFontStyleValue>(p.pStyle))
    record.lfItalic = style->GetValue() == kItalicCode ? 1 : 0;
  // Without a weight property lfWeight stays 0; a property whose value is not a font weight gives
  // code -1 and so 400.
  if (p.pWeight) {
    TComPtr<VIVectorFontWeightValue> weight = KQueryPropertyValue<VIVectorFontWeightValue>(p.pWeight);
    record.lfWeight = KFontWeightOfCode(weight ? weight->GetValue() : -1);
  }
  if (TComPtr<VIVectorTextDecorationValue> decoration =
          KQueryPropertyValue<VIVectorTextDecorationValue>(p.pDecoration))
    record.lfUnderline = KDecorationHasUnderline(decoration->GetValue()) ? 1 : 0;
  return record;
}

}  // namespace

CString GetFirstFontFamily(const CString& strFamilies) {
  std::string text = static_cast<const char*>(strFamilies);
  if (const std::size_t nComma = text.find(','); nComma != std::string::npos) text.resize(nComma);
  std::size_t nBegin = 0, nEnd = text.size();
  while (nBegin < nEnd && IsBlank(text[nBegin])) ++nBegin;
  while (nEnd > nBegin && IsBlank(text[nEnd - 1])) --nEnd;
  text = text.substr(nBegin, nEnd - nBegin);
  // Quotes go after the trim, so blanks inside them stay: 'Open Sans' , serif gives Open Sans. The
  // size test keeps a lone quote from matching as both ends.
  if (text.size() >= 2 && IsQuote(text.front()) && IsQuote(text.back()))
    text = text.substr(1, text.size() - 2);
  if (text.empty() || text.size() > kMaxFaceLength) return CString("Arial");
  return CString(text.c_str());
}

int KFontWeightOfCode(int nCode) {
  switch (nCode) {
    case 1: return 700;
    case 2: return 800;
    case 3: return 300;
    default: break;
  }
  // Code 4 gives 100 and code 12 gives 900.
  if (nCode >= 4 && nCode <= 12) return (nCode - 3) * 100;
  return 400;
}

LOGFONTA MakeLogFontFromStyle(const SVectorStyleTable& style, double& dSize) {
  return MakeLogFont({style.pSlots[kStyleFontFamily], style.pSlots[kStyleFontSize],
                      style.pSlots[kStyleFontStyle], style.pSlots[kStyleFontWeight],
                      style.pSlots[kStyleTextDecoration]},
                     dSize);
}

// aFound holds the references while MakeLogFont uses the raw pointers. aIds must keep the field
// order of SFontProperties, since the entries are passed by position. A null set leaves all five
// null, which gives Arial and weight 0.
LOGFONTA MakeLogFontFromProperties(VIVectorProperties* pProperties, double& dSize) {
  TComPtr<VIVectorProperty> aFound[5];
  const int aIds[] = {kAttrFontFamily, kAttrFontSize, kAttrFontStyle, kAttrFontWeight,
                      kAttrTextDecoration};
  if (pProperties)
    for (int i = 0; i < 5; ++i) aFound[i] = pProperties->FindProperty(aIds[i], kPropertyKindAll);
  return MakeLogFont({aFound[0].Get(), aFound[1].Get(), aFound[2].Get(), aFound[3].Get(), aFound[4].Get()},
                     dSize);
}

bool KGlyphMetricsOf(char32_t character, VIVectorProperties* pProperties, KGlyphMetrics& out) {
  if (!pProperties) return false;
  double dSize = 0;
  const LOGFONTA record = MakeLogFontFromProperties(pProperties, dSize);
  CKGdiFontRef font(&record);
  font.SetScale(dSize);
  const KGlyphMetrics* m = font.GetGlyphMetrics(character);
  // Copied while the font that supplied the metrics is still in scope; without metrics out is
  // untouched.
  if (m) out = *m;
  return m != nullptr;
}

SIZE MeasureChar(char32_t character, VIVectorProperties* pProperties) {
  SIZE out{0, 0};
  KGlyphMetrics m{};
  if (KGlyphMetricsOf(character, pProperties, m)) {
    // Rounding term by term can differ from rounding the sum: 0.5 and 10.5 give 1 + 11 = 12, not
    // 11.
    out.cx = std::lround(m.originX) + std::lround(m.advanceX);
    out.cy = std::lround(m.originY) + std::lround(m.advanceY);
  }
  return out;
}
