// The stop bar driven by mouse messages headless, with the Stop Attributes dialog answered by
// the host: where stops show, how a drag and the dialog change the gradient, and that each
// change reaches the gradient as one step its host can undo exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/paint/CGradientSlider.h"
#include "app/paint/CSVGStopAttribDlg.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintResources.h"
#include "app/paint/PaintStyles.h"
#include "app/res/AppStrings.h"
#include "app/paint/SvgPicture.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/dc/CDib32.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace StopBarTest_cpp {

namespace fs = std::filesystem;

namespace {

// Records the bar's notifications.
class CBarHost : public CWnd {
 public:
  // Holds the whole wParam: the control id in the low word and the notification code in the high
  // word, so Notifications() can match both at once.
  std::vector<WPARAM> m_commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
    m_commands.push_back(wParam);
    return TRUE;
  }
};

// Applies each change and keeps the child lists it replaced, to undo them.
class CUndoSink : public VGradientStopSink {
 public:
  // Takes a snapshot of the complete child list, not only the stops, so an undo also brings back
  // elements such as desc and animate in their old places. The TComPtr copies hold references,
  // which keep the replaced children alive after the gradient lets go of them.
  bool ReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children) override {
    std::vector<TComPtr<VIVectorObject>> old;
    for (int i = 0; i < pGradient->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pGradient->GetChildAt(child, i);
      old.push_back(child);
    }
    // One entry is pushed for each call, before the children are replaced, so the size of m_undo
    // counts the steps the bar has sent.
    m_undo.push_back(std::move(old));
    return KReplaceGradientChildren(pGradient, children) == 0;
  }
  // Takes back the newest step, so several steps must be undone last first. It replaces the
  // children directly and not through ReplaceGradientChildren, so undoing adds no entry of its
  // own.
  void Undo(VIVectorObject* pGradient) {
    ASSERT_FALSE(m_undo.empty());
    ASSERT_EQ(KReplaceGradientChildren(pGradient, m_undo.back()), 0);
    m_undo.pop_back();
  }
  // Child lists as they were before each step, oldest first.
  std::vector<std::vector<TComPtr<VIVectorObject>>> m_undo;
};

// Sets up a gradient, a bar and a host window for each test. Load comes before MakeBar, because
// MakeBar attaches whatever m_gradient holds; after that the tests send mouse messages and judge
// the result by the gradient's written text, the sink's undo entries and the host's notifications.
class StopBarTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_EQ(0, KStartRenderEngine());
    ASSERT_TRUE(KRegisterAppStrings());
    // Registers the real renderer again for each test, because one test below puts a counting
    // renderer in its place.
    ASSERT_EQ(KRegisterStopMarkers(KRenderSvgFilePicture), 2);
    m_app.SetProfileStore(&m_profile);
    KResetMessageQueue();
    ASSERT_TRUE(m_host.Create(nullptr, RECT{100, 100, 400, 300}, 1, "", EPeerKind::kTopLevel));
  }
  // Destroys the bar before its parent, then empties the message queue so that nothing left in it
  // reaches the next test.
  void TearDown() override {
    m_bar.DestroyWindow();
    m_host.DestroyWindow();
    KResetMessageQueue();
  }
  // A gradient parsed from the elements inside it.
  void Load(const std::string& strInside) {
    const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\"><linearGradient id=\"g\">" + strInside +
                                "</linearGradient></svg>";
    TComPtr<VIVectorSVGDocument> document;
    ASSERT_EQ(DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()),
                              &document, false, nullptr, "test"),
              0);
    // The document is kept in a member so that it lives on beside the gradient taken from it. A
    // second Load replaces both, and a bar that already exists must then be given the new
    // gradient.
    m_document = document;
    TComPtr<VIVectorObject> root = document->GetRootSVGElement();
    // The linearGradient is the only element inside the svg root, hence child 0.
    root->GetChildAt(m_gradient, 0);
    ASSERT_TRUE(m_gradient);
  }
  // The bar 210 px wide and 20 high at (10, 10) of its host, over the gradient.
  void MakeBar() {
    // The 210 px leave a bar of 200 px between margins of 5, so one percent is 2 px, and the left
    // edge of a marker lies at twice its percentage: 50% at x 100. The mouse positions in the
    // tests follow from this.
    ASSERT_TRUE(m_bar.Create(&m_host, RECT{10, 10, 220, 30}, IDC_BAR, "", EPeerKind::kSelfPainted));
    m_bar.AttachGradient(m_gradient.Get());
    m_bar.SetSink(&m_sink);
    ASSERT_EQ(m_bar.Initialize(), 0);
  }
  // Writes the gradient to a file and returns the text from its opening tag up to, but without,
  // its closing tag. Two equal results mean the same attributes and the same children in the same
  // order.
  std::string Text() {
    const fs::path path = m_root.Path() / "gradient.svg";
    // Each call begins without a file, since the search below takes the first linearGradient and
    // must not meet one written by an earlier call.
    fs::remove(path);
    CSVGVectorEncoder encoder(nullptr);
    if (encoder.AppendToFile(path.string().c_str(), m_gradient.Get()) != 0) return "?";
    std::ifstream in(path, std::ios::binary);
    const std::string strText((std::istreambuf_iterator<char>(in)), {});
    const size_t nStart = strText.find("<linearGradient"), nEnd = strText.find("</linearGradient>");
    return nStart == std::string::npos || nEnd == std::string::npos ? "?" : strText.substr(nStart, nEnd - nStart);
  }
  // Offsets of the gradient's stop children as written, joined by spaces.
  std::string Offsets() {
    std::string strText = Text(), strOut;
    // The 8 skips the characters of offset=" to reach the value, which is copied as written: 0.5
    // and 50% stay distinct, so the tests can see which stops were rewritten.
    for (size_t n = strText.find("offset=\""); n != std::string::npos; n = strText.find("offset=\"", n + 1)) {
      const size_t nEnd = strText.find('"', n + 8);
      strOut += (strOut.empty() ? "" : " ") + strText.substr(n + 8, nEnd - n - 8);
    }
    return strOut;
  }
  // Left edges of the markers in the order of GetStops(), which is the order of the children and
  // not from left to right.
  std::vector<int> MarkerXs() {
    std::vector<int> xs;
    for (const auto& info : m_bar.GetStops()) xs.push_back(info->x);
    return xs;
  }
  // A height inside the markers, 5 px below the top of the first. Without stops it falls back to
  // 25, below the bar's original 20 px.
  int StripY() const { return m_bar.GetStops().empty() ? 25 : m_bar.GetStops()[0]->y + 5; }
  // Sends the message straight to the bar in its own coordinates. MK_LBUTTON goes with a press and
  // a move but not with the release, as Windows reports the button already up by then.
  void Mouse(UINT nMsg, int x, int y) { m_bar.SendMessage(nMsg, nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN ? static_cast<WPARAM>(MK_LBUTTON) : 0, KPointToLParam(x, y)); }
  // Moves in two steps, half-way and then to the end, so a bar that recorded each move would show
  // more than the one change the tests expect.
  void Drag(int xFrom, int xTo) {
    const int y = StripY();
    Mouse(WM_LBUTTONDOWN, xFrom, y);
    Mouse(WM_MOUSEMOVE, (xFrom + xTo) / 2, y);
    Mouse(WM_MOUSEMOVE, xTo, y);
    Mouse(WM_LBUTTONUP, xTo, y);
  }
  // Counts only the change notifications of this bar; other commands that reach the host are
  // passed over.
  size_t Notifications() const {
    size_t n = 0;
    for (WPARAM w : m_host.m_commands) n += w == MAKEWPARAM(IDC_BAR, CGradientSlider::kStopBarChanged);
    return n;
  }

  static constexpr UINT IDC_BAR = 1047;
  // The members are destroyed in reverse order: the gradient before its document, the windows
  // before the application object, and the headless host last.
  CHeadlessHost m_ui;
  CSettingsStore m_profile;
  CWinApp m_app;
  CTempFolder m_root;
  CBarHost m_host;
  CGradientSlider m_bar;
  CUndoSink m_sink;
  TComPtr<VIVectorSVGDocument> m_document;
  TComPtr<VIVectorObject> m_gradient;
};

// The stops stand out of order, 50%, 0%, 100%, so child order and offset order can be told apart:
// showing must keep the first, an edit produces the second.
const char kThree[] =
    "<stop offset=\"50%\" stop-color=\"#00ff00\"/><stop offset=\"0%\" stop-color=\"#ff0000\"/>"
    "<stop offset=\"100%\" stop-color=\"#0000ff\"/>";

// The markers' pictures are registered at start-up and drawn when a stop bar first asks for
// them, each once (an earlier test of this process may have drawn them already: a picture
// made stays).
int g_nMarkersDrawn = 0;
// Counts the call and passes it on, so the pictures registered with it are still really drawn.
bool CountingRenderer(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra) {
  ++g_nMarkersDrawn;
  return KRenderSvgFilePicture(strPath, cx, cy, bgra);
}

TEST_F(StopBarTest, TheMarkersAreDrawnWhenFirstAskedFor) {
  g_nMarkersDrawn = 0;
  ASSERT_EQ(KRegisterStopMarkers(&CountingRenderer), 2);
  // Registering alone must draw nothing.
  EXPECT_EQ(g_nMarkersDrawn, 0);
  for (UINT nId : {IDB_STOP_MARKER, IDB_STOP_MARKER_SELECTED, IDB_STOP_MARKER}) {
    const SCtlPicture* pPicture = KFindControlBitmap(nId);
    ASSERT_NE(pPicture, nullptr) << nId;
    EXPECT_EQ(pPicture->cx, CGradientSlider::kMarkerSize) << nId;
    EXPECT_EQ(pPicture->cy, CGradientSlider::kMarkerSize) << nId;
  }
  // Three requests were made for two pictures, so a count of 3 would mean the repeated one was
  // drawn again.
  EXPECT_LE(g_nMarkersDrawn, 2);
}

TEST_F(StopBarTest, StopsShowAtTheirOffsetsAndShowingChangesNothing) {
  // Adds a stop with a plain fraction, 0.25, which must land at x 50 as 25% would, and one without
  // a colour, which shows black.
  Load(std::string(kThree) + "<stop offset=\"0.25\" stop-color=\"#ffffff\"/><stop offset=\"75%\"/>");
  const std::string strBefore = Text();
  MakeBar();
  EXPECT_EQ(m_bar.GetBarRect().left, 5);
  EXPECT_EQ(m_bar.GetBarRect().right, 205);
  // 50 %, 0 %, 100 %, the plain 0.25, and a stop without a colour, all in child order.
  EXPECT_EQ(MarkerXs(), (std::vector<int>{100, 0, 200, 50, 150}));
  EXPECT_EQ(m_bar.GetStops()[4]->color, RGB(0, 0, 0));
  // The first child is selected at the start, although its marker at x 100 is not the leftmost.
  EXPECT_EQ(m_bar.GetSelectedStop(), m_bar.GetStops()[0].get());
  // The window grew by the marker strip.
  RECT rc;
  m_bar.GetWindowRect(&rc);
  EXPECT_EQ(rc.bottom - rc.top, 20 + CGradientSlider::kMarkerSize);
  // Giving the bar the same gradient again must not write either: the text stays as loaded,
  // unsorted, and no step reaches the sink.
  m_bar.SetGradient(m_gradient.Get());
  EXPECT_EQ(Text(), strBefore);
  EXPECT_TRUE(m_sink.m_undo.empty());
}

TEST_F(StopBarTest, TheFirstEditSortsByFractionKeepingOtherChildrenAndUndoRestores) {
  // The 0.5 equals the 50% stop before it, which tests that the sort compares fractions and keeps
  // equals in order. The desc and animate children must survive the sort.
  Load("<desc>d</desc>" + std::string(kThree) + "<stop offset=\"0.5\" stop-color=\"#ffffff\"/>"
       "<animate attributeName=\"x1\" from=\"0\" to=\"1\" dur=\"1s\"/>");
  const std::string strBefore = Text();
  MakeBar();
  // Drag the 100 % stop (x 200) a little left: to 95 %.
  Drag(203, 193);
  EXPECT_EQ(Offsets(), "0% 50% 0.5 95%");  // equal offsets keep their order; mixed units sort right
  const std::string strAfter = Text();
  EXPECT_LT(strAfter.rfind("<stop"), strAfter.find("<desc"));  // the stops first, the others after them
  EXPECT_NE(strAfter.find("<desc>d</desc>"), std::string::npos);
  EXPECT_NE(strAfter.find("<animate"), std::string::npos);
  EXPECT_EQ(Notifications(), 1u);
  ASSERT_EQ(m_sink.m_undo.size(), 1u);
  // The sort belongs to the same step as the drag, so a single undo brings back the old offset,
  // the old order and the place of desc.
  m_sink.Undo(m_gradient.Get());
  EXPECT_EQ(Text(), strBefore);
}

TEST_F(StopBarTest, DragsPinAtTheEndsAndWriteAPercentage) {
  // The stop moves by the distance dragged, not to the pointer: 25% has its marker at x 50, and 52
  // to 152 is 100 px or 50 percent, giving 75%. In the second row 142 px to the left would be 71
  // percent below 30%, so it stops at 0%. The stop not dragged keeps its form, as the 1 in the
  // first row shows.
  const struct {
    const char* pszStops;
    int xFrom, xTo;
    const char* pszOffsets;
  } cases[] = {
      {"<stop offset=\"0.25\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>", 52, 152, "75% 1"},
      {"<stop offset=\"30%\" stop-color=\"#ff0000\"/><stop offset=\"60%\" stop-color=\"#0000ff\"/>", 62, -80, "0% 60%"},
      {"<stop offset=\"30%\" stop-color=\"#ff0000\"/><stop offset=\"60%\" stop-color=\"#0000ff\"/>", 122, 400, "30% 100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszStops);
    Load(c.pszStops);
    // Each row expects exactly one notification, so those of the row before must go.
    m_host.m_commands.clear();
    // The first row creates the bar; the later ones hand their gradient to the same window.
    if (m_bar.m_hWnd) m_bar.SetGradient(m_gradient.Get()); else MakeBar();
    Drag(c.xFrom, c.xTo);
    EXPECT_EQ(Offsets(), c.pszOffsets);
    EXPECT_EQ(Notifications(), 1u);
  }
}

TEST_F(StopBarTest, PressesThatMoveNothingChangeNothing) {
  Load(kThree);
  const std::string strBefore = Text();
  MakeBar();
  // Between markers: nothing selected, no drag.
  Mouse(WM_LBUTTONDOWN, 60, StripY());
  Mouse(WM_MOUSEMOVE, 120, StripY());
  Mouse(WM_LBUTTONUP, 120, StripY());
  EXPECT_EQ(m_bar.GetSelectedStop(), m_bar.GetStops()[0].get());
  // Press and release on a marker at one x: selected, unchanged.
  Mouse(WM_LBUTTONDOWN, 3, StripY());
  Mouse(WM_MOUSEMOVE, 3, StripY());
  Mouse(WM_LBUTTONUP, 3, StripY());
  EXPECT_EQ(m_bar.GetSelectedStop(), m_bar.GetStops()[1].get());
  EXPECT_EQ(Text(), strBefore);
  EXPECT_EQ(Notifications(), 0u);
  EXPECT_TRUE(m_sink.m_undo.empty());
}

TEST_F(StopBarTest, RemovingAndAddingStops) {
  Load("<stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"#0000ff\" stop-opacity=\"0.5\"/>");
  MakeBar();
  // With -1 no stop is selected; the removal then returns false and does not reach the sink.
  m_bar.SetSelectedStop(-1);
  EXPECT_FALSE(m_bar.RemoveSelectedStop());
  EXPECT_TRUE(m_sink.m_undo.empty());
  for (int i = 0; i < 2; ++i) {
    // Index 0 both times, since the stop left over moves up after the first removal. The second
    // removal empties the gradient, which leaves no selection.
    m_bar.SetSelectedStop(0);
    EXPECT_TRUE(m_bar.RemoveSelectedStop());
  }
  EXPECT_EQ(Offsets(), "");
  EXPECT_EQ(m_bar.GetSelectedStop(), nullptr);
  EXPECT_EQ(m_sink.m_undo.size(), 2u);

  // The two expected dialogs are answered in the order queued here: the first AddStop gets OK, the
  // second Cancel.
  m_ui.ExpectDialog(CSVGStopAttribDlg::IDD, [](CDialog& dialog) {
    auto& dlg = static_cast<CSVGStopAttribDlg&>(dialog);
    dlg.OffsetEdit().GetField()->SetWindowText("40");
    dlg.OpacityEdit().GetField()->SetWindowText("25");
    dlg.ColorControl().SetData(RGB(255, 255, 0));
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  m_ui.ExpectDialog(CSVGStopAttribDlg::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL); });
  EXPECT_TRUE(m_bar.AddStop());
  EXPECT_FALSE(m_bar.AddStop());
  const std::string strText = Text();
  EXPECT_NE(strText.find("offset=\"40%\""), std::string::npos) << strText;
  EXPECT_NE(strText.find("stop-color=\"rgb(255,255,0)\""), std::string::npos) << strText;
  // The dialog takes opacity as a percentage and the attribute holds a fraction, so 25 becomes
  // 0.25.
  EXPECT_NE(strText.find("stop-opacity=\"0.25\""), std::string::npos) << strText;
  EXPECT_EQ(m_bar.GetSelectedStop(), m_bar.GetStops()[0].get());
  // Two removals and one added stop make 3 steps; the cancelled dialog adds none.
  EXPECT_EQ(m_sink.m_undo.size(), 3u);
}

TEST_F(StopBarTest, TheDialogEditsTheStopUnderTheMarker) {
  Load("<stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"#0000ff\"/>");
  const std::string strBefore = Text();
  MakeBar();
  // The dialog must show the stop under the pointer, the blue one at 100%, and not the first stop,
  // which was selected until then.
  m_ui.ExpectDialog(CSVGStopAttribDlg::IDD, [](CDialog& dialog) {
    auto& dlg = static_cast<CSVGStopAttribDlg&>(dialog);
    EXPECT_EQ(dlg.OffsetEdit().GetValue(), 100);
    EXPECT_EQ(dlg.OpacityEdit().GetValue(), 100);
    EXPECT_EQ(dlg.ColorControl().GetData(), RGB(0, 0, 255));
    dlg.OffsetEdit().GetField()->SetWindowText("20");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  m_bar.SendMessage(WM_RBUTTONDOWN, 0, KPointToLParam(203, StripY()));
  // Proves that the right click really opened the dialog; otherwise the checks inside the lambda
  // would not have run.
  EXPECT_EQ(m_ui.GetDialogsLeft(), 0u);
  EXPECT_EQ(Offsets(), "0% 20%");
  EXPECT_EQ(m_bar.GetSelectedStop(), m_bar.GetStops()[1].get());
  EXPECT_EQ(Notifications(), 1u);
  // An opaque stop stays without stop-opacity.
  EXPECT_EQ(Text().find("stop-opacity"), std::string::npos);
  m_sink.Undo(m_gradient.Get());
  EXPECT_EQ(Text(), strBefore);
}

// A stop shown opaque and black for want of values keeps them where the gradient is put to
// use: filled in from the stops around it, it would take the translucent stop's opacity.
TEST_F(StopBarTest, StopsWithoutValuesAreWrittenAsShown) {
  // The second stop has neither a colour nor an opacity, so the bar shows it black and opaque.
  Load("<stop offset=\"0%\" stop-color=\"#ff0000\" stop-opacity=\"0.3\"/><stop offset=\"100%\"/>");
  MakeBar();
  ASSERT_EQ(m_bar.GetStops().size(), 2u);
  EXPECT_EQ(m_bar.GetStops()[1]->dOpacity, 1.0);
  EXPECT_TRUE(m_bar.WriteShownValues());
  // Both missing values are written as a single step.
  EXPECT_EQ(m_sink.m_undo.size(), 1u);
  // Reads the stops back from the fill made out of the gradient rather than from the gradient
  // itself, since that is where missing values would be filled in from neighbours. The second stop
  // must come out at 1.0 and not at 0.3.
  TComPtr<VIVectorProperty> fill = CVectorPropertyUtility().MakePaintServerProperty(kAttrFill, m_gradient.Get());
  auto paint = KQueryPropertyValue<VIVectorPaintStyleValue>(fill.Get());
  ASSERT_TRUE(paint);
  TComPtr<VIVectorObject> used;
  used.QueryFrom(paint->GetPaint());
  ASSERT_TRUE(used);
  const double opacities[] = {0.3, 1.0};
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 0)};
  for (int i = 0; i < 2; ++i) {
    TComPtr<VIVectorObject> stop;
    used->GetChildAt(stop, i);
    ASSERT_TRUE(stop);
    auto opacity = KQueryPropertyValue<VIVectorRealValue>(stop->FindProperty(kAttrStopOpacity, kPropertyKindAll).Get());
    auto color = KQueryPropertyValue<VIVectorColorValue>(stop->FindProperty(kAttrStopColor, kPropertyKindAll).Get());
    ASSERT_TRUE(opacity && color) << i;
    EXPECT_DOUBLE_EQ(opacity->GetValue(), opacities[i]) << i;
    EXPECT_EQ(color->GetColor(), colors[i]) << i;
  }
  // Nothing missing: nothing written.
  EXPECT_FALSE(m_bar.WriteShownValues());
  EXPECT_EQ(m_sink.m_undo.size(), 1u);
}

TEST_F(StopBarTest, TheBarPaintsTheStopsAndTheirMarkers) {
  Load("<stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"#0000ff\"/>");
  MakeBar();
  // Paints at once, so that the backing bitmap read below holds the finished bar.
  m_bar.UpdateWindow();
  CDib32* pDib = m_bar.GetBackingDib();
  ASSERT_NE(pDib, nullptr);
  // The bar's left end is red, its right end blue; the strip holds markers over the face.
  EXPECT_GT(GetRValue(pDib->GetPixel(6, 5)), 200);
  EXPECT_GT(GetBValue(pDib->GetPixel(203, 5)), 200);
  const SCtlPicture* pSelected = KFindControlBitmap(IDB_STOP_MARKER_SELECTED);
  ASSERT_NE(pSelected, nullptr);
  // Looks at the 10 by 10 square of the strip where the marker of the 0% stop stands and counts
  // the pixels that are not plain face colour. At x 100, half-way between the two markers, the
  // face must show.
  int nMarkerPixels = 0;
  for (int y = 20; y < 30; ++y)
    for (int x = 0; x < 10; ++x) nMarkerPixels += pDib->GetPixel(x, y) != GetSysColor(COLOR_BTNFACE);
  EXPECT_GT(nMarkerPixels, 10);
  EXPECT_EQ(pDib->GetPixel(100, 25), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

namespace {

// The Stop Attributes dialog alone: what it shows for the values set and what it gives back.
TEST(StopAttributesTest, WholePercentagesShowAndReturn) {
  ASSERT_TRUE(KRegisterAppStrings());
  CHeadlessHost ui;
  CSettingsStore profile;
  CWinApp app;
  app.SetProfileStore(&profile);
  // Confirming without an edit still cuts the values to whole percentages: 37.5 shows and returns
  // as 37, and 0.505 shows as 50 and returns as 0.5. In the first row nothing is set, so the
  // dialog shows its own start values: 0, 100 and black.
  const struct {
    bool bSet;
    double dOffset, dOpacity;
    int nShownOffset, nShownOpacity;
    double dOffsetBack, dOpacityBack;
  } cases[] = {
      {false, 0, 0, 0, 100, 0, 1.0},
      {true, 37.5, 0.505, 37, 50, 37, 0.5},
      {true, 100, 0, 100, 0, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dOffset);
    CSVGStopAttribDlg dlg;
    if (c.bSet) {
      dlg.SetOffset(c.dOffset);
      dlg.SetStopOpacity(c.dOpacity);
      dlg.SetColor(RGB(10, 20, 30));
    }
    // No row expects these start values, so a dialog that was never shown fails the checks below.
    int nOffset = -1, nOpacity = -1;
    COLORREF crShown = 1;
    ui.ExpectDialog(CSVGStopAttribDlg::IDD, [&](CDialog& dialog) {
      auto& shown = static_cast<CSVGStopAttribDlg&>(dialog);
      nOffset = shown.OffsetEdit().GetValue();
      nOpacity = shown.OpacityEdit().GetValue();
      crShown = shown.ColorControl().GetData();
      dialog.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nOffset, c.nShownOffset);
    EXPECT_EQ(nOpacity, c.nShownOpacity);
    EXPECT_EQ(crShown, c.bSet ? RGB(10, 20, 30) : RGB(0, 0, 0));
    EXPECT_DOUBLE_EQ(dlg.GetOffset(), c.dOffsetBack);
    EXPECT_DOUBLE_EQ(dlg.GetStopOpacity(), c.dOpacityBack);
  }
  // Typed beyond the range: held to 0 .. 100.
  CSVGStopAttribDlg dlg;
  ui.ExpectDialog(CSVGStopAttribDlg::IDD, [](CDialog& dialog) {
    auto& shown = static_cast<CSVGStopAttribDlg&>(dialog);
    shown.OffsetEdit().GetField()->SetWindowText("250");
    shown.OpacityEdit().GetField()->SetWindowText("-5");
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  // Values out of range do not keep the dialog open: OK still closes it, with 250 taken as 100 and
  // -5 as 0.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.GetOffset(), 100);
  EXPECT_DOUBLE_EQ(dlg.GetStopOpacity(), 0);
}

}  // namespace

}  // namespace StopBarTest_cpp
