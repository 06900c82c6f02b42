/*
 * Ties element type ids to class names and, for part of them, to the constructor object that makes
 * the instances. The table is constant data private to this unit, and the two functions are the
 * ways to it: one hands the rows out for reading, the other walks them and passes the constructors
 * to the object factory. A row with a null constructor still names its type but adds nothing to
 * the factory. Filling the table registers nothing by itself; that takes a call of
 * KRegisterElementClasses, which belongs before the first creation that relies on these
 * constructors.
 */
#include "svgdecode/elements/ElementClasses.h"

#include "svgdecode/anim/CVectorAnimate.h"
#include "svgdecode/anim/CVectorAnimateTransform.h"
#include "svgdecode/anim/CVectorSet.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/CVectorCircle.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorDocumentType.h"
#include "svgdecode/elements/CVectorEllipse.h"
#include "svgdecode/elements/CVectorFillPattern.h"
#include "svgdecode/elements/CVectorGroup.h"
#include "svgdecode/elements/CVectorLine.h"
#include "svgdecode/elements/CVectorLinearGradient.h"
#include "svgdecode/elements/CVectorMarker.h"
#include "svgdecode/elements/CVectorPath.h"
#include "svgdecode/elements/CVectorPolygon.h"
#include "svgdecode/elements/CVectorPolyline.h"
#include "svgdecode/elements/CVectorProcessingInstruction.h"
#include "svgdecode/elements/CVectorRasterImage.h"
#include "svgdecode/elements/CVectorRect.h"
#include "svgdecode/elements/CVectorSVG.h"
#include "svgdecode/elements/CVectorShapeInstance.h"
#include "svgdecode/elements/CVectorSwitch.h"
#include "svgdecode/elements/CVectorShapeSelect.h"
#include "svgdecode/elements/CVectorSourceText.h"
#include "svgdecode/elements/CVectorStubObject.h"
#include "svgdecode/elements/CVectorSvgDocument.h"
#include "svgdecode/elements/CVectorTitle.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

// Each constructor accepts only its own id, so the order decides nothing; it is kept anyway.
const SVectorElementClass s_aElementClasses[] = {
    {kTypeAltGlyph, "CVectorAltGlyph", nullptr},
    {kTypeAltGlyphDef, "CVectorAltGlyphDef", nullptr},
    {kTypeAltGlyphItem, "CVectorAltGlyphItem", nullptr},
    {kTypeA, "CVectorALink", &CVectorALinkConstructor::s_instance},
    {kTypeAnimate, "CVectorAnimate", &CVectorAnimateConstructor::s_instance},
    {kTypeAnimateColor, "CVectorAnimateColor", &CVectorAnimateColorConstructor::s_instance},
    {kTypeAnimateMotion, "CVectorAnimateMotion", &CVectorAnimateMotionConstructor::s_instance},
    {kTypeAnimateTransform, "CVectorAnimateTransform", &CVectorAnimateTransformConstructor::s_instance},
    {kTypeCharacter, "CVectorCharacter", nullptr},
    {kTypeCircle, "CVectorCircle", &CVectorCircleConstructor::s_instance},
    {kTypeClipPath, "CVectorClipPath", &CVectorClipPathConstructor::s_instance},
    {kTypeColorControl, "CVectorColorControl", nullptr},
    {kTypeComment, "CVectorComment", &CVectorCommentConstructor::s_instance},
    {kTypeCompTransferFunc, "CVectorCompTransferFunc", nullptr},
    {kTypeDesc, "CVectorDesc", &CVectorDescConstructor::s_instance},
    {kTypeDialog, "CVectorDialog", nullptr},
    {kTypeFeDistantLight, "CVectorDistantLight", nullptr},
    {kTypeDocumentType, "CVectorDocumentType", &CVectorDocumentTypeConstructor::s_instance},
    {kTypeEffect, "CVectorEffect", nullptr},
    {kTypeEffectDocument, "CVectorEffectDocument", nullptr},
    {kTypeFeBlend, "CVectorFeBlend", nullptr},
    {kTypeFeColorMatrix, "CVectorFeColorMatrix", nullptr},
    {kTypeFeComponentTransfer, "CVectorFeComponentTransfer", nullptr},
    {kTypeFeComposite, "CVectorFeComposite", nullptr},
    {kTypeFeConvolveMatrix, "CVectorFeConvolveMatrix", nullptr},
    {kTypeFeDiffuseLighting, "CVectorFeDiffuseLighting", nullptr},
    {kTypeFeDisplacementMap, "CVectorFeDisplacementMap", nullptr},
    {kTypeFeFlood, "CVectorFeFlood", nullptr},
    {kTypeFeFuncA, "CVectorFeFuncA", nullptr},
    {kTypeFeFuncB, "CVectorFeFuncB", nullptr},
    {kTypeFeFuncG, "CVectorFeFuncG", nullptr},
    {kTypeFeFuncR, "CVectorFeFuncR", nullptr},
    {kTypeFeGaussianBlur, "CVectorFeGaussianBlur", nullptr},
    {kTypeFeImage, "CVectorFeImage", nullptr},
    {kTypeFeMerge, "CVectorFeMerge", nullptr},
    {kTypeFeMergeNode, "CVectorFeMergeNode", nullptr},
    {kTypeFeMorphology, "CVectorFeMorphology", nullptr},
    {kTypeFeOffset, "CVectorFeOffset", nullptr},
    {kTypeFeSpecularLighting, "CVectorFeSpecularLighting", nullptr},
    {kTypeFeTile, "CVectorFeTile", nullptr},
    {kTypeFeTurbulence, "CVectorFeTurbulence", nullptr},
    {kTypeDefs, "CVectorDefs", &CVectorDefsConstructor::s_instance},
    {kTypeEllipse, "CVectorEllipse", &CVectorEllipseConstructor::s_instance},
    {kTypeFillColor, "CVectorFillColor", &CVectorFillColorConstructor::s_instance},
    {kTypePattern, "CVectorFillPattern", &CVectorFillPatternConstructor::s_instance},
    {kTypeFilter, "CVectorFilter", nullptr},
    {kTypeFilterPrimitive, "CVectorFilterPrimitive", nullptr},
    {kTypeGlyph, "CVectorGlyph", nullptr},
    {kTypeGlyphRef, "CVectorGlyphRef", nullptr},
    {kTypeStop, "CVectorGradientStop", &CVectorGradientStopConstructor::s_instance},
    {kTypeG, "CVectorGroup", &CVectorGroupConstructor::s_instance},
    {kTypeImage, "CVectorImage", &CVectorImageConstructor::s_instance},
    {kTypeIntegerControl, "CVectorIntegerControl", nullptr},
    {kTypeLabel, "CVectorLabel", nullptr},
    {kTypeLine, "CVectorLine", &CVectorLineConstructor::s_instance},
    {kTypeLinearGradient, "CVectorLinearGradient", &CVectorLinearGradientConstructor::s_instance},
    {kTypeLightSource, "CVectorLightSource", nullptr},
    {kTypeMarker, "CVectorMarker", &CVectorMarkerConstructor::s_instance},
    {kTypeNumberControl, "CVectorNumberControl", nullptr},
    {kTypePath, "CVectorPath", &CVectorPathConstructor::s_instance},
    {kTypeFePointLight, "CVectorPointLight", nullptr},
    {kTypePolyline, "CVectorPolyline", &CVectorPolylineConstructor::s_instance},
    {kTypePolygon, "CVectorPolygon", &CVectorPolygonConstructor::s_instance},
    {kTypeProcessingInstruction, "CVectorProcessingInstruction", &CVectorProcessingInstructionConstructor::s_instance},
    {kTypeRadialGradient, "CVectorRadialGradient", &CVectorRadialGradientConstructor::s_instance},
    {kTypeRasterImage, "CVectorRasterImage", &CVectorRasterImageConstructor::s_instance},
    {kTypeRect, "CVectorRect", &CVectorRectConstructor::s_instance},
    {kTypeSet, "CVectorSet", &CVectorSetConstructor::s_instance},
    {kTypeShapeInstance, "CVectorShapeInstance", &CVectorShapeInstanceConstructor::s_instance},
    {kTypeShapeSelect, "CVectorShapeSelect", &CVectorShapeSelectConstructor::s_instance},
    {kTypeSourceText, "CVectorSourceText", &CVectorSourceTextConstructor::s_instance},
    {kTypeSpiral, "CVectorSpiralShape", nullptr},
    {kTypeFeSpotLight, "CVectorSpotLight", nullptr},
    {kTypeStub, "CVectorStubObject", &CVectorStubObjectConstructor::s_instance},
    {kTypeSvg, "CVectorSVG", &CVectorSVGConstructor::s_instance},
    {kTypeSvgDocument, "CVectorSvgDocument", &CVectorSvgDocumentConstructor::s_instance},
    {kTypeSwitch, "CVectorSwitch", &CVectorSwitchConstructor::s_instance},
    {kTypeSymbol, "CVectorSymbol", &CVectorSymbolConstructor::s_instance},
    {kTypeSymmetricShape, "CVectorSymmetricShape", nullptr},
    {kTypeText, "CVectorText", nullptr},
    {kTypeTextPath, "CVectorTextPath", nullptr},
    {kTypeTref, "CVectorTref", nullptr},
    {kTypeTspan, "CVectorTspan", nullptr},
    {kTypeTextLine, "CVectorTextLine", nullptr},
    {kTypeTitle, "CVectorTitle", &CVectorTitleConstructor::s_instance},
    {kTypeUse, "CVectorUse", &CVectorUseConstructor::s_instance},
    {kTypeViewportGroup, "CVectorViewportGroup", &CVectorViewportGroupConstructor::s_instance},
};

}  // namespace

// Gives out the static table itself, not a copy, so the pointer stays good for the whole run and
// the caller must not free it. nCount is output only; its old value is overwritten. The rows
// include those with a null constructor, such as kTypeText and kTypeFilter, so a caller has to
// test pConstructor before using it. The rows are not sorted by name throughout (CVectorDefs comes
// after CVectorFeTurbulence), so a lookup has to compare row by row and cannot use a binary
// search.
const SVectorElementClass* KGetElementClasses(int& nCount) {
  // The count is taken from the array's own size, so a row added or removed is counted without a
  // change here. The division works because s_aElementClasses is a true array at this point; on
  // the pointer returned below, sizeof would give the size of a pointer. The cast turns the
  // unsigned result into the int that callers receive.
  nCount = static_cast<int>(sizeof(s_aElementClasses) / sizeof(s_aElementClasses[0]));
  return s_aElementClasses;
}

// Passes the constructors to the factory in table order. To make a further type creatable this
// way, its row needs a constructor in the third column and the class's header has to be included
// above; nothing in this function changes. The factory receives the addresses of static s_instance
// objects, so nothing is allocated here and there is nothing to release. There is no guard against
// a second call, which would hand over the same constructors again.
void KRegisterElementClasses() {
  // The null test is what lets the table name types that have no constructor: without it a null
  // pointer would go to the factory for rows such as kTypeAltGlyph. Rows are visited by reference,
  // so none is copied.
  for (const SVectorElementClass& row : s_aElementClasses)
    if (row.pConstructor) CVectorObjectFactory::RegisterConstructor(row.pConstructor);
}
