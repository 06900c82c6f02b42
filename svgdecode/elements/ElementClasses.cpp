#include "svgdecode/elements/ElementClasses.h"

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorDocumentType.h"
#include "svgdecode/elements/CVectorFillPattern.h"
#include "svgdecode/elements/CVectorGroup.h"
#include "svgdecode/elements/CVectorLinearGradient.h"
#include "svgdecode/elements/CVectorMarker.h"
#include "svgdecode/elements/CVectorProcessingInstruction.h"
#include "svgdecode/elements/CVectorSVG.h"
#include "svgdecode/elements/CVectorShapeInstance.h"
#include "svgdecode/elements/CVectorSwitch.h"
#include "svgdecode/elements/CVectorSourceText.h"
#include "svgdecode/elements/CVectorStubObject.h"
#include "svgdecode/elements/CVectorSvgDocument.h"
#include "svgdecode/elements/CVectorTitle.h"

namespace {

// Each constructor accepts only its own id, so the order decides nothing; it is kept anyway.
const SVectorElementClass s_aElementClasses[] = {
    {5, "CVectorAltGlyph", nullptr},
    {6, "CVectorAltGlyphDef", nullptr},
    {7, "CVectorAltGlyphItem", nullptr},
    {kTypeA, "CVectorALink", &CVectorALinkConstructor::s_instance},
    {8, "CVectorAnimate", nullptr},
    {9, "CVectorAnimateColor", nullptr},
    {10, "CVectorAnimateMotion", nullptr},
    {11, "CVectorAnimateTransform", nullptr},
    {89, "CVectorCharacter", nullptr},
    {12, "CVectorCircle", nullptr},
    {kTypeClipPath, "CVectorClipPath", &CVectorClipPathConstructor::s_instance},
    {90, "CVectorColorControl", nullptr},
    {91, "CVectorComment", &CVectorCommentConstructor::s_instance},
    {92, "CVectorCompTransferFunc", nullptr},
    {18, "CVectorDesc", &CVectorDescConstructor::s_instance},
    {94, "CVectorDialog", nullptr},
    {27, "CVectorDistantLight", nullptr},
    {95, "CVectorDocumentType", &CVectorDocumentTypeConstructor::s_instance},
    {96, "CVectorEffect", nullptr},
    {97, "CVectorEffectDocument", nullptr},
    {20, "CVectorFeBlend", nullptr},
    {21, "CVectorFeColorMatrix", nullptr},
    {22, "CVectorFeComponentTransfer", nullptr},
    {23, "CVectorFeComposite", nullptr},
    {24, "CVectorFeConvolveMatrix", nullptr},
    {25, "CVectorFeDiffuseLighting", nullptr},
    {26, "CVectorFeDisplacementMap", nullptr},
    {28, "CVectorFeFlood", nullptr},
    {29, "CVectorFeFuncA", nullptr},
    {30, "CVectorFeFuncB", nullptr},
    {31, "CVectorFeFuncG", nullptr},
    {32, "CVectorFeFuncR", nullptr},
    {33, "CVectorFeGaussianBlur", nullptr},
    {34, "CVectorFeImage", nullptr},
    {35, "CVectorFeMerge", nullptr},
    {36, "CVectorFeMergeNode", nullptr},
    {37, "CVectorFeMorphology", nullptr},
    {38, "CVectorFeOffset", nullptr},
    {40, "CVectorFeSpecularLighting", nullptr},
    {42, "CVectorFeTile", nullptr},
    {43, "CVectorFeTurbulence", nullptr},
    {kTypeDefs, "CVectorDefs", &CVectorDefsConstructor::s_instance},
    {19, "CVectorEllipse", nullptr},
    {kTypeFillColor, "CVectorFillColor", &CVectorFillColorConstructor::s_instance},
    {kTypePattern, "CVectorFillPattern", &CVectorFillPatternConstructor::s_instance},
    {44, "CVectorFilter", nullptr},
    {101, "CVectorFilterPrimitive", nullptr},
    {53, "CVectorGlyph", nullptr},
    {54, "CVectorGlyphRef", nullptr},
    {kTypeStop, "CVectorGradientStop", &CVectorGradientStopConstructor::s_instance},
    {kTypeG, "CVectorGroup", &CVectorGroupConstructor::s_instance},
    {kTypeImage, "CVectorImage", &CVectorImageConstructor::s_instance},
    {102, "CVectorIntegerControl", nullptr},
    {103, "CVectorLabel", nullptr},
    {57, "CVectorLine", nullptr},
    {kTypeLinearGradient, "CVectorLinearGradient", &CVectorLinearGradientConstructor::s_instance},
    {88, "CVectorLightSource", nullptr},
    {kTypeMarker, "CVectorMarker", &CVectorMarkerConstructor::s_instance},
    {104, "CVectorNumberControl", nullptr},
    {64, "CVectorPath", nullptr},
    {39, "CVectorPointLight", nullptr},
    {67, "CVectorPolyline", nullptr},
    {66, "CVectorPolygon", nullptr},
    {107, "CVectorProcessingInstruction", &CVectorProcessingInstructionConstructor::s_instance},
    {kTypeRadialGradient, "CVectorRadialGradient", &CVectorRadialGradientConstructor::s_instance},
    {106, "CVectorRasterImage", nullptr},
    {69, "CVectorRect", nullptr},
    {71, "CVectorSet", nullptr},
    {kTypeShapeInstance, "CVectorShapeInstance", &CVectorShapeInstanceConstructor::s_instance},
    {109, "CVectorShapeSelect", nullptr},
    {110, "CVectorSourceText", &CVectorSourceTextConstructor::s_instance},
    {111, "CVectorSpiralShape", nullptr},
    {41, "CVectorSpotLight", nullptr},
    {112, "CVectorStubObject", &CVectorStubObjectConstructor::s_instance},
    {kTypeSvg, "CVectorSVG", &CVectorSVGConstructor::s_instance},
    {75, "CVectorSvgDocument", &CVectorSvgDocumentConstructor::s_instance},
    {kTypeSwitch, "CVectorSwitch", &CVectorSwitchConstructor::s_instance},
    {kTypeSymbol, "CVectorSymbol", &CVectorSymbolConstructor::s_instance},
    {113, "CVectorSymmetricShape", nullptr},
    {78, "CVectorText", nullptr},
    {79, "CVectorTextPath", nullptr},
    {81, "CVectorTref", nullptr},
    {82, "CVectorTspan", nullptr},
    {114, "CVectorTextLine", nullptr},
    {80, "CVectorTitle", &CVectorTitleConstructor::s_instance},
    {kTypeUse, "CVectorUse", &CVectorUseConstructor::s_instance},
    {kTypeViewportGroup, "CVectorViewportGroup", &CVectorViewportGroupConstructor::s_instance},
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
