#pragma once
// The program's profile: values by section and entry name, integers, texts and binary blocks.
// Section and entry names compare without regard to ASCII case; the first spelling written is
// kept. A store opened on a file reads it at once and writes the whole file after every change
// (a temporary file beside it, renamed over it); a store made without a file keeps its values
// in memory only, for tests.
//
// File format (UTF-8, LF line ends; CRLF and CR are accepted when reading):
//   [Section\Sub]          section names keep their backslashes
//   Entry=text             integers as decimal text, binary values as hexadecimal text
// In texts a backslash is written "\\", a line feed "\n" and a carriage return "\r".

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CSettingsStore {
 public:
  // An in-memory store.
  CSettingsStore() = default;
  CSettingsStore(const CSettingsStore&) = delete;
  CSettingsStore& operator=(const CSettingsStore&) = delete;

  // A store backed by strPath. The file need not exist; a file that cannot be read leaves the
  // store empty and is replaced by the first write. Answers false when the file exists but
  // could not be read.
  bool Open(const std::string& strPath);
  const std::string& GetPath() const { return m_strPath; }

  // The value, or nDefault when it is missing or is not a decimal integer.
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const;
  // The value, or pszDefault (empty for null) when it is missing.
  std::string GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) const;
  // False when the value is missing or is not hexadecimal text.
  bool GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<std::uint8_t>* pData) const;

  // False for a name that cannot be stored (empty, a line break, "=" in an entry, "]" in a
  // section) or when the file could not be written; the value is then not kept.
  bool WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);
  bool WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);
  bool WriteProfileBinary(const char* pszSection, const char* pszEntry, const std::uint8_t* pData, std::size_t nSize);

  // The names of the sections, in the order first written.
  std::vector<std::string> GetSectionNames() const;

  // Text of the file the store would write.
  std::string Serialize() const;

 private:
  struct SEntry {
    std::string strName;
    std::string strValue;
  };
  // Names are found through maps keyed by the name in lower case (ASCII), so that reading a
  // file and writing a value take time in proportion to the text, not to the names before.
  using CNameIndex = std::unordered_map<std::string, std::size_t>;
  struct SSection {
    std::string strName;
    std::vector<SEntry> entries;
    CNameIndex index;  // entries by folded name
  };

  SSection* FindSection(const std::string& strFolded);
  const SSection* FindSection(const std::string& strFolded) const;
  // The section of the name, added at the end when there is none.
  SSection& AddSection(const std::string& strName, const std::string& strFolded);
  const std::string* Find(const char* pszSection, const char* pszEntry) const;
  bool Write(const char* pszSection, const char* pszEntry, std::string strValue);
  void Parse(const std::string& strText);
  bool Save() const;

  std::string m_strPath;
  std::vector<SSection> m_sections;
  CNameIndex m_index;  // sections by folded name
};

// $XDG_CONFIG_HOME/sorvale/sorvale.ini, or ~/.config/sorvale/sorvale.ini without that variable.
std::string KDefaultSettingsPath();
