// Printing a drawing: the strips a page image goes out in, and the page the view makes.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "AppFixture.h"
#include "SvgtoolRender.h"
#include "app/view/PagePrinting.h"
#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/PrintFile.h"
#include "raster/filter/CKImageOp.h"

namespace PrintTest_cpp {

namespace {

// An image whose every row has its own colour (row index in red and green): 24-bit bottom-up,
// or 32-bit top-down as a flattened page is.
struct SStripedImage {
  int nWidth, nHeight;
  std::vector<std::uint8_t> bits;
  KBlitInfo info;
  SStripedImage(int w, int h, bool bTopDown = false) : nWidth(w), nHeight(h) {
    const int nBits = bTopDown ? 32 : 24, nBytes = nBits / 8;
    const int nStride = ((nBits * w + 31) / 32) * 4;
    bits.assign(static_cast<size_t>(nStride) * h, 0);
    for (int y = 0; y < h; ++y)  // y counts from the top
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &bits[static_cast<size_t>(bTopDown ? y : h - 1 - y) * nStride + x * nBytes];
        p[0] = 7, p[1] = static_cast<std::uint8_t>(y >> 8), p[2] = static_cast<std::uint8_t>(y & 255);
      }
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, bTopDown ? -h : h, 1, static_cast<WORD>(nBits), 0, 0, 0, 0, 0, 0};
    info.pBits = bits.data();
  }
  COLORREF RowColor(int y) const { return RGB(y & 255, y >> 8, 7); }
};

bool AllWhite(const CDib32& page, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (page.GetPixel(x, y) != RGB(255, 255, 255)) return false;
  return true;
}

}  // namespace

// An A4 sheet, 72 units an inch, printed at 600 dpi: the page is 7016 x 4961 printer pixels in
// landscape. The printer's context as the toolkit and its printer device context leave it: the
// toolkit turns a portrait sheet for a landscape page or uses a landscape one, then moves into
// its margins (40.32 across, 18 down for a landscape A4, where it names 18 and 18), and the
// device context moves back by the margins it names and scales to printer pixels. Aligned, the
// page's corners lie on the sheet's; without the shift a landscape page stood 22.32 units right
// of them (46 left, 1 right of the drawing on the sheet).
TEST(PrintStrips, APageLiesOnTheWholeSheetInEitherOrientation) {
  using M = std::array<double, 6>;
  auto times = [](const M& a, const M& b) {  // a after b
    return M{a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
             a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
  };
  auto shift = [](double x, double y) { return M{1, 0, 0, 1, x, y}; };
  const double dScale = 72.0 / 600, dShort = 595.276, dLong = 841.89;
  const M scale{dScale, 0, 0, dScale, 0, 0};
  const M turned = times(shift(0, dLong), M{0, -1, 1, 0, 0, 0});  // a portrait sheet, landscape page
  const struct {
    const char* pszCase;
    M sheet;  // the toolkit's own turn, before its margins
    double dMarginX, dMarginY, dNamedX, dNamedY;
    int nWidth, nHeight;
    double dSheetWidth, dSheetHeight;
  } cases[] = {
      {"portrait", shift(0, 0), 18, 18, 18, 18, 4961, 7016, dShort, dLong},
      {"landscape sheet", shift(0, 0), 40.32, 18, 18, 18, 7016, 4961, dLong, dShort},
      {"turned portrait sheet", turned, 40.32, 18, 18, 18, 7016, 4961, dShort, dLong},
  };
  for (const auto& c : cases) {
    const M m = times(times(times(c.sheet, shift(c.dMarginX, c.dMarginY)), shift(-c.dNamedX, -c.dNamedY)), scale);
    double dx = 0, dy = 0;
    KSheetAlignment(m.data(), c.nWidth, c.nHeight, dx, dy);
    const M aligned = times(m, shift(dx, dy));
    double dLeft = 1e9, dTop = 1e9, dRight = -1e9, dBottom = -1e9;
    for (const double x : {0.0, double(c.nWidth)})
      for (const double y : {0.0, double(c.nHeight)}) {
        const double sx = aligned[0] * x + aligned[2] * y + aligned[4], sy = aligned[1] * x + aligned[3] * y + aligned[5];
        dLeft = std::min(dLeft, sx), dRight = std::max(dRight, sx), dTop = std::min(dTop, sy), dBottom = std::max(dBottom, sy);
      }
    EXPECT_NEAR(dLeft, 0, 1e-6) << c.pszCase;
    EXPECT_NEAR(dTop, 0, 1e-6) << c.pszCase;
    // Equal margins left and right, top and bottom: the page is the sheet.
    EXPECT_NEAR(c.dSheetWidth - dRight, dLeft, 0.1) << c.pszCase;
    EXPECT_NEAR(c.dSheetHeight - dBottom, dTop, 0.1) << c.pszCase;
  }
}

TEST(PrintStrips, RowsReadAndRowsWritten) {
  struct SCase {
    int nRows, nVertRes;
    std::vector<SPrintStrip> expected;
  };
  const SCase cases[] = {
      {250, 250, {{0, 100, 0, 101}, {97, 200, 97, 201}, {197, 249, 197, 250}}},
      {80, 80, {{0, 79, 0, 80}}},
      // A page image half the printer's height: the overlap in image rows is the printer's 3.
      {250, 500, {{0, 100, 0, 202}, {97, 200, 194, 402}, {197, 249, 394, 500}}},
      {0, 100, {}},
  };
  for (const SCase& c : cases) EXPECT_EQ(KPrintStrips(c.nRows, c.nVertRes), c.expected) << c.nRows << " rows";
}

// Every row of the image lands on its own printer row, the last one included, and nothing is
// read from outside the image (each strip's header holds just its rows).
TEST(PrintStrips, APrintedPageEqualsItsImage) {
  for (bool bTopDown : {false, true})
    for (int nRows : {250, 80, 301}) {
      SStripedImage image(13, nRows, bTopDown);
      CPrintDC printer(13, nRows);
      ASSERT_TRUE(KPrintInStrips(&printer, 13, nRows, image.info));
      int nWrong = 0;
      for (int y = 0; y < nRows; ++y)
        for (int x = 0; x < 13; ++x) nWrong += printer.GetPage().GetPixel(x, y) != image.RowColor(y);
      EXPECT_EQ(nWrong, 0) << nRows << " rows, top-down " << bTopDown;
    }
}

// The page is laid over white in place as a composite onto a white page would: colour plus
// what alpha leaves uncovered, capped at 255, every pixel opaque; the image is then described
// in its own row order.
TEST(PrintStrips, FlatteningOntoWhiteGivesTheCompositesBytes) {
  struct SCase {
    std::uint8_t in[4], out[4];  // blue, green, red, alpha (premultiplied)
  } cases[] = {
      {{0, 0, 0, 0}, {255, 255, 255, 255}},        // nothing drawn
      {{10, 20, 30, 255}, {10, 20, 30, 255}},      // opaque
      {{0, 64, 128, 128}, {127, 191, 255, 255}},   // half covered
      {{200, 0, 90, 100}, {255, 155, 245, 255}},   // colour past its alpha is capped
  };
  CRowIterator image;
  ASSERT_EQ(image.CreateBGRxA(static_cast<int>(std::size(cases)), 2), 0);
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* pRow = nullptr;
    ASSERT_EQ(image.GetRow(&pRow, y), 0);
    for (size_t i = 0; i < std::size(cases); ++i) std::copy_n(cases[i].in, 4, pRow + 4 * i);
    image.ReleaseRow(y);
  }
  KBlitInfo info;
  ASSERT_TRUE(KFlattenOntoWhite(image, info));
  EXPECT_EQ(info.header.biBitCount, 32);
  EXPECT_EQ(info.header.biWidth, static_cast<LONG>(std::size(cases)));
  EXPECT_EQ(std::abs(info.header.biHeight), 2);
  // The first stored row of the description is the image's top row when the height is negative.
  std::uint8_t* pTop = nullptr;
  ASSERT_EQ(image.GetRow(&pTop, info.header.biHeight < 0 ? 0 : 1), 0);
  EXPECT_EQ(info.pBits, pTop);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(std::equal(cases[i].out, cases[i].out + 4, pTop + 4 * i)) << "case " << i;
  // Another format is left as it is.
  CRowIterator straight;
  ASSERT_EQ(straight.CreateBGRA(1, 1), 0);
  EXPECT_FALSE(KFlattenOntoWhite(straight, info));
}

TEST(PrintStrips, ARefusedStripEndsThePage) {
  SStripedImage image(4, 250);
  // A printer one row high gets a first strip of no rows, which StretchDIBits refuses.
  CPrintDC tiny(4, 1);
  EXPECT_FALSE(KPrintInStrips(&tiny, 4, 1, image.info));
  EXPECT_EQ(tiny.GetPage().GetPixel(0, 0), RGB(255, 255, 255));
  CPrintDC printer(4, 250);
  EXPECT_FALSE(KPrintInStrips(nullptr, 4, 250, image.info));
  KBlitInfo empty;
  EXPECT_FALSE(KPrintInStrips(&printer, 4, 250, empty));
}

// The page holds the drawing scaled to fit and centred on white, printed through strips or
// drawn whole for the preview alike.
TEST_F(AppTest, APrintedPageHoldsTheDrawingFittedAndCentred) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  ASSERT_NE(pView, nullptr);
  SRenderedImage expected;
  ASSERT_TRUE(RenderWithSvgtool(strA, Path("a.png"), expected, "--width 300 --height 150"));
  for (bool bPreview : {false, true}) {
    CPrintDC dc(300, 250, 72, bPreview);
    CPrintInfo info;
    ASSERT_TRUE(pView->PrintOnePage(&dc, &info)) << bPreview;
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(info.m_bPreview, bPreview ? TRUE : FALSE);
    EXPECT_LE(MaxDifference(dc.GetPage(), 0, 50, expected), 1) << bPreview;
    EXPECT_TRUE(AllWhite(dc.GetPage(), 0, 0, 300, 50)) << bPreview;
    EXPECT_TRUE(AllWhite(dc.GetPage(), 0, 200, 300, 250)) << bPreview;
  }
  // The screen is left as it was.
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
}

// A filter that blends with the backdrop sees on the page what it sees when rendered alone:
// the drawing beneath it, and nothing (not the page's white) where nothing was drawn.
TEST_F(AppTest, AFilterBlendingWithTheBackdropPrintsAsItRenders) {
  const std::string strA = WriteFile(
      "blend.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" enable-background=\"new\">\n"
      "<defs><filter id=\"f\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"><feFlood flood-color=\"#00ff00\" "
      "flood-opacity=\"0.5\"/><feBlend mode=\"screen\" in2=\"BackgroundImage\"/></filter></defs>\n"
      "<rect x=\"10\" y=\"10\" width=\"80\" height=\"80\" fill=\"blue\"/>\n"
      "<rect x=\"50\" y=\"20\" width=\"120\" height=\"60\" fill=\"red\" filter=\"url(#f)\"/>\n</svg>\n");
  ASSERT_TRUE(Start({strA}));
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  ASSERT_NE(pView, nullptr);
  SRenderedImage expected;
  ASSERT_TRUE(RenderWithSvgtool(strA, Path("blend.png"), expected, "--width 300 --height 150"));
  // Where the filter lies over nothing, a white backdrop would screen to white.
  ASSERT_EQ(expected.nWidth, 300);
  const unsigned char* pBeyond = &expected.rgb[(size_t(75) * 300 + 250) * 3];
  ASSERT_FALSE(pBeyond[0] == 255 && pBeyond[1] == 255 && pBeyond[2] == 255);
  for (bool bPreview : {false, true}) {
    CPrintDC dc(300, 150, 72, bPreview);
    CPrintInfo info;
    ASSERT_TRUE(pView->PrintOnePage(&dc, &info)) << bPreview;
    EXPECT_LE(MaxDifference(dc.GetPage(), 0, 0, expected), 1) << bPreview;
  }
}

// A page too small to draw on gives a failed print rather than an empty success.
TEST_F(AppTest, AnEmptyPageFailsToPrint) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  CPrintDC dc(0, 0);
  CPrintInfo info;
  EXPECT_FALSE(ViewOf(Tabs()[0])->PrintOnePage(&dc, &info));
}

// The print commands go through the host: the dialog's Cancel prints nothing, Print Direct
// asks nothing, a refusing printer is reported, the preview shows the same page, and Print
// Setup is the main frame's, open with no drawing at all.
TEST_F(AppTest, PrintCommandsRunThroughTheHost) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_SETUP));
  EXPECT_EQ(m_host.GetPrintSetups(), 1);

  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_NE(m_pApp->OpenDocumentFile(strA.c_str()), nullptr);
  Drain();
  m_host.SetPrinterPage(300, 250);
  m_host.ExpectPrintDialog(false);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT));
  EXPECT_EQ(m_host.GetPagesPrinted(), 0);
  EXPECT_TRUE(m_host.GetLastPage().empty());

  m_host.ExpectPrintDialog(true);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT));
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_DIRECT));
  EXPECT_EQ(m_host.GetPagesPrinted(), 2);
  EXPECT_EQ(m_host.GetLastPageTitle(), "a.svg");
  const std::vector<COLORREF> printed = m_host.GetLastPage();
  ASSERT_EQ(printed.size(), 300u * 250u);
  EXPECT_EQ(printed[0], RGB(255, 255, 255));
  // The red square at (5, 5) of the drawing, scaled by 1.5 below a 50-row margin.
  EXPECT_EQ(printed[60 * 300 + 10], RGB(255, 0, 0));

  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
  EXPECT_EQ(m_host.GetPreviewsShown(), 1);
  EXPECT_EQ(m_host.GetLastPage(), printed);

  m_host.SetPrinterRefuses(true);
  m_host.ExpectMessageBox("could not be printed", IDOK);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_DIRECT));
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(m_host.GetPagesPrinted(), 2);
  EXPECT_EQ(m_host.GetPrintDialogsLeft(), 0u);
}

// A page goes to the printer and the preview band by band: bands of any height put together
// give the very pixels of the page drawn whole (curves, strokes, a gradient, a blur and drop
// shadows crossing the bands' edges, each band's filters reading their input from beyond its
// edges), at full resolution and where the filters' cost lowers their resolution; and the
// preview shows what the printer gets.
TEST_F(AppTest, APageDrawnInBandsEqualsThePageDrawnWhole) {
  const std::string strA = WriteFile(
      "bands.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"160\">\n"
      "<defs><linearGradient id=\"g\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#00f\"/>"
      "<stop offset=\"1\" stop-color=\"#ff0\" stop-opacity=\"0.5\"/></linearGradient>"
      "<linearGradient id=\"bg\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#8cf\"/>"
      "<stop offset=\"1\" stop-color=\"#fe8\"/></linearGradient>"
      "<filter id=\"b\"><feGaussianBlur stdDeviation=\"4\"/></filter>"
      "<filter id=\"s\" x=\"-20%\" y=\"-20%\" width=\"150%\" height=\"150%\">"
      "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"3\" result=\"blur\"/>"
      "<feOffset in=\"blur\" dx=\"4\" dy=\"4\" result=\"moved\"/>"
      "<feFlood flood-color=\"#000\" flood-opacity=\"0.6\" result=\"tint\"/>"
      "<feComposite in=\"tint\" in2=\"moved\" operator=\"in\" result=\"shadow\"/>"
      "<feMerge><feMergeNode in=\"shadow\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter></defs>\n"
      "<rect width=\"200\" height=\"160\" fill=\"url(#bg)\"/>\n"
      "<rect x=\"120\" y=\"90\" width=\"50\" height=\"40\" fill=\"#60c\" filter=\"url(#b)\"/>\n"
      "<circle cx=\"80\" cy=\"70\" r=\"55\" fill=\"url(#g)\" stroke=\"#c00\" stroke-width=\"7\"/>\n"
      "<polygon points=\"60,20 67,45 93,46 72,60 80,86 60,71 40,86 48,60 27,46 53,45\" fill=\"#e33\" "
      "filter=\"url(#s)\"/>\n"
      "<polygon points=\"150,60 157,85 183,86 162,100 170,126 150,111 130,126 138,100 117,86 143,85\" "
      "fill=\"#3a3\" filter=\"url(#s)\"/>\n"
      "<path d=\"M10 150 L190 10 L150 150 z\" fill=\"none\" stroke=\"#080\" stroke-width=\"3\" stroke-linejoin=\"miter\"/>\n"
      "</svg>\n");
  ASSERT_TRUE(Start({strA}));
  // The drawing at four times its size: a pinned slow clock makes the shadows' and the blur's
  // cost lower their resolution there, a fast one leaves it whole.
  constexpr int kWidth = 801, kHeight = 641;
  m_host.SetPrinterPage(kWidth, kHeight);
  for (const double dClockMHz : {1e6, 100.0}) {
    SCOPED_TRACE("a clock of " + std::to_string(dClockMHz) + " MHz");
    SetImageOpCpuClock(dClockMHz);
    m_host.SetPrintBandPixels(kPrintBandPixels);
    ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_DIRECT));
    const std::vector<COLORREF> whole = m_host.GetLastPage();
    ASSERT_EQ(whole.size(), size_t(kWidth) * kHeight);
    ASSERT_NE(std::count(whole.begin(), whole.end(), RGB(255, 255, 255)), static_cast<std::ptrdiff_t>(whole.size()));
    for (int nRows : {5, 100, 333}) {
      m_host.SetPrintBandPixels(static_cast<long long>(kWidth) * nRows);
      ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_DIRECT));
      const std::vector<COLORREF> printed = m_host.GetLastPage();
      ASSERT_EQ(printed.size(), whole.size());
      int nDiffer = 0;
      for (size_t i = 0; i < whole.size(); ++i) {
        if (printed[i] == whole[i]) continue;
        if (++nDiffer <= 3)
          ADD_FAILURE() << "bands of " << nRows << " rows: at (" << i % kWidth << ", " << i / kWidth << ") " << std::hex
                        << printed[i] << ", whole " << whole[i];
      }
      EXPECT_EQ(nDiffer, 0) << "pixels that differ, printed in bands of " << nRows << " rows";
      ASSERT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
      EXPECT_TRUE(m_host.GetLastPage() == printed) << "previewed in bands of " << nRows << " rows";
    }
  }
  SetImageOpCpuClock(0.0);
}

// "-p" and "-pt" print each file without a dialog, close it and end; the exit status says
// whether everything printed, and a failure is reported.
TEST_F(AppTest, PrintSwitchesPrintCloseAndEnd) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"20\" height=\"10\""));
  m_host.SetPrinterPage(300, 250);
  EXPECT_FALSE(Start({"-p", strA, strB}));
  EXPECT_EQ(m_host.GetPagesPrinted(), 2);
  EXPECT_EQ(m_host.GetLastPageTitle(), "b.svg");
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(m_pApp->ExitInstance(), 0);
}

// "-pdf FILE" names a file printer for the run; FILE is not a drawing to print.
TEST_F(AppTest, PdfSwitchNamesTheFilePrinter) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  EXPECT_FALSE(Start({"-PDF", Path("out.pdf"), "-p", strA}));
  EXPECT_EQ(KGetPrintFile(), Path("out.pdf"));
  EXPECT_EQ(m_host.GetPagesPrinted(), 1);
  EXPECT_EQ(m_host.GetLastPageTitle(), "a.svg");
  EXPECT_EQ(m_pApp->ExitInstance(), 0);
  KSetPrintFile("");
}

TEST_F(AppTest, AFailedPrintFromTheCommandLineEndsWithAnError) {
  // Nobody is there to answer a box: a refused print, a file that cannot be opened and one that
  // does not read as a drawing are told on the error output (no box is expected).
  struct SCase {
    const char* pszSwitch;
    bool bRefuses;
    const char* pszFile;  // "": the test's folder itself
    const char* pszError;
  } cases[] = {
      {"-p", true, "a.svg", "a.svg was not printed: no printer is installed"},
      {"-PT", false, "missing.svg", "missing.svg was not printed: it could not be opened (No such file or directory)"},
      {"-p", false, "", "was not printed: it could not be opened (not a regular file)"},
      {"-p", false, "broken.svg", "broken.svg was not printed: it is not a drawing that can be read"},
      {"-p", false, "wrong.svg", "wrong.svg was not printed: it is not a drawing that can be read"},
      {"-p", false, "text.svg", "text.svg was not printed: it is not a drawing that can be read"},
  };
  for (const SCase& c : cases) {
    TearDown();
    SetUp();
    const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
    WriteFile("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\"</svg>\n");
    WriteFile("wrong.svg", "<html><body/></html>\n");
    WriteFile("text.svg", "Not a drawing at all.\n");
    m_host.SetPrinterRefuses(c.bRefuses);
    testing::internal::CaptureStderr();
    const BOOL bStarted = Start({c.pszSwitch, *c.pszFile ? Path(c.pszFile) : m_folder.string()});
    const std::string strErrors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(bStarted) << c.pszFile;
    EXPECT_NE(strErrors.find(c.pszError), std::string::npos) << strErrors;
    EXPECT_EQ(m_host.GetPagesPrinted(), 0) << c.pszFile;
    EXPECT_NE(m_pApp->ExitInstance(), 0) << c.pszFile;
  }
}

}  // namespace PrintTest_cpp
