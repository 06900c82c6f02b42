/*
 * Turns an element type into a new decoding element through a constant table of types and creation
 * functions. Create calls the function of the matching row, or that of the first row when this
 * yields nothing. It then sets the requested type on the result.
 */
#include "svgdecode/decode/CVectorXMLElementFactory.h"

#include <new>

#include "svgdecode/decode/CVectorEffectControlElements.h"
#include "svgdecode/decode/CVectorEffectElement.h"
#include "svgdecode/decode/CVectorSVGElement.h"
#include "svgdecode/decode/CVectorShapeElements.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/sax/VVectorAnimBaseElement.h"

namespace {

using PFNCreateXMLElement = CVectorXMLElement* (*)();

// TElement must convert to CVectorXMLElement and be default-constructible; the shared signature
// lets each instantiation fit the table.
template <class TElement>
CVectorXMLElement* CreateElement() {
  // A failed allocation gives null here instead of throwing, and Create tests for it.
  return new (std::nothrow) TElement();
}

struct SElementItem {
  EVObjectType nType;
  PFNCreateXMLElement pfnCreate;
};

// Type 1 is the default class.
const SElementItem s_aElementClasses[] = {
    {kTypeAnyOther, &CreateElement<CVectorXMLElement>},
    {kTypeAnimate, &CreateElement<CVectorAnimateElement>},
    {kTypeAnimateColor, &CreateElement<CVectorAnimateElement>},
    {kTypeAnimateMotion, &CreateElement<CVectorAnimateElement>},
    {kTypeAnimateTransform, &CreateElement<CVectorAnimateElement>},
    {kTypeCircle, &CreateElement<CVectorCircleElement>},
    {kTypeColorControl, &CreateElement<CVectorColorControlElement>},
    {kTypeEffect, &CreateElement<CVectorEffectElement>},
    {kTypeEllipse, &CreateElement<CVectorEllipseElement>},
    {kTypeImage, &CreateElement<CVectorImageElement>},
    {kTypeIntegerControl, &CreateElement<CVectorIntegerControlElement>},
    {kTypeNumberControl, &CreateElement<CVectorNumberControlElement>},
    {kTypePath, &CreateElement<CVectorPathElement>},
    {kTypePolygon, &CreateElement<CVectorPolygonElement>},
    {kTypePolyline, &CreateElement<CVectorPolylineElement>},
    {kTypeRect, &CreateElement<CVectorRectElement>},
    {kTypeSet, &CreateElement<CVectorAnimateElement>},
    {kTypeSvg, &CreateElement<CVectorSVGElement>},
};

}  // namespace

CVectorXMLElement* CVectorXMLElementFactory::Create(EVObjectType nType) {
  CVectorXMLElement* pElement = nullptr;
  for (const SElementItem& item : s_aElementClasses) {
    if (item.nType == nType) {
      pElement = item.pfnCreate();
      break;
    }
  }
  // Reached for a type without a row, and also when the matching row's allocation failed, so row 0
  // must stay the plain class.
  if (!pElement) pElement = s_aElementClasses[0].pfnCreate();
  // Types can share a class, as kTypeSet and kTypeAnimate do, and the constructor is not told
  // which was asked for.
  if (pElement) pElement->SetElementType(nType);
  return pElement;
}
