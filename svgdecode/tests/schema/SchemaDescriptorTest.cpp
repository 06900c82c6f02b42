// The schema descriptors: children, attributes, kinds, styles and stubs.

#include <gtest/gtest.h>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/schema/CVectorEffectDescriptor.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"

namespace SchemaDescriptorTest_cpp {

namespace {

// Queries the two schema descriptors about element and attribute ids and compares the answers with
// fixed expectations. T turns a tag name into an element type and A turns an attribute name into
// an id, so cases can be written by name, while bare numbers such as 111 or 75 go in as types
// directly. The descriptors answer a refused child type, attribute id or kind with 0, and an
// element without required attributes with nullptr. Each test builds its own descriptor, so no
// state passes between tests and their order does not matter.
EVObjectType T(const char* pszTag) { return GetElementTypeByName(pszTag); }
int A(const char* pszName) { return LookupAttributeId(CString(pszName)); }

TEST(DecodeSchema, ChildrenFollowTheTables) {
  CVectorSVGDescriptor d;
  EXPECT_TRUE(d.IsChildAllowed(T("g"), 111));  // spiral, where path is
  EXPECT_TRUE(d.IsChildAllowed(T("clipPath"), 113));
  EXPECT_FALSE(d.IsChildAllowed(T("text"), 111));
  // GetChildType takes the parent's type and the child's tag and gives the child's type, or 0 when
  // the parent refuses it. Parent 75 takes svg but not g.
  EXPECT_EQ(T("svg"), d.GetChildType(75, "svg"));
  EXPECT_EQ(0, d.GetChildType(75, "g"));
  EXPECT_EQ(0, d.GetChildType(T("linearGradient"), "rect"));
  EXPECT_EQ(T("stop"), d.GetChildType(T("linearGradient"), "stop"));
  // A tag foreign to SVG gives the same 0 as rect under linearGradient above, so a caller cannot
  // tell an unknown tag from a misplaced one.
  EXPECT_EQ(0, d.GetChildType(T("g"), "blink"));
  EXPECT_EQ(T("tspan"), d.GetChildType(T("text"), "tspan"));
  EXPECT_TRUE(d.IsChildAllowed(T("a"), T("rect")));
  EXPECT_TRUE(d.IsChildAllowed(T("switch"), T("defs")));
  EXPECT_FALSE(d.IsChildAllowed(T("switch"), T("marker")));
  EXPECT_FALSE(d.IsChildAllowed(T("hkern"), T("desc")));
  // Whether a child is a stub is a question of its own, put for a parent and child together: under
  // g, mask is one and rect is not.
  EXPECT_TRUE(d.IsStubChildType(T("g"), T("mask")));
  EXPECT_FALSE(d.IsStubChildType(T("g"), T("rect")));
}

TEST(DecodeSchema, TextIsAcceptedWhereTheListStartsWithIt) {
  CVectorSVGDescriptor d;
  for (const char* pszTag : {"title", "desc", "text", "tspan", "a", "style", "script"})
    EXPECT_TRUE(d.AcceptsText(T(pszTag))) << pszTag;
  for (const char* pszTag : {"svg", "g", "rect", "tref", "hkern"})
    EXPECT_FALSE(d.AcceptsText(T(pszTag))) << pszTag;
  EXPECT_FALSE(d.AcceptsText(91));  // a comment takes nothing
}

TEST(DecodeSchema, AttributeIdsNeedTheElementToAllowThem) {
  CVectorSVGDescriptor d;
  // An nId of 0 means the element refuses the name. The xmlns rows show a fallback: a prefixed
  // declaration such as xmlns:foo gives kAttrXmlns, and xmlns:xlink gives kAttrXmlnsXlink on use
  // and a but falls back to kAttrXmlns on svg. The fallback needs the colon, so xmlnsx gives 0.
  struct SCase { const char* pszElement; const char* pszName; int nId; };
  const SCase cases[] = {
      {"circle", "width", 0},
      {"rect", "width", kAttrWidth},
      {"rect", "xmlns:foo", kAttrXmlns},
      {"svg", "xmlns", kAttrXmlns},
      {"svg", "xmlns:xlink", kAttrXmlns},  // svg takes no XLink group
      {"use", "xmlns:xlink", kAttrXmlnsXlink},
      {"a", "xmlns:xlink", kAttrXmlnsXlink},
      {"rect", "xmlnsx", 0},
      {"rect", "onclick", kAttrOnclick},
      {"desc", "fill", 0},
      {"g", "fill", kAttrFill},
      {"rect", "foo:bar", 0},
      {"path", "d", kAttrD},
      {"polygon", "d", 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(c.nId, d.GetAttributeId(T(c.pszElement), c.pszName))
        << c.pszElement << " " << c.pszName;
  // Type 113 takes both points and d, although polygon refuses d in the table above.
  EXPECT_TRUE(d.IsAttributeAllowed(113, kAttrPoints));
  EXPECT_TRUE(d.IsAttributeAllowed(113, kAttrD));
}

TEST(DecodeSchema, EveryElementTakesTheCoreAttributes) {
  CVectorSVGDescriptor d;
  int nElements = 0;
  for (int nType = 0; nType < 512; ++nType) {
    const char* pszTag = GetElementName(static_cast<EVObjectType>(nType));
    // Skips ids without a name, names starting with '#', the text run and types that have no
    // attribute list, since none of these can be asked for id, xml:base or xml:space.
    if (!pszTag || pszTag[0] == '#' || nType == kTypeSourceText || !d.GetAttributeList(static_cast<EVObjectType>(nType)))
      continue;  // a text run is no element
    ++nElements;
    for (const char* pszName : {"id", "xml:base", "xml:space"})
      EXPECT_NE(0, d.GetAttributeId(static_cast<EVObjectType>(nType), pszName)) << pszTag << " " << pszName;
  }
  // Guards against an empty pass: if the filter above skipped too much, the loop would check
  // little or nothing and still succeed.
  EXPECT_GT(nElements, 60);
  // What the table refuses stays refused.
  EXPECT_EQ(0, d.GetAttributeId(T("feConvolveMatrix"), "fill"));
  // xml:lang is left out of the loop above because stop refuses it.
  EXPECT_EQ(0, d.GetAttributeId(T("stop"), "xml:lang"));
  // An attribute can be accepted and still be a stub: the loop found a non-zero id for xml:base on
  // this same element.
  EXPECT_TRUE(d.IsStubAttribute(T("feConvolveMatrix"), kAttrXmlBase));
}

TEST(DecodeSchema, AttributeKindsDependOnTheElement) {
  CVectorSVGDescriptor d;
  // The kind selects the class that parses the text, so one name can need several kinds: x is 60
  // on text, which reads a list such as "10 20 30", but 32 on rect, which reads one coordinate. A
  // kind need not have a class: 112 (version on g) and 93 (method on textPath) have none in the
  // attribute registry. The clip row expects 0.
  struct SCase { const char* pszElement; const char* pszName; int nKind; };
  const SCase cases[] = {
      {"text", "x", 60},           {"rect", "x", 32},        {"set", "fill", 9},
      {"rect", "fill", 71},        {"rect", "clip", 0},      {"svg", "version", 74},
      {"g", "version", 112},       {"use", "xlink:href", 64}, {"image", "xlink:href", 51},
      {"animateTransform", "to", 17}, {"animate", "to", 10}, {"rect", "fill-rule", 44},
      {"marker", "markerUnits", 67}, {"textPath", "method", 93}, {"svg", "zoomAndPan", 80},
      {"marker", "orient", 69},    {"glyph", "orient", 80},  {"svg", "width", 56},
      {"feOffset", "dx", 74},      {"tspan", "dy", 62},      {"fePointLight", "z", 74},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(c.nKind, d.GetAttributeKind(T(c.pszElement), A(c.pszName)))
        << c.pszElement << " " << c.pszName;
}

TEST(DecodeSchema, StylePropertiesNeedTheStyleAttribute) {
  CVectorSVGDescriptor d;
  EXPECT_TRUE(d.IsStyleProperty(T("rect"), kAttrFill));
  EXPECT_TRUE(d.IsStyleProperty(T("stop"), kAttrFill));  // stop takes style, not fill
  EXPECT_FALSE(d.IsStyleProperty(T("view"), kAttrFill));
  // width is an attribute of rect, yet it is no style property, so being allowed as an attribute
  // is not enough.
  EXPECT_FALSE(d.IsStyleProperty(T("rect"), kAttrWidth));
}

TEST(DecodeSchema, RequiredAttributesAndStubs) {
  CVectorSVGDescriptor d;
  const int* pUse = d.GetRequiredAttributes(T("use"));
  // Must be an ASSERT, as the next lines index the pointer and would crash on nullptr.
  ASSERT_NE(nullptr, pUse);
  EXPECT_EQ(kAttrXlinkHref, pUse[0]);
  EXPECT_EQ(1, pUse[1]);
  // svg may omit width and height.
  EXPECT_EQ(nullptr, d.GetRequiredAttributes(T("svg")));
  EXPECT_EQ(nullptr, d.GetRequiredAttributes(T("rect")));
  for (int nId : {kAttrOrient, kAttrXmlns, kAttrOnload, kAttrXmlSpace})
    EXPECT_TRUE(d.IsStubAttribute(T("rect"), nId)) << nId;
  EXPECT_FALSE(d.IsStubAttribute(T("rect"), kAttrFill));
}

TEST(DecodeSchema, EffectDocumentsHaveTheirOwnVocabulary) {
  CVectorEffectDescriptor d;
  // Type 97 is the parent that takes effect, and an svg element may then stand inside effect.
  EXPECT_EQ(T("effect"), d.GetChildType(97, "effect"));
  EXPECT_EQ(T("svg"), d.GetChildType(T("effect"), "svg"));
  EXPECT_EQ(T("numberControl"), d.GetChildType(T("dialog"), "numberControl"));
  EXPECT_EQ(0, d.GetChildType(T("dialog"), "rect"));
  // valueOffset depends on the control: numberControl takes it and colorControl refuses it.
  EXPECT_EQ(kAttrValueOffset, d.GetAttributeId(T("numberControl"), "valueOffset"));
  EXPECT_EQ(0, d.GetAttributeId(T("colorControl"), "valueOffset"));
  // Numeric limits follow the control: 74 reads a real number, while 53 reads an integer and drops
  // a fraction, so "3.5" is stored as 3.
  EXPECT_EQ(74, d.GetAttributeKind(T("numberControl"), kAttrMin));
  EXPECT_EQ(53, d.GetAttributeKind(T("integerControl"), kAttrMax));
  EXPECT_EQ(53, d.GetAttributeKind(T("label"), kAttrX));
  EXPECT_EQ(31, d.GetAttributeKind(T("numberControl"), kAttrType));
  EXPECT_FALSE(d.IsStyleProperty(T("dialog"), kAttrFill));
  EXPECT_EQ(nullptr, d.GetRequiredAttributes(T("dialog")));
}

}  // namespace

}  // namespace SchemaDescriptorTest_cpp
