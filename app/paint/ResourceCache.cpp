/*
 * Holds a library of drawing resources in memory and keeps it in step with files in up to two
 * folders. Scan finds the files, reads those that are new or changed, and drops entries whose
 * files are gone; RebuildItems then lists the children of the entries' roots as the numbered items
 * that callers use. Items and file trees share the same elements, so the items must be cleared
 * before entries are read again or destroyed. Adding a resource changes memory alone, while
 * removing one also writes to its file.
 */
#include "app/paint/ResourceCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "app/paint/CCacheFileDialog.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/GradientFiles.h"
#include "app/util/PathHelpers.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VVectorObject.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {

CString g_strDataFolder;
CString g_strUserDirectory;
ResourceEncodeOptionsSource g_pfnEncodeOptions = nullptr;

bool FileStatus(const CString& strPath, std::int64_t& nModified, std::int64_t& nSize) {
  struct stat st;
  if (stat(strPath.c_str(), &st) != 0) return false;
  // The time is kept in nanoseconds, 2.5 s being 2500000000, so two writes within one second can
  // still be told apart. Neither output is touched when stat fails.
  nModified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  nSize = static_cast<std::int64_t>(st.st_size);
  return true;
}

// The extension from the last ".", lower case; empty without one.
CString Extension(const CString& strPath) {
  const int nDot = strPath.ReverseFind('.');
  const int nSlash = strPath.ReverseFind('/');
  // A dot in a folder name does not count: in "/lib.d/file" the dot is at 4 and the slash at 6, so
  // the result is empty, while "/lib/A.SVG" gives ".svg".
  if (nDot < 0 || nDot < nSlash) return CString();
  CString strExtension = strPath.Mid(nDot);
  strExtension.MakeLower();
  return strExtension;
}

int CompareNoCaseThenExact(const CString& a, const CString& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    const int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Paths that differ only in case still get a fixed order and stay separate: "A.svg" comes before
  // "a.svg", since 'A' is 65 and 'a' is 97.
  const int n2 = a.compare(b);
  return n2 < 0 ? -1 : n2 > 0 ? 1 : 0;
}

// A new 500 x 500 svg root holding the element; null when none can be made.
TComPtr<VIVectorObject> NewLibraryRoot(VIVectorObject* pElement, int& nResult) {
  // Null comes back in two ways: with kResultOk when the svg element could not be created, and
  // with an error when the element could not be appended. The caller has to test both.
  nResult = kResultOk;
  TComPtr<VIVectorObject> svg;
  CreateVectorObject(svg, kTypeSvg);
  if (!svg) return svg;
  CVectorPropertyUtility util;
  for (int nId : {kAttrWidth, kAttrHeight})
    if (TComPtr<VIVectorProperty> size = util.MakeIntProperty(nId, 500))
      svg->AddProperty(size.Get(), kPropertyKindAttribute);
  nResult = svg->AppendChild(pElement);
  if (nResult != kResultOk) return TComPtr<VIVectorObject>();
  pElement->SetParent(svg.Get());
  return svg;
}

// Passes the files that ScanFolder finds on to the cache's AddFile. It holds the cache by
// reference and lives only as long as one Scan.
class CCacheFileReceiver : public VFileReceiver {
 public:
  explicit CCacheFileReceiver(CResourceFileCache& cache) : m_cache(cache) {}
  int ReceiveFile(const char* pszFolder, const char* pszName) override { return m_cache.AddFile(pszFolder, pszName); }

 private:
  CResourceFileCache& m_cache;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entries

bool CCachedExternalData::NeedsLoad(bool bForce) {
  // State 0 means nothing is loaded, 1 loaded with a recorded file time and size, and 2 out of
  // date. This is more than a query: a loaded entry whose file has changed or vanished is moved to
  // state 2.
  if (bForce || m_nState == 0 || m_nState == 2) return true;
  if (m_nState != 1) return false;
  std::int64_t nModified = 0, nSize = 0;
  // Any difference counts, not just a later time, so a file replaced by an older copy is read
  // again too.
  if (!FileStatus(m_strPath, nModified, nSize) || nModified != m_nModified || nSize != m_nSize) {
    m_nState = 2;
    return true;
  }
  return false;
}

int CCachedExternalData::Load(bool bForce) {
  try {
    if (!NeedsLoad(bForce)) return kResultOk;
    // The old tree is released before the file is read. If reading then fails, the entry is left
    // in state 0 without its old content, and the next Scan tries again.
    if (m_nState == 1 || m_nState == 2) {
      const int nResult = Unload();
      if (nResult != kResultOk) return nResult;
    }
    const int nResult = LoadFile(m_strPath.c_str());
    if (nResult != kResultOk) return nResult;
    if (!FileStatus(m_strPath, m_nModified, m_nSize)) return kResultXmlParseErrors;
    m_nState = 1;
    return kResultOk;
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

int CCachedExternalData::Unload() {
  try {
    // Marked out of date before the release, so that a release which fails or throws does not
    // leave the entry looking loaded.
    m_nState = 2;
    const int nResult = ReleaseContent();
    if (nResult != kResultOk) return nResult;
    m_nState = 0;
    return kResultOk;
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

int CCachedExternalData::Compare(const CCachedExternalData& other) const {
  return CompareNoCaseThenExact(m_strPath, other.m_strPath);
}

int CCachedSVGFile::LoadFile(const char* pszPath) {
  TComPtr<VIVectorSVGDocument> document;
  const int nResult = DecodeSVGFile(pszPath, &document, false, nullptr);
  if (nResult != kResultOk) return nResult;
  TComPtr<VIVectorObject> root = document ? document->GetRootSVGElement() : TComPtr<VIVectorObject>();
  if (!root) return kResultFailed;
  // The document goes away when this function ends, so the root must not keep a parent link into
  // it; m_root alone then keeps the tree alive.
  root->SetParent(nullptr);
  m_root = root;
  return kResultOk;
}

CCachedSVGFile::~CCachedSVGFile() { DropRoot(); }

void CCachedSVGFile::DropRoot() {
  // The entry owns the tree once its document is gone: references inside it (a pattern painted
  // with itself, a use of its own group) are ended here, or the tree would never be deleted.
  if (m_root) KDropTreeProperties(m_root.Get());
  m_root.Release();
}

int CCachedSVGFile::ReleaseContent() {
  DropRoot();
  return kResultOk;
}

void CCachedSVGFile::SetRoot(VIVectorObject* pRoot) {
  // A root that is passed in again must not be dropped, as DropRoot would strip the properties of
  // the tree being kept.
  if (pRoot != m_root.Get()) DropRoot();
  m_root = pRoot;
  if (pRoot) pRoot->SetParent(nullptr);
  m_nState = pRoot ? 1 : 0;
  // Without a file on disk the size is recorded as -1, which no real file has, so once the file
  // appears NeedsLoad reports a change.
  if (pRoot && !FileStatus(m_strPath, m_nModified, m_nSize)) m_nModified = m_nSize = -1;
}

int CCachedFile::LoadFile(const char* pszPath) {
  // The extension alone picks the reader: .svg and .xml are decoded as SVG, .kgd and .grd go
  // through the gradient reader, and anything else fails. Both ways end with a root without a
  // parent in m_root, so the library treats the files alike.
  const CString strExtension = Extension(CString(pszPath));
  if (strExtension == ".svg" || strExtension == ".xml") return CCachedSVGFile::LoadFile(pszPath);
  if (strExtension != ".kgd" && strExtension != ".grd") return kResultFailed;
  TComPtr<VIVectorObject> root;
  const int nResult = LoadGradientFileRoot(pszPath, root);
  if (nResult != kResultOk) return nResult;
  if (!root) return kResultFailed;
  root->SetParent(nullptr);
  m_root = root;
  return kResultOk;
}

// ---------------------------------------------------------------------------------------------
// The file cache

bool SResourcePathLess::operator()(const CString& a, const CString& b) const {
  // Equal paths give false, as an ordered container requires of its comparison.
  return CompareNoCaseThenExact(a, b) < 0;
}

CResourceFileCache::CResourceFileCache(std::vector<CString> folders, std::vector<CString> patterns,
                                       ResourceEntryFactory pfnMakeEntry)
    : m_folders(std::move(folders)), m_patterns(std::move(patterns)), m_pfnMakeEntry(pfnMakeEntry) {
  if (m_patterns.empty()) m_patterns.push_back(CString("*.svg"));
}

int CResourceFileCache::AddFile(const char* pszFolder, const char* pszName) {
  // A file matched by two patterns, or known from an earlier scan, lands on the same entry and
  // keeps its loaded content; just the mark is renewed.
  CSVG2* pEntry = Insert(CombinePath(pszFolder, pszName));
  pEntry->m_bFound = true;
  return kResultOk;
}

CSVG2* CResourceFileCache::Find(const CString& strPath) {
  auto it = m_entries.find(strPath);
  return it == m_entries.end() ? nullptr : it->second.get();
}

CSVG2* CResourceFileCache::Insert(const CString& strPath) {
  std::unique_ptr<CSVG2>& slot = m_entries[strPath];
  // An existing entry is returned as it is. A new one comes from the factory, or is a plain CSVG2
  // when no factory was given.
  if (!slot) slot = m_pfnMakeEntry ? m_pfnMakeEntry(strPath) : std::make_unique<CSVG2>(strPath);
  return slot.get();
}

void CResourceFileCache::Remove(const CString& strPath) { m_entries.erase(strPath); }

int CResourceFileCache::Scan() {
  // The marks are cleared first and set again by AddFile, so an entry still unmarked after the
  // folders are walked belongs to a file that is gone.
  for (auto& [strPath, entry] : m_entries) entry->m_bFound = false;
  CCacheFileReceiver receiver(*this);
  for (const CString& strFolder : m_folders) {
    for (const CString& strPattern : m_patterns) {
      const int nResult = receiver.ScanFolder(strFolder.c_str(), strPattern.c_str(), true);
      // Leaving before the sweep matters: after a half-finished walk, entries for files not yet
      // reached would be erased as missing.
      if (nResult != kResultOk) return nResult;
    }
  }
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (!it->second->m_bFound)
      it = m_entries.erase(it);
    else
      ++it;
  }
  // Results are ignored on purpose of the loop as a whole: a file that cannot be read has no root,
  // RebuildItems skips it, and the other files still load. Unchanged files are not read again.
  for (auto& [strPath, entry] : m_entries) entry->Load(false);
  return kResultOk;
}

// ---------------------------------------------------------------------------------------------
// The library

VResourceCache::~VResourceCache() = default;

int VResourceCache::LoadWith(std::vector<CString> patterns) {
  try {
    // The patterns count only when the cache is made. Later calls, Rescan with its empty list
    // among them, keep the first patterns until Flush drops the cache.
    if (!m_pCache) {
      std::vector<CString> folders;
      if (!GetDataFolder().IsEmpty()) folders.push_back(GetDataFolder());
      // The data folder comes first, and the library's own folder is added only if it differs, so
      // that one folder is not walked twice.
      if (!GetFolder().IsEmpty() && (folders.empty() || folders.front() != GetFolder())) folders.push_back(GetFolder());
      m_pCache = std::make_unique<CResourceFileCache>(std::move(folders), std::move(patterns));
    }
    // The items let go of the files' elements first, so that a file read again or gone can
    // delete its old tree whole.
    ClearItems();
    const int nResult = m_pCache->Scan();
    // The items were cleared above, so they are rebuilt from the entries still held; the scan's
    // error is what the caller gets.
    if (nResult != kResultOk) {
      RebuildItems();
      return nResult;
    }
    return RebuildItems();
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

int VResourceCache::Load(const std::vector<CString>* pPatterns) {
  std::vector<CString> patterns;
  // A null list, or one with nothing but empty strings, leaves no patterns, and the cache then
  // falls back to *.svg.
  if (pPatterns)
    for (const CString& strPattern : *pPatterns)
      if (!strPattern.IsEmpty()) patterns.push_back(strPattern);
  return LoadWith(std::move(patterns));
}

int VResourceCache::Rescan() { return LoadWith({}); }

void VResourceCache::Flush() {
  // The items go first so that they hold no elements when the entries drop their trees.
  m_items.clear();
  m_pCache.reset();
}

int VResourceCache::ClearItems() {
  m_items.clear();
  return kResultOk;
}

int VResourceCache::RebuildItems() {
  if (!m_pCache) return kResultBadArgument;
  ClearItems();
  // An item's index follows the order of the entries and then of the children: if the first file
  // has 3 children, the second file's first child is item 3. Any change to the files can therefore
  // shift indexes, so they should not be kept across a load.
  for (auto& [strPath, entry] : m_pCache->Entries()) {
    VIVectorObject* pRoot = entry->GetRoot();
    if (!pRoot) continue;
    const int nCount = pRoot->GetChildCount();
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorObject> child;
      pRoot->GetChildAt(child, i);
      if (!child) return kResultFailed;
      m_items.push_back(child);
    }
  }
  return kResultOk;
}

TComPtr<VIVectorObject> VResourceCache::GetItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return TComPtr<VIVectorObject>();
  return m_items[static_cast<size_t>(nIndex)];
}

CString VResourceCache::GetFileOfResource(VIVectorObject* pElement) {
  CString strFile;
  if (!m_pCache || !pElement) return strFile;
  // The search does not stop at a match, so the last matching file wins. An element held only in
  // the item list gives an empty path.
  for (auto& [strPath, entry] : m_pCache->Entries()) {
    VIVectorObject* pRoot = entry->GetRoot();
    if (!pRoot) continue;
    for (VIVectorObject* pChild = pRoot->GetNextChild(nullptr); pChild; pChild = pRoot->GetNextChild(pChild))
      if (pChild->CompareObject(pElement) == 0) strFile = strPath;
  }
  return strFile;
}

int VResourceCache::IndexOf(VIVectorObject* pElement) {
  if (!pElement) return -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] && m_items[i]->CompareObject(pElement) == 0) return static_cast<int>(i);
  return -1;
}

int VResourceCache::AddFromDocument(VIVectorObject*) { return kResultOk; }

int VResourceCache::AddResource(VIVectorObject* pElement) {
  if (!pElement) return kResultBadArgument;
  const CString strOwn = GetOwnFileName();
  // Without a file of its own the library keeps the element in the item list alone, and the next
  // rebuild loses it.
  if (strOwn.IsEmpty()) {
    m_items.push_back(TComPtr<VIVectorObject>());
    m_items.back() = pElement;
    return kResultOk;
  }
  return AddResourceToFile(pElement, CombinePath(GetFolder().c_str(), strOwn.c_str()));
}

int VResourceCache::AddResourceToFile(VIVectorObject* pElement, const CString& strFile) {
  if (!pElement) return kResultBadArgument;
  if (!m_pCache) return kResultFailed;
  // Nothing is written to disk here; a caller that wants the element kept has to write the file
  // itself, as OnCopyGradient does beforehand. An existing entry keeps its old time and size, so
  // the next scan notices that write and reads the file again.
  CSVG2* pEntry = m_pCache->Find(strFile);
  if (pEntry && pEntry->GetRoot()) {
    const int nResult = pEntry->GetRoot()->AppendChild(pElement);
    if (nResult != kResultOk) return nResult;
    pElement->SetParent(pEntry->GetRoot());
  } else {
    int nResult = kResultOk;
    TComPtr<VIVectorObject> root = NewLibraryRoot(pElement, nResult);
    if (nResult != kResultOk) return nResult;
    if (!root) return kResultOutOfMemory;
    m_pCache->Insert(strFile)->SetRoot(root.Get());
  }
  // The new item goes to the end of the list whatever its file, which is where SelectLast looks.
  // After a rebuild it takes its place among its file's children.
  m_items.push_back(TComPtr<VIVectorObject>());
  m_items.back() = pElement;
  return kResultOk;
}

int VResourceCache::AddFileEntry(const CString& strPath) {
  // This makes the entry without reading the file, and a later Scan that does not find the file
  // removes it again.
  if (m_pCache) m_pCache->Insert(strPath);
  return kResultOk;
}

CString VResourceCache::GetOwnFilePath() {
  const CString strName = GetOwnFileName(), strFolder = GetFolder();
  return strName.IsEmpty() || strFolder.IsEmpty() ? CString() : CombinePath(strFolder.c_str(), strName.c_str());
}

bool VResourceCache::IsInDataFolder(const CString& strPath) {
  const CString strData = GetDataFolder();
  // With the data folder "/data/", the path "/data/a.svg" counts as shipped, unless the library's
  // own folder is "/data/" too, in which case its files may be changed.
  return !strData.IsEmpty() && strPath.compare(0, strData.size(), strData) == 0 && GetFolder() != strData;
}

int VResourceCache::RemoveResource(VIVectorObject* pElement) {
  if (!pElement || !m_pCache) return kResultFailed;
  try {
    for (auto& [strPath, entry] : m_pCache->Entries()) {
      VIVectorObject* pRoot = entry->GetRoot();
      if (!pRoot) continue;
      const int nCount = pRoot->GetChildCount();
      for (int i = 0; i < nCount; ++i) {
        TComPtr<VIVectorObject> child;
        pRoot->GetChildAt(child, i);
        if (!child || child->CompareObject(pElement) != 0) continue;
        // The shipped libraries are read only: their items stay.
        if (IsInDataFolder(strPath)) return kResultFailed;
        CVectorPropertyUtility util;
        // The id is read while the child is at hand, because WriteBack finds a gradient in a .kgd
        // or .grd file by this name.
        const CString strName = util.GetIdString(child.Get());
        // The tree is changed before the write because an .svg file is encoded from it. If the
        // write fails the element is already gone from memory, and the caller has to reload.
        pRoot->RemoveChildAt(i);
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const TComPtr<VIVectorObject>& item) {
          return item && item->CompareObject(pElement) == 0;
        });
        if (it != m_items.end()) m_items.erase(it);
        const CString strFile = strPath;
        const int nResult = WriteBack(strFile, strName, pRoot);
        // The rewritten file is what the entry holds: no reload at the next rescan.
        if (CSVG2* pEntry = m_pCache->Find(strFile)) {
          std::int64_t nModified = 0, nSize = 0;
          if (FileStatus(strFile, nModified, nSize)) {
            pEntry->m_nModified = nModified;
            pEntry->m_nSize = nSize;
          }
        }
        return nResult;
      }
    }
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
  return kResultFailed;
}

int VResourceCache::WriteBack(const CString& strPath, const CString& strName, VIVectorObject* pRoot) {
  const CString strExtension = Extension(strPath);
  // An .svg file is written anew from the whole tree, whereas gradient files have the one named
  // entry removed in place and pRoot is not used.
  if (strExtension == ".svg") {
    CSVGVectorEncoder encoder(GetResourceEncodeOptions());
    return encoder.EncodeToFile(strPath.c_str(), pRoot);
  }
  if (strExtension == ".kgd" || strExtension == ".grd") return RemoveGradientFromFile(strPath.c_str(), strName.c_str());
  return kResultOk;
}

int VResourceCache::SaveAs(VIVectorObject* pElement) { return KSaveResourceAs(pElement); }

int VResourceCache::AddObject(VIVectorObject* pElement) {
  // An element already in the library counts as success and is not added twice. Otherwise a clone
  // without a parent is added, so the source tree keeps its own element. The argument must not be
  // null.
  if (IndexOf(pElement) >= 0) return kResultOk;
  TComPtr<VIVectorObject> clone = pElement->CloneObject();
  if (!clone) return kResultOutOfMemory;
  clone->SetParent(nullptr);
  return AddResource(clone.Get());
}

int VResourceCache::AddTree(VIVectorObject* pElement, int nType) {
  if (!pElement) return kResultBadArgument;
  // A matching element is added whole and not searched further, so matches nested inside it do not
  // become items of their own.
  if (pElement->GetTypeId() == nType) return AddObject(pElement);
  int nResult = kResultOk;
  const int nCount = pElement->GetChildCount();
  // The walk stops at the first error. For an svg holding a group with two gradients, the call
  // recurses into the group and adds both; children without children of their own that do not
  // match are passed over.
  for (int i = 0; i < nCount && nResult == kResultOk; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) {
      nResult = kResultFailed;
    } else if (child->GetTypeId() == nType) {
      nResult = AddObject(child.Get());
    } else if (child->GetChildCount() > 0) {
      nResult = AddTree(child.Get(), nType);
    }
  }
  // A failed add may have left the items out of step with the files: they are rebuilt, and the
  // failure is still reported.
  if (nResult == kResultFailed && ClearItems() == kResultOk) RebuildItems();
  return nResult;
}

// ---------------------------------------------------------------------------------------------

void SetResourceLibraryFolders(const char* pszDataFolder, const char* pszUserDirectory) {
  g_strDataFolder = pszDataFolder ? pszDataFolder : "";
  g_strUserDirectory = pszUserDirectory ? pszUserDirectory : "";
  // The closing separator lets a prefix test tell "/data/" from "/database/".
  AddBackslash(g_strDataFolder);
  AddBackslash(g_strUserDirectory);
}

void SetResourceEncodeOptionsSource(ResourceEncodeOptionsSource pfn) { g_pfnEncodeOptions = pfn; }
// The source is called anew for each request, so a change in its options reaches the next write;
// without a source the encoder is given null.
const CEncodeOptions* GetResourceEncodeOptions() { return g_pfnEncodeOptions ? g_pfnEncodeOptions() : nullptr; }

CString GetResourceDataFolder() { return g_strDataFolder; }
CString GetResourceUserDirectory() { return g_strUserDirectory; }
