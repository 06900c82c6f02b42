/*
 * Checks CArchive by comparing the exact bytes it stores and by reading them back. Numbers and
 * counts go into a byte vector and are loaded from that same vector; the last test does the same
 * through a file in the temporary folder. Failed reads and writes throw CArchiveException, which
 * CauseOf turns into a code that can be compared, while opening and closing a file report a result
 * value.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/CArchive.h"

namespace {

// Returns the cause of a CArchiveException thrown by fn, or none if fn finishes. Other exceptions
// pass through and fail the test.
int CauseOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

// The process id keeps test processes that run at the same time from sharing a file.
std::string TempPath(const char* pszName) {
  return std::string(::testing::TempDir()) + "sorvale-archive-" + std::to_string(::getpid()) + "-" + pszName;
}

}  // namespace

TEST(Archive, NumbersAreLittleEndianAndRoundTrip) {
  std::vector<BYTE> bytes;
  {
    CArchive ar(bytes, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    // The casts pick the overload and so the width: 1 + 2 + 4 + 4 + 8 + 4 + 8 = 31 bytes.
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0xDEADBEEF)
       << static_cast<std::int32_t>(-2) << 1.5 << 0.25f << static_cast<std::int64_t>(-3);
  }
  const std::vector<BYTE> expected = {
      0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF,   // byte, word, dword, int
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,                     // 1.5
      0x00, 0x00, 0x80, 0x3E,                                             // 0.25f
      0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};                    // -3
  EXPECT_EQ(expected, bytes);

  CArchive in(bytes, CArchive::load);
  EXPECT_TRUE(in.IsLoading());
  BYTE b;
  WORD w;
  DWORD dw;
  std::int32_t n;
  double d;
  float f;
  std::int64_t ll;
  in >> b >> w >> dw >> n >> d >> f >> ll;
  EXPECT_EQ(0xAB, b);
  EXPECT_EQ(0x1234, w);
  EXPECT_EQ(0xDEADBEEFu, dw);
  EXPECT_EQ(-2, n);
  EXPECT_EQ(1.5, d);
  EXPECT_EQ(0.25f, f);
  EXPECT_EQ(-3, ll);
  // All 31 bytes are used up, so even a single byte more must fail.
  EXPECT_EQ(CArchiveException::endOfFile, CauseOf([&] { in >> b; }));
}

TEST(Archive, ShortDataRaisesEndOfFileButPlainReadDoesNot) {
  const BYTE data[] = {1, 2, 3};
  CArchive ar(data, sizeof data);
  DWORD dw = 7;
  EXPECT_EQ(CArchiveException::endOfFile, CauseOf([&] { ar >> dw; }));
  // Three of the four bytes were there, yet the target keeps its old value.
  EXPECT_EQ(7u, dw);

  CArchive ar2(data, sizeof data);
  BYTE buf[8] = {};
  EXPECT_EQ(3u, ar2.Read(buf, 8));
  EXPECT_EQ(3, buf[2]);
  EXPECT_EQ(0u, ar2.Read(buf, 8));
}

TEST(Archive, WrongDirectionIsRefused) {
  std::vector<BYTE> bytes = {1, 2};
  CArchive loading(bytes, CArchive::load);
  EXPECT_EQ(CArchiveException::readOnly, CauseOf([&] { loading << static_cast<BYTE>(1); }));
  CArchive storing(bytes, CArchive::store);
  BYTE b;
  EXPECT_EQ(CArchiveException::writeOnly, CauseOf([&] { storing >> b; }));
  // Neither opening for store nor the two refused operations changed the vector.
  EXPECT_EQ(2u, bytes.size());
}

TEST(Archive, CountsUseWordThenEscapedDword) {
  struct SCountCase {
    DWORD dwCount;
    std::vector<BYTE> bytes;
  };
  // 0xFFFE is the largest count in the short form. 0xFFFF announces the long form, so as a count
  // it must itself be written long, in six bytes.
  const SCountCase cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const SCountCase& c : cases) {
    std::vector<BYTE> bytes;
    CArchive(bytes, CArchive::store).WriteCount(c.dwCount);
    EXPECT_EQ(c.bytes, bytes) << c.dwCount;
    CArchive in(bytes, CArchive::load);
    EXPECT_EQ(c.dwCount, in.ReadCount());
  }
  const BYTE cut[] = {0xFF, 0xFF, 0x01};
  CArchive in(cut, sizeof cut);
  EXPECT_EQ(CArchiveException::endOfFile, CauseOf([&] { in.ReadCount(); }));
}

TEST(Archive, ReadStringAcceptsEveryLineEnd) {
  const char text[] = "one\ntwo\r\nthree\rfour";
  // Leaves out the closing NUL, which is not part of the text.
  CArchive ar(reinterpret_cast<const BYTE*>(text), sizeof text - 1);
  CString line;
  const char* expected[] = {"one", "two", "three", "four"};
  for (const char* psz : expected) {
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(psz, line);
  }
  // "four" counts as a line without a line end; only the next call fails, and it empties the
  // string.
  EXPECT_FALSE(ar.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST(Archive, FileStoreThenLoad) {
  std::string path = TempPath("roundtrip.bin");
  std::unique_ptr<CArchive> ar;
  ASSERT_EQ(kResultOk, CArchive::OpenFile(path.c_str(), CArchive::store, ar));
  *ar << static_cast<DWORD>(42) << 2.5;
  ar->WriteString("tail\r\nend");
  ASSERT_EQ(kResultOk, ar->Close());
  EXPECT_EQ(CArchiveException::genericException, CauseOf([&] { *ar << static_cast<BYTE>(1); }));

  ASSERT_EQ(kResultOk, CArchive::OpenFile(path.c_str(), CArchive::load, ar));
  DWORD dw;
  double d;
  *ar >> dw >> d;
  EXPECT_EQ(42u, dw);
  EXPECT_EQ(2.5, d);
  CString line;
  ASSERT_TRUE(ar->ReadString(line));
  EXPECT_EQ("tail", line);
  ASSERT_TRUE(ar->ReadString(line));
  EXPECT_EQ("end", line);
  BYTE b;
  EXPECT_EQ(CArchiveException::endOfFile, CauseOf([&] { *ar >> b; }));
  ar.reset();
  std::remove(path.c_str());

  // The folder does not exist, so the open fails and ar stays null.
  EXPECT_EQ(kResultFailed, CArchive::OpenFile((path + "/missing/x").c_str(), CArchive::load, ar));
  EXPECT_EQ(nullptr, ar);
}
