#pragma once
// The effect library: the "*.xml" effect documents of the data folder's Effects/ (shipped,
// never written) and of the user's effects folder (the profile value ExternalData/Effects when
// set, else Effects/ under the user directory), each file parsed once and again only when its
// time or size changed. The list holds one effect per file that parsed, in path order.
// A custom effect (a filter saved from a drawing or the effect editor) is written to the user's
// folder as the first free "Custom<n>.xml", created exclusively and written whole.
// An effect file is a few kilobytes: one larger than kMaxEffectFileBytes is not read (the
// library is read on the window's thread) and is named among the failed files.
//
// Results: 0 success, 101 no file cache yet or bad argument, 102 out of memory, or the writer's
// code.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/paint/ResourceCache.h"
#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/filter/EffectDocument.h"

// The largest effect file the library reads.
inline constexpr std::int64_t kMaxEffectFileBytes = std::int64_t{1} << 20;

// One cached effect file: the effect of the document, null until parsed or when it did not
// parse.
class CCachedXMLFile : public CSVG2 {
 public:
  using CSVG2::CSVG2;
  // As the base; a file that does not parse counts as read (without an effect), so that it is
  // tried again only once its time or size changes.
  int Load(bool bForce) override;
  int LoadFile(const char* pszPath) override;
  int ReleaseContent() override;
  VIVectorEffect* GetEffect() const { return m_effect.Get(); }
  // True once after a parse of the file failed; asking clears it.
  bool TakeFailure() { return std::exchange(m_bFailed, false); }
  // The file was left unread for its size.
  bool WasTooLarge() const { return m_bTooLarge; }

 private:
  TComPtr<VIVectorEffect> m_effect;
  bool m_bFailed = false;
  bool m_bTooLarge = false;
};

class CXMLFilterCache {
 public:
  CXMLFilterCache() = default;
  virtual ~CXMLFilterCache();
  CXMLFilterCache(const CXMLFilterCache&) = delete;
  CXMLFilterCache& operator=(const CXMLFilterCache&) = delete;

  // Walks the folders, drops the files that are gone, parses new and changed files and rebuilds
  // the list: 0, or 102 when the cache cannot be made. A walk that fails keeps the entries.
  virtual int Load(int nUnused = 0);
  // Forgets the list and the file cache; the next Load starts afresh.
  virtual void Flush();
  // The user's effects folder (written to) and the shipped one, each ending in "/".
  virtual CString GetFolder();
  virtual CString GetDataFolder();
  virtual int RebuildList();
  virtual int ClearList();

  // Saves the filter (with a copy of the dialog, or a new dialog captioned with the filter's
  // name when null) as a custom effect and lists it until the next Load. 0, 101 for a null
  // filter, or the code of the failure to build or write it (nothing is listed then).
  // *pstrPath, when given, receives the file written.
  int AddCustomFilter(VIVectorObject* pFilter, VIVectorObject* pDialog, CString* pstrPath = nullptr);

  // The files whose parse failed since the last call (each is left out of the list), in path
  // order, a file too large to read followed by " (larger than 1 MB)"; a file is named again
  // only after it changed and failed again.
  std::vector<CString> TakeFailedFiles();

  const std::vector<TComPtr<VIVectorEffect>>& GetList() const { return m_list; }
  int GetCount() const { return static_cast<int>(m_list.size()); }
  // How many files were parsed since the cache was made (the library's own bookkeeping).
  static int GetParseCount();

 private:
  std::unique_ptr<CResourceFileCache> m_pCache;
  std::vector<TComPtr<VIVectorEffect>> m_list;
};

// The caption of the effect's dialog; empty without one.
CString KEffectCaption(VIVectorEffect* pEffect);

// The one effect library of the program.
CXMLFilterCache& GetXMLFilterCache();

// Writes the bytes to the first free "<folder><stem><n><ext>" for n = 1, 2, ..., creating the
// file exclusively (never replacing one) and only once all bytes are on disk; the folder is made
// when missing. 0 with the path, or kResultFileWriteFailed.
int KWriteFirstFreeNumberedFile(const CString& strFolder, const char* pszStem, const char* pszExtension,
                                const std::vector<unsigned char>& bytes, CString& strPath);
