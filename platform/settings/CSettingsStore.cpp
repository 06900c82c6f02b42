#include "platform/settings/CSettingsStore.h"

#include "platform/files/KReplaceFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const char* b) {
  std::size_t n = a.size();
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] == '\0' || FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return b[n] == '\0';
}

bool HasLineBreak(const char* psz) {
  for (; *psz; ++psz)
    if (*psz == '\n' || *psz == '\r') return true;
  return false;
}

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
  if (nSlash == std::string::npos || nSlash == 0) return true;
  std::string strFolder = strPath.substr(0, nSlash);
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
  struct stat st;
  if (stat(strPath.c_str(), &st) != 0) return errno == ENOENT;
  std::ifstream in(strPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  Parse(text.str());
  return true;
}

void CSettingsStore::Parse(const std::string& strText) {
  SSection* pSection = nullptr;
  std::size_t nPos = 0;
  while (nPos < strText.size()) {
    std::size_t nEnd = strText.find_first_of("\r\n", nPos);
    if (nEnd == std::string::npos) nEnd = strText.size();
    std::string strLine = strText.substr(nPos, nEnd - nPos);
    nPos = nEnd;
    if (nPos < strText.size() && strText[nPos] == '\r') ++nPos;
    if (nPos < strText.size() && strText[nPos] == '\n') ++nPos;

    std::string strTrimmed = Trim(strLine);
    if (strTrimmed.empty() || strTrimmed[0] == ';' || strTrimmed[0] == '#') continue;
    if (strTrimmed[0] == '[') {
      std::size_t nClose = strTrimmed.find(']');
      if (nClose == std::string::npos) {
        pSection = nullptr;
        continue;
      }
      std::string strName = Trim(strTrimmed.substr(1, nClose - 1));
      pSection = nullptr;
      for (SSection& s : m_sections)
        if (EqualNoCase(s.strName, strName.c_str())) pSection = &s;
      if (!pSection && !strName.empty()) {
        m_sections.push_back(SSection{strName, {}});
        pSection = &m_sections.back();
      }
      continue;
    }
    std::size_t nEqual = strLine.find('=');
    if (!pSection || nEqual == std::string::npos) continue;
    std::string strName = Trim(strLine.substr(0, nEqual));
    if (strName.empty()) continue;
    std::string strValue = Unescape(strLine.substr(nEqual + 1));
    bool bFound = false;
    for (SEntry& e : pSection->entries) {
      if (EqualNoCase(e.strName, strName.c_str())) {
        e.strValue = strValue;
        bFound = true;
      }
    }
    if (!bFound) pSection->entries.push_back(SEntry{strName, strValue});
  }
}

std::string CSettingsStore::Serialize() const {
  std::string out;
  for (const SSection& s : m_sections) {
    if (!out.empty()) out += '\n';
    out += '[' + s.strName + "]\n";
    for (const SEntry& e : s.entries) out += e.strName + '=' + Escape(e.strValue) + '\n';
  }
  return out;
}

bool CSettingsStore::Save() const {
  if (m_strPath.empty()) return true;
  if (!MakeParentFolders(m_strPath)) return false;
  std::string strText = Serialize();
  return KReplaceFile(m_strPath, strText.data(), strText.size());
}

const std::string* CSettingsStore::Find(const char* pszSection, const char* pszEntry) const {
  if (!pszSection || !pszEntry) return nullptr;
  for (const SSection& s : m_sections) {
    if (!EqualNoCase(s.strName, pszSection)) continue;
    for (const SEntry& e : s.entries)
      if (EqualNoCase(e.strName, pszEntry)) return &e.strValue;
  }
  return nullptr;
}

bool CSettingsStore::Write(const char* pszSection, const char* pszEntry, std::string strValue) {
  if (!pszSection || !pszEntry || !*pszSection || !*pszEntry) return false;
  if (HasLineBreak(pszSection) || HasLineBreak(pszEntry)) return false;
  std::string strSection = pszSection, strEntry = pszEntry;
  if (strSection.find(']') != std::string::npos || strEntry.find('=') != std::string::npos) return false;
  if (Trim(strSection) != strSection || Trim(strEntry) != strEntry) return false;

  std::vector<SSection> previous = m_sections;
  SSection* pSection = nullptr;
  for (SSection& s : m_sections)
    if (EqualNoCase(s.strName, pszSection)) pSection = &s;
  if (!pSection) {
    m_sections.push_back(SSection{strSection, {}});
    pSection = &m_sections.back();
  }
  SEntry* pEntry = nullptr;
  for (SEntry& e : pSection->entries)
    if (EqualNoCase(e.strName, pszEntry)) pEntry = &e;
  if (pEntry)
    pEntry->strValue = std::move(strValue);
  else
    pSection->entries.push_back(SEntry{strEntry, std::move(strValue)});
  if (Save()) return true;
  m_sections = std::move(previous);
  return false;
}

int CSettingsStore::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const {
  const std::string* pValue = Find(pszSection, pszEntry);
  if (!pValue) return nDefault;
  std::string strValue = Trim(*pValue);
  if (strValue.empty()) return nDefault;
  errno = 0;
  char* pEnd = nullptr;
  long long n = std::strtoll(strValue.c_str(), &pEnd, 10);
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
  if (!pValue || !pData || pValue->size() % 2 != 0) return false;
  std::vector<std::uint8_t> data;
  data.reserve(pValue->size() / 2);
  for (std::size_t i = 0; i < pValue->size(); i += 2) {
    int hi = HexDigit((*pValue)[i]), lo = HexDigit((*pValue)[i + 1]);
    if (hi < 0 || lo < 0) return false;
    data.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  *pData = std::move(data);
  return true;
}

bool CSettingsStore::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
  return Write(pszSection, pszEntry, std::to_string(nValue));
}

bool CSettingsStore::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  return Write(pszSection, pszEntry, pszValue ? pszValue : "");
}

bool CSettingsStore::WriteProfileBinary(const char* pszSection, const char* pszEntry, const std::uint8_t* pData,
                                        std::size_t nSize) {
  if (!pData && nSize) return false;
  static const char kHex[] = "0123456789ABCDEF";
  std::string strValue;
  strValue.reserve(nSize * 2);
  for (std::size_t i = 0; i < nSize; ++i) {
    strValue += kHex[pData[i] >> 4];
    strValue += kHex[pData[i] & 15];
  }
  return Write(pszSection, pszEntry, std::move(strValue));
}

std::string KDefaultSettingsPath() {
  const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
  std::string strBase;
  if (pszConfig && pszConfig[0] == '/') {
    strBase = pszConfig;
  } else {
    const char* pszHome = std::getenv("HOME");
    strBase = std::string(pszHome ? pszHome : "") + "/.config";
  }
  return strBase + "/sorvale/sorvale.ini";
}

std::vector<std::string> CSettingsStore::GetSectionNames() const {
  std::vector<std::string> names;
  names.reserve(m_sections.size());
  for (const SSection& s : m_sections) names.push_back(s.strName);
  return names;
}
