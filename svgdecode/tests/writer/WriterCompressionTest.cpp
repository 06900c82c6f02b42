// Base64 and gzip coding of the document coder, and the gzip magic test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/writer/CCompression.h"
#include "svgdecode/writer/GzipCoding.h"

namespace WriterCompressionTest_cpp {

namespace {

// The result points into s, so s has to stay alive and unchanged while a coder may read it; the
// callers below pass a named string for that reason, not a temporary.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

struct SEncodeCase {
  const char* pszInput;
  const char* pszExpected;
};

TEST(WriterBase64, EncodesWithStandardAlphabetAndPadding) {
  // The inputs cover the three tail lengths: three bytes need no padding, two bytes end in one "="
  // and one byte in two. The fourth splits into the six-bit values 62, 63, 62, 63, the two places
  // where Base64 alphabets differ, so it pins "+" and "/".
  const SEncodeCase aCases[] = {
      {"ABC", "QUJD"}, {"AB", "QUI="}, {"A", "QQ=="}, {"\xfb\xff\xbf", "+/+/"}, {"hello world", "aGVsbG8gd29ybGQ="}};
  for (const SEncodeCase& c : aCases) {
    std::string strIn(c.pszInput);
    // The fill value differs from any Base64 character, so the byte just after the output shows
    // whether the coder wrote more than it reported.
    std::vector<BYTE> out(64, 0xEE);
    CCompression coder;
    coder.SetMode(CCompression::kModeBase64);
    coder.SetInput(Bytes(strIn), static_cast<std::uint32_t>(strIn.size()));
    coder.SetOutput(out.data(), static_cast<std::uint32_t>(out.size()));
    ASSERT_EQ(coder.Compress(), 0) << c.pszInput;
    std::string strOut(out.begin(), out.begin() + coder.GetOutputLength());
    EXPECT_EQ(strOut, c.pszExpected);
    EXPECT_EQ(out[coder.GetOutputLength()], 0xEE) << "no terminator is written";
  }
}

TEST(WriterBase64, RefusesMissingArgumentsAndSmallBuffers) {
  std::string strIn("abc");
  BYTE out[3];
  CCompression coder;
  coder.SetMode(CCompression::kModeBase64);
  coder.SetInput(Bytes(strIn), 3);
  coder.SetOutput(out, 3);
  // Three input bytes need four characters, one more than the buffer holds. The result is -2 and
  // the output length then gives the size needed, so a caller can allocate and try again.
  EXPECT_EQ(coder.Compress(), -2);
  EXPECT_EQ(coder.GetOutputLength(), 4u);

  // Empty input and a null pointer with a non-zero length are argument errors, told apart by -1
  // from the -2 of a short buffer.
  coder.SetInput(Bytes(strIn), 0);
  EXPECT_EQ(coder.Compress(), -1);
  coder.SetInput(nullptr, 3);
  EXPECT_EQ(coder.Decompress(), -1);

  // A coder whose mode was not set refuses both directions, even with input and output in place.
  CCompression none;
  none.SetInput(Bytes(strIn), 3);
  none.SetOutput(out, 3);
  EXPECT_EQ(none.Compress(), -1);
  EXPECT_EQ(none.Decompress(), -1);
}

// nResult is what Decompress returns: 0 when the input ends without padding, 1 when "=" ended it,
// -1 for a character outside the alphabet. A result of 1 is therefore a success, and testing for 0
// alone would reject good data.
struct SDecodeCase {
  const char* pszInput;
  int nResult;
  const char* pszExpected;
};

TEST(WriterBase64, DecodesGroupsPaddingAndStrayCharacters) {
  // In "QUJDQQ=" the group "QUJD" gives "ABC", and "QQ" followed by a single "=" already yields
  // the last "A"; the second "=" is not required.
  const SDecodeCase aCases[] = {
      {"QUJD", 0, "ABC"},   {"QUI=", 1, "AB"},     {"QQ==", 1, "A"},
      {"QUJDQQ==", 1, "ABCA"},
      {"QU*D", -1, ""},     // a stray character ends at once, its group unwritten
      {"QUJDQU", 0, "ABC"}, // an unfinished final group is not written
      {"QUJDQQ=", 1, "ABCA"},
  };
  for (const SDecodeCase& c : aCases) {
    std::string strIn(c.pszInput);
    std::vector<BYTE> out(16, 0);
    CCompression coder;
    coder.SetMode(CCompression::kModeBase64);
    coder.SetInput(Bytes(strIn), static_cast<std::uint32_t>(strIn.size()));
    coder.SetOutput(out.data(), static_cast<std::uint32_t>(out.size()));
    EXPECT_EQ(coder.Decompress(), c.nResult) << c.pszInput;
    EXPECT_EQ(std::string(out.begin(), out.begin() + coder.GetOutputLength()), c.pszExpected) << c.pszInput;
  }
}

TEST(WriterBase64, ShortPaddedTailNeverWritesPastTheBuffer) {
  // Seven characters promise three bytes, but the padded tail decodes to a fourth.
  std::string strIn("QUJDQQ=");
  // The coder is told of three bytes only. The fourth is a guard inside the array, so a write past
  // the stated length shows as a changed value without damaging other memory.
  BYTE out[4] = {0, 0, 0, 0x5A};
  CCompression coder;
  coder.SetMode(CCompression::kModeBase64);
  coder.SetInput(Bytes(strIn), 7);
  coder.SetOutput(out, 3);
  EXPECT_EQ(coder.Decompress(), -2);
  EXPECT_EQ(coder.GetOutputLength(), 4u);
  EXPECT_EQ(out[3], 0x5A);
}

// Two answers are kept apart: the return value says whether the file could be read, and nIsGzip is
// 0 for gzip and -1 for anything else. Files too short to hold the two magic bytes count as
// readable but not gzip.
TEST(WriterGzip, IsGzipFileReadsTheMagicNumber) {
  CWriterTempDir dir;
  struct {
    const char* pszName;
    std::string strBytes;
    int nIsGzip;
  } aCases[] = {{"empty", "", -1}, {"one", "\x1f", -1}, {"text", "<svg/>", -1}, {"gz", std::string("\x1f\x8b\x08", 3), 0}};
  for (auto& c : aCases) {
    CWriterTempDir::WriteFile(dir.Path(c.pszName), c.strBytes);
    int nIsGzip = 99;
    EXPECT_EQ(CCompression::IsGzipFile(dir.Path(c.pszName).c_str(), nIsGzip), 0) << c.pszName;
    EXPECT_EQ(nIsGzip, c.nIsGzip) << c.pszName;
  }
  // When the file can't be opened the out parameter keeps its old value, so callers must check the
  // return value before using it.
  int nUntouched = 99;
  EXPECT_EQ(CCompression::IsGzipFile(dir.Path("missing").c_str(), nUntouched), -1);
  EXPECT_EQ(nUntouched, 99);
}

TEST(WriterGzip, FilesRoundTripWithoutTemporaryFiles) {
  CWriterTempDir dir;
  std::string strText;
  // This makes 83,890 bytes of repetitive text, which leaves no doubt that the packed file is
  // smaller.
  for (int i = 0; i < 5000; ++i) strText += "<rect x=\"" + std::to_string(i) + "\"/>\n";
  CWriterTempDir::WriteFile(dir.Path("a.svg"), strText);
  // The paths are held in named strings so that the pointers from c_str() are still valid when
  // Compress and Decompress run, after the setters have returned.
  std::string strSource = dir.Path("a.svg"), strPacked = dir.Path("a.svgz"), strBack = dir.Path("b.svg");

  CCompression pack;
  pack.SetMode(CCompression::kModeGzip);
  pack.SetSourceFile(strSource.c_str());
  pack.SetDestFile(strPacked.c_str());
  ASSERT_EQ(pack.Compress(), 0);
  int nIsGzip = -1;
  ASSERT_EQ(CCompression::IsGzipFile(strPacked.c_str(), nIsGzip), 0);
  EXPECT_EQ(nIsGzip, 0);
  EXPECT_LT(CWriterTempDir::ReadFile(strPacked).size(), strText.size());

  CCompression unpack;
  unpack.SetMode(CCompression::kModeGzip);
  unpack.SetSourceFile(strPacked.c_str());
  unpack.SetDestFile(strBack.c_str());
  ASSERT_EQ(unpack.Decompress(), 0);
  EXPECT_EQ(CWriterTempDir::ReadFile(strBack), strText);
  // The source, the packed file and the unpacked copy make three; a temporary file left behind
  // would raise the count.
  EXPECT_EQ(dir.FileCount(), 3);
}

TEST(WriterGzip, FailedInflateLeavesTheDestinationAsItWas) {
  CWriterTempDir dir;
  std::vector<BYTE> packed;
  std::string strText = "some text that is long enough to be worth packing, packing, packing";
  ASSERT_EQ(KGzipCompressBuffer(strText.data(), strText.size(), packed), 0);
  // Cut the data short, and break its checksum in a second copy.
  std::string strCut(packed.begin(), packed.begin() + packed.size() / 2);
  std::string strBadCrc(packed.begin(), packed.end());
  // A gzip stream ends with a four-byte CRC followed by a four-byte length, so the sixth byte from
  // the end lies in the CRC. The compressed data itself stays whole, and only the check at the end
  // can find the damage.
  strBadCrc[strBadCrc.size() - 6] ^= 0x55;
  CWriterTempDir::WriteFile(dir.Path("cut.gz"), strCut);
  CWriterTempDir::WriteFile(dir.Path("crc.gz"), strBadCrc);
  CWriterTempDir::WriteFile(dir.Path("plain.gz"), strText);
  CWriterTempDir::WriteFile(dir.Path("old.svg"), "old");
  // The four sources share one destination, so each failure must leave "old" in place for the next
  // round as well.
  for (const char* pszSource : {"cut.gz", "crc.gz", "plain.gz", "missing.gz"}) {
    EXPECT_EQ(GzipDecompressFile(dir.Path(pszSource).c_str(), dir.Path("old.svg").c_str()), -1) << pszSource;
    EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("old.svg")), "old");
  }
  EXPECT_EQ(dir.FileCount(), 4);
}

TEST(WriterGzip, BuffersRoundTripAndSeveralMembersJoin) {
  std::string strA = "first member ", strB = "second member";
  std::vector<BYTE> a, b;
  ASSERT_EQ(KGzipCompressBuffer(strA.data(), strA.size(), a), 0);
  ASSERT_EQ(KGzipCompressBuffer(strB.data(), strB.size(), b), 0);
  // The gzip format allows members to follow one another, and the decoder must go on after the
  // first one ends. Stopping there would return 13 bytes instead of 26.
  a.insert(a.end(), b.begin(), b.end());

  CCompression coder;
  coder.SetMode(CCompression::kModeGzip);
  coder.SetInput(a.data(), static_cast<std::uint32_t>(a.size()));
  BYTE small[4];
  coder.SetOutput(small, sizeof(small));
  EXPECT_EQ(coder.Decompress(), -2);
  EXPECT_EQ(coder.GetOutputLength(), strA.size() + strB.size());

  // Only the output is replaced; the coder still has its mode and input from the failed call,
  // which is the retry that the reported length makes possible.
  std::vector<BYTE> out(64);
  coder.SetOutput(out.data(), static_cast<std::uint32_t>(out.size()));
  ASSERT_EQ(coder.Decompress(), 0);
  EXPECT_EQ(std::string(out.begin(), out.begin() + coder.GetOutputLength()), strA + strB);

  std::vector<BYTE> limited;
  // The limit of 5 falls inside the first member, and the output stays empty instead of holding
  // the bytes inflated so far.
  EXPECT_EQ(KGzipDecompressBuffer(a.data(), a.size(), limited, 5), kGzipTooLarge) << "the size limit holds";
  EXPECT_TRUE(limited.empty());
}

// Data that inflates past the limit is told apart from damaged data, for a buffer, a file and
// the coder, and the limit is met while inflating: a bomb is never inflated whole first.
TEST(WriterGzip, InflatingPastTheLimitIsTooLargeNotDamaged) {
  const std::string strText(1 << 20, ' ');
  std::vector<BYTE> packed;
  ASSERT_EQ(KGzipCompressBuffer(strText.data(), strText.size(), packed), 0);
  std::vector<BYTE> out;
  EXPECT_EQ(KGzipDecompressBuffer(packed.data(), packed.size(), out, 1000), kGzipTooLarge);
  // The limit is inclusive: data that inflates to exactly that many bytes is accepted.
  EXPECT_EQ(KGzipDecompressBuffer(packed.data(), packed.size(), out, strText.size()), 0);
  EXPECT_EQ(out.size(), strText.size());
  CWriterTempDir dir;
  CWriterTempDir::WriteFile(dir.Path("bomb.svgz"), std::string(packed.begin(), packed.end()));
  CWriterTempDir::WriteFile(dir.Path("old.svg"), "old");
  EXPECT_EQ(GzipDecompressFile(dir.Path("bomb.svgz").c_str(), dir.Path("old.svg").c_str(), 4096), kGzipTooLarge);
  EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("old.svg")), "old");
  const std::string strSource = dir.Path("bomb.svgz"), strDest = dir.Path("old.svg");
  CCompression coder;  // keeps the paths as given
  coder.SetMode(CCompression::kModeGzip);
  coder.SetSourceFile(strSource.c_str());
  coder.SetDestFile(strDest.c_str());
  coder.SetOutputLimit(4096);
  // The coder reports the exceeded limit as -2, the code it also uses for a short output buffer,
  // while the free functions return kGzipTooLarge.
  EXPECT_EQ(coder.Decompress(), -2);
  // The same coder works again once the limit is raised to the exact size, so a refused call
  // leaves nothing behind that blocks the next one.
  coder.SetOutputLimit(strText.size());
  EXPECT_EQ(coder.Decompress(), 0);
  EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("old.svg")).size(), strText.size());
}

}  // namespace

}  // namespace WriterCompressionTest_cpp
