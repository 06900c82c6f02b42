// The readers of the file layer, each over bytes in memory: the pixels they deliver, and what
// they refuse before anything is allocated.

#include <tiffio.h>

#include "FileFormatTestUtil.h"

namespace {

const std::vector<RGBQUAD> kGreyPalette = [] {
  std::vector<RGBQUAD> p;
  for (int i = 0; i < 256; ++i) p.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
  return p;
}();

// BMP
// ====================================================================================

struct SBmpCase {
  const char* pszName;
  SBmpFixture fixture;
  int nBits;                               // depth of the picture delivered
  std::vector<std::vector<RGBQUAD>> rows;  // expected colours, top row first
};

class BmpReader : public ::testing::TestWithParam<SBmpCase> {};

TEST_P(BmpReader, DeliversThePixels) {
  const SBmpCase& c = GetParam();
  SDecoded d;
  Decode(&d, DecodeBMP, MakeBmp(c.fixture));
  ASSERT_EQ(kResultOk, d.nResult);
  EXPECT_EQ(c.nBits, d.Bits());
  ASSERT_EQ(static_cast<int>(c.rows.size()), d.Height());
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) EXPECT_EQ(c.rows[y][x], d.Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(2835, d.dib.Layout().nWidth ? reinterpret_cast<BITMAPINFOHEADER*>(d.dib.Snapshot().data())->biXPelsPerMeter : 0);
}

const RGBQUAD kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255), kWhite = Rgb(255, 255, 255),
              kBlack = Rgb(0, 0, 0);
const std::vector<RGBQUAD> kFour = {kBlack, kRed, kGreen, kBlue};

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, BmpReader,
    ::testing::Values(
        SBmpCase{"rgb24", {2, 2, 24, 0, {}, {}, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}},
                 24, {{kBlue, kWhite}, {kRed, kGreen}}},
        SBmpCase{"topdown", {2, -2, 24, 0, {}, {}, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}},
                 24, {{kRed, kGreen}, {kBlue, kWhite}}},
        SBmpCase{"pal8", {3, 1, 8, 0, kFour, {}, {{3, 1, 2}}}, 8, {{kBlue, kRed, kGreen}}},
        SBmpCase{"pal4", {3, 1, 4, 0, kFour, {}, {{0x21, 0x30}}}, 4, {{kGreen, kRed, kBlue}}},
        SBmpCase{"mono", {3, 1, 1, 0, {kBlack, kWhite}, {}, {{0xA0}}}, 1, {{kWhite, kBlack, kWhite}}},
        SBmpCase{"rgb555", {2, 1, 16, 0, {}, {}, {{0x00, 0x7C, 0x1F, 0x00}}}, 24, {{kRed, kBlue}}},
        SBmpCase{"fields565", {2, 1, 16, 3, {}, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {{0xE0, 0x07, 0x1F, 0x00}}},
                 24, {{kGreen, kBlue}}},
        SBmpCase{"rgb32", {1, 1, 32, 0, {}, {}, {{0x10, 0x20, 0x30, 0x99}}}, 24, {{Rgb(0x30, 0x20, 0x10)}}},
        // Run of 3 x index 1, end of line; delta (1, 0) in the top row; absolute run of 3
        // (odd: padded); end of picture.
        SBmpCase{"rle8", {4, 2, 8, 1, kFour, {}, {}, {3, 1, 0, 0, 0, 2, 1, 0, 0, 3, 2, 3, 3, 0, 0, 1}},
                 8, {{kBlack, kGreen, kBlue, kBlue}, {kRed, kRed, kRed, kBlack}}},
        SBmpCase{"rle4", {4, 1, 4, 2, kFour, {}, {}, {3, 0x12, 0, 1}}, 4, {{kRed, kGreen, kRed, kBlack}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(BmpReader, RunLengthCodesOutsideThePictureAreDropped) {
  // A run of 200 on a row of 4, and a delta far past the last row.
  SBmpFixture s{4, 1, 8, 1, kFour, {}, {}, {200, 2, 0, 2, 50, 50, 2, 3, 0, 1}};
  SDecoded d;
  Decode(&d, DecodeBMP, MakeBmp(s));
  ASSERT_EQ(kResultOk, d.nResult);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(kGreen, d.Pixel(x, 0));
}

// Sizes, counts and offsets that do not fit the file are refused before anything is made.
struct SBadCase {
  const char* pszName;
  int (*pfnDecode)(tSFILEREQUEST*);
  Bytes bytes;
  int nResult;
};

class BadFiles : public ::testing::TestWithParam<SBadCase> {};

TEST_P(BadFiles, AreRefused) {
  const SBadCase& c = GetParam();
  std::size_t nBlocksBefore = 0;
  KML_Report_Usage(&nBlocksBefore);
  SDecoded d;
  Decode(&d, c.pfnDecode, c.bytes);
  EXPECT_EQ(c.nResult, d.nResult);
  EXPECT_EQ(nullptr, d.dib.h());
  std::size_t nBlocks = 0;
  KML_Report_Usage(&nBlocks);
  EXPECT_EQ(nBlocksBefore, nBlocks) << "a block was left behind";
}

Bytes Patched(Bytes b, std::size_t nAt, std::initializer_list<std::uint8_t> with) {
  std::size_t i = nAt;
  for (std::uint8_t v : with) b[i++] = v;
  return b;
}
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

const Bytes kBmp24 = MakeBmp({2, 2, 24, 0, {}, {}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}});
const Bytes kBmp8 = MakeBmp({3, 1, 8, 0, kFour, {}, {{3, 1, 2}}});

Bytes PsdTwoLayers();
Bytes TgaHeader(int nType, int nMapType, int nMapLength, int nMapBits, int nWidth, int nHeight, int nDepth, int nDescriptor);
Bytes PsdMaskPastTheLastCoordinate();

// A 35-byte GIF: a 65535 x 8192 screen (past the pixel limit) around a 1 x 1 frame.
const Bytes kGifBomb = Text(std::string("GIF89a\xFF\xFF\x00\x20\x80\x00\x00"
                                        "\x00\x00\x00\xFF\xFF\xFF"
                                        "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                        "\x02\x02\x4C\x01\x00\x3B", 35));
// A 65535 x 8192 run-length picture that holds only its end code.
const Bytes kBmpBomb = MakeBmp({65535, 8192, 8, 1, kFour, {}, {}, {0, 1}});

INSTANTIATE_TEST_SUITE_P(
    Limits, BadFiles,
    ::testing::Values(
        SBadCase{"bmp_width_0", DecodeBMP, Patched(kBmp24, 18, {0, 0, 0, 0}), kResultBadArgument},
        SBadCase{"bmp_height_70000", DecodeBMP, Patched(kBmp24, 22, {0x70, 0x11, 0x01, 0}), kResultBadArgument},
        SBadCase{"bmp_pixels_past_end", DecodeBMP, Patched(kBmp24, 22, {0xFF, 0x0F, 0, 0}), kResultBadArgument},
        SBadCase{"bmp_offset_past_end", DecodeBMP, Patched(kBmp24, 10, {0xFF, 0xFF, 0, 0}), kResultBadArgument},
        SBadCase{"bmp_palette_300", DecodeBMP, Patched(kBmp8, 46, {0x2C, 0x01, 0, 0}), kResultBadArgument},
        SBadCase{"bmp_two_planes", DecodeBMP, Patched(kBmp24, 26, {2}), kResultBadArgument},
        SBadCase{"bmp_short_header", DecodeBMP, Cut(kBmp24, 30), kResultBadArgument},
        SBadCase{"bmp_jpeg_inside", DecodeBMP, Patched(kBmp24, 30, {4}), kResultNoDecoder},
        SBadCase{"pnm_maxval_0", DecodePXM, Text("P5 1 1 0 \x01"), kResultBadArgument},
        SBadCase{"pnm_sample_above_max", DecodePXM, Text("P2 1 1 7 9"), kResultBadArgument},
        SBadCase{"pnm_raw_short", DecodePXM, Text("P6 2 2 255 abc"), kResultBadArgument},
        SBadCase{"pnm_width_70000", DecodePXM, Text("P4 70000 1 "), kResultBadArgument},
        SBadCase{"pnm_plain_too_few", DecodePXM, Text("P1 9 9 0101"), kResultBadArgument},
        SBadCase{"tga_map_past_end", DecodeTGA, TgaHeader(1, 1, 256, 24, 2, 2, 8, 0), kResultBadArgument},
        SBadCase{"tga_pixels_past_end", DecodeTGA, TgaHeader(2, 0, 0, 0, 100, 100, 24, 0), kResultBadArgument},
        SBadCase{"tga_type_5", DecodeTGA, TgaHeader(5, 0, 0, 0, 1, 1, 24, 0), kResultBadArgument},
        SBadCase{"psd_57_channels", DecodePSD, Patched(PsdTwoLayers(), 12, {0, 57}), kResultBadArgument},
        SBadCase{"psd_width_70000", DecodePSD, Patched(PsdTwoLayers(), 18, {0, 0x01, 0x11, 0x70}), kResultBadArgument},
        SBadCase{"psd_16_bit", DecodePSD, Patched(PsdTwoLayers(), 22, {0, 16}), kResultNoDecoder},
        SBadCase{"psd_cmyk", DecodePSD, Patched(PsdTwoLayers(), 24, {0, 4}), kResultNoDecoder},
        SBadCase{"psd_layer_section_past_end", DecodePSD, Cut(PsdTwoLayers(), 120), kResultBadArgument},
        SBadCase{"psd_mask_past_the_last_coordinate", DecodePSD, PsdMaskPastTheLastCoordinate(), kResultBadArgument},
        SBadCase{"gif_screen_past_the_budget", DecodeGIF, kGifBomb, kResultBadArgument},
        SBadCase{"bmp_run_length_past_the_budget", DecodeBMP, kBmpBomb, kResultBadArgument},
        SBadCase{"png_garbage", DecodePNG, Text("\x89PNG\r\n\x1A\nnothing more"), kResultBadArgument},
        SBadCase{"png_chunk_longer_than_file", DecodePNG,
                 Text(std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0\xAA\x69\x71\xDE"
                                  "\x29\0\0\0tEXtSoftware", 45)),
                 kResultBadArgument},
        SBadCase{"jpg_garbage", DecodeJPG, Text("\xFF\xD8\xFF\xE0 broken"), kResultBadArgument},
        SBadCase{"tif_garbage", DecodeTIF, Text("II*\0\x08\0\0\0\xFF\xFF"), kResultBadArgument},
        SBadCase{"gif_garbage", DecodeGIF, Text("GIF89a\x01"), kResultBadArgument},
        SBadCase{"empty_file", DecodePNG, Bytes(), kResultEmptyFile}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The decode budget: the bytes of the picture at its depth, rows padded, with its transparency.
TEST(DecodeBudget, CountsTheBytesOfThePicture) {
  struct SCase {
    int nWidth, nHeight, nBits;
    bool bMask, bFits;
  };
  const SCase cases[] = {
      {65535, 4096, 8, false, true},     // 256 MB
      {65535, 4096, 24, false, false},   // 768 MB
      {12000, 12000, 24, false, true},   // 412 MB
      {12000, 12000, 24, true, false},   // 549 MB with its transparency
      {65535, 65535, 1, false, true},    // just under 512 MB
      {65535, 65535, 8, false, false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(c.bFits, KFitsDecodeBudget(c.nWidth, c.nHeight, c.nBits, c.bMask))
        << c.nWidth << "x" << c.nHeight << "x" << c.nBits << (c.bMask ? " with mask" : "");
}

// The budget applies at the depth a picture is decoded to: a header-only read of an 8-bit
// picture of 65535 x 4096 (256 MB) passes, the same size at 24 bits (768 MB) is refused.
TEST(DecodeBudget, AppliesAtThePicturesOwnDepth) {
  struct SCase {
    const char* pszName;
    int (*pfnDecode)(tSFILEREQUEST*);
    Bytes bytes;
    int nResult, nBits;
  };
  const SCase cases[] = {
      {"bmp 8", DecodeBMP, MakeBmp({65535, 4096, 8, 1, kFour, {}, {}, {0, 1}}), kResultOk, 8},
      {"bmp 24", DecodeBMP, MakeBmp({65535, 4096, 24, 0}), kResultBadArgument, 0},
      {"gif 8", DecodeGIF,
       Text(std::string("GIF89a\xFF\xFF\x00\x10\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                        "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4C\x01\x00\x3B", 35)),
       kResultOk, 8},
  };
  for (const SCase& c : cases) {
    // A conduit without an image target asks for the attributes alone.
    CKFileMemory file(c.bytes.data(), c.bytes.size(), "memory");
    CRecordingConduit conduit;
    EXPECT_EQ(c.nResult, DecodeIntoConduit(c.pfnDecode, &file, &conduit)) << c.pszName;
    // The attributes are packed: each is read by value (unary +), never bound to a reference.
    EXPECT_EQ(c.nBits ? 65535 : 0, +conduit.attributes.nWidth) << c.pszName;
    EXPECT_EQ(c.nBits, +conduit.attributes.nBitCount) << c.pszName;
  }
}

// PBM, PGM, PPM
// ====================================================================================

TEST(PnmReader, PlainAndRawSamplesScaleToBytes) {
  struct SCase {
    std::string strText;
    int nBits;
    std::vector<RGBQUAD> row;
  };
  const SCase cases[] = {
      {"P1\n# comment\n3 1\n1 0\n1", 1, {kBlack, kWhite, kBlack}},
      {std::string("P4 3 1\n\xA0", 9), 1, {kBlack, kWhite, kBlack}},
      {"P2 3 1 4 0 2 4", 8, {Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255)}},
      {std::string("P5 2 1 65535\n\xFF\xFF\x80\x00", 18), 8, {Rgb(255, 255, 255), Rgb(128, 128, 128)}},
      {"P3 2 1 255 255 0 0 0 0 255", 24, {kRed, kBlue}},
      {std::string("P6 1 1 255\n\x10\x20\x30", 14), 24, {Rgb(0x10, 0x20, 0x30)}},
  };
  for (const SCase& c : cases) {
    SDecoded d;
    Decode(&d, DecodePXM, Text(c.strText));
    ASSERT_EQ(kResultOk, d.nResult) << c.strText;
    EXPECT_EQ(c.nBits, d.Bits()) << c.strText;
    for (int x = 0; x < d.Width(); ++x) EXPECT_EQ(c.row[x], d.Pixel(x, 0)) << c.strText << " x " << x;
  }
}

// TGA
// ====================================================================================

Bytes TgaHeader(int nType, int nMapType, int nMapLength, int nMapBits, int nWidth, int nHeight, int nDepth,
                int nDescriptor) {
  Bytes b = {0, static_cast<std::uint8_t>(nMapType), static_cast<std::uint8_t>(nType)};
  PutLE16(b, 0);
  PutLE16(b, static_cast<unsigned>(nMapLength));
  b.push_back(static_cast<std::uint8_t>(nMapBits));
  PutLE32(b, 0);
  PutLE16(b, static_cast<unsigned>(nWidth));
  PutLE16(b, static_cast<unsigned>(nHeight));
  b.push_back(static_cast<std::uint8_t>(nDepth));
  b.push_back(static_cast<std::uint8_t>(nDescriptor));
  return b;
}

TEST(TgaReader, RunLengthMappedGreyAndOrientations) {
  // Run-length true colour, top-down: a run of 3 blue-green-red pixels and a raw red one.
  Bytes rle = TgaHeader(10, 0, 0, 0, 2, 2, 24, 0x20);
  Append(rle, Bytes{0x82, 255, 0, 0, 0x00, 0, 0, 255});
  // Colour-mapped, bottom-up (the default): indices 1, 0 in the bottom row.
  Bytes mapped = TgaHeader(1, 1, 2, 24, 2, 1, 8, 0);
  Append(mapped, Bytes{0, 255, 0, 0, 0, 255, 1, 0});
  // Grey, right to left.
  Bytes grey = TgaHeader(3, 0, 0, 0, 2, 1, 8, 0x10);
  Append(grey, Bytes{10, 20});
  // 16-bit: red in bits 10 to 14.
  Bytes hi = TgaHeader(2, 0, 0, 0, 1, 1, 16, 0);
  Append(hi, Bytes{0x00, 0x7C});

  SDecoded d1, d2, d3, d4;
  Decode(&d1, DecodeTGA, rle);
  ASSERT_EQ(kResultOk, d1.nResult);
  EXPECT_EQ(kBlue, d1.Pixel(0, 0));
  EXPECT_EQ(kBlue, d1.Pixel(1, 0));
  EXPECT_EQ(kBlue, d1.Pixel(0, 1));
  EXPECT_EQ(kRed, d1.Pixel(1, 1));
  Decode(&d2, DecodeTGA, mapped);
  ASSERT_EQ(kResultOk, d2.nResult);
  EXPECT_EQ(8, d2.Bits());
  EXPECT_EQ(kRed, d2.Pixel(0, 0));
  EXPECT_EQ(kGreen, d2.Pixel(1, 0));
  Decode(&d3, DecodeTGA, grey);
  ASSERT_EQ(kResultOk, d3.nResult);
  EXPECT_EQ(Rgb(20, 20, 20), d3.Pixel(0, 0));
  EXPECT_EQ(Rgb(10, 10, 10), d3.Pixel(1, 0));
  Decode(&d4, DecodeTGA, hi);
  ASSERT_EQ(kResultOk, d4.nResult);
  EXPECT_EQ(kRed, d4.Pixel(0, 0));
}

// 32-bit pictures whose descriptor gives 8 alpha bits, and 16-bit ones with 1, are flattened
// over white; alpha that is 0 everywhere was never written and the colours show.
TEST(TgaReader, AlphaIsFlattenedOverWhite) {
  struct SCase {
    const char* pszName;
    Bytes bytes;
    std::vector<RGBQUAD> expected;  // left to right, one row
  };
  // Blue-green-red-alpha: a hidden red, opaque blue, half-transparent green.
  const Bytes kPixels = {0, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 128};
  Bytes raw = TgaHeader(2, 0, 0, 0, 3, 1, 32, 0x08);
  Append(raw, kPixels);
  // The same as run-length packets: one raw packet of two, a run of one.
  Bytes rle = TgaHeader(10, 0, 0, 0, 3, 1, 32, 0x08);
  Append(rle, Bytes{0x01, 0, 0, 255, 0, 255, 0, 0, 255, 0x80, 0, 255, 0, 128});
  Bytes unset = TgaHeader(2, 0, 0, 0, 2, 1, 32, 0x08);
  Append(unset, Bytes{0, 0, 255, 0, 255, 0, 0, 0});
  // 16 bits: red with the attribute bit clear, blue with it set.
  Bytes hi = TgaHeader(2, 0, 0, 0, 2, 1, 16, 0x01);
  Append(hi, Bytes{0x00, 0x7C, 0x1F, 0x80});
  const SCase cases[] = {
      {"raw", raw, {kWhite, kBlue, Rgb(127, 255, 127)}},
      {"run_length", rle, {kWhite, kBlue, Rgb(127, 255, 127)}},
      {"alpha_never_written", unset, {kRed, kBlue}},
      {"sixteen_bits", hi, {kWhite, kBlue}},
  };
  for (const SCase& c : cases) {
    SDecoded d;
    Decode(&d, DecodeTGA, c.bytes);
    ASSERT_EQ(kResultOk, d.nResult) << c.pszName;
    for (size_t x = 0; x < c.expected.size(); ++x)
      EXPECT_EQ(c.expected[x], d.Pixel(static_cast<int>(x), 0)) << c.pszName << " pixel " << x;
  }
}

// TIFF (files written by the library, read back through ours)
// ====================================================================================

Bytes WriteTiff(int nWidth, int nHeight, int nSamples, int nPhotometric, const Bytes& pixels, bool bAlpha) {
  CTempFolder folder;
  std::string strPath = folder.Path() + "/t.tif";
  TIFF* pTiff = TIFFOpen(strPath.c_str(), "w");
  TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, nWidth);
  TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, nHeight);
  TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, nSamples);
  TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, nPhotometric);
  TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(pTiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(pTiff, TIFFTAG_XRESOLUTION, 300.0f);
  TIFFSetField(pTiff, TIFFTAG_YRESOLUTION, 300.0f);
  TIFFSetField(pTiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (bAlpha) {
    std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(pTiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  for (int y = 0; y < nHeight; ++y)
    TIFFWriteScanline(pTiff, const_cast<std::uint8_t*>(pixels.data()) + y * nWidth * nSamples, static_cast<std::uint32_t>(y), 0);
  TIFFClose(pTiff);
  Bytes b = ReadFile(strPath);
  unlink(strPath.c_str());
  return b;
}

TEST(TiffReader, ColourGreyAndAlphaPages) {
  // 100 rows, so the page is read in more than one band.
  Bytes rgb;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 3; ++x) Append(rgb, Bytes{static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x * 100), 7});
  SDecoded d;
  Decode(&d, DecodeTIF, WriteTiff(3, 100, 3, PHOTOMETRIC_RGB, rgb, false));
  ASSERT_EQ(kResultOk, d.nResult);
  ASSERT_EQ(24, d.Bits());
  for (int y : {0, 63, 64, 99})
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rgb(y, x * 100, 7), d.Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(11811, reinterpret_cast<BITMAPINFOHEADER*>(d.dib.Snapshot().data())->biXPelsPerMeter);

  SDecoded g;
  Decode(&g, DecodeTIF, WriteTiff(2, 1, 1, PHOTOMETRIC_MINISBLACK, Bytes{30, 220}, false));
  ASSERT_EQ(kResultOk, g.nResult);
  EXPECT_EQ(8, g.Bits());
  EXPECT_TRUE(IsGreyDib(g.dib.h()));
  EXPECT_EQ(Rgb(30, 30, 30), g.Pixel(0, 0));

  // Half-transparent red over white: 255, 128, 128 (FlattenOverWhite's rounding).
  SDecoded a;
  Decode(&a, DecodeTIF, WriteTiff(2, 1, 4, PHOTOMETRIC_RGB, Bytes{255, 0, 0, 128, 0, 0, 255, 255}, true));
  ASSERT_EQ(kResultOk, a.nResult);
  EXPECT_EQ(Rgb(255, 127, 127), a.Pixel(0, 0));
  EXPECT_EQ(kBlue, a.Pixel(1, 0));
}

// PSD
// ====================================================================================

Bytes Plane(int n, std::uint8_t v) { return Bytes(static_cast<std::size_t>(n), v); }

// A 4 x 3 RGB picture: a red background over the whole canvas, and a 2 x 2 green layer at
// (1, 1) whose transparency is 255, 128, 0, 255.
SPsdFixture TwoLayerFixture() {
  SPsdFixture s;
  SPsdLayerFixture background;
  background.rc = RECT{0, 0, 4, 3};
  background.channels = {{0, Plane(12, 255)}, {1, Plane(12, 0)}, {2, Plane(12, 0)}};
  background.strName = "Background";
  SPsdLayerFixture green;
  green.rc = RECT{1, 1, 3, 3};
  green.channels = {{-1, Bytes{255, 128, 0, 255}}, {0, Plane(4, 0)}, {1, Plane(4, 255)}, {2, Plane(4, 0)}};
  green.nOpacity = 200;
  green.pszKey = "mul ";
  green.strName = "Green";
  s.layers = {background, green};
  return s;
}

Bytes PsdTwoLayers() { return MakePsd(TwoLayerFixture()); }

// A layer near the largest coordinate with a mask placed relative to it: the mask's place is
// past what a coordinate can hold.
Bytes PsdMaskPastTheLastCoordinate() {
  SPsdFixture s;
  SPsdLayerFixture layer;
  layer.rc = RECT{0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFF0};
  layer.bMask = true;
  layer.rcMask = RECT{10, 10, 20, 20};
  layer.nMaskFlags = 1;  // relative to the layer
  s.layers.push_back(layer);
  return MakePsd(s);
}

TEST(PsdReader, LayersArriveAsRecords) {
  SPsdFixture s = TwoLayerFixture();
  s.layers[1].bMask = true;
  s.layers[1].rcMask = RECT{1, 2, 3, 3};
  s.layers[1].nMaskDefault = 255;
  s.layers[1].nMaskFlags = 2;  // disabled
  s.layers[1].channels.push_back({-2, Bytes{7, 9}});
  s.layers[1].blendRanges = {0, 0, 255, 255, 10, 20, 230, 240};
  SPsdLayerFixture hidden = s.layers[0];
  hidden.nFlags = 2;
  SPsdLayerFixture folder;
  folder.rc = RECT{0, 0, 0, 0};
  folder.nSectionType = 1;
  s.layers.push_back(hidden);
  s.layers.push_back(folder);
  for (bool bRunLength : {true, false}) {
    s.bRunLength = bRunLength;
    SDecoded d;
    Decode(&d, DecodePSD, MakePsd(s));
    ASSERT_EQ(kResultOk, d.nResult);
    EXPECT_EQ(72.0, +d.conduit.attributes.dResolution);
    EXPECT_EQ(1, +d.conduit.attributes.nResolutionUnit);
    EXPECT_EQ(24, +d.conduit.attributes.nBitCount);
    ASSERT_EQ(4u, d.conduit.layers.size());
    const SLayerData& green = d.conduit.layers[1].record;
    EXPECT_STREQ("Green", green.szName);
    EXPECT_EQ(0, green.nKind);
    EXPECT_EQ(1, green.rcLayer.left);
    EXPECT_EQ(3, green.rcLayer.bottom);
    EXPECT_EQ(200, green.nOpacity);
    EXPECT_EQ(7, green.nBlendMode);  // multiply
    EXPECT_EQ(kLayerVisible, green.nFlags);
    EXPECT_EQ(1, green.bMaskDisabled);
    EXPECT_EQ(255, green.nMaskDefault);
    EXPECT_EQ(2, green.rcMask.top);
    Bytes ranges = {0, 0, 255, 255, 10, 20, 230, 240};
    for (int i = 2; i < 10; ++i) Append(ranges, Bytes{0, 0, 255, 255});  // ranges not in the file impose nothing
    EXPECT_EQ(ranges, Bytes(green.blendRanges, green.blendRanges + 40));
    // The pixels: a 24-bit 2 x 2 bitmap of green; the transparency a grey one.
    const Bytes& pixels = d.conduit.layers[1].pixels;
    ASSERT_EQ(40u + 2 * 8, pixels.size());
    EXPECT_EQ(Bytes({0, 255, 0, 0, 255, 0}), Bytes(pixels.begin() + 40, pixels.begin() + 46));
    const Bytes& transparency = d.conduit.layers[1].transparency;
    ASSERT_EQ(40u + 1024 + 2 * 4, transparency.size());
    EXPECT_EQ(Bytes({0, 255}), Bytes(transparency.begin() + 1064, transparency.begin() + 1066));  // bottom row
    EXPECT_EQ(Bytes({255, 128}), Bytes(transparency.begin() + 1068, transparency.begin() + 1070));
    EXPECT_EQ(40u + 1024 + 4, d.conduit.layers[1].mask.size());
    EXPECT_EQ(0, d.conduit.layers[2].record.nFlags & kLayerVisible);
    EXPECT_EQ(3, d.conduit.layers[3].record.nKind);
  }
}

TEST(PsdReader, MergedPictureWithoutLayersOrWhenAsked) {
  SPsdFixture grey;
  grey.nMode = 1;
  grey.nWidth = 2;
  grey.nHeight = 1;
  grey.merged = {10, 20};
  SDecoded d;
  Decode(&d, DecodePSD, MakePsd(grey));
  ASSERT_EQ(kResultOk, d.nResult);
  EXPECT_TRUE(IsGreyDib(d.dib.h()));
  EXPECT_EQ(Rgb(20, 20, 20), d.Pixel(1, 0));

  // Layer mode 0: the merged picture, here run-length, with an extra (alpha) channel.
  SPsdFixture s = TwoLayerFixture();
  s.nChannels = 4;
  s.nMergedCompression = 1;
  s.merged.clear();
  std::vector<Bytes> rows;
  for (int c = 0; c < 4; ++c)
    for (int y = 0; y < 3; ++y) rows.push_back(PackBits(Plane(4, static_cast<std::uint8_t>(50 * c + y)).data(), 4));
  for (const Bytes& r : rows) PutBE16(s.merged, static_cast<unsigned>(r.size()));
  for (const Bytes& r : rows) Append(s.merged, r);
  SDecoded m;
  Decode(&m, DecodePSD, MakePsd(s), 0);
  ASSERT_EQ(kResultOk, m.nResult);
  EXPECT_TRUE(m.conduit.layers.empty());
  EXPECT_EQ(Rgb(2, 52, 102), m.Pixel(3, 2));
}

// The composite of the two layers flattened over white: red where the background is, the
// green layer multiplied over it at opacity 200 through its transparency.
TEST(PsdReader, TwoLayersAreMergedAndFlattened) {
  SPsdFixture s = TwoLayerFixture();
  s.layers[1].pszKey = "norm";
  s.layers[1].nOpacity = 255;
  s.layers[0].rc = RECT{0, 0, 3, 3};  // the background leaves the right column uncovered
  s.layers[0].channels = {{0, Plane(9, 255)}, {1, Plane(9, 0)}, {2, Plane(9, 0)}};
  SDecoded d;
  Decode(&d, DecodePSD, MakePsd(s));
  ASSERT_EQ(kResultOk, d.nResult);
  ASSERT_EQ(24, d.Bits());
  EXPECT_EQ(kRed, d.Pixel(0, 0));
  EXPECT_EQ(kWhite, d.Pixel(3, 0));   // nothing there: white
  EXPECT_EQ(kGreen, d.Pixel(1, 1));   // transparency 255
  EXPECT_EQ(kRed, d.Pixel(1, 2));     // transparency 0
  // 128 of green over red, fully covered: no white mixed in.
  RGBQUAD half = d.Pixel(2, 1);
  EXPECT_NEAR(127, half.rgbRed, 1);
  EXPECT_NEAR(128, half.rgbGreen, 1);
  EXPECT_EQ(0, half.rgbBlue);
  EXPECT_EQ(kWhite, d.Pixel(3, 2));
}

// The formats no reader here handles answer 213.
TEST(UnsupportedFormats, AnswerNoDecoder) {
  for (auto pfn : {DecodeCGM, DecodeCISRLE, DecodeCLP, DecodeCUT, DecodeDCX, DecodeEMF, DecodeEPS, DecodeFPX, DecodeIFF,
                   DecodeIMG, DecodeKDC, DecodeLPIC, DecodeMAC, DecodeMSP, DecodePCD, DecodePCX, DecodePIC, DecodePICT,
                   DecodeQRT, DecodeRAS, DecodeRGB, DecodeSCT, DecodeWMF, DecodeWPG}) {
    SDecoded d;
    Decode(&d, pfn, kBmp24);
    EXPECT_EQ(kResultNoDecoder, d.nResult);
  }
}

}  // namespace
