// Reading picture files end to end: detection, the request and conduit, options, and the one
// picture loader; whole-file reading and writing.

#include <gif_lib.h>
#include <png.h>

#include "FileFormatTestUtil.h"
#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/CStoreFileFmtHook.h"
#include "raster/fileformat/ReadCompositeImage.h"

// After the project's headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

std::string DataPath(const char* pszName) { return std::string(SORVALE_TEST_DATA) + "/" + pszName; }

class FileUtility : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so each test starts with both the
    // hook and the format lists accepted.
    ASSERT_EQ(kResultOk, m_utility.SetFileFmtHook(&m_hook));
    ASSERT_EQ(kResultOk, m_utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, ""));
  }
  // A loaded picture as a test bitmap (freed at the end).
  int Load(const std::string& strPath, SDecoded* pOut) {
    // This calls the free loader and not m_utility. SDecoded owns whatever lands in its dib, so an
    // assertion that leaves a test early does not leak the picture.
    return LoadImageFileToDIB(strPath.c_str(), pOut->dib.Out());
  }
  // The order of these members matters. The hook is built from the store, and SetUp hands the
  // hook's address to the utility; destruction runs backwards, so the utility goes before the hook
  // and the hook before the store.
  CSettingsStore m_store;
  CStoreFileFmtHook m_hook{m_store, "/opt/sorvale", "Sorvale"};
  CFileUtility m_utility;
  CTempFolder m_folder;
};

TEST_F(FileUtility, UnknownFilesAndEmptyFilesAreNotPictures) {
  for (const Bytes& bytes : {Text("nothing a reader knows"), Bytes()}) {
    HGLOBAL hDib = nullptr;
    // The id goes in as well as out: 0 leaves the format to detection, while the PNG id set
    // further down names it beforehand.
    int nId = 0;
    // The empty file gets a picture's extension on purpose, which must not be enough to call it a
    // PNG. It stays in the folder and is read again below.
    std::string strPath = m_folder.Write(bytes.empty() ? "empty.png" : "mystery.xyz", bytes);
    EXPECT_EQ(kResultFormatUnknown,
              m_utility.ReadImageFile(nullptr, &hDib, strPath.c_str(), &nId, nullptr, nullptr, "Sorvale", nullptr, ""));
    EXPECT_EQ(nullptr, hDib);
  }
  // Told the format of an empty file: the opened file has size 0.
  HGLOBAL hDib = nullptr;
  int nId = keFileFormatPNG;
  EXPECT_EQ(kResultZeroSizedFile, m_utility.ReadImageFile(nullptr, &hDib, (m_folder.Path() + "/empty.png").c_str(),
                                                          &nId, nullptr, nullptr, "Sorvale", nullptr, ""));
  // A format no reader handles, and the program's own drawings, which carry no picture.
  SDecoded pcx, svg;
  EXPECT_EQ(kResultNoDecoder, Load(m_folder.Write("a.pcx", Bytes{0x0A, 5, 1, 8, 0, 0, 0, 0}), &pcx));
  EXPECT_EQ(kResultNoDecoder, Load(m_folder.Write("a.svg", Text("<svg/>")), &svg));
  EXPECT_EQ(nullptr, svg.dib.h());
}

TEST_F(FileUtility, LoaderRefusesAFilledSlotWithoutReading) {
  // The slot already owns a 1 x 1 bitmap. Writing a new handle over it would lose the old block,
  // so the loader must refuse and leave the handle as it was; a null slot gets the same result.
  CTestDib held(1, 1, 24);
  HGLOBAL hBefore = held.h();
  EXPECT_EQ(kResultBadArgument, LoadImageFileToDIB(DataPath("image.png").c_str(), held.Out()));
  EXPECT_EQ(hBefore, held.h());
  EXPECT_EQ(kResultBadArgument, LoadImageFileToDIB(DataPath("image.png").c_str(), nullptr));
}

TEST_F(FileUtility, PalettePicturesAreRaisedTo24BitsAndOthersKept) {
  const std::vector<RGBQUAD> palette = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
  // The single row holds the palette indices 3, 1, 2. After raising, index 3 must have become blue
  // at x = 0 and index 1 red at x = 1.
  std::string strPal = m_folder.Write("pal.bmp", MakeBmp({3, 1, 8, 0, palette, {}, {{3, 1, 2}}}));
  SDecoded raised;
  ASSERT_EQ(kResultOk, Load(strPal, &raised));
  EXPECT_EQ(24, raised.Bits());
  EXPECT_EQ(Rgb(0, 0, 255), raised.Pixel(0, 0));
  EXPECT_EQ(Rgb(255, 0, 0), raised.Pixel(1, 0));

  std::string strDeep = m_folder.Write("deep.bmp", MakeBmp({2, 1, 24, 0, {}, {}, {{1, 2, 3, 4, 5, 6}}}));
  SDecoded asRead, loaded;
  ASSERT_EQ(kResultOk, ReadCompositeImage(strDeep.c_str(), asRead.dib.Out(), false));
  ASSERT_EQ(kResultOk, Load(strDeep, &loaded));
  // A snapshot includes the header, so this asks for the whole block to be identical, not just for
  // equal pixels.
  EXPECT_EQ(asRead.dib.Snapshot(), loaded.dib.Snapshot());
  // Without the flag a palette picture keeps its depth.
  SDecoded kept;
  ASSERT_EQ(kResultOk, ReadCompositeImage(strPal.c_str(), kept.dib.Out(), false));
  EXPECT_EQ(8, kept.Bits());
}

// The suite's pictures against the same files decoded by each library's plain interface.
TEST_F(FileUtility, SuitePngIsFlattenedOverWhite) {
  SDecoded d;
  ASSERT_EQ(kResultOk, Load(DataPath("image.png"), &d));
  ASSERT_EQ(64, d.Width());
  ASSERT_EQ(64, d.Height());
  png_image image{};
  // libpng refuses the simplified read unless the version is set and the rest of the structure is
  // zero.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, DataPath("image.png").c_str()));
  // The format has to be chosen between the two calls: beginning the read fills in the file's own
  // format, and PNG_IMAGE_SIZE below depends on the one set here.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which the index (y * 64 + x) * 4 relies on. This
  // call also releases what the begin call allocated.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
  // Straight alpha over white; the added 128 makes the division round instead of truncate. A
  // sample of 165 at alpha 51 gives (8415 + 52020 + 128) / 255 = 237.
  auto over = [](int v, int a) { return static_cast<BYTE>((v * a + 255 * (255 - a) + 128) / 255); };
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = &rgba[(y * 64 + x) * 4];
      ASSERT_EQ(Rgb(over(p[0], p[3]), over(p[1], p[3]), over(p[2], p[3])), d.Pixel(x, y)) << x << "," << y;
    }
  // Fixed values guard against the formula above and the loader being wrong in the same way.
  EXPECT_EQ(Rgb(255, 237, 210), d.Pixel(0, 0));  // orange at alpha 51
  EXPECT_EQ(Rgb(0, 0, 0), d.Pixel(32, 32));
}

TEST_F(FileUtility, SuiteJpegMatchesTheLibrarysDecode) {
  SDecoded d;
  ASSERT_EQ(kResultOk, Load(DataPath("image.jpg"), &d));
  ASSERT_EQ(64, d.Width());
  ASSERT_EQ(64, d.Height());
  // 24 dots per centimetre.
  EXPECT_EQ(2400, reinterpret_cast<const BITMAPINFOHEADER*>(d.dib.Snapshot().data())->biXPelsPerMeter);
  Bytes file = ReadFile(DataPath("image.jpg"));
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  // The error manager must be in place before the decompressor is created, because creation can
  // already report errors through it. The standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  // The library reads straight from this memory, so file has to outlive the decompression.
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  ASSERT_EQ(JPEG_HEADER_OK, jpeg_read_header(&info, TRUE));
  // Reading the header sets a default output colour space, so the choice is made after it and
  // before decompression starts. It also fixes three bytes per pixel, the size the row buffer
  // assumes.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  std::vector<std::uint8_t> row(64 * 3);
  for (int y = 0; y < 64; ++y) {
    JSAMPROW p = row.data();
    jpeg_read_scanlines(&info, &p, 1);
    for (int x = 0; x < 64; ++x) ASSERT_EQ(Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]), d.Pixel(x, y)) << x << "," << y;
  }
  // Finishing is an error while scanlines remain unread; the loop has taken all 64.
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

TEST_F(FileUtility, SuiteGifMatchesTheLibrarysDecode) {
  SDecoded d;
  ASSERT_EQ(kResultOk, Load(DataPath("image.gif"), &d));
  ASSERT_EQ(64, d.Width());
  ASSERT_EQ(64, d.Height());
  int nError = 0;
  GifFileType* pGif = DGifOpenFileName(DataPath("image.gif").c_str(), &nError);
  ASSERT_NE(nullptr, pGif);
  ASSERT_EQ(GIF_OK, DGifSlurp(pGif));
  const SavedImage& frame = pGif->SavedImages[0];
  // A frame's own colour map takes precedence over the one shared by the whole file.
  const ColorMapObject* pMap = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : pGif->SColorMap;
  GraphicsControlBlock control{};
  // Zeroing alone would make palette index 0 transparent. NO_TRANSPARENT_COLOR is -1, which no
  // raster byte can equal. The result of the next call is not checked, since a frame may have no
  // graphics control block.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(pGif, 0, &control);
  ASSERT_EQ(64, frame.ImageDesc.Width);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int i = frame.RasterBits[y * 64 + x];
      // The loader's bitmap is expected to show white wherever the frame is transparent, the same
      // background as for the PNG.
      RGBQUAD expected = i == control.TransparentColor
                             ? Rgb(255, 255, 255)
                             : Rgb(pMap->Colors[i].Red, pMap->Colors[i].Green, pMap->Colors[i].Blue);
      ASSERT_EQ(expected, d.Pixel(x, y)) << x << "," << y;
    }
  DGifCloseFile(pGif, &nError);
}

TEST_F(FileUtility, InfoRecordAndThumbnail) {
  SImageFileInfo info;
  HGLOBAL hThumbnail = nullptr;
  int nId = 0;
  int nOwner = 0;
  ASSERT_EQ(kResultOk, m_utility.ReadImageFileInfo(&info, &hThumbnail, nullptr, DataPath("image.jpg").c_str(), &nId,
                                                   &nOwner, nullptr, "Sorvale", nullptr));
  EXPECT_EQ(keFileFormatJPG, nId);
  // The unary plus makes a plain value of the member before EXPECT_EQ takes its arguments by
  // reference.
  EXPECT_EQ(64, +info.attributes.nWidth);
  EXPECT_EQ(24, +info.attributes.nBitCount);
  // This is the byte size of image.jpg itself, so replacing the test picture means changing the
  // number.
  EXPECT_EQ(3399u, +info.attributes.nFileSize);
  int nWidth = 0, nBits = 0;
  ASSERT_EQ(kResultOk, DibStats(hThumbnail, &nWidth, nullptr, &nBits, nullptr));
  EXPECT_EQ(64, nWidth);  // no larger than the 200 x 200 asked
  EXPECT_EQ(8, nBits);    // in the standard palette
  // The thumbnail belongs to the caller once the call succeeds.
  KML_GlobalFree(hThumbnail, __FILE__, __LINE__);
  // Without an owner window or a caption nothing is read.
  EXPECT_EQ(kResultBadArgument, m_utility.ReadImageFileInfo(&info, nullptr, nullptr, DataPath("image.jpg").c_str(), &nId,
                                                            nullptr, nullptr, "Sorvale", nullptr));
}

TEST_F(FileUtility, LayeredFilesArriveFlattenedAndRunLengthBitmapsAsRle) {
  SPsdFixture s;
  SPsdLayerFixture a, b;
  a.rc = RECT{0, 0, 2, 1};
  // Layer a has no channel -1, the transparency, so it counts as opaque: x = 0 and 1 are blue.
  // Layer b covers x = 2 with transparency 0, and no layer reaches x = 3.
  a.channels = {{0, Bytes{0, 0}}, {1, Bytes{0, 0}}, {2, Bytes{255, 255}}};
  b.rc = RECT{2, 0, 3, 1};
  b.channels = {{-1, Bytes{0}}, {0, Bytes{9}}, {1, Bytes{9}}, {2, Bytes{9}}};
  s.nWidth = 4;
  s.nHeight = 1;
  s.layers = {a, b};
  SDecoded d;
  ASSERT_EQ(kResultOk, Load(m_folder.Write("two.psd", MakePsd(s)), &d));
  EXPECT_EQ(Rgb(0, 0, 255), d.Pixel(0, 0));
  EXPECT_EQ(Rgb(255, 255, 255), d.Pixel(2, 0));  // a fully transparent layer shows nothing
  EXPECT_EQ(Rgb(255, 255, 255), d.Pixel(3, 0));

  // An RLE file of the bitmap kind reads through the bitmap reader and says so in its options.
  const std::vector<RGBQUAD> palette = {Rgb(0, 0, 0), Rgb(255, 0, 0)};
  std::string strRle = m_folder.Write("a.rle", MakeBmp({2, 1, 8, 1, palette, {}, {}, {2, 1, 0, 1}}));
  SFormatOptions options{};
  // Everything but nSize starts at zero, so the variant checked below can only have come from the
  // read.
  options.nSize = kFormatOptionsTag;
  HGLOBAL hDib = nullptr;
  int nId = 0;
  ASSERT_EQ(kResultOk, m_utility.ReadImageFile(&options, &hDib, strRle.c_str(), &nId, nullptr, nullptr, "Sorvale",
                                               nullptr, ""));
  EXPECT_EQ(keFileFormatRLE, nId);
  EXPECT_EQ(101, +options.nVariant);
  KML_GlobalFree(hDib, __FILE__, __LINE__);
}

TEST_F(FileUtility, WholeFilesToAndFromBlocks) {
  // Both outputs start with junk, so the null handle and the size 0 must have been written by the
  // call. An empty file is a success without a block, which a caller has to tell from a failure by
  // the return value.
  HGLOBAL hBuffer = reinterpret_cast<HGLOBAL>(1);
  std::uint32_t nSize = 7;
  EXPECT_TRUE(ReadFileToBuffer(m_folder.Write("empty", Bytes()).c_str(), &hBuffer, &nSize));
  EXPECT_EQ(nullptr, hBuffer);
  EXPECT_EQ(0u, nSize);
  EXPECT_FALSE(ReadFileToBuffer((m_folder.Path() + "/missing").c_str(), &hBuffer, &nSize));
  EXPECT_FALSE(ReadFileToBuffer(m_folder.Path().c_str(), &hBuffer, &nSize));  // a folder

  const Bytes bytes = {1, 2, 3, 250};
  // The old text is 20 bytes long. Writing without cutting the file short would leave 16 of them
  // behind and the size read back would not be 4.
  std::string strPath = m_folder.Write("out.bin", Text("old contents, longer"));
  ASSERT_TRUE(WriteBufferToFile(strPath.c_str(), bytes.data(), 4));
  ASSERT_TRUE(ReadFileToBuffer(strPath.c_str(), &hBuffer, &nSize));
  ASSERT_EQ(4u, nSize);
  auto* p = static_cast<const std::uint8_t*>(KML_GlobalLock(hBuffer, __FILE__, __LINE__));
  // The bytes are copied out while the block is locked; p must not be used after the unlock.
  EXPECT_EQ(bytes, Bytes(p, p + 4));
  KML_GlobalUnlock(hBuffer, __FILE__, __LINE__);
  KML_GlobalFree(hBuffer, __FILE__, __LINE__);
  // The parent folders do not exist, and writing does not create them.
  EXPECT_FALSE(WriteBufferToFile((m_folder.Path() + "/no/such/folder").c_str(), bytes.data(), 4));
}

}  // namespace
