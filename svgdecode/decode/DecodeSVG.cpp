#include "svgdecode/decode/DecodeSVG.h"

#include <cstdio>
#include <string>

#include "platform/ErrorMessage.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

constexpr unsigned kIdsUnsupportedContent = 33678;

const SStringEntry kDecodeStrings[] = {
    {kIdsUnsupportedContent,
     "This file contains content not supported by the application. Some items may not be rendered, or may not "
     "be displayed as expected. If you save this file, these elements may be lost."},
};

// Shows what the decoder found: 1 to go on (OK, or nothing to show), 2 for Cancel, 7 when a
// failure without listed problems was reported in a message box.
int ShowSVGDecodeErrors(const char* pszName, int nResult, const CSAXErrorCollection& errors) {
  if (nResult != kResultOk && errors.GetCount() == 0) {
    KelmLibErrorMessage(nullptr, nResult);
    return 7;
  }
  if (errors.GetCount() == 0) return 1;
  static const bool s_bRegistered = [] {
    KRegisterStrings(kDecodeStrings, static_cast<int>(sizeof(kDecodeStrings) / sizeof(kDecodeStrings[0])));
    return true;
  }();
  (void)s_bRegistered;
  const std::string strMessage =
      nResult != kResultOk ? KelmLibErrorMessageReturned(nResult) : KLoadString(kIdsUnsupportedContent);
  std::string strDetails;
  for (int i = 0; i < errors.GetCount(); ++i) {
    const CSAXParseException& e = errors.GetAt(i);
    char szPlace[64];
    std::snprintf(szPlace, sizeof(szPlace), "line %d, column %d: ", e.nLine, e.nColumn);
    strDetails += szPlace + KUtf16ToUtf8(static_cast<const char16_t*>(e.strMessage)) + "\r\n";
  }
  return KShowOpenFileErrors(strMessage, pszName ? pszName : "", strDetails);
}

// After the parse: the result, with the collected problems handed to the caller.
int FinishDecode(CSVGDecoder3& decoder, int nParseResult, TComPtr<VIVectorSVGDocument>* pDocument,
                 CSAXErrorCollection* pErrors, bool bShowErrors, const char* pszName) {
  int nResult = nParseResult != kResultOk ? KMakeError(kResultDecoderFailure) : kResultOk;
  TComPtr<VIVectorSVGDocument> document;
  if (nResult == kResultOk) {
    decoder.GetSVGDocument(document);
    if (!document || !document->GetRootSVGElement()) nResult = KMakeError(kResultDecoderFailure);
  }
  if (pErrors) decoder.GetErrors(*pErrors);
  if (bShowErrors) {
    const int nAnswer = ShowSVGDecodeErrors(pszName, nResult, decoder.Errors());
    if (nAnswer == 2) return KMakeError(kResultCancelled);
    if (nAnswer != 1) return KMakeError(kResultXmlParseErrors);
  }
  if (nResult == kResultOk) *pDocument = std::move(document);
  return nResult;
}

}  // namespace

int DecodeSVGBuffer(const unsigned char* pBuffer, int nLength, TComPtr<VIVectorSVGDocument>* pDocument,
                    bool bShowErrors, CSAXErrorCollection* pErrors, const char* pszName) {
  if (!pDocument || *pDocument || !pBuffer || nLength <= 0) return KMakeError(kResultFailed);
  CSVGDecoder3 decoder;
  int nParse = decoder.ParseBuffer(pBuffer, static_cast<size_t>(nLength), CString(pszName ? pszName : ""));
  return FinishDecode(decoder, nParse, pDocument, pErrors, bShowErrors, pszName);
}

int DecodeSVGFile(const char* pszPath, TComPtr<VIVectorSVGDocument>* pDocument, bool bShowErrors,
                  CSAXErrorCollection* pErrors) {
  if (!pDocument || *pDocument) return KMakeError(kResultFailed);
  CSVGDecoder3 decoder;
  int nParse = decoder.ParseFile(CString(pszPath ? pszPath : ""));
  return FinishDecode(decoder, nParse, pDocument, pErrors, bShowErrors, pszPath);
}
