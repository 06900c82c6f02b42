/*
 * Tests how a pipeline prepares a row operation. Building a CKRowOpPipeline can swap the operation
 * for a simpler one, chooses a kernel for the format pair, and picks a work format when the rows
 * must be converted. Where nothing fits, KNoOpKernel stands in, so kernel pointers are compared
 * with it and not with null. The last test carries an operation through to the destination bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "pixel/tests/RowOpTestUtil.h"
#include "pixel/rowops/CKRowOp.h"

namespace {

KRowArgs Args(int dstFormat, int srcFormat) {
  // Static because the returned references point into it. Destination and source are the same 64
  // bytes, enough for 4 pixels, and the pipelines built on them here are not run.
  static std::uint8_t s_row[64];
  return KRowArgs{RowRef(dstFormat, s_row), RowRef(srcFormat, s_row), 4};
}

}  // namespace

TEST(RowOpPipeline, NamesAndTables) {
  EXPECT_STREQ("keRoNOP", GetRowOpKindName(0));
  EXPECT_STREQ("keRoRowTurbulence", GetRowOpKindName(21));
  EXPECT_STREQ("Unknown", GetRowOpKindName(22));
  EXPECT_EQ(nullptr, GetRowKernelTable(keRoRowBlendQrt, -1));
  EXPECT_EQ(nullptr, GetBlendKernelTable(10));
  // Modes 0 and 8 share one table, while 10 has none.
  EXPECT_EQ(GetBlendKernelTable(0), GetBlendKernelTable(8));
  EXPECT_EQ(GetBlendKernelTable(3), GetRowKernelTable(keRoRowBlend, 3));
  EXPECT_FALSE(KUseMMX());
}

TEST(RowOpPipeline, KernelSelection) {
  CKRowOpCopy copy;
  EXPECT_NE(&KNoOpKernel, FindRowKernel(copy, keFormatBGRA, keFormatBGR, keKernelPlain));
  EXPECT_EQ(&KNoOpKernel, FindRowKernel(copy, keFormatGrey, keFormatBGRxA, keKernelPlain));
  // No processor-specific entries exist, so asking for one finds nothing.
  EXPECT_EQ(&KNoOpKernel, FindRowKernel(copy, keFormatBGRA, keFormatBGR, keKernelMMX));
  EXPECT_EQ(&KNoOpKernel, FindRowKernel(copy, keFormatBGRA, keFormatBGR, 7));
  EXPECT_EQ(FindRowKernel(copy, keFormatBGRA, keFormatBGR, keKernelPlain),
            FindRowKernel(copy, keFormatBGRA, keFormatBGR, keKernelBest));
  // An entry with source -1 fits every source.
  CKRowOpFill fill(0);
  EXPECT_TRUE(fill.IsSupported(keFormatIndex4, keFormatNone, keKernelBest, 0));
  EXPECT_TRUE(fill.IsSupported(keFormatIndex4, keFormatBGR, keKernelBest, 0));
  CKRowOpBlend blend(0);
  EXPECT_TRUE(blend.IsSupported(keFormatGrey, keFormatGreyA, keKernelBest, 0));
  EXPECT_FALSE(blend.IsSupported(keFormatGrey, keFormatGreyA, keKernelBest, 5));
}

TEST(RowOpPipeline, DirectAndConvertedRoutes) {
  // Work format -1 goes with a direct route. The operations sit in unique_ptr, so the cases cannot
  // be copied and the loop below takes them by reference.
  struct SCase {
    const char* pszWhat;
    std::unique_ptr<CKRowOp> pOp;
    int nDst, nSrc;
    bool bConverting;
    int nWorkFormat;
  };
  SCase cases[] = {
      {"fill on 4-bit runs directly", std::make_unique<CKRowOpFill>(0xFF00FF00u), keFormatIndex4, keFormatNone, false, -1},
      {"linear on grey needs BGRA", std::make_unique<CKRowOpChannelLinear>(0, 0.5, 0.5, 0, 0, 3), keFormatGrey,
       keFormatGrey, true, keFormatBGRA},
      {"multiply between BGR rows goes through BGRA", std::make_unique<CKRowOpBlend>(1), keFormatBGR, keFormatBGR,
       true, keFormatBGRA},
      {"plus-equal on grey-alpha goes through BGRA", std::make_unique<CKRowOpPlusEqual>(), keFormatGreyA,
       keFormatGreyA, true, keFormatBGRA},
      {"arithmetic on 8-bit index rows goes through BGR", std::make_unique<CKRowOpArithmetic>(0.5, 0, 0, 1),
       keFormatIndex8, keFormatIndex8, true, keFormatBGR},
      {"a NOP never converts", std::make_unique<CKRowOpNOP>(), keFormatIndex1, keFormatNone, false, -1},
  };
  for (SCase& c : cases) {
    CKRowOpPipeline p(*c.pOp, Args(c.nDst, c.nSrc), keKernelBest, true);
    EXPECT_EQ(c.bConverting, p.IsConverting()) << c.pszWhat;
    EXPECT_EQ(c.nWorkFormat, p.GetWorkFormat()) << c.pszWhat;
  }
}

TEST(RowOpPipeline, MissingOperationIsReportedUnlessQuiet) {
  CKRowOpBlend blend(12);  // no such mode
  // The counter is global, so only the difference matters. The fourth constructor argument
  // silences the report: true leaves the counter alone, false adds one.
  int nBefore = GetMissingRowOperationCount();
  { CKRowOpPipeline p(blend, Args(keFormatBGRA, keFormatBGRA), keKernelBest, true); }
  EXPECT_EQ(nBefore, GetMissingRowOperationCount());
  CKRowOpPipeline p(blend, Args(keFormatBGRA, keFormatBGRA), keKernelBest, false);
  EXPECT_EQ(nBefore + 1, GetMissingRowOperationCount());
  EXPECT_FALSE(p.IsConverting());
  EXPECT_EQ(&KNoOpKernel, p.GetKernel());
}

TEST(RowOpPipeline, ArithmeticSubstitutes) {
  // Factors (0, 1, 1, 0) are a plain sum and (1, 0, 0, 0) a plain product, which have operations
  // of their own. A constant of 0.0000005 still counts as zero, 0.01 does not.
  struct SCase { double k[4]; KRowOpKind nBound; };
  const SCase cases[] = {
      {{0, 1, 1, 0}, keRoRowPlusEqual},
      {{0, 1, 1, 0.0000005}, keRoRowPlusEqual},
      {{0, 1, 1, 0.01}, keRoRowArithmetic},
      {{1, 0, 0, 0}, keRoRowMulEqual},
      {{1, 0, 0, 0.5}, keRoRowArithmetic},
  };
  for (const SCase& c : cases) {
    CKRowOpArithmetic op(c.k[0], c.k[1], c.k[2], c.k[3]);
    CKRowOpPipeline p(op, Args(keFormatBGRA, keFormatBGRA));
    ASSERT_NE(nullptr, p.GetBoundOp());
    EXPECT_EQ(c.nBound, p.GetBoundOp()->Kind()) << c.k[3];
    // A substitute is a separate object; otherwise the caller's own operation is bound and must
    // outlive the pipeline.
    EXPECT_EQ(c.nBound != keRoRowArithmetic, p.GetBoundOp() != &op);
    p.Release();
    EXPECT_EQ(nullptr, p.GetBoundOp());
  }
}

TEST(RowOpPipeline, ChannelLinearPreparation) {
  {
    // A lone factor of 1 on red, aimed at red, is just a copy of channel 2.
    CKRowOpChannelLinear op(2, 1, 0, 0, 0, 0);
    CKRowOpPipeline p(op, Args(keFormatBGRA, keFormatBGRA));
    ASSERT_EQ(keRoChannelCopy, p.GetBoundOp()->Kind());
    auto* copy = static_cast<const CKRowOpChannelCopy*>(p.GetBoundOp());
    EXPECT_EQ(2, copy->m_nSrcChannel);
    EXPECT_EQ(2, copy->m_nDstChannel);
  }
  {
    CKRowOpChannelLinear op(1, 0, 0, 0, 0, 300);
    CKRowOpPipeline p(op, Args(keFormatBGRA, keFormatBGRA));
    ASSERT_EQ(keRoChannelConstant, p.GetBoundOp()->Kind());
    EXPECT_EQ(255, static_cast<const CKRowOpChannelConstant*>(p.GetBoundOp())->m_nValue);
  }
  {
    // The fixed form scales by 256: 1 becomes 256 and 255.5 becomes 65408. The results are read
    // from the caller's op, since that is the one bound.
    CKRowOpChannelLinear op(1, 1, 2, 3, 4, 255.5);
    CKRowOpPipeline p(op, Args(keFormatBGRA, keFormatBGRA));
    EXPECT_EQ(&op, p.GetBoundOp());
    EXPECT_TRUE(op.m_bFixed);
    EXPECT_EQ(256, op.m_nCoef[0]);
    EXPECT_EQ(65408, op.m_nCoef[4]);
  }
  {
    CKRowOpChannelLinear op(1, 300, 0, 0, 0, 0);
    CKRowOpPipeline p(op, Args(keFormatBGRA, keFormatBGRA));
    EXPECT_FALSE(op.m_bFixed);
  }
}

TEST(RowOpPipeline, ClonesKeepParameters) {
  CKRowOpFill fill(0x11223344u, 5);
  auto pClone = fill.Clone();
  ASSERT_NE(nullptr, pClone);
  auto* f = static_cast<CKRowOpFill*>(pClone.get());
  EXPECT_EQ(0x11223344u, f->m_nColor);
  EXPECT_EQ(-1, f->m_nIndex) << "a cloned fill chooses its palette index again";
  CKRowOpArithmetic arith(1, 2, 3, 4);
  auto pArith = arith.Clone();
  EXPECT_EQ(3.0, static_cast<CKRowOpArithmetic*>(pArith.get())->m_dK[2]);
  // The function takes over a raw pointer, so the unique_ptr has to let go first; null is
  // accepted.
  DestroyBoundRowOp(pArith.release());
  DestroyBoundRowOp(nullptr);
}

TEST(RowOpPipeline, InitCallbacks) {
  EXPECT_TRUE(RowOpInitCallbacks(nullptr));
  // The lambda captures nothing, so the string it writes to is static and outlives a run; clearing
  // it keeps repeated runs apart.
  static std::string s_asked;
  s_asked.clear();
  EXPECT_TRUE(RowOpInitCallbacks([](int id) { s_asked += char('0' + id); return 1; }));
  EXPECT_EQ("3120", s_asked);
  // A single 0 among the answers makes the whole result false.
  EXPECT_FALSE(RowOpInitCallbacks([](int id) { return id == 2 ? 0 : 1; }));
}

TEST(RowOpPipeline, ConvertedRowReachesTheDestination) {
  // Linear on grey rows: converted to BGRA, red = 0.5 R + 0.5 G + 3, converted back to grey.
  std::uint8_t dst[2] = {0, 0};
  std::uint8_t src[2] = {100, 200};
  // Source 100 gives red 50 + 50 + 3 = 103. Green and blue come from the destination, which is 0,
  // so the destination row has to be converted as well as the source. The second pixel gives red
  // 203, and 77 * 203 >> 8 = 61.
  CKRowOpChannelLinear op(2, 0.5, 0.5, 0, 0, 3);
  RunRowOp(op, RowRef(keFormatGrey, dst), RowRef(keFormatGrey, src), 2);
  // BGRA work pixel of dst 0 with red 103: grey (77 * 103) >> 8 = 30.
  EXPECT_EQ(30, dst[0]);
  EXPECT_EQ(61, dst[1]);
}
