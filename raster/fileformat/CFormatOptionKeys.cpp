/*
 * Builds a format's options record from three tables: where each option lies in the record, which
 * options a format has in which direction and with what defaults, and the short names that prefix
 * the profile keys. LoadOptions runs the whole sequence. SetDefaults marks the applicable options
 * and fills a separate defaults record, SetSection stores the section and prefix as members, and
 * ApplyProfile asks the hook for each marked option and stores the answer. The key-reading methods
 * rely on those two members, so SetSection has to run before them.
 */
#include "raster/fileformat/CFormatOptionKeys.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/KResult.h"
#include "raster/fileformat/VFileFmtAppHook.h"

namespace {

enum EOptionKind { kInteger, kFlag, kFloat };

// The offset counts bytes from the start of SFormatOptions and must match that record's layout,
// because values are copied there without naming its members. ReadVectorData and WriteVectorData
// share offset 44; the default rows mark one for reading and the other for writing, so the two do
// not collide.
struct SOption {
  const char* pszSuffix;
  int nOffset;
  int nWidth;
  EOptionKind kind;
};

// By option index.
constexpr SOption kOptions[kFormatOptionCount] = {
    {"Depth", 42, 1, kInteger},         {"ColorOrder", 35, 1, kFlag},       {"CompressionFactor", 20, 2, kInteger},
    {"CompressionMath", 16, 4, kInteger}, {"Compression", 12, 4, kInteger}, {"Header", 37, 1, kFlag},
    {"HeaderLength", 38, 4, kInteger},  {"Interlace", 33, 1, kFlag},        {"Interleaving", 36, 1, kFlag},
    {"InvertLines", 34, 1, kFlag},      {"LoadSize", 53, 4, kInteger},      {"Monochrome", 31, 1, kFlag},
    {"OptimizeSize", 57, 1, kFlag},     {"Planes", 27, 4, kInteger},        {"Preview", 32, 1, kFlag},
    {"Prompt", 43, 1, kFlag},           {"ReqFitsFilter", 629, 4, kInteger}, {"ReqFitsCValue", 633, 4, kFloat},
    {"ReqHeight", 49, 4, kInteger},     {"ReqWidth", 45, 4, kInteger},      {"Variant", 8, 4, kInteger},
    {"Version", 625, 2, kInteger},      {"PageSizeX1", 58, 4, kFloat},      {"PageSizeX2", 62, 4, kFloat},
    {"PageSizeY1", 66, 4, kFloat},      {"PageSizeY2", 70, 4, kFloat},      {"Resolution", 74, 4, kInteger},
    {"Antialias", 78, 4, kFlag},        {"ReturnAlpha", 82, 4, kFlag},      {"ReadVectorData", 44, 1, kFlag},
    {"WriteVectorData", 44, 1, kFlag},  {"ReadSmoothVectorData", 641, 1, kFlag}};

// These values index both kOptions and the applicable flags, so a new option needs the same
// position here and in kOptions.
enum : int {
  kDepth = 0, kColorOrder, kCompressionFactor, kCompressionMath, kCompression, kHeader, kHeaderLength, kInterlace,
  kInterleaving, kInvertLines, kLoadSize, kMonochrome, kOptimizeSize, kPlanes, kPreview, kPrompt, kReqFitsFilter,
  kReqFitsCValue, kReqHeight, kReqWidth, kVariant, kVersion, kPageSizeX1, kPageSizeX2, kPageSizeY1, kPageSizeY2,
  kResolution, kAntialias, kReturnAlpha, kReadVectorData, kWriteVectorData, kReadSmoothVectorData
};

// A double holds integers such as -1 and page sizes such as 8.5 exactly; the option's kind decides
// the conversion. A listed value of 0 still matters, since being listed is what makes the profile
// get asked.
struct SDefault {
  int nOption;
  double dValue;
};

// Several rows can match one format, and their options add up: reading id 103 takes five from the
// row for both directions and two from the read row, seven in all.
struct SDefaultRow {
  std::initializer_list<int> ids;
  int nDirection;  // -1: both
  std::initializer_list<SDefault> defaults;
};

const SDefaultRow kDefaultRows[] = {
    {{1, 6}, 1, {{kCompression, 1}, {kVariant, 11}}},
    {{7, 37}, 0, {{kPrompt, 1}, {kReqHeight, 100}, {kReqWidth, 100}, {kReadVectorData, 1}, {kReadSmoothVectorData, 1}}},
    {{7, 37}, 1, {{kWriteVectorData, 1}}},
    {{8}, 0, {{kVariant, 152}, {kPrompt, 1}, {kPageSizeX1, 0.0}, {kPageSizeX2, 8.5}, {kPageSizeY1, 0.0},
              {kPageSizeY2, 11.0}, {kResolution, 72}, {kAntialias, 1}, {kReturnAlpha, 1}}},
    {{8}, 1, {{kMonochrome, 1}, {kPreview, 1}}},
    {{9}, 1, {{kCompressionFactor, 15}, {kCompression, 2}}},
    {{10}, 1, {{kInterlace, 0}, {kVariant, 41}}},
    {{11, 19, 39}, 1, {{kCompression, 2}}},
    {{17}, 1, {{kCompressionFactor, 15}, {kCompressionMath, 0}, {kVariant, 70}}},
    {{20}, 1, {{kHeader, 0}}},
    {{22, 25, 29}, 1, {{kVariant, 90}}},
    {{23}, 0, {{kLoadSize, -1}, {kPrompt, 1}}},
    {{24}, 1, {{kVariant, 82}}},
    {{28}, 1, {{kInterlace, 0}, {kOptimizeSize, 1}}},
    {{31}, 1, {{kCompression, 8}, {kVersion, 5}}},
    {{33}, 1, {{kVariant, 100}}},
    {{34}, 1, {{kPlanes, 2}}},
    {{35}, 1, {{kDepth, 24}, {kCompression, 2}}},
    {{36}, 1, {{kCompression, 9}, {kPlanes, 1}}},
    {{38}, 1, {{kVariant, 130}}},
    {{103}, -1, {{kColorOrder, 1}, {kHeaderLength, 0}, {kInterleaving, 1}, {kInvertLines, 0}, {kPlanes, 4}}},
    {{103}, 0, {{kReqHeight, 100}, {kReqWidth, 100}}},
};

struct SShortName {
  int nId;
  const char* pszName;
};

// Ids 22 and 25 share a prefix and therefore the same profile keys. An id in kDefaultRows needs a
// name here, or ApplyProfile fails at its first marked option.
constexpr SShortName kShortNames[] = {
    {1, "BMP"},  {6, "DIB"},  {7, "EMF"},  {8, "EPS"},  {9, "FPX"},  {10, "GIF"},   {11, "IFF"},  {17, "JPG"},  {19, "LBM"},
    {20, "MAC"}, {22, "PBM"}, {23, "PCD"}, {24, "PCX"}, {25, "PBM"}, {28, "PNG"},   {29, "PPM"},  {31, "QRT"},  {33, "RLE"},
    {34, "SCT"}, {35, "TGA"}, {36, "TIFF"}, {37, "WMF"}, {38, "WPG"}, {39, "RGB"}, {103, "RAW"}};

BYTE* Place(SFormatOptions* pOptions, int nIndex) {
  return reinterpret_cast<BYTE*>(pOptions) + kOptions[nIndex].nOffset;
}

// Stores an integer at the option's place and width; 0/1 options store 0 or 1.
void StoreInt(SFormatOptions* pOptions, int nIndex, int nValue) {
  const SOption& o = kOptions[nIndex];
  // Normalised before narrowing: 256 becomes 1, whereas its low byte alone would be 0.
  if (o.kind == kFlag) nValue = nValue != 0;
  BYTE* p = Place(pOptions, nIndex);
  if (o.nWidth == 1) {
    *p = static_cast<BYTE>(nValue);
  } else if (o.nWidth == 2) {
    auto v = static_cast<std::int16_t>(nValue);
    // Offsets such as 625 are not aligned for the value's type, so the bytes are copied instead of
    // written through a cast pointer.
    std::memcpy(p, &v, 2);
  } else {
    auto v = static_cast<std::int32_t>(nValue);
    std::memcpy(p, &v, 4);
  }
}

int LoadInt(const SFormatOptions* pOptions, int nIndex) {
  const SOption& o = kOptions[nIndex];
  const BYTE* p = reinterpret_cast<const BYTE*>(pOptions) + o.nOffset;
  // One-byte options come back unsigned, 0 to 255, while wider ones keep their sign, so LoadSize's
  // default of -1 survives the round trip.
  if (o.nWidth == 1) return *p;
  if (o.nWidth == 2) {
    std::int16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void StoreFloat(SFormatOptions* pOptions, int nIndex, float fValue) { std::memcpy(Place(pOptions, nIndex), &fValue, 4); }

float LoadFloat(const SFormatOptions* pOptions, int nIndex) {
  float f;
  std::memcpy(&f, reinterpret_cast<const BYTE*>(pOptions) + kOptions[nIndex].nOffset, 4);
  return f;
}

// The number at the start of a text, as the C library's atof reads it in the C locale: 0 when
// there is none; the conversion stops at the first character that does not belong.
double LeadingNumber(const std::string& s) {
  // from_chars accepts neither leading blanks nor a plus sign, so both are consumed by hand first.
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  bool bNegative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) bNegative = s[i++] == '-';
  double d = 0.0;
  auto result = std::from_chars(s.data() + i, s.data() + s.size(), d, std::chars_format::general);
  // A number outside the range of a double ends here too and gives 0.
  if (result.ec != std::errc()) return 0.0;
  return bNegative ? -d : d;
}

}  // namespace

int FormatShortName(int nFormatId, CString* pstrName) {
  if (!pstrName) return KMakeError(kResultBadArgument);
  for (const SShortName& s : kShortNames) {
    if (s.nId == nFormatId) {
      *pstrName = s.pszName;
      return kResultOk;
    }
  }
  pstrName->Empty();
  return KMakeError(kResultBadArgument);
}

// A format and direction without a row still succeed, with all flags 0; reading JPG is such a
// case. The defaults record may be null when the flags are all the caller wants.
int CFormatOptionKeys::SetDefaults(int nDirection, int* pnFormatId, BYTE* pApplicable, SFormatOptions* pDefaults) {
  if (!pnFormatId || !pApplicable) return KMakeError(kResultBadArgument);
  std::memset(pApplicable, 0, kFormatOptionCount);
  if (pDefaults) {
    std::memset(pDefaults, 0, sizeof *pDefaults);
    pDefaults->nSize = kFormatOptionsTag;
  }
  // The swap comes before the lookup and goes back through the pointer, so the caller builds its
  // keys from the same id whose defaults were chosen.
  if (nDirection == kDirectionRead && *pnFormatId == keFileFormatEMF) *pnFormatId = keFileFormatWMF;
  for (const SDefaultRow& row : kDefaultRows) {
    bool bId = false;
    for (int nId : row.ids) bId = bId || nId == *pnFormatId;
    if (!bId || (row.nDirection != -1 && row.nDirection != nDirection)) continue;
    for (const SDefault& d : row.defaults) {
      pApplicable[d.nOption] = 1;
      if (!pDefaults) continue;
      if (kOptions[d.nOption].kind == kFloat)
        StoreFloat(pDefaults, d.nOption, static_cast<float>(d.dValue));
      else
        StoreInt(pDefaults, d.nOption, static_cast<int>(d.dValue));
    }
  }
  if (pDefaults) pDefaults->nFormatId = *pnFormatId;
  return kResultOk;
}

// A given section text wins, and the direction is then not checked. When the call fails, the
// stored id and prefix stay as they were.
int CFormatOptionKeys::SetSection(int nDirection, const char* pszSection, int nFormatId) {
  if (pszSection)
    m_strSection = pszSection;
  else if (nDirection == kDirectionRead)
    m_strSection = "Decoding";
  else if (nDirection == kDirectionWrite)
    m_strSection = "Encoding";
  else
    return KMakeError(kResultBadArgument);
  m_nFormatId = nFormatId;
  // An id without a short name leaves the prefix empty and is no error here; OptionKey reports it
  // once a key is asked for.
  FormatShortName(nFormatId, &m_strPrefix);
  return kResultOk;
}

int CFormatOptionKeys::OptionKey(int nIndex, CString* pstrKey) const {
  if (!pstrKey) return KMakeError(kResultBadArgument);
  pstrKey->Empty();
  if (m_strPrefix.IsEmpty() || nIndex < 0 || nIndex >= kFormatOptionCount) return KMakeError(kResultBadArgument);
  *pstrKey = m_strPrefix + kOptions[nIndex].pszSuffix;
  return kResultOk;
}

int CFormatOptionKeys::ReadIntOption(vcFileFmtAppHook* pHook, int nIndex, int nDefault, int* pnValue) const {
  CString strKey;
  int nResult = OptionKey(nIndex, &strKey);
  if (nResult != kResultOk) return nResult;
  if (!pHook || !pnValue || m_strSection.IsEmpty()) return KMakeError(kResultBadArgument);
  *pnValue = pHook->GetProfileInt(m_strSection.c_str(), strKey.c_str(), nDefault);
  return kResultOk;
}

int CFormatOptionKeys::ReadFloatOption(vcFileFmtAppHook* pHook, int nIndex, float fDefault, float* pfValue) const {
  CString strKey;
  int nResult = OptionKey(nIndex, &strKey);
  if (nResult != kResultOk) return nResult;
  if (!pHook || !pfValue || m_strSection.IsEmpty()) return KMakeError(kResultBadArgument);
  // The hook takes its default as text. Ten significant digits are enough to tell any two floats
  // apart, so the default does not lose precision on the way.
  char szDefault[40];
  std::snprintf(szDefault, sizeof szDefault, "%.10g", static_cast<double>(fDefault));
  CString strValue = pHook->GetProfileString(m_strSection.c_str(), strKey.c_str(), szDefault);
  *pfValue = static_cast<float>(LeadingNumber(strValue));
  return kResultOk;
}

// Stops at the first failure, with the options before it already stored. Unmarked options keep
// what pOptions held, and with none marked the hook is not touched, so it may then be null.
int CFormatOptionKeys::ApplyProfile(vcFileFmtAppHook* pHook, const BYTE* pApplicable, const SFormatOptions* pDefaults,
                                    SFormatOptions* pOptions) const {
  if (!pApplicable || !pDefaults || !pOptions) return KMakeError(kResultBadArgument);
  // Holds each index from 0 to 31 once, with 18 to 20 ahead of 16 and 17; this is the order in
  // which the hook is asked.
  static const int kOrder[kFormatOptionCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                 18, 19, 20, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  for (int nIndex : kOrder) {
    if (!pApplicable[nIndex]) continue;
    int nResult;
    if (kOptions[nIndex].kind == kFloat) {
      float f = 0.0f;
      nResult = ReadFloatOption(pHook, nIndex, LoadFloat(pDefaults, nIndex), &f);
      if (nResult == kResultOk) StoreFloat(pOptions, nIndex, f);
    } else {
      int n = 0;
      nResult = ReadIntOption(pHook, nIndex, LoadInt(pDefaults, nIndex), &n);
      if (nResult == kResultOk) StoreInt(pOptions, nIndex, n);
    }
    if (nResult != kResultOk) return nResult;
  }
  return kResultOk;
}

// Writing JPG, for example, marks CompressionFactor, CompressionMath and Variant with defaults 15,
// 0 and 70. If the hook answers 40 for JPGCompressionFactor under "Encoding", 40 goes into the two
// bytes at offset 20 in place of 15.
int CFormatOptionKeys::LoadOptions(vcFileFmtAppHook* pHook, int nDirection, int nFormatId, SFormatOptions* pOptions,
                                   const char* pszSection) {
  if (!pOptions) return KMakeError(kResultBadArgument);
  std::memset(pOptions, 0, sizeof *pOptions);
  pOptions->nSize = kFormatOptionsTag;
  pOptions->nFormatId = nFormatId;
  BYTE applicable[kFormatOptionCount];
  SFormatOptions defaults;
  int nResult = SetDefaults(nDirection, &nFormatId, applicable, &defaults);
  if (nResult != kResultOk) return nResult;
  // Written again because SetDefaults may have changed EMF to WMF; the changed id also picks the
  // key prefix below.
  pOptions->nFormatId = nFormatId;
  if (nFormatId == keFileFormatJPG && nDirection == kDirectionWrite) {
    pOptions->nJpgWriteFlag = 1;
    pOptions->nJpgWriteWord = 0;
  }
  nResult = SetSection(nDirection, pszSection, nFormatId);
  if (nResult != kResultOk) return nResult;
  return ApplyProfile(pHook, applicable, &defaults, pOptions);
}
