/*
 * Reads a picture file into an object the drawing can hold and builds the image element that
 * refers to it. LoadImageFile tries the raster reader and then the SVG reader, and both hand back
 * a plain VIVectorObject whose type id later tells GetNaturalImageSize how to measure it.
 * MakeImageElement combines that object with the placeholder of the drag, so loading comes before
 * it. Failures travel as non-zero result codes, and ImageImportFailureText turns the reason code
 * into the user's message.
 */
#include "app/tools/ImageImport.h"

#include "platform/ErrorText.h"
#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "pixel/dib/KDibCore.h"
#include "raster/fileformat/ReadCompositeImage.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/elements/VIVectorRasterImage.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// These units mean nothing without a font or a viewport to refer to, so GetSvgRootSize uses only
// the ratio of two such lengths, not their amounts.
bool IsRelativeUnit(int nUnit) { return nUnit == kUnitEm || nUnit == kUnitEx || nUnit == kUnitPercent; }

// The length of an attribute of the element (every list searched), or nFallback.
CKLength LengthAttribute(VIVectorObject* pElement, int nAttributeId, const CKLength& fallback) {
  TComPtr<VIVectorLengthValue> value =
      KQueryPropertyValue<VIVectorLengthValue>(pElement->FindProperty(nAttributeId, kPropertyKindAll).Get());
  // Starting from the fallback gives a usable length even when the attribute is missing or its
  // value is not a length.
  CKLength length = fallback;
  if (value) value->GetLength(length);
  return length;
}

// Whether a size falls short of the natural-size threshold.
bool IsBelowThreshold(double d) { return d < kImageNaturalSizeBelow && kImageNaturalSizeBelow - d >= 1e-6; }
// A missing length counts as not below the threshold, so an absent attribute alone does not bring
// in the natural size.
bool IsBelowThreshold(VIVectorLengthValue* pValue) { return pValue && IsBelowThreshold(pValue->GetValue()); }

// A reader that does not know the file's format has no reason to give.
bool IsUnknownFormat(int nCode) { return nCode == kResultNoDecoder || nCode == kResultFormatUnknown; }

}  // namespace

// The SVG reader runs only after the raster reader has returned a non-zero code. The result is a
// general code, while the reason keeps the more telling one for the message.
int LoadImageFile(const char* pszPath, TComPtr<VIVectorObject>& out, int* pnReason) {
  int nReason = kResultOk;
  int nResult = kResultOk;
  if (!DoesFileExist(pszPath)) {
    nReason = nResult = KMakeError(kResultFileNotFound);
  } else if (const int nRaster = LoadRasterImage(pszPath, out)) {
    if (const int nSvg = LoadSvgImage(pszPath, out)) {
      // Both readers failed. If the raster reader did recognise the format, say for a damaged
      // picture, its code explains more than the SVG reader's complaint that the file is not SVG,
      // so the SVG code is used only for a format the raster reader did not know.
      nReason = IsUnknownFormat(nRaster) ? nSvg : nRaster;
      nResult = KMakeError(kResultXmlParseErrors);
    }
  }
  if (pnReason) *pnReason = nReason;
  return nResult;
}

int LoadRasterImage(const char* pszPath, TComPtr<VIVectorObject>& out) {
  HGLOBAL hDib = nullptr;
  if (const int nResult = LoadImageFileToDIB(pszPath, &hDib)) return nResult;
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, kTypeRasterImage);
  TComPtr<VIVectorRasterImage> raster;
  raster.QueryFrom(element.Get());
  if (!raster) {
    // No raster object exists to take the picture, so the handle has to be freed here or its
    // memory would leak.
    KML_GlobalFree(hDib, "ToolImage", __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  // The raster object receives the handle itself, and this function does not free it afterwards.
  raster->SetImage(hDib);
  out = element;
  return kResultOk;
}

int LoadSvgImage(const char* pszPath, TComPtr<VIVectorObject>& out) {
  TComPtr<VIVectorSVGDocument> document;
  if (const int nResult = DecodeSVGFile(pszPath, &document, false, nullptr)) return nResult;
  TComPtr<VIVectorObject> object;
  object.QueryFrom(document.Get());
  if (!object) return KMakeError(kResultDecoderFailure);
  out = object;
  return kResultOk;
}

int GetNaturalImageSize(VIVectorObject* pObject, CKLength& width, CKLength& height) {
  // Zeroing first means that each failing return leaves 0 x 0 behind instead of the caller's old
  // values.
  width.Set(0, kUnitNone);
  height.Set(0, kUnitNone);
  if (!pObject) return KMakeError(kResultBadArgument);
  if (pObject->GetTypeId() == kTypeRasterImage) {
    TComPtr<VIVectorRasterImage> raster;
    raster.QueryFrom(pObject);
    HGLOBAL hDib = raster ? raster->GetImage() : nullptr;
    if (!hDib) return KMakeError(kResultBadArgument);
    int nWidth = 0, nHeight = 0, nBits = 0;
    bool bGrey = false;
    const int nResult = DibStats(hDib, &nWidth, &nHeight, &nBits, &bGrey);
    if (nResult == kResultOk) {
      width.Set(nWidth, kUnitNone);
      height.Set(nHeight, kUnitNone);
    }
    return nResult;
  }
  if (pObject->GetTypeId() == kTypeSvgDocument) {
    TComPtr<VIVectorSVGDocument> document;
    document.QueryFrom(pObject);
    // A failed query gives an empty root, so a missing document and a missing root element both
    // end at the check below.
    TComPtr<VIVectorObject> root = document ? document->GetRootSVGElement() : TComPtr<VIVectorObject>();
    if (!root) return KMakeError(kResultBadArgument);
    return GetSvgRootSize(root.Get(), width, height);
  }
  return KMakeError(kResultBadArgument);
}

// Sets 100 x 100 first and replaces it only when the two lengths can be used together. Width 300
// and height 150 stay as they are; a missing width with height 50 % is 100 % by 50 %, which gives
// 200 x 100; width 300 with height 50 % has no common measure and stays 100 x 100.
int GetSvgRootSize(VIVectorObject* pRoot, CKLength& width, CKLength& height) {
  const CKLength full(100, kUnitPercent);
  const CKLength w = pRoot ? LengthAttribute(pRoot, kAttrWidth, full) : full;
  const CKLength h = pRoot ? LengthAttribute(pRoot, kAttrHeight, full) : full;
  width.Set(100, kUnitNone);
  height.Set(100, kUnitNone);
  // Leaving here also keeps a zero height out of the division below.
  if (w.Value() <= 0 || h.Value() <= 0) return kResultOk;
  const bool bRelativeW = IsRelativeUnit(w.Unit()), bRelativeH = IsRelativeUnit(h.Unit());
  if (!bRelativeW && !bRelativeH) {
    width = w;
    height = h;
  } else if (bRelativeW && bRelativeH && w.Unit() == h.Unit()) {
    // The sides keep the ratio of the relative lengths: 200 % by 100 % is twice as wide as high.
    width.Set(100 * (w.Value() / h.Value()), kUnitNone);
  }
  return kResultOk;
}

TComPtr<VIVectorObject> MakeImageElement(VIVectorObject* pPlaceholder, const std::string& strPath,
                                         VIVectorObject* pLoaded, const CKRect* pDrag) {
  if (!pPlaceholder) return TComPtr<VIVectorObject>();
  TComPtr<VIVectorProperties> properties;
  CVectorProperties::Create(properties);
  if (!properties) return TComPtr<VIVectorObject>();
  for (int nId : {kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrTransform})
    if (TComPtr<VIVectorProperty> p = pPlaceholder->FindProperty(nId, kPropertyKindAttribute))
      properties->AddProperty(p.Get(), kPropertyKindAttribute);
  // Looked up in the new list, after the copying, because the natural size is written through
  // these two pointers. Either is null when the placeholder lacks the attribute, and that side is
  // then left out.
  TComPtr<VIVectorLengthValue> width = KQueryPropertyValue<VIVectorLengthValue>(
      properties->FindProperty(kAttrWidth, kPropertyKindAttribute).Get());
  TComPtr<VIVectorLengthValue> height = KQueryPropertyValue<VIVectorLengthValue>(
      properties->FindProperty(kAttrHeight, kPropertyKindAttribute).Get());

  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorURIValue::kTypeId);
  TComPtr<VIVectorURIValue> uri;
  uri.QueryFrom(value.Get());
  if (!uri) return TComPtr<VIVectorObject>();
  // The file name becomes a URI reference: "%", "#" and spaces in it would read otherwise.
  uri->SetWithReference(KUriFromFilePath(CString(strPath)), CString(), pLoaded);

  // One short side is enough: a drag of 200 x 4 counts as small. A given drag decides alone,
  // without a look at the placeholder's lengths. It must be normalised, since a leftward drag with
  // right - left = -50 would also count as small. The margin of 1e-6 lets 9.9999999 pass as 10.
  const bool bSmall = pDrag ? IsBelowThreshold(pDrag->right - pDrag->left) || IsBelowThreshold(pDrag->bottom - pDrag->top)
                            : IsBelowThreshold(width.Get()) || IsBelowThreshold(height.Get());
  if (bSmall) {
    CKLength naturalWidth, naturalHeight;
    // When the picture cannot be measured, the size copied from the placeholder stands. Otherwise
    // both sides are replaced, even if only one was short, so that the picture keeps its
    // proportions: a 200 x 4 drag of a 640 x 480 raster gives 640 x 480.
    if (GetNaturalImageSize(pLoaded, naturalWidth, naturalHeight) == kResultOk) {
      if (width) width->SetLength(naturalWidth);
      if (height) height->SetLength(naturalHeight);
    }
  }

  TComPtr<VIVectorProperty> href;
  CreateVectorProperty(href, kAttrXlinkHref);
  if (!href) return TComPtr<VIVectorObject>();
  href->SetValue(value.Get());
  properties->AddProperty(href.Get(), kPropertyKindAttribute);

  TComPtr<VIVectorObject> image;
  CreateVectorObject(image, kTypeImage);
  if (!image) return image;
  image->MergeProperties(properties.Get(), nullptr);
  return image;
}

std::string ImageImportFailureText(const std::string& strPath, int nReason) {
  CString strFormat = KLoadString(kIdsImageImportFailed);
  CString strText;
  // The string resource must take two strings in this order, path and then reason. Format has
  // variable arguments, so it is given C strings and not string objects.
  strText.Format(strFormat.c_str(), strPath.c_str(), KGetErrorText(nReason).c_str());
  return strText;
}
