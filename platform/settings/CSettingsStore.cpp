/*
 * Keeps named values in sections in memory and mirrors them to a text file. Open parses the file
 * into a vector of sections, each with a vector of entries; the vectors keep the order for
 * writing, while hash maps from folded names to positions serve the lookups. Reads go through Find
 * and convert the stored text, and the typed writers turn their value into text and pass it to
 * Write. Write changes memory first, then saves the whole file, and takes the change back if
 * saving fails. There is no locking, so threads that share a store must synchronise themselves.
 */
#include "platform/settings/CSettingsStore.h"

#include "platform/FileExists.h"
#include "platform/files/KReplaceFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Independent of the locale, and bytes of multi-byte UTF-8 characters pass unchanged; names that
// differ in the case of a non-ASCII letter stay distinct.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The name as the indexes key it: ASCII letters in lower case.
std::string Folded(std::string s) {
  for (char& c : s) c = FoldAscii(c);
  return s;
}

// Names are written without escaping, so a line break in one would split its line in the file.
bool HasLineBreak(const char* psz) {
  for (; *psz; ++psz)
    if (*psz == '\n' || *psz == '\r') return true;
  return false;
}

// Keeps a value on one line. The backslash has to be escaped too, or a text holding a backslash
// followed by n would come back as a line feed.
std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only the three known pairs are decoded; another backslash stays as it is, also one at the
    // very end. A hand-written C:\temp therefore reads unchanged, while C:\new gets a line feed.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == '\\' || n == 'n' || n == 'r') {
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// mkdir -p of the folder that holds strPath.
bool MakeParentFolders(const std::string& strPath) {
  std::size_t nSlash = strPath.find_last_of('/');
  // A bare file name or a file directly under the root has no folder to create.
  if (nSlash == std::string::npos || nSlash == 0) return true;
  std::string strFolder = strPath.substr(0, nSlash);
  // Creates every prefix that ends before a slash, then the whole folder: for /a/b/c.ini first /a,
  // then /a/b. Starting at 1 skips the leading slash, and a folder that already exists is no
  // error.
  for (std::size_t i = 1; i <= strFolder.size(); ++i) {
    if (i == strFolder.size() || strFolder[i] == '/') {
      std::string strPart = strFolder.substr(0, i);
      if (mkdir(strPart.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

}  // namespace

bool CSettingsStore::Open(const std::string& strPath) {
  m_strPath = strPath;
  m_sections.clear();
  m_index.clear();
  struct stat st;
  // A missing file counts as success with an empty store; another stat failure answers false. The
  // path is already set by then, so later writes go to it in both cases.
  if (stat(strPath.c_str(), &st) != 0) return errno == ENOENT;
  // Read only as a regular file: a FIFO or a device in its place is refused, never waited on.
  std::string strText;
  if (!KReadRegularFile(strPath.c_str(), strText, strText.max_size())) return false;
  Parse(strText);
  return true;
}

CSettingsStore::SSection* CSettingsStore::FindSection(const std::string& strFolded) {
  auto it = m_index.find(strFolded);
  return it == m_index.end() ? nullptr : &m_sections[it->second];
}

const CSettingsStore::SSection* CSettingsStore::FindSection(const std::string& strFolded) const {
  auto it = m_index.find(strFolded);
  return it == m_index.end() ? nullptr : &m_sections[it->second];
}

CSettingsStore::SSection& CSettingsStore::AddSection(const std::string& strName, const std::string& strFolded) {
  if (SSection* pSection = FindSection(strFolded)) return *pSection;
  // The size before the push is the position the new section gets, so both steps belong together.
  // The reference returned holds only until another section is added, since the vector may then
  // move.
  m_index.emplace(strFolded, m_sections.size());
  m_sections.push_back(SSection{strName, {}, {}});
  return m_sections.back();
}

// Lenient reader: blank lines, comments, lines without "=" and entries outside a section are
// skipped, and none of them makes it fail. A section that appears twice is merged into its first
// place.
void CSettingsStore::Parse(const std::string& strText) {
  SSection* pSection = nullptr;
  std::size_t nPos = 0;
  while (nPos < strText.size()) {
    std::size_t nEnd = strText.find_first_of("\r\n", nPos);
    if (nEnd == std::string::npos) nEnd = strText.size();
    std::string strLine = strText.substr(nPos, nEnd - nPos);
    nPos = nEnd;
    // CR and LF are each taken if present, in this order, so CRLF counts as one line end and a
    // lone CR or LF does too.
    if (nPos < strText.size() && strText[nPos] == '\r') ++nPos;
    if (nPos < strText.size() && strText[nPos] == '\n') ++nPos;

    std::string strTrimmed = Trim(strLine);
    if (strTrimmed.empty() || strTrimmed[0] == ';' || strTrimmed[0] == '#') continue;
    if (strTrimmed[0] == '[') {
      std::size_t nClose = strTrimmed.find(']');
      // Cleared before the header is checked, so entries below a header that is unclosed or has no
      // name are dropped and do not land in the section before it.
      pSection = nullptr;
      if (nClose == std::string::npos) continue;
      std::string strName = Trim(strTrimmed.substr(1, nClose - 1));
      if (!strName.empty()) pSection = &AddSection(strName, Folded(strName));
      continue;
    }
    // Searches the untrimmed line because blanks around a value belong to it. Only the first "="
    // separates: a=b=c is the entry a with the value b=c.
    std::size_t nEqual = strLine.find('=');
    if (!pSection || nEqual == std::string::npos) continue;
    std::string strName = Trim(strLine.substr(0, nEqual));
    if (strName.empty()) continue;
    std::string strValue = Unescape(strLine.substr(nEqual + 1));
    // A name read again keeps its first place and takes the later value.
    auto [it, bNew] = pSection->index.emplace(Folded(strName), pSection->entries.size());
    // For a new name the index already holds the end position, which this push must fill;
    // otherwise it->second is the place of the earlier entry.
    if (bNew)
      pSection->entries.push_back(SEntry{std::move(strName), std::move(strValue)});
    else
      pSection->entries[it->second].strValue = std::move(strValue);
  }
}

std::string CSettingsStore::Serialize() const {
  std::string out;
  for (const SSection& s : m_sections) {
    // An empty line between sections, none before the first.
    if (!out.empty()) out += '\n';
    out += '[' + s.strName + "]\n";
    for (const SEntry& e : s.entries) out += e.strName + '=' + Escape(e.strValue) + '\n';
  }
  return out;
}

bool CSettingsStore::Save() const {
  // A store without a path lives in memory, so there is nothing to write and the change stands.
  if (m_strPath.empty()) return true;
  // Folders are made on saving and not in Open, so merely reading settings creates nothing on
  // disk.
  if (!MakeParentFolders(m_strPath)) return false;
  std::string strText = Serialize();
  return KReplaceFile(m_strPath, strText.data(), strText.size());
}

// The pointer leads into the store's own entry; a later write can change or move that text, so
// callers copy it before writing.
const std::string* CSettingsStore::Find(const char* pszSection, const char* pszEntry) const {
  if (!pszSection || !pszEntry) return nullptr;
  const SSection* pSection = FindSection(Folded(pszSection));
  if (!pSection) return nullptr;
  auto it = pSection->index.find(Folded(pszEntry));
  return it == pSection->index.end() ? nullptr : &pSection->entries[it->second].strValue;
}

bool CSettingsStore::Write(const char* pszSection, const char* pszEntry, std::string strValue) {
  if (!pszSection || !pszEntry || !*pszSection || !*pszEntry) return false;
  if (HasLineBreak(pszSection) || HasLineBreak(pszEntry)) return false;
  std::string strSection = pszSection, strEntry = pszEntry;
  if (strSection.find(']') != std::string::npos || strEntry.find('=') != std::string::npos) return false;
  // Parse trims names, so one with blanks at its ends would be read back under a different name.
  if (Trim(strSection) != strSection || Trim(strEntry) != strEntry) return false;
  // The same value again is no change: the file is not written (the recent-file list, for one,
  // writes all its entries on every open).
  if (const std::string* pValue = Find(pszSection, pszEntry); pValue && *pValue == strValue) return true;

  // The change, and what undoes it when the file cannot be written.
  const std::string strSectionKey = Folded(strSection);
  // Has to be asked before AddSection, after which the section exists in either case; the undo
  // below depends on the answer.
  const bool bNewSection = !FindSection(strSectionKey);
  SSection& section = AddSection(strSection, strSectionKey);
  const std::string strEntryKey = Folded(strEntry);
  auto [it, bNewEntry] = section.index.emplace(strEntryKey, section.entries.size());
  std::string strPrevious;
  if (bNewEntry)
    section.entries.push_back(SEntry{std::move(strEntry), std::move(strValue)});
  else
    strPrevious = std::exchange(section.entries[it->second].strValue, std::move(strValue));
  if (Save()) return true;
  // A new section was added last, so removing the last one restores the former positions, and its
  // new entry goes with it. That is why this case is tested before bNewEntry.
  if (bNewSection) {
    m_index.erase(strSectionKey);
    m_sections.pop_back();
  } else if (bNewEntry) {
    section.index.erase(strEntryKey);
    section.entries.pop_back();
  } else {
    // The entry keeps its place and spelling; only its text was exchanged.
    section.entries[it->second].strValue = std::move(strPrevious);
  }
  return false;
}

int CSettingsStore::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const {
  const std::string* pValue = Find(pszSection, pszEntry);
  if (!pValue) return nDefault;
  std::string strValue = Trim(*pValue);
  if (strValue.empty()) return nDefault;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* pEnd = nullptr;
  long long n = std::strtoll(strValue.c_str(), &pEnd, 10);
  // The whole text must be the number: "12px" stops at p and answers the default, as does
  // 3000000000, which fits long long but not int.
  if (errno != 0 || *pEnd != '\0' || n < INT_MIN || n > INT_MAX) return nDefault;
  return static_cast<int>(n);
}

std::string CSettingsStore::GetProfileString(const char* pszSection, const char* pszEntry,
                                             const char* pszDefault) const {
  const std::string* pValue = Find(pszSection, pszEntry);
  if (pValue) return *pValue;
  return pszDefault ? pszDefault : "";
}

bool CSettingsStore::GetProfileBinary(const char* pszSection, const char* pszEntry,
                                      std::vector<std::uint8_t>* pData) const {
  const std::string* pValue = Find(pszSection, pszEntry);
  // An odd number of digits cannot form bytes. An empty text passes and gives an empty block with
  // true, unlike a missing entry.
  if (!pValue || !pData || pValue->size() % 2 != 0) return false;
  // Decoded into a local vector first, so the caller's data stays untouched when a bad digit turns
  // up halfway.
  std::vector<std::uint8_t> data;
  data.reserve(pValue->size() / 2);
  for (std::size_t i = 0; i < pValue->size(); i += 2) {
    int hi = HexDigit((*pValue)[i]), lo = HexDigit((*pValue)[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "1F" gives 1 * 16 + 15 = 31.
    data.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  *pData = std::move(data);
  return true;
}

bool CSettingsStore::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
  return Write(pszSection, pszEntry, std::to_string(nValue));
}

bool CSettingsStore::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  // Null is stored as an empty text; the entry is not removed.
  return Write(pszSection, pszEntry, pszValue ? pszValue : "");
}

bool CSettingsStore::WriteProfileBinary(const char* pszSection, const char* pszEntry, const std::uint8_t* pData,
                                        std::size_t nSize) {
  // Null is accepted with size 0 and stored as an empty value.
  if (!pData && nSize) return false;
  static const char kHex[] = "0123456789ABCDEF";
  std::string strValue;
  strValue.reserve(nSize * 2);
  for (std::size_t i = 0; i < nSize; ++i) {
    // High half first, matching the order GetProfileBinary reads: 31 becomes "1F".
    strValue += kHex[pData[i] >> 4];
    strValue += kHex[pData[i] & 15];
  }
  return Write(pszSection, pszEntry, std::move(strValue));
}

std::string KDefaultSettingsPath() {
  const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
  std::string strBase;
  // A relative path in the variable is ignored, as the XDG base directory rules ask, and the home
  // folder is used.
  if (pszConfig && pszConfig[0] == '/') {
    strBase = pszConfig;
  } else {
    const char* pszHome = std::getenv("HOME");
    strBase = std::string(pszHome ? pszHome : "") + "/.config";
  }
  return strBase + "/sorvale/sorvale.ini";
}

// Copies in first spelling, so the caller may write to the store while going through them.
std::vector<std::string> CSettingsStore::GetSectionNames() const {
  std::vector<std::string> names;
  names.reserve(m_sections.size());
  for (const SSection& s : m_sections) names.push_back(s.strName);
  return names;
}
