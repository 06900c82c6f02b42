#include "svgdecode/elements/ElementClasses.h"

#include "svgdecode/anim/CVectorAnimate.h"
#include "svgdecode/anim/CVectorAnimateTransform.h"
#include "svgdecode/anim/CVectorSet.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorDocumentType.h"
#include "svgdecode/elements/CVectorProcessingInstruction.h"
#include "svgdecode/elements/CVectorSVG.h"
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
    {kTypeA, "CVectorALink", nullptr},
    {kTypeAnimate, "CVectorAnimate", &CVectorAnimateConstructor::s_instance},
    {kTypeAnimateColor, "CVectorAnimateColor", &CVectorAnimateColorConstructor::s_instance},
    {kTypeAnimateMotion, "CVectorAnimateMotion", &CVectorAnimateMotionConstructor::s_instance},
    {kTypeAnimateTransform, "CVectorAnimateTransform", &CVectorAnimateTransformConstructor::s_instance},
    {kTypeCharacter, "CVectorCharacter", nullptr},
    {kTypeCircle, "CVectorCircle", nullptr},
    {kTypeClipPath, "CVectorClipPath", nullptr},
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
    {kTypeDefs, "CVectorDefs", nullptr},
    {kTypeEllipse, "CVectorEllipse", nullptr},
    {kTypeFillColor, "CVectorFillColor", nullptr},
    {kTypePattern, "CVectorFillPattern", nullptr},
    {kTypeFilter, "CVectorFilter", nullptr},
    {kTypeFilterPrimitive, "CVectorFilterPrimitive", nullptr},
    {kTypeGlyph, "CVectorGlyph", nullptr},
    {kTypeGlyphRef, "CVectorGlyphRef", nullptr},
    {kTypeStop, "CVectorGradientStop", nullptr},
    {kTypeG, "CVectorGroup", nullptr},
    {kTypeImage, "CVectorImage", nullptr},
    {kTypeIntegerControl, "CVectorIntegerControl", nullptr},
    {kTypeLabel, "CVectorLabel", nullptr},
    {kTypeLine, "CVectorLine", nullptr},
    {kTypeLinearGradient, "CVectorLinearGradient", nullptr},
    {kTypeLightSource, "CVectorLightSource", nullptr},
    {kTypeMarker, "CVectorMarker", nullptr},
    {kTypeNumberControl, "CVectorNumberControl", nullptr},
    {kTypePath, "CVectorPath", nullptr},
    {kTypeFePointLight, "CVectorPointLight", nullptr},
    {kTypePolyline, "CVectorPolyline", nullptr},
    {kTypePolygon, "CVectorPolygon", nullptr},
    {kTypeProcessingInstruction, "CVectorProcessingInstruction", &CVectorProcessingInstructionConstructor::s_instance},
    {kTypeRadialGradient, "CVectorRadialGradient", nullptr},
    {kTypeRasterImage, "CVectorRasterImage", nullptr},
    {kTypeRect, "CVectorRect", nullptr},
    {kTypeSet, "CVectorSet", &CVectorSetConstructor::s_instance},
    {kTypeShapeInstance, "CVectorShapeInstance", nullptr},
    {kTypeShapeSelect, "CVectorShapeSelect", nullptr},
    {kTypeSourceText, "CVectorSourceText", &CVectorSourceTextConstructor::s_instance},
    {kTypeSpiral, "CVectorSpiralShape", nullptr},
    {kTypeFeSpotLight, "CVectorSpotLight", nullptr},
    {kTypeStub, "CVectorStubObject", &CVectorStubObjectConstructor::s_instance},
    {kTypeSvg, "CVectorSVG", &CVectorSVGConstructor::s_instance},
    {kTypeSvgDocument, "CVectorSvgDocument", &CVectorSvgDocumentConstructor::s_instance},
    {kTypeSwitch, "CVectorSwitch", nullptr},
    {kTypeSymbol, "CVectorSymbol", nullptr},
    {kTypeSymmetricShape, "CVectorSymmetricShape", nullptr},
    {kTypeText, "CVectorText", nullptr},
    {kTypeTextPath, "CVectorTextPath", nullptr},
    {kTypeTref, "CVectorTref", nullptr},
    {kTypeTspan, "CVectorTspan", nullptr},
    {kTypeTextLine, "CVectorTextLine", nullptr},
    {kTypeTitle, "CVectorTitle", &CVectorTitleConstructor::s_instance},
    {kTypeUse, "CVectorUse", nullptr},
    {kTypeViewportGroup, "CVectorViewportGroup", nullptr},
};

}  // namespace

const SVectorElementClass* KGetElementClasses(int& nCount) {
  nCount = static_cast<int>(sizeof(s_aElementClasses) / sizeof(s_aElementClasses[0]));
  return s_aElementClasses;
}

void KRegisterElementClasses() {
  for (const SVectorElementClass& row : s_aElementClasses)
    if (row.pConstructor) CVectorObjectFactory::RegisterConstructor(row.pConstructor);
}
