// Copy, Cut, Paste, Select All, Select None and Link on a drawing without windows: the text
// Copy writes, where Paste puts what it reads and what it brings into defs, one undo step
// each, and the clipboard's cached availability.

#include <regex>

#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/view/SelectionCommands.h"
#include "app/view/ViewPort.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/writer/CEncodeOptions.h"

namespace ClipboardTest_cpp {

namespace {

int Count(const std::string& strText, const std::string& strWhat) {
  int n = 0;
  for (size_t at = strText.find(strWhat); at != std::string::npos; at = strText.find(strWhat, at + 1)) ++n;
  return n;
}

bool Matches(const std::string& strText, const char* pszPattern) { return std::regex_search(strText, std::regex(pszPattern)); }

class ClipboardTest : public CommandTest {
 protected:
  void Select(std::initializer_list<const char*> ids) {
    m_pDoc->GetSelection()->RemoveAllChildren();
    for (const char* pszId : ids) {
      TComPtr<VIVectorObject> element = pszId ? ById(pszId) : KHold(m_pDoc->GetRoot());
      ASSERT_TRUE(element) << pszId;
      m_pDoc->GetSelection()->AppendChild(element.Get());
    }
  }
  bool Enabled(unsigned nId) {
    bool bEnabled = false;
    EXPECT_TRUE(KSelectionCommandState(*m_pDoc, nId, bEnabled)) << nId;
    return bEnabled;
  }
  // The bounds of an element in drawing units.
  CKRect BoundsOf(VIVectorObject* pElement) {
    TComPtr<VIVectorRender> render;
    render.QueryFrom(pElement);
    CKRect bounds;
    EXPECT_TRUE(render && render->GetBounds(bounds, nullptr, 2, 1));
    return bounds;
  }
  // The copy of the drawing's "r" made in one document, for pasting in another.
  std::string CopyOf(const std::string& strBody, int nWidth = 400, int nHeight = 300) {
    Load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(nWidth) + "\" height=\"" +
         std::to_string(nHeight) + "\">" + strBody + "</svg>");
    Select({"r"});
    return KSelectionAsSvgText(*m_pDoc);
  }
};

TEST_F(ClipboardTest, CopyWritesTheSelectionAsADocumentAndLeavesTheDrawingAlone) {
  Load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
       "<rect id=\"r\" x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"#ff0000\" style=\"stroke:#0000ff\"/>"
       "<circle id=\"c\" r=\"5\"/></svg>");
  const std::string strBefore = Save();
  CEncodeOptions& options = const_cast<CEncodeOptions&>(CSorvaleDoc::GetEncodeOptions());
  const int nUseCss = options.GetUseCSS();
  Select({"r"});
  const std::string strText = KSelectionAsSvgText(*m_pDoc);
  EXPECT_TRUE(Matches(strText, "^<\\?xml[^>]*>\\s*<!DOCTYPE svg")) << strText;
  EXPECT_TRUE(Matches(strText, "<svg[^>]* width=\"400\"[^>]* height=\"300\"")) << strText;
  EXPECT_EQ(Count(strText, "<rect"), 1);
  EXPECT_EQ(Count(strText, "<circle"), 0);
  EXPECT_TRUE(Matches(strText, "<svg xmlns=\"http://www.w3.org/2000/svg\"")) << strText;
  // Presentation properties both ways: the attribute stays one and the style stays in style,
  // whatever the user's own setting (here all as attributes) would make of them.
  ASSERT_EQ(options.GetUseCSS(), CEncodeOptions::kUseXml);
  EXPECT_TRUE(Matches(strText, "<rect[^>]* fill=\"rgb\\(255,0,0\\)\"[^>]* style=\"stroke:rgb\\(0,0,255\\)\"")) << strText;
  EXPECT_EQ(Save(), strBefore);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_EQ(options.GetUseCSS(), nUseCss);
  m_pDoc->GetSelection()->RemoveAllChildren();
  EXPECT_EQ(KSelectionAsSvgText(*m_pDoc), "");
}

// What a copy refers to travels with it, references of references too; what sits inside the
// copied element is not brought twice.
TEST_F(ClipboardTest, CopyCarriesTheDefinitionsTheSelectionRefersTo) {
  const std::string strText = CopyOf(
      "<defs><linearGradient id=\"base\"><stop offset=\"0\" stop-color=\"#00f\"/></linearGradient>"
      "<linearGradient id=\"g\" xlink:href=\"#base\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>"
      "<clipPath id=\"clip\"><rect width=\"5\" height=\"5\"/></clipPath>"
      "<linearGradient id=\"unused\"/></defs>"
      "<g id=\"r\"><rect id=\"inner\" width=\"9\" height=\"9\" fill=\"url(#g)\" clip-path=\"url(#clip)\"/>"
      "<rect fill=\"url(#inner)\"/></g>");
  EXPECT_TRUE(Matches(strText, "<defs>[\\s\\S]*id=\"base\"[\\s\\S]*</defs>")) << strText;
  EXPECT_TRUE(Matches(strText, "<defs>[\\s\\S]*id=\"g\"[\\s\\S]*</defs>")) << strText;
  EXPECT_TRUE(Matches(strText, "<defs>[\\s\\S]*<clipPath id=\"clip\"[\\s\\S]*</defs>")) << strText;
  EXPECT_EQ(Count(strText, "id=\"unused\""), 0);
  EXPECT_EQ(Count(strText, "id=\"inner\""), 1);
}

// Every pasted element shifts by the same offset: a use of a definition moves as the shapes
// do, and a use of a pasted shape shows it where the shape moved, not twice as far.
TEST_F(ClipboardTest, PasteKeepsTheLayoutOfUsesAndShapes) {
  const std::string strText = Svg(
      "<defs><circle id=\"dot\" r=\"5\"/><symbol id=\"sym\"><rect width=\"8\" height=\"6\"/></symbol></defs>"
      "<rect id=\"r\" x=\"300\" y=\"250\" width=\"20\" height=\"20\"/>"
      "<use id=\"u\" xlink:href=\"#dot\" x=\"390\" y=\"326\"/><use id=\"s\" xlink:href=\"#sym\" x=\"10\" y=\"400\"/>"
      "<use id=\"ur\" xlink:href=\"#r\" x=\"50\"/><use id=\"uu\" xlink:href=\"#ur\" y=\"40\"/>"
      "<g id=\"g\"><rect id=\"inner\" x=\"60\" y=\"20\" width=\"5\" height=\"5\"/></g>"
      "<use id=\"ui\" xlink:href=\"#inner\" x=\"30\"/>");
  const char* ids[] = {"r", "u", "s", "ur", "uu", "inner", "ui"};
  Load(strText);
  std::vector<CKRect> before;
  for (const char* pszId : ids) before.push_back(BoundsOf(ById(pszId).Get()));
  Load(Svg(""));
  ASSERT_TRUE(KPasteSvgText(*m_pDoc, strText, KMakeRect(0, 0, 200, 100)));
  const CKRect moved = BoundsOf(ById("r").Get());
  const double dx = moved.left - before[0].left, dy = moved.top - before[0].top;
  EXPECT_GT(std::abs(dx) + std::abs(dy), 100);
  for (size_t i = 1; i < std::size(ids); ++i) {
    const CKRect after = BoundsOf(ById(ids[i]).Get());
    EXPECT_NEAR(after.left - before[i].left, dx, 1e-6) << ids[i];
    EXPECT_NEAR(after.top - before[i].top, dy, 1e-6) << ids[i];
  }
}

TEST_F(ClipboardTest, PasteCentresTheContentOnTheVisibleAreaInOneStep) {
  const std::string strText =
      CopyOf("<defs><linearGradient id=\"g\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"#00f\"/>"
             "</linearGradient></defs><rect id=\"r\" x=\"300\" y=\"250\" width=\"31\" height=\"21\" fill=\"url(#g)\"/>");
  Load(Svg("<g id=\"group\" transform=\"translate(7 3)\"/><circle id=\"c\" r=\"1\"/>"));
  const std::string strBefore = Save();
  ASSERT_TRUE(KPasteSvgText(*m_pDoc, strText, KMakeRect(0, 0, 200, 100)));
  TComPtr<VIVectorObject> rect = ById("r");
  ASSERT_TRUE(rect);
  const CKRect bounds = BoundsOf(rect.Get());
  EXPECT_NEAR((bounds.left + bounds.right) / 2, 100, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, 50, 1);
  EXPECT_EQ(Attr(ById("g").Get(), "x2"), "1");
  EXPECT_EQ(Attr(ById("g").Get(), "transform"), "");
  EXPECT_EQ(Attr(ById("g").Get(), "gradientTransform"), "");
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);

  // With a g selected the content goes into it, in the group's user units (its size kept, no
  // transform of its own), where it still shows centred.
  Select({"group"});
  ASSERT_TRUE(KPasteSvgText(*m_pDoc, strText, KMakeRect(0, 0, 200, 100)));
  EXPECT_EQ(Children(ById("group").Get()), "r");
  TComPtr<VIVectorObject> inGroup = ById("r");
  ASSERT_TRUE(inGroup);
  EXPECT_EQ(Attr(inGroup.Get(), "transform"), "");
  EXPECT_EQ(Attr(inGroup.Get(), "width"), "31");
  // Bounds mode 2 are on the page: the group's move included.
  const CKRect placed = BoundsOf(inGroup.Get());
  EXPECT_NEAR((placed.left + placed.right) / 2, 100, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, 50, 1);
}

TEST_F(ClipboardTest, TextThatIsNotSvgPastesNothing) {
  Load(Svg("<rect id=\"a\" width=\"5\" height=\"5\"/>"));
  const std::string strBefore = Save();
  for (const char* pszText : {"hello, world", "", "<html><body/></html>", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"}) {
    EXPECT_FALSE(KPasteSvgText(*m_pDoc, pszText, KMakeRect(0, 0, 200, 100))) << pszText;
    EXPECT_EQ(Save(), strBefore) << pszText;
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0) << pszText;
  }
  // The text ends at its first zero byte.
  std::string strCut = Svg("<circle id=\"k\" r=\"3\"/>");
  strCut += std::string("\0<junk", 6);
  EXPECT_TRUE(KPasteSvgText(*m_pDoc, strCut, KMakeRect(0, 0, 200, 100)));
  EXPECT_TRUE(ById("k"));
}

// A pasted paint server joins the drawing: alone, under a new id beside a different one of
// the same id, or not at all beside an equal one; the pasted shape points at the one kept.
TEST_F(ClipboardTest, PastedGradientsAreAddedRenamedOrSharedWithTheDrawing) {
  const std::string strGradient = "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#0000ff\"/></linearGradient>";
  const std::string strText = CopyOf("<defs>" + strGradient + "</defs><rect id=\"r\" width=\"10\" height=\"10\" fill=\"url(#g)\"/>");
  const struct {
    const char* pszDrawing;
    const char* pszRectFill;
    int nGradients;
  } kCases[] = {
      {"", "url(#g)", 1},
      {"<defs><linearGradient id=\"g\"><stop offset=\"1\" stop-color=\"#00ff00\"/></linearGradient></defs>", "url(#g_1)", 2},
      {"<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#0000ff\"/></linearGradient></defs>", "url(#g)", 1},
  };
  for (const auto& c : kCases) {
    Load(Svg(c.pszDrawing));
    ASSERT_TRUE(KPasteSvgText(*m_pDoc, strText, KMakeRect(0, 0, 200, 100))) << c.pszDrawing;
    const std::string strSaved = Save();
    EXPECT_EQ(Count(strSaved, "<linearGradient"), c.nGradients) << strSaved;
    EXPECT_EQ(Attr(ById("r").Get(), "fill"), c.pszRectFill) << strSaved;
    // The pasted gradient is the one in the drawing, with its stop.
    TComPtr<VIVectorObject> used = ById(std::string(c.pszRectFill).substr(5, c.nGradients == 2 ? 3 : 1));
    ASSERT_TRUE(used) << strSaved;
    EXPECT_TRUE(Matches(strSaved, c.nGradients == 2 ? "id=\"g_1\">\\s*<stop offset=\"0\" stop-color=\"rgb\\(0,0,255\\)\""
                                                     : "id=\"g\">\\s*<stop offset=\"[01]\"")) << strSaved;
    m_pDoc->OnEditUndo();
    EXPECT_EQ(Count(Save(), "<linearGradient"), c.nGradients == 2 ? 1 : (c.pszDrawing[0] ? 1 : 0)) << c.pszDrawing;
  }
}

// A use pasted without its symbol finds the drawing's symbol of that id.
TEST_F(ClipboardTest, APastedReferenceWaitingForItsTargetBindsToTheDrawing) {
  Load(Svg("<defs><symbol id=\"s\"><rect width=\"4\" height=\"4\"/></symbol></defs>"));
  const std::string strText =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
      "<use id=\"u\" xlink:href=\"#s\"/></svg>";
  ASSERT_TRUE(KPasteSvgText(*m_pDoc, strText, KMakeRect(0, 0, 200, 100)));
  TComPtr<VIVectorObject> use = ById("u");
  ASSERT_TRUE(use);
  TComPtr<VIVectorRender> render;
  render.QueryFrom(use.Get());
  CKRect bounds;
  ASSERT_TRUE(render && render->GetBounds(bounds, nullptr, 2, 1));
  EXPECT_DOUBLE_EQ(bounds.right - bounds.left, 4);
}

TEST_F(ClipboardTest, EnablingRulesOfTheEditCommands) {
  Load(Svg("<defs id=\"d\"/><rect id=\"a\" width=\"5\" height=\"5\"/><g id=\"g\"/>"));
  const struct {
    std::initializer_list<const char*> selection;  // null: the root svg
    bool bCut, bDeleteKeepingDefs, bCopy, bSelectNone, bLink;  // Link as Group
  } kCases[] = {
      {{}, false, false, false, false, false},
      {{nullptr}, false, false, true, true, false},
      {{"d"}, false, true, true, true, true},
      {{"a", "g"}, true, true, true, true, true},
  };
  for (const auto& c : kCases) {
    Select(c.selection);
    EXPECT_EQ(Enabled(57635), c.bCut) << &c - kCases;
    EXPECT_EQ(Enabled(32799), c.bDeleteKeepingDefs) << &c - kCases;
    EXPECT_EQ(Enabled(57634), c.bCopy) << &c - kCases;
    EXPECT_EQ(Enabled(32824), c.bSelectNone) << &c - kCases;
    EXPECT_EQ(Enabled(32910), c.bLink) << &c - kCases;
    EXPECT_EQ(Enabled(32782), c.bLink) << &c - kCases;
    EXPECT_TRUE(Enabled(32823));
    EXPECT_FALSE(Enabled(57648));
  }
}

TEST_F(ClipboardTest, CutSelectAllSelectNoneAndLinkRunAsOneStepEach) {
  CHeadlessHost host;
  KSetUiHost(&host);
  Load(Svg("<rect id=\"a\" width=\"5\" height=\"5\"/><rect id=\"b\" x=\"9\" width=\"5\" height=\"5\"/>"));
  const std::string strBefore = Save();
  ASSERT_TRUE(KRunSelectionCommand(*m_pDoc, 32823));
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 2);
  ASSERT_TRUE(KRunSelectionCommand(*m_pDoc, 32824));
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 0);
  EXPECT_FALSE(m_pDoc->IsModified());

  Select({"b"});
  const int nSteps = m_pDoc->GetHistory().GetCount();
  ASSERT_TRUE(KRunSelectionCommand(*m_pDoc, 57635));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps + 1);
  EXPECT_FALSE(ById("b"));
  std::string strClip;
  ASSERT_TRUE(KGetClipboardText(&strClip));
  EXPECT_TRUE(Matches(strClip, "<rect id=\"b\" x=\"9\"")) << strClip;
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Save(), strBefore);

  Select({"a", "b"});
  EXPECT_FALSE(KLinkSelection(*m_pDoc, "", "_top"));
  ASSERT_TRUE(KLinkSelection(*m_pDoc, "http://example.org/", "_top"));
  EXPECT_TRUE(Matches(Save(), "<a xlink:href=\"http://example.org/\" target=\"_top\">\\s*<rect id=\"a\"[\\s\\S]*id=\"b\"[\\s\\S]*</a>"))
      << Save();
  KSetUiHost(nullptr);
}

// Paste's state is read from the host once and then from the cache, until a menu opens.
TEST_F(ClipboardTest, ClipboardAvailabilityIsCachedUntilAMenuOpens) {
  CHeadlessHost host;
  KSetUiHost(&host);
  KRefreshClipboardState();
  Load(Svg(""));
  EXPECT_FALSE(Enabled(57637));
  // Another program puts text there: the cache does not see it yet.
  host.SetClipboardText("<svg/>");
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(Enabled(57637));
  EXPECT_EQ(host.GetClipboardQueries(), 1);
  CMenu menu;
  KUpdateMenuItems(menu, nullptr);
  EXPECT_TRUE(Enabled(57637));
  EXPECT_EQ(host.GetClipboardQueries(), 2);
  KSetUiHost(nullptr);
}

}  // namespace

}  // namespace ClipboardTest_cpp
