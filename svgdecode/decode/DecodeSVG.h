#pragma once
// The entry points from SVG text to a document object: from bytes in memory (File Open after
// inflation, pasted text, the source view) and from a file on disk (the image tool, image
// references). Both answer:
//   0    the document (a new reference) in *pDocument
//   110  bad arguments: no document slot or a filled one; for a buffer also none or length <= 0
//   571  the decoder failed, or the document has no root svg element
// Every problem the decoder collected is appended to *pErrors when one is given, whatever the
// result. Showing the problems to the user needs the application's error dialog: bShowErrors
// is not acted on yet, and callers read the collection instead.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/sax/CSAXErrorCollection.h"

int DecodeSVGBuffer(const unsigned char* pBuffer, int nLength, TComPtr<VIVectorSVGDocument>* pDocument,
                    bool bShowErrors, CSAXErrorCollection* pErrors, const char* pszName);
int DecodeSVGFile(const char* pszPath, TComPtr<VIVectorSVGDocument>* pDocument, bool bShowErrors,
                  CSAXErrorCollection* pErrors);
