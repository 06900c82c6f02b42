#include "app/shell/SourceViewConfig.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/FileExists.h"
#include "platform/files/KReplaceFile.h"
#include "platform/settings/CSettingsStore.h"

namespace {

constexpr const char* kFileName = "Sorvale.ini";

struct SConfigState {
  std::string strProfileFolder, strUserFolder, strDataFolder;
  bool bRead = false;
  std::string strReadPath;
  SEditorStyles styles;
};

SConfigState& State() {
  static SConfigState state;
  return state;
}

bool FileExists(const std::string& strPath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(strPath, ec);
}

unsigned ParseColour(const std::string& strText, unsigned crDefault) {
  int r = 0, g = 0, b = 0;
  if (std::sscanf(strText.c_str(), "%d,%d,%d", &r, &g, &b) != 3) return crDefault;
  auto clamp = [](int n) { return static_cast<unsigned>(n < 0 ? 0 : n > 255 ? 255 : n); };
  return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

std::string ColourText(unsigned cr) {
  return std::to_string(cr & 0xFF) + "," + std::to_string((cr >> 8) & 0xFF) + "," + std::to_string((cr >> 16) & 0xFF);
}

// What the file may ask for: the editor has 256 lexer styles to colour, so no more groups than
// that, and no more styles in one group; a tab of 1 to 32 columns; the font sizes the font
// dialog offers.
constexpr int kMaxColorGroups = kEditorStyleCount;
constexpr int kMaxTabSize = 32;
constexpr int kMinFontSize = 4, kMaxFontSize = 96;

// The style numbers of a comma-separated list, each style the editor has once, in the order
// listed; "selection" sets bSelection. Once every style is listed the rest is not read.
std::vector<int> ReadLexerStyles(const std::string& strList, bool& bSelection) {
  std::vector<int> styles;
  std::bitset<kEditorStyleCount> listed;
  size_t nStart = 0;
  while (nStart <= strList.size() && (styles.size() < listed.size() || !bSelection)) {
    size_t nEnd = strList.find(',', nStart);
    if (nEnd == std::string::npos) nEnd = strList.size();
    const std::string strItem = strList.substr(nStart, std::min<size_t>(nEnd - nStart, 32));
    nStart = nEnd + 1;
    int nStyle = 0;
    if (strItem == "selection") {
      bSelection = true;
    } else if (std::sscanf(strItem.c_str(), "%d", &nStyle) == 1 && nStyle >= 0 && nStyle < kEditorStyleCount &&
               !listed.test(static_cast<size_t>(nStyle))) {
      listed.set(static_cast<size_t>(nStyle));
      styles.push_back(nStyle);
    }
  }
  return styles;
}

}  // namespace

SEditorStyles KReadEditorStyles(const CSettingsStore& store) {
  SEditorStyles styles;
  // A value out of range is brought to the nearest one allowed; none at all (0 or less) gives
  // the default.
  const int nTabSize = store.GetProfileInt("Editor", "TabSize", styles.nTabSize);
  if (nTabSize > 0) styles.nTabSize = std::min(nTabSize, kMaxTabSize);
  styles.strFace = store.GetProfileString("Font", "FaceName", styles.strFace.c_str());
  const int nSize = store.GetProfileInt("Font", "Size", styles.nSize);
  if (nSize > 0) styles.nSize = std::clamp(nSize, kMinFontSize, kMaxFontSize);
  styles.bItalic = store.GetProfileInt("Font", "Italic", 0) != 0;
  styles.bBold = store.GetProfileInt("Font", "Bold", 0) != 0;
  const int nGroups = std::min(store.GetProfileInt("ColorGroups", "NumGroups", 0), kMaxColorGroups);
  std::set<std::string> sections;
  for (int i = 1; i <= nGroups; ++i) {
    SEditorColorGroup group;
    group.strSection = store.GetProfileString("ColorGroups", ("Group" + std::to_string(i)).c_str(), "");
    // A group the list does not name has nothing to read; a section is one group, read once.
    if (group.strSection.empty() || !sections.insert(group.strSection).second) continue;
    const char* pszSection = group.strSection.c_str();
    group.strName = store.GetProfileString(pszSection, "DisplayName", pszSection);
    group.bConfigurable = store.GetProfileInt(pszSection, "Configurable", 1) != 0;
    group.crFore = ParseColour(store.GetProfileString(pszSection, "Foreground", ""), group.crFore);
    group.crBack = ParseColour(store.GetProfileString(pszSection, "Background", ""), group.crBack);
    group.bForeAuto = store.GetProfileInt(pszSection, "ForeColorAutomatic", 0) != 0;
    group.bBackAuto = store.GetProfileInt(pszSection, "BackColorAutomatic", 0) != 0;
    group.styles = ReadLexerStyles(store.GetProfileString(pszSection, "LexerStyles", ""), group.bSelection);
    styles.groups.push_back(std::move(group));
  }
  return styles;
}

void KWriteEditorStyles(const SEditorStyles& styles, CSettingsStore& store) {
  store.WriteProfileInt("Editor", "TabSize", styles.nTabSize);
  store.WriteProfileString("Font", "FaceName", styles.strFace.c_str());
  store.WriteProfileInt("Font", "Size", styles.nSize);
  store.WriteProfileInt("Font", "Italic", styles.bItalic ? 1 : 0);
  store.WriteProfileInt("Font", "Bold", styles.bBold ? 1 : 0);
  for (const SEditorColorGroup& group : styles.groups) {
    const char* pszSection = group.strSection.c_str();
    store.WriteProfileString(pszSection, "Foreground", ColourText(group.crFore).c_str());
    store.WriteProfileString(pszSection, "Background", ColourText(group.crBack).c_str());
    store.WriteProfileInt(pszSection, "ForeColorAutomatic", group.bForeAuto ? 1 : 0);
    store.WriteProfileInt(pszSection, "BackColorAutomatic", group.bBackAuto ? 1 : 0);
  }
}

void KSetSourceViewConfigFolders(const std::string& strProfileFolder, const std::string& strUserFolder,
                                 const std::string& strDataFolder) {
  SConfigState& state = State();
  const unsigned nVersion = state.styles.nVersion;
  state = SConfigState();
  state.strProfileFolder = strProfileFolder;
  state.strUserFolder = strUserFolder;
  state.strDataFolder = strDataFolder;
  state.styles.nVersion = nVersion + 1;
}

std::string KSourceViewConfigReadPath() {
  const SConfigState& state = State();
  for (const std::string* pFolder : {&state.strProfileFolder, &state.strUserFolder, &state.strDataFolder})
    if (!pFolder->empty() && FileExists(*pFolder + kFileName)) return *pFolder + kFileName;
  return std::string();
}

const SEditorStyles& KSourceViewStyles() {
  SConfigState& state = State();
  if (!state.bRead) {
    state.bRead = true;
    state.strReadPath = KSourceViewConfigReadPath();
    CSettingsStore store;
    if (!state.strReadPath.empty()) store.Open(state.strReadPath);
    const unsigned nVersion = state.styles.nVersion;
    state.styles = KReadEditorStyles(store);
    state.styles.nVersion = nVersion + 1;
  }
  return state.styles;
}

void KSetSourceViewStyles(const SEditorStyles& styles) {
  KSourceViewStyles();
  SConfigState& state = State();
  const unsigned nVersion = state.styles.nVersion;
  state.styles = styles;
  state.styles.nVersion = nVersion + 1;
}

bool KSaveSourceViewConfig() {
  const SConfigState& state = State();
  // The file goes where the next read looks first: the profile's folder when one is set.
  const std::string& strFolder = state.strProfileFolder.empty() ? state.strUserFolder : state.strProfileFolder;
  if (!state.bRead || strFolder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(strFolder, ec);
  const std::string strTarget = strFolder + kFileName;
  // What else the read file held goes along: the store starts from its text.
  std::string strText;
  if (!state.strReadPath.empty()) KReadRegularFile(state.strReadPath.c_str(), strText, strText.max_size());
  if (state.strReadPath != strTarget && KReplaceFileErrno(strTarget, strText.data(), strText.size()) != 0) return false;
  CSettingsStore store;
  if (!store.Open(strTarget)) return false;
  KWriteEditorStyles(state.styles, store);
  return FileExists(strTarget);
}
