#pragma once
// The entry points from SVG text to a document object: from bytes in memory (File Open after
// inflation, pasted text, the source view) and from a file on disk (the image tool, image
// references). Both answer:
//   0    the document (a new reference) in *pDocument
//   110  bad arguments: no document slot or a filled one; for a buffer also none or length <= 0
//   571  the decoder failed, or the document has no root svg element
//   100  (bShowErrors) the problems were listed and the user chose Cancel
//   202  (bShowErrors) the decoder failed without listing a problem; its code was reported
// Every problem the decoder collected is appended to *pErrors when one is given, whatever the
// result. With bShowErrors the problems are listed to the user (platform/ErrorMessage.h) under
// the code's text, or under string 33678 when the document decoded: OK keeps the result.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/sax/CSAXErrorCollection.h"

int DecodeSVGBuffer(const unsigned char* pBuffer, int nLength, TComPtr<VIVectorSVGDocument>* pDocument,
                    bool bShowErrors, CSAXErrorCollection* pErrors, const char* pszName);
int DecodeSVGFile(const char* pszPath, TComPtr<VIVectorSVGDocument>* pDocument, bool bShowErrors,
                  CSAXErrorCollection* pErrors);
