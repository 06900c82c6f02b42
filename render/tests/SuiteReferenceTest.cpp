// Files of the shared suite of real SVG drawn at the suite's size (500 x 500) and compared with
// the reference pictures beside them as the suite counts differences (PeerPicture.h). Skipped
// when the suite is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/tests/PeerPicture.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/tests/SuiteFolder.h"

using namespace render_test;

namespace {

namespace fs = std::filesystem;

class SuiteReferenceTest : public RenderTest {
 protected:
  // The share of pixels of the case's drawing that differ from its reference; 1 when either is
  // missing.
  static double ShareDiffering(const fs::path& suite, const std::string& name) {
    constexpr int kSide = 500;
    std::ifstream in(suite / (name + ".svg"));
    std::stringstream text;
    text << in.rdbuf();
    SRendered r(text.str(), kSide, kSide);
    const std::vector<unsigned char> reference = ReadPeerPicture((suite / (name + ".png")).string(), kSide, kSide);
    if (!r.document || reference.empty()) return 1.0;
    return ShareDifferingFromPeer(r.gc(), reference, kSide, kSide);
  }
};

// S mirrors a control point only after C or S, T only after Q or T; after anything else the
// first control point is the current point.
TEST_F(SuiteReferenceTest, SmoothCurvesAfterAnotherKindOfSegment) {
  const fs::path suite = KFindSuiteFolder(RENDER_REF_DIR);
  if (suite.empty()) GTEST_SKIP() << "no shared test suite above " << RENDER_REF_DIR;
  for (const char* pszName : {"shapes/path/M-T-T", "shapes/path/M-T-S", "shapes/path/M-T-S-rel",
                              "shapes/path/M-Q-T-rel", "shapes/path/M-S-S"})
    EXPECT_LE(ShareDiffering(suite, pszName), 0.005) << pszName;
}

}  // namespace
