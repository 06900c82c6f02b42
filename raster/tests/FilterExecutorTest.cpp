// The filter executor and its primitive graph: naming and linking of inputs, reach, cost and
// resolution, and whole runs over small images.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilterTestSupport.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"

namespace filter_test {
namespace {

// In of the primitive with the id, or a marker when there is none.
int InOf(CKFilterExecutor& e, int nId) {
  CKFilterNode* p = e.GetGraph().FindNode(nId, false);
  return p ? p->m_nLeftId : 12345;
}

// The group opacity step: colours kept, alpha times the opacity.
CKComponentTransferRecord OpacityRecord(double dOpacity) {
  CKComponentTransferRecord record;
  record.m_funcA.m_nType = keTransferLinear;
  record.m_funcA.m_nCount = 2;
  record.m_funcA.m_dValues[0] = dOpacity;
  return record;
}

TEST(FilterExecutorNames, InputsResolveToEarlierResults) {
  const CKComponentTransferRecord one;
  {
    // Without in the first reads the source graphic, the next the one before.
    CKFilterExecutor e;
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, nullptr, nullptr, nullptr));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "", ""));
    EXPECT_EQ(keInputSourceGraphic, InOf(e, 1));
    EXPECT_EQ(1, InOf(e, 2));
  }
  {
    // Standard names without regard to case.
    CKFilterExecutor e;
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "", ""));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "sourcegraphic", ""));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "BACKGROUNDALPHA", ""));
    EXPECT_EQ(keInputSourceGraphic, InOf(e, 2));
    EXPECT_EQ(keInputBackgroundAlpha, InOf(e, 3));
  }
  {
    // A name added only later is refused before an id is used; nothing is added.
    CKFilterExecutor e;
    EXPECT_EQ(kResultBadArgument, e.AddPrimitive(&one, "", "later", ""));
    EXPECT_EQ(nullptr, e.GetGraph().FindNode(1, false));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "Later", "", ""));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "later", ""));
    EXPECT_EQ(1, InOf(e, 2));
  }
  {
    // The latest of two results of one name hides the earlier one.
    CKFilterExecutor e;
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "a", "", ""));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "a", "", ""));
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "a", ""));
    EXPECT_EQ(2, InOf(e, 3));
    EXPECT_EQ(3, e.GetGraph().GetOutputId());
  }
}

TEST(FilterExecutorNames, RefusedRecordsUseUpTheirId) {
  CKFilterExecutor e;
  CKColorMatrixRecord bad;
  bad.m_nValueCount = 19;
  const CKComponentTransferRecord one;
  EXPECT_EQ(kResultOutOfMemory, e.AddPrimitive(&bad, "x", "", ""));
  EXPECT_EQ(kResultBadArgument, e.AddPrimitive(&one, "", "x", ""));
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "", ""));
  EXPECT_EQ(nullptr, e.GetGraph().FindNode(1, false));
  EXPECT_EQ(1, InOf(e, 2));  // the refused id 1 is what "previous" names: the run fails later
}

TEST(FilterExecutorCost, ResolutionFollowsTheEstimate) {
  CKColorMatrixRecord matrix;  // 106 cycles per pixel
  matrix.m_nType = keMatrixSaturate;
  matrix.m_nValueCount = 1;
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&matrix, "", "", ""));
  SKRECT in{0, 0, 10, 10}, out;
  ASSERT_EQ(kResultOk, e.MapRect(out, in));  // links the graph
  {
    CPinnedClock clock(600.0);
    EXPECT_DOUBLE_EQ(1.0, e.ChooseResolution(1000, 1000));
    EXPECT_DOUBLE_EQ(0.75, e.ChooseResolution(3000, 3000));  // 1.59 s, then 0.89 s
  }
  {
    CPinnedClock clock(1e-9);
    EXPECT_DOUBLE_EQ(0.1001129150390625, e.ChooseResolution(100, 100));
  }
}

TEST(FilterExecutorCost, ScaleIgnoresValuesNotAboveZero) {
  CKFilterExecutor e;
  EXPECT_EQ(1.0, e.GetResolutionScale());
  e.SetResolutionScale(2.5);
  e.SetResolutionScale(0.0);
  e.SetResolutionScale(-1.0);
  EXPECT_EQ(2.5, e.GetResolutionScale());
}

TEST(FilterExecutorCost, SharedInputsCountOncePerPath) {
  CPinnedClock clock(1.0);
  const CKCompositeRecord over;  // 103 cycles per pixel
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "", "SourceGraphic", "SourceGraphic"));
  for (int i = 0; i < 60; ++i) ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "", "", ""));
  SKRECT in{0, 0, 1, 1}, out;
  ASSERT_EQ(kResultOk, e.MapRect(out, in));
  // A chain: each primitive once.
  EXPECT_NEAR(61 * 103e-6, e.EstimateCost(1, 1), 1e-12);
  CKFilterExecutor diamond;
  ASSERT_EQ(kResultOk, diamond.AddPrimitive(&over, "p", "SourceGraphic", "SourceGraphic"));
  for (int i = 0; i < 50; ++i) ASSERT_EQ(kResultOk, diamond.AddPrimitive(&over, "p", "p", "p"));
  ASSERT_EQ(kResultOk, diamond.MapRect(out, in));
  // Each primitive reads the one before twice: 2^50 paths to the first, computed at once.
  EXPECT_GT(diamond.EstimateCost(1, 1), 1e15 * 103e-6);
}

TEST(FilterExecutorGraph, LinkFailuresReachMapRectAndExecute) {
  const CKComponentTransferRecord one;
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "FillPaint", ""));
  SKRECT in{1, 2, 3, 4}, out;
  EXPECT_EQ(kResultBadArgument, e.MapRect(out, in));
  CRowIterator source;
  Fill(source, 2, 2, keFormatBGRxA, {10, 20, 30, 40});
  EXPECT_EQ(kResultBadArgument, e.Execute(source, nullptr, -1));
  EXPECT_EQ((Pixel{10, 20, 30, 40}), At(source, 1, 1));
  CKFilterExecutor empty;
  EXPECT_EQ(kResultBadArgument, empty.Execute(source, nullptr, -1));
}

// Long chains linked by name: every input found, the output the last, and a loop anywhere
// in the graph refuses the link.
TEST(FilterExecutorGraph, LongChainsLinkAndLoopsAreRefused) {
  const CKComponentTransferRecord one;
  CKFilterExecutor e;
  constexpr int kLinks = 20000;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "R0", "", ""));
  for (int i = 1; i < kLinks; ++i) {
    const std::string strIn = "r" + std::to_string(i - 1), strOut = "R" + std::to_string(i);
    ASSERT_EQ(kResultOk, e.AddPrimitive(&one, strOut.c_str(), strIn.c_str(), "sourcealpha"));
  }
  SKRECT in{1, 2, 3, 4}, out;
  ASSERT_EQ(kResultOk, e.MapRect(out, in));
  EXPECT_EQ(kLinks, e.GetGraph().GetOutputId());
  EXPECT_EQ(keInputSourceGraphic, InOf(e, 1));
  EXPECT_EQ(kLinks - 1, InOf(e, kLinks));
  EXPECT_EQ(keInputSourceAlpha, e.GetGraph().FindNode(kLinks, false)->m_nRightId);
  // The first node now reads the last: a loop through every node.
  e.GetGraph().FindNode(1, false)->m_nLeftId = kLinks;
  CKFilterNode* pFresh = new CKFilterNode;
  pFresh->m_nId = kLinks + 1;
  pFresh->m_nLeftId = 5;
  e.GetGraph().AddNode(pFresh);  // any change links again
  EXPECT_FALSE(e.GetGraph().Link());
  // A node that reads itself.
  CKFilterExecutor self;
  ASSERT_EQ(kResultOk, self.AddPrimitive(&one, "", "", ""));
  self.GetGraph().FindNode(1, false)->m_nLeftId = 1;
  CKFilterNode* pOther = new CKFilterNode;
  pOther->m_nId = 2;
  pOther->m_nLeftId = keInputSourceGraphic;
  self.GetGraph().AddNode(pOther);
  EXPECT_FALSE(self.GetGraph().Link());
}

TEST(FilterExecutorGraph, MapRectOfPixelOperatorsIsTheRectangle) {
  const CKComponentTransferRecord one;
  const CKCompositeRecord over;
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "a", "", ""));
  ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "", "a", "SourceAlpha"));
  SKRECT in{5, 6, 7, 8}, out;
  ASSERT_EQ(kResultOk, e.MapRect(out, in));
  EXPECT_TRUE(out.top == 5 && out.left == 6 && out.right == 7 && out.bottom == 8);
}

TEST(FilterExecutorRun, GroupOpacityScalesAlpha) {
  CKFilterExecutor e;
  const CKComponentTransferRecord opacity = OpacityRecord(0.5);
  EXPECT_EQ(1, e.SetColorInterpolation(0));
  ASSERT_EQ(kResultOk, e.AddPrimitive(&opacity, "", "", ""));
  CRowIterator source;
  Fill(source, 3, 2, keFormatBGRxA, {100, 50, 200, 255});
  Set(source, 0, 0, {0, 0, 0, 0});
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  EXPECT_EQ(keFormatBGRxA, source.GetFormat());
  EXPECT_EQ((Pixel{50, 25, 100, 128}), At(source, 2, 1));
  EXPECT_EQ((Pixel{0, 0, 0, 0}), At(source, 0, 0));
  // A second run works on the new source, not on images left from the first.
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  EXPECT_EQ(64, At(source, 2, 1)[3]);
}

TEST(FilterExecutorRun, LinearLightLeavesAlphaAlone) {
  // Alpha made 128 inside a linear-light run stays 128 (the curve would make it 188); the
  // colour comes back as it went in.
  CKFilterExecutor e;
  const CKComponentTransferRecord opacity = OpacityRecord(0.5);
  ASSERT_EQ(kResultOk, e.AddPrimitive(&opacity, "", "", ""));
  CRowIterator source;
  Fill(source, 2, 2, keFormatBGRxA, {128, 128, 128, 255});
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  const Pixel p = At(source, 1, 0);
  EXPECT_EQ(128, p[3]);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(64, p[k], 2);
  // An identity run keeps semi-transparent pixels valid: colour never exceeds alpha.
  CKFilterExecutor identity;
  const CKComponentTransferRecord one;
  ASSERT_EQ(kResultOk, identity.AddPrimitive(&one, "", "", ""));
  Fill(source, 2, 2, keFormatBGRxA, {120, 60, 30, 120});
  ASSERT_EQ(kResultOk, identity.Execute(source, nullptr, -1));
  const Pixel q = At(source, 0, 1);
  EXPECT_EQ(120, q[3]);
  EXPECT_NEAR(120, q[0], 2);
  EXPECT_NEAR(60, q[1], 3);
  EXPECT_NEAR(30, q[2], 3);
}

// A linear-light run whose result only moves source pixels gives every colour back within 1
// (the straight form the graph works in rounds once each way) at every alpha, dark ones too.
TEST(FilterExecutorRun, LinearLightCopyGivesColourBack) {
  CKOffsetRecord copy;
  CRowIterator source, original;
  Fill(source, 256, 3, keFormatBGRxA, {0, 0, 0, 0});
  for (int a = 1; a < 256; ++a)
    for (int y = 0; y < 3; ++y) {
      const int colour[3] = {32, 96, 208};
      const int c = colour[y];
      const int v = (c * a + 127) / 255;
      Set(source, a, y, {v, v / 2, v, a});
    }
  ASSERT_EQ(kResultOk, original.CreateCopy(source));
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&copy, "", "", ""));
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  for (int y = 0; y < 3; ++y)
    for (int a = 0; a < 256; ++a) {
      const Pixel was = At(original, a, y), now = At(source, a, y);
      EXPECT_EQ(was[3], now[3]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(was[k], now[k], 1) << a << ", " << y;
    }
}

TEST(FilterExecutorRun, MissingImagesFailTheRun) {
  const CKCompositeRecord over;
  CRowIterator source;
  Fill(source, 2, 2, keFormatBGRxA, {1, 2, 3, 4});
  {
    CKFilterExecutor e;  // a two-input primitive without in2
    ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "", "", ""));
    EXPECT_EQ(kResultMissingInput, e.Execute(source, nullptr, -1));
  }
  {
    CKFilterExecutor e;  // the background without a background image
    ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "", "SourceGraphic", "BackgroundImage"));
    EXPECT_EQ(kResultBadArgument, e.Execute(source, nullptr, -1));
    CRowIterator background;
    Fill(background, 2, 2, keFormatBGRxA, {0, 0, 255, 255});
    ASSERT_EQ(kResultOk, e.Execute(source, &background, -1));
  }
  EXPECT_EQ(255, At(source, 0, 0)[3]);  // the source now lies over an opaque background
}

class CRecordingListener final : public VFilterOutputReceiver {
 public:
  bool ReceiveOutput(CRowIterator* pImage, const CString& strName, int nId) override {
    m_seen.push_back(std::string(strName) + (pImage ? "+" : "-") + std::to_string(nId));
    return static_cast<int>(m_seen.size()) < m_nStopAfter;
  }
  std::vector<std::string> m_seen;
  int m_nStopAfter = 100;
};

TEST(FilterExecutorRun, ListenerHearsEveryResultInOrder) {
  const CKComponentTransferRecord one;
  const CKCompositeRecord over;
  CKFilterExecutor e;
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "x", "", ""));
  ASSERT_EQ(kResultOk, e.AddPrimitive(&one, "", "SourceGraphic", ""));  // not on the output's path
  ASSERT_EQ(kResultOk, e.AddPrimitive(&over, "last", "x", "SourceGraphic"));
  CRecordingListener listener;
  e.SetListener(&listener);
  CRowIterator source;
  Fill(source, 2, 2, keFormatBGRxA, {1, 2, 3, 4});
  ASSERT_EQ(kResultOk, e.Execute(source, nullptr, -1));
  const std::vector<std::string> want = {"--9", "SourceGraphic+-1", "SourceAlpha+-2", "BackgroundImage--3",
                                         "BackgroundAlpha--4", "FillPaint--5", "StrokePaint--6", "x+1", "+2",
                                         "last+3"};
  EXPECT_EQ(want, listener.m_seen);
  CRecordingListener stopping;
  stopping.m_nStopAfter = 2;
  e.SetListener(&stopping);
  e.NotifyListener();
  EXPECT_EQ(2u, stopping.m_seen.size());
  DestroyFilterExecutor(nullptr);
}

}  // namespace
}  // namespace filter_test
