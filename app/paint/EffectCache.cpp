/*
 * Finds effect documents in the shipped and the user's folder, keeps the parsed effects and saves
 * new custom ones. Load lets the file cache scan the folders, CCachedXMLFile turns each file into
 * an effect, and RebuildList copies references to those that parsed into the list. Saving runs the
 * other way: AddCustomFilter builds an effect tree from clones, encodes it into memory and hands
 * the bytes to KWriteFirstFreeNumberedFile. The new effect joins the list directly and comes from
 * its file after the next Load.
 */
#include "app/paint/EffectCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/ResourceLibraries.h"
#include "app/util/PathHelpers.h"
#include "platform/files/KReplaceFile.h"
#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {

std::atomic<int> g_nParses{0};

std::unique_ptr<CSVG2> MakeEffectEntry(const CString& strPath) { return std::make_unique<CCachedXMLFile>(strPath); }

// Loops because write may take fewer bytes than asked: if it takes 6 of 10, the next round writes
// the other 4 from offset 6. A call interrupted by a signal is repeated. Success also needs the
// fsync, so it means more than bytes handed to the system's buffers.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  size_t nDone = 0;
  while (nDone < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    nDone += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Appends a child and makes the parent its parent.
bool Adopt(VIVectorObject* pParent, VIVectorObject* pChild) {
  // The parent is set only after the append succeeded, so a refused child does not point at an
  // element that does not hold it.
  if (pParent->AppendChild(pChild) != kResultOk) return false;
  pChild->SetParent(pParent);
  return true;
}

}  // namespace

int CCachedXMLFile::Load(bool bForce) {
  const int nResult = CSVG2::Load(bForce);
  struct stat st;
  // A failed read that left the state at 0 is marked as done with the file's present time and
  // size. The time is kept in nanoseconds: 5 s and 20 ns give 5000000020.
  if (nResult != kResultOk && m_nState == 0 && ::stat(m_strPath.c_str(), &st) == 0) {
    m_nModified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m_nSize = static_cast<std::int64_t>(st.st_size);
    m_nState = 1;
    m_bFailed = true;
  }
  return nResult;
}

int CCachedXMLFile::LoadFile(const char* pszPath) {
  struct stat st;
  // Set anew at each read, so a file that shrank loses the flag. Exactly 1048576 bytes still pass;
  // one byte more is refused before the parse is counted. When stat fails the flag is false and
  // the parser meets the problem itself.
  m_bTooLarge = ::stat(pszPath, &st) == 0 && static_cast<std::int64_t>(st.st_size) > kMaxEffectFileBytes;
  if (m_bTooLarge) return KMakeError(kResultFailed);
  ++g_nParses;
  CEffectDecoder decoder;
  const int nResult = decoder.ParseFile(CString(pszPath));
  if (nResult != kResultOk) return nResult;
  TComPtr<VIVectorEffectDocument> document;
  // A root that is not an effect document leaves this null, and an effect without a filter is
  // refused below, so neither reaches m_effect.
  document.QueryFrom(decoder.GetRootObject().Get());
  TComPtr<VIVectorEffect> effect = document ? document->GetEffect() : TComPtr<VIVectorEffect>();
  if (!effect || !effect->GetFilter()) return KMakeError(kResultFailed);
  // The decoder's document goes with the decoder: the effect is the root of what is kept, so
  // that a look up its tree (an feImage's reference) ends at the effect.
  TComPtr<VIVectorObject> element;
  element.QueryFrom(effect.Get());
  if (!element) return KMakeError(kResultFailed);
  element->SetParent(nullptr);
  m_effect = effect;
  return kResultOk;
}

int CCachedXMLFile::ReleaseContent() {
  m_effect.Release();
  return CSVG2::ReleaseContent();
}

int CXMLFilterCache::GetParseCount() { return g_nParses.load(); }

CXMLFilterCache::~CXMLFilterCache() { Flush(); }

CString CXMLFilterCache::GetFolder() {
  CString strFolder;
  // The profile value wins over the user directory. With neither, the answer stays empty rather
  // than becoming "/": Load skips an empty folder and the numbered-file writer refuses it.
  if (CWinApp* pApp = AfxGetApp()) strFolder = pApp->GetProfileString("ExternalData", "Effects", "");
  if (strFolder.IsEmpty()) {
    const CString strUser = GetResourceUserDirectory();
    if (strUser.IsEmpty()) return CString();
    strFolder = CombinePath(strUser.c_str(), "Effects");
  }
  AddBackslash(strFolder);
  return strFolder;
}

CString CXMLFilterCache::GetDataFolder() {
  const CString strData = GetResourceDataFolder();
  if (strData.IsEmpty()) return CString();
  CString strFolder = CombinePath(strData.c_str(), "Effects");
  AddBackslash(strFolder);
  return strFolder;
}

int CXMLFilterCache::Load(int /*nUnused*/) {
  try {
    // The folders are fixed when the cache is made, so a changed profile value counts only after
    // Flush. If both names are equal the folder is passed once, which keeps its effects from being
    // listed twice.
    if (!m_pCache) {
      std::vector<CString> folders;
      const CString strData = GetDataFolder(), strOwn = GetFolder();
      if (!strData.IsEmpty()) folders.push_back(strData);
      if (!strOwn.IsEmpty() && strOwn != strData) folders.push_back(strOwn);
      m_pCache = std::make_unique<CResourceFileCache>(std::move(folders), std::vector<CString>{CString("*.xml")},
                                                      &MakeEffectEntry);
    }
    m_pCache->Scan();  // a failed walk keeps the entries; the list is rebuilt from them
    RebuildList();
    return kResultOk;
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
}

void CXMLFilterCache::Flush() {
  ClearList();
  m_pCache.reset();
}

int CXMLFilterCache::ClearList() {
  m_list.clear();
  return kResultOk;
}

// Files that did not parse have no effect and are skipped. The list holds its own references, so
// an effect outlives its entry for as long as it is listed. Effects that AddCustomFilter put in
// directly drop out here and return through their files.
int CXMLFilterCache::RebuildList() {
  if (!m_pCache) return kResultBadArgument;
  ClearList();
  for (auto& [strPath, entry] : m_pCache->Entries())
    if (auto* pFile = dynamic_cast<CCachedXMLFile*>(entry.get()); pFile && pFile->GetEffect()) {
      TComPtr<VIVectorEffect> effect;
      effect = pFile->GetEffect();
      m_list.push_back(std::move(effect));
    }
  return kResultOk;
}

int CXMLFilterCache::AddCustomFilter(VIVectorObject* pFilter, VIVectorObject* pDialog, CString* pstrPath) {
  if (!pFilter) return KMakeError(kResultBadArgument);
  try {
    CString strName;
    pFilter->GetDisplayName(strName);
    // Clones are used because Adopt changes parents: the caller's filter and dialog stay where
    // they are in their own trees. The result is an effect holding an svg with the filter,
    // followed by the dialog.
    TComPtr<VIVectorObject> copy = pFilter->CloneObject();
    TComPtr<VIVectorObject> dialog, svg, effect;
    if (pDialog) {
      dialog = pDialog->CloneObject();
    } else {
      CreateVectorObject(dialog, kTypeDialog);
      if (dialog) {
        CVectorPropertyUtility util;
        if (TComPtr<VIVectorProperty> caption = util.MakeStringProperty(kAttrCaption, strName))
          dialog->AddProperty(caption.Get(), kPropertyKindAttribute);
      }
    }
    CreateVectorObject(svg, kTypeSvg);
    CreateVectorObject(effect, kTypeEffect);
    if (!copy || !dialog || !svg || !effect) return KMakeError(kResultOutOfMemory);
    copy->SetParent(nullptr);
    if (!Adopt(svg.Get(), copy.Get()) || !Adopt(effect.Get(), svg.Get()) || !Adopt(effect.Get(), dialog.Get()))
      return KMakeError(kResultFailed);

    CEncodeOptions options;
    options.SetOmitDocType(true);
    CSVGVectorEncoder encoder(&options);
    std::vector<BYTE> bytes;
    {
      // The block destroys the archive before the bytes are used. Encoding into memory first also
      // means that an encoder error leaves no file behind.
      CArchive archive(bytes, CArchive::store);
      const int nResult = encoder.EncodeToArchive(archive, effect.Get());
      if (nResult != kResultOk) return nResult;
    }
    CString strPath;
    const int nResult = KWriteFirstFreeNumberedFile(GetFolder(), "Custom", ".xml", bytes, strPath);
    if (nResult != kResultOk) return nResult;
    if (pstrPath) *pstrPath = strPath;
    TComPtr<VIVectorEffect> listed;
    listed.QueryFrom(effect.Get());
    if (listed) m_list.push_back(listed);
    return kResultOk;
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

std::vector<CString> CXMLFilterCache::TakeFailedFiles() {
  std::vector<CString> failed;
  if (!m_pCache) return failed;
  for (auto& [strPath, entry] : m_pCache->Entries())
    if (auto* pFile = dynamic_cast<CCachedXMLFile*>(entry.get()); pFile && pFile->TakeFailure())
      failed.push_back(pFile->WasTooLarge()
                           ? CString(strPath + " (larger than " + std::to_string(kMaxEffectFileBytes >> 20) + " MB)")
                           : strPath);
  return failed;
}

CString KEffectCaption(VIVectorEffect* pEffect) {
  if (!pEffect) return CString();
  try {
    TComPtr<VIVectorObject> dialog;
    dialog.QueryFrom(pEffect->GetDialog().Get());
    if (!dialog) return CString();
    TComPtr<VIVectorProperty> property = dialog->FindProperty(kAttrCaption, kPropertyKindAll);
    // A caption that is missing or is not a string value gives null here and so an empty text.
    TComPtr<VIVectorStringValue> text = KQueryPropertyValue<VIVectorStringValue>(property.Get());
    return text ? text->GetString() : CString();
  } catch (const CKException&) {
    return CString();
  }
}

CXMLFilterCache& GetXMLFilterCache() {
  static CXMLFilterCache s_cache;
  return s_cache;
}

int KWriteFirstFreeNumberedFile(const CString& strFolder, const char* pszStem, const char* pszExtension,
                                const std::vector<unsigned char>& bytes, CString& strPath) {
  if (strFolder.IsEmpty()) return KMakeError(kResultFileWriteFailed);
  std::error_code error;
  std::filesystem::create_directories(std::string(strFolder.c_str()), error);
  // The text goes to a private file first; linking it under the final name fails rather than
  // replaces when that name is taken, so a name is claimed only with the whole text behind it.
  std::string strTemp = std::string(strFolder.c_str()) + ".custom-XXXXXX";
  // mkstemp fills in the X characters in place, so strTemp names the real file from here on. The
  // folder must end in "/": "/x/Effects" would put the file beside the folder, as
  // "/x/Effects.custom-...". Without an ".xml" ending it does not match the library's "*.xml".
  const int fd = ::mkstemp(strTemp.data());
  if (fd < 0) {
    KNoteWriteErrno(errno);
    return KMakeError(kResultFileWriteFailed);
  }
  // mkstemp gives access to the owner only, and a hard link shares the file's mode, so the mode is
  // widened before linking.
  const bool bWritten = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes);
  if (!bWritten) KNoteWriteErrno(errno);
  ::close(fd);
  int nResult = KMakeError(kResultFileWriteFailed);
  // With Custom1.xml and Custom2.xml present, link fails twice with EEXIST and the third round
  // claims Custom3.xml. The failure code set above stands if the bytes were not written or all
  // 99999 numbers are taken.
  for (int n = 1; bWritten && n < 100000; ++n) {
    CString strName;
    strName.Format("%s%d%s", pszStem, n, pszExtension);
    const CString strCandidate = CombinePath(strFolder.c_str(), strName.c_str());
    if (::link(strTemp.c_str(), strCandidate.c_str()) == 0) {
      strPath = strCandidate;
      nResult = kResultOk;
      break;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: create the name exclusively and write it; a failed
    // write removes the half-written file again.
    const int fdOut = ::open(strCandidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fdOut < 0) {
      if (errno == EEXIST) continue;
      KNoteWriteErrno(errno);
      break;
    }
    const bool bOk = WriteAll(fdOut, bytes);
    // close is checked too, since some file systems report a failed write only there.
    if (::close(fdOut) == 0 && bOk) {
      strPath = strCandidate;
      nResult = kResultOk;
    } else {
      ::unlink(strCandidate.c_str());
    }
    break;
  }
  ::unlink(strTemp.c_str());
  return nResult;
}
