// Decoding whole SVG documents: the tree, the problems and the load result.

#include <cstdio>
#include <fstream>

#include "DecodeTestSupport.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"

namespace decode_test {
namespace DecodeSvgTest_cpp {
namespace {

constexpr char kSvgOpen[] = "<svg xmlns='http://www.w3.org/2000/svg'>";

std::string Svg(const std::string& body) { return kSvgOpen + body + "</svg>"; }


// Looks for the code and the exact detail, ignoring position and order. Where order or the total
// matters, the tests read the problem list directly.
bool HasProblemIn(const SDecoded& d, int nCode, const std::string& detail) {
  for (const SProblem& p : d.problems)
    if (p.nCode == nCode && p.detail == detail) return true;
  return false;
}

using DecodeSvg_ = DecodeTest;

TEST_F(DecodeSvg_, PlainDocumentBuildsTheTree) {
  // The comment before the root becomes a child of the document, so svg is child 1 and not 0. The
  // title's text is expected with its outer white space gone and inner runs reduced to one space:
  // " A  title" plus a newline gives "A title".
  const SDecoded d = DecodeSvg(
      "<?xml version='1.0'?>\n<!-- lead -->\n" +
      Svg("<title> A  title\n</title><g id='g1'><rect width='5' height='6'/>"
          "<!--c--><?pi data?></g>"));
  ASSERT_EQ(kResultOk, d.nResult) << Dump(d.problems);
  EXPECT_TRUE(d.problems.empty()) << Dump(d.problems);
  EXPECT_EQ("#comment svg", ChildTags(d.root.Get()));
  TComPtr<VIVectorObject> svg = ChildAt(d.root.Get(), {1});
  EXPECT_EQ("title g", ChildTags(svg.Get()));
  TComPtr<VIVectorTextNode> title;
  title.QueryFrom(ChildAt(svg.Get(), {0}).Get());
  // Has to be an ASSERT: the query leaves the pointer empty if the node does not offer the
  // interface, and the next lines call through it.
  ASSERT_TRUE(title);
  CKWString text;
  title->GetText(text);
  EXPECT_EQ("A title", Narrow(text));
  TComPtr<VIVectorObject> g = ChildAt(svg.Get(), {1});
  EXPECT_EQ("rect #comment #PI", ChildTags(g.Get()));
  EXPECT_TRUE(g->FindProperty(kAttrId, kPropertyKindAttribute));
  // Parent links run up to the document.
  TComPtr<VIVectorObject> parent;
  ChildAt(g.Get(), {0})->GetParent(parent);
  EXPECT_EQ(g.Get(), parent.Get());
}

TEST_F(DecodeSvg_, DocTypeBecomesTheFirstChild) {
  struct SCase { const char* pszDecl; int nStatus; };
  // Status 1 needs the file name svg10.dtd, in any letter case and after any folder; xsvg10.dtd
  // shows that matching only the end of the name is not enough. A public id for SVG 1.1 gives -1
  // even with the right file name.
  const SCase cases[] = {
      {"<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' "
       "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>", 1},
      {"<!DOCTYPE svg SYSTEM 'C:\\dtd\\SVG10.DTD'>", 1},
      {"<!DOCTYPE svg SYSTEM '/usr/share/xsvg10.dtd'>", -1},
      {"<!DOCTYPE svg SYSTEM 'svg10.dtd'>", 1},
      {"<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'svg10.dtd'>", -1},
  };
  for (const SCase& c : cases) {
    const SDecoded d = DecodeSvg(std::string(c.pszDecl) + Svg("<g/>"));
    ASSERT_EQ(kResultOk, d.nResult) << c.pszDecl << "\n" << Dump(d.problems);
    EXPECT_EQ("#doctype svg", ChildTags(d.root.Get()));
    TComPtr<VIVectorDocumentType> type;
    type.QueryFrom(ChildAt(d.root.Get(), {0}).Get());
    ASSERT_TRUE(type);
    EXPECT_EQ("svg", Narrow(type->GetName()));
    EXPECT_EQ(c.nStatus, type->GetDtdStatus()) << c.pszDecl;
    EXPECT_TRUE(type->GetInternalSubset().IsEmpty());
  }
  // Both ids have to come back exactly as the document wrote them.
  const SDecoded d = DecodeSvg(
      "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' 'http://example.invalid/svg10.dtd'>" +
      Svg(""));
  TComPtr<VIVectorDocumentType> type;
  type.QueryFrom(ChildAt(d.root.Get(), {0}).Get());
  ASSERT_TRUE(type);
  EXPECT_EQ("-//W3C//DTD SVG 1.0//EN", Narrow(type->GetPublicId()));
  EXPECT_EQ("http://example.invalid/svg10.dtd", Narrow(type->GetSystemId()));
}

TEST_F(DecodeSvg_, ARootOtherThanSvgFailsTheLoad) {
  const SDecoded html = DecodeSvg("<!DOCTYPE html><html/>");
  EXPECT_EQ(kResultXmlParseErrors, html.nResult);
  // Uses at(0), which throws on an empty list, so a missing problem fails the test and does not
  // read past the end.
  EXPECT_EQ(577, html.problems.at(0).nCode);
  EXPECT_EQ("html", html.problems.at(0).detail);

  // A foreign root fails even with an svg inside it, and element names are case-sensitive, so SVG
  // is refused as well. In each case the document is left without children.
  for (const char* pszDoc : {"<g/>", "<blink><svg/></blink>", "<SVG/>"}) {
    const SDecoded d = DecodeSvg(pszDoc);
    EXPECT_EQ(kResultXmlParseErrors, d.nResult) << pszDoc;
    ASSERT_FALSE(d.problems.empty()) << pszDoc;
    EXPECT_EQ(577, d.problems[0].nCode) << pszDoc;
    EXPECT_EQ(0, d.root->GetChildCount()) << pszDoc;
  }
}

TEST_F(DecodeSvg_, VersionAndViewBoxAreChecked) {
  // The next test repeats the version and viewBox checks without this call, so both have to be
  // kept in step when an expected answer changes.
  UseSyntaxDoubles();
  const SDecoded v11 = DecodeSvg("<svg version='1.1'><g/></svg>");
  EXPECT_EQ(kResultXmlParseErrors, v11.nResult);
  ASSERT_EQ(1u, v11.problems.size()) << Dump(v11.problems);
  EXPECT_EQ(571, v11.problems[0].nCode);
  EXPECT_EQ("only SVG 1.0 files are read; this file is version 1.1", v11.problems[0].detail);

  // Accepted although it is not exactly 1.0: the version is judged as a number with some
  // tolerance, not as text.
  const SDecoded close = DecodeSvg("<svg version='1.0000001'/>");
  EXPECT_EQ(kResultOk, close.nResult) << Dump(close.problems);

  // Three numbers where a viewBox needs four: the problem is reported, but the load succeeds and
  // the content stays. The detail is written from the numbers read, so 1e3 appears as 1000.
  const SDecoded three = DecodeSvg("<svg viewBox='0 0.5 1e3'><rect width='1' height='1'/></svg>");
  EXPECT_EQ(kResultOk, three.nResult);
  ASSERT_EQ(1u, three.problems.size()) << Dump(three.problems);
  EXPECT_EQ(573, three.problems[0].nCode);
  EXPECT_EQ("viewBox=\"0 0.5 1000\"", three.problems[0].detail);
  EXPECT_EQ("rect", ChildTags(RootSvg(three).Get()));

  const SDecoded onlyViewBox = DecodeSvg("<svg viewBox='0 0 10 20'/>");
  EXPECT_EQ(kResultOk, onlyViewBox.nResult);
  EXPECT_TRUE(onlyViewBox.problems.empty()) << Dump(onlyViewBox.problems);

  // A negative width on the svg itself fails the whole load, unlike one on a rect or image, which
  // is reported and replaced by zero.
  const SDecoded negative = DecodeSvg("<svg width='-1'/>");
  EXPECT_EQ(kResultXmlParseErrors, negative.nResult);
  EXPECT_TRUE(HasProblemIn(negative, 572, "svg"));
}

TEST_F(DecodeSvg_, TheRealSyntaxesGiveTheSameAnswers) {
  const SDecoded v11 = DecodeSvg("<svg version='1.1'/>");
  EXPECT_EQ(kResultXmlParseErrors, v11.nResult);
  EXPECT_TRUE(HasProblemIn(v11, 571, "only SVG 1.0 files are read; this file is version 1.1")) << Dump(v11.problems);
  const SDecoded three = DecodeSvg("<svg viewBox='0 0 10'/>");
  EXPECT_EQ(kResultOk, three.nResult);
  EXPECT_TRUE(HasProblemIn(three, 573, "viewBox=\"0 0 10\"")) << Dump(three.problems);
  const SDecoded refs = DecodeSvg(std::string(kSvgOpen) +
                                  "<use xlink:href='#later'/>\n<use xlink:href='#none'/>"
                                  "<g id='later'/></svg>");
  EXPECT_EQ(kResultOk, refs.nResult);
  ASSERT_EQ(1u, refs.problems.size()) << Dump(refs.problems);
  EXPECT_EQ(580, refs.problems[0].nCode);
  EXPECT_EQ(2, refs.problems[0].nLine);
}

TEST_F(DecodeSvg_, NegativeShapeLengthsBecomeZero) {
  UseSyntaxDoubles();
  const SDecoded d = DecodeSvg(Svg("<rect width='-5px' height='2'/><image xlink:href='a.png' "
                                   "width='-3' height='1'/>"));
  EXPECT_EQ(kResultOk, d.nResult);
  // The detail carries a space before the value although the document has none, so the expected
  // text must keep it.
  EXPECT_TRUE(HasProblemIn(d, 573, "width=\" -5px\"")) << Dump(d.problems);
  EXPECT_TRUE(HasProblemIn(d, 573, "width=\" -3\"")) << Dump(d.problems);
  TComPtr<VIVectorLengthValue> width = KQueryPropertyValue<VIVectorLengthValue>(
      ChildAt(RootSvg(d).Get(), {0})->FindProperty(kAttrWidth, kPropertyKindAttribute).Get());
  ASSERT_TRUE(width);
  // The stored length is plain zero: neither the sign nor the px unit of '-5px' remains.
  EXPECT_EQ(0.0, width->GetValue());
  EXPECT_EQ(0, width->GetUnit());
}

TEST_F(DecodeSvg_, ShapesWithoutTheirDataFailTheLoad) {
  const SDecoded path = DecodeSvg(Svg("<path/>"));
  EXPECT_EQ(kResultXmlParseErrors, path.nResult);
  // One missing attribute gives two problems in a fixed order: first the absent d, then the path
  // element itself, refused for lack of it.
  ASSERT_EQ(2u, path.problems.size()) << Dump(path.problems);
  EXPECT_EQ(573, path.problems[0].nCode);
  EXPECT_EQ("d=\"...\"", path.problems[0].detail);
  EXPECT_EQ(572, path.problems[1].nCode);
  EXPECT_EQ("path", path.problems[1].detail);
  // A use without xlink:href fails the load too, but under its own code and with the attribute's
  // name as the detail.
  const SDecoded use = DecodeSvg(Svg("<use/>"));
  EXPECT_EQ(kResultXmlParseErrors, use.nResult);
  EXPECT_TRUE(HasProblemIn(use, 579, "xlink:href"));
  // Data kept as text (a syntax not read yet) is enough.
  EXPECT_EQ(kResultOk, DecodeSvg(Svg("<path d='M0 0L1 1'/><polygon points='0,0 1,1'/>")).nResult);
}

TEST_F(DecodeSvg_, ReferencesResolveAtTheEndOfTheirSvg) {
  UseSyntaxDoubles();
  // The rect comes after the use that names it, so the reference can only be settled once the rest
  // of the svg has been read.
  const SDecoded later = DecodeSvg(Svg("<use xlink:href='#r'/><rect id='r' width='1' height='1'/>"));
  EXPECT_EQ(kResultOk, later.nResult);
  EXPECT_TRUE(later.problems.empty()) << Dump(later.problems);
  TComPtr<VIVectorStringValue> href = KQueryPropertyValue<VIVectorStringValue>(
      ChildAt(RootSvg(later).Get(), {0})->FindProperty(kAttrXlinkHref, kPropertyKindAttribute).Get());
  ASSERT_TRUE(href);
  // The value is stored without the leading '#', while a problem about an unresolved reference
  // shows it with the '#'.
  EXPECT_EQ("r", std::string(href->GetString()));

  const SDecoded never = DecodeSvg(std::string(kSvgOpen) + "\n<g>\n\n<use xlink:href='#nope'/>" +
                                   "</g>\n<rect id='Nope' width='1' height='1'/></svg>");
  EXPECT_EQ(kResultOk, never.nResult);
  ASSERT_EQ(1u, never.problems.size()) << Dump(never.problems);
  EXPECT_EQ(580, never.problems[0].nCode);
  EXPECT_EQ(4, never.problems[0].nLine);

  // A nested svg hands what it cannot resolve to the enclosing svg, which resolves it against
  // the whole document at its end; the outer svg learns the nested ids. A reference neither
  // defines is reported once, where it was made.
  const SDecoded nested = DecodeSvg(Svg(
      "<svg><use xlink:href='#outer'/><rect id='inner' width='1' height='1'/></svg>"
      "<use xlink:href='#inner'/><rect id='outer' width='1' height='1'/>"));
  EXPECT_TRUE(nested.problems.empty()) << Dump(nested.problems);
  // Index path {0, 0}: the nested svg is the first child of the root, and its use is the first
  // child in turn.
  TComPtr<VIVectorStringValue> outer = KQueryPropertyValue<VIVectorStringValue>(
      ChildAt(RootSvg(nested).Get(), {0, 0})->FindProperty(kAttrXlinkHref, kPropertyKindAttribute).Get());
  ASSERT_TRUE(outer);
  EXPECT_EQ("outer", std::string(outer->GetString()));
  const SDecoded missing = DecodeSvg(std::string(kSvgOpen) + "\n<svg>\n<use xlink:href='#nope'/></svg></svg>");
  ASSERT_EQ(1u, missing.problems.size()) << Dump(missing.problems);
  EXPECT_EQ(580, missing.problems[0].nCode);
  EXPECT_EQ("#nope", missing.problems[0].detail);
  EXPECT_EQ(3, missing.problems[0].nLine);
}

TEST_F(DecodeSvg_, DuplicateIdsAreRefused) {
  // Five ids but only two problems: the second a and the one in the nested svg. The id A counts as
  // a different one.
  const SDecoded d = DecodeSvg(Svg("<g id='a'/><g id='a'/><g id='A'/><svg><g id='a'/></svg>"));
  EXPECT_EQ(kResultOk, d.nResult);
  ASSERT_EQ(2u, d.problems.size()) << Dump(d.problems);
  EXPECT_EQ(573, d.problems[0].nCode);
  EXPECT_EQ("id=\"a\"", d.problems[0].detail);
  TComPtr<VIVectorObject> svg = RootSvg(d);
  EXPECT_TRUE(ChildAt(svg.Get(), {0})->FindProperty(kAttrId, kPropertyKindAll));
  // The later element stays in the tree and loses only its id, so the first holder of the name
  // keeps it.
  EXPECT_FALSE(ChildAt(svg.Get(), {1})->FindProperty(kAttrId, kPropertyKindAll));
  EXPECT_TRUE(ChildAt(svg.Get(), {2})->FindProperty(kAttrId, kPropertyKindAll));
  // The nested svg's id clashes with the outer one's.
  EXPECT_FALSE(ChildAt(svg.Get(), {3, 0})->FindProperty(kAttrId, kPropertyKindAll));
}

TEST_F(DecodeSvg_, AttributesAreParsedReportedOrKept) {
  // The five elements cover a value accepted after trimming, a value refused for its letter case,
  // a foreign attribute with its namespace declaration, an attribute the element does not take,
  // and a known one that is kept as text.
  const SDecoded d = DecodeSvg(Svg(
      "<g fill-rule=' inherit '/><g fill-rule='EvenOdd'/><rect width='1' height='1' "
      "my:attr='x &amp; y' xmlns:my='urn:x'/><desc fill='red'/><g display='none'/>"));
  EXPECT_EQ(kResultOk, d.nResult);
  TComPtr<VIVectorObject> svg = RootSvg(d);
  TComPtr<VIVectorFillRuleValue> rule = KQueryPropertyValue<VIVectorFillRuleValue>(
      ChildAt(svg.Get(), {0})->FindProperty(kAttrFillRule, kPropertyKindAttribute).Get());
  ASSERT_TRUE(rule);
  EXPECT_EQ(3, rule->GetValue());
  // A refused value leaves no property behind, so the element looks as if the attribute had not
  // been written; only the problem list tells of it.
  EXPECT_FALSE(ChildAt(svg.Get(), {1})->FindProperty(kAttrFillRule, kPropertyKindAll));
  EXPECT_TRUE(HasProblemIn(d, 573, "fill-rule=\"EvenOdd\"")) << Dump(d.problems);
  EXPECT_TRUE(HasProblemIn(d, 575, "my:attr"));
  EXPECT_FALSE(HasProblemIn(d, 575, "xmlns:my"));  // namespace declarations are kept quietly
  // The entity is already resolved in the stored text: '&amp;' in the document is a plain '&'
  // here.
  EXPECT_EQ("my:attr=x & y", StubAttribute(ChildAt(svg.Get(), {2}).Get(), 0));
  EXPECT_EQ("xmlns:my=urn:x", StubAttribute(ChildAt(svg.Get(), {2}).Get(), 1));
  // For an attribute that does not belong on the element the detail is the name alone; a refused
  // value, as with fill-rule above, shows name and value.
  EXPECT_TRUE(HasProblemIn(d, 573, "fill"));
  // An attribute the element takes but no value class reads is reported and kept as text.
  EXPECT_TRUE(HasProblemIn(d, 575, "display"));
  EXPECT_EQ("display=none", StubAttribute(ChildAt(svg.Get(), {4}).Get(), 0));
  // The total catches surplus reports: fill-rule, my:attr, fill and display give one each, and
  // nothing else may be added.
  EXPECT_EQ(4u, d.problems.size()) << Dump(d.problems);
}

TEST_F(DecodeSvg_, UnknownAndMisplacedElements) {
  // Combines an unknown element with content, a known element in the wrong place, a mask, text
  // where none is allowed, and cursor. None of them fails the load.
  const SDecoded d = DecodeSvg(Svg(
      "<g><blink a='1'><b c='2'>text</b></blink></g>"
      "<linearGradient><rect width='1' height='1'><title/></rect><stop/></linearGradient>"
      "<mask/><g>loose text</g><cursor x='4'><title>t</title></cursor>"));
  EXPECT_EQ(kResultOk, d.nResult);
  TComPtr<VIVectorObject> svg = RootSvg(d);
  // cursor has no element class: it stays as a stub with its attribute and content.
  EXPECT_EQ("g linearGradient stub:mask g stub:cursor", ChildTags(svg.Get()));
  EXPECT_EQ("x=4", StubAttribute(ChildAt(svg.Get(), {4}).Get(), 0));
  EXPECT_EQ("stub:title", ChildTags(ChildAt(svg.Get(), {4}).Get()));
  // An unknown element is kept as a stub together with all it contains: b below blink is a stub
  // too, and its text stays as a source node.
  EXPECT_EQ("stub:blink", ChildTags(ChildAt(svg.Get(), {0}).Get()));
  EXPECT_EQ("stub:b", ChildTags(ChildAt(svg.Get(), {0, 0}).Get()));
  EXPECT_EQ("source", ChildTags(ChildAt(svg.Get(), {0, 0, 0}).Get()));
  EXPECT_EQ("a=1", StubAttribute(ChildAt(svg.Get(), {0, 0}).Get(), 0));
  // The misplaced rect is dropped along with its title, so only stop is left in the gradient. The
  // loose text in g is dropped in the same way.
  EXPECT_EQ("stop", ChildTags(ChildAt(svg.Get(), {1}).Get()));
  EXPECT_EQ("", ChildTags(ChildAt(svg.Get(), {3}).Get()));
  // One line per problem, in document order. What lies inside a reported element adds nothing: b,
  // the title in rect and the title in cursor are absent, and so is mask, although it became a
  // stub.
  const std::string expected = "574 <blink>\n572 <rect>\n576 loose text\n574 <cursor>\n";
  std::string got;
  for (const SProblem& p : d.problems) got += std::to_string(p.nCode) + " " + p.detail + "\n";
  EXPECT_EQ(expected, got);
}

TEST_F(DecodeSvg_, TextNodesSplitAtCommentsAndElements) {
  // The comment splits the text in two, while plain text and a CDATA section side by side join
  // into one node, "b<c>", which then counts as CDATA as a whole.
  const SDecoded d = DecodeSvg(Svg("<text>a<!--c-->b<![CDATA[<c>]]><tspan>d</tspan></text>"));
  ASSERT_EQ(kResultOk, d.nResult) << Dump(d.problems);
  TComPtr<VIVectorObject> text = ChildAt(RootSvg(d).Get(), {0});
  EXPECT_EQ("source #comment source tspan", ChildTags(text.Get()));
  TComPtr<VIVectorSourceText> second;
  second.QueryFrom(ChildAt(text.Get(), {2}).Get());
  CKWString s;
  second->GetText(s);
  EXPECT_EQ("b<c>", Narrow(s));
  EXPECT_TRUE(second->IsCData());
}

TEST_F(DecodeSvg_, DeepNestingDecodes) {
  std::string body;
  // 600 nested groups around a single rect, to show that a deep document is neither refused nor
  // cut short.
  for (int i = 0; i < 600; ++i) body += "<g>";
  body += "<rect width='1' height='1'/>";
  for (int i = 0; i < 600; ++i) body += "</g>";
  const SDecoded d = DecodeSvg(Svg(body));
  ASSERT_EQ(kResultOk, d.nResult);
  TComPtr<VIVectorObject> g = RootSvg(d);
  // Starts at the svg, so 600 steps end at the innermost g, whose only child is the rect. The
  // check of g ends the loop at the first missing level, and the ASSERT then reports it.
  for (int i = 0; i < 600 && g; ++i) g = ChildAt(g.Get(), {0});
  ASSERT_TRUE(g);
  EXPECT_EQ("rect", ChildTags(g.Get()));
}

TEST_F(DecodeSvg_, ExternalEntitiesRevealNothing) {
  const std::string path = ::testing::TempDir() + "/sorvale_decode_secret.txt";
  { std::ofstream(path) << "SECRET-CONTENT"; }
  const SDecoded d = DecodeSvg("<!DOCTYPE svg [<!ENTITY x SYSTEM 'file://" + path + "'>]>" +
                               Svg("<title>&x;</title>"));
  // Removed right after decoding and before any check, so the file is gone even if an ASSERT
  // leaves the test early.
  std::remove(path.c_str());
  // An external entity that is not loaded does not fail the load: the document still decodes, with
  // the title present but empty.
  EXPECT_EQ(kResultOk, d.nResult) << Dump(d.problems);
  EXPECT_EQ(std::string::npos, Dump(d.problems).find("SECRET"));
  // What the entity would have brought is missing: the problem list says so and names it.
  EXPECT_NE(std::string::npos, Dump(d.problems).find("external entity not loaded: x")) << Dump(d.problems);
  TComPtr<VIVectorTextNode> title;
  // Index path {1, 0}: the doctype is child 0 of the document, svg is child 1, and the title is
  // its first child.
  title.QueryFrom(ChildAt(d.root.Get(), {1, 0}).Get());
  ASSERT_TRUE(title);
  CKWString text;
  title->GetText(text);
  EXPECT_EQ("", Narrow(text));
}

}  // namespace
}  // namespace DecodeSvgTest_cpp
}  // namespace decode_test
