#include "svgdecode/elements/ElementClasses.h"

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/elements/CVectorCircle.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorDocumentType.h"
#include "svgdecode/elements/CVectorEllipse.h"
#include "svgdecode/elements/CVectorLine.h"
#include "svgdecode/elements/CVectorPath.h"
#include "svgdecode/elements/CVectorPolygon.h"
#include "svgdecode/elements/CVectorPolyline.h"
#include "svgdecode/elements/CVectorProcessingInstruction.h"
#include "svgdecode/elements/CVectorRasterImage.h"
#include "svgdecode/elements/CVectorRect.h"
#include "svgdecode/elements/CVectorSVG.h"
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
    {4, "CVectorALink", nullptr},
    {8, "CVectorAnimate", nullptr},
    {9, "CVectorAnimateColor", nullptr},
    {10, "CVectorAnimateMotion", nullptr},
    {11, "CVectorAnimateTransform", nullptr},
    {89, "CVectorCharacter", nullptr},
    {kTypeCircle, "CVectorCircle", &CVectorCircleConstructor::s_instance},
    {13, "CVectorClipPath", nullptr},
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
    {17, "CVectorDefs", nullptr},
    {kTypeEllipse, "CVectorEllipse", &CVectorEllipseConstructor::s_instance},
    {99, "CVectorFillColor", nullptr},
    {65, "CVectorFillPattern", nullptr},
    {44, "CVectorFilter", nullptr},
    {101, "CVectorFilterPrimitive", nullptr},
    {53, "CVectorGlyph", nullptr},
    {54, "CVectorGlyphRef", nullptr},
    {72, "CVectorGradientStop", nullptr},
    {52, "CVectorGroup", nullptr},
    {56, "CVectorImage", nullptr},
    {102, "CVectorIntegerControl", nullptr},
    {103, "CVectorLabel", nullptr},
    {kTypeLine, "CVectorLine", &CVectorLineConstructor::s_instance},
    {58, "CVectorLinearGradient", nullptr},
    {88, "CVectorLightSource", nullptr},
    {59, "CVectorMarker", nullptr},
    {104, "CVectorNumberControl", nullptr},
    {kTypePath, "CVectorPath", &CVectorPathConstructor::s_instance},
    {39, "CVectorPointLight", nullptr},
    {kTypePolyline, "CVectorPolyline", &CVectorPolylineConstructor::s_instance},
    {kTypePolygon, "CVectorPolygon", &CVectorPolygonConstructor::s_instance},
    {107, "CVectorProcessingInstruction", &CVectorProcessingInstructionConstructor::s_instance},
    {68, "CVectorRadialGradient", nullptr},
    {kTypeRasterImage, "CVectorRasterImage", &CVectorRasterImageConstructor::s_instance},
    {kTypeRect, "CVectorRect", &CVectorRectConstructor::s_instance},
    {71, "CVectorSet", nullptr},
    {108, "CVectorShapeInstance", nullptr},
    {109, "CVectorShapeSelect", nullptr},
    {110, "CVectorSourceText", &CVectorSourceTextConstructor::s_instance},
    {111, "CVectorSpiralShape", nullptr},
    {41, "CVectorSpotLight", nullptr},
    {112, "CVectorStubObject", &CVectorStubObjectConstructor::s_instance},
    {74, "CVectorSVG", &CVectorSVGConstructor::s_instance},
    {75, "CVectorSvgDocument", &CVectorSvgDocumentConstructor::s_instance},
    {76, "CVectorSwitch", nullptr},
    {77, "CVectorSymbol", nullptr},
    {113, "CVectorSymmetricShape", nullptr},
    {78, "CVectorText", nullptr},
    {79, "CVectorTextPath", nullptr},
    {81, "CVectorTref", nullptr},
    {82, "CVectorTspan", nullptr},
    {114, "CVectorTextLine", nullptr},
    {80, "CVectorTitle", &CVectorTitleConstructor::s_instance},
    {83, "CVectorUse", nullptr},
    {115, "CVectorViewportGroup", nullptr},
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
