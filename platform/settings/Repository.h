#pragma once
// The settings layer shared by the program's commands and dialogs, over the profile store the
// application installs (KSetRegistryStore): typed values (CRepository, CRegistry), persistent
// string lists (CRegStringList) and registry keys opened by path (OpenRegistryKeyPath).
//
// Keys are sections of the store: the key "A\B" exists while a section is named "A\B" or
// starts with "A\B\". A string list is stored as the integer value name + "Length" (n, its
// byte count) and the binary value name: every string followed by a NUL byte, then one more
// NUL, so n = sum(length + 1) + 1.

#include <list>
#include <string>

class CSettingsStore;

// The store the registry layer works on (not owned; null: reads answer their defaults, writes
// fail).
void KSetRegistryStore(CSettingsStore* pStore);
CSettingsStore* KGetRegistryStore();

class CRepository {
 public:
  virtual int GetInt(const char* pszSection, const char* pszEntry, int nDefault) = 0;
  virtual double GetDouble(const char* pszSection, const char* pszEntry, double dDefault) = 0;
  virtual std::string& GetString(std::string& rOut, const char* pszSection, const char* pszEntry,
                                 const char* pszDefault) = 0;
  // Non-zero on success.
  virtual int WriteInt(const char* pszSection, const char* pszEntry, int nValue) = 0;
  // Written as text with the printf format ("%g" when null).
  virtual int WriteDouble(const char* pszSection, const char* pszEntry, double dValue, const char* pszFormat) = 0;
  virtual int WriteString(const char* pszSection, const char* pszEntry, const char* pszValue) = 0;
  virtual ~CRepository() = default;
  // Non-zero when the store is of the named class ("CRepository").
  virtual int IsA(const char* pszClassName) const;

  int ReadInt(const char* pszSection, const char* pszEntry, int nDefault) { return GetInt(pszSection, pszEntry, nDefault); }
};

// The repository over the installed profile store.
class CRegistry : public CRepository {
 public:
  int GetInt(const char* pszSection, const char* pszEntry, int nDefault) override;
  // A missing or empty text answers the default; otherwise the number the text begins with.
  double GetDouble(const char* pszSection, const char* pszEntry, double dDefault) override;
  std::string& GetString(std::string& rOut, const char* pszSection, const char* pszEntry, const char* pszDefault) override;
  int WriteInt(const char* pszSection, const char* pszEntry, int nValue) override;
  int WriteDouble(const char* pszSection, const char* pszEntry, double dValue, const char* pszFormat) override;
  int WriteString(const char* pszSection, const char* pszEntry, const char* pszValue) override;
  // "CRegistry" or "CRepository", compared exactly.
  int IsA(const char* pszClassName) const override;
};

// The program's one registry, built on first use.
CRepository& GetRegistry();

// A list of strings kept in the profile under a section and a value name. The list belongs to
// the caller.
class CRegStringList {
 public:
  CRegStringList(const char* pszSection, const char* pszValueName, std::list<std::string>* pList, bool bLoad);
  virtual ~CRegStringList() = default;
  // Replaces the list with the stored strings. A missing or damaged value (a length that is
  // not positive or differs from the stored byte count, a last byte that is not NUL) loads as
  // an empty list; nothing is allocated from the stored length.
  void Load();
  // Stores the list; a failed write stops quietly.
  void Save();

 private:
  std::string m_strSection;
  std::string m_strValueName;
  std::list<std::string>* m_pList;
};

// An open registry key: a section path of the installed store.
struct SRegistryKey {
  std::string strPath;  // empty for the profile's root
};
using HKEY = SRegistryKey*;

// The profile's root key (never closed).
HKEY KRegistryRoot();
// Opens the subkey below hParent; null when it does not exist. Close it with KRegCloseKey.
HKEY KRegOpenKey(HKEY hParent, const char* pszName);
void KRegCloseKey(HKEY hKey);
// How many keys are open (for tests).
int KOpenRegistryKeyCount();

// Opens the path's components (split at "\") one below the other from hRoot. Null, with every
// key it opened closed again, when one is missing; otherwise the last key, the ones on the way
// closed. An empty path answers hRoot itself. nAccess is accepted for the callers' sake.
HKEY OpenRegistryKeyPath(HKEY hRoot, unsigned nAccess, const char* pszPath);
