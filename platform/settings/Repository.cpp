/*
 * Puts a registry-like interface over the one installed settings store. Typed reads and writes
 * pass straight to that store, string lists are packed into a length and a binary value, and keys
 * are heap objects that hold just a section path. Without a store, reads answer defaults, writes
 * answer 0 and no subkey opens. The store pointer and the count of open keys are plain globals
 * without a lock, so callers on several threads must take turns.
 */
#include "platform/settings/Repository.h"

#include <cstdint>
#include <cstdio>
#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/settings/CSettingsStore.h"

namespace {

CSettingsStore* g_pStore = nullptr;
// Raised by KRegOpenKey and lowered by KRegCloseKey; the root is not counted.
int g_nOpenKeys = 0;

bool SectionExists(const std::string& strPath) {
  if (!g_pStore) return false;
  // Folds ASCII letters as the store's index does, so a key is found under the same spellings as
  // its values.
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string strKey = lower(strPath);
  for (const std::string& strName : g_pStore->GetSectionNames()) {
    const std::string s = lower(strName);
    // A key also exists through sections below it: "A" is found when only "A\B" is stored. The
    // test for the backslash keeps a section "AB" from counting as a child of "A".
    if (s == strKey || (s.size() > strKey.size() && s.compare(0, strKey.size(), strKey) == 0 && s[strKey.size()] == '\\'))
      return true;
  }
  return false;
}

}  // namespace

void KSetRegistryStore(CSettingsStore* pStore) { g_pStore = pStore; }

CSettingsStore* KGetRegistryStore() { return g_pStore; }

int CRepository::IsA(const char* pszClassName) const {
  return pszClassName && std::string(pszClassName) == "CRepository";
}

int CRegistry::GetInt(const char* pszSection, const char* pszEntry, int nDefault) {
  return g_pStore ? g_pStore->GetProfileInt(pszSection, pszEntry, nDefault) : nDefault;
}

double CRegistry::GetDouble(const char* pszSection, const char* pszEntry, double dDefault) {
  std::string strText;
  // The empty default makes a missing entry look like an empty one, and both then answer dDefault.
  GetString(strText, pszSection, pszEntry, "");
  if (strText.empty()) return dDefault;
  // The leading number, as atof reads it (0 when there is none), in the C locale.
  std::istringstream in(strText);
  // The classic locale fixes the point as decimal sign, whatever global locale the program has
  // set.
  in.imbue(std::locale::classic());
  double d = 0;
  // Text that does not start with a number gives 0, not dDefault.
  if (!(in >> d)) return 0;
  return d;
}

std::string& CRegistry::GetString(std::string& rOut, const char* pszSection, const char* pszEntry, const char* pszDefault) {
  rOut = g_pStore ? g_pStore->GetProfileString(pszSection, pszEntry, pszDefault) : std::string(pszDefault ? pszDefault : "");
  return rOut;
}

int CRegistry::WriteInt(const char* pszSection, const char* pszEntry, int nValue) {
  return g_pStore && g_pStore->WriteProfileInt(pszSection, pszEntry, nValue);
}

int CRegistry::WriteDouble(const char* pszSection, const char* pszEntry, double dValue, const char* pszFormat) {
  char szText[512];
  const int n = std::snprintf(szText, sizeof szText, pszFormat ? pszFormat : "%g", dValue);
  // snprintf returns the length the full text needs, so 512 or more means it was cut; nothing is
  // stored then.
  if (n < 0 || n >= static_cast<int>(sizeof szText)) return 0;
  return WriteString(pszSection, pszEntry, szText);
}

int CRegistry::WriteString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  return g_pStore && g_pStore->WriteProfileString(pszSection, pszEntry, pszValue);
}

int CRegistry::IsA(const char* pszClassName) const {
  return (pszClassName && std::string(pszClassName) == "CRegistry") || CRepository::IsA(pszClassName);
}

CRepository& GetRegistry() {
  static CRegistry s_registry;
  return s_registry;
}

// Only the pointer to the list is kept, so the list must outlive this object or at least its last
// Load or Save.
CRegStringList::CRegStringList(const char* pszSection, const char* pszValueName, std::list<std::string>* pList, bool bLoad)
    : m_strSection(pszSection ? pszSection : ""), m_strValueName(pszValueName ? pszValueName : ""), m_pList(pList) {
  if (bLoad) Load();
}

void CRegStringList::Load() {
  if (!m_pList) return;
  m_pList->clear();
  if (!g_pStore) return;
  const int n = g_pStore->GetProfileInt(m_strSection.c_str(), (m_strValueName + "Length").c_str(), -1);
  if (n <= 0) return;
  std::vector<std::uint8_t> data;
  if (!g_pStore->GetProfileBinary(m_strSection.c_str(), m_strValueName.c_str(), &data)) return;
  // n is at least 1 here, so once the sizes agree the data is not empty and back() is valid.
  if (data.size() != static_cast<size_t>(n) || data.back() != 0) return;
  size_t nTotal = 0;
  size_t nPos = 0;
  while (nPos < data.size()) {
    size_t nEnd = nPos;
    while (data[nEnd] != 0) ++nEnd;  // the last byte is NUL
    nTotal += nEnd - nPos + 1;
    // Reaching the full size means this NUL is the closing one and not an entry. "ab" and "c" are
    // stored as 6 bytes: the total runs 3, 5, 6, and the loop stops at 6 with two strings. Empty
    // strings in the middle are kept.
    if (nTotal >= data.size()) break;
    m_pList->emplace_back(reinterpret_cast<const char*>(data.data() + nPos), nEnd - nPos);
    nPos = nEnd + 1;
  }
}

void CRegStringList::Save() {
  if (!m_pList || !g_pStore) return;
  std::vector<std::uint8_t> data;
  for (const std::string& s : *m_pList) {
    data.insert(data.end(), s.begin(), s.end());
    data.push_back(0);
  }
  // An empty list is thus stored as a single NUL with length 1, which Load reads back as empty.
  data.push_back(0);
  // Length and bytes are two separate writes. If just one of them gets through and the sizes no
  // longer agree, Load answers an empty list.
  g_pStore->WriteProfileInt(m_strSection.c_str(), (m_strValueName + "Length").c_str(), static_cast<int>(data.size()));
  g_pStore->WriteProfileBinary(m_strSection.c_str(), m_strValueName.c_str(), data.data(), data.size());
}

HKEY KRegistryRoot() {
  static SRegistryKey s_root;
  return &s_root;
}

HKEY KRegOpenKey(HKEY hParent, const char* pszName) {
  if (!hParent || !pszName || !*pszName) return nullptr;
  // The root has an empty path, so a first-level key is the bare name without a leading backslash.
  std::string strPath = hParent->strPath.empty() ? pszName : hParent->strPath + "\\" + pszName;
  if (!SectionExists(strPath)) return nullptr;
  ++g_nOpenKeys;
  // The key owns a copy of its full path and needs its parent no longer; the parent may be closed
  // first.
  return new SRegistryKey{std::move(strPath)};
}

void KRegCloseKey(HKEY hKey) {
  // The root is a static object and must not reach delete; null is ignored as well.
  if (!hKey || hKey == KRegistryRoot()) return;
  --g_nOpenKeys;
  delete hKey;
}

int KOpenRegistryKeyCount() { return g_nOpenKeys; }

HKEY OpenRegistryKeyPath(HKEY hRoot, unsigned /*nAccess*/, const char* pszPath) {
  const std::string strPath = pszPath ? pszPath : "";
  if (strPath.empty()) return hRoot;
  HKEY hKey = hRoot;
  size_t nStart = 0;
  for (;;) {
    const size_t nEnd = strPath.find('\\', nStart);
    const std::string strPart = strPath.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    // An empty component, from a doubled, leading or trailing backslash, is refused by KRegOpenKey
    // and so makes the whole path fail.
    HKEY hNext = KRegOpenKey(hKey, strPart.c_str());
    // The key on the way is closed whether or not the next one opened, so a failure leaves none
    // open. hRoot belongs to the caller and is left alone.
    if (hKey != hRoot) KRegCloseKey(hKey);
    if (!hNext) return nullptr;
    hKey = hNext;
    if (nEnd == std::string::npos) return hKey;
    nStart = nEnd + 1;
  }
}
