// Each render/tests/ref/<area>/<case>.svg is rendered on white and compared with <case>.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kgdi/tests/RefImage.h"
#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

namespace fs = std::filesystem;

class RefImageTest : public RenderTest {};

// Anti-aliased edges may move by one step of coverage between builds; nothing else may change.
constexpr int kTolerance = 1;

TEST_F(RefImageTest, DrawingsMatchTheirReferences) {
  std::vector<fs::path> cases;
  for (const auto& entry : fs::recursive_directory_iterator(RENDER_REF_DIR))
    if (entry.path().extension() == ".svg") cases.push_back(entry.path());
  ASSERT_FALSE(cases.empty());
  for (const fs::path& path : cases) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    TComPtr<VIVectorObject> document = DecodeDocument(text.str());
    ASSERT_TRUE(document) << path;
    CVectorKGDIRenderEngine engine;
    CKRect rect;
    rect.right = rect.bottom = 200;
    engine.RenderObjectInRect(rect, ChildAt(document.Get(), {0}).Get(), false, nullptr);
    fs::path name = fs::relative(path, RENDER_REF_DIR);
    name.replace_extension();
    EXPECT_EQ("", CompareWithReference(*engine.GetContext(), name.string(), kTolerance)) << path;
  }
}

}  // namespace
