// Filter elements decode from text and save back unchanged: the first save equals the
// original file, which is written the way the writer writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace decode_test {
namespace FilterSaveTest_cpp {
namespace {

using FilterSave = DecodeTest;

TEST_F(FilterSave, FilterElementsSaveAsTheyWereRead) {
  const std::string strPath = SORVALE_TEST_DATA "/writer/filter-primitives.svg";
  const std::string strText = CWriterTempDir::ReadFile(strPath);
  ASSERT_FALSE(strText.empty());
  const SDecoded d = DecodeSvg(strText);
  ASSERT_EQ(kResultOk, d.nResult);
  EXPECT_TRUE(d.problems.empty()) << d.problems[0].nCode << " " << d.problems[0].detail;
  // Every element has its class: no stub among them.
  TComPtr<VIVectorObject> filter = ChildAt(d.root.Get(), {1, 0});
  ASSERT_TRUE(filter);
  EXPECT_EQ("feColorMatrix feComponentTransfer feBlend feComposite feMerge", ChildTags(filter.Get()));
  EXPECT_EQ("feFuncR feFuncG feFuncB feFuncA", ChildTags(ChildAt(filter.Get(), {1}).Get()));
  CMemoryEncodeProfile profile;
  CEncodeOptions options;
  options.ReadProfile(profile);
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CSVGVectorEncoder writer(&options);
  ASSERT_EQ(kResultOk, writer.EncodeToArchive(archive, d.root.Get()));
  EXPECT_EQ(strText, std::string(bytes.begin(), bytes.end()));
}

}  // namespace
}  // namespace FilterSaveTest_cpp
}  // namespace decode_test
