/*
 * Sets up the two document elements with their type id and the root object that their children are
 * appended to.
 */
#include "svgdecode/decode/CVectorDocumentElements.h"

#include "svgdecode/base/ElementTypeIds.h"

CVectorSVGDocumentElement::CVectorSVGDocumentElement(VIVectorObject* pRoot) {
  SetElementType(kTypeSvgDocument);
  SetObject(pRoot);
}

CVectorEffectDocumentElement::CVectorEffectDocumentElement(VIVectorObject* pRoot) {
  SetElementType(kTypeEffectDocument);
  SetObject(pRoot);
}
