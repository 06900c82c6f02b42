/*
 * Walks a folder and hands its matching files to the receiver, files first and sub-folders after
 * them. ScanFolder starts a fresh set of entered folders and passes it down through Walk, which
 * checks the set, lists the folder completely, reports the files and then calls itself for the
 * sub-folders.
 */
#include "app/util/VFileReceiver.h"

#include "app/util/PathHelpers.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using SFolderId = std::pair<dev_t, ino_t>;

// Entries of kind kOther stay in the listing, but both loops in Walk pass over them.
enum class EEntryKind { kFile, kFolder, kOther };

struct SEntry {
  std::string strName;
  EEntryKind eKind;
};

// The visible entries of a folder (not "." or "..", not hidden), sorted by name; links are
// followed, a broken one counts as neither file nor folder. Empty when it cannot be read.
std::vector<SEntry> ListFolder(const CString& strFolder) {
  std::vector<SEntry> entries;
  DIR* pDir = opendir(strFolder.c_str());
  if (!pDir) return entries;
  // The listing is read to its end and closed before Walk reports a file, so no folder stays open
  // during a callback or a deeper level.
  while (const dirent* pEntry = readdir(pDir)) {
    if (pEntry->d_name[0] == '.') continue;
    const CString strPath = CombinePath(strFolder, pEntry->d_name);
    struct stat info{};
    EEntryKind eKind = EEntryKind::kOther;
    if (stat(strPath.c_str(), &info) == 0) {
      if (S_ISREG(info.st_mode)) eKind = EEntryKind::kFile;
      else if (S_ISDIR(info.st_mode)) eKind = EEntryKind::kFolder;
    }
    entries.push_back({pEntry->d_name, eKind});
  }
  closedir(pDir);
  // readdir promises no order; this one goes by bytes, so "B" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const SEntry& a, const SEntry& b) { return a.strName < b.strName; });
  return entries;
}

bool MatchesPattern(const char* pszPattern, const char* pszName) {
  // fnmatch would want a dot in the name for "*.*" and refuse "README", hence the special case. A
  // null or empty pattern also takes every name.
  if (!pszPattern || !*pszPattern || std::strcmp(pszPattern, "*.*") == 0) return true;
  return fnmatch(pszPattern, pszName, FNM_CASEFOLD) == 0;
}

// Marks the folder as entered; false when this walk has entered it already (or it is gone).
bool EnterOnce(const CString& strFolder, std::set<SFolderId>& entered) {
  struct stat info{};
  if (stat(strFolder.c_str(), &info) != 0) return false;
  // Device and inode name the folder itself, so a second path to it through a link is recognised
  // and the recursion ends.
  return entered.insert({info.st_dev, info.st_ino}).second;
}

int Walk(VFileReceiver& receiver, const CString& strFolder, const char* pszPattern, bool bRecurse,
         std::set<SFolderId>& entered) {
  if (!EnterOnce(strFolder, entered)) return 0;
  const std::vector<SEntry> entries = ListFolder(strFolder);
  for (const SEntry& entry : entries) {
    if (entry.eKind != EEntryKind::kFile || !MatchesPattern(pszPattern, entry.strName.c_str())) continue;
    if (const int nAnswer = receiver.ReceiveFile(strFolder, entry.strName.c_str())) return nAnswer;
  }
  if (!bRecurse) return 0;
  for (const SEntry& entry : entries) {
    if (entry.eKind != EEntryKind::kFolder) continue;
    CString strSub = CombinePath(strFolder, entry.strName.c_str());
    AddBackslash(strSub);
    // The answer is dropped on purpose: a receiver that stops in one sub-folder still gets the
    // files of the next.
    Walk(receiver, strSub, pszPattern, bRecurse, entered);
  }
  return 0;
}

}  // namespace

int VFileReceiver::ScanFolder(const char* pszFolder, const char* pszPattern, bool bRecurse) {
  CString strFolder(pszFolder);
  AddBackslash(strFolder);
  std::set<SFolderId> entered;
  return Walk(*this, strFolder, pszPattern, bRecurse, entered);
}
