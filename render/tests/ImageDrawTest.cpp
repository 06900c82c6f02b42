// Image elements draw the files they name: the suite's pictures at ../../../resources/ from a
// test's folder pixel for pixel as the picture loader reads them, and an SVG file fitted into
// the image's viewport.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RenderTestSupport.h"
#include "pixel/BitmapInfo.h"
#include "raster/fileformat/ReadCompositeImage.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// The suite's pictures kept with the raster layer's tests.
fs::path PictureFolder() { return fs::path(SORVALE_TEST_DATA).parent_path().parent_path().parent_path() / "raster/tests/data"; }

// Each test gets its own temporary tree in which a document under tests/structure/image climbs
// three folders to reach resources, so the relative links in the SVG text resolve just as they do
// in the suite.
class ImageDraw : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string strTemplate = (fs::temp_directory_path() / "sorvale-image-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, so it needs the string's writable buffer, and
    // the text holds the real folder name only after this call.
    ASSERT_TRUE(mkdtemp(strTemplate.data()));
    m_folder = strTemplate;
    fs::create_directories(m_folder / "resources");
    fs::create_directories(m_folder / "tests/structure/image");
    for (const char* pszName : {"image.png", "image.jpg", "image.gif"})
      fs::copy_file(PictureFolder() / pszName, m_folder / "resources" / pszName);
  }
  void TearDown() override {
    // The error code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before its path is returned. The name is relative to the test's folder, and its parent folder
  // must already exist.
  std::string Write(const std::string& strName, const std::string& strText) {
    std::ofstream(m_folder / strName, std::ios::binary) << strText;
    return (m_folder / strName).string();
  }
  // Decodes the file and renders its root svg element, w x h.
  void Render(const std::string& strPath, int w, int h) {
    CSAXErrorCollection errors;
    // A failed assertion here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_EQ(0, DecodeSVGFile(strPath.c_str(), &m_document, false, &errors));
    EXPECT_EQ(0, errors.GetCount());
    TComPtr<VIVectorObject> root = m_document->GetRootSVGElement();
    ASSERT_EQ(0, RenderInto(m_engine, root.Get(), w, h));
  }

  fs::path m_folder;
  TComPtr<VIVectorSVGDocument> m_document;
  CVectorKGDIRenderEngine m_engine;
};

TEST_F(ImageDraw, TheSuitesPicturesDrawAsTheyLoad) {
  // The pictures start 70 apart and are 64 wide, which leaves gaps of 6 columns: 64 to 69 and 134
  // to 139.
  const std::string strDoc = Write("tests/structure/image/pictures.svg",
                                   Svg("<image x='0' width='64' height='64' xlink:href='../../../resources/image.png'/>"
                                       "<image x='70' width='64' height='64' xlink:href='../../../resources/image.jpg'/>"
                                       "<image x='140' width='64' height='64' xlink:href='../../../resources/image.gif'/>",
                                       204, 64));
  Render(strDoc, 204, 64);
  int nPicture = 0;
  for (const char* pszName : {"image.png", "image.jpg", "image.gif"}) {
    HGLOBAL hDib = nullptr;
    ASSERT_EQ(0, LoadImageFileToDIB((m_folder / "resources" / pszName).c_str(), &hDib));
    const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
    // With 24 bits per pixel no colour table is expected, so the pixels are read from right behind
    // the header.
    ASSERT_EQ(24, pHeader->biBitCount);
    const auto* pBits = reinterpret_cast<const std::uint8_t*>(pHeader + 1);
    // DIB rows are padded to a multiple of four bytes: 64 pixels take 192 as they are, while 65
    // would take 195 and be padded to 196.
    const int nStride = (pHeader->biWidth * 3 + 3) & ~3;
    int nDiffering = 0, nOpaque = 0;
    for (int y = 0; y < 64; ++y) {
      // A positive height means the rows are stored bottom up, so y 0 is read from row 63.
      const std::uint8_t* pRow = pBits + nStride * (pHeader->biHeight > 0 ? 63 - y : y);
      for (int x = 0; x < 64; ++x) {
        const std::uint32_t v = PixelAt(*m_engine.GetContext(), 70 * nPicture + x, y);
        nOpaque += (v >> 24) == 255;
        // Byte c of a DIB pixel (blue, green, red) matches bits 8 * c of the 0xAARRGGBB value. The
        // break counts a pixel once however many channels differ.
        for (int c = 0; c < 3; ++c)
          if (std::abs(static_cast<int>((v >> (8 * c)) & 0xFF) - pRow[3 * x + c]) > 2) {
            ++nDiffering;
            break;
          }
      }
    }
    KML_GlobalUnlock(hDib, __FILE__, __LINE__);
    KML_GlobalFree(hDib, __FILE__, __LINE__);
    // The colour comparison ignores alpha, so opacity is checked separately for all 4096 pixels.
    EXPECT_EQ(64 * 64, nOpaque) << pszName;
    EXPECT_EQ(0, nDiffering) << pszName;
    ++nPicture;
  }
  // Nothing is drawn between the pictures.
  EXPECT_EQ(0, AlphaAt(*m_engine.GetContext(), 67, 30));
}

TEST_F(ImageDraw, AnSvgFileIsFittedIntoTheImagesViewport) {
  Write("resources/red.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                             "<rect width='10' height='10' fill='#ff0000'/></svg>");
  // The 10 x 10 view box scales by min(40 / 10, 20 / 10) = 2 in the first image, covering x 10 to
  // 30; with none it scales by 4 across and 2 down, filling the viewport.
  const std::string strDoc =
      Write("tests/structure/image/drawing.svg",
            Svg("<image width='40' height='20' xlink:href='../../../resources/red.svg'/>"
                "<image y='20' width='40' height='20' preserveAspectRatio='none' xlink:href='../../../resources/red.svg'/>",
                40, 40));
  Render(strDoc, 40, 40);
  CKGdiContext& gc = *m_engine.GetContext();
  // Meet, centred: 20 x 20 in the middle of the first row; stretched over the second.
  for (int x : {2, 8, 32, 38}) EXPECT_EQ(0, AlphaAt(gc, x, 10)) << x;
  for (int x : {12, 20, 28}) EXPECT_EQ(0xFFFF0000u, PixelAt(gc, x, 10)) << x;
  for (int x : {2, 20, 38}) EXPECT_EQ(0xFFFF0000u, PixelAt(gc, x, 30)) << x;
}

}  // namespace
}  // namespace render_test
