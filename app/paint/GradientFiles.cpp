/*
 * Converts between gradient files on disk and the editor's SGradient lists, and turns such a file
 * into an svg tree. Reading checks that the file opens and is not empty, lets DecodeGRD fill a
 * request with memory blocks, and copies the records into vectors; writing builds the same blocks
 * from the vectors and hands them to EncodeGRD. CRequest owns the disk file object and the blocks
 * on either path, so an early return releases both. Removal reads the list, erases one entry and
 * rewrites or deletes the file.
 */
#include "app/paint/GradientFiles.h"

#include <unistd.h>

#include <cstring>
#include <memory>

#include "app/paint/CVectorPropertyUtility.h"
#include "platform/KResult.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/KffLibrary.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"

namespace {

constexpr const char* kSource = "GradientFiles.cpp";
constexpr UINT kIdsUnsupportedColorSpace = 23811;

// A request over a disk file; its blocks are freed when it goes.
struct CRequest {
  SGradientRequest request{};
  std::unique_ptr<CKFileDisk> file;
  // The destructor body runs before the members go, so the file object that the request points to
  // still exists while the blocks are freed.
  ~CRequest() { FreeGradientRequest(&request); }
};

// The request's file: 101 for an empty path, 207 for an empty file, the opener's code when it
// cannot be opened. The file is left closed.
int OpenFile(CRequest& r, int nMode, const char* pszPath) {
  r.request.nSize = kGradientRequestSize;
  r.request.nMode = static_cast<std::uint32_t>(nMode);
  if (!pszPath || !*pszPath) return kResultBadArgument;
  r.file = std::make_unique<CKFileDisk>(pszPath);
  r.request.pFile = r.file.get();
  try {
    r.file->Open(kFileOpenRead);
    const std::uint64_t nSize = r.file->GetFileSize();
    // Closed again because this open only proves that the file can be read and has content;
    // DecodeGRD receives the closed file object.
    r.file->Close();
    if (nSize == 0) return kResultZeroSizedFile;
  } catch (const CKException& e) {
    r.file->Close();
    return KMakeError(e.GetErrorCode());
  }
  return kResultOk;
}

// The file name without folder and extension.
CString BaseName(const char* pszPath) {
  CString strName(pszPath);
  const int nSlash = strName.ReverseFind('/');
  if (nSlash >= 0) strName = strName.Mid(nSlash + 1);
  const int nDot = strName.ReverseFind('.');
  // A dot in first place is kept as part of the name: "/g/Sky.v2.grd" gives "Sky.v2", while
  // "/g/.grd" stays ".grd".
  if (nDot > 0) strName = strName.Left(nDot);
  return strName;
}

template <class T>
const T* Lock(HGLOBAL h) {
  return static_cast<const T*>(KML_GlobalLock(h, kSource, __LINE__));
}

SGradient ToGradient(const SGradientRecord& record) {
  SGradient gradient;
  // strnlen bounds the read to the name field, so a name that fills it without a closing zero does
  // not run into the fields behind.
  gradient.strName = CString(std::string(record.szName, strnlen(record.szName, kGradientNameSize)).c_str());
  if (const auto* pColors = Lock<SGradientColorStop>(record.hColorStops)) {
    for (unsigned i = 0; i < record.nColorCount; ++i) {
      SColor color;
      // Kinds 1 and 2 become the markers -1 and -2 and their stored colour is ignored; any other
      // kind takes the colour as it stands. WriteGradientFile makes the reverse mapping, so the
      // two must change together.
      color.nColor = pColors[i].nKind == 1   ? kForegroundColor
                     : pColors[i].nKind == 2 ? kBackgroundColor
                                             : static_cast<int>(pColors[i].nColor);
      color.nLocation = static_cast<short>(pColors[i].nLocation);
      color.nMidpoint = static_cast<short>(pColors[i].nMidpoint);
      gradient.colors.push_back(color);
    }
    KML_GlobalUnlock(record.hColorStops, kSource, __LINE__);
  }
  if (const auto* pAlphas = Lock<SGradientTransparencyStop>(record.hTransparencyStops)) {
    for (unsigned i = 0; i < record.nTransparencyCount; ++i) {
      STransparency alpha;
      alpha.nOpacity = pAlphas[i].nOpacity;
      alpha.nLocation = static_cast<short>(pAlphas[i].nLocation);
      alpha.nMidpoint = static_cast<short>(pAlphas[i].nMidpoint);
      gradient.transparencies.push_back(alpha);
    }
    KML_GlobalUnlock(record.hTransparencyStops, kSource, __LINE__);
  }
  return gradient;
}

// A zero-filled block of n records of T copied from the items by fill; null when out of memory.
template <class T, class TItem, class FFill>
HGLOBAL Block(const std::vector<TItem>& items, FFill fill) {
  // WriteGradientFile caps the items at 65535 beforehand, which keeps the 32-bit byte count small.
  // The handle goes into a record, and the request then owns it.
  HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(items.size() * sizeof(T)), kSource, __LINE__);
  if (!h) return nullptr;
  auto* p = static_cast<T*>(KML_GlobalLock(h, kSource, __LINE__));
  for (size_t i = 0; i < items.size(); ++i) fill(p[i], items[i]);
  KML_GlobalUnlock(h, kSource, __LINE__);
  return h;
}

}  // namespace

int ReadGradientFile(int nMode, const char* pszPath, std::vector<SGradient>* pList, std::vector<SGradientName>* pNames,
                     const char* pszName) {
  CRequest r;
  int nResult = OpenFile(r, nMode, pszPath);
  if (nResult != kResultOk) return nResult;
  if (nMode != 0) return kResultFormatUnknown;
  nResult = DecodeGRD(&r.request);
  // An unsupported colour space does not end the read: the gradients that were decoded are still
  // delivered and the code is returned at the end, so callers must treat it as partial success.
  if (nResult != kResultOk && nResult != kResultUnsupportedColorSpace) return nResult;
  const auto* pRecords = r.request.hGradients ? Lock<SGradientRecord>(r.request.hGradients) : nullptr;
  if (!pRecords) return nResult;
  const CString strBase = BaseName(pszPath);
  if (pList) {
    for (unsigned i = 0; i < r.request.nCount; ++i) {
      SGradient gradient = ToGradient(pRecords[i]);
      // The rename comes before the comparison, so a lone gradient is found only by its file's
      // name: in "Sky.grd" a record named "Blue" answers to "Sky".
      if (r.request.nCount == 1) gradient.strName = strBase;
      if (pszName && gradient.strName.CompareNoCase(pszName) != 0) continue;
      pList->push_back(std::move(gradient));
      if (pszName) break;
    }
  }
  if (pNames) {
    // Unlike pList, which keeps what it held, the name list starts afresh; an error returned
    // earlier leaves both untouched.
    pNames->clear();
    for (unsigned i = 0; i < r.request.nCount; ++i) {
      SGradientName name;
      name.strName = r.request.nCount == 1 ? strBase : ToGradient(pRecords[i]).strName;
      name.nIndex = static_cast<int>(i);
      pNames->push_back(name);
    }
  }
  KML_GlobalUnlock(r.request.hGradients, kSource, __LINE__);
  return nResult;
}

int WriteGradientFile(int nMode, const char* pszPath, const std::vector<SGradient>& list) {
  CRequest r;
  r.request.nSize = kGradientRequestSize;
  r.request.nMode = static_cast<std::uint32_t>(nMode);
  if (!pszPath || !*pszPath) return kResultBadArgument;
  r.file = std::make_unique<CKFileDisk>(pszPath);
  r.request.pFile = r.file.get();
  // The counts are 16 bits wide: more would wrap, so they are refused.
  if (list.empty() || list.size() > 0xFFFF) return kResultBadArgument;
  // The whole list is checked before any block is built or the file is written, so a single bad
  // gradient rejects the call without losing the old content.
  for (const SGradient& gradient : list)
    if (gradient.colors.empty() || gradient.transparencies.empty() || gradient.colors.size() > 0xFFFF ||
        gradient.transparencies.size() > 0xFFFF)
      return kResultBadArgument;
  r.request.hGradients =
      KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(list.size() * sizeof(SGradientRecord)), kSource, __LINE__);
  if (!r.request.hGradients) return kResultOutOfMemory;
  auto* pRecords = static_cast<SGradientRecord*>(KML_GlobalLock(r.request.hGradients, kSource, __LINE__));
  int nResult = kResultOk;
  for (const SGradient& gradient : list) {
    SGradientRecord& record = pRecords[r.request.nCount++];
    // The record holds 255 bytes and the zero; the writer cuts longer names at a character.
    std::strncpy(record.szName, gradient.strName.c_str(), kGradientNameSize - 1);
    record.hColorStops = Block<SGradientColorStop>(gradient.colors, [](SGradientColorStop& out, const SColor& in) {
      // -2 is written as kind 2 with colour 0, and ToGradient turns it back into -2; a plain
      // colour gets kind 0.
      out.nKind = in.nColor == kForegroundColor ? 1 : in.nColor == kBackgroundColor ? 2 : 0;
      out.nColor = out.nKind ? 0 : static_cast<std::uint32_t>(in.nColor);
      out.nLocation = static_cast<std::uint16_t>(in.nLocation);
      out.nMidpoint = static_cast<std::uint16_t>(in.nMidpoint);
    });
    record.hTransparencyStops =
        Block<SGradientTransparencyStop>(gradient.transparencies, [](SGradientTransparencyStop& out, const STransparency& in) {
          out.nOpacity = in.nOpacity;
          out.nLocation = static_cast<std::uint16_t>(in.nLocation);
          out.nMidpoint = static_cast<std::uint16_t>(in.nMidpoint);
        });
    record.nColorCount = static_cast<std::uint16_t>(gradient.colors.size());
    record.nTransparencyCount = static_cast<std::uint16_t>(gradient.transparencies.size());
    if (!record.hColorStops || !record.hTransparencyStops) {
      nResult = kResultOutOfMemory;
      break;
    }
  }
  KML_GlobalUnlock(r.request.hGradients, kSource, __LINE__);
  if (nResult != kResultOk) return nResult;
  if (nMode != 0) return kResultFormatUnknown;
  return EncodeGRD(&r.request);
}

int RemoveGradientFromFile(const char* pszPath, const char* pszName) {
  std::vector<SGradient> list;
  int nResult = ReadGradientFile(0, pszPath, &list, nullptr, nullptr);
  // Any code but success ends the removal, the unsupported colour space included: rewriting from a
  // partial list would drop the gradients that were not read.
  if (nResult != kResultOk) return nResult;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->strName.CompareNoCase(pszName ? pszName : "") != 0) continue;
    list.erase(it);
    if (list.empty()) return unlink(pszPath) == 0 ? kResultOk : kResultFileWriteFailed;
    return WriteGradientFile(0, pszPath, list);
  }
  return kResultOk;
}

int LoadGradientFileRoot(const char* pszPath, TComPtr<VIVectorObject>& root) {
  // Released first and set again only at the end, so a failed call leaves root null instead of a
  // stale or half-built tree.
  root.Release();
  std::vector<SGradient> list;
  // With an unsupported colour space the user is told and the list so far is used, even if it is
  // empty, which gives an svg without children; other read errors all become kResultFailed.
  const int nRead = ReadGradientFile(0, pszPath, &list, nullptr, nullptr);
  if (nRead == kResultUnsupportedColorSpace)
    AfxMessageBox(kIdsUnsupportedColorSpace, MB_OK);
  else if (nRead != kResultOk)
    return kResultFailed;
  TComPtr<VIVectorObject> svg;
  CreateVectorObject(svg, kTypeSvg);
  if (!svg) return kResultOutOfMemory;
  CVectorPropertyUtility util;
  svg->AddProperty(util.MakeIntProperty(kAttrWidth, 500).Get(), kPropertyKindAttribute);
  svg->AddProperty(util.MakeIntProperty(kAttrHeight, 500).Get(), kPropertyKindAttribute);
  for (const SGradient& gradient : list) {
    if (gradient.colors.empty()) return kResultFailed;
    SGradientFileSpec spec;
    spec.pGradient = &gradient;
    spec.nRepeatsStyle = 1;
    spec.strName = gradient.strName;
    TComPtr<VIVectorObject> element = util.CreateGradientFromSpec2(&spec);
    if (!element) return kResultOutOfMemory;
    if (svg->AppendChild(element.Get()) != kResultOk) return kResultOutOfMemory;
    element->SetParent(svg.Get());
  }
  root = svg;
  return kResultOk;
}
