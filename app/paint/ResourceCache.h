#pragma once
// The machinery the resource libraries share: a cache of the files found in the library's
// folders, one entry per file holding its parsed root and re-reading the file only when its
// modification time or size changed; and VResourceCache, which presents the top-level elements
// of all cached files as one numbered list of items.
//
// Results: 0 success, 100 nothing done, 101 bad argument or no file cache, 102 out of memory,
// 110 operation failed, 202 file status unavailable.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/util/VFileReceiver.h"
#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

// One cached file. State 0 not loaded, 1 loaded, 2 known to be out of date.
class CCachedExternalData {
 public:
  explicit CCachedExternalData(const CString& strPath) : m_strPath(strPath) {}
  virtual ~CCachedExternalData() = default;
  CCachedExternalData(const CCachedExternalData&) = delete;
  CCachedExternalData& operator=(const CCachedExternalData&) = delete;

  // Parses the file when NeedsLoad says so (unloading old content first) and records its time
  // and size. 0, the parser's code, or 202 when the file's status cannot be read.
  virtual int Load(bool bForce);
  virtual int Unload();
  // The two paths ignoring ASCII case, then exactly: -1, 0 or 1.
  virtual int Compare(const CCachedExternalData& other) const;
  // Forced, not loaded, stale, or loaded from a file whose time or size has changed since.
  virtual bool NeedsLoad(bool bForce);
  virtual int LoadFile(const char* pszPath) = 0;
  virtual int ReleaseContent() { return 0; }

  int m_nState = 0;
  CString m_strPath;
  std::int64_t m_nModified = 0;  // nanoseconds since the epoch
  std::int64_t m_nSize = 0;
  bool m_bFound = true;
};

// A cached SVG file: its root svg element, standing alone (no parent).
// The entry owns the tree: when it lets the root go (unloaded, replaced or deleted) it ends the
// references inside the tree (KDropTreeProperties), unless something else still holds one of
// its elements.
class CCachedSVGFile : public CCachedExternalData {
 public:
  using CCachedExternalData::CCachedExternalData;
  ~CCachedSVGFile() override;
  int LoadFile(const char* pszPath) override;
  int ReleaseContent() override;
  VIVectorObject* GetRoot() const { return m_root.Get(); }
  // Replaces the root (an added resource's new file); the entry counts as loaded.
  void SetRoot(VIVectorObject* pRoot);

 protected:
  TComPtr<VIVectorObject> m_root;

 private:
  void DropRoot();
};

// A library file: ".svg" and ".xml" are parsed as SVG, ".kgd" and ".grd" read as gradient
// files; any other extension gives 110.
class CCachedFile : public CCachedSVGFile {
 public:
  using CCachedSVGFile::CCachedSVGFile;
  int LoadFile(const char* pszPath) override;
};

class CSVG2 : public CCachedFile {
 public:
  using CCachedFile::CCachedFile;
};

// Orders paths ignoring ASCII case, the exact path breaking ties.
struct SResourcePathLess {
  bool operator()(const CString& a, const CString& b) const;
};

// Makes the entry of a newly found file; a library whose files are not plain SVG gives its own
// kind of entry.
using ResourceEntryFactory = std::unique_ptr<CSVG2> (*)(const CString& strPath);

// The files of a list of folders (each walked with its sub-folders) matching the patterns.
class CResourceFileCache {
 public:
  using CEntries = std::map<CString, std::unique_ptr<CSVG2>, SResourcePathLess>;

  // An empty pattern list means "*.svg". Entries are CSVG2 unless a factory is given.
  CResourceFileCache(std::vector<CString> folders, std::vector<CString> patterns,
                     ResourceEntryFactory pfnMakeEntry = nullptr);
  // Inserts an unloaded entry for folder + name unless one exists; marks it found. 0.
  int AddFile(const char* pszFolder, const char* pszName);
  // Clears every found flag, walks the folders, drops the entries not found again and loads
  // (or reloads when changed) the others, in key order. A walk's non-zero result ends it.
  int Scan();
  // The entry of the path (exactly), or null.
  CSVG2* Find(const CString& strPath);
  // The entry of the path, made (unloaded) when there is none.
  CSVG2* Insert(const CString& strPath);
  void Remove(const CString& strPath);
  CEntries& Entries() { return m_entries; }
  const std::vector<CString>& Patterns() const { return m_patterns; }

 private:
  std::vector<CString> m_folders;
  std::vector<CString> m_patterns;
  CEntries m_entries;
  ResourceEntryFactory m_pfnMakeEntry = nullptr;
};

class VResourceCache {
 public:
  virtual ~VResourceCache();

  // Creates the file cache on first use with the patterns (none: "*.svg") and rescans; a cache
  // once made keeps its folders and patterns until Flush.
  virtual int Load(const std::vector<CString>* pPatterns);
  virtual int Rescan();
  // Forgets the items and the file cache.
  virtual void Flush();

  // Adds the element to the library's own file (in memory; the file on disk is not changed).
  virtual int AddResource(VIVectorObject* pElement);
  // Adds the element to the named file's root (in memory).
  virtual int AddResourceToFile(VIVectorObject* pElement, const CString& strFile);
  // An unloaded entry for the path unless one exists; nothing without a file cache. 0.
  virtual int AddFileEntry(const CString& strPath);
  // Removes the item from the root of its file and writes that file back. 110 when no file
  // holds it, or when it lies in the data folder (nothing is written there; nothing changes).
  virtual int RemoveResource(VIVectorObject* pElement);
  // Asks for a file and a name (CCacheFileDialog) and appends the element there: 0, 100 when
  // cancelled, or the writer's error. SaveResource is the same.
  int SaveAs(VIVectorObject* pElement);
  int SaveResource(VIVectorObject* pElement) { return SaveAs(pElement); }

  // The item with a reference, or null outside 0..count-1.
  TComPtr<VIVectorObject> GetItem(int nIndex);
  // The path of the last file (in key order) whose root holds a child equal to the element.
  CString GetFileOfResource(VIVectorObject* pElement);
  // Adds the drawing's elements of the library's kinds; 0 without a root.
  virtual int AddFromDocument(VIVectorObject* pDocumentRoot);
  // The first item equal to the element, or -1.
  virtual int IndexOf(VIVectorObject* pElement);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Refills the items from the file roots in key order; 101 without a file cache.
  virtual int RebuildItems();
  virtual int ClearItems();
  virtual bool QueryOption() { return false; }

  // The library's own folder (written to), ending in "/"; and the shipped folder (read only).
  virtual CString GetFolder() = 0;
  virtual CString GetDataFolder() = 0;
  // The library's own file name, empty when it has none; and its path in the own folder (empty
  // without a name or a folder).
  virtual CString GetOwnFileName() { return CString(); }
  CString GetOwnFilePath();

  // Adds every descendant of the element of the type (or the element itself) unless listed.
  int AddTree(VIVectorObject* pElement, int nType);
  int AddObject(VIVectorObject* pElement);
  // Writes a file back after a removal; the base writes nothing and answers 100.
  virtual int WriteBack(const CString& strPath, const CString& strName, VIVectorObject* pRoot);

  CResourceFileCache* GetFileCache() { return m_pCache.get(); }
  // Whether the path lies in the shipped (read-only) folder.
  bool IsInDataFolder(const CString& strPath);

 protected:
  int LoadWith(std::vector<CString> patterns);

  std::vector<TComPtr<VIVectorObject>> m_items;
  std::unique_ptr<CResourceFileCache> m_pCache;
};

// Where the libraries read and write, set by the shell at start-up: the program's data folder
// (read only) and the user's folder; each library reads <data>/<Name>/, then its own folder,
// the profile value ExternalData/<Key> when set, else <user>/<Name>/.
void SetResourceLibraryFolders(const char* pszDataFolder, const char* pszUserDirectory);
CString GetResourceDataFolder();
CString GetResourceUserDirectory();

// The options library files are written with; the defaults when the source answers null.
class CEncodeOptions;
using ResourceEncodeOptionsSource = const CEncodeOptions* (*)();
void SetResourceEncodeOptionsSource(ResourceEncodeOptionsSource pfn);
// The options from the source; null for the defaults.
const CEncodeOptions* GetResourceEncodeOptions();
