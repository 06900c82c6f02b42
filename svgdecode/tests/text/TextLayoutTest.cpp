// Text runs measured with a glyph font (one glyph per character), the flow of tspan and tref
// runs after the text's own run, moving text by a translation, and one character's size.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/KPathFeed.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace TextLayoutTest_cpp {

namespace {

constexpr double kSize = 20;

class TextLayout : public decode_test::DecodeTest {
 protected:
  void SetUp() override {
    decode_test::DecodeTest::SetUp();
    ASSERT_TRUE(font.Get()) << "the test font is missing";
  }
  // Decodes a document whose root holds the element and answers the root's first child.
  TComPtr<VIVectorObject> Load(const std::string& element) {
    m_decoded = decode_test::DecodeSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"200\" height=\"200\">" + element + "</svg>");
    EXPECT_EQ(m_decoded.nResult, kResultOk);
    TComPtr<VIVectorObject> svg, first;
    m_decoded.root->GetChildAt(svg, 0);
    if (svg) svg->GetChildAt(first, 0);
    return first;
  }
  static TComPtr<VIVectorObject> Child(VIVectorObject* p, int i) {
    TComPtr<VIVectorObject> c;
    p->GetChildAt(c, i);
    return c;
  }
  double Width(const std::u16string& s) {
    CKRect r;
    KMeasureText(CKWString(s.c_str()), font, r);
    return r.right - r.left;
  }
  double Advance(char32_t c) { return font.GetGlyphMetrics(c)->advanceX; }

  CKGdiFontRef font{"Arial", kSize};
  decode_test::SDecoded m_decoded;
};

template <class T>
TComPtr<T> As(VIVectorObject* p) {
  TComPtr<T> out;
  out.QueryFrom(p);
  return out;
}

std::string XList(VIVectorObject* p) {
  TComPtr<VIVectorListOfCoordinatesValue> list = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(
      p->FindProperty(kAttrX, kPropertyKindAll).Get());
  std::string out;
  for (int i = 0; list && i < list->GetCount(); ++i) {
    TComPtr<VIVectorCoordinateValue> e;
    e.Attach(list->GetAt(i));
    CKLength l;
    e->GetLength(l);
    out += (i ? " " : "") + std::to_string(std::lround(l.Value() * 1000));
  }
  return out;
}

// Each character is one glyph: é is measured as U+00E9, a surrogate pair as its code point and
// an unpaired surrogate at the end as one replacement character, nothing past it.
TEST_F(TextLayout, MeasuresOneGlyphPerCharacter) {
  CKRect r;
  r.left = r.right = 7;
  r.top = r.bottom = 3;
  KMeasureText(CKWString(u""), font, r);
  EXPECT_EQ(7, r.left);
  EXPECT_EQ(3, r.bottom);
  // The last box ends at the pen plus its origin and advance.
  auto right = [&](const std::u16string& s) {
    CKRect box;
    KMeasureText(CKWString(s.c_str()), font, box);
    return box.right;
  };
  auto end = [&](char32_t c) { return Advance(U'a') + font.GetGlyphMetrics(c)->originX + Advance(c); };
  EXPECT_NEAR(end(0xE9), right(u"a\u00E9"), 1e-9);
  EXPECT_NEAR(end(0x1D11E), right(u"a\U0001D11E"), 1e-9);
  EXPECT_NEAR(end(0xFFFD), right(u"a\xD834"), 1e-9);
  // From the origin, the rectangle runs from the glyph tops down to the baseline.
  CKRect h;
  KMeasureText(CKWString(u"H"), font, h);
  EXPECT_NEAR(font.GetGlyphMetrics(U'H')->originY, h.top, 1e-9);
  EXPECT_EQ(0, h.bottom);
}

// A tspan placed at x 100 keeps its measured baseline and height: left 100, right 100 + w.
TEST_F(TextLayout, TspanRunSitsAtItsOwnPosition) {
  TComPtr<VIVectorObject> text = Load("<text><tspan x=\"100\">H</tspan></text>");
  TComPtr<VIVectorTspan> tspan = As<VIVectorTspan>(Child(text.Get(), 0).Get());
  ASSERT_TRUE(tspan);
  CKRect e;
  tspan->GetTextBounds(e, font);
  const double w = Width(u"H");
  EXPECT_NEAR(100, e.left, 1e-9);
  EXPECT_NEAR(100 + w, e.right, 1e-9);
  EXPECT_NEAR(0, e.bottom, 1e-9);
  EXPECT_NEAR(font.GetGlyphMetrics(U'H')->originY, e.top, 1e-9);
}

// The text's own run, then each tspan flowing after the pen (whole units) plus its first dx.
TEST_F(TextLayout, TspansFlowAfterTheOwnRun) {
  TComPtr<VIVectorObject> text =
      Load("<text x=\"10\" y=\"50\">Own<tspan dx=\"3\">Run</tspan><tspan>Next</tspan></text>");
  TComPtr<VIVectorText> t = As<VIVectorText>(text.Get());
  ASSERT_TRUE(t);
  // The own run is measured by the font from its first box, a tspan from the origin.
  const CKRect own0 = KFontTextBounds(CKWString(u"Own"), font);
  const double w0 = own0.right - own0.left, w1 = Width(u"Run");
  CKRect out;
  t->GetTextBounds(out, Child(text.Get(), 1).Get(), font);  // the first tspan
  EXPECT_NEAR(10, out.left, 1e-9);
  EXPECT_NEAR(10 + w0, out.right, 1e-9);
  EXPECT_NEAR(50, out.bottom, 1e-9);
  t->GetTextBounds(out, Child(text.Get(), 2).Get(), font);  // the second: the first's flow
  const double pen = std::trunc(std::trunc(10 + w0) + std::trunc(w1));
  EXPECT_NEAR(pen + 3, out.right, 1e-9);
  EXPECT_NEAR(pen - w1, out.left, 1e-9);
  EXPECT_NEAR(50, out.bottom, 1e-9);
  // A tspan without position starts where the own run ends.
  TComPtr<VIVectorTspan> first = As<VIVectorTspan>(Child(text.Get(), 1).Get());
  CKPoint p;
  ASSERT_EQ(0, first->GetFlowedPosition(p));
  CKGdiFontRef medium("Arial", 12);  // no font-size anywhere: the medium size
  CKRect own;
  medium.GetTextBounds(own, "Own");
  EXPECT_NEAR(10 + own.right - own.left, p.x, 1e-9);
  EXPECT_NEAR(50, p.y, 1e-9);
}

// One pass over the runs answers what GetTextBounds answers child by child, shifts past the
// 32-bit range included (the pen then stops at the range's edge).
TEST_F(TextLayout, RunFlowsInOnePassMatchEachChild) {
  TComPtr<VIVectorObject> text = Load(
      "<text x=\"10\" y=\"50\">Own<tspan dx=\"3\">Run</tspan>x<tspan x=\"40\">At</tspan>"
      "<tspan dy=\"3e9\">Far</tspan><tspan dx=\"-3e9\">Back</tspan><tspan>End</tspan></text>");
  TComPtr<VIVectorText> t = As<VIVectorText>(text.Get());
  ASSERT_TRUE(t);
  std::vector<std::pair<VIVectorObject*, CKRect>> flows;
  t->GetRunFlows(flows, font);
  ASSERT_EQ(5u, flows.size());  // the tspans, not the character data between them
  for (const auto& [pChild, rect] : flows) {
    CKRect one;
    t->GetTextBounds(one, pChild, font);
    EXPECT_EQ(one.left, rect.left);
    EXPECT_EQ(one.top, rect.top);
    EXPECT_EQ(one.right, rect.right);
    EXPECT_EQ(one.bottom, rect.bottom);
  }
  // After the run shifted down by 3e9 the next run starts on the saturated pen.
  EXPECT_NEAR(50 + 3e9, flows[3].second.bottom, 1.0);
  EXPECT_EQ(2147483647.0, flows[4].second.bottom);
}

TEST(TextLayoutNumbers, TruncToLongSaturates) {
  const struct {
    double v;
    LONG nWant;
  } cases[] = {{0.9, 0}, {-0.9, 0}, {3e9, 2147483647}, {-3e9, -2147483647 - 1}, {2147483647.5, 2147483647},
               {std::nan(""), 0}, {HUGE_VAL, 2147483647}, {-HUGE_VAL, -2147483647 - 1}, {-12.7, -12}};
  for (const auto& c : cases) EXPECT_EQ(c.nWant, KTruncToLong(c.v)) << c.v;
}

// A translation moves the positions (a text its whole list, a tspan without position is pinned
// where it flows); a rotation goes into the transform and leaves x and y alone.
TEST_F(TextLayout, TranslationMovesPositionsRotationDoesNot) {
  TComPtr<VIVectorObject> text = Load("<text x=\"10 20\" y=\"30\">ab<tspan>c</tspan><tspan x=\"7\" y=\"8\">d</tspan></text>");
  CKMatrix3x3 shift;
  shift.Translate(5, 0);
  ASSERT_EQ(0, As<VIVectorTransformableObject>(text.Get())->Transform(shift, false, nullptr));
  EXPECT_EQ("15000 25000", XList(text.Get()));
  // A line placed by its own x moves with the text; one that flows after it has none to move.
  EXPECT_EQ("12000", XList(Child(text.Get(), 2).Get()));
  EXPECT_EQ("", XList(Child(text.Get(), 1).Get()));

  TComPtr<VIVectorObject> flowing = Child(text.Get(), 1);
  CKPoint start;
  As<VIVectorTspan>(flowing.Get())->GetFlowedPosition(start);
  ASSERT_EQ(0, As<VIVectorTransformableObject>(flowing.Get())->Transform(shift, false, nullptr));
  double x = 0, y = 0;
  As<VIVectorTspan>(flowing.Get())->GetPosition(x, y, 0);
  EXPECT_NEAR(start.x + 5, x, 1e-9);
  EXPECT_NEAR(start.y, y, 1e-9);

  TComPtr<VIVectorObject> placed = Child(text.Get(), 2);
  CKMatrix3x3 turn;
  turn.RotateDegrees(30);
  ASSERT_EQ(0, As<VIVectorTransformableObject>(placed.Get())->Transform(turn, false, nullptr));
  EXPECT_EQ("12000", XList(placed.Get()));
  CKMatrix3x3 own;
  As<VIVectorTransformableObject>(placed.Get())->GetTransform(own);
  EXPECT_FALSE(own.IsIdentity());
}

// A move written into overrides (an undoable command's changes) cannot carry the changes of the
// text's lines: a text with lines placed by their own x or y takes it as a transform instead,
// which moves them all alike.
TEST_F(TextLayout, TranslationIntoOverridesOfATextWithPlacedLinesBecomesATransform) {
  TComPtr<VIVectorObject> text = Load("<text x=\"10\" y=\"30\">a<tspan x=\"10\" dy=\"28\">b</tspan></text>");
  CKMatrix3x3 shift;
  shift.Translate(5, 6);
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  ASSERT_EQ(0, As<VIVectorTransformableObject>(text.Get())->Transform(shift, false, overrides.Get()));
  EXPECT_EQ("10000", XList(text.Get()));
  EXPECT_EQ("10000", XList(Child(text.Get(), 1).Get()));
  ASSERT_TRUE(overrides->FindProperty(kAttrTransform, kPropertyKindAll));
  EXPECT_FALSE(overrides->FindProperty(kAttrX, kPropertyKindAll));

  // Without such lines the text's own x moves, as before.
  TComPtr<VIVectorObject> plain = Load("<text x=\"10\" y=\"30\">a<tspan dy=\"28\">b</tspan></text>");
  TComPtr<VIVectorProperties> plainOverrides;
  CVectorProperties::Create(plainOverrides);
  ASSERT_EQ(0, As<VIVectorTransformableObject>(plain.Get())->Transform(shift, false, plainOverrides.Get()));
  EXPECT_TRUE(plainOverrides->FindProperty(kAttrX, kPropertyKindAll));
  EXPECT_FALSE(plainOverrides->FindProperty(kAttrTransform, kPropertyKindAll));
}

TEST_F(TextLayout, FindInheritedFontTakesTheNearestOfEach) {
  TComPtr<VIVectorObject> g =
      Load("<g font-family=\"Outer\" font-size=\"30\"><text font-family=\"Inner, serif\"><tspan>x</tspan></text></g>");
  TComPtr<VIVectorObject> tspan = Child(Child(g.Get(), 0).Get(), 0);
  CString family;
  int size = -1;
  EXPECT_EQ(0, FindInheritedFont(tspan.Get(), family, size));
  EXPECT_EQ(std::string("Inner, serif"), static_cast<const char*>(family));
  EXPECT_EQ(30, size);
}

TEST_F(TextLayout, MeasureCharRoundsEachTerm) {
  EXPECT_EQ(0, MeasureChar(U'H', nullptr).cx);
  TComPtr<VIVectorObject> text = Load("<text font-family=\"Arial\" font-size=\"20\">H</text>");
  const SIZE s = MeasureChar(U'H', As<VIVectorProperties>(text.Get()).Get());
  const KGlyphMetrics* m = font.GetGlyphMetrics(U'H');
  EXPECT_EQ(std::lround(m->originX) + std::lround(m->advanceX), s.cx);
  EXPECT_EQ(std::lround(m->originY), s.cy);
  EXPECT_LT(s.cy, 0);  // the top lies above the baseline
}

// The bounds of a path element's d.
CKRect PathBounds(VIVectorObject* pPath) {
  CKRect box;
  TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(pPath->FindProperty(kAttrD, kPropertyKindAll).Get());
  if (!d) return box;
  std::unique_ptr<CVectorNodePathIterator> it(d->CreatePathIterator());
  KPathBounds(box, it.get(), nullptr);
  return box;
}

// The glyph outline's bounds at the pen.
CKRect GlyphBounds(const CKGdiFontRef& font, char32_t c, double px, double py) {
  CKRect box;
  CKGdiPath* p = font.GetGlyphOutline(c);
  VPathIterator* it = KMakePathIterator(p);
  const double m[9] = {1, 0, px, 0, 1, py, 0, 0, 1};
  KPathBounds(box, it, m);
  KReleaseIterator(it);
  p->Release();
  return box;
}

// A font size with a unit or a keyword resolves against the parent's size (20 here; medium 12
// with nothing above), and the unit context's em follows it.
TEST_F(TextLayout, FontSizesResolveAgainstTheParent) {
  struct SCase {
    const char* pszSize;
    double dExpected;
  };
  const SCase cases[] = {{"1.5em", 30},         {"50%", 10},       {"larger", 24},     {"smaller", 20 / 1.2},
                         {"x-large", 12 * 1.44}, {"xx-small", 12 / 1.728}, {"12pt", 16}, {"inherit", 20},
                         {"", 20},               {"7", 7}};
  for (const SCase& c : cases) {
    const std::string attribute = *c.pszSize ? std::string(" font-size=\"") + c.pszSize + "\"" : "";
    TComPtr<VIVectorObject> g = Load("<g font-size=\"20\"><text" + attribute + " x=\"2em\">a</text></g>");
    TComPtr<VIVectorObject> text = Child(g.Get(), 0);
    EXPECT_NEAR(c.dExpected, KFontSizeOf(text.Get()), 1e-9) << c.pszSize;
    double x = 0, y = 0;
    As<VIVectorText>(text.Get())->GetPosition(x, y, 0);
    EXPECT_NEAR(2 * c.dExpected, x, 1e-9) << c.pszSize;
  }
  TComPtr<VIVectorObject> top = Load("<text font-size=\"2em\">a</text>");
  EXPECT_NEAR(24, KFontSizeOf(top.Get()), 1e-9);
}

// "A B" gives two paths: A at the text's position, B after the advances of A and the space.
// The group keeps the paint and the font size; it and the paths lose the positions, the anchor
// and the character data.
TEST_F(TextLayout, ConvertsEachDrawnCharacterIntoAPath) {
  TComPtr<VIVectorObject> text =
      Load("<text x=\"10\" y=\"20\" fill=\"red\" font-family=\"Arial\" font-size=\"20\" text-anchor=\"start\">A B</text>");
  TComPtr<VIVectorObject> group;
  group.Attach(As<VIVectorTransformableObject>(text.Get())->ConvertToPath());
  ASSERT_TRUE(group);
  EXPECT_EQ(kTypeG, group->GetTypeId());
  ASSERT_EQ(2, group->GetChildCount());
  const double adv = Advance(U'A') + Advance(U' ');
  const CKRect a = PathBounds(Child(group.Get(), 0).Get()), b = PathBounds(Child(group.Get(), 1).Get());
  const CKRect ea = GlyphBounds(font, U'A', 10, 20), eb = GlyphBounds(font, U'B', 10 + adv, 20);
  EXPECT_NEAR(ea.left, a.left, 1e-6);
  EXPECT_NEAR(ea.bottom, a.bottom, 1e-6);
  EXPECT_NEAR(eb.left, b.left, 1e-6);
  EXPECT_NEAR(eb.top, b.top, 1e-6);
  EXPECT_TRUE(group->FindProperty(kAttrFill, kPropertyKindAll));
  EXPECT_TRUE(group->FindProperty(kAttrFontSize, kPropertyKindAll));
  for (int id : {kAttrX, kAttrY, kAttrTextAnchor}) EXPECT_FALSE(group->FindProperty(id, kPropertyKindAll)) << id;
  TComPtr<VIVectorObject> first = Child(group.Get(), 0);
  EXPECT_EQ(kTypePath, first->GetTypeId());
  EXPECT_EQ(1, first->GetPropertyCount(kPropertyKindAll)) << "the path has its d only";
  EXPECT_EQ(0, first->GetChildCount());
}

// One path per character: é is one glyph and so is a surrogate pair. A text converts the
// characters of its tspans too, in their places; a tspan converts its own, where the text puts
// them; a run that keeps no attribute of its own adds no group.
TEST_F(TextLayout, ConversionTakesWholeCharactersOfEveryRun) {
  TComPtr<VIVectorObject> text = Load(
      "<text font-size=\"20\" x=\"10\" y=\"30\">\xC3\xA9\xF0\x9D\x84\x9E<tspan text-anchor=\"end\">\xCE\xA9</tspan>"
      "<tspan fill=\"red\">B</tspan></text>");
  TComPtr<VIVectorObject> group;
  group.Attach(As<VIVectorTransformableObject>(text.Get())->ConvertToPath());
  ASSERT_TRUE(group);
  ASSERT_EQ(4, group->GetChildCount());
  EXPECT_EQ(kTypePath, Child(group.Get(), 2)->GetTypeId());
  TComPtr<VIVectorObject> red = Child(group.Get(), 3);
  EXPECT_EQ(kTypeG, red->GetTypeId());
  EXPECT_TRUE(red->FindProperty(kAttrFill, kPropertyKindAll));
  ASSERT_EQ(1, red->GetChildCount());
  const double dB = 10 + Advance(U'\u00E9') + Advance(U'\U0001D11E') + Advance(U'\u03A9');
  EXPECT_NEAR(GlyphBounds(font, U'B', dB, 30).left, PathBounds(Child(red.Get(), 0).Get()).left, 1e-6);

  TComPtr<VIVectorObject> tspanGroup;
  tspanGroup.Attach(As<VIVectorTransformableObject>(Child(text.Get(), 2).Get())->ConvertToPath());
  ASSERT_TRUE(tspanGroup);
  ASSERT_EQ(1, tspanGroup->GetChildCount());
  EXPECT_FALSE(tspanGroup->FindProperty(kAttrTextAnchor, kPropertyKindAll));
  EXPECT_NEAR(GlyphBounds(font, U'B', dB, 30).left, PathBounds(Child(tspanGroup.Get(), 0).Get()).left, 1e-6);

  TComPtr<VIVectorObject> only = Load("<text><tspan x=\"5\" y=\"9\">ab</tspan></text>");
  group.Attach(As<VIVectorTransformableObject>(only.Get())->ConvertToPath());
  ASSERT_TRUE(group);
  EXPECT_EQ(2, group->GetChildCount());
  TComPtr<VIVectorObject> blank = Load("<text>  </text>");
  EXPECT_EQ(nullptr, As<VIVectorTransformableObject>(blank.Get())->ConvertToPath());
}

}  // namespace

}  // namespace TextLayoutTest_cpp
