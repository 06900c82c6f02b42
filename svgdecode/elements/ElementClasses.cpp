#include "svgdecode/elements/ElementClasses.h"

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorDocumentType.h"
#include "svgdecode/elements/CVectorProcessingInstruction.h"
#include "svgdecode/elements/CVectorSVG.h"
#include "svgdecode/elements/CVectorSourceText.h"
#include "svgdecode/elements/CVectorStubObject.h"
#include "svgdecode/elements/CVectorSvgDocument.h"
#include "svgdecode/elements/CVectorTitle.h"
#include "svgdecode/elements/FilterConstructors.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

// Each constructor accepts only its own id, so the order decides nothing; it is kept anyway.
const SVectorElementClass s_aElementClasses[] = {
    {kTypeAltGlyph, "CVectorAltGlyph", nullptr},
    {kTypeAltGlyphDef, "CVectorAltGlyphDef", nullptr},
    {kTypeAltGlyphItem, "CVectorAltGlyphItem", nullptr},
    {kTypeA, "CVectorALink", nullptr},
    {kTypeAnimate, "CVectorAnimate", nullptr},
    {kTypeAnimateColor, "CVectorAnimateColor", nullptr},
    {kTypeAnimateMotion, "CVectorAnimateMotion", nullptr},
    {kTypeAnimateTransform, "CVectorAnimateTransform", nullptr},
    {kTypeCharacter, "CVectorCharacter", nullptr},
    {kTypeCircle, "CVectorCircle", nullptr},
    {kTypeClipPath, "CVectorClipPath", nullptr},
    {kTypeColorControl, "CVectorColorControl", nullptr},
    {kTypeComment, "CVectorComment", &CVectorCommentConstructor::s_instance},
    {kTypeCompTransferFunc, "CVectorCompTransferFunc", &g_rCompTransferFuncConstructor},
    {kTypeDesc, "CVectorDesc", &CVectorDescConstructor::s_instance},
    {kTypeDialog, "CVectorDialog", nullptr},
    {kTypeFeDistantLight, "CVectorDistantLight", nullptr},
    {kTypeDocumentType, "CVectorDocumentType", &CVectorDocumentTypeConstructor::s_instance},
    {kTypeEffect, "CVectorEffect", nullptr},
    {kTypeEffectDocument, "CVectorEffectDocument", nullptr},
    {kTypeFeBlend, "CVectorFeBlend", &g_rFeBlendConstructor},
    {kTypeFeColorMatrix, "CVectorFeColorMatrix", &g_rFeColorMatrixConstructor},
    {kTypeFeComponentTransfer, "CVectorFeComponentTransfer", &g_rFeComponentTransferConstructor},
    {kTypeFeComposite, "CVectorFeComposite", &g_rFeCompositeConstructor},
    {kTypeFeConvolveMatrix, "CVectorFeConvolveMatrix", nullptr},
    {kTypeFeDiffuseLighting, "CVectorFeDiffuseLighting", nullptr},
    {kTypeFeDisplacementMap, "CVectorFeDisplacementMap", nullptr},
    {kTypeFeFlood, "CVectorFeFlood", nullptr},
    {kTypeFeFuncA, "CVectorFeFuncA", &g_rFeFuncAConstructor},
    {kTypeFeFuncB, "CVectorFeFuncB", &g_rFeFuncBConstructor},
    {kTypeFeFuncG, "CVectorFeFuncG", &g_rFeFuncGConstructor},
    {kTypeFeFuncR, "CVectorFeFuncR", &g_rFeFuncRConstructor},
    {kTypeFeGaussianBlur, "CVectorFeGaussianBlur", nullptr},
    {kTypeFeImage, "CVectorFeImage", nullptr},
    {kTypeFeMerge, "CVectorFeMerge", &g_rFeMergeConstructor},
    {kTypeFeMergeNode, "CVectorFeMergeNode", &g_rFeMergeNodeConstructor},
    {kTypeFeMorphology, "CVectorFeMorphology", nullptr},
    {kTypeFeOffset, "CVectorFeOffset", nullptr},
    {kTypeFeSpecularLighting, "CVectorFeSpecularLighting", nullptr},
    {kTypeFeTile, "CVectorFeTile", nullptr},
    {kTypeFeTurbulence, "CVectorFeTurbulence", nullptr},
    {kTypeDefs, "CVectorDefs", nullptr},
    {kTypeEllipse, "CVectorEllipse", nullptr},
    {kTypeFillColor, "CVectorFillColor", nullptr},
    {kTypePattern, "CVectorFillPattern", nullptr},
    {kTypeFilter, "CVectorFilter", &g_rFilterConstructor},
    {kTypeFilterPrimitive, "CVectorFilterPrimitive", &g_rFilterPrimitiveConstructor},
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
    {kTypeSet, "CVectorSet", nullptr},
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
