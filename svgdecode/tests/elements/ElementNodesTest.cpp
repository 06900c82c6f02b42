// The document node, svg element, XML nodes (comment, processing instruction, character
// data, document type, kept unknown element), title and desc.

#include <string>

#include "svgdecode/elements/VIVectorComment.h"
#include "svgdecode/elements/VIVectorDocumentType.h"
#include "svgdecode/elements/VIVectorProcessingInstruction.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/tests/ElementTestSupport.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace element_test {
namespace ElementNodesTest_cpp {
namespace {

// Nodes that carry text or structure are filled through their own interfaces, then read back,
// copied and compared. Comments and processing instructions keep their text in a property. Title,
// desc and the kept unknown element own none: they join the text of their source-text children
// (type 110) and fold its white space on reading. The Make helpers return filled nodes, Link puts
// them under a parent, and TextOf and DisplayName give the folded text and the one-line caption
// that the tests check.
const std::string kBullet = "\xE2\x80\xA2";

TComPtr<VIVectorObject> MakeComment(const std::string& text) {
  TComPtr<VIVectorObject> comment = Make(91);
  As<VIVectorComment>(comment.Get())->SetText(CString(text));
  return comment;
}

TComPtr<VIVectorObject> MakeSource(const char16_t* pszText, bool bCData) {
  TComPtr<VIVectorObject> source = Make(110);
  TComPtr<VIVectorSourceText> text = As<VIVectorSourceText>(source.Get());
  text->SetText(CKWString(pszText));
  text->SetCData(bCData);
  return source;
}

// Works for nodes that answer VIVectorTextNode, such as title, desc and the kept unknown element.
// A comment does not answer it, so passing one would dereference a null pointer.
CString TextOf(VIVectorObject* p) {
  CKWString text;
  As<VIVectorTextNode>(p)->GetText(text);
  return text.AsCString();
}

// Captions: the texts, the node type and the caption expected.
struct SCaptionCase {
  EVObjectType nType;
  std::string text;
  std::string caption;
};

class ElementCaption : public ElementTest, public ::testing::WithParamInterface<SCaptionCase> {};

TEST_P(ElementCaption, ShowsTheStartOnOneLine) {
  const SCaptionCase& c = GetParam();
  TComPtr<VIVectorObject> node = Make(c.nType);
  // Each type takes its text through a different interface and string class; a case with a type
  // other than these three would leave its node unfilled.
  if (c.nType == 91) As<VIVectorComment>(node.Get())->SetText(CString(c.text));
  if (c.nType == 107) As<VIVectorProcessingInstruction>(node.Get())->SetData(CString(c.text));
  if (c.nType == 110) As<VIVectorSourceText>(node.Get())->SetText(CKWString(c.text.c_str()));
  // Converted to std::string so that the characters are compared and not two addresses.
  EXPECT_EQ(std::string(DisplayName(node.Get())), c.caption);
}

// A caption holds at most 32 characters: 32 stay whole, 33 become 29 plus three dots. A CR LF pair
// gives one bullet, and a lone tab, form feed or CR one each. In the long processing instruction,
// the cut to 64 keeps 59 p, the pair and 3 q; joining the pair leaves 63, still over 32, so 29 p
// and the dots remain.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ElementCaption,
    ::testing::Values(
        SCaptionCase{91, "", "(Empty comment)"}, SCaptionCase{107, "", "(Empty PI)"},
        SCaptionCase{110, "", "(Empty)"},
        SCaptionCase{91, std::string(32, 'c'), std::string(32, 'c')},
        SCaptionCase{91, std::string(33, 'c'), std::string(29, 'c') + "..."},
        SCaptionCase{91, "a\r\nb", "a" + kBullet + "b"},
        SCaptionCase{91, "a\tb\fc\rd", "a" + kBullet + "b" + kBullet + "c" + kBullet + "d"},
        // Cut to 64 characters before the pair is joined: the caption still overflows.
        SCaptionCase{107, std::string(59, 'p') + "\r\n" + std::string(39, 'q'),
                     std::string(29, 'p') + "..."},
        SCaptionCase{110, "\n", kBullet},
        // Characters, not bytes: a two-byte letter is never cut in half.
        SCaptionCase{91, [] { std::string s; for (int i = 0; i < 40; ++i) s += "\xC3\xA9"; return s; }(),
                     [] { std::string s; for (int i = 0; i < 29; ++i) s += "\xC3\xA9"; return s + "..."; }()}));

TEST_F(ElementTest, NodeTextsLiveInTheirProperties) {
  TComPtr<VIVectorObject> comment = MakeComment("note");
  CString text;
  As<VIVectorComment>(comment.Get())->GetText(text);
  EXPECT_STREQ(text, "note");
  // The comment's text is the string value of property 282, so code that walks the properties sees
  // the same text as GetText.
  TComPtr<VIVectorProperty> property = comment->FindProperty(282, 0);
  ASSERT_TRUE(property);
  EXPECT_STREQ(KQueryPropertyValue<VIVectorStringValue>(property.Get())->GetString(), "note");

  TComPtr<VIVectorObject> pi = Make(107);
  As<VIVectorProcessingInstruction>(pi.Get())->GetData(text);
  EXPECT_TRUE(text.IsEmpty()) << "a new node has no text and no property";
  // Reading the data of a new node must not create the property as a side effect; SetData below is
  // what brings 283 into being.
  EXPECT_EQ(pi->GetPropertyCount(0), 0);
  As<VIVectorProcessingInstruction>(pi.Get())->SetData("xml-stylesheet href=\"a.css\"");
  EXPECT_TRUE(pi->FindProperty(283, 0));

  // Copies carry the text; a changed text makes them differ.
  TComPtr<VIVectorObject> copy = comment->CloneObject();
  As<VIVectorComment>(copy.Get())->GetText(text);
  EXPECT_STREQ(text, "note");
  EXPECT_EQ(copy->CompareObject(comment.Get()), 0);
  // Were the property shared between the two nodes, this would change both and they would still
  // compare equal.
  As<VIVectorComment>(copy.Get())->SetText("other");
  EXPECT_NE(copy->CompareObject(comment.Get()), 0);
}

TEST_F(ElementTest, SourceTextAppendsAndOrdersByCDataFlag) {
  TComPtr<VIVectorObject> plain = MakeSource(u"a", false);
  As<VIVectorSourceText>(plain.Get())->AppendText(CKWString(u"b"));
  CKWString text;
  As<VIVectorSourceText>(plain.Get())->GetText(text);
  EXPECT_STREQ(text.AsCString(), "ab");

  // Chunks append in place: the text moves to a new buffer only as it outgrows the old one.
  int nMoves = 0;
  const CKWString chunk(std::u16string(1000, u'c').c_str());
  for (int i = 0; i < 5000; ++i) {
    As<VIVectorSourceText>(plain.Get())->GetText(text);
    // The address of the characters stands for the node's buffer, since GetText hands out a string
    // that shares it. After the text is emptied the pointer is compared but never read through.
    const char16_t* pBefore = text;
    text.Empty();  // no copy of the text is held while it grows
    As<VIVectorSourceText>(plain.Get())->AppendText(chunk);
    As<VIVectorSourceText>(plain.Get())->GetText(text);
    nMoves += pBefore != static_cast<const char16_t*>(text);
    text.Empty();
  }
  As<VIVectorSourceText>(plain.Get())->GetText(text);
  // The two characters "ab" from above plus 5000 chunks of 1000.
  EXPECT_EQ(2 + 5000 * 1000, text.GetLength());
  // Growth by a constant factor stays well below this bound: from about 1000 characters to five
  // million takes some 13 doublings. A move on every append would give 5000.
  EXPECT_LE(nMoves, 40);
  // Back to the same text as the CDATA node below, so that the flag is the one difference the
  // comparison can find.
  As<VIVectorSourceText>(plain.Get())->SetText(CKWString(u"ab"));

  TComPtr<VIVectorObject> cdata = MakeSource(u"ab", true);
  EXPECT_EQ(plain->CompareObject(cdata.Get()), -1) << "false orders before true";
  EXPECT_EQ(cdata->CompareObject(plain.Get()), 1);

  TComPtr<VIVectorObject> copy = cdata->CloneObject();
  EXPECT_TRUE(As<VIVectorSourceText>(copy.Get())->IsCData());
  EXPECT_EQ(copy->CompareObject(cdata.Get()), 0);
}

TEST_F(ElementTest, DocumentTypeKeepsItsRecord) {
  TComPtr<VIVectorObject> node = Make(95);
  TComPtr<VIVectorDocumentType> doctype = As<VIVectorDocumentType>(node.Get());
  EXPECT_EQ(doctype->GetDtdStatus(), -1);
  // The caption is a fixed word: it is the same here, before a name is set, and again after the
  // name becomes "svg".
  EXPECT_STREQ(DisplayName(node.Get()), "DOCTYPE");
  doctype->SetName(CKWString(u"svg"));
  doctype->SetPublicId(CKWString(u"-//W3C//DTD SVG 1.0//EN"));
  doctype->SetSystemId(CKWString(u"svg10.dtd"));
  doctype->SetInternalSubset(CKWString(u"<!ENTITY a 'b'>"));
  doctype->SetDtdStatus(1);
  EXPECT_STREQ(DisplayName(node.Get()), "DOCTYPE");

  TComPtr<VIVectorObject> copy = node->CloneObject();
  TComPtr<VIVectorDocumentType> copied = As<VIVectorDocumentType>(copy.Get());
  EXPECT_STREQ(copied->GetName().AsCString(), "svg");
  EXPECT_STREQ(copied->GetPublicId().AsCString(), "-//W3C//DTD SVG 1.0//EN");
  EXPECT_STREQ(copied->GetSystemId().AsCString(), "svg10.dtd");
  EXPECT_STREQ(copied->GetInternalSubset().AsCString(), "<!ENTITY a 'b'>");
  EXPECT_EQ(copied->GetDtdStatus(), 1);
  EXPECT_EQ(copy->CompareObject(node.Get()), 0);
  copied->SetDtdStatus(-1);
  EXPECT_NE(copy->CompareObject(node.Get()), 0);
  // Restoring the status leaves the system id as the single difference, so each of the two fields
  // is shown to count in the comparison by itself.
  copied->SetDtdStatus(1);
  copied->SetSystemId(CKWString(u"other.dtd"));
  EXPECT_NE(copy->CompareObject(node.Get()), 0);
}

TEST_F(ElementTest, KeptUnknownElementKeepsItsNameThroughCopies) {
  TComPtr<VIVectorObject> stub = Make(112);
  As<VIVectorName>(stub.Get())->SetName("foo:bar");
  // The source node is a temporary here; the parent's child list holds the reference that keeps it
  // alive.
  Link(stub.Get(), MakeSource(u"inner", false).Get());
  TComPtr<VIVectorObject> copy = stub->CloneObject();
  EXPECT_STREQ(As<VIVectorName>(copy.Get())->GetName(), "foo:bar");
  // The caption does not show the stored name, which has to be read through VIVectorName.
  EXPECT_STREQ(DisplayName(copy.Get()), "#stub");
  EXPECT_STREQ(TextOf(copy.Get()), "inner");
  EXPECT_EQ(copy->CompareObject(stub.Get()), 0);
  As<VIVectorName>(copy.Get())->SetName("foo:baz");
  // The names first differ in their last letter, and r comes before z, so the original orders
  // first and the reversed call gives the opposite sign.
  EXPECT_EQ(stub->CompareObject(copy.Get()), -1) << "names compare in byte order";
  EXPECT_EQ(copy->CompareObject(stub.Get()), 1);
}

TEST_F(ElementTest, DocumentFindsTheFirstSvgChild) {
  TComPtr<VIVectorObject> document = Make(75);
  TComPtr<VIVectorSVGDocument> node = As<VIVectorSVGDocument>(document.Get());
  // A document without children answers null for its root through both getters, so callers have to
  // test the result.
  EXPECT_FALSE(node->GetRootSVGElement());
  EXPECT_FALSE(node->GetRootSVG());
  EXPECT_STREQ(DisplayName(document.Get()), "SVG Document");

  TComPtr<VIVectorObject> svg = Make(74);
  // The document type and the comment come first, so the search has to skip nodes of other types,
  // and the root ends up at index 2.
  Link(document.Get(), Make(95).Get());
  Link(document.Get(), MakeComment("before").Get());
  Link(document.Get(), svg.Get());
  Link(document.Get(), Make(74).Get());
  EXPECT_EQ(node->GetRootSVGElement().Get(), svg.Get()) << "the first svg child wins";
  TComPtr<VIVectorSVG> root = node->GetRootSVG();
  ASSERT_TRUE(root);
  // The root comes back as a different interface, so it is converted to VIVectorObject before the
  // addresses are compared.
  EXPECT_EQ(As<VIVectorObject>(root.Get()).Get(), svg.Get());

  TComPtr<VIVectorObject> copy = document->CloneObject();
  TComPtr<VIVectorObject> copiedRoot = As<VIVectorSVGDocument>(copy.Get())->GetRootSVGElement();
  ASSERT_TRUE(copiedRoot);
  EXPECT_NE(copiedRoot.Get(), svg.Get()) << "the copy's root is the copy of the root";
  // The copy keeps the order of the children, so its root is again at index 2.
  EXPECT_EQ(copiedRoot.Get(), ChildAt(copy.Get(), 2).Get());

  // A document whose only element is a kept unknown one has no root svg.
  TComPtr<VIVectorObject> unknown = Make(75);
  Link(unknown.Get(), Make(112).Get());
  EXPECT_FALSE(As<VIVectorSVGDocument>(unknown.Get())->GetRootSVGElement());
}

TEST_F(ElementTest, SvgIsShownByItsIdOrItsTag) {
  TComPtr<VIVectorObject> svg = Make(74);
  EXPECT_STREQ(DisplayName(svg.Get()), "svg");
  // Property 90 is the element's id. While it is absent the caption falls back to the tag name;
  // once it holds a string, that string is shown instead.
  TComPtr<VIVectorProperty> id = svg->GetOrCreateProperty(90, 0, nullptr);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorStringValue::kTypeId);
  As<VIVectorStringValue>(value.Get())->SetString("main");
  id->SetValue(value.Get());
  EXPECT_STREQ(DisplayName(svg.Get()), "main");
  EXPECT_STREQ(DisplayName(Make(80).Get()), "title");
  EXPECT_STREQ(DisplayName(Make(18).Get()), "desc");
}

TEST_F(ElementTest, TextNodesFoldWhiteSpace) {
  TComPtr<VIVectorObject> desc = Make(18);
  Link(desc.Get(), MakeSource(u"  two\r\n  lines ", false).Get());
  // The spaces at both ends go, and the run of CR, LF and two spaces between the words becomes a
  // single space.
  EXPECT_STREQ(TextOf(desc.Get()), "two lines");

  TComPtr<VIVectorObject> spaces = Make(18);
  Link(spaces.Get(), MakeSource(u" \t\n ", false).Get());
  // Text made of white space alone folds to nothing, not to one space.
  EXPECT_STREQ(TextOf(spaces.Get()), "");

  // Pieces of several children join before folding; other children are skipped.
  TComPtr<VIVectorObject> joined = Make(80);
  Link(joined.Get(), MakeSource(u" a\t\tb \n", false).Get());
  Link(joined.Get(), MakeComment("skipped").Get());
  Link(joined.Get(), MakeSource(u"c ", true).Get());
  // Joined, the pieces are " a", two tabs, "b", a space, a line feed and "c ". The gap before c
  // comes from the end of the first piece, so trimming each piece before joining would give "a
  // bc". The CDATA flag does not exempt the second piece from folding.
  EXPECT_STREQ(TextOf(joined.Get()), "a b c");
}

TEST_F(ElementTest, AddTextJoinsTheLastSourceChild) {
  TComPtr<VIVectorObject> desc = Make(18);
  TComPtr<VIVectorTextNode> text = As<VIVectorTextNode>(desc.Get());
  text->AddText(CKWString(u"a"));
  text->AddText(CKWString(u"b"));
  // The first call had no child to extend and made one; the second appended to it. Two children
  // here would mean that text arriving in pieces is split up.
  ASSERT_EQ(desc->GetChildCount(), 1);
  CKWString raw;
  As<VIVectorSourceText>(ChildAt(desc.Get(), 0).Get())->GetText(raw);
  EXPECT_STREQ(raw.AsCString(), "ab");
  TComPtr<VIVectorObject> parent;
  // The child that AddText makes must also name its parent, just as one attached by Link does.
  ChildAt(desc.Get(), 0)->GetParent(parent);
  EXPECT_EQ(parent.Get(), desc.Get());

  // After a comment, a new source-text child follows it.
  TComPtr<VIVectorObject> title = Make(80);
  Link(title.Get(), MakeComment("c").Get());
  // The comment is the only child, and its text does not count as the title's.
  EXPECT_STREQ(TextOf(title.Get()), "");
  As<VIVectorTextNode>(title.Get())->AddText(CKWString(u"x"));
  ASSERT_EQ(title->GetChildCount(), 2);
  EXPECT_EQ(ChildAt(title.Get(), 1)->GetTypeId(), 110);
}

TEST_F(ElementTest, SetTextReplacesEveryChildWithOne) {
  TComPtr<VIVectorObject> title = Make(80);
  for (const char16_t* psz : {u"one", u"two", u"three"}) Link(title.Get(), MakeSource(psz, false).Get());
  Link(title.Get(), MakeComment("c").Get());
  // All four children have to go, the comment included, not just those that hold text.
  As<VIVectorTextNode>(title.Get())->SetText(CKWString(u"  new\ttext "));
  ASSERT_EQ(title->GetChildCount(), 1);
  CKWString raw;
  As<VIVectorSourceText>(ChildAt(title.Get(), 0).Get())->GetText(raw);
  EXPECT_STREQ(raw.AsCString(), "  new\ttext ") << "the child keeps the text as given";
  // Folding happens on reading and does not touch what is stored, so the raw text stays available
  // from the child.
  EXPECT_STREQ(TextOf(title.Get()), "new text");

  TComPtr<VIVectorObject> copy = title->CloneObject();
  As<VIVectorTextNode>(copy.Get())->SetText(CKWString(u"changed"));
  EXPECT_STREQ(TextOf(title.Get()), "new text") << "the copy has children of its own";
  EXPECT_STREQ(TextOf(copy.Get()), "changed");
}

}  // namespace
}  // namespace ElementNodesTest_cpp
}  // namespace element_test
