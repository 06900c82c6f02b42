/*
 * Holds the layout choices for written text, turns them into indentation and line-end strings, and
 * moves them to and from a profile section. Values are not checked when set or read; the string
 * builders instead treat counts of zero or less as nothing to write.
 */
#include "svgdecode/writer/CEncodeOptions.h"

#include "platform/KResult.h"
#include "svgdecode/writer/VEncodeProfile.h"

namespace {

const char kSection[] = "EncodeOptions";

}  // namespace

CEncodeOptions::CEncodeOptions()
    : m_nUseCSS(kUseXml),
      m_nColBreak(80),
      m_nTabSpacing(1),
      m_nSpacing(0),
      m_nColor(kColorRgb),
      m_nIndent(1),
      m_nNewline(0),
      m_strNewlineText("\n"),
      m_bOmitDocType(false) {}

// Number and text must change together, since writers take the text and the profile stores the
// number.
void CEncodeOptions::SetNewline(int n) {
  m_nNewline = n;
  m_strNewlineText = n != 0 ? "\r\n" : "\n";
}

CString CEncodeOptions::GetTabIndent() const {
  if (m_nIndent != 1 || m_nTabSpacing <= 0) return CString();
  return CString(std::string(static_cast<size_t>(m_nTabSpacing), '\t'));
}

CString CEncodeOptions::GetSpaceIndent() const {
  if (m_nSpacing <= 0) return CString();
  return CString(std::string(static_cast<size_t>(m_nSpacing), ' '));
}

// With one tab and two blanks per unit, depth 3 gives three tabs and two blanks when Indent is 1,
// and six blanks when it is 0. Other Indent values give an empty string.
CString CEncodeOptions::GetIndentString(int nDepth) const {
  CString out;
  if (nDepth <= 0) return out;
  const CString strTab = GetTabIndent();
  const CString strSpace = GetSpaceIndent();
  // Nothing to repeat costs nothing, however deep the line.
  if (!strTab.IsEmpty())
    for (int i = 0; i < nDepth; ++i) out += strTab;
  if (m_nIndent == 1) {
    out += strSpace;
  } else if (m_nIndent == 0 && !strSpace.IsEmpty()) {
    for (int i = 0; i < nDepth; ++i) out += strSpace;
  }
  return out;
}

void CEncodeOptions::ReadProfile(const VEncodeProfile& profile) {
  // The order of the entries is the order the application has always read them in.
  m_nColor = profile.GetProfileInt(kSection, "Color", kColorRgb);
  m_nColBreak = profile.GetProfileInt(kSection, "ColBreak", 80);
  m_nIndent = profile.GetProfileInt(kSection, "Indent", 1);
  m_nSpacing = profile.GetProfileInt(kSection, "Spacing", 0);
  m_nTabSpacing = profile.GetProfileInt(kSection, "TabSpacing", 1);
  SetNewline(profile.GetProfileInt(kSection, "Newline", 0));
  // The default differs from the constructor's: a profile without this entry switches a fresh
  // record from 0 to 1.
  m_nUseCSS = profile.GetProfileInt(kSection, "UseCSS", kUseCss);
}

int CEncodeOptions::WriteProfile(VEncodeProfile& profile) const {
  const struct {
    const char* pszEntry;
    int nValue;
  } aEntries[] = {{"Color", m_nColor},           {"ColBreak", m_nColBreak}, {"Indent", m_nIndent},
                  {"Spacing", m_nSpacing},       {"TabSpacing", m_nTabSpacing},
                  {"Newline", m_nNewline},       {"UseCSS", m_nUseCSS}};
  int nResult = kResultOk;
  for (const auto& entry : aEntries) {
    int n = profile.WriteProfileInt(kSection, entry.pszEntry, entry.nValue);
    // A failed entry does not stop the loop, so the remaining values are still offered to the
    // profile.
    if (n != kResultOk && nResult == kResultOk) nResult = n;
  }
  return nResult;
}
