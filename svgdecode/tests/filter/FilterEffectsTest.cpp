// What a decoded filter hands the executor: the primitives and their names in document order,
// the merge chain, the group opacity step, and the filter region.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "platform/KResult.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/filter/FilterEffects.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/tests/filter/FilterDecodeTest.h"

namespace decode_test {
namespace FilterEffectsTest_cpp {
namespace {

// An element of fixed bounds; remembers the flags it was asked with.
class CBoundsObject final : public virtual VIVectorRender {
 public:
  explicit CBoundsObject(const CKRect& bounds) : m_bounds(bounds) {}
  VIVectorUnknown* Assign(VIVectorUnknown*) override { return this; }
  int Compare(VIVectorUnknown*) override { return 0; }
  int Render(VVectorRenderEngine*, int) override { return 0; }
  bool GetBounds(CKRect& bounds, VVectorRenderEngine*, int, int nFlags) override {
    m_nFlags = nFlags;
    bounds = m_bounds;
    return true;
  }
  VIVectorObject* HitTest(const CKPoint&, VVectorRenderEngine*, int, bool) override { return nullptr; }
  VIVectorObject* FindInRect(const CKRect&) override { return nullptr; }
  int RenderInMode(VVectorRenderEngine*, int, int) override { return 0; }
  int RenderChildren(VVectorRenderEngine*, bool) override { return 0; }
  bool IsPrimitive() override { return true; }
  int m_nFlags = -1;

 private:
  CKRect m_bounds;
};

class FilterEffects : public FilterDecodeTest {
 protected:
  TComPtr<VIVectorObject> DecodeFilter(const std::string& strFilter) { return DecodeInSvg(strFilter); }

  // The in and in2 ids of the primitive with the id ("none" when there is no such primitive).
  static std::string Inputs(CKFilterExecutor& e, int nId) {
    CKFilterNode* p = e.GetGraph().FindNode(nId, false);
    return p ? std::to_string(p->m_nLeftId) + "," + std::to_string(p->m_nRightId) : "none";
  }

  // Whether a result of the name is known to the executor (a probe primitive is added).
  static bool Knows(CKFilterExecutor& e, const char* pszName) {
    const CKComponentTransferRecord probe;
    return e.AddPrimitive(&probe, "", pszName, "") == kResultOk;
  }
};

TEST_F(FilterEffects, PrimitivesGoInDocumentOrderWithTheirNames) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<filter id='f'>"
      "<feColorMatrix type='saturate' values='0' result='grey'/>"
      "<feComposite in='unknown' in2='SourceGraphic'/>"  // refused: nothing added
      "<feComponentTransfer/>"                           // reads grey, the previous result
      "<feBlend in='SOURCEALPHA' in2='grey' result='blend'/>"
      "<feColorMatrix type='matrix' values='1 2 3'/>"    // refused by its record
      "</filter>");
  ASSERT_TRUE(filter);
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, AddFilterPrimitives(e, filter.Get(), 1.0, nullptr));
  EXPECT_EQ("-1,-9", Inputs(e, 1));
  EXPECT_EQ("1,-9", Inputs(e, 2));
  EXPECT_EQ("-2,1", Inputs(e, 3));
  EXPECT_EQ("none", Inputs(e, 4));  // its id was used up by the refused record
  EXPECT_TRUE(Knows(e, "blend"));
  EXPECT_FALSE(Knows(e, "unknown"));
}

TEST_F(FilterEffects, OpacityAloneIsOneAlphaStepWithoutLinearLight) {
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, AddFilterPrimitives(e, nullptr, 0.25, nullptr));
  EXPECT_EQ("-1,-9", Inputs(e, 1));
  EXPECT_EQ(0, e.SetColorInterpolation(1));  // the step turned linear light off
  CRowIterator source;
  ASSERT_EQ(kResultOk, source.CreateBGRxA(1, 1));
  std::uint8_t* p = nullptr;
  ASSERT_EQ(kResultOk, source.GetRow(&p, 0));
  p[0] = p[1] = p[2] = p[3] = 255;
  source.ReleaseRow(0);
  e.SetColorInterpolation(0);
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  ASSERT_EQ(kResultOk, source.GetRow(&p, 0));
  EXPECT_EQ(64, p[3]);  // 0.25 x 255 = 63.75
  source.ReleaseRow(0);
  CKFilterExecutor none;
  ASSERT_EQ(kResultOk, AddFilterPrimitives(none, nullptr, 1.0 - 1e-7, nullptr));
  EXPECT_EQ("none", Inputs(none, 1));
}

TEST_F(FilterEffects, MergeBecomesAChainOfComposites) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<filter id='f'>"
      "<feMerge><feMergeNode in='SourceGraphic'/><feMergeNode in='BackgroundImage'/></feMerge>"
      "<feMerge><feMergeNode in='SourceAlpha'/></feMerge>"
      "<feMerge result='all'><feMergeNode in='A'/><feMergeNode/><feMergeNode in='C'/></feMerge>"
      "</filter>");
  ASSERT_TRUE(filter);
  CKFilterExecutor e;
  const CKComponentTransferRecord one;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "A", "", ""));
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "C", "", ""));
  ASSERT_EQ(kResultOk, AddFilterPrimitives(e, filter.Get(), 1.0, nullptr));
  // Two nodes: one composite, the later node's input first.
  EXPECT_EQ("-3,-1", Inputs(e, 3));
  // One node adds nothing; three nodes add two: C over the empty node's input (no second
  // input, which fails only when the graph runs), then that over A under the merge's result.
  EXPECT_EQ("2,-9", Inputs(e, 4));
  EXPECT_EQ("4,1", Inputs(e, 5));
  EXPECT_EQ("none", Inputs(e, 6));
  EXPECT_TRUE(Knows(e, "MergeNodeBackgroundImageSourceGraphic"));
  EXPECT_TRUE(Knows(e, "MergeNodeC"));
  EXPECT_TRUE(Knows(e, "all"));
  EXPECT_FALSE(Knows(e, "MergeNodeMergeNodeCA"));
}

// A long merge chain names its links in bounded length: the names of n nodes take room in
// proportion to n. The links stay a chain, each reading the one before, the last under the
// merge's own result.
TEST_F(FilterEffects, LongMergeChainsKeepTheirNamesShort) {
  class CNames final : public VFilterOutputReceiver {
   public:
    bool ReceiveOutput(CRowIterator*, const CString& strName, int nId) override {
      if (nId > 0) nLongest = std::max(nLongest, strName.GetLength());
      return true;
    }
    int nLongest = 0;
  };
  constexpr int kNodes = 3000;
  std::string strNodes;
  for (int i = 0; i < kNodes; ++i) strNodes += "<feMergeNode in='SourceGraphic'/>";
  TComPtr<VIVectorObject> filter = DecodeFilter("<filter id='f'><feMerge result='all'>" + strNodes + "</feMerge></filter>");
  ASSERT_TRUE(filter);
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, AddFilterPrimitives(e, filter.Get(), 1.0, nullptr));
  EXPECT_EQ("-1,-1", Inputs(e, 1));
  for (int nId = 2; nId < kNodes; ++nId) ASSERT_EQ(std::to_string(nId - 1) + ",-1", Inputs(e, nId));
  EXPECT_EQ("none", Inputs(e, kNodes));
  CNames names;
  e.SetListener(&names);
  e.NotifyListener();
  EXPECT_LE(names.nLongest, 256);
  EXPECT_TRUE(Knows(e, "all"));
  EXPECT_TRUE(Knows(e, "MergeNodeSourceGraphicSourceGraphic"));
}

TEST_F(FilterEffects, MergeNamesFollowTheNodesOnly) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<filter id='f'><feMerge><feMergeNode in='SourceGraphic'/><!-- between -->"
      "<feMergeNode in='BackgroundImage'/></feMerge></filter>");
  ASSERT_TRUE(filter);
  TComPtr<VIVectorFilterPrimitive> merge;
  merge.QueryFrom(ChildAt(filter.Get(), {0}).Get());
  ASSERT_TRUE(merge);
  TComPtr<VIVectorObject> desc;
  CreateVectorObject(desc, kTypeDesc);
  ASSERT_TRUE(desc);
  ASSERT_EQ(0, ChildAt(filter.Get(), {0})->InsertChildAt(2, desc.Get()));
  ASSERT_EQ("feMergeNode #comment desc feMergeNode", ChildTags(ChildAt(filter.Get(), {0}).Get()));
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, AddMergePrimitives(e, merge.Get()));
  EXPECT_EQ("-3,-1", Inputs(e, 1));
  EXPECT_TRUE(Knows(e, "MergeNodeBackgroundImageSourceGraphic"));
}

TEST_F(FilterEffects, RegionOfTheBoundingBoxAndOfUserSpace) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<filter id='f'/><filter id='g' filterUnits='userSpaceOnUse' x='10%' y='5' width='2cm' height='50%'/>"
      "<filter id='h' x='0.5' y='-50%' width='2' height='100%'/>");
  ASSERT_TRUE(filter);
  TComPtr<VIVectorObject> user = ChildAt(m_decoded.root.Get(), {0, 1});
  TComPtr<VIVectorObject> fractions = ChildAt(m_decoded.root.Get(), {0, 2});
  CKRect bounds;
  bounds.top = 0, bounds.left = 0, bounds.right = 100, bounds.bottom = 50;
  TComPtr<CBoundsObject> object;
  object.Attach(new CBoundsObject(bounds));
  CVectorUnitContext units;
  units.SetViewportSize(500, 400);
  CKRect r;
  ASSERT_EQ(kResultOk, ComputeFilterRegion(filter.Get(), object.Get(), nullptr, units, r));
  EXPECT_DOUBLE_EQ(-10, r.left);
  EXPECT_DOUBLE_EQ(-5, r.top);
  EXPECT_DOUBLE_EQ(110, r.right);
  EXPECT_DOUBLE_EQ(55, r.bottom);
  EXPECT_EQ(0, object->m_nFlags);
  ASSERT_EQ(kResultOk, ComputeFilterRegion(user.Get(), object.Get(), nullptr, units, r));
  EXPECT_DOUBLE_EQ(50, r.left);
  EXPECT_DOUBLE_EQ(5, r.top);
  EXPECT_DOUBLE_EQ(52, r.right);  // 2cm taken as the bare number 2
  EXPECT_DOUBLE_EQ(205, r.bottom);
  // Under a transform the user-space rectangle is carried into the space of the bounds, which
  // the bounding-box region already lives in.
  CKMatrix3x3 m;
  m.Translate(7, 0);
  m.Scale(2, -1);
  ASSERT_EQ(kResultOk, ComputeFilterRegion(user.Get(), object.Get(), nullptr, units, r, &m));
  EXPECT_DOUBLE_EQ(107, r.left);
  EXPECT_DOUBLE_EQ(-205, r.top);
  EXPECT_DOUBLE_EQ(111, r.right);
  EXPECT_DOUBLE_EQ(-5, r.bottom);
  ASSERT_EQ(kResultOk, ComputeFilterRegion(filter.Get(), object.Get(), nullptr, units, r, &m));
  EXPECT_DOUBLE_EQ(-10, r.left);
  ASSERT_EQ(kResultOk, ComputeFilterRegion(fractions.Get(), object.Get(), nullptr, units, r));
  EXPECT_DOUBLE_EQ(50, r.left);
  EXPECT_DOUBLE_EQ(-25, r.top);
  EXPECT_DOUBLE_EQ(250, r.right);
  EXPECT_DOUBLE_EQ(25, r.bottom);
  // Without a filter, the bounds with styles; a filter without an element is refused.
  ASSERT_EQ(kResultOk, ComputeFilterRegion(nullptr, object.Get(), nullptr, units, r));
  EXPECT_DOUBLE_EQ(100, r.right);
  EXPECT_EQ(1, object->m_nFlags);
  EXPECT_EQ(kResultBadArgument, ComputeFilterRegion(filter.Get(), nullptr, nullptr, units, r));
}

}  // namespace
}  // namespace FilterEffectsTest_cpp
}  // namespace decode_test
