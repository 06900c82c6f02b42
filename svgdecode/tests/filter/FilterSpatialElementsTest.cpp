// The spatial, source and lighting primitive elements and the records their attributes build.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/CKImageOp.h"
#include "raster/filter/EffectRecords.h"
#include "raster/filter/SourceOps.h"
#include "svgdecode/filter/FilterEffects.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/filter/VIVectorLightSource.h"
#include "svgdecode/tests/filter/FilterDecodeTest.h"
#include "svgdecode/values/VIVectorFilter.h"

namespace decode_test {
namespace FilterSpatialElementsTest_cpp {
namespace {

class FilterSpatialElements : public FilterDecodeTest {};

TEST_F(FilterSpatialElements, NumberPairsAndTruncatedRadii) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feGaussianBlur stdDeviation='2 3 4'/><feGaussianBlur stdDeviation='2 3'/><feGaussianBlur/>"
      "<feMorphology radius='1.7'/><feMorphology operator='dilate' radius='0.4 2.9'/>");
  ASSERT_TRUE(filter);
  struct SCase { double x, y; };
  // One number serves both axes and two numbers serve one each. Three numbers are not a pair, so
  // '2 3 4' gives 2 and 2, not 2 and 3. Without the attribute both deviations are 1.
  const SCase blurs[] = {{2, 2}, {2, 3}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    auto blur = Record<CKGaussianBlurRecord>(filter.Get(), i);
    ASSERT_TRUE(blur);
    EXPECT_EQ(blurs[i].x, blur->m_dStdDeviationX) << i;
    EXPECT_EQ(blurs[i].y, blur->m_dStdDeviationY) << i;
  }
  auto erode = Record<CKMorphologyRecord>(filter.Get(), 3);
  EXPECT_EQ(keMorphologyErode, erode->m_nOperator);
  // The radius 1.7 is cut to 1, and as the only number it serves both axes.
  EXPECT_EQ(1.0, erode->m_dRadiusX);
  EXPECT_EQ(1.0, erode->m_dRadiusY);
  auto dilate = Record<CKMorphologyRecord>(filter.Get(), 4);
  EXPECT_EQ(keMorphologyDilate, dilate->m_nOperator);
  // The radii are cut and not rounded: 0.4 becomes 0 and 2.9 becomes 2.
  EXPECT_EQ(0.0, dilate->m_dRadiusX);
  EXPECT_EQ(2.0, dilate->m_dRadiusY);
}

TEST_F(FilterSpatialElements, ConvolveMatrixReadsOrdersKernelAndRefusesLongKernels) {
  std::string k25, k300;
  // Each number equals its own index, so reading 24 at index 24 proves that the kernel was stored
  // whole and in order.
  for (int i = 0; i < 25; ++i) k25 += std::to_string(i) + " ";
  for (int i = 0; i < 300; ++i) k300 += "1 ";
  // Children 0 to 2 are expected to give records, and children 3 to 5 to be refused.
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feConvolveMatrix/><feConvolveMatrix order='5' kernelMatrix='" + k25 +
      "' divisor='2' bias='0.5' targetX='1' edgeMode='wrap' preserveAlpha='true'/>"
      "<feConvolveMatrix order='3 2' kernelMatrix='1 2 3 4 5 6'/>"
      "<feConvolveMatrix order='17' kernelMatrix='" + k300 + "'/>"
      "<feConvolveMatrix order='3' kernelMatrix='1 2'/><feConvolveMatrix order='5'/>");
  ASSERT_TRUE(filter);
  auto plain = Record<CKConvolveMatrixRecord>(filter.Get(), 0);
  EXPECT_EQ(3, plain->m_nOrderX);
  EXPECT_EQ(3, plain->m_nOrderY);
  // Without attributes the kernel is 3 x 3, and index 4 is its centre (row 1, column 1: 1 * 3 +
  // 1), which holds 1.
  EXPECT_EQ(1.0, plain->m_dKernelMatrix[4]);
  auto full = Record<CKConvolveMatrixRecord>(filter.Get(), 1);
  EXPECT_EQ(5, full->m_nOrderX);
  // A single order number counts for both axes, here 5 x 5 for the 25 numbers given.
  EXPECT_EQ(5, full->m_nOrderY);
  EXPECT_EQ(24.0, full->m_dKernelMatrix[24]);
  EXPECT_EQ(2.0, full->m_dDivisor);
  EXPECT_EQ(0.5, full->m_dBias);
  EXPECT_EQ(1, full->m_nTargetX);
  // Only targetX is in the markup, so the vertical target stays at -1.
  EXPECT_EQ(-1, full->m_nTargetY);
  EXPECT_EQ(keEdgeWrap, full->m_nEdgeMode);
  EXPECT_EQ(1, full->m_bPreserveAlpha);
  auto wide = Record<CKConvolveMatrixRecord>(filter.Get(), 2);
  EXPECT_EQ(3, wide->m_nOrderX);
  EXPECT_EQ(2, wide->m_nOrderY);
  // Six numbers are exactly what 3 x 2 asks for, so a kernel that isn't square builds an operator
  // too.
  EXPECT_TRUE(std::unique_ptr<CKImageOp>(wide->CreateOperator()));
  // More numbers than the record holds, fewer than the orders ask, or none for a kernel that is
  // not 3 x 3: no record, so the primitive is left out.
  for (int nChild : {3, 4, 5}) {
    // Child 3 gives 300 numbers where order 17 asks for 289, child 4 gives 2 of 9, and child 5
    // gives none of 25. The query has to succeed first, so that the null below comes from building
    // the record and not from a missing interface.
    TComPtr<VIVectorFilterPrimitive> refused;
    refused.QueryFrom(ChildAt(filter.Get(), {nChild}).Get());
    ASSERT_TRUE(refused);
    EXPECT_EQ(nullptr, std::unique_ptr<CKEffectRecord>(refused->CreateEffectRecord())) << nChild;
  }
}

// Without a divisor the kernel's weights are divided by their sum (1 when they sum to 0), so a
// blur kernel keeps the picture's brightness; a divisor given is kept.
TEST_F(FilterSpatialElements, ConvolveMatrixDivisorDefaultsToTheKernelSum) {
  struct SCase {
    const char* pszAttributes;
    double dDivisor;
  };
  // The sums worked out: 1+2+1+2+4+2+1+2+1 is 16; 4 - 4 is 0, which becomes 1; nine times -1 is
  // -9, so a negative sum is kept; 3 + 4 is 7. In the last row the given 3 wins over the sum 9.
  const SCase cases[] = {
      {"", 1.0},
      {"kernelMatrix='1 2 1 2 4 2 1 2 1'", 16.0},
      {"kernelMatrix='0 -1 0 -1 4 -1 0 -1 0'", 1.0},
      {"kernelMatrix='-1 -1 -1 -1 -1 -1 -1 -1 -1'", -9.0},
      {"order='2 1' kernelMatrix='3 4'", 7.0},
      {"kernelMatrix='1 1 1 1 1 1 1 1 1' divisor='3'", 3.0},
  };
  std::string strPrimitives;
  // One primitive is appended for each row, in table order, so child i belongs to case i.
  for (const SCase& c : cases) strPrimitives += std::string("<feConvolveMatrix ") + c.pszAttributes + "/>";
  TComPtr<VIVectorObject> filter = DecodeFilter(strPrimitives);
  ASSERT_TRUE(filter);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    auto record = Record<CKConvolveMatrixRecord>(filter.Get(), i);
    ASSERT_TRUE(record) << cases[i].pszAttributes;
    // Exact comparison works because sums of small whole numbers have no rounding error in a
    // double.
    EXPECT_EQ(cases[i].dDivisor, record->m_dDivisor) << cases[i].pszAttributes;
  }
}

TEST_F(FilterSpatialElements, OffsetTileAndDisplacementKeepDefaults) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feOffset dy='4'/><feTile/><feDisplacementMap in2='SourceAlpha'/>"
      "<feDisplacementMap scale='10' xChannelSelector='A' yChannelSelector='B' in2='SourceAlpha'/>");
  ASSERT_TRUE(filter);
  auto offset = Record<CKOffsetRecord>(filter.Get(), 0);
  // Only dy was given, and the missing dx reads 0.
  EXPECT_EQ(0.0, offset->m_dDx);
  EXPECT_EQ(4.0, offset->m_dDy);
  EXPECT_EQ(keFeTile, Record<CKTileRecord>(filter.Get(), 1)->m_nKind);
  auto plain = Record<CKDisplacementMapRecord>(filter.Get(), 2);
  EXPECT_EQ(keChannelR, plain->m_nXChannelSelector);
  EXPECT_EQ(keChannelG, plain->m_nYChannelSelector);
  EXPECT_EQ(1.0, plain->m_dScale);
  auto set = Record<CKDisplacementMapRecord>(filter.Get(), 3);
  // A and B differ from the selectors the plain element got, so a reader that ignored the
  // attributes would fail here.
  EXPECT_EQ(keChannelA, set->m_nXChannelSelector);
  EXPECT_EQ(keChannelB, set->m_nYChannelSelector);
  EXPECT_EQ(10.0, set->m_dScale);
}

TEST_F(FilterSpatialElements, FloodColourAndOpacity) {
  // The second argument sets the color that the floods inherit, and currentColor in the fifth
  // flood resolves to it.
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feFlood/><feFlood flood-opacity='0.5'/><feFlood flood-opacity='0.3'/><feFlood flood-opacity='1.5'/>"
      "<feFlood flood-color='currentColor'/><feFlood flood-color='#0000ff' flood-opacity='-1'/>",
      "color='red'");
  ASSERT_TRUE(filter);
  struct SCase { int r, g, b, a; };
  // Opacity is scaled to a byte: 0.5 gives 128 and 0.3 gives 76, although 255 times them is 127.5
  // and 76.5, so neither plain cutting nor rounding halves up would pass both rows. Out of range
  // values are clamped, 1.5 to 255 and -1 to 0.
  const SCase cases[] = {{0, 0, 0, 255}, {0, 0, 0, 128}, {0, 0, 0, 76}, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 0}};
  for (int i = 0; i < 6; ++i) {
    auto flood = Record<CKFloodRecord>(filter.Get(), i);
    ASSERT_TRUE(flood);
    // The colour bytes lie in the order red, green, blue, alpha.
    EXPECT_EQ(cases[i].r, flood->m_floodColor[0]) << i;
    EXPECT_EQ(cases[i].g, flood->m_floodColor[1]) << i;
    EXPECT_EQ(cases[i].b, flood->m_floodColor[2]) << i;
    EXPECT_EQ(cases[i].a, flood->m_floodColor[3]) << i;
  }
}

TEST_F(FilterSpatialElements, TurbulenceAndImage) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feTurbulence baseFrequency='0.05' numOctaves='3' seed='2' type='fractalNoise' stitchTiles='stitch'/>"
      "<feTurbulence/><feImage xlink:href='#f' xmlns:xlink='http://www.w3.org/1999/xlink'/>");
  ASSERT_TRUE(filter);
  auto noise = Record<CKTurbulenceRecord>(filter.Get(), 0);
  EXPECT_EQ(0.05, noise->m_dBaseFrequencyX);
  // A single base frequency counts for both axes.
  EXPECT_EQ(0.05, noise->m_dBaseFrequencyY);
  EXPECT_EQ(3, noise->m_nNumOctaves);
  EXPECT_EQ(2.0, noise->m_dSeed);
  EXPECT_EQ(keFractalNoise, noise->m_nType);
  EXPECT_EQ(keStitch, noise->m_nStitchTiles);
  auto plain = Record<CKTurbulenceRecord>(filter.Get(), 1);
  EXPECT_EQ(keTurbulence, plain->m_nType);
  EXPECT_EQ(keNoStitch, plain->m_nStitchTiles);
  auto image = Record<CKImageRecord>(filter.Get(), 2);
  ASSERT_TRUE(image);
  // The link is just a fragment, and the record is still created, but with an empty image.
  EXPECT_TRUE(image->m_image.IsEmpty());
  // This element builds a primitive's record and answers VIVectorFilter as well, so finding that
  // interface doesn't prove that an object is a filter element.
  TComPtr<VIVectorFilter> asFilter;
  asFilter.QueryFrom(ChildAt(filter.Get(), {2}).Get());
  EXPECT_TRUE(asFilter);
}

TEST_F(FilterSpatialElements, LightingRecordsTakeTheirLightSource) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      // The schema admits no desc here; a set is a child that is no light source.
      "<feDiffuseLighting><set attributeName='x' to='1'/><fePointLight x='3' y='4'/></feDiffuseLighting>"
      "<feSpecularLighting><set attributeName='x' to='1'/><fePointLight x='3' y='4'/></feSpecularLighting>"
      "<feDiffuseLighting diffuseConstant='2' surfaceScale='5' lighting-color='currentColor'><feDistantLight/></feDiffuseLighting>"
      "<feSpecularLighting specularExponent='20' specularConstant='0.5' lighting-color='#00ff00'>"
      "<feSpotLight z='9' specularExponent='3' limitingConeAngle='30'/></feSpecularLighting>",
      "color='red'");
  ASSERT_TRUE(filter);
  // The diffuse element passes over the set and takes the point light behind it. Its z isn't in
  // the markup and reads 1.
  auto diffusePoint = Record<CKDiffuseLightingRecord>(filter.Get(), 0);
  EXPECT_EQ(keLightPoint, diffusePoint->m_lighting.m_nLightKind);
  EXPECT_EQ(3.0, diffusePoint->m_lighting.m_dX);
  EXPECT_EQ(1.0, diffusePoint->m_lighting.m_dZ);
  // With the same children the specular element doesn't reach the point light and gets a distant
  // light at azimuth 90 instead.
  auto specularDefault = Record<CKSpecularLightingRecord>(filter.Get(), 1);
  EXPECT_EQ(keLightDistant, specularDefault->m_lighting.m_nLightKind);
  EXPECT_EQ(90.0, specularDefault->m_lighting.m_dAzimuth);
  auto distant = Record<CKDiffuseLightingRecord>(filter.Get(), 2);
  EXPECT_EQ(keLightDistant, distant->m_lighting.m_nLightKind);
  // A distant light without attributes points at 90 degrees for both angles.
  EXPECT_EQ(90.0, distant->m_lighting.m_dAzimuth);
  EXPECT_EQ(90.0, distant->m_lighting.m_dElevation);
  // Diffuse and specular elements share one lighting structure, so diffuseConstant lands here, in
  // the same field that specularConstant fills below.
  EXPECT_EQ(2.0, distant->m_lighting.m_dLightingConstant);
  EXPECT_EQ(5.0, distant->m_lighting.m_dSurfaceScale);
  EXPECT_EQ(255, distant->m_lighting.m_lightingColor[0]);
  EXPECT_EQ(0, distant->m_lighting.m_lightingColor[1]);
  auto spot = Record<CKSpecularLightingRecord>(filter.Get(), 3);
  EXPECT_EQ(keLightSpot, spot->m_lighting.m_nLightKind);
  EXPECT_EQ(9.0, spot->m_lighting.m_dZ);
  // Both the light and the lighting element have a specularExponent. The light's 3 goes to the
  // spot exponent and the element's 20 to the specular one; the values differ so that a mix-up
  // would show.
  EXPECT_EQ(3.0, spot->m_lighting.m_dSpotExponent);
  EXPECT_EQ(20.0, spot->m_lighting.m_dSpecularExponent);
  EXPECT_EQ(0.5, spot->m_lighting.m_dLightingConstant);
  // A separate flag records that a cone angle was given, so the angle has to be read together with
  // it.
  EXPECT_TRUE(spot->m_lighting.m_bHasLimitingConeAngle);
  EXPECT_EQ(30.0, spot->m_lighting.m_dLimitingConeAngle);
  EXPECT_EQ(0, spot->m_lighting.m_lightingColor[0]);
  EXPECT_EQ(255, spot->m_lighting.m_lightingColor[1]);
  // Light sources answer their interface, not the primitive's.
  TComPtr<VIVectorObject> light = ChildAt(filter.Get(), {2, 0});
  TComPtr<VIVectorLightSource> asLight;
  asLight.QueryFrom(light.Get());
  TComPtr<VIVectorFilterPrimitive> asPrimitive;
  asPrimitive.QueryFrom(light.Get());
  EXPECT_TRUE(asLight);
  EXPECT_FALSE(asPrimitive);
}

TEST_F(FilterSpatialElements, FloodColoursFollowTheRunsColourSpace) {
  TComPtr<VIVectorObject> filter = DecodeFilter("<feFlood flood-color='#808080'/>");
  ASSERT_TRUE(filter);
  // Linear light (the default) takes the sRGB 128 to its linear value; with a group opacity the
  // whole run is sRGB and the colour stays.
  struct SCase { double dOpacity; int nRed; };
  // For the first row, 128 / 255 is about 0.502, which is about 0.216 in linear light, and 0.216 *
  // 255 gives 55.
  for (const SCase& c : {SCase{1.0, 55}, SCase{0.5, 128}}) {
    CKFilterExecutor executor;
    ASSERT_EQ(kResultOk, AddFilterPrimitives(executor, filter.Get(), c.dOpacity, nullptr));
    // The flood is looked up as node 1 in both runs. The node and its operator are only borrowed
    // from the executor, so they must not be used after this pass of the loop.
    CKFilterNode* pNode = executor.GetGraph().FindNode(1, false);
    ASSERT_TRUE(pNode);
    auto* pFlood = dynamic_cast<CKFloodOp*>(pNode->m_pOp);
    ASSERT_TRUE(pFlood);
    // Red is the lowest byte of the packed colour, hence the mask.
    EXPECT_EQ(c.nRed, static_cast<int>(pFlood->GetColor() & 0xFF)) << c.dOpacity;
  }
}

}  // namespace
}  // namespace FilterSpatialElementsTest_cpp
}  // namespace decode_test
