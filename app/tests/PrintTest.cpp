// Printing a drawing: the strips a page image goes out in, and the page the view makes.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AppFixture.h"
#include "SvgtoolRender.h"
#include "app/view/PagePrinting.h"
#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/PrintFile.h"

namespace {

// A bottom-up 24-bit image whose every row has its own colour (row index in red and green).
struct SStripedImage {
  int nWidth, nHeight;
  std::vector<std::uint8_t> bits;
  KBlitInfo info;
  SStripedImage(int w, int h) : nWidth(w), nHeight(h) {
    const int nStride = ((24 * w + 31) / 32) * 4;
    bits.assign(static_cast<size_t>(nStride) * h, 0);
    for (int y = 0; y < h; ++y)  // y counts from the top; storage starts at the bottom row
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &bits[static_cast<size_t>(h - 1 - y) * nStride + x * 3];
        p[0] = 7, p[1] = static_cast<std::uint8_t>(y >> 8), p[2] = static_cast<std::uint8_t>(y & 255);
      }
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 24, 0, 0, 0, 0, 0, 0};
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
  for (int nRows : {250, 80, 301}) {
    SStripedImage image(13, nRows);
    CPrintDC printer(13, nRows);
    ASSERT_TRUE(KPrintInStrips(&printer, 13, nRows, image.info));
    int nWrong = 0;
    for (int y = 0; y < nRows; ++y)
      for (int x = 0; x < 13; ++x) nWrong += printer.GetPage().GetPixel(x, y) != image.RowColor(y);
    EXPECT_EQ(nWrong, 0) << nRows << " rows";
  }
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
  // Nobody is there to answer a box: a refused print and a file that cannot be opened are told
  // on the error output.
  struct SCase {
    const char* pszSwitch;
    bool bRefuses;
    const char* pszFile;  // "": the test's folder itself
    const char* pszError;
  } cases[] = {
      {"-p", true, "a.svg", "a.svg was not printed: no printer is installed"},
      {"-PT", false, "missing.svg", "missing.svg was not printed: it could not be opened (No such file or directory)"},
      {"-p", false, "", "was not printed: it could not be opened (not a regular file)"},
  };
  for (const SCase& c : cases) {
    TearDown();
    SetUp();
    const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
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
