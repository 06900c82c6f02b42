// Convert To Path of a text: the group draws what the text drew (svgtool's pictures of the file
// before and after, compared pixel by pixel), the saved file decodes without a problem, the
// text's id stays once, the canvas repaints where the text was, and Undo gives the text back.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CommandTestSupport.h"
#include "SvgtoolRender.h"
#include "app/commands/CCmdVectorApplyTransform.h"
#include "app/commands/CCmdVectorMixins.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/sax/CSAXErrorCollection.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace TextToPathTest_cpp {

namespace {

const std::string kHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

struct SCase {
  const char* pszName;
  const char* pszSvgAttributes;  // width, height and viewBox of the drawing
  const char* pszBody;           // holds the text with id "t"
};

const SCase kCases[] = {
    {"tspans with their own x and y", "width=\"240\" height=\"120\"",
     "<text id=\"t\" font-size=\"20\" fill=\"navy\"><tspan x=\"10\" y=\"30\">First line</tspan>"
     "<tspan x=\"30\" y=\"60\" fill=\"red\" id=\"second\">Second</tspan><tspan x=\"10\" y=\"90\" dx=\"4 4\">"
     "Third <tspan font-size=\"14\" dy=\"-6\">small</tspan> end</tspan></text>"},
    {"a tref", "width=\"240\" height=\"80\"",
     "<defs><text id=\"src\">quoted</text></defs>"
     "<text id=\"t\" x=\"10\" y=\"40\" font-size=\"20\">Say <tref xlink:href=\"#src\" fill=\"green\"/> twice</text>"},
    {"a middle anchor", "width=\"240\" height=\"80\"",
     "<text id=\"t\" x=\"120\" y=\"40\" font-size=\"20\" text-anchor=\"middle\">Middle</text>"},
    {"an end anchor with a tspan", "width=\"240\" height=\"80\"",
     "<text id=\"t\" x=\"230\" y=\"40\" font-size=\"20\" text-anchor=\"end\">After<tspan fill=\"red\">wards</tspan></text>"},
    {"a middle anchor with a dx list", "width=\"240\" height=\"80\"",
     "<text id=\"t\" x=\"120\" y=\"40\" font-size=\"20\" text-anchor=\"middle\" dx=\"0 6 6 12 0 3\">Middle</text>"},
    {"xml:space preserve", "width=\"240\" height=\"80\"",
     "<text id=\"t\" x=\"10\" y=\"40\" font-size=\"20\" xml:space=\"preserve\">A      B  <tspan>C</tspan></text>"},
    {"indentation between tspans", "width=\"240\" height=\"100\"",
     "<text id=\"t\" font-size=\"18\" stroke=\"black\" stroke-width=\"0.05em\" fill=\"yellow\">\n"
     "      Head\n      <tspan x=\"12\" y=\"50\">Indented</tspan>\n"
     "      <tspan x=\"12\" y=\"80\">lines</tspan>\n    </text>"},
    {"a transformed group", "width=\"240\" height=\"120\"",
     "<g transform=\"translate(20 10) rotate(12)\" fill=\"purple\"><text id=\"t\" x=\"10\" y=\"40\" font-size=\"20\" "
     "transform=\"scale(1.2 1)\" opacity=\"0.7\">Turned <tspan fill=\"orange\" dy=\"8\">down</tspan></text></g>"},
    {"a viewBox drawing", "width=\"300\" height=\"150\" viewBox=\"0 0 100 50\"",
     "<text id=\"t\" x=\"5\" y=\"20\" font-size=\"10\"><tspan x=\"5\" y=\"20\">View</tspan>"
     "<tspan x=\"20\" y=\"40\" font-style=\"italic\">box</tspan></text>"},
};

std::string Drawing(const SCase& c) { return kHead + c.pszSvgAttributes + ">" + c.pszBody + "</svg>"; }

std::string TempPath(const std::string& strName) {
  return "/tmp/sorvale-text-to-path-" + std::to_string(getpid()) + "-" + strName;
}

bool Render(const std::string& strSvg, const std::string& strName, SRenderedImage& out) {
  const std::string strFile = TempPath(strName + ".svg"), strPng = TempPath(strName + ".png");
  std::ofstream(strFile) << strSvg;
  const bool bOk = RenderWithSvgtool(strFile, strPng, out);
  std::remove(strFile.c_str());
  std::remove(strPng.c_str());
  return bOk;
}

// Pixels whose largest channel difference is above the limit. A glyph drawn from the font and
// from its outline as a path may differ a little along its curves (up to half a pixel's
// coverage); a glyph moved by a pixel differs fully along every stem.
int DifferentPixels(const SRenderedImage& a, const SRenderedImage& b, int nLimit) {
  if (a.nWidth != b.nWidth || a.nHeight != b.nHeight) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgb[i + k] - b.rgb[i + k]));
    n += d > nLimit;
  }
  return n;
}

int InkPixels(const SRenderedImage& a) {
  int n = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) n += a.rgb[i] < 200 || a.rgb[i + 1] < 200 || a.rgb[i + 2] < 200;
  return n;
}

// The element whose id attribute is the text (a text's display name is its tag name).
TComPtr<VIVectorObject> WithId(VIVectorObject* pElement, const std::string& strId) {
  TComPtr<VIVectorStringValue> id =
      KQueryPropertyValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAttribute).Get());
  if (id && std::string(id->GetString()) == strId) return KHold(pElement);
  for (int i = 0; i < pElement->GetChildCount(); ++i)
    if (VIVectorObject* pChild = KChildAt(pElement, i))
      if (TComPtr<VIVectorObject> found = WithId(pChild, strId)) return found;
  return TComPtr<VIVectorObject>();
}

size_t Occurrences(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(CommandTest, ConvertToPathOfATextDrawsWhatTheTextDrew) {
  // Each case on its own: a failed assertion ends only its case.
  const auto check = [this](const SCase& c) {
    const std::string strSvg = Drawing(c);
    SRenderedImage before, after;
    ASSERT_TRUE(Render(strSvg, "before", before));
    ASSERT_GT(InkPixels(before), 40) << "the text draws something";
    Load(strSvg);
    const std::string strLoaded = Save();
    TComPtr<VIVectorObject> text = WithId(m_pDoc->GetRoot(), "t");
    ASSERT_TRUE(text);
    CKRect textArea;
    ASSERT_TRUE(KGetPaintedBounds(m_pDoc.get(), text.Get(), textArea));
    auto* pConvert = new CCmdVectorConvertToCurves;
    pConvert->AddObject(text.Get());
    ASSERT_TRUE(m_pDoc->DoCommand(pConvert, false));

    // The canvas repaints at least what the text painted.
    const CKRect& dirty = m_pDoc->GetDirtyRect();
    EXPECT_LE(dirty.left, textArea.left);
    EXPECT_LE(dirty.top, textArea.top);
    EXPECT_GE(dirty.right, textArea.right);
    EXPECT_GE(dirty.bottom, textArea.bottom);

    const std::string strSaved = Save();
    EXPECT_EQ(Occurrences(strSaved, "id=\"t\""), 1u) << strSaved;
    for (const char* pszGone : {"<tspan", "<tref", " dx=", " dy=", "xml:space", "text-anchor"})
      EXPECT_EQ(strSaved.find(pszGone), std::string::npos) << pszGone << " in\n" << strSaved;
    CSAXErrorCollection problems;
    TComPtr<VIVectorSVGDocument> reopened;
    EXPECT_EQ(0, DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strSaved.data()),
                                 static_cast<int>(strSaved.size()), &reopened, false, &problems, "saved.svg"));
    EXPECT_EQ(problems.GetCount(), 0) << strSaved;

    ASSERT_TRUE(Render(strSaved, "after", after));
    EXPECT_LE(DifferentPixels(before, after, 150), 2) << strSaved;
    EXPECT_LE(DifferentPixels(before, after, 40), InkPixels(before) / 10) << strSaved;

    m_pDoc->OnEditUndo();
    EXPECT_EQ(WithId(m_pDoc->GetRoot(), "t").Get(), text.Get());
    EXPECT_EQ(Save(), strLoaded);
  };
  for (const SCase& c : kCases) {
    SCOPED_TRACE(c.pszName);
    check(c);
  }
}

}  // namespace TextToPathTest_cpp
