// Gradient files: the reader's checks on every count and length, writing and removing, and the
// conversion into gradient elements that the gradient library lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/GradientFiles.h"
#include "app/res/AppStrings.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/KffLibrary.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorColorValue.h"

namespace GradientFileTest_cpp {

namespace {

using CBytes = std::string;

// Little-endian pieces of a gradient file.
CBytes U16(unsigned n) { return CBytes{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }
// The low half goes first, so 0x12345678 comes out as the bytes 78 56 34 12.
CBytes U32(unsigned n) { return U16(n & 0xFFFF) + U16(n >> 16); }
// A colour stop takes 12 bytes: colour and kind at four each, then the location and a constant 50
// at two each.
CBytes Color(unsigned nColor, unsigned nKind, unsigned nLocation) { return U32(nColor) + U32(nKind) + U16(nLocation) + U16(50); }
// A transparency stop is 5 bytes, since the opacity takes a single byte where a colour stop has
// two four-byte fields.
CBytes Alpha(unsigned nOpacity, unsigned nLocation) { return CBytes(1, static_cast<char>(nOpacity)) + U16(nLocation) + U16(50); }
// The stop counts are passed apart from the stop bytes, so a test can announce stops that it
// doesn't supply. The name length goes into a single byte, so names here must stay within 255
// bytes.
CBytes Gradient(const std::string& strName, const CBytes& colors, int nColors, const CBytes& alphas, int nAlphas,
                int nSpace = 0) {
  return CBytes(1, static_cast<char>(nSpace)) + CBytes(1, static_cast<char>(strName.size())) + strName +
         U16(nColors) + U16(nAlphas) + colors + alphas;
}
// Nothing ties nCount to the gradients that follow it, which lets a test claim 0xFFFF gradients
// and supply one.
CBytes File(int nCount, const CBytes& gradients) { return "KGD1" + U16(nCount) + gradients; }
// Red to blue, opaque.
CBytes RedBlue(const std::string& strName, int nSpace = 0) {
  // The low byte of a colour is red, so 0x0000FF is red and 0xFF0000 blue. With a one-letter name
  // the gradient is 41 bytes long, and a file holding only that gradient is 47.
  return Gradient(strName, Color(0x0000FF, 0, 0) + Color(0xFF0000, 0, 100), 2, Alpha(100, 0) + Alpha(100, 100), 2, nSpace);
}

class GradientFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion in SetUp keeps the test body from running, so no test goes on without the
    // object model and the strings.
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_TRUE(KRegisterAppStrings());
  }
  std::string Path(const char* pszName) { return (m_folder.Path() / pszName).string(); }
  std::string Write(const char* pszName, const CBytes& bytes) {
    const std::string strPath = Path(pszName);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed to a reader. Binary mode keeps a 0x0A byte from being expanded on
    // Windows.
    std::ofstream(strPath, std::ios::binary) << bytes;
    return strPath;
  }
  static CBytes Read(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that can't be opened reads as an
    // empty string.
    return CBytes(std::istreambuf_iterator<char>(in), {});
  }

  CTempFolder m_folder;
};

// Each case spoils one thing. Five bytes leave the magic and half of the count, and dropping three
// leaves the last transparency stop with 2 of its 5 bytes. The name case gives the length 255 with
// two bytes behind it. Only the empty file has its own result, 207.
TEST_F(GradientFileTest, MalformedFilesAreRefusedBeforeAnythingIsRead) {
  const CBytes good = File(1, RedBlue("A"));
  const struct {
    const char* pszWhat;
    CBytes bytes;
    int nResult;
  } cases[] = {
      {"empty", "", 207},
      {"another magic", "KGD2" + good.substr(4), 101},
      {"cut in the header", good.substr(0, 5), 101},
      {"cut in a stop", good.substr(0, good.size() - 3), 101},
      {"a byte after the last gradient", good + "x", 101},
      {"a count beyond the file", File(0xFFFF, RedBlue("A")), 101},
      {"a name longer than the file", File(1, CBytes("\0\xff", 2) + "ab"), 101},
      {"stop counts beyond the file", File(1, Gradient("A", "", 0xFFFF, "", 0xFFFF)), 101},
  };
  for (const auto& c : cases) {
    std::vector<SGradient> list;
    EXPECT_EQ(ReadGradientFile(0, Write("bad.kgd", c.bytes).c_str(), &list, nullptr, nullptr), c.nResult) << c.pszWhat;
    // The list has to stay empty even where a whole gradient comes before the fault, as with the
    // extra byte at the end.
    EXPECT_TRUE(list.empty()) << c.pszWhat;
  }
  EXPECT_EQ(ReadGradientFile(0, "", nullptr, nullptr, nullptr), 101);
  // The file is valid here, so the result 103 comes from the first argument being 1 instead of 0.
  EXPECT_EQ(ReadGradientFile(1, Write("ok.kgd", good).c_str(), nullptr, nullptr, nullptr), 103);
}

TEST_F(GradientFileTest, OneGradientIsNamedAfterItsFileAndListsAsALinearGradient) {
  const std::string strPath = Write("gradients.grd", File(1, RedBlue("Blend")));
  std::vector<SGradientName> names;
  // The list pointer is null: a caller can ask for the names alone. The stored name "Blend" gives
  // way to the file name without its extension.
  ASSERT_EQ(ReadGradientFile(0, strPath.c_str(), nullptr, &names, nullptr), 0);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].strName, CString("gradients"));

  TComPtr<VIVectorObject> root;
  ASSERT_EQ(LoadGradientFileRoot(strPath.c_str(), root), 0);
  ASSERT_EQ(root->GetChildCount(), 1);
  TComPtr<VIVectorObject> gradient;
  root->GetChildAt(gradient, 0);
  EXPECT_EQ(gradient->GetTypeId(), kTypeLinearGradient);
  EXPECT_EQ(CVectorPropertyUtility().GetIdString(gradient.Get()), CString("gradients"));
  EXPECT_EQ(gradient->GetChildCount(), 2);
  double x1, y1, x2, y2;
  LinearGradientEnds(0, 0, x1, y1, x2, y2);
  EXPECT_EQ(x2, 100);  // angle 0: left to right
}

TEST_F(GradientFileTest, BackgroundStopsReadAsMarkersAndWriteBackAsTheirKind) {
  // Two gradients are needed so that "Fg" keeps its stored name instead of taking the file's. The
  // offset of the first stop checked further down counts on that two-byte name.
  const std::string strPath =
      Write("marks.kgd", File(2, Gradient("Fg", Color(0, 2, 0) + Color(0x123456, 0, 100), 2, Alpha(100, 0), 1) + RedBlue("B")));
  std::vector<SGradient> list;
  ASSERT_EQ(ReadGradientFile(0, strPath.c_str(), &list, nullptr, nullptr), 0);
  ASSERT_EQ(list.size(), 2u);
  // Kind 2 decides here: the stored colour is 0, yet the stop reads as the marker value.
  EXPECT_EQ(list[0].colors[0].nColor, kBackgroundColor);
  list[0].colors[0].nColor = kBackgroundColor;
  ASSERT_EQ(WriteGradientFile(0, strPath.c_str(), list), 0);
  const CBytes bytes = Read(strPath);
  // magic, count, space, name length, "Fg", two counts: the first stop follows.
  EXPECT_EQ(bytes.substr(4 + 2 + 2 + 2 + 4, 8), U32(0) + U32(2));

  TComPtr<VIVectorObject> root;
  ASSERT_EQ(LoadGradientFileRoot(strPath.c_str(), root), 0);
  TComPtr<VIVectorObject> gradient, stop;
  root->GetChildAt(gradient, 0);
  gradient->GetChildAt(stop, 0);
  // The marker must not reach the gradient element as a colour. The stop resolves to white, though
  // the file stores 0 for it.
  auto color = KQueryPropertyValue<VIVectorColorValue>(stop->FindProperty(kAttrStopColor, kPropertyKindAll).Get());
  ASSERT_TRUE(color);
  EXPECT_EQ(color->GetColor(), RGB(255, 255, 255));
}

TEST_F(GradientFileTest, WritingRefusesWhatTheFileCannotHoldAndLeavesTheFileAsItWas) {
  const CBytes original = File(1, RedBlue("Keep"));
  const std::string strPath = Write("keep.kgd", original);
  SGradient noAlpha;
  noAlpha.strName = "NoAlpha";
  // Two valid colour stops, but no transparency stop: that alone is enough for a refusal, as is an
  // empty list in the next call.
  noAlpha.colors = {{0, 0, 0}, {0xFFFFFF, 100, 50}};
  EXPECT_EQ(WriteGradientFile(0, strPath.c_str(), {noAlpha}), 101);
  EXPECT_EQ(WriteGradientFile(0, strPath.c_str(), {}), 101);
  SGradient many = noAlpha;
  many.transparencies = {{100, 0, 50}};
  // 0x10000 is 65536 stops, one more than the 16-bit count can hold. The transparency stop added
  // above leaves the count as the only reason to refuse.
  many.colors.resize(0x10000);
  EXPECT_EQ(WriteGradientFile(0, strPath.c_str(), {many}), 101);
  // Compared after all three refusals, so none of them may have truncated or replaced the file.
  EXPECT_EQ(Read(strPath), original);

  // A long name is cut to 255 bytes at a character boundary ("é" is two bytes).
  many.colors.resize(2);
  // The 254 letters and the two bytes of "é" make 256, one too many. A plain cut at 255 would
  // leave half a character, so the name ends after the 254 letters.
  many.strName = CString((std::string(254, 'a') + "\xC3\xA9" + "tail").c_str());
  // The gradient is written twice because a lone one would read back under the file's name and
  // hide the cut.
  ASSERT_EQ(WriteGradientFile(0, strPath.c_str(), {many, many}), 0);
  std::vector<SGradient> list;
  ASSERT_EQ(ReadGradientFile(0, strPath.c_str(), &list, nullptr, nullptr), 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].strName, CString(std::string(254, 'a').c_str()));
}

TEST_F(GradientFileTest, RemovingTheOnlyGradientDeletesTheFileAndAnAbsentNameChangesNothing) {
  const CBytes two = File(2, RedBlue("One") + RedBlue("Two"));
  const std::string strPath = Write("two.kgd", two);
  EXPECT_EQ(RemoveGradientFromFile(strPath.c_str(), "Absent"), 0);
  EXPECT_EQ(Read(strPath), two);
  // Names match without regard to case: "one" removes "One".
  EXPECT_EQ(RemoveGradientFromFile(strPath.c_str(), "one"), 0);
  // The file still stores "Two" as it was, although a reader now reports the file's name for this
  // lone gradient.
  EXPECT_EQ(Read(strPath), File(1, RedBlue("Two")));
  // One gradient left: it is named after the file now.
  EXPECT_EQ(RemoveGradientFromFile(strPath.c_str(), "two"), 0);
  // An empty gradient list can't be written, so removing the last gradient has to delete the file.
  EXPECT_FALSE(std::filesystem::exists(strPath));
}

TEST_F(GradientFileTest, GradientsInAnotherColorSpaceAreSkippedAfterOneMessage) {
  CHeadlessHost host;
  const std::string strPath = Write("mixed.kgd", File(2, RedBlue("Cmyk", 1) + RedBlue("Rgb")));
  std::vector<SGradient> list;
  // 340 is a partial success: the list still receives the gradients that could be read. A caller
  // that treats each nonzero result as a failure would lose them.
  EXPECT_EQ(ReadGradientFile(0, strPath.c_str(), &list, nullptr, nullptr), 340);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].strName, CString("mixed"));  // the one gradient read takes the file's name

  // The message box has to be announced before the load that raises it. The load then returns 0,
  // so the skipped gradient is reported to the user and not to the caller.
  host.ExpectMessageBox("unsupported color space", IDOK);
  TComPtr<VIVectorObject> root;
  ASSERT_EQ(LoadGradientFileRoot(strPath.c_str(), root), 0);
  EXPECT_EQ(host.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(root->GetChildCount(), 1);
}

TEST_F(GradientFileTest, TheShippedGradientFileIsRewrittenByteForByte) {
  const std::string strShipped = KGetDataFolder() + "Gradients/Duotones.kgd";
  std::vector<SGradient> list;
  ASSERT_EQ(ReadGradientFile(0, strShipped.c_str(), &list, nullptr, nullptr), 0);
  // With a single gradient the reader would put the file's name in place of the stored one, and
  // the copy could differ for that reason alone.
  ASSERT_GE(list.size(), 2u);
  const std::string strCopy = Path("copy.kgd");
  ASSERT_EQ(WriteGradientFile(0, strCopy.c_str(), list), 0);
  // Equal bytes mean that the list carries all that the writer needs to rebuild this file,
  // including stop kinds and locations.
  EXPECT_EQ(Read(strCopy), Read(strShipped));
}

}  // namespace

}  // namespace GradientFileTest_cpp
