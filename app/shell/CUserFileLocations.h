#pragma once
// The user's lists of external programs (text editors, web browsers): each kind is a
// CUserFileSet, a list of paths and the file names of those paths, kept in the profile as two
// string lists (key prefix + "Paths" and + "Names"). CSorvaleFileLocations is the program's two
// kinds. CFileLocationsEdit is what the File Locations page does to copies of the lists: show a
// kind, add, replace, delete and move lines; OK writes them all, Cancel drops them.

#include "platform/CString.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

// Strings of the file locations.
enum : unsigned {
  IDS_TEXT_EDITORS = 61471,
  IDS_WEB_BROWSERS = 61472,
  IDS_PROGRAM_FILTER = 61473,
};

class CUserFileSet {
 public:
  // Loads the filter text from its string id; with bLoad the lists are read at once.
  CUserFileSet(int nNameId, const char* pszSection, const char* pszKeyPrefix, int nFileFlag, int nFilterId, bool bLoad);

  // Reads both lists; when their lengths differ, both are left empty.
  void Load();

  bool IsFiles() const { return (m_nFileFlag & 0xFF) != 0; }
  int GetFileFlag() const { return m_nFileFlag; }
  const CString& GetFilter() const { return m_strFilter; }
  const CString& GetSection() const { return m_strSection; }
  const CString& GetKeyPrefix() const { return m_strKeyPrefix; }
  const std::list<std::string>& GetPaths() const { return m_paths; }
  const std::list<std::string>& GetNames() const { return m_names; }
  int GetFilterId() const { return m_nFilterId; }
  int GetNameId() const { return m_nNameId; }

 private:
  int m_nFileFlag;
  CString m_strFilter;
  CString m_strSection;
  CString m_strKeyPrefix;
  std::list<std::string> m_paths;
  std::list<std::string> m_names;
  int m_nFilterId;
  int m_nNameId;
};

// Owns its sets.
class CUserFileLocations {
 public:
  virtual ~CUserFileLocations() = default;
  int Add(std::unique_ptr<CUserFileSet> pSet);
  CUserFileSet* GetAt(int nIndex) const { return m_sets[static_cast<size_t>(nIndex)].get(); }
  int GetSize() const { return static_cast<int>(m_sets.size()); }

 private:
  std::vector<std::unique_ptr<CUserFileSet>> m_sets;
};

// Text editors (0) and web browsers (1), section "FileLocations", read at construction.
class CSorvaleFileLocations : public CUserFileLocations {
 public:
  CSorvaleFileLocations();
};

// The File Locations page's working copy of every kind.
class CFileLocationsEdit {
 public:
  struct SEntry {
    int nFileFlag = 0;
    int nNameId = 0;
    int nFilterId = 0;
    CString strSection;
    CString strKeyPrefix;
    std::vector<std::string> paths;
    std::vector<std::string> names;
  };

  // Copies the kinds (their lists read again from the profile) and shows the one whose name id
  // is "FileLocations"/"CurShowFor", or the first.
  explicit CFileLocationsEdit(const CUserFileLocations& locations);

  int GetKindCount() const { return static_cast<int>(m_entries.size()); }
  const SEntry& GetKind(int nIndex) const { return m_entries[static_cast<size_t>(nIndex)]; }
  int GetShownKind() const { return m_nShown; }
  void ShowKind(int nIndex);
  // The lines of the shown kind (its paths) and the selected line (-1: none).
  const std::vector<std::string>& GetLines() const;
  int GetSelection() const { return m_nSelection; }
  void Select(int nLine) { m_nSelection = nLine; }

  // A file chosen for a new line (nLine -1: appended) or to replace line nLine; it is selected.
  void SetFile(int nLine, const std::string& strPath);
  void DeleteSelected();
  void MoveSelectedUp();
  void MoveSelectedDown();

  // OK: every kind's lists go to the profile.
  void Save() const;
  // The page goes away: the shown kind's name id (-1: none) is remembered.
  void SaveShownKind() const;

 private:
  void Swap(int nLine, int nOther);

  std::vector<SEntry> m_entries;
  int m_nShown = -1;
  int m_nSelection = -1;
};
