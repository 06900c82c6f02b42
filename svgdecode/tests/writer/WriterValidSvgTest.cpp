// Valid SVG 1.0 read, saved and read again: the first save decodes into the tree first read
// (saved with each property where it was, UseCSS 2), and in the other styling modes the value
// still reads the same. Property keywords, properties kept as text in a style, and values in
// the forms CSS and drawing programs write.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/VIVectorName.h"
#include "svgdecode/writer/CEncodeOptions.h"

namespace WriterValidSvgTest_cpp {

namespace {

using decode_test::ChildAt;
using decode_test::DecodeSvg;
using decode_test::Dump;
using decode_test::RootSvg;
using decode_test::SDecoded;

const char kOpen[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";

TComPtr<VIVectorValue> ValueOf(VIVectorObject* pElement, int nId) {
  TComPtr<VIVectorValue> value;
  if (!pElement) return value;
  if (TComPtr<VIVectorProperty> property = pElement->FindProperty(nId, kPropertyKindAll)) property->GetValue(value);
  return value;
}

int TypeOf(VIVectorObject* pElement, int nId) {
  TComPtr<VIVectorValue> value = ValueOf(pElement, nId);
  return value ? static_cast<int>(value->GetValueType()) : -1;
}

// The kept text of a property held as text by its name (under its own id or the stub id) in the
// list of a kind (or both), or "-".
std::string KeptText(VIVectorObject* pElement, const std::string& strName, int nKind) {
  if (!pElement) return "-";
  for (const int nList : {kPropertyKindAttribute, kPropertyKindStyle}) {
    if (nKind != kPropertyKindAll && nKind != nList) continue;
    for (int i = 0; i < pElement->GetPropertyCount(nList); ++i) {
      TComPtr<VIVectorProperty> property = pElement->GetPropertyAt(i, nList);
      TComPtr<VIVectorStubValue> stub = KQueryPropertyValue<VIVectorStubValue>(property.Get());
      TComPtr<VIVectorName> name = KQueryPropertyValue<VIVectorName>(property.Get());
      if (stub && name && std::string(name->GetName()) == strName)
        return std::string(stub->GetText());
    }
  }
  return "-";
}

// The problems' codes and details, without their places.
std::string Codes(const std::vector<decode_test::SProblem>& problems) {
  std::string strOut;
  for (const decode_test::SProblem& p : problems) strOut += std::to_string(p.nCode) + " " + p.detail + "\n";
  return strOut;
}

class WriterValidSvg : public decode_test::SaveBackTest {
 protected:
  void SetUp() override {
    SaveBackTest::SetUp();
    m_options.SetOmitDocType(true);
  }

  // The text saved in a styling mode.
  std::string SaveIn(VIVectorObject* pRoot, int nUseCss) {
    m_options.SetUseCSS(nUseCss);
    return Save(pRoot);
  }

  // Decodes, saves keeping every property where it was and decodes the save: no new problem,
  // and the tree equals the one first read. The saved text is kept in m_strSaved.
  SDecoded RoundTrip(const std::string& strText, SDecoded& first) {
    first = DecodeSvg(strText);
    SDecoded second;
    if (!first.root) {
      ADD_FAILURE() << "does not load: " << strText;
      return second;
    }
    m_strSaved = SaveIn(first.root.Get(), CEncodeOptions::kUseXmlAndCss);
    second = DecodeSvg(m_strSaved);
    EXPECT_EQ(second.nResult, kResultOk) << m_strSaved;
    EXPECT_EQ(Codes(second.problems), Codes(first.problems)) << m_strSaved;
    if (second.root) {
      EXPECT_EQ(first.root->CompareObject(second.root.Get()), 0) << strText << "\n" << m_strSaved;
    }
    return second;
  }

  std::string m_strSaved;
};

// marker, marker-start, marker-mid, marker-end and clip-path set to none, as attributes and in a
// style, under a group that gives markers and a clip path: each save writes none, the save loads
// without a problem, and the element's own none (its override of the group) is still there.
TEST_F(WriterValidSvg, NoneMarkersAndClipPathsSaveAsNone) {
  const std::pair<const char*, int> properties[] = {{"marker", kAttrMarker},
                                                    {"marker-start", kAttrMarkerStart},
                                                    {"marker-mid", kAttrMarkerMid},
                                                    {"marker-end", kAttrMarkerEnd},
                                                    {"clip-path", kAttrClipPath}};
  for (const auto& [pszName, nId] : properties) {
    for (const bool bStyle : {false, true}) {
      const std::string strName = pszName;
      const std::string strOwn = bStyle ? " style=\"" + strName + ":none\"" : " " + strName + "=\"none\"";
      const std::string strText = std::string(kOpen) +
                                  "<defs><marker id=\"m\"><path d=\"M0 0L1 1\"/></marker>"
                                  "<clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath></defs>"
                                  "<g marker-end=\"url(#m)\" clip-path=\"url(#c)\"><path d=\"M0 0L50 50\"" +
                                  strOwn + "/></g></svg>";
      SCOPED_TRACE(strText);
      SDecoded first;
      SDecoded second = RoundTrip(strText, first);
      EXPECT_TRUE(first.problems.empty()) << Dump(first.problems);
      EXPECT_EQ(TypeOf(ChildAt(RootSvg(first).Get(), {1, 0}).Get(), nId), CVectorNoneValue::kTypeId);
      EXPECT_NE(m_strSaved.find(bStyle ? strName + ":none" : strName + "=\"none\""), std::string::npos) << m_strSaved;
      // The other modes move the property between attribute and style; it stays none.
      for (const int nMode : {CEncodeOptions::kUseXml, CEncodeOptions::kUseCss}) {
        const std::string strSaved = SaveIn(first.root.Get(), nMode);
        EXPECT_EQ(strSaved.find("url(none)"), std::string::npos) << strSaved;
        SDecoded again = DecodeSvg(strSaved);
        EXPECT_TRUE(again.problems.empty()) << strSaved << Dump(again.problems);
        TComPtr<VIVectorObject> path = ChildAt(RootSvg(again).Get(), {1, 0});
        EXPECT_EQ(TypeOf(path.Get(), nId), CVectorNoneValue::kTypeId) << strSaved;
        EXPECT_EQ(TypeOf(ChildAt(RootSvg(again).Get(), {1}).Get(), kAttrMarkerEnd), TypeOf(ChildAt(RootSvg(first).Get(), {1}).Get(), kAttrMarkerEnd));
      }
    }
  }
}

// The SVG 1.0 properties no value class reads are kept as text in a style as their attribute
// form is (reported as the attribute is), written back into the style, and read again the same;
// the XML mode writes them as attributes. A CSS property SVG 1.0 does not have is still dropped.
TEST_F(WriterValidSvg, SvgPropertiesKeptAsTextStayInTheStyle) {
  struct SCase {
    const char* pszElement;  // the element that takes the property
    const char* pszName;
    const char* pszValue;
  };
  const SCase cases[] = {
      {"g", "display", "none"},
      {"g", "mask", "url(#k)"},
      {"marker", "overflow", "visible"},
      {"svg", "clip", "rect(1px, 2px, 3px, 4px)"},
      {"g", "cursor", "pointer"},
      {"g", "pointer-events", "none"},
      {"g", "enable-background", "new 0 0 10 10"},
      {"text", "writing-mode", "tb"},
      {"text", "direction", "rtl"},
      {"text", "unicode-bidi", "embed"},
      {"text", "glyph-orientation-horizontal", "90"},
      {"text", "glyph-orientation-vertical", "auto"},
      {"g", "color-profile", "sRGB"},
      {"g", "color-interpolation-filters", "linearRGB"},
      {"g", "font-size-adjust", "0.5"},
      {"g", "font", "italic bold 12px/30px Georgia, 'Times New Roman', serif"},
  };
  for (const SCase& c : cases) {
    const std::string strElement = c.pszElement;
    const std::string strDeclaration = std::string(c.pszName) + ":" + c.pszValue;
    const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                "<" + strElement + " style=\"fill:red;" + strDeclaration + "\"/></svg>";
    SCOPED_TRACE(strText);
    SDecoded first;
    SDecoded second = RoundTrip(strText, first);
    TComPtr<VIVectorObject> element = ChildAt(RootSvg(first).Get(), {0});
    EXPECT_EQ(KeptText(element.Get(), c.pszName, kPropertyKindStyle), c.pszValue);
    std::string strWritten = strDeclaration;
    for (size_t n = strWritten.find('"'); n != std::string::npos; n = strWritten.find('"', n)) strWritten.replace(n, 1, "&quot;");
    EXPECT_NE(m_strSaved.find("style=\"fill:rgb(255,0,0);" + strWritten + "\""), std::string::npos) << m_strSaved;
    EXPECT_EQ(KeptText(ChildAt(RootSvg(second).Get(), {0}).Get(), c.pszName, kPropertyKindStyle), c.pszValue);
    // The XML mode makes it an attribute, except the font shorthand, which has none.
    const std::string strXml = SaveIn(first.root.Get(), CEncodeOptions::kUseXml);
    SDecoded fromXml = DecodeSvg(strXml);
    EXPECT_EQ(KeptText(ChildAt(RootSvg(fromXml).Get(), {0}).Get(), c.pszName, kPropertyKindAll), c.pszValue) << strXml;
    if (std::string(c.pszName) == "font") {
      EXPECT_NE(strXml.find(" style=\"" + strWritten + "\""), std::string::npos) << strXml;
    }
  }

  SDecoded other = DecodeSvg(std::string(kOpen) + "<g style=\"mix-blend-mode:multiply;fill:red\"/></svg>");
  ASSERT_TRUE(other.root);
  bool bReported = false;
  for (const decode_test::SProblem& p : other.problems)
    bReported |= p.nCode == kResultNoValueClass && p.detail == "mix-blend-mode";
  EXPECT_TRUE(bReported) << Dump(other.problems);
  EXPECT_EQ(SaveIn(other.root.Get(), CEncodeOptions::kUseXmlAndCss).find("mix-blend-mode"), std::string::npos);
}

// Values in the forms SVG 1.0 and CSS 2 allow: each reads without a problem into the value
// expected, and the first save reads into the same tree.
TEST_F(WriterValidSvg, ValidValuesReadAndSaveTheSame) {
  struct SCase {
    const char* pszBody;  // the svg element's content after the defs; its first element is checked
    int nId;
    std::function<bool(VIVectorValue*)> check;
  };
  auto Paint = [](VIVectorValue* p) {
    TComPtr<VIVectorPaintStyleValue> paint;
    paint.QueryFrom(p);
    return paint;
  };
  auto ServerWithFallback = [Paint](int nFallbackType) {
    return [Paint, nFallbackType](VIVectorValue* p) {
      TComPtr<VIVectorPaintStyleValue> paint = Paint(p);
      return paint && paint->GetPaint() && paint->GetFallback() &&
             static_cast<int>(paint->GetFallback()->GetValueType()) == nFallbackType;
    };
  };
  auto Server = [Paint](VIVectorValue* p) {
    TComPtr<VIVectorPaintStyleValue> paint = Paint(p);
    return paint && paint->GetPaint() && !paint->GetFallback();
  };
  auto Colour = [Paint](COLORREF expected) {
    return [Paint, expected](VIVectorValue* p) {
      TComPtr<VIVectorColorValue> colour;
      colour.QueryFrom(p);
      if (TComPtr<VIVectorPaintStyleValue> paint = Paint(p)) colour.QueryFrom(paint->GetPaint());
      return colour && colour->GetColor() == expected;
    };
  };
  auto Lengths = [](int nCount) {
    return [nCount](VIVectorValue* p) {
      TComPtr<VIVectorListOfLengthsValue> list;
      list.QueryFrom(p);
      return list && list->GetCount() == nCount;
    };
  };
  auto Decoration = [](int nCode) {
    return [nCode](VIVectorValue* p) {
      TComPtr<VIVectorTextDecorationValue> decoration;
      decoration.QueryFrom(p);
      return decoration && decoration->GetValue() == nCode;
    };
  };
  auto Translate = [](VIVectorValue* p) {
    TComPtr<VIVectorTransformValue> list;
    list.QueryFrom(p);
    std::vector<double> arguments;
    if (list && list->GetCount() == 1) list->GetAt(0).GetArguments(arguments);
    return arguments == std::vector<double>{100, 50};
  };
  const COLORREF kGreen = RGB(0, 128, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  const SCase cases[] = {
      {"<rect width=\"1\" height=\"1\" fill=\"url(#g) red\"/>", kAttrFill, ServerWithFallback(33)},
      {"<rect width=\"1\" height=\"1\" stroke=\"url(#g) none\"/>", kAttrStroke, ServerWithFallback(75)},
      {"<rect width=\"1\" height=\"1\" style=\"fill: url(#g) currentColor\"/>", kAttrFill, ServerWithFallback(38)},
      {"<rect width=\"1\" height=\"1\" fill=\"url(#later) #00f\"/><linearGradient id=\"later\"/>", kAttrFill,
       ServerWithFallback(33)},
      {"<rect width=\"1\" height=\"1\" fill=\"url('#g')\"/>", kAttrFill, Server},
      {"<rect width=\"1\" height=\"1\" fill='url(\"#g\")'/>", kAttrFill, Server},
      {"<rect width=\"1\" height=\"1\" fill=\"url( #g )\"/>", kAttrFill, Server},
      {"<rect width=\"1\" height=\"1\" style=\"fill:url( '#g' ) red\"/>", kAttrFill, ServerWithFallback(33)},
      {"<rect width=\"1\" height=\"1\" stroke-dasharray=\"20px,10px\"/>", kAttrStrokeDasharray, Lengths(2)},
      {"<rect width=\"1\" height=\"1\" style=\"stroke-dasharray:5%, 2mm 3\"/>", kAttrStrokeDasharray, Lengths(3)},
      {"<rect width=\"1\" height=\"1\" transform=\"translate( 100 , 50 )\"/>", kAttrTransform, Translate},
      {"<rect width=\"1\" height=\"1\" style=\"fill:blue /* a comment; with a semicolon */; stroke:red\"/>",
       kAttrStroke, Colour(kRed)},
      {"<rect width=\"1\" height=\"1\" style=\"/* first */fill:blue\"/>", kAttrFill, Colour(kBlue)},
      {"<rect width=\"1\" height=\"1\" style=\"fill:green !important; stroke:red\"/>", kAttrFill, Colour(kGreen)},
      {"<rect width=\"1\" height=\"1\" style=\"stroke:red ! IMPORTANT\"/>", kAttrStroke, Colour(kRed)},
      {"<text text-decoration=\"underline overline\">x</text>", kAttrTextDecoration,
       Decoration(kDecorationSet | kDecorationUnderline | kDecorationOverline)},
      {"<text style=\"text-decoration:line-through  underline blink\">x</text>", kAttrTextDecoration,
       Decoration(kDecorationSet | kDecorationUnderline | kDecorationLineThrough | kDecorationBlink)},
      {"<rect width=\"1\" height=\"1\" fill=\"GREEN\"/>", kAttrFill, Colour(kGreen)},
      {"<rect width=\"1\" height=\"1\" style=\"stroke:DarkGreen\"/>", kAttrStroke, Colour(RGB(0, 100, 0))},
      {"<rect width=\"1\" height=\"1\" fill=\"RGB(0,128,0)\"/>", kAttrFill, Colour(kGreen)},
      {"<rect width=\"1\" height=\"1\" color=\"Rgb(0%, 50%, 0%)\"/>", kAttrColor, Colour(RGB(0, 127, 0))},
  };
  for (const SCase& c : cases) {
    const std::string strText = std::string(kOpen) +
                                "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"blue\"/>"
                                "</linearGradient></defs>" + c.pszBody + "</svg>";
    SCOPED_TRACE(strText);
    SDecoded first;
    SDecoded second = RoundTrip(strText, first);
    EXPECT_TRUE(first.problems.empty()) << Dump(first.problems);
    TComPtr<VIVectorObject> element = ChildAt(RootSvg(first).Get(), {1});
    EXPECT_TRUE(c.check(ValueOf(element.Get(), c.nId).Get())) << m_strSaved;
    EXPECT_TRUE(c.check(ValueOf(ChildAt(RootSvg(second).Get(), {1}).Get(), c.nId).Get())) << m_strSaved;
  }
}

// A fallback paint after a reference to a missing element, or to an element that is no paint
// server, keeps its reference and its fallback through a save; the missing one is reported
// (its element never came) on both reads alike.
TEST_F(WriterValidSvg, FallbackPaintsOfUnusableReferencesSaveWithTheirFallback) {
  const std::pair<const char*, const char*> cases[] = {
      {"<rect width=\"1\" height=\"1\" fill=\"url(#missing) red\"/>", "fill=\"url(#missing) rgb(255,0,0)\""},
      {"<rect id=\"r\" width=\"1\" height=\"1\" fill=\"url(#r) none\"/>", "fill=\"url(#r) none\""},
      {"<rect width=\"1\" height=\"1\" stroke=\"url(#t) blue\"/><rect id=\"t\" width=\"1\" height=\"1\"/>",
       "stroke=\"url(#t) rgb(0,0,255)\""},
  };
  m_options.SetColor(CEncodeOptions::kColorRgb);
  for (const auto& [pszBody, pszSaved] : cases) {
    const std::string strText = std::string(kOpen) + pszBody + "</svg>";
    SCOPED_TRACE(strText);
    SDecoded first;
    RoundTrip(strText, first);
    EXPECT_NE(m_strSaved.find(pszSaved), std::string::npos) << m_strSaved;
    TComPtr<VIVectorPaintStyleValue> paint;
    TComPtr<VIVectorObject> rect = ChildAt(RootSvg(first).Get(), {0});
    paint.QueryFrom(ValueOf(rect.Get(), kAttrFill).Get());
    if (!paint) paint.QueryFrom(ValueOf(rect.Get(), kAttrStroke).Get());
    ASSERT_TRUE(paint);
    EXPECT_FALSE(paint->GetPaint());
    EXPECT_TRUE(paint->GetFallback());
  }
}

// The marker shorthand read from a style goes back into the style in every mode (SVG 1.0 has
// no marker attribute), with the declarations after it, so that its longhands still win; the
// version is written as it was read.
TEST_F(WriterValidSvg, ShorthandsStayInTheStyleAndTheVersionAsRead) {
  const std::string strText =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.0\" width=\"100\" height=\"100\">"
      "<defs><marker id=\"m\"><path d=\"M0 0L1 1\"/></marker></defs>"
      "<path d=\"M0 0L50 50L90 10\" stroke=\"black\" style=\"stroke-width:2;marker:url(#m);marker-end:none\"/></svg>";
  SDecoded first;
  RoundTrip(strText, first);
  EXPECT_NE(m_strSaved.find("version=\"1.0\""), std::string::npos) << m_strSaved;
  for (const int nMode : {CEncodeOptions::kUseXml, CEncodeOptions::kUseCss, CEncodeOptions::kUseXmlAndCss}) {
    const std::string strSaved = SaveIn(first.root.Get(), nMode);
    EXPECT_NE(strSaved.find("version=\"1.0\""), std::string::npos) << strSaved;
    EXPECT_EQ(strSaved.find(" marker="), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("marker:url(#m);marker-end:none"), std::string::npos) << strSaved;
    SDecoded again = DecodeSvg(strSaved);
    EXPECT_TRUE(again.problems.empty()) << Dump(again.problems);
    TComPtr<VIVectorObject> path = ChildAt(RootSvg(again).Get(), {1});
    EXPECT_EQ(TypeOf(path.Get(), kAttrMarkerEnd), CVectorNoneValue::kTypeId) << strSaved;
    EXPECT_EQ(TypeOf(path.Get(), kAttrMarker), TypeOf(ChildAt(RootSvg(first).Get(), {1}).Get(), kAttrMarker));
  }
  // A version other than 1.0 is still refused, however it is written.
  for (const char* pszVersion : {"1.1", "1.10", "2"}) {
    SDecoded refused = DecodeSvg(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"") + pszVersion +
                                 "\"/>");
    EXPECT_NE(refused.nResult, kResultOk) << pszVersion;
  }
}

}  // namespace

}  // namespace WriterValidSvgTest_cpp
