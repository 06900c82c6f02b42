// Every file of the shared suite of real SVG files that loads draws, after its first save, what
// it drew before: the file is decoded and rendered, saved with the program's default options
// (presentation properties in the style attribute), the save decoded under the file's own name
// (so that the pictures and files it refers to resolve as before) and rendered again, and the two
// pictures are compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/tests/SuiteFolder.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {

namespace fs = std::filesystem;
using namespace render_test;

// Files whose save draws otherwise, each with its reason. A listed file whose save draws the
// same fails too, so the list stays true.
struct SException {
  const char* pszName;
  const char* pszReason;
};
const std::vector<SException> s_exceptions = {};

bool Listed(const std::string& strName) {
  return std::any_of(s_exceptions.begin(), s_exceptions.end(),
                     [&](const SException& e) { return strName == e.pszName; });
}

TComPtr<VIVectorObject> Decode(const std::string& strText, const std::string& strPath) {
  CSVGDecoder3 decoder;
  TComPtr<VIVectorObject> document;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(strText.data()), strText.size(),
                          strPath.c_str()) == kResultOk)
    document = decoder.GetRootObject();
  return document;
}

constexpr int kSide = 200;  // the suite draws on 200 x 200

// The picture of a document's root svg element (after any DOCTYPE, comment or processing
// instruction) as premultiplied pixels, row by row.
std::vector<std::uint32_t> Picture(VIVectorObject* pDocument) {
  TComPtr<VIVectorObject> svg;
  for (int i = 0; i < pDocument->GetChildCount() && !svg; ++i) {
    TComPtr<VIVectorObject> child;
    pDocument->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeSvg) svg = child;
  }
  CVectorKGDIRenderEngine engine;
  if (svg) RenderInto(engine, svg.Get(), kSide, kSide);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels.push_back(PixelAt(*engine.GetContext(), x, y));
  return pixels;
}

// Channels that differ by more than three steps. Curves are written with six significant
// digits, which moves an anti-aliased edge's coverage by a few steps at a few pixels.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      n += std::abs(d) > 3;
    }
  return n;
}

class SuiteSaveRender : public RenderTest {};

TEST_F(SuiteSaveRender, FirstSaveDrawsWhatTheFileDrew) {
  const fs::path suite = KFindSuiteFolder(RENDER_REF_DIR);
  if (suite.empty()) GTEST_SKIP() << "no shared test suite above " << RENDER_REF_DIR;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(suite))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  CEncodeOptions options;
  options.SetUseCSS(CEncodeOptions::kUseCss);
  int nLoaded = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TComPtr<VIVectorObject> original = Decode(strText, file.string());
    if (!original) continue;
    ++nLoaded;
    const std::string strName = fs::relative(file, suite).string();
    std::vector<BYTE> bytes;
    CArchive archive(bytes, CArchive::store);
    CSVGVectorEncoder writer(&options);
    ASSERT_EQ(kResultOk, writer.EncodeToArchive(archive, original.Get())) << strName;
    const std::string strSaved(bytes.begin(), bytes.end());
    TComPtr<VIVectorObject> saved = Decode(strSaved, file.string());
    const int nDiffer = saved ? Differing(Picture(original.Get()), Picture(saved.Get())) : -1;
    const bool bSame = nDiffer == 0;
    const bool bListed = Listed(strName);
    EXPECT_NE(bSame, bListed) << strName
                              << (bListed ? ": listed, but its save draws the same"
                                          : ": the first save draws otherwise (" + std::to_string(nDiffer) +
                                                " channels differ)\n" + strSaved);
  }
  EXPECT_GT(nLoaded, static_cast<int>(files.size()) * 9 / 10) << "most suite files load";
}

}  // namespace
