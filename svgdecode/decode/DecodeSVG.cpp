/*
 * Runs one decoder over a buffer or a file and reduces the outcome to a single result code. Both
 * entry points check their arguments, parse with a decoder that lives on their own stack and leave
 * the rest to FinishDecode, which fetches the document and the errors while that decoder still
 * exists.
 */
#include "svgdecode/decode/DecodeSVG.h"

#include "platform/KResult.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

// After the parse: the result, with the collected problems handed to the caller.
int FinishDecode(CSVGDecoder3& decoder, int nParseResult, TComPtr<VIVectorSVGDocument>* pDocument,
                 CSAXErrorCollection* pErrors) {
  int nResult = nParseResult != kResultOk ? KMakeError(kResultDecoderFailure) : kResultOk;
  TComPtr<VIVectorSVGDocument> document;
  if (nResult == kResultOk) {
    decoder.GetSVGDocument(document);
    if (!document || !document->GetRootSVGElement()) nResult = KMakeError(kResultDecoderFailure);
  }
  if (pErrors) decoder.GetErrors(*pErrors);
  // The caller's slot is written on success alone, so after a failure it is still null, as the
  // entry check required.
  if (nResult == kResultOk) *pDocument = std::move(document);
  return nResult;
}

}  // namespace

int DecodeSVGBuffer(const unsigned char* pBuffer, int nLength, TComPtr<VIVectorSVGDocument>* pDocument,
                    bool /*bShowErrors*/, CSAXErrorCollection* pErrors, const char* pszName) {
  if (!pDocument || *pDocument || !pBuffer || nLength <= 0) return KMakeError(kResultFailed);
  CSVGDecoder3 decoder;
  // The length is known to be positive here, so the cast to size_t cannot wrap.
  int nParse = decoder.ParseBuffer(pBuffer, static_cast<size_t>(nLength), CString(pszName ? pszName : ""));
  return FinishDecode(decoder, nParse, pDocument, pErrors);
}

int DecodeSVGFile(const char* pszPath, TComPtr<VIVectorSVGDocument>* pDocument, bool /*bShowErrors*/,
                  CSAXErrorCollection* pErrors) {
  if (!pDocument || *pDocument) return KMakeError(kResultFailed);
  CSVGDecoder3 decoder;
  int nParse = decoder.ParseFile(CString(pszPath ? pszPath : ""));
  return FinishDecode(decoder, nParse, pDocument, pErrors);
}
