// The decoding factories, the stub attribute, the string queue and the effect decoder.

#include <vector>

#include "DecodeTestSupport.h"
#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/decode/CKWStringList.h"
#include "svgdecode/decode/CVectorStubAttribute.h"
#include "svgdecode/decode/CVectorSVGElement.h"
#include "svgdecode/decode/CVectorXMLAttributeFactory.h"
#include "svgdecode/decode/CVectorXMLElementFactory.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace decode_test {
namespace DecodeFactoryTest_cpp {
namespace {

using DecodeFactory = DecodeTest;

// These tests cover the parts that decoding is built from: factories that turn numeric element and
// attribute kinds into objects, an attribute class that keeps unread text, a queue of wide
// strings, and a decoder for effect documents. A last test, on a second fixture name, checks how a
// request for an external DTD is answered. The factories return new references, which the tests
// attach to smart pointers so that they are released.
TEST_F(DecodeFactory, ElementFactoryGivesTheClassOfTheTag) {
  TTempRefPtr<CVectorXMLElement> g;
  g.Attach(CVectorXMLElementFactory::Create(52));
  ASSERT_TRUE(g);
  EXPECT_EQ(52, g->GetElementType());
  // Kind 52 gets a class without a schema of its own, so it has to ask its parent for one. Kind 74
  // gets the svg class, which brings a schema.
  EXPECT_EQ(nullptr, dynamic_cast<CVectorSVGElement*>(g.Get()));
  TTempRefPtr<CVectorXMLElement> svg;
  svg.Attach(CVectorXMLElementFactory::Create(74));
  EXPECT_NE(nullptr, dynamic_cast<CVectorSVGElement*>(svg.Get()));
  EXPECT_EQ(74, svg->GetElementType());
  EXPECT_NE(nullptr, svg->GetDescriptor());  // svg owns its schema
  EXPECT_EQ(nullptr, g->GetDescriptor());    // g asks its parent, and has none
}

TEST_F(DecodeFactory, AttributeFactoryKnowsOnlyKindsWithAClass) {
  // A kind without a class gives null instead of a general attribute, so a caller has to test the
  // result.
  EXPECT_EQ(nullptr, CVectorXMLAttributeFactory::Create(112));
  EXPECT_EQ(nullptr, CVectorXMLAttributeFactory::Create(0));
  TTempRefPtr<CVectorXMLAttribute> length;
  length.Attach(CVectorXMLAttributeFactory::Create(56));
  ASSERT_TRUE(length);
  EXPECT_EQ(56, length->GetKind());
}

TEST_F(DecodeFactory, StubAttributeKeepsNameAndTextUnchanged) {
  TTempRefPtr<CVectorStubAttribute> stub;
  // The prefix in the name and the outer and double spaces in the text are there to show that
  // nothing is trimmed or collapsed.
  stub.Attach(new CVectorStubAttribute(u"ns:x", u" a  b "));
  EXPECT_EQ(1, stub->GetKind());
  // Parsing answers 0 and changes nothing: the text checked below is still the one given to the
  // constructor.
  EXPECT_EQ(0, stub->Parse(CString("ignored")));
  TComPtr<VIVectorProperty> property = stub->GetProperty();
  ASSERT_TRUE(property);
  // The property has the same id whatever the attribute was called. The real name is kept in the
  // value, which answers to both the name and the text interface.
  EXPECT_EQ(kAttrStub, property->GetId());
  TComPtr<VIVectorName> name = KQueryPropertyValue<VIVectorName>(property.Get());
  TComPtr<VIVectorStubValue> text = KQueryPropertyValue<VIVectorStubValue>(property.Get());
  ASSERT_TRUE(name && text);
  EXPECT_EQ(std::string("ns:x"), std::string(name->GetName()));
  EXPECT_EQ(std::string(" a  b "), std::string(text->GetText()));
}

TEST(DecodeStringList, SerialisesInOrder) {
  CKWStringList list;
  list.AddTail(u"first");
  // An empty string must keep its place in the queue and not be dropped when stored.
  list.AddTail(u"");
  // At 300 characters the length no longer fits in one byte, so a longer form of the length is
  // tested too.
  list.AddTail(CKWString(std::u16string(300, u'x').c_str()));
  std::vector<BYTE> bytes;
  {
    // The block ends the storing archive before its bytes are read back.
    CArchive ar(bytes, CArchive::store);
    list.Serialize(ar);
  }
  CKWStringList back;
  CArchive ar(bytes.data(), bytes.size());
  back.Serialize(ar);
  ASSERT_EQ(3, back.GetCount());
  EXPECT_EQ("first", Narrow(back.RemoveHead()));
  EXPECT_EQ("", Narrow(back.RemoveHead()));
  EXPECT_EQ(300, back.RemoveHead().GetLength());
  EXPECT_TRUE(back.IsEmpty());
}

TEST_F(DecodeFactory, EffectDocumentLoadsIntoItsDocumentElement) {
  const std::string text =
      "<effect><svg><filter id='f'/></svg>"
      "<dialog caption='Blur'><label caption='Radius' x='4'/><rect/></dialog></effect>";
  CEffectDecoder decoder;
  ASSERT_EQ(kResultOk, decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()),
                                           text.size(), "/effects/blur.xml"));
  TComPtr<VIVectorObject> root = decoder.GetRootObject();
  ASSERT_TRUE(root);
  // The root object is the document and not the effect element, which is its only child.
  EXPECT_EQ(97, root->GetTypeId());
  TTempRefPtr<CVectorXMLElement> document = decoder.GetDocumentElement();
  ASSERT_TRUE(document);
  // The document element is a decoding wrapper around the same root object, not a second one.
  EXPECT_EQ(root.Get(), document->GetObjectPtr());
  EXPECT_EQ("effect", ChildTags(root.Get()));
  EXPECT_EQ("svg dialog", ChildTags(ChildAt(root.Get(), {0}).Get()));
  // The path goes through effect and dialog. The rect is missing from the result because it was
  // refused, while the label before it was kept.
  EXPECT_EQ("label", ChildTags(ChildAt(root.Get(), {0, 1}).Get()));
  EXPECT_TRUE(ChildAt(root.Get(), {0, 1, 0})->FindProperty(kAttrCaption, kPropertyKindAttribute));
  // rect is no word of a dialog.
  EXPECT_TRUE(HasProblem(decoder, kResultElementNotAllowed, "<rect>"));
  // The folder is the path given to the parser without the file name.
  EXPECT_EQ("/effects", std::string(decoder.GetDocumentFolder()));
}

}  // namespace
}  // namespace DecodeFactoryTest_cpp
}  // namespace decode_test

namespace decode_test {
namespace DecodeFactoryTest_cpp {
namespace {

using DecodeDtd = DecodeTest;

TEST_F(DecodeDtd, OnlyTheDeclaredDtdGetsTheSubstituteAndOnlyOnce) {
  // A decoder with a declaration, as the parser leaves it after the DOCTYPE.
  class CProbe : public CSVGDecoder3 {
   public:
    // Starts the document before it declares the type, in the order a parser would, so that the
    // decoder knows which ids to expect.
    void Declare(const char16_t* pszPublic, const char16_t* pszSystem) {
      StartDocument();
      SSAXDocTypeDecl decl;
      decl.strRootName = u"svg";
      decl.strPublicId = pszPublic;
      decl.strSystemId = pszSystem;
      DocTypeDecl(decl);
    }
  };
  CProbe probe;
  probe.Declare(u"-//W3C//DTD SVG 1.0//EN", u"svg10.dtd");
  SSAXEntityRequest other;
  other.strSystemId = u"other.ent";
  // A request with another system id and no public id is refused, and it does not use up the one
  // substitute.
  EXPECT_FALSE(probe.ResolveEntity(other));
  SSAXEntityRequest dtd;
  dtd.strPublicId = u"-//W3C//DTD SVG 1.0//EN";
  dtd.strSystemId = u"svg10.dtd";
  ASSERT_TRUE(probe.ResolveEntity(dtd));
  EXPECT_EQ(SSAXEntityRequest::kBuffer, dtd.nKind);
  // The answer is a small DTD held in memory that declares only the svg element.
  EXPECT_EQ("<!ELEMENT svg (#PCDATA)*>", std::string(dtd.buffer.begin(), dtd.buffer.end()));
  // The first request has been filled in by now, so a fresh one with the same ids is used. Its
  // refusal can then only come from the substitute having been given already.
  SSAXEntityRequest again = SSAXEntityRequest();
  again.strPublicId = dtd.strPublicId;
  again.strSystemId = dtd.strSystemId;
  EXPECT_FALSE(probe.ResolveEntity(again));
}

}  // namespace
}  // namespace DecodeFactoryTest_cpp
}  // namespace decode_test
