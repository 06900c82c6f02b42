// The gradient and pattern styles of the colour well over libraries made for each test: what
// they read from the profile, how they build and draw their paint, and what their pickers give.

#include <cctype>
#include <functional>
#include <string>

#include "LibraryFixture.h"
#include "app/paint/CCacheFileDialog.h"
#include "app/paint/GradientFiles.h"
#include "app/paint/PaintStyles.h"
#include "platform/SysColors.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace PaintStyleTest_cpp {

namespace fs = std::filesystem;

namespace {

// A tile 10 wide of which only the left 5 are painted, so the colour alternates with gaps. The id
// and fill are put in as given, without escaping.
std::string Pattern(const std::string& strId, const std::string& strFill) {
  return "<pattern id=\"" + strId + "\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\"><rect width=\"5\" height=\"10\" fill=\"" +
         strFill + "\"/></pattern>\n";
}

// Tests compare a style in two ways: as text, by writing its element out, and as pixels, by
// drawing its swatch and setting it beside a preview rendered straight from the element.
class PaintStyleTest : public LibraryTest {
 protected:
  // The element as the writer puts it into a library file, without the file around it.
  std::string Text(VIVectorObject* pElement) {
    const std::string strText = ElementFile(pElement);
    // The search starts one character past the root's opening bracket, so it finds the bracket of
    // the first child. Everything up to the last closing root tag is the element.
    const size_t nStart = strText.find('<', strText.find("<svg") + 1);
    const size_t nEnd = strText.rfind("</svg>");
    // A question mark stands for text that could not be cut out; it makes the comparison fail with
    // a readable value, where substr would throw on a bad start.
    return nStart == std::string::npos || nEnd == std::string::npos ? "?" : strText.substr(nStart, nEnd - nStart);
  }
  // The element's start tag on one line.
  static std::string StartTag(const std::string& strText) {
    std::string strOut;
    // Without a closing bracket find gives npos, and npos + 1 wraps to 0, so the result is empty.
    for (char c : strText.substr(0, strText.find('>') + 1)) {
      if (c == '\n' || c == '\t') c = ' ';
      // Line breaks and tabs were turned into spaces just above, so a run of mixed white space
      // shrinks to one space and the expected tags do not depend on the writer's line layout.
      if (c == ' ' && !strOut.empty() && strOut.back() == ' ') continue;
      strOut += c;
    }
    return strOut;
  }
  // A surface of the size filled with the colour, with the style's swatch drawn over it.
  static void DrawSwatch(CFCStyle& style, CDib32& surface, int cx, int cy, COLORREF crUnder) {
    // Four pixels of margin at the right and bottom keep the colour underneath, which lets a test
    // see how far beyond its rectangle a style has drawn.
    ASSERT_EQ(surface.Create(cx + 4, cy + 4), 0);
    surface.Fill(crUnder);
    CDC dc(&surface);
    style.Draw(&dc, RECT{0, 0, cx, cy});
  }
  // The element's preview at cx x cy as pixels.
  static void Preview(VIVectorObject* pElement, int cx, int cy, CDib32& out) {
    DrawPackedPicture(KRenderPreviewDib(pElement, cx, cy), cx, cy, out);
  }
};

TEST_F(PaintStyleTest, TheStoredIndexIsReadWithinTheLibrary) {
  ThreeGradients();
  // Three gradients make 0 to 2 the valid indexes. Stored values of 3, 7 and -1 all fall back to
  // 0; they are not clamped to the nearest end, or 7 would give g2.
  const struct {
    int nStored;
    int nRead;
    const char* pszName;
  } cases[] = {{1, 1, "g1"}, {3, 0, "g0"}, {-1, 0, "g0"}, {7, 0, "g0"}, {2, 2, "g2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nStored);
    m_profile.WriteProfileInt("Fill", "GradientIndex", c.nStored);
    CFCStyleGradient style;
    style.LoadSettings("Fill");
    EXPECT_EQ(style.Entry().nIndex, c.nRead);
    EXPECT_EQ(style.GetDescription(), c.pszName);
    ASSERT_TRUE(style.Entry().source);
    // The index, the description and the id of the held element must agree, so that a corrected
    // index cannot be paired with the wrong gradient.
    EXPECT_EQ(CFCStyleGradient::GetGradientId(style.Entry().source.Get()), c.pszName);
  }
}

TEST_F(PaintStyleTest, TheStoredSettingStylesTheGradientAndIsWrittenBack) {
  ThreeGradients();
  // One repeat halves the gradient's length: at 90 degrees the linear vector ends at y2 50%
  // instead of 100%, and the radius is 25%, half of 50%. The offsets 30 and 70 are stored for
  // every row but appear only in the radial one, as its centre.
  const struct {
    int nStyle, nSpacing, nRepeatsStyle, nRepeats, nAngle;
    const char* pszExpected;
  } cases[] = {
      {0, 0, 2, 0, 0, "<linearGradient id=\"g1\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\" spreadMethod=\"pad\" gradientUnits=\"objectBoundingBox\">"},
      {0, 1, 2, 1, 90, "<linearGradient id=\"g1\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"50%\" spreadMethod=\"reflect\" gradientUnits=\"userSpaceOnUse\">"},
      {1, 2, 1, 1, 0, "<radialGradient id=\"g1\" cx=\"30%\" cy=\"70%\" r=\"25%\" fx=\"50%\" fy=\"50%\" spreadMethod=\"repeat\">"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszExpected);
    // All eight keys are written anew for each row, so no setting of the previous row can leak
    // into this one.
    m_profile.WriteProfileInt("Fill", "GradientIndex", 1);
    m_profile.WriteProfileInt("Fill", "GradientStyle", c.nStyle);
    m_profile.WriteProfileInt("Fill", "GradientSpacing", c.nSpacing);
    m_profile.WriteProfileInt("Fill", "GradientRepeatsStyle", c.nRepeatsStyle);
    m_profile.WriteProfileInt("Fill", "GradientRepeats", c.nRepeats);
    m_profile.WriteProfileInt("Fill", "GradientAngle", c.nAngle);
    m_profile.WriteProfileInt("Fill", "GradientHOffset", 30);
    m_profile.WriteProfileInt("Fill", "GradientVOffset", 70);
    CFCStyleGradient style;
    style.LoadSettings("Fill");
    ASSERT_TRUE(style.Entry().source);
    const std::string strText = Text(style.Entry().source.Get());
    EXPECT_EQ(StartTag(strText), c.pszExpected);
    EXPECT_NE(strText.find("stop-color=\"rgb(255,0,0)\""), std::string::npos);  // g1's stops

    // The style is saved into an empty second store, swapped in for the call only. The swap back
    // must come before the row ends, because the application would otherwise keep a pointer to a
    // local that is gone.
    CSettingsStore saved;
    m_app.SetProfileStore(&saved);
    style.SaveSettings("Other");
    m_app.SetProfileStore(&m_profile);
    // The two defaults differ on purpose: a key missing from both stores gives -99 against -98 and
    // fails, where equal defaults would pass.
    for (const char* pszKey : {"GradientIndex", "GradientStyle", "GradientSpacing", "GradientRepeatsStyle", "GradientAngle",
                               "GradientRepeats", "GradientHOffset", "GradientVOffset"})
      EXPECT_EQ(saved.GetProfileInt("Other", pszKey, -99), m_profile.GetProfileInt("Fill", pszKey, -98)) << pszKey;
  }
}

TEST_F(PaintStyleTest, AnEmptyLibraryReadsOnlyTheIndex) {
  // With no gradients a stored 5 becomes 0 but -1 stays -1. The stored angle of 45 is not read at
  // all, so the entry keeps its 0.
  for (const auto& [nStored, nRead] : {std::pair{5, 0}, std::pair{-1, -1}}) {
    m_profile.WriteProfileInt("Fill", "GradientIndex", nStored);
    m_profile.WriteProfileInt("Fill", "GradientAngle", 45);
    CFCStyleGradient style;
    style.LoadSettings("Fill");
    EXPECT_EQ(style.Entry().nIndex, nRead);
    EXPECT_EQ(style.Entry().nAngle, 0);
    EXPECT_FALSE(style.Entry().source);
    EXPECT_EQ(style.GetDescription(), "");
    // No library gradient to show: the button face over the rectangle only.
    CDib32 empty;
    DrawSwatch(style, empty, 20, 30, RGB(1, 2, 3));
    // The last pixel inside the 20 x 30 rectangle is painted and the first one to its right is
    // not. A gradient swatch, by contrast, reaches one column further.
    EXPECT_EQ(empty.GetPixel(19, 29), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(empty.GetPixel(20, 29), RGB(1, 2, 3));
  }
}

TEST_F(PaintStyleTest, SetDataKeepsTheIndexAndGetDataSharesTheGradient) {
  ThreeGradients();
  m_profile.WriteProfileInt("Fill", "GradientIndex", 2);
  CFCStyleGradient style;
  style.LoadSettings("Fill");
  SGradientEntry given;
  // This index must be ignored: the style keeps the 2 it loaded, while the angle, name and
  // gradient of the given entry are taken over.
  given.nIndex = 0;
  given.nAngle = 45;
  given.strName = "given";
  given.source = GetGradientCache().GetItem(0);
  style.SetData(&given);
  SGradientEntry out;
  style.GetData(&out);
  EXPECT_EQ(out.nIndex, 2);
  EXPECT_EQ(out.nAngle, 45);
  EXPECT_EQ(std::string(out.strName), "given");
  // The same object comes back, not a copy, so a change made through one holder is seen by the
  // others.
  EXPECT_EQ(out.source.Get(), given.source.Get());
}

TEST_F(PaintStyleTest, FillEntryGivesALibraryItemUnderTheStylesLook) {
  ThreeGradients();
  CFCStyleGradient style;
  SGradientEntry look;
  look.nAngle = 30;
  look.nStyle = 1;
  look.nHorizontalOffset = 25;
  look.nVerticalOffset = 75;
  style.SetData(&look);
  // Loaded by hand, since this style never reads settings and the library would otherwise have no
  // items to ask for.
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  SGradientEntry out;
  out.source = GetGradientCache().GetItem(0);
  // One step beyond either end of 0 to 2. A refusal must leave the caller's entry untouched, which
  // the preset source shows.
  for (int nIndex : {-1, 3}) {
    EXPECT_FALSE(style.FillEntry(nIndex, &out));
    EXPECT_EQ(out.source.Get(), GetGradientCache().GetItem(0).Get());  // left as it was
  }
  ASSERT_TRUE(style.FillEntry(2, &out));
  EXPECT_EQ(out.nIndex, 2);
  EXPECT_EQ(std::string(out.strName), "g2");
  // The gradient is the library's own object without the look applied to it; the look travels
  // beside it, in the entry's other fields.
  EXPECT_EQ(out.source.Get(), GetGradientCache().GetItem(2).Get());
  EXPECT_EQ(out.nAngle, 30);
  EXPECT_EQ(out.nStyle, 1);
  EXPECT_EQ(out.nHorizontalOffset, 25);
  EXPECT_EQ(out.nVerticalOffset, 75);
}

TEST_F(PaintStyleTest, TheGradientSwatchIsOnePixelLargerAndOnePixelHigher) {
  ThreeGradients();
  m_profile.WriteProfileInt("Fill", "GradientIndex", 0);
  m_profile.WriteProfileInt("Fill", "GradientAngle", 90);  // black at the top, white at the bottom
  CFCStyleGradient style;
  style.LoadSettings("Fill");
  ASSERT_TRUE(style.Entry().source);
  CDib32 surface, preview;
  DrawSwatch(style, surface, 20, 30, RGB(1, 2, 3));
  // The swatch asked for at 20 x 30 is the preview made at 21 x 31 moved up by one: swatch row 0
  // is preview row 1 and row 29 is row 30, while preview row 0 is lost.
  Preview(style.Entry().source.Get(), 21, 31, preview);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(surface.GetPixel(x, y), preview.GetPixel(x, y + 1)) << x << "," << y;
  // Columns 0 to 20 and rows 0 to 29 are covered, so column 21 and row 30 must still show the
  // colour underneath.
  EXPECT_EQ(surface.GetPixel(21, 10), RGB(1, 2, 3));
  EXPECT_EQ(surface.GetPixel(5, 30), RGB(1, 2, 3));
  // A gradient running sideways would have equal rows and would pass the comparison above whatever
  // the vertical shift was.
  EXPECT_NE(preview.GetPixel(10, 1), preview.GetPixel(10, 29));  // the rows differ: a shift shows

}

TEST_F(PaintStyleTest, ThePatternStyleReadsDrawsAndDescribes) {
  Write("user/Patterns/p.svg", Library(Pattern("red", "#ff0000") + Pattern("green", "#00ff00")));
  CFCStylePattern style;
  EXPECT_EQ(style.GetDescription(), "No Pattern Is Currently Selected");
  CDib32 empty;
  DrawSwatch(style, empty, 10, 10, RGB(1, 2, 3));
  EXPECT_EQ(empty.GetPixel(9, 9), GetSysColor(COLOR_BTNFACE));  // the library is not loaded yet

  m_profile.WriteProfileInt("Pattern", "PatternIndex", 1);
  m_profile.WriteProfileInt("Pattern", "PatternAngle", 15);
  m_profile.WriteProfileInt("Pattern", "Spacing", 0);
  style.LoadSettings("Pattern");
  // Index 1 is the second pattern in the file. Loading the settings is also what brings the
  // library in, so only now does the style have a pattern to hold.
  EXPECT_EQ(style.Data().nIndex, 1);
  EXPECT_EQ(style.GetDescription(), "green");
  EXPECT_EQ(style.Data().nAngle, 15);
  EXPECT_EQ(style.Data().nSpacing, 0);

  // Held: the preview at 100 x 100 stretched into the rectangle.
  CDib32 held, preview;
  DrawSwatch(style, held, 50, 50, RGB(1, 2, 3));
  Preview(style.Data().pPattern, 100, 100, preview);
  // Halving 100 to 50 puts preview pixel (20, 20) at swatch pixel (10, 10).
  EXPECT_EQ(held.GetPixel(10, 10), preview.GetPixel(20, 20));

  // Not held, an index stored: described as none, the library item drawn unscaled at y 0.
  SPatternStyleData data = style.Data();
  data.pPattern = nullptr;
  // Changed from 1 to 0 so that a swatch still drawn from the pattern held before would show in
  // the comparison.
  data.nIndex = 0;
  style.SetData(&data);
  EXPECT_EQ(style.GetDescription(), "No Pattern Is Currently Selected");
  CDib32 item, itemPreview;
  // The preview is one larger each way, 21 x 13, as with gradients, but here swatch row 0 is
  // preview row 0, with no shift upwards.
  DrawSwatch(style, item, 20, 12, RGB(1, 2, 3));
  Preview(GetPatternCache().GetItem(0).Get(), 21, 13, itemPreview);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(item.GetPixel(x, y), itemPreview.GetPixel(x, y)) << x << "," << y;
}

TEST_F(PaintStyleTest, ThePickersAnswerBecomesTheStyle) {
  ThreeGradients();
  m_profile.WriteProfileInt("Fill", "GradientIndex", 0);
  CFCStyleGradient style;
  style.LoadSettings("Fill");
  // Without a runner there is nothing to ask, and the edit counts as not done.
  EXPECT_FALSE(style.EditStyle());  // no picker page
  // The runner below captures nothing, so the page it sees and the answer it gives have to pass
  // through statics.
  static SGradientPickerData s_seen;
  static int s_nAnswer;
  // The page is changed whatever the answer is, so the cancelled run proves that the style
  // discards the page and does not just receive an unchanged one.
  SetGradientPickerRunner([](SGradientPickerData& page) {
    s_seen = page;
    page.nIndex = 2;
    page.nStyle = 1;
    page.nRepeats = 3;
    page.nHorizontalOffset = 10;
    return s_nAnswer;
  });
  s_nAnswer = IDCANCEL;
  EXPECT_FALSE(style.EditStyle());
  EXPECT_EQ(s_seen.nCount, 3);
  // The page starts from the style's current index and the library's count, copied here before the
  // runner changes anything.
  EXPECT_EQ(s_seen.nIndex, 0);
  EXPECT_EQ(s_seen.pStyle, &style);
  EXPECT_EQ(style.Entry().nIndex, 0);
  EXPECT_EQ(style.GetDescription(), "g0");

  s_nAnswer = IDOK;
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.Entry().nIndex, 2);
  EXPECT_EQ(style.GetDescription(), "g2");
  ASSERT_TRUE(style.Entry().source);
  const std::string strText = Text(style.Entry().source.Get());
  // A reverse search limited to position 0 is a test for the beginning of the text. The 10% is the
  // horizontal offset the picker set.
  EXPECT_EQ(strText.rfind("<radialGradient id=\"g2\" cx=\"10%\"", 0), 0u) << strText;
  // Three repeats divide the radius of 50% by four, giving 12.5%.
  EXPECT_NE(strText.find("r=\"12.5%\""), std::string::npos) << strText;

  Write("user/Patterns/p.svg", Library(Pattern("red", "#ff0000") + Pattern("green", "#00ff00")));
  // The pattern file was written only now, so the library has to be read again before the picker's
  // index 1 means anything.
  ASSERT_EQ(GetPatternCache().Rescan(), 0);
  CFCStylePattern pattern;
  SetPatternPickerRunner([](SPatternPickerData& page) {
    page.nIndex = 1;
    page.nAngle = 20;
    page.nSpacing = 0;
    // The cast makes the lambda return an int instead of the type of the constant.
    return static_cast<int>(IDOK);
  });
  EXPECT_TRUE(pattern.EditStyle());
  EXPECT_EQ(pattern.GetDescription(), "green");
  EXPECT_EQ(pattern.Data().nAngle, 20);
  EXPECT_EQ(pattern.Data().nSpacing, 0);
  // The style points at the library's own item, not at a copy, so the two pointers are equal.
  EXPECT_EQ(pattern.Data().pPattern, GetPatternCache().GetItem(1).Get());
}

// The resource save dialog over the gradient library: which names it takes and what it writes.
class ResourceSaveTest : public PaintStyleTest {
 protected:
  // A parsed gradient of the id (kept with its document).
  TComPtr<VIVectorObject> Element(const std::string& strId) {
    const std::string strText = Library(Linear(strId, "#123456"));
    TComPtr<VIVectorSVGDocument> document;
    EXPECT_EQ(DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()),
                              &document, false, nullptr, "test"),
              0);
    // Held by the fixture so that the document outlives this function. A second call replaces it,
    // and a test should use one element at a time.
    m_document = document;
    TComPtr<VIVectorObject> element;
    // The gradient is the first child of the root. If decoding failed, the element stays null.
    if (document) document->GetRootSVGElement()->GetChildAt(element, 0);
    return element;
  }
  TComPtr<VIVectorSVGDocument> m_document;
};

TEST_F(ResourceSaveTest, AnyNamePassesWithAnEmptyLibraryAndTheElementLandsBeforeTheEnd) {
  const fs::path target = m_root.Path() / "mine.svg";
  Write("mine.svg", Library(Linear("kept")));
  TComPtr<VIVectorObject> element = Element("old");
  // The script gives the file to choose and the names to type into the extra field, tried in order
  // until one is accepted.
  m_ui.ExpectFileDialogField(target.string(), {"Fresh"});
  EXPECT_EQ(GetPatternCache().SaveResource(element.Get()), 0);
  EXPECT_EQ(m_ui.GetFieldRefusals(), 0);
  // Although the pattern library does the saving, the dialog opens in the gradient library's
  // folder.
  EXPECT_EQ(m_ui.GetLastFileDialog().strInitialPath, std::string(GetGradientCache().GetFolder()));
  EXPECT_FALSE(m_ui.GetLastFileDialog().bOpen);
  const std::string strText = Read(target);
  const size_t nKept = strText.find("id=\"kept\""), nFresh = strText.find("id=\"Fresh\""), nEnd = strText.find("</svg>");
  EXPECT_NE(nKept, std::string::npos) << strText;
  EXPECT_LT(nKept, nFresh) << strText;
  // This also catches a missing new element: its position would be npos, which is not below the
  // position of the closing tag.
  EXPECT_LT(nFresh, nEnd) << strText;
  // Saving renames the element in memory too, not only in the file.
  EXPECT_EQ(CFCStyleGradient::GetGradientId(element.Get()), "Fresh");
}

TEST_F(ResourceSaveTest, ANameInTheLibraryIsRefusedIgnoringCase) {
  ThreeGradients();
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  const fs::path target = m_root.Path() / "mine.svg";
  TComPtr<VIVectorObject> element = Element("g1");  // a library gradient's own name is taken
  // One message for each name to be refused: G1 matches g1 when case is ignored, and g2 is taken
  // outright. The third name, g1_copy, is free.
  m_ui.ExpectMessageBox("not unique", IDOK);
  m_ui.ExpectMessageBox("not unique", IDOK);
  m_ui.ExpectFileDialogField(target.string(), {"G1", "g2", "g1_copy"});
  EXPECT_EQ(GetGradientCache().SaveAs(element.Get()), 0);
  EXPECT_EQ(m_ui.GetFieldRefusals(), 2);
  EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(CFCStyleGradient::GetGradientId(element.Get()), "g1_copy");
  EXPECT_NE(Read(target).find("id=\"g1_copy\""), std::string::npos) << Read(target);

  // Nothing acceptable typed: cancelled, nothing written.
  m_ui.ExpectMessageBox("not unique", IDOK);
  m_ui.ExpectFileDialogField((m_root.Path() / "other.svg").string(), {"G0"});
  // Running out of names ends the dialog as cancelled, and 100 is the result for that, the same as
  // for an empty path in the next test.
  EXPECT_EQ(GetGradientCache().SaveAs(element.Get()), 100);
  EXPECT_FALSE(fs::exists(m_root.Path() / "other.svg"));
}

TEST_F(ResourceSaveTest, CancelAndAFailedWriteKeepTheElement) {
  TComPtr<VIVectorObject> element = Element("Name");
  // An empty path plays the user who cancels the dialog. The name typed before that must not reach
  // the element.
  m_ui.ExpectFileDialogField("", {"Other"});
  EXPECT_EQ(GetGradientCache().SaveAs(element.Get()), 100);
  EXPECT_EQ(CFCStyleGradient::GetGradientId(element.Get()), "Name");

  // A file without a closing root line is not written, and the element keeps its id.
  Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
  // The closing tag is there but shares its line with the rest, and that is enough for the file to
  // be refused. The text is kept to prove that not a byte changed.
  const std::string strBefore = Read(m_root.Path() / "broken.svg");
  m_ui.ExpectFileDialogField((m_root.Path() / "broken.svg").string(), {"Renamed"});
  EXPECT_NE(GetGradientCache().SaveAs(element.Get()), 0);
  // The new id must not outlast a failed write, or the element in memory would disagree with every
  // file.
  EXPECT_EQ(CFCStyleGradient::GetGradientId(element.Get()), "Name");
  EXPECT_EQ(Read(m_root.Path() / "broken.svg"), strBefore);

  // A name differing in case only keeps the id.
  const fs::path target = m_root.Path() / "case.svg";
  // NAME equals Name when case is ignored, so it counts as the same name: the save succeeds but
  // the element is not renamed.
  m_ui.ExpectFileDialogField(target.string(), {"NAME"});
  EXPECT_EQ(GetGradientCache().SaveAs(element.Get()), 0);
  EXPECT_EQ(CFCStyleGradient::GetGradientId(element.Get()), "Name");
}

// The gradient editor dialogs over the library: where a new or edited gradient is stored.
class GradientEditorTest : public ResourceSaveTest {
 protected:
  // Runs the dialog, answering it with the function, then OK.
  static void ExpectEditor(CHeadlessHost& ui, std::function<void(VGradientSelect&)> fn) {
    // The function is copied into the script because it runs later, inside DoModal, when the
    // caller's temporary no longer exists.
    ui.ExpectDialog(VGradientSelect::IDD, [fn](CDialog& dialog) {
      auto& editor = static_cast<VGradientSelect&>(dialog);
      if (fn) fn(editor);
      // Sent after the function has made its edits, so they are part of what gets stored. An empty
      // function means a plain OK.
      dialog.SendMessage(WM_COMMAND, IDOK);
    });
  }
  // A gradient file (below the test's folder) holding one black-to-white gradient of the name.
  void WriteBlackToWhiteGradientFile(const fs::path& path, const std::string& strName) {
    SGradient g;
    g.strName = strName;
    g.colors = {{0, 0, 50}, {0xFFFFFF, 100, 50}};
    g.transparencies = {{100, 0, 50}};
    // The folder is made first, as a test may name one that does not exist yet.
    fs::create_directories((m_root.Path() / path).parent_path());
    ASSERT_EQ(WriteGradientFile(0, (m_root.Path() / path).string().c_str(), {g}), 0);
  }
};

TEST_F(GradientEditorTest, ANewGradientIsBlackToWhiteAndLandsBeforeTheEnd) {
  ThreeGradients();
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  const fs::path target = m_root.Path() / "user/Gradients/a.svg";
  m_ui.ExpectFileDialogField(target.string(), {"Fresh"});
  // The constructor itself runs the file dialog, which is why the answer is scripted beforehand.
  // IsPrepared then tells whether a file and a name were settled.
  CGradientNew editor;
  ASSERT_TRUE(editor.IsPrepared());
  EXPECT_EQ(m_ui.GetLastFileDialog().strInitialPath, std::string(GetGradientCache().GetFolder()));
  EXPECT_EQ(m_ui.GetLastFieldShown(), "New Black/White Gradient");
  ExpectEditor(m_ui, nullptr);
  ASSERT_EQ(editor.DoModal(), IDOK);
  const std::string strText = Read(target);
  const size_t nFresh = strText.find("<linearGradient id=\"Fresh\"");
  ASSERT_NE(nFresh, std::string::npos) << strText;
  // The file already holds the three gradients, and the new one must come after the last of them.
  EXPECT_LT(strText.find("id=\"g2\""), nFresh);
  EXPECT_LT(nFresh, strText.find("</svg>"));
  // Cut from the new gradient onwards, so that the stops of the gradients before it cannot satisfy
  // the checks below.
  const std::string strFresh = strText.substr(nFresh);
  const size_t nBlack = strFresh.find("stop-color=\"rgb(0,0,0)\" offset=\"0%\"");
  EXPECT_NE(nBlack, std::string::npos) << strFresh;
  EXPECT_LT(nBlack, strFresh.find("stop-color=\"rgb(255,255,255)\" offset=\"100%\"")) << strFresh;
  // Three from before plus the new one: storing updates the loaded library without a further call
  // from here.
  EXPECT_EQ(GetGradientCache().GetCount(), 4);

  // Cancelled: not prepared.
  m_ui.ExpectFileDialogField("", {});
  CGradientNew cancelled;
  EXPECT_FALSE(cancelled.IsPrepared());
  EXPECT_EQ(m_ui.GetLastFieldShown(), "New Black/White Gradient");
}

TEST_F(GradientEditorTest, AFailedWriteIsReportedAndOffersTheUsersOwnLibrary) {
  Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
  const std::string strBefore = Read(m_root.Path() / "broken.svg");
  m_ui.ExpectFileDialogField((m_root.Path() / "broken.svg").string(), {"Fresh"});
  CGradientNew editor;
  ASSERT_TRUE(editor.IsPrepared());
  // The failure is offered as a question, and IDNO turns down the user's own library.
  m_ui.ExpectMessageBox("could not be stored", IDNO);
  m_ui.ExpectDialog(VGradientSelect::IDD, [](CDialog& dialog) {
    dialog.SendMessage(WM_COMMAND, IDOK);  // declined: stays open
    // A result of -1 means that the dialog has not ended. Without the cancel after it the modal
    // loop would never finish.
    EXPECT_EQ(dialog.GetResult(), -1);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(Read(m_root.Path() / "broken.svg"), strBefore);
  // Declining must not leave an empty library file behind.
  EXPECT_FALSE(fs::exists(m_root.Path() / "user/Gradients/UserGradients.svg"));

  // Accepted, the gradient goes to the user's own library file under its name, which is free.
  m_ui.ExpectFileDialogField((m_root.Path() / "broken.svg").string(), {"Fresh"});
  CGradientNew accepted;
  ASSERT_TRUE(accepted.IsPrepared());
  m_ui.ExpectMessageBox("in your own library as \"Fresh\"?", IDYES);
  ExpectEditor(m_ui, nullptr);
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_EQ(Read(m_root.Path() / "broken.svg"), strBefore);
  // After the move the editor's path is the file that really holds the gradient, no longer the one
  // first chosen.
  EXPECT_EQ(accepted.GetPath(), std::string(GetGradientCache().GetOwnFilePath()));
  EXPECT_EQ(Count(Read(m_root.Path() / "user/Gradients/UserGradients.svg"), "<linearGradient id=\"Fresh\""), 1);
}

// The user's own library refusing too (its folder's name taken by a file, which holds for root
// too): the message names the file and why, not an error number.
TEST_F(GradientEditorTest, AnOwnLibraryThatCannotBeWrittenIsNamedWithTheReason) {
  Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
  // A plain file takes the name of the folder, so the own library file cannot be created below it.
  Write("user/Gradients", "a file, not a folder");
  m_ui.ExpectFileDialogField((m_root.Path() / "broken.svg").string(), {"Fresh"});
  CGradientNew editor;
  ASSERT_TRUE(editor.IsPrepared());
  // The messages come in this order: the chosen file fails, the offer is accepted, then the own
  // library fails as well and its path and reason are shown. The dialog stays open after that.
  m_ui.ExpectMessageBox("could not be stored in\n" + (m_root.Path() / "broken.svg").string(), IDYES);
  m_ui.ExpectMessageBox("could not be stored in\n" + std::string(GetGradientCache().GetOwnFilePath()) + "\nThe folder " +
                            (m_root.Path() / "user/Gradients").string() + " does not exist",
                        IDOK);
  m_ui.ExpectDialog(VGradientSelect::IDD, [](CDialog& dialog) {
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(dialog.GetResult(), -1);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
}

TEST_F(GradientEditorTest, AUsersSvgGradientIsEditedInPlace) {
  // The extension is in capitals on purpose: the file must still be treated as an SVG library that
  // can be edited in place.
  Write("user/Gradients/X.SVG", Library(Linear("keep") + Linear("edit", "#ff0000")));
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  ASSERT_EQ(GetGradientCache().GetCount(), 2);
  TComPtr<VIVectorObject> source = GetGradientCache().GetItem(1);
  // The file that the library reports for the source decides how it is edited. An SVG file of the
  // user's own needs no dialog, so none is scripted.
  CGradientEdit editor(GetGradientCache().GetFileOfResource(source.Get()), source.Get());
  ASSERT_TRUE(editor.IsPrepared());  // no file dialog
  ExpectEditor(m_ui, [](VGradientSelect& dialog) {
    // Every stop deleted; a press and release at one x changes nothing.
    const LPARAM at = KPointToLParam(dialog.Bar().GetStops()[0]->x + 2, dialog.Bar().GetStops()[0]->y + 2);
    // Taken two pixels into the first stop, so the press hits it. A release at the same place is a
    // click, not a drag.
    dialog.Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    dialog.Bar().SendMessage(WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 2; ++i) {
      // Index 0 both times: once the first stop is deleted, the second one moves into its place.
      dialog.Bar().SetSelectedStop(0);
      dialog.SendMessage(WM_COMMAND, VGradientSelect::IDC_DELETE);
    }
    EXPECT_TRUE(dialog.Bar().GetStops().empty());
    // With no stop left there is no colour to edit, so the control must be disabled.
    EXPECT_FALSE(dialog.ColorControl().IsWindowEnabled());
  });
  ASSERT_EQ(editor.DoModal(), IDOK);
  const std::string strText = Read(m_root.Path() / "user/Gradients/X.SVG");
  // Exactly one of each: the edited gradient replaces its old text instead of being added beside
  // it, and its neighbour survives.
  EXPECT_EQ(Count(strText, "<linearGradient id=\"edit\""), 1) << strText;
  EXPECT_EQ(Count(strText, "<linearGradient id=\"keep\""), 1) << strText;
  EXPECT_EQ(Count(strText, "<stop"), 2) << strText;  // keep's two; edit has none
  EXPECT_EQ(Count(strText, "rgb(255,0,0)"), 0) << strText;
}

TEST_F(GradientEditorTest, AUsersGradientFileAsksForAnSvgFile) {
  WriteBlackToWhiteGradientFile("user/Gradients/mine.grd", "Grd");
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  ASSERT_EQ(GetGradientCache().GetCount(), 1);
  TComPtr<VIVectorObject> source = GetGradientCache().GetItem(0);
  const std::string strId = CFCStyleGradient::GetGradientId(source.Get());
  ASSERT_FALSE(strId.empty());
  std::string strOtherCase = strId;
  // Flips every letter, giving a name that differs from the id only by case. The cast to unsigned
  // char is needed because isupper is undefined for negative values.
  for (char& c : strOtherCase) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
  const fs::path target = m_root.Path() / "mine.svg";
  // The library's own name, in any case, is taken: refused, then another accepted.
  m_ui.ExpectMessageBox("not unique", IDOK);
  // The script first types the flipped name, which uses up the one message expected above, then a
  // free one. The dialog appears because the source is not in an SVG file.
  m_ui.ExpectFileDialogField(target.string(), {strOtherCase, "Copied"});
  CGradientEdit editor(GetGradientCache().GetFileOfResource(source.Get()), source.Get());
  ASSERT_TRUE(editor.IsPrepared());
  ExpectEditor(m_ui, nullptr);
  ASSERT_EQ(editor.DoModal(), IDOK);
  EXPECT_NE(Read(target).find("<linearGradient id=\"Copied\""), std::string::npos) << Read(target);
  // The gradient file loses the source once the copy is written: it held only that one.
  EXPECT_EQ(GetGradientCache().GetCount(), 1);
  // Its only gradient has moved to the copy, so the gradient file is removed, not left behind
  // empty.
  EXPECT_FALSE(fs::exists(m_root.Path() / "user/Gradients/mine.grd"));
}

// The shipped folder as installed, without write bits: its gradient is edited at once, and OK
// says that the shipped library is read-only and offers the user's own library under a free
// name; declined, the editor keeps the edit; accepted, the copy is stored there and the shipped
// files stay as they were, whatever their format.
TEST_F(GradientEditorTest, AShippedGradientIsOfferedToTheUsersOwnLibraryUnderANewName) {
  Write("data/Gradients/shipped.svg", Library(Linear("Metal", "#ff0000")));
  WriteBlackToWhiteGradientFile("data/Gradients/shipped.grd", "Duo");
  const auto shipped = {m_root.Path() / "data/Gradients", m_root.Path() / "data/Gradients/shipped.svg", m_root.Path() / "data/Gradients/shipped.grd"};
  // The folder loses its write bits as well as the files, so neither changing a file nor creating
  // a new one beside it can succeed there.
  for (const fs::path& path : shipped) fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  const std::string strSvg = Read(m_root.Path() / "data/Gradients/shipped.svg"), strGrd = Read(m_root.Path() / "data/Gradients/shipped.grd");
  ASSERT_EQ(GetGradientCache().Load(&CGradientCache::LoadPatterns()), 0);
  // One gradient from the SVG file and one from the gradient file; the loop below treats both
  // formats the same way.
  ASSERT_EQ(GetGradientCache().GetCount(), 2);
  const fs::path own = m_root.Path() / "user/Gradients/UserGradients.svg";
  for (int i = 0; i < 2; ++i) {
    TComPtr<VIVectorObject> source = GetGradientCache().GetItem(i);
    const std::string strName = CFCStyleGradient::GetGradientId(source.Get());
    CGradientEdit editor(GetGradientCache().GetFileOfResource(source.Get()), source.Get());
    ASSERT_TRUE(editor.IsPrepared());  // no file dialog
    // Two messages for the two times OK is pressed in the dialog: the first offer is declined, the
    // second accepted. The name offered is the source's own with _2 added, because the plain name
    // is taken by the shipped gradient.
    m_ui.ExpectMessageBox("shipped gradients are read-only", IDNO);
    m_ui.ExpectMessageBox("Save the edited gradient in your own library as \"" + strName + "_2\"?", IDYES);
    m_ui.ExpectDialog(VGradientSelect::IDD, [](CDialog& dialog) {
      auto& editor = static_cast<VGradientSelect&>(dialog);
      editor.Bar().SetSelectedStop(0);
      dialog.SendMessage(WM_COMMAND, VGradientSelect::IDC_DELETE);
      dialog.SendMessage(WM_COMMAND, IDOK);  // declined: stays open with the edit
      EXPECT_EQ(dialog.GetResult(), -1);
      // The declined offer must not undo the edit: one of the two stops is still gone when OK is
      // pressed again.
      EXPECT_EQ(editor.Bar().GetStops().size(), 1u);
      dialog.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
    EXPECT_EQ(editor.GetPath(), own.string());
    const std::string strOwn = Read(own);
    // The search leaves out the start of the tag name, so it finds linear and radial gradients
    // alike.
    const size_t nCopy = strOwn.find("Gradient id=\"" + strName + "_2\"");
    ASSERT_NE(nCopy, std::string::npos) << strOwn;
    // Counts only between the copy's start tag and its closing tag, since the own library holds
    // two copies by the second round. One stop is left of the original two.
    EXPECT_EQ(Count(strOwn.substr(nCopy, strOwn.find("Gradient>", nCopy) - nCopy), "<stop"), 1) << strOwn;
  }
  // Two shipped gradients and their two copies.
  EXPECT_EQ(GetGradientCache().GetCount(), 4);
  EXPECT_EQ(Read(m_root.Path() / "data/Gradients/shipped.svg"), strSvg);
  EXPECT_EQ(Read(m_root.Path() / "data/Gradients/shipped.grd"), strGrd);
  // Names are free ignoring case: the next copy of Metal is Metal_3.
  EXPECT_EQ(std::string(GetGradientCache().FreeName("METAL")), "METAL_3");
  // A name that nobody uses comes back unchanged, without a number.
  EXPECT_EQ(std::string(GetGradientCache().FreeName("Other")), "Other");
  // The owner's write bit is given back, because files cannot be deleted from a folder that lacks
  // it.
  for (const fs::path& path : shipped) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

}  // namespace PaintStyleTest_cpp
