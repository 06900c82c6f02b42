// The text family as elements: character data, positions and shifts in user units, the text
// anchor, what each class answers (drawing, conversion, display name), textPath's start
// offset and the glyph elements' number pairs.

#include <string>
#include <vector>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/tests/ElementTestSupport.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/text/CVectorAltGlyph.h"
#include "svgdecode/text/CVectorGlyph.h"
#include "svgdecode/text/CVectorTextPath.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTextAnchorValue.h"

namespace element_test {
namespace TextElementTest_cpp {
namespace {

using tree_test::AddValueProperty;

// Gives the element a list of coordinates (x, y) or lengths (dx, dy) with the entries.
void SetList(VIVectorObject* p, int nAttributeId, std::vector<CKLength> entries) {
  // The property set is where the list gets attached; the element is reached through it and not
  // changed directly.
  TComPtr<VIVectorProperties> set = As<VIVectorProperties>(p);
  // Positions and shifts are stored as different value classes, so the attribute decides which
  // list is created. An attribute other than x or y gets a list of lengths.
  if (nAttributeId == kAttrX || nAttributeId == kAttrY) {
    auto list = AddValueProperty<VIVectorListOfCoordinatesValue>(set.Get(), nAttributeId, 69);
    for (const CKLength& e : entries) list->AppendLength(e);
  } else {
    auto list = AddValueProperty<VIVectorListOfLengthsValue>(set.Get(), nAttributeId, 71);
    for (const CKLength& e : entries) list->AppendLength(e);
  }
}

// Reads a position list back with its units untouched, so a test can tell a kept unit from a
// converted one. It queries the coordinate list and therefore suits x and y, not dx and dy.
std::vector<CKLength> ListOf(VIVectorObject* p, int nAttributeId) {
  TComPtr<VIVectorListOfCoordinatesValue> list = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(
      As<VIVectorProperties>(p)->FindProperty(nAttributeId, kPropertyKindAll).Get());
  std::vector<CKLength> out;
  // Without a list the condition fails at once and the result is empty.
  for (int i = 0; list && i < list->GetCount(); ++i) {
    TComPtr<VIVectorCoordinateValue> entry;
    // GetAt hands over a reference of its own. Attach takes it without adding another, so the
    // entry is released once, when the pointer goes out of scope.
    entry.Attach(list->GetAt(i));
    CKLength l;
    out.push_back(entry->GetLength(l));
  }
  return out;
}

std::string TextOf(VIVectorObject* p) {
  CKWString text;
  As<VIVectorTextNode>(p)->GetText(text);
  // Copies the text before the local string is destroyed. The result is UTF-8, as the expected
  // "\xC3\xA9" for U+00E9 shows.
  return std::string(text.AsCString());
}

class TextElement : public ElementTest {};

// Counts the text drawing requests besides what the recording engine keeps.
class CTextEngine : public tree_test::CRecordingEngine {
 public:
  // The comma expression counts the call and then returns 0, the success code that the drawing
  // test expects back from RenderChildren.
  int DrawText(VIVectorText*) override { return ++nTextDraws, 0; }
  int DrawTspan(VIVectorTspan*) override { return ++nTextDraws, 0; }
  int DrawTref(VIVectorTref*) override { return ++nTextDraws, 0; }
  int nTextDraws = 0;
};

// GetText trims both ends and folds inner runs, so "  a \t b  " reads as "a b". CollapseWhitespace
// keeps one blank where a run stood at an end, so "\tA\n\n  B " becomes " A B ".
TEST_F(TextElement, GetTextFoldsWhiteSpaceAndCollapseKeepsOneSpaceAtEachEnd) {
  TComPtr<VIVectorObject> text = Make(kTypeText);
  As<VIVectorTextNode>(text.Get())->SetText(CKWString(u"  a \t b  "));
  EXPECT_EQ(TextOf(text.Get()), "a b");
  const CKWString folded =
      As<VIVectorText>(text.Get())->CollapseWhitespace(CKWString(u"\tA\n\n  B "));
  // Built from pointer and length, so the comparison covers every UTF-16 unit, the blanks at the
  // ends included.
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(folded), folded.GetLength()), u" A B ");
  // A surrogate pair passes whole.
  const CKWString astral = As<VIVectorText>(text.Get())->CollapseWhitespace(CKWString(u"\U0001D11E  x"));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(astral), astral.GetLength()), u"\U0001D11E x");
}

TEST_F(TextElement, AddTextAppendsToTrailingCharacterDataElseAddsANode) {
  TComPtr<VIVectorObject> tspan = Make(kTypeTspan);
  TComPtr<VIVectorTextNode> node = As<VIVectorTextNode>(tspan.Get());
  node->AddText(CKWString(u"ab"));
  node->AddText(CKWString(u"c\u00E9"));
  // The second call extended the character data made by the first, so there is still one child.
  EXPECT_EQ(tspan->GetChildCount(), 1);
  EXPECT_EQ(TextOf(tspan.Get()), "abc\xC3\xA9");
  // With an element as the last child, the next AddText can no longer extend the earlier text and
  // has to add a third child.
  Link(tspan.Get(), Make(kTypeTspan).Get());
  node->AddText(CKWString(u"d"));
  EXPECT_EQ(tspan->GetChildCount(), 3);
  EXPECT_EQ(TextOf(tspan.Get()), "abc\xC3\xA9" "d");
  // A clone's text node works on the clone.
  TComPtr<VIVectorObject> clone;
  clone.Attach(static_cast<VIVectorObject*>(KQueryInterface<VIVectorObject>(tspan->Clone())));
  ASSERT_TRUE(clone);
  // Clone's result and the interface query each account for one reference. Attach took over one of
  // them, and this gives back the other.
  clone->Release();
  As<VIVectorTextNode>(clone.Get())->SetText(CKWString(u"z"));
  EXPECT_EQ(TextOf(clone.Get()), "z");
  // Setting the clone's text must leave the original's three children alone.
  EXPECT_EQ(tspan->GetChildCount(), 3);
}

// A tspan treats the two kinds of absence differently: without the attribute the output becomes 0,
// but with a list that is too short the output is left as it was.
TEST_F(TextElement, TspanPositionReadsEntriesAndZeroWithoutAnAttribute) {
  TComPtr<VIVectorObject> tspan = Make(kTypeTspan);
  SetList(tspan.Get(), kAttrX, {{10, kUnitNone}, {20, kUnitNone}, {30, kUnitNone}});
  TComPtr<VIVectorTspan> span = As<VIVectorTspan>(tspan.Get());
  double x = -1, y = -1;
  span->GetPosition(x, y, 1);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 0);
  x = y = -1;
  // Index 5 lies past the three x entries, so x keeps -1, while y has no attribute at all and is
  // set to 0.
  span->GetPosition(x, y, 5);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0);
  // A text leaves the output where it has no y.
  TComPtr<VIVectorObject> text = Make(kTypeText);
  // An unlikely start value shows whether the call wrote to the outputs.
  x = y = -7;
  As<VIVectorText>(text.Get())->GetPosition(x, y, 0);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);
}

TEST_F(TextElement, TextSetPositionAtMinusOneMovesTheWholeListKeepingUnits) {
  TComPtr<VIVectorObject> text = Make(kTypeText);
  SetList(text.Get(), kAttrX, {{10, kUnitMm}, {20, kUnitMm}});
  // Index -1 moves the list as a whole: the first entry lands on 100 user units and the second
  // keeps its distance. The 10 mm between them are 10 * 96 / 25.4, about 37.8 units.
  As<VIVectorText>(text.Get())->SetPosition(100, 5, -1, nullptr);
  const std::vector<CKLength> xs = ListOf(text.Get(), kAttrX);
  ASSERT_EQ(xs.size(), 2u);
  // The new position is given in user units but stored back in millimetres, the unit the entries
  // already had.
  EXPECT_EQ(xs[0].Unit(), kUnitMm);
  EXPECT_EQ(xs[1].Unit(), kUnitMm);
  double x0 = 0, x1 = 0, y = 0;
  As<VIVectorText>(text.Get())->GetPosition(x0, y, 0);
  As<VIVectorText>(text.Get())->GetPosition(x1, y, 1);
  EXPECT_NEAR(x0, 100, 1e-9);
  EXPECT_NEAR(x1 - x0, 10 * 96 / 25.4, 1e-6);  // 10 mm apart, as before
  // y had no list: one was made, seeded at 0 px and then set.
  EXPECT_NEAR(y, 5, 1e-9);
  // Another index sets that entry only when it exists.
  As<VIVectorText>(text.Get())->SetPosition(1, 1, 4, nullptr);
  // The list has two entries, so index 4 changes nothing and is not appended, in contrast to a
  // tspan.
  EXPECT_EQ(ListOf(text.Get(), kAttrX).size(), 2u);
}

// Unlike text, a tspan appends when the index lies past the end. Index 3 on a one-entry list
// therefore lands at index 1, and the later call for index 0 replaces the 4 with 8.
TEST_F(TextElement, TspanSetPositionReplacesOrAppendsInUserUnits) {
  TComPtr<VIVectorObject> tspan = Make(kTypeTspan);
  TComPtr<VIVectorTspan> span = As<VIVectorTspan>(tspan.Get());
  span->SetPosition(4, 5, 0, nullptr);
  span->SetPosition(6, 7, 3, nullptr);
  span->SetPosition(8, 9, 0, nullptr);
  const std::vector<CKLength> xs = ListOf(tspan.Get(), kAttrX);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(xs[0].Value(), 8);
  EXPECT_EQ(xs[0].Unit(), kUnitNone);
  EXPECT_EQ(xs[1].Value(), 6);
  EXPECT_EQ(ListOf(tspan.Get(), kAttrY).size(), 2u);
}

// Without a list the two getters differ: GetFirstDx writes 0 and GetLastDx leaves its output
// alone, so callers of the latter must initialise it.
TEST_F(TextElement, ShiftsReadFirstAndLastEntries) {
  TComPtr<VIVectorObject> tspan = Make(kTypeTspan);
  TComPtr<VIVectorTspan> span = As<VIVectorTspan>(tspan.Get());
  double d = 9;
  span->GetFirstDx(d);
  EXPECT_EQ(d, 0);
  d = 9;
  span->GetLastDx(d);
  EXPECT_EQ(d, 9);
  EXPECT_FALSE(span->GetDxList());
  SetList(tspan.Get(), kAttrDx, {{3, kUnitNone}, {1, kUnitIn}});
  span->GetFirstDx(d);
  EXPECT_EQ(d, 3);
  span->GetLastDx(d);
  // The last entry is 1 inch, read as 96 user units.
  EXPECT_NEAR(d, 96, 1e-9);
  VIVectorListOfLengthsValue* pList = span->GetDxList();
  ASSERT_TRUE(pList);
  EXPECT_EQ(pList->GetCount(), 2);
  // GetDxList returns a raw pointer with a reference that the caller has to give back.
  pList->Release();
}

// The anchor is set on the group alone. The text reports it when inheritance is asked for, and
// otherwise falls back to start, still with result 0.
TEST_F(TextElement, TextAnchorIsInheritedOnlyWhenAsked) {
  TComPtr<VIVectorObject> group = Make(kTypeG);
  TComPtr<VIVectorObject> text = Make(kTypeText);
  Link(group.Get(), text.Get());
  auto anchor = AddValueProperty<VIVectorTextAnchorValue>(As<VIVectorProperties>(group.Get()).Get(),
                                                          kAttrTextAnchor, 93);
  anchor->SetValue(kTextAnchorEnd);
  TComPtr<VIVectorText> t = As<VIVectorText>(text.Get());
  int nCode = -1;
  EXPECT_EQ(t->GetTextAnchor(nCode, true), 0);
  EXPECT_EQ(nCode, kTextAnchorEnd);
  EXPECT_EQ(t->GetTextAnchor(nCode, false), 0);
  EXPECT_EQ(nCode, kTextAnchorStart);
  // Gives the text an anchor of its own, which is then found without looking at the group.
  EXPECT_EQ(t->SetTextAnchor(kTextAnchorMiddle, nullptr), 0);
  EXPECT_EQ(t->GetTextAnchor(nCode, false), 0);
  EXPECT_EQ(nCode, kTextAnchorMiddle);
}

// Describes one class of the text family by its answers. bDraws covers both the element's own
// drawing hook and the drawing of its children, as the two go together in the test.
struct SFamilyCase {
  EVObjectType nType;
  VectorInterfaceId nOwnInterface;  // 0: none
  bool bConverts;
  bool bDraws;
  const char* pszName;
};

class TextFamily : public ElementTest, public ::testing::WithParamInterface<SFamilyCase> {};

TEST_P(TextFamily, AnswersItsInterfacesDrawsAndConvertsAsItsClassDoes) {
  const SFamilyCase& c = GetParam();
  TComPtr<VIVectorObject> element = Make(c.nType);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetTypeId(), c.nType);
  if (c.nOwnInterface) {
    void* pOwn = element->QueryInterfaceById(c.nOwnInterface);
    // A null answer does not stop the test, so the release below is made only when the query
    // succeeded and took a reference.
    EXPECT_TRUE(pOwn);
    // The query took its reference on the element, so it is given back through the element and not
    // through the untyped pointer.
    if (pOwn) element->Release();
  }
  EXPECT_EQ(As<VIVectorTransformableObject>(element.Get())->CanConvertToPath(), c.bConverts);
  // Named by tag even with an id.
  auto id = AddValueProperty<VIVectorStringValue>(As<VIVectorProperties>(element.Get()).Get(), kAttrId, 87);
  // The id is set so that the name check can tell a class that answers with its tag from one that
  // answers with its id.
  if (id) id->SetString("named");
  EXPECT_EQ(std::string(DisplayName(element.Get())), c.pszName);
  // Drawing: the element's own hook, and a child below it, reach the engine only when it draws.
  Link(element.Get(), Make(kTypeRect).Get());
  CTextEngine engine;
  // Classes that draw nothing still report success, so the result cannot tell the two groups
  // apart; the counts below do.
  EXPECT_EQ(As<VIVectorRender>(element.Get())->RenderChildren(&engine, true), 0);
  // The recording engine notes the child rect here, while the element's own text call is counted
  // separately in nTextDraws.
  EXPECT_EQ(engine.draws.size(), c.bDraws ? 1u : 0u);
  EXPECT_EQ(engine.nTextDraws, c.bDraws ? 1 : 0);
}

// Text, tspan and tref both draw and convert to a path; the other classes do neither. The last two
// rows have no interface of their own to check, and their display name comes from the id, not from
// a tag.
INSTANTIATE_TEST_SUITE_P(
    Classes, TextFamily,
    ::testing::Values(SFamilyCase{kTypeText, 154, true, true, "text"},
                      SFamilyCase{kTypeTspan, 156, true, true, "tspan"},
                      SFamilyCase{kTypeTref, 157, true, true, "tref"},
                      SFamilyCase{kTypeTextPath, 155, false, false, "textPath"},
                      SFamilyCase{kTypeAltGlyph, 5, false, false, "altGlyph"},
                      SFamilyCase{kTypeAltGlyphDef, 6, false, false, "altGlyphDef"},
                      SFamilyCase{kTypeAltGlyphItem, 7, false, false, "altGlyphItem"},
                      SFamilyCase{kTypeGlyph, 65, false, false, "glyph"},
                      SFamilyCase{kTypeGlyphRef, 66, false, false, "glyphRef"},
                      SFamilyCase{kTypeCharacter, 0, false, false, "named"},
                      SFamilyCase{kTypeTextLine, 0, false, false, "named"}));

// Without the attribute both outputs keep what the caller put there. Once set, the offset comes
// back as stored: 12 percent reads as 12 with kUnitPercent and is not resolved against a path
// length.
TEST_F(TextElement, TextPathStartOffsetReadsBackNumberAndUnit) {
  TComPtr<VIVectorObject> element = Make(kTypeTextPath);
  TComPtr<VIVectorTextPath> path = As<VIVectorTextPath>(element.Get());
  double d = 5;
  int nUnit = 3;
  path->GetStartOffset(d, nUnit);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(nUnit, 3);
  path->SetStartOffset(12, kUnitPercent);
  path->GetStartOffset(d, nUnit);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(nUnit, kUnitPercent);
}

TEST_F(TextElement, GlyphPairsRoundTripAndGettersLeaveTheElementAlone) {
  TComPtr<VIVectorObject> element = Make(kTypeGlyphRef);
  TComPtr<VIVectorGlyphRef> ref = As<VIVectorGlyphRef>(element.Get());
  TComPtr<VIVectorProperties> set = As<VIVectorProperties>(element.Get());
  double a = 1, b = 2;
  ref->GetOffset(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Reading must not create the property it looks for, as an added one would change what the
  // element holds.
  EXPECT_EQ(set->GetPropertyCount(kPropertyKindAll), 0);
  ref->SetOffset(3, 4, nullptr);
  ref->GetOffset(a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);

  TComPtr<VIVectorObject> glyph = Make(kTypeGlyph);
  TComPtr<VIVectorGlyph> g = As<VIVectorGlyph>(glyph.Get());
  // The outputs are not compared here; the call is made to show that this getter adds no property
  // either.
  g->GetAdvance(a, b);
  EXPECT_EQ(As<VIVectorProperties>(glyph.Get())->GetPropertyCount(kPropertyKindAll), 0);
  g->SetVertOrigin(7, 8, nullptr);
  g->GetVertOrigin(a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
}

// The move adds one difference to each entry: 10 - 1 = 9, so 1, 2, 3 become 10, 11, 12. Writing 10
// into every entry would lose the spacing of the glyphs.
TEST_F(TextElement, AltGlyphMovesItsWholeListAsTextDoes) {
  TComPtr<VIVectorObject> element = Make(kTypeAltGlyph);
  SetList(element.Get(), kAttrX, {{1, kUnitNone}, {2, kUnitNone}, {3, kUnitNone}});
  As<VIVectorAltGlyph>(element.Get())->SetPosition(10, 0, -1, nullptr);
  const std::vector<CKLength> xs = ListOf(element.Get(), kAttrX);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_EQ(xs[0].Value(), 10);
  EXPECT_EQ(xs[1].Value(), 11);
  EXPECT_EQ(xs[2].Value(), 12);
}

}  // namespace
}  // namespace TextElementTest_cpp
}  // namespace element_test
