// The conduit record and its entries, and the read conduit: layers merged into one picture,
// the resolution written into it, thumbnails and finished pictures.

#include <utility>

#include "FileFormatTestUtil.h"
#include "raster/fileformat/VConduit.h"

namespace {

// Calls entry N with zero-valued arguments of its own types.
template <int N, typename TOp = TConduitEntryOp<N>>
struct TCallWithZeros;
// Matches the member pointer type inside TConduitOp to recover the return type R and parameter
// types A of entry N, so the zero arguments and the call signature follow from the operation
// itself and no list of signatures is kept here.
template <int N, typename R, typename... A>
struct TCallWithZeros<N, TConduitOp<R (VConduit::*)(A...)>> {
  static int Call(const SConduit& record, void* pContext) {
    // The record stores its entries without their types, so the pointer is cast back before the
    // call. The type has to be exactly the one the entry was made with, a context pointer followed
    // by the operation's own parameters, or the call is undefined.
    auto pfn = reinterpret_cast<R (*)(void*, A...)>(record.entries[N]);
    return static_cast<int>(pfn(pContext, A{}...));
  }
  static int Default() { return static_cast<int>(TConduitOp<R (VConduit::*)(A...)>::Default()); }
};

template <int N>
void ExpectDefault(const SConduit& record, void* pContext) {
  EXPECT_EQ(TCallWithZeros<N>::Default(), TCallWithZeros<N>::Call(record, pContext)) << "entry " << N;
}

template <std::size_t... N>
void ExpectDefaults(const SConduit& record, void* pContext, std::index_sequence<N...>) {
  (ExpectDefault<static_cast<int>(N)>(record, pContext), ...);
}

TEST(Conduit, RecordAfterConstruction) {
  CKgvReadConduit conduit;
  const SConduit& record = *conduit.GetRecord();
  const auto* pWords = reinterpret_cast<const std::uint32_t*>(&record);
  EXPECT_EQ(292u, pWords[0]);
  EXPECT_EQ(0xFF0C8680u, pWords[1]);
  // pOwner carries no type, so it has to hold the address of the VConduit part; the derived
  // object's own address may differ from it.
  EXPECT_EQ(static_cast<void*>(static_cast<VConduit*>(&conduit)), record.pOwner);
  EXPECT_EQ(0u, record.nReserved1);
  EXPECT_EQ(0u, record.nReserved2);
  for (int n = 0; n < kConduitEntryCount; ++n) EXPECT_NE(nullptr, record.entries[n]) << n;
}

TEST(Conduit, EntriesWithoutTheMagicOrAnOwnerAnswerTheDefault) {
  CKgvReadConduit conduit;
  // Null context: nothing is read at all.
  ExpectDefaults(*conduit.GetRecord(), nullptr, std::make_index_sequence<kConduitEntryCount>());
  // A word other than the magic.
  std::uint32_t nOther[4] = {0x12345678u, 0, 0, 0};
  ExpectDefaults(*conduit.GetRecord(), nOther, std::make_index_sequence<kConduitEntryCount>());
  // A copy of the record whose owner is cleared.
  SConduit orphan = *conduit.GetRecord();
  orphan.pOwner = nullptr;
  // The context is the address of nMagic, not of the record, and the owner is found from there.
  ExpectDefaults(orphan, &orphan.nMagic, std::make_index_sequence<kConduitEntryCount>());
  // A caller without a record, or a record without the entry, gets the same answers.
  EXPECT_EQ(kResultBadArgument, CallConduitEntry<kConduitPutImage>(nullptr, nullptr));
  // Cleared only after the sweep above, which calls every entry and would jump to null here.
  orphan.entries[kConduitWantsImage] = nullptr;
  EXPECT_FALSE(CallConduitEntry<kConduitWantsImage>(&orphan));
}

TEST(Conduit, EntriesReachTheOwnersOperations) {
  CKgvReadConduit conduit;
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  HGLOBAL hImage = nullptr;
  // The conduit works on this options record rather than on a copy: the last two checks read the
  // id and the variant it wrote there. options therefore has to stay alive while the conduit uses
  // it.
  ASSERT_EQ(kResultOk, conduit.SetupImage(&options, &hImage));
  const SConduit* pRecord = conduit.GetRecord();
  EXPECT_TRUE(CallConduitEntry<kConduitWantsImage>(pRecord));
  EXPECT_FALSE(CallConduitEntry<kConduitWantsThumbnail>(pRecord));
  EXPECT_EQ(kResultOk, CallConduitEntry<kConduitSetFormatId>(pRecord, 17));
  std::int32_t nId = 0;
  EXPECT_EQ(kResultOk, CallConduitEntry<kConduitGetFormatId>(pRecord, &nId));
  EXPECT_EQ(17, nId);
  EXPECT_EQ(kResultNotHandled, CallConduitEntry<16>(pRecord, nullptr));
  EXPECT_EQ(kResultOk, CallConduitEntry<53>(pRecord, nullptr));
  // Records with a wrong size tag are refused.
  SGraphicAttributes attributes{};
  attributes.nSize = 60;
  EXPECT_EQ(kResultBadArgument, CallConduitEntry<kConduitSetGraphicAttributes>(pRecord, &attributes));
  SFormatOptions wrong{};
  wrong.nSize = 641;
  EXPECT_EQ(kResultBadArgument, CallConduitEntry<kConduitSetDescription>(pRecord, &wrong));
  // SetDescription keeps the format id.
  SFormatOptions next = options;
  // next starts as a copy of options, size tag included, so it is accepted; 99 is the id that must
  // not replace the 17 set earlier.
  next.nFormatId = 99;
  next.nVariant = 5;
  EXPECT_EQ(kResultOk, CallConduitEntry<kConduitSetDescription>(pRecord, &next));
  EXPECT_EQ(17, +options.nFormatId);
  EXPECT_EQ(5, +options.nVariant);
}

TEST(ReadConduit, ResolutionBecomesPixelsPerMetre) {
  struct SCase {
    int nUnit;
    double dValue;
    int nResult;
    LONG nPerMetre;
  };
  // Unit 1 is dots per inch: 72 / 0.0254 = 2834.6, rounded to 2835, and 300 / 0.0254 = 11811. Unit
  // 2 is per centimetre: 28.35 x 100 = 2835. Unit 0 is refused and the header stays at 0.
  for (const SCase& c : {SCase{1, 72.0, kResultOk, 2835}, SCase{1, 300.0, kResultOk, 11811},
                         SCase{2, 28.35, kResultOk, 2835}, SCase{0, 72.0, kResultBadArgument, 0}}) {
    CTestDib dib(1, 1, 24);
    EXPECT_EQ(c.nResult, CKgvReadConduit::SetDibResolution(dib.h(), c.nUnit, c.dValue));
    const Bytes block = dib.Snapshot();
    auto* pHeader = reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
    EXPECT_EQ(c.nPerMetre, pHeader->biXPelsPerMeter);
    EXPECT_EQ(c.nPerMetre, pHeader->biYPelsPerMeter);
  }
}

// Layers sent straight to a read conduit, as a decoder sends them.
class ConduitLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before SetupImage, so that whatever the conduit allocates from here on is in the
    // balance TearDown checks.
    KML_Report_Usage(&m_nBlocksBefore);
    m_options.nSize = kFormatOptionsTag;
    ASSERT_EQ(kResultOk, m_conduit.SetupImage(&m_options, m_result.Out()));
  }
  void TearDown() override {
    // Abort and FreeResult come before the count, since blocks still held by the conduit or the
    // result would be reported as left behind. Abort also runs after a successful Finish, so it
    // has to accept a conduit that is already done.
    m_conduit.Abort();
    FreeResult();
    std::size_t nBlocks = 0;
    KML_Report_Usage(&nBlocks);
    EXPECT_EQ(m_nBlocksBefore, nBlocks) << "a block was left behind";
  }
  void FreeResult() {
    if (m_result.h()) KML_GlobalFree(m_result.h(), __FILE__, __LINE__);
    *m_result.Out() = nullptr;
  }
  void SendAttributes(int nWidth, int nHeight, int nBits, bool bGrey = false) {
    SGraphicAttributes a{};
    a.nSize = kGraphicAttributesTag;
    a.nWidth = nWidth;
    a.nHeight = nHeight;
    a.nBitCount = static_cast<std::uint16_t>(nBits);
    a.bGrey = bGrey;
    a.dResolution = 72;
    a.nResolutionUnit = 1;
    ASSERT_EQ(kResultOk, m_conduit.SetGraphicAttributes(&a));
  }
  // A layer of one colour (24 bits: blue, green, red; 8 bits: an index) over rc.
  static SLayerData Layer(RECT rc, int nBits, std::initializer_list<std::uint8_t> colour, HGLOBAL hTransparency = nullptr) {
    SLayerData layer{};
    layer.nSize = kLayerDataTag;
    layer.rcLayer = rc;
    layer.nFlags = kLayerVisible;
    layer.nOpacity = 255;
    std::memset(layer.blendRanges, 0, sizeof layer.blendRanges);
    // Each of the ten groups becomes 0, 0, 255, 255, a blend range that excludes nothing.
    for (int i = 0; i < 10; ++i) layer.blendRanges[4 * i + 2] = layer.blendRanges[4 * i + 3] = 255;
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    EXPECT_EQ(kResultOk, NewDib(&layer.hPixels, w, h, nBits, false, 0, 0, 0, nullptr));
    auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(layer.hPixels, __FILE__, __LINE__));
    SDibLayout l;
    KReadDibLayout(p, KML_GlobalSize(layer.hPixels, __FILE__, __LINE__), &l);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int i = 0;
        // The colour must have exactly nBits / 8 bytes; more would run into the next pixel. Stored
        // rows are bottom-up, which makes no difference with a single colour.
        for (std::uint8_t v : colour) p[l.nBitsOffset + y * l.nStride + x * (nBits / 8) + i++] = v;
      }
    KML_GlobalUnlock(layer.hPixels, __FILE__, __LINE__);
    layer.hTransparency = hTransparency;
    return layer;
  }
  static HGLOBAL Transparency(int nWidth, int nHeight, std::uint8_t nValue) {
    CTestDib t(nWidth, nHeight, 8, true);
    for (int y = 0; y < nHeight; ++y) std::memset(t.Row(y), nValue, static_cast<std::size_t>(nWidth));
    // Read before the owner is cleared. Without that clearing, t would free the block at the end
    // of this function and the caller would hold a dead handle.
    HGLOBAL h = t.h();
    *t.Out() = nullptr;
    return h;
  }
  RGBQUAD Pixel(int x, int y) const {
    // For 24-bit results only. RGBQUAD lists blue, green, red like the stored bytes, so they are
    // copied in order.
    const std::uint8_t* p = m_result.Row(y);
    return RGBQUAD{p[3 * x], p[3 * x + 1], p[3 * x + 2], 0};
  }

  std::size_t m_nBlocksBefore = 0;
  SFormatOptions m_options{};
  CKgvReadConduit m_conduit;
  CTestDib m_result;
};

TEST_F(ConduitLayers, SingleLayerWithoutTransparencyComesBackUnchanged) {
  SendAttributes(3, 1, 24);
  SLayerData layer = Layer(RECT{0, 0, 2, 1}, 24, {10, 20, 30});
  ASSERT_EQ(kResultOk, m_conduit.PutLayer(&layer));
  EXPECT_EQ(nullptr, layer.hPixels);  // taken
  ASSERT_EQ(kResultOk, m_conduit.Finish());
  EXPECT_EQ(Rgb(30, 20, 10), Pixel(0, 0));
  // The uncovered pixel stays as the composite was made: the coverage is dropped, not applied.
  EXPECT_EQ(Rgb(0, 0, 0), Pixel(2, 0));
  EXPECT_EQ(2835, reinterpret_cast<const BITMAPINFOHEADER*>(m_result.Snapshot().data())->biXPelsPerMeter);
}

TEST_F(ConduitLayers, TwoLayersAreFlattenedOverWhiteThroughTheMergedCoverage) {
  SendAttributes(3, 1, 24);
  SLayerData red = Layer(RECT{0, 0, 1, 1}, 24, {0, 0, 255});
  // Coverage 128 leaves 127 parts of white: red and blue become 255 x 127 / 255 = 127, while green
  // is 255 from both sides.
  SLayerData green = Layer(RECT{1, 0, 2, 1}, 24, {0, 255, 0}, Transparency(1, 1, 128));
  ASSERT_EQ(kResultOk, m_conduit.PutLayer(&red));
  ASSERT_EQ(kResultOk, m_conduit.PutLayer(&green));
  ASSERT_EQ(kResultOk, m_conduit.Finish());
  EXPECT_EQ(Rgb(255, 0, 0), Pixel(0, 0));
  EXPECT_EQ(Rgb(127, 255, 127), Pixel(1, 0));  // half covered: half white
  EXPECT_EQ(Rgb(255, 255, 255), Pixel(2, 0));  // uncovered: white
}

TEST_F(ConduitLayers, PalettePicturesWithSeveralLayersAreNotFlattened) {
  // At 8 bits the bytes are palette indices, and mixing an index with white would give an
  // unrelated colour, so the uncovered third pixel keeps index 0.
  SendAttributes(3, 1, 8);
  SLayerData a = Layer(RECT{0, 0, 1, 1}, 8, {7});
  SLayerData b = Layer(RECT{1, 0, 2, 1}, 8, {9});
  ASSERT_EQ(kResultOk, m_conduit.PutLayer(&a));
  ASSERT_EQ(kResultOk, m_conduit.PutLayer(&b));
  ASSERT_EQ(kResultOk, m_conduit.Finish());
  EXPECT_EQ(Bytes({7, 9, 0}), m_result.RowBytes(0, 3));
}

TEST_F(ConduitLayers, LayersThatShowNothingAreReleased) {
  SendAttributes(2, 1, 24);
  SLayerData base = Layer(RECT{0, 0, 2, 1}, 24, {1, 1, 1});
  SLayerData masked = Layer(RECT{0, 0, 2, 1}, 24, {200, 200, 200}, Transparency(2, 1, 255));
  // Transparency 255 would show this layer in full, so only the mask hides it: with an empty
  // rcMask, nMaskDefault applies everywhere, and it is 0.
  masked.hMask = Transparency(1, 1, 255);
  masked.rcMask = RECT{0, 0, 0, 0};  // empty, and nothing shows outside it
  masked.nMaskDefault = 0;
  SLayerData hidden = Layer(RECT{0, 0, 2, 1}, 24, {90, 90, 90});
  hidden.nFlags = 0;
  SLayerData divider = Layer(RECT{0, 0, 2, 1}, 24, {50, 50, 50});
  divider.nKind = 3;
  SLayerData empty = Layer(RECT{0, 0, 1, 1}, 24, {60, 60, 60});
  // Emptied after the pixels are made, because Layer sizes its bitmap from the rectangle.
  empty.rcLayer = RECT{1, 0, 1, 1};
  // Cleared handles show that the conduit took the blocks; that it also freed them shows in
  // TearDown's count.
  for (SLayerData* p : {&base, &masked, &hidden, &divider, &empty}) {
    ASSERT_EQ(kResultOk, m_conduit.PutLayer(p));
    EXPECT_EQ(nullptr, p->hPixels);
    EXPECT_EQ(nullptr, p->hTransparency);
    EXPECT_EQ(nullptr, p->hMask);
  }
  ASSERT_EQ(kResultOk, m_conduit.Finish());
  EXPECT_EQ(Rgb(1, 1, 1), Pixel(0, 0));
  EXPECT_EQ(Rgb(1, 1, 1), Pixel(1, 0));
}

TEST_F(ConduitLayers, FinishedPicturesAndMasksAreTakenWholeOrNotAtAll) {
  CTestDib picture(1, 1, 24), mask(1, 1, 8, true), other(1, 1, 24);
  ASSERT_EQ(kResultOk, m_conduit.PutImageAndMask(picture.h(), mask.h()));
  *picture.Out() = nullptr;  // taken, and the mask freed
  *mask.Out() = nullptr;
  // A second picture is refused, and a refused block stays with the caller: other is still freed
  // by its own destructor, before TearDown counts.
  EXPECT_EQ(kResultBadArgument, m_conduit.PutImage(other.h()));
  EXPECT_EQ(kResultBadArgument, m_conduit.PutImageAndMask(other.h(), nullptr));
  ASSERT_EQ(kResultOk, m_conduit.Finish());
  // Flattened: black under coverage 0 became white.
  EXPECT_EQ(Rgb(255, 255, 255), Pixel(0, 0));
}

TEST(ReadConduit, ThumbnailRequestsNeedAPaletteBelow24Bits) {
  std::vector<RGBQUAD> palette(256);
  CTestDib map(1, 1, 24);
  struct SCase {
    WORD nBits;
    bool bPalette, bMap;
    int nResult;
  };
  // 8 bits need both the palette and the map, 24 bits neither; 4 and 16 bits are refused, the
  // latter even with both supplied.
  for (const SCase& c : {SCase{8, false, true, kResultBadArgument}, SCase{8, true, false, kResultBadArgument},
                         SCase{8, true, true, kResultOk}, SCase{24, false, false, kResultOk},
                         SCase{4, false, false, kResultBadArgument}, SCase{16, true, true, kResultBadArgument}}) {
    CKgvReadConduit conduit;
    SFormatOptions options{};
    options.nSize = kFormatOptionsTag;
    SThumbnailRequest request{c.bPalette ? palette.data() : nullptr, c.bMap ? map.h() : nullptr, 0, 100, 100, c.nBits};
    HGLOBAL hThumbnail = nullptr;
    EXPECT_EQ(c.nResult, conduit.SetupThumbnail(&options, &hThumbnail, &request, nullptr)) << c.nBits;
  }
}

TEST(ReadConduit, SmallEnoughThumbnailOfTheRightDepthIsKept) {
  CKgvReadConduit conduit;
  SFormatOptions options{};
  options.nSize = kFormatOptionsTag;
  SThumbnailRequest request{nullptr, nullptr, 0, 20, 20, 24};
  HGLOBAL hThumbnail = nullptr;
  ASSERT_EQ(kResultOk, conduit.SetupThumbnail(&options, &hThumbnail, &request, nullptr));
  CTestDib small(10, 10, 24);
  SThumbnailRecord record{0, small.h(), nullptr};
  ASSERT_EQ(kResultOk, conduit.PutThumbnail(&record));
  // Saved before small lets go of it, so that the check can show Finish hands over the very same
  // block and not a copy. It is then freed once, through hThumbnail.
  HGLOBAL hSmall = small.h();
  *small.Out() = nullptr;
  ASSERT_EQ(kResultOk, conduit.Finish());
  EXPECT_EQ(hSmall, hThumbnail);
  KML_GlobalFree(hThumbnail, __FILE__, __LINE__);

  // A picture larger than asked is stamped down to the request.
  CKgvReadConduit second;
  hThumbnail = nullptr;
  ASSERT_EQ(kResultOk, second.SetupThumbnail(&options, &hThumbnail, &request, nullptr));
  // 40 x 10 into 20 x 20: the width decides, 20 / 40 = 0.5, and the height follows as 10 x 0.5 =
  // 5, so the proportions are kept.
  CTestDib big(40, 10, 24);
  ASSERT_EQ(kResultOk, second.PutImage(big.h()));
  *big.Out() = nullptr;  // the conduit owns its own picture and frees it
  ASSERT_EQ(kResultOk, second.Finish());
  int nWidth = 0, nHeight = 0;
  ASSERT_EQ(kResultOk, DibStats(hThumbnail, &nWidth, &nHeight, nullptr, nullptr));
  EXPECT_EQ(20, nWidth);
  EXPECT_EQ(5, nHeight);
  KML_GlobalFree(hThumbnail, __FILE__, __LINE__);
}

}  // namespace
