// Values in the forms SVG 1.0 and CSS 2 allow draw as they are defined, and a drawing saved
// and read again draws the same picture: paint fallbacks, dash lengths with units, colour names
// in any case, spaced transform arguments and commented styles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace SavedValuesDrawTest_cpp {

namespace {

using namespace render_test;

constexpr int kSize = 100;

std::string Saved(VIVectorObject* pDocument) {
  CEncodeOptions options;
  options.SetOmitDocType(true);
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CSVGVectorEncoder writer(&options);
  EXPECT_EQ(writer.EncodeToArchive(archive, pDocument), 0);
  return std::string(bytes.begin(), bytes.end());
}

struct SProbe {
  int x, y;
  std::uint32_t argb;  // premultiplied, as read back
};

class SavedValuesDraw : public RenderTest {};

TEST_F(SavedValuesDraw, ValidValuesDrawAsDefinedBeforeAndAfterASave) {
  const std::uint32_t kNone = 0, kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF008000, kBlack = 0xFF000000;
  struct SCase {
    const char* pszBody;
    std::vector<SProbe> probes;
  };
  const SCase cases[] = {
      // The fallback paints when the reference leads to no paint server, and only then.
      {"<rect width='20' height='20' fill='url(#missing) blue'/>", {{10, 10, kBlue}}},
      {"<rect width='20' height='20' fill='url(#missing) none' stroke='none'/>", {{10, 10, kNone}}},
      {"<rect id='r' x='50' width='10' height='10' fill='none'/><rect width='20' height='20' fill='url(#r) red'/>",
       {{10, 10, kRed}}},
      {"<linearGradient id='g'><stop offset='0' stop-color='blue'/><stop offset='1' stop-color='blue'/>"
       "</linearGradient><rect width='20' height='20' fill='url(#g) red'/>",
       {{10, 10, kBlue}}},
      {"<linearGradient id='g'><stop offset='0' stop-color='blue'/><stop offset='1' stop-color='blue'/>"
       "</linearGradient><rect width='20' height='20' style='fill:url( \"#g\" )'/>",
       {{10, 10, kBlue}}},
      // Dashes of 10 user units written with units: the pattern starts drawn, the gap follows.
      {"<line x1='0' y1='5' x2='100' y2='5' stroke='black' stroke-width='2' stroke-dasharray='10px,10px'/>",
       {{5, 5, kBlack}, {15, 5, kNone}, {25, 5, kBlack}}},
      {"<line x1='0' y1='5' x2='100' y2='5' stroke='black' stroke-width='2' style='stroke-dasharray:10%'/>",
       {{5, 5, kBlack}, {15, 5, kNone}, {25, 5, kBlack}}},
      {"<rect width='20' height='20' fill='GREEN'/>", {{10, 10, kGreen}}},
      {"<rect width='20' height='20' fill='RGB(0,128,0)' transform='translate( 50 , 0 )'/>",
       {{10, 10, kNone}, {60, 10, kGreen}}},
      {"<rect width='20' height='20' style='fill:blue /* not red; */;/* fill:red; */stroke:none !important'/>",
       {{10, 10, kBlue}}},
  };
  for (const SCase& c : cases) {
    const std::string strText = Svg(c.pszBody, kSize, kSize);
    SCOPED_TRACE(strText);
    SRendered original(strText, kSize, kSize);
    ASSERT_TRUE(original.document);
    for (const SProbe& p : c.probes) EXPECT_EQ(PixelAt(original.gc(), p.x, p.y), p.argb) << p.x << "," << p.y;
    const std::string strSaved = Saved(original.document.Get());
    SRendered saved(strSaved, kSize, kSize);
    ASSERT_TRUE(saved.document) << strSaved;
    int nDiffer = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) nDiffer += PixelAt(original.gc(), x, y) != PixelAt(saved.gc(), x, y);
    EXPECT_EQ(nDiffer, 0) << strSaved;
  }
}

}  // namespace

}  // namespace SavedValuesDrawTest_cpp
