/*
 * Keeps a table of file formats with their extensions and filter texts, and finds a file's format
 * from it. Extensions lie in one vector in order of registration, where each format owns an
 * unbroken run given by first index and count; the formats lie in another, inserted by text.
 * AllocTable has to come first, since changes run under Lock, which fails without a table.
 * AddFormat and ChangeExtensions collect the extensions, sort the run with the default in front,
 * then build the format's text and the joined filter area. GetFileFormat goes by name first and by
 * content when the name is unknown.
 */
#include "raster/fileformat/CFileFormat.h"

#include <algorithm>
#include <cstring>

#include "platform/KResult.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

constexpr std::size_t kMaxDescription = 70;
constexpr std::size_t kMaxList = 80;
// Used for two limits: the longest single extension in AddExtensions, and the length of both
// normalized lists together in AddFormat.
constexpr std::size_t kMaxExtension = 79;
constexpr int kMaxExtensionsPerCall = 20;
// Counts a terminator, so BuildFilterText cuts its text to 1023 characters.
constexpr std::size_t kMaxFormatText = 1024;
constexpr std::size_t kMaxPatterns = 1599;

// Folds ASCII letters only, whatever the locale, so the bytes of UTF-8 names pass through
// unchanged.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares as unsigned bytes, so that bytes above 0x7F sort after ASCII, and puts a prefix first:
// "jpe" comes before "JPEG".
int CompareNoCase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = Fold(c);
  return s;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Empty items are kept: ".jpg;" gives ".jpg" and "", so callers have to skip blanks. A null list
// gives no items, an empty one gives a single empty item.
std::vector<std::string> Split(const char* pszList, char cSeparator) {
  std::vector<std::string> items;
  if (!pszList) return items;
  std::string strList = pszList;
  std::size_t nStart = 0;
  for (;;) {
    std::size_t nEnd = strList.find(cSeparator, nStart);
    items.push_back(strList.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart));
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  return items;
}

// The text after the last "." of an item, trailing blanks removed.
std::string ExtensionOfItem(const std::string& strItem) {
  // Both "*.jpg " and "jpg" give "jpg"; "*." gives an empty text.
  std::size_t nDot = strItem.rfind('.');
  return TrimRight(nDot == std::string::npos ? strItem : strItem.substr(nDot + 1));
}

// The extension of a path's name, or of the whole text when it has no ".".
std::string ExtensionOfName(const char* pszText) {
  std::string strText = pszText ? pszText : "";
  std::size_t nSlash = strText.rfind('/');
  // The folders go first, so that a dot in one of them isn't taken for the extension's:
  // "/a.b/readme" gives "readme", not "b/readme".
  if (nSlash != std::string::npos) strText.erase(0, nSlash + 1);
  std::size_t nDot = strText.rfind('.');
  return TrimRight(nDot == std::string::npos ? strText : strText.substr(nDot + 1));
}

}  // namespace

// Brings a list to the form ".ext;.ext;": "jpg; .jpeg;;" becomes ".jpg;.jpeg;". Only leading
// blanks and dots are stripped, so "*.jpg" becomes ".*.jpg;", which ExtensionOfItem later reduces
// to "jpg". A list without names becomes ";", so the result is not empty.
CString NormalizeExtensionList(const char* pszList) {
  CString strOut;
  for (const std::string& strItem : Split(pszList, ';')) {
    std::size_t n = strItem.find_first_not_of(" .");
    std::string strName = n == std::string::npos ? std::string() : strItem.substr(n);
    if (strName.empty()) continue;
    strOut += "." + strName + ";";
  }
  if (strOut.IsEmpty()) strOut = ";";
  return strOut;
}

// CFileFormatVirtualList
// ====================================================================================

bool CFileFormatVirtualList::Lock() {
  // A count of holders, not a mutex: it keeps no other thread out. Each successful Lock needs its
  // Unlock, on the error paths too, or GetFilterTable goes on handing out its pointer.
  if (!m_bTable) return false;
  ++m_nLocks;
  return true;
}

void CFileFormatVirtualList::Unlock() {
  if (m_nLocks > 0) --m_nLocks;
}

// Drops the contents but leaves the table flag and the lock count alone; Empty and AllocTable set
// those themselves.
void CFileFormatVirtualList::Clear() {
  m_formats.clear();
  m_extensions.clear();
  m_strPrepended.clear();
  m_strFilterArea.clear();
  m_strAllFilesText.clear();
  m_bHasAllFiles = false;
}

void CFileFormatVirtualList::Empty() {
  Clear();
  m_bTable = false;
  m_nLocks = 0;
}

void CFileFormatVirtualList::SetAllFilesFilter(bool bSet) {
  // False leaves an entry set earlier in place; Clear is what removes it.
  if (!bSet) return;
  char szText[120];
  LoadKFFFilterString(kAllFilesTextId, szText, sizeof szText);
  m_strAllFilesText = szText;
  m_bHasAllFiles = true;
}

// Undoes BuildFilterText for the current display style. In style 0 "JPG,JPEG - JPEG Image" has its
// dash at 9, so the text from 11 on, "JPEG Image", is returned; in style 1 the text ends before
// the first " (". A negative nLength means no limit.
CString CFileFormatVirtualList::DescriptionFromFilterText(const char* pszText, int nLength) const {
  std::string strText = pszText ? pszText : "";
  std::string strOut = strText;
  if (m_nDisplayStyle == 0) {
    std::size_t nDash = strText.find('-');
    // The min keeps substr from throwing when the dash is the last character.
    strOut = nDash == std::string::npos ? strText : strText.substr(std::min(strText.size(), nDash + 2));
  } else if (m_nDisplayStyle == 1) {
    std::size_t nOpen = strText.find(" (");
    if (nOpen != std::string::npos) strOut = strText.substr(0, nOpen);
  }
  if (nLength >= 0 && strOut.size() > static_cast<std::size_t>(nLength)) strOut.resize(static_cast<std::size_t>(nLength));
  return strOut;
}

// Gives the format's id, or 0 when the file is missing, empty or unreadable, or its format isn't
// in the table. An id passed in is not checked against the content; the file must still open and
// hold at least one byte.
int CFileFormatVirtualList::DetectFormat(vcKFile* pFile, int nFormatId) {
  if (!pFile) return 0;
  try {
    pFile->Open(kFileOpenRead);
    std::uint64_t nSize = pFile->GetFileSize();
    pFile->Close();
    if (nSize == 0) return 0;
    if (nFormatId == 0 && ImageTypeByKFile(pFile, &nFormatId) != kResultOk) return 0;
  } catch (const CKException&) {
    // The exception can come before or after the file was opened, so the close depends on its
    // state.
    if (pFile->IsOpen()) pFile->Close();
    return 0;
  }
  int nIndex = 0;
  // A type recognized from the content still counts as unknown until AddFormat has registered it.
  if (nFormatId != 0 && FindIndexById(nFormatId, &nIndex) != kResultOk) return 0;
  return nFormatId;
}

// CFileFormatOldList - Building the table
// ====================================================================================

// A new table replaces the old one.
int CFileFormatOldList::AllocTable() {
  // Clear also takes the prepended text and the all-files entry, so those have to be set after
  // this call.
  Clear();
  m_nLocks = 0;
  m_bTable = true;
  return kResultOk;
}

void CFileFormatOldList::PrependFilterText(const char* pszText) {
  if (!pszText || !Lock()) return;
  // The latest text goes in front: after "A|*.a|" and then "B|*.b|" the area starts with B. The
  // text has to bring its own "|" separators, which RebuildFilterArea turns into NULs.
  m_strPrepended = pszText + m_strPrepended;
  RebuildFilterArea();
  Unlock();
}

// Appends the usable names of a list to pOut in lower case. Primary names are taken even when
// another format has them; a secondary name is dropped when it is already claimed. The primary
// list has to be added first, so that the secondary pass finds its names in pOut.
void CFileFormatOldList::AddExtensions(const char* pszList, bool bSecondary, int nFormatId,
                                       std::vector<SExtensionEntry>* pOut, bool bReplacing) {
  int nAdded = 0;
  for (const std::string& strItem : Split(pszList, ';')) {
    // Counts accepted names only, and for each list separately: skipped items don't use up the 20.
    if (nAdded == kMaxExtensionsPerCall) break;
    std::string strName = Lower(ExtensionOfItem(strItem));
    if (strName.empty() || strName.size() > kMaxExtension) continue;
    if (bSecondary) {
      // Tests the whole item, not the reduced name, so a secondary "*.bak" is skipped for its "*"
      // where a primary one would give "bak".
      if (strItem.find_first_of("\\/:*?\"<>|") != std::string::npos) continue;
      bool bClaimed = false;
      // When a format is being replaced, its old entries are still in m_extensions; they don't
      // count as claims, or it could not keep its own secondary names.
      for (const SExtensionEntry& e : m_extensions)
        if (e.strName == strName && (!bReplacing || e.nFormatId != nFormatId)) bClaimed = true;
      for (const SExtensionEntry& e : *pOut)
        if (e.strName == strName) bClaimed = true;
      if (bClaimed) continue;
    }
    pOut->push_back(SExtensionEntry{strName, nFormatId, bSecondary});
    ++nAdded;
  }
}

// Puts the default first and the rest in alphabetical order. GetDefaultExtension,
// GetFirstExtensionById and FixExtension rely on this and take the first entry of the run. If the
// default isn't among the names, the first in the alphabet takes its place.
void CFileFormatOldList::SortExtensions(std::vector<SExtensionEntry>* pExtensions, const std::string& strDefault) {
  std::string strKey = Lower(strDefault);
  std::stable_sort(pExtensions->begin(), pExtensions->end(), [&](const SExtensionEntry& a, const SExtensionEntry& b) {
    bool bA = a.strName == strKey, bB = b.strName == strKey;
    if (bA != bB) return bA;
    return CompareNoCase(a.strName, b.strName) < 0;
  });
}

// For jpg and jpeg with the description "JPEG Image", style 0 gives "JPG,JPEG - JPEG Image", style
// 1 gives "JPEG Image (*.jpg,*.jpeg)" and any other style the description alone.
// DescriptionFromFilterText parses these forms, so the two have to change together.
std::string CFileFormatOldList::BuildFilterText(const std::vector<SExtensionEntry>& extensions,
                                                const char* pszDescription) const {
  std::string strPatterns;
  if (m_nDisplayStyle != 2) {
    for (const SExtensionEntry& e : extensions) {
      std::string strName = e.strName;
      if (m_nDisplayStyle == 0)
        for (char& c : strName) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      std::string strItem = (m_nDisplayStyle == 1 ? "*." : "") + strName + ",";
      // Stops before an item that doesn't fit, so that no pattern is cut in the middle; the
      // trailing comma counts towards the limit until it is removed below.
      if (strPatterns.size() + strItem.size() > kMaxPatterns) break;
      strPatterns += strItem;
    }
    if (!strPatterns.empty()) strPatterns.pop_back();
  }
  std::string strText;
  if (m_nDisplayStyle == 0)
    strText = strPatterns + " - " + pszDescription;
  else if (m_nDisplayStyle == 1)
    strText = std::string(pszDescription) + " (" + strPatterns + ")";
  else
    strText = pszDescription;
  if (strText.size() > kMaxFormatText - 1) strText.resize(kMaxFormatText - 1);
  return strText;
}

// Makes the stored form "display|patterns|", for example "JPG,JPEG - JPEG Image|*.jpg;*.jpeg|"
// with a display length of 21. The getters cut the display part by that length and don't search
// for "|". The patterns list each extension, even one the display text had no room for.
std::string CFileFormatOldList::BuildFormatText(const std::vector<SExtensionEntry>& extensions,
                                                const char* pszDescription, int* pnDisplayLength) const {
  std::string strText = BuildFilterText(extensions, pszDescription);
  *pnDisplayLength = static_cast<int>(strText.size());
  strText += '|';
  for (std::size_t i = 0; i < extensions.size(); ++i) strText += (i ? ";*." : "*.") + extensions[i].strName;
  strText += '|';
  return strText;
}

// Joins the texts into a list of NUL-terminated strings closed by an extra NUL: "A|*.a|" becomes
// "A", NUL, "*.a", NUL, NUL. It has to run after each change to m_formats or m_strPrepended, or
// the filter getters return the old state.
void CFileFormatOldList::RebuildFilterArea() {
  std::string strArea = m_strPrepended;
  for (const SFormatEntry& f : m_formats) strArea += f.strText;
  for (char& c : strArea)
    if (c == '|') c = '\0';
  strArea += '\0';
  m_strFilterArea = std::move(strArea);
}

// Checks its arguments before it takes the lock, and changes the table only once at least one
// extension has been accepted, so a failed call leaves the table as it was.
int CFileFormatOldList::AddFormat(int nFormatId, int nKind, int nDirection, bool bOptions, const char* pszDescription,
                                  const char* pszDefault, const char* pszPrimary, const char* pszSecondary) {
  std::size_t nDescription = pszDescription ? std::strlen(pszDescription) : 0;
  if (nDescription < 1 || nDescription > kMaxDescription) return KMakeError(kResultBadArgument);
  for (const char* psz : {pszDefault, pszPrimary, pszSecondary})
    if (psz && std::strlen(psz) > kMaxList) return KMakeError(kResultBadArgument);
  CString strPrimary = NormalizeExtensionList(pszPrimary), strSecondary = NormalizeExtensionList(pszSecondary);
  // The sum includes the added dots and semicolons: "jpg;jpeg" counts as ".jpg;.jpeg;", 11
  // characters, and an empty secondary list as 1, together 12 of the 79 allowed.
  std::size_t nLists = strPrimary.size() + strSecondary.size();
  if (nLists < 1 || nLists > kMaxExtension) return KMakeError(kResultBadArgument);
  // Without a default the first usable primary name takes that role. Blank items are passed over,
  // as the list may start with a separator.
  std::vector<std::string> defaults = Split(pszDefault && *pszDefault ? pszDefault : strPrimary.c_str(), ';');
  std::string strDefault;
  for (const std::string& s : defaults) {
    strDefault = Lower(ExtensionOfItem(s));
    if (!strDefault.empty()) break;
  }
  if (!Lock()) return KMakeError(kResultOutOfMemory);
  std::vector<SExtensionEntry> added;
  AddExtensions(strPrimary.c_str(), false, nFormatId, &added, false);
  AddExtensions(strSecondary.c_str(), true, nFormatId, &added, false);
  if (added.empty()) {
    Unlock();
    return KMakeError(kResultBadArgument);
  }
  SortExtensions(&added, strDefault);

  SFormatEntry entry;
  entry.strText = BuildFormatText(added, pszDescription, &entry.nDisplayLength);
  entry.nFormatId = nFormatId;
  // The new run goes at the end, so the indexes of other formats stay valid: with 5 extensions
  // present, 3 new ones take 5 to 7.
  entry.nFirstExtension = static_cast<int>(m_extensions.size());
  entry.nDefaultExtension = entry.nFirstExtension;
  entry.nExtensionCount = static_cast<int>(added.size());
  entry.nKind = nKind;
  entry.nDirection = nDirection;
  entry.bOptions = bOptions;
  m_extensions.insert(m_extensions.end(), added.begin(), added.end());
  // Inserts before the first greater text, so equal texts stay in the order they were added.
  // Formats behind this place move up by one, so a 1-based index should not be kept across
  // AddFormat.
  auto it = std::find_if(m_formats.begin(), m_formats.end(),
                         [&](const SFormatEntry& f) { return CompareNoCase(f.strText, entry.strText) > 0; });
  m_formats.insert(it, std::move(entry));
  RebuildFilterArea();
  Unlock();
  return kResultOk;
}

// Swaps a format's run of extensions and its text in place. The format keeps its position in
// m_formats, so 1-based indexes stay valid, but extension indexes behind the run can shift.
int CFileFormatOldList::ChangeExtensions(int nFormatId, const char* pszDescription, const char* pszDefault,
                                         const char* pszPrimary, const char* pszSecondary) {
  if (!pszDescription || !*pszDescription) return KMakeError(kResultBadArgument);
  if (!Lock()) return KMakeError(kResultOutOfMemory);
  auto it = std::find_if(m_formats.begin(), m_formats.end(), [&](const SFormatEntry& f) { return f.nFormatId == nFormatId; });
  std::vector<SExtensionEntry> rebuilt;
  if (it != m_formats.end()) {
    AddExtensions(pszPrimary, false, nFormatId, &rebuilt, true);
    AddExtensions(pszSecondary, true, nFormatId, &rebuilt, true);
  }
  // Covers the unknown id too, since nothing is collected for it; past this point the iterator is
  // valid and front() has an element. The table is still unchanged here.
  if (rebuilt.empty()) {
    Unlock();
    return KMakeError(kResultBadArgument);
  }
  std::string strDefault = pszDefault && *pszDefault ? Lower(ExtensionOfItem(pszDefault)) : rebuilt.front().strName;
  SortExtensions(&rebuilt, strDefault);
  const int nFirst = it->nFirstExtension, nOldCount = it->nExtensionCount;
  const int nDelta = static_cast<int>(rebuilt.size()) - nOldCount;
  m_extensions.erase(m_extensions.begin() + nFirst, m_extensions.begin() + nFirst + nOldCount);
  m_extensions.insert(m_extensions.begin() + nFirst, rebuilt.begin(), rebuilt.end());
  // Runs behind the replaced one move by the difference in size: if 3 names at index 4 become 2,
  // the delta is -1 and a run that began at 7 begins at 6.
  for (SFormatEntry& f : m_formats) {
    if (f.nFirstExtension > nFirst) {
      f.nFirstExtension += nDelta;
      f.nDefaultExtension += nDelta;
    }
  }
  it->nExtensionCount = static_cast<int>(rebuilt.size());
  it->nDefaultExtension = nFirst;
  it->strText = BuildFormatText(rebuilt, pszDescription, &it->nDisplayLength);
  RebuildFilterArea();
  Unlock();
  return kResultOk;
}

// CFileFormatOldList - Lookups
// ====================================================================================

const CFileFormatOldList::SFormatEntry* CFileFormatOldList::Entry(int nFormatId) const {
  // Id 0 stands for no format and finds nothing. The pointer returned points into m_formats and
  // must not be kept across a call that adds formats or clears the table.
  if (nFormatId == 0) return nullptr;
  for (const SFormatEntry& f : m_formats)
    if (f.nFormatId == nFormatId) return &f;
  return nullptr;
}

// Takes a path or a bare extension, ignoring case: "/tmp/a.JPG" and "jpg" find the same format.
// When several formats share a name, the one registered first wins, unless nOnlyId limits the
// search to one format. On failure the id is 0.
int CFileFormatOldList::FindFormatByExtension(const char* pszText, int* pnFormatId, int nOnlyId) {
  if (!pnFormatId) return KMakeError(kResultBadArgument);
  *pnFormatId = 0;
  std::string strKey = ExtensionOfName(pszText);
  if (strKey.empty()) return KMakeError(kResultBadArgument);
  if (!Lock()) return KMakeError(kResultOutOfMemory);
  int nResult = KMakeError(kResultBadArgument);
  for (const SExtensionEntry& e : m_extensions) {
    if (CompareNoCase(e.strName, strKey) == 0 && (nOnlyId == 0 || e.nFormatId == nOnlyId)) {
      *pnFormatId = e.nFormatId;
      nResult = kResultOk;
      break;
    }
  }
  Unlock();
  return nResult;
}

int CFileFormatOldList::FindIndexByExtension(const char* pszText, int* pnIndex) {
  int nFormatId = 0;
  int nResult = FindFormatByExtension(pszText, &nFormatId, 0);
  if (nResult != kResultOk) return nResult;
  return FindIndexById(nFormatId, pnIndex);
}

// The caller has to hold Lock, and the pointer is good only until the next rebuild of the area.
const char* CFileFormatOldList::GetFilterTable() { return m_nLocks > 0 ? m_strFilterArea.c_str() : nullptr; }

// Turns the area back into "|" form; with one of the two closing NULs removed, the other becomes
// the last "|", as in "A|*.a|".
CString CFileFormatOldList::GetFilterText() {
  std::string strText = m_strFilterArea;
  if (!strText.empty()) strText.pop_back();  // the final NUL of the pair
  for (char& c : strText)
    if (c == '\0') c = '|';
  return strText;
}

int CFileFormatOldList::GetFilterTextLength() { return static_cast<int>(GetFilterText().size()); }

bool CFileFormatOldList::GetOptionsFlag(int nFormatId) {
  const SFormatEntry* p = Entry(nFormatId);
  return p && p->bOptions;
}

// Indexes of formats start at 1, so the first row gives 1. On failure *pnIndex is left as it was.
int CFileFormatOldList::FindIndexById(int nFormatId, int* pnIndex) {
  if (!pnIndex) return KMakeError(kResultBadArgument);
  if (!m_bTable) return KMakeError(kResultOutOfMemory);
  for (std::size_t i = 0; i < m_formats.size(); ++i) {
    if (nFormatId != 0 && m_formats[i].nFormatId == nFormatId) {
      *pnIndex = static_cast<int>(i) + 1;
      return kResultOk;
    }
  }
  return KMakeError(kResultBadArgument);
}

int CFileFormatOldList::GetFirstExtensionById(int nFormatId, CString* pstrName) {
  if (!pstrName) return KMakeError(kResultBadArgument);
  pstrName->Empty();
  // Id 0 succeeds with an empty name; an unknown id fails, also with an empty name.
  if (nFormatId == 0) return kResultOk;
  for (const SExtensionEntry& e : m_extensions) {
    if (e.nFormatId == nFormatId) {
      *pstrName = e.strName;
      return kResultOk;
    }
  }
  return KMakeError(kResultBadArgument);
}

int CFileFormatOldList::GetFormatKind(int nFormatId, int* pnKind) {
  const SFormatEntry* p = Entry(nFormatId);
  if (!p || !pnKind) return KMakeError(kResultBadArgument);
  *pnKind = p->nKind;
  return kResultOk;
}

int CFileFormatOldList::GetFilterEntryText(int nFormatId, CString* pstrText, bool, CString* pstrSecond) {
  const SFormatEntry* p = Entry(nFormatId);
  if (!p || !pstrText) return KMakeError(kResultBadArgument);
  *pstrText = p->strText.substr(0, static_cast<std::size_t>(p->nDisplayLength));
  // There is no second text: it is emptied, and the unnamed flag has no effect.
  if (pstrSecond) pstrSecond->Empty();
  return kResultOk;
}

// With bRaw the whole stored text is returned, display and patterns, each "|" replaced by
// cSeparator, the last one included. Without it only the description is returned, at most 120
// characters.
int CFileFormatOldList::GetFilterPair(int nFormatId, char cSeparator, CString* pstrText, bool bRaw) {
  const SFormatEntry* p = Entry(nFormatId);
  if (!p || !pstrText) return KMakeError(kResultBadArgument);
  std::string strDisplay = p->strText.substr(0, static_cast<std::size_t>(p->nDisplayLength));
  if (!bRaw) {
    *pstrText = DescriptionFromFilterText(strDisplay.c_str(), 120);
    return kResultOk;
  }
  std::string strText = p->strText;
  for (char& c : strText)
    if (c == '|') c = cSeparator;
  *pstrText = strText;
  return kResultOk;
}

int CFileFormatOldList::GetDefaultExtension(int nFormatId, CString* pstrName) {
  const SFormatEntry* p = Entry(nFormatId);
  if (!p || !pstrName) return KMakeError(kResultBadArgument);
  *pstrName = m_extensions[static_cast<std::size_t>(p->nFirstExtension)].strName;
  return kResultOk;
}

// Gives the run for GetExtensionEntry, whose indexes start at 0, unlike those of formats: first 5
// and count 3 mean entries 5, 6 and 7. Each output may be null.
int CFileFormatOldList::GetExtensionRange(int nFormatId, int* pnDefault, int* pnFirst, int* pnCount) {
  const SFormatEntry* p = Entry(nFormatId);
  if (!p) return KMakeError(kResultBadArgument);
  if (pnDefault) *pnDefault = p->nDefaultExtension;
  if (pnFirst) *pnFirst = p->nFirstExtension;
  if (pnCount) *pnCount = p->nExtensionCount;
  return kResultOk;
}

int CFileFormatOldList::GetExtensionEntry(int nIndex, int* pnFormatId, CString* pstrName, bool* pbSecondary) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_extensions.size())) return KMakeError(kResultBadArgument);
  const SExtensionEntry& e = m_extensions[static_cast<std::size_t>(nIndex)];
  if (pnFormatId) *pnFormatId = e.nFormatId;
  if (pstrName) *pstrName = e.strName;
  if (pbSecondary) *pbSecondary = e.bSecondary;
  return kResultOk;
}

int CFileFormatOldList::GetFilterTextByIndex(int nIndex, CString* pstrText, bool) {
  if (!pstrText || nIndex < 1 || nIndex > GetFormatCount()) return KMakeError(kResultBadArgument);
  const SFormatEntry& f = m_formats[static_cast<std::size_t>(nIndex - 1)];
  *pstrText = f.strText.substr(0, static_cast<std::size_t>(f.nDisplayLength));
  return kResultOk;
}

int CFileFormatOldList::GetIdByIndex(int nIndex, int* pnFormatId) {
  if (!pnFormatId || nIndex < 1 || nIndex > GetFormatCount()) return KMakeError(kResultBadArgument);
  *pnFormatId = m_formats[static_cast<std::size_t>(nIndex - 1)].nFormatId;
  return kResultOk;
}

int CFileFormatOldList::GetFirstExtensionByIndex(int nIndex, CString* pstrName) {
  int nFormatId = 0;
  int nResult = GetIdByIndex(nIndex, &nFormatId);
  return nResult == kResultOk ? GetFirstExtensionById(nFormatId, pstrName) : nResult;
}

// An unknown id gives 0, the same as a format without a mark.
BYTE CFileFormatOldList::GetMark(int nFormatId) {
  const SFormatEntry* p = Entry(nFormatId);
  return p ? p->nMark : 0;
}

void CFileFormatOldList::SetMark(int nFormatId) {
  for (SFormatEntry& f : m_formats)
    if (f.nFormatId == nFormatId) f.nMark = 1;
}

// CFileFormatOldList - Files and names
// ====================================================================================

int CFileFormatOldList::GetFileFormat(const char* pszPath, int nFormatId) {
  if (!pszPath || !*pszPath) return 0;
  bool bByName = false;
  // A known extension settles the format without a look at the content. If the lookup fails the id
  // stays 0, which makes DetectFormat read the type from the file.
  if (nFormatId == 0) bByName = FindFormatByExtension(pszPath, &nFormatId, 0) == kResultOk;
  CKFileDisk file(pszPath);
  nFormatId = DetectFormat(&file, nFormatId);
  // Applies to an id passed in as well as to one found by content; a name match is exempt, so a
  // table that lists one of these extensions under this format still gets its id.
  if (nFormatId == keFileFormatIMG && !bByName) {
    // Brush files share the content signature of GEM images.
    std::string strExtension = ExtensionOfName(pszPath);
    if (CompareNoCase(strExtension, "kbr") == 0 || CompareNoCase(strExtension, "abr") == 0) return 0;
  }
  return nFormatId;
}

// Returns 1 when the path was changed, 0 when it was left alone, or an error for a null path or an
// unknown id. For a format whose default is jpg, "pic.tiff" becomes "pic.jpg".
int CFileFormatOldList::FixExtension(CString* pstrPath, int nFormatId, bool bKeepShort) {
  if (!pstrPath) return KMakeError(kResultBadArgument);
  if (pstrPath->IsEmpty() || (*pstrPath)[0] == '"') return 0;
  std::size_t nSlash = pstrPath->rfind('/');
  std::size_t nNameStart = nSlash == std::string::npos ? 0 : nSlash + 1;
  std::size_t nDot = pstrPath->rfind('.');
  // A dot before the name belongs to a folder: "/a.b/pic" has no extension.
  bool bHasExtension = nDot != std::string::npos && nDot >= nNameStart;
  std::string strExtension = bHasExtension ? pstrPath->substr(nDot + 1) : std::string();
  // Comes before the id is looked up, so with bKeepShort a short extension is kept even for an
  // unknown format.
  if (bKeepShort && bHasExtension && strExtension.size() <= 3) return 0;
  const SFormatEntry* p = Entry(nFormatId);
  if (!p) return KMakeError(kResultBadArgument);
  // Each extension of the format is accepted, secondary ones too, not just the default.
  for (int i = 0; i < p->nExtensionCount; ++i)
    if (bHasExtension && CompareNoCase(m_extensions[static_cast<std::size_t>(p->nFirstExtension + i)].strName, strExtension) == 0)
      return 0;
  if (!bHasExtension) {
    *pstrPath += '.';
    // Now nDot marks the new last character, so the erase below removes nothing and "/a.b/pic"
    // becomes "/a.b/pic.jpg".
    nDot = pstrPath->size() - 1;
  }
  pstrPath->erase(nDot + 1);
  *pstrPath += m_extensions[static_cast<std::size_t>(p->nFirstExtension)].strName;
  return 1;
}

bool CFileFormatOldList::HasForeignExtension(const char* pszPath, int nFormatId) {
  // Only SVG is checked; for other formats, and for a path without a dot, the answer is false.
  if (nFormatId != keFileFormatSVG || !pszPath || !std::strchr(pszPath, '.')) return false;
  int nFound = 0;
  // The search is limited to this format's own names, so an extension that it shares with another
  // format doesn't count as foreign.
  return FindFormatByExtension(pszPath, &nFound, nFormatId) != kResultOk;
}
