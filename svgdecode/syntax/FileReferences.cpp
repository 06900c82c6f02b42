// The branches of the image and tref references that read other files: an image file loads as a
// raster image element or as an SVG document, a tref into another file binds a copy of the
// text element found there. Paths are found against the document's location by the decoder,
// which also keeps a file from loading while it is already in load.

#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/memory/KMemoryManager.h"
#include "raster/fileformat/ReadCompositeImage.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorRasterImage.h"
#include "svgdecode/sax/CSAXLocatorImpl.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/syntax/VVectorBaseURIAttribute.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace {

bool HasIdIgnoringCase(VIVectorObject* pElement, const CString& strId) {
  TComPtr<VIVectorStringValue> id =
      KQueryCurrentValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAttribute).Get());
  return id && id->GetString().CompareNoCase(strId) == 0;
}

// Depth first over the children in order: a text element or a childless element is tested, any
// other element is searched. The element found (with a reference) or null.
TComPtr<VIVectorObject> FindElementById(VIVectorObject* pParent, const CString& strId, int nDepth) {
  // A decoded tree is as deep as the decoder allowed; this only keeps the walk bounded.
  constexpr int kMaxDepth = 4096;
  const int nCount = nDepth < kMaxDepth ? pParent->GetChildCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    pParent->GetChildAt(child, i);
    if (!child) continue;
    TComPtr<VIVectorObject> found;
    if (child->GetTypeId() == kTypeText || child->GetChildCount() == 0) {
      if (HasIdIgnoringCase(child.Get(), strId)) found = child;
    } else {
      found = FindElementById(child.Get(), strId, nDepth + 1);
    }
    if (found) return found;
  }
  return TComPtr<VIVectorObject>();
}

// The path of an existing file that a reference of the decoder's document names: 0, 110 without
// a decoder, the decoder's code for a reference to no local file, 573 when there is no file.
// The missing file is reported (211 with its path) when bReportMissing.
int LocateFile(VSAXDecoder* pDecoder, const CString& strFile, CString& strPath, bool bReportMissing = false) {
  if (!pDecoder) return KMakeError(kResultFailed);
  strPath = strFile;
  if (int nResult = pDecoder->ResolvePath(strPath)) return nResult;
  if (DoesFileExist(strPath)) return kResultOk;
  if (bReportMissing) pDecoder->ReportError(kResultFileNotFound, strPath, nullptr);
  return KMakeError(kResultMalformedValue);
}

}  // namespace

// CVectorImageHrefAttribute
// ==========================

int CVectorImageHrefAttribute::Resolve() {
  if (!GetFragmentId().IsEmpty()) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorUnknown> loaded;
  if (int nResult = LoadImage(GetFilePart(), loaded)) return nResult;
  GetURIValue()->SetWithReference(GetFilePart(), GetFragmentId(), loaded.Get());
  return kResultOk;
}

int CVectorImageHrefAttribute::LoadImage(const CString& strFile, TComPtr<VIVectorUnknown>& out) {
  out = nullptr;
  VSAXDecoder* pDecoder = GetDecoder();
  CString strPath;
  // A picture that is not there draws nothing: the problem list names it.
  if (int nResult = LocateFile(pDecoder, strFile, strPath, true)) return nResult;
  if (LoadRasterImage(strPath, out) == kResultOk) return kResultOk;
  const int nResult = LoadSVGImage(strPath, out);
  // A file in load was reported by the load itself, once.
  if (nResult != kResultOk && nResult != kResultUnresolvedReference) {
    const CSAXLocatorImpl noPosition;
    pDecoder->ReportError(kResultUnresolvedReference, strPath, &noPosition);
  }
  return kResultOk;
}

int CVectorImageHrefAttribute::LoadRasterImage(const CString& strPath, TComPtr<VIVectorUnknown>& out) {
  HGLOBAL hDib = nullptr;
  if (int nResult = LoadImageFileToDIB(strPath, &hDib)) return nResult;
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, kTypeRasterImage);
  TComPtr<VIVectorRasterImage> raster;
  raster.QueryFrom(element.Get());
  if (!raster) {
    KML_GlobalFree(hDib, "FileReferences", __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  raster->SetImage(hDib);
  out = raster.Get();
  return kResultOk;
}

int CVectorImageHrefAttribute::LoadSVGImage(const CString& strPath, TComPtr<VIVectorUnknown>& out) {
  TComPtr<VIVectorObject> document;
  if (int nResult = GetDecoder()->DecodeReferencedDocument(strPath, document)) return nResult;
  out = document.Get();
  return kResultOk;
}

// CVectorTextHrefAttribute
// =========================

int CVectorTextHrefAttribute::FindInExternalDocument(const CString& strFile, const CString& strId,
                                                     TComPtr<VIVectorObject>& out) {
  out = nullptr;
  VSAXDecoder* pDecoder = GetDecoder();
  CString strPath;
  if (int nResult = LocateFile(pDecoder, strFile, strPath)) return nResult;
  TComPtr<VIVectorObject> document;
  if (int nResult = pDecoder->DecodeReferencedDocument(strPath, document)) return nResult;
  TComPtr<VIVectorObject> found = FindElementById(document.Get(), strId, 0);
  if (!found) return KMakeError(kResultFailed);
  // A copy: the document stays as decoded for other references to it. The copy is a root: its
  // parent link would outlive the document it points into.
  out = found->CloneObject();
  if (!out) return KMakeError(kResultFailed);
  out->SetParent(nullptr);
  return kResultOk;
}
