#include "svgdecode/decode/CVectorDocumentElements.h"

#include "svgdecode/decode/DecodeTypeIds_p.h"

CVectorSVGDocumentElement::CVectorSVGDocumentElement(VIVectorObject* pRoot) {
  SetElementType(kTypeSvgDocument);
  SetObject(pRoot);
}

CVectorEffectDocumentElement::CVectorEffectDocumentElement(VIVectorObject* pRoot) {
  SetElementType(kTypeEffectDocument);
  SetObject(pRoot);
}
