/*
 * Keeps each kind of program as two parallel lists, where entry i of the names belongs to entry i
 * of the paths. CUserFileSet reads them from the profile, while CFileLocationsEdit reads its own
 * copies, changes both lists in step and writes them back in Save. The sets it was built from are
 * not touched, so they show saved changes only after another Load.
 */
#include "app/shell/CUserFileLocations.h"

#include "platform/StringTable.h"
#include "platform/settings/Repository.h"

#include <utility>

namespace {

constexpr const char* kSection = "FileLocations";

void ReadLists(const char* pszSection, const CString& strPrefix, std::list<std::string>& paths,
               std::list<std::string>& names) {
  // With true the list is filled during construction, so the temporary object can go at once; Save
  // passes false and writes instead.
  CRegStringList(pszSection, (strPrefix + "Names").c_str(), &names, true);
  CRegStringList(pszSection, (strPrefix + "Paths").c_str(), &paths, true);
  // Three paths with two names cannot be matched up by index, so neither list is used.
  if (paths.size() != names.size()) {
    paths.clear();
    names.clear();
  }
}

// "/usr/bin/vi" gives "vi"; a path without a slash is returned whole, and one that ends in a slash
// gives an empty name.
std::string FileNameOf(const std::string& strPath) {
  const size_t nSlash = strPath.find_last_of('/');
  return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

}  // namespace

CUserFileSet::CUserFileSet(int nNameId, const char* pszSection, const char* pszKeyPrefix, int nFileFlag, int nFilterId,
                           bool bLoad)
    : m_nFileFlag(nFileFlag),
      m_strFilter(KLoadString(static_cast<unsigned>(nFilterId))),
      m_strSection(pszSection),
      m_strKeyPrefix(pszKeyPrefix),
      m_nFilterId(nFilterId),
      m_nNameId(nNameId) {
  if (bLoad) Load();
}

void CUserFileSet::Load() {
  m_paths.clear();
  m_names.clear();
  ReadLists(m_strSection, m_strKeyPrefix, m_paths, m_names);
}

// Returns the index under which GetAt finds the set, 0 for the first one added.
int CUserFileLocations::Add(std::unique_ptr<CUserFileSet> pSet) {
  m_sets.push_back(std::move(pSet));
  return GetSize() - 1;
}

CSorvaleFileLocations::CSorvaleFileLocations() {
  Add(std::make_unique<CUserFileSet>(IDS_TEXT_EDITORS, kSection, "TextEditors", 1, IDS_PROGRAM_FILTER, true));
  Add(std::make_unique<CUserFileSet>(IDS_WEB_BROWSERS, kSection, "WebBrowsers", 1, IDS_PROGRAM_FILTER, true));
}

CFileLocationsEdit::CFileLocationsEdit(const CUserFileLocations& locations) {
  // A stored 61472 shows the web browsers. Without a stored value the -1 matches neither of the
  // program's two kinds, and index 0 is shown.
  const int nWanted = GetRegistry().GetInt(kSection, "CurShowFor", -1);
  int nFirst = 0;
  for (int i = 0; i < locations.GetSize(); ++i) {
    const CUserFileSet& set = *locations.GetAt(i);
    SEntry entry;
    entry.nFileFlag = set.GetFileFlag();
    entry.nNameId = set.GetNameId();
    entry.nFilterId = set.GetFilterId();
    entry.strSection = set.GetSection();
    entry.strKeyPrefix = set.GetKeyPrefix();
    std::list<std::string> paths;
    std::list<std::string> names;
    ReadLists(entry.strSection, entry.strKeyPrefix, paths, names);
    entry.paths.assign(paths.begin(), paths.end());
    entry.names.assign(names.begin(), names.end());
    if (entry.nNameId == nWanted) nFirst = i;
    m_entries.push_back(std::move(entry));
  }
  if (!m_entries.empty()) ShowKind(nFirst);
}

// An index out of range changes nothing. The selection is dropped because a line number means
// nothing in another kind's list.
void CFileLocationsEdit::ShowKind(int nIndex) {
  if (nIndex < 0 || nIndex >= GetKindCount()) return;
  m_nShown = nIndex;
  m_nSelection = -1;
}

const std::vector<std::string>& CFileLocationsEdit::GetLines() const {
  // Static, because a reference to it is returned when no kind is shown.
  static const std::vector<std::string> kNone;
  return m_nShown < 0 ? kNone : m_entries[static_cast<size_t>(m_nShown)].paths;
}

void CFileLocationsEdit::SetFile(int nLine, const std::string& strPath) {
  if (m_nShown < 0) return;
  SEntry& entry = m_entries[static_cast<size_t>(m_nShown)];
  const int nCount = static_cast<int>(entry.paths.size());
  // Any line outside the list appends, not just -1. nCount was taken before the append, so it is
  // the new line's index: 3 when there were three lines.
  if (nLine < 0 || nLine >= nCount) {
    entry.paths.push_back(strPath);
    entry.names.push_back(FileNameOf(strPath));
    m_nSelection = nCount;
    return;
  }
  entry.paths[static_cast<size_t>(nLine)] = strPath;
  entry.names[static_cast<size_t>(nLine)] = FileNameOf(strPath);
  m_nSelection = nLine;
}

void CFileLocationsEdit::DeleteSelected() {
  if (m_nShown < 0) return;
  SEntry& entry = m_entries[static_cast<size_t>(m_nShown)];
  const int nCount = static_cast<int>(entry.paths.size());
  if (m_nSelection < 0 || m_nSelection >= nCount) return;
  entry.paths.erase(entry.paths.begin() + m_nSelection);
  entry.names.erase(entry.names.begin() + m_nSelection);
  if (m_nSelection >= nCount - 1) m_nSelection = nCount - 2;
}

// Checks nothing itself: the callers make sure that a kind is shown and that both lines exist. The
// selection moves along with the line.
void CFileLocationsEdit::Swap(int nLine, int nOther) {
  SEntry& entry = m_entries[static_cast<size_t>(m_nShown)];
  std::swap(entry.paths[static_cast<size_t>(nLine)], entry.paths[static_cast<size_t>(nOther)]);
  std::swap(entry.names[static_cast<size_t>(nLine)], entry.names[static_cast<size_t>(nOther)]);
  m_nSelection = nOther;
}

void CFileLocationsEdit::MoveSelectedUp() {
  if (m_nShown < 0 || m_nSelection < 1 || m_nSelection >= static_cast<int>(GetLines().size())) return;
  Swap(m_nSelection, m_nSelection - 1);
}

void CFileLocationsEdit::MoveSelectedDown() {
  // Select accepts any number, so the bounds are checked here; this also covers an empty list.
  if (m_nShown < 0 || m_nSelection < 0 || m_nSelection + 1 >= static_cast<int>(GetLines().size())) return;
  Swap(m_nSelection, m_nSelection + 1);
}

void CFileLocationsEdit::Save() const {
  for (const SEntry& entry : m_entries) {
    // CRegStringList works on a std::list through a non-const pointer, hence the copies. Both have
    // the same length, which ReadLists insists on when they are read back.
    std::list<std::string> paths(entry.paths.begin(), entry.paths.end());
    std::list<std::string> names(entry.names.begin(), entry.names.end());
    CRegStringList(entry.strSection, (entry.strKeyPrefix + "Paths").c_str(), &paths, false).Save();
    CRegStringList(entry.strSection, (entry.strKeyPrefix + "Names").c_str(), &names, false).Save();
  }
}

void CFileLocationsEdit::SaveShownKind() const {
  // The name id is stored, not the index, so the choice still fits if the kinds are added in
  // another order.
  const int nId = m_nShown < 0 ? -1 : m_entries[static_cast<size_t>(m_nShown)].nNameId;
  GetRegistry().WriteInt(kSection, "CurShowFor", nId);
}
