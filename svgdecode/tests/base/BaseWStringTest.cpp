/*
 * Checks the UTF-16 string CKWString: pooled buffers, sharing between copies, editing, conversion,
 * formatting and archive form. Copies share one buffer until one of them is written to, so many
 * tests compare buffer addresses, read by casting the string to const char16_t*. The counts of
 * pool buffers in use are shared by the tests, which therefore compare them with a count taken at
 * their start and not with zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/CArchive.h"
#include "platform/StringTable.h"
#include "svgdecode/base/CKWString.h"

namespace BaseWStringTest_cpp {

namespace {

// The text passes through a terminated pointer, so a ch of 0 would give an empty string whatever n
// is.
CKWString Repeat(char16_t ch, int n) { return CKWString(std::u16string(static_cast<size_t>(n), ch).c_str()); }

std::vector<BYTE> Store(const CKWString& s) {
  std::vector<BYTE> bytes;
  CArchive ar(bytes, CArchive::store);
  ar << s;
  return bytes;
}

}  // namespace

TEST(BaseWString, BufferSizeFollowsThePools) {
  struct SCase {
    int nLength;
    int nCapacity;
  };
  // The lengths lie on both sides of the pool sizes: 65 no longer fits 64 and takes 128, while 513
  // is past the largest pool and gets exactly its own length. The terminator is not counted in the
  // capacity, so 64 characters still fit a buffer of 64.
  const SCase cases[] = {{0, 0}, {1, 64}, {64, 64}, {65, 128}, {256, 256}, {257, 512}, {512, 512}, {513, 513}};
  for (const SCase& c : cases) {
    CKWString s = Repeat(u'a', c.nLength);
    EXPECT_EQ(c.nLength, s.GetLength());
    EXPECT_EQ(c.nCapacity, s.GetAllocLength()) << c.nLength;
    EXPECT_EQ(0, static_cast<const char16_t*>(s)[c.nLength]);
  }
}

TEST(BaseWString, PoolBuffersGoBackWhenTheLastCopyEnds) {
  int nBefore64 = CKWString::GetPoolBuffersInUse(64);
  int nBefore128 = CKWString::GetPoolBuffersInUse(128);
  {
    CKWString a = Repeat(u'x', 10);
    CKWString b = a;  // shares
    EXPECT_EQ(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
    EXPECT_EQ(nBefore64 + 1, CKWString::GetPoolBuffersInUse(64));
    // The result has 110 characters. The buffer of 64 stays in use because a still holds it.
    b += Repeat(u'y', 100);  // shared: b moves to a new 128 buffer
    EXPECT_EQ(nBefore128 + 1, CKWString::GetPoolBuffersInUse(128));
    std::vector<CKWString> many(200, a);
    for (int i = 0; i < 200; ++i) many[i] += u'!';  // each copy now owns a buffer: the pool grows
    // 200 appended copies of 11 characters each, plus the buffer that a kept.
    EXPECT_EQ(nBefore64 + 201, CKWString::GetPoolBuffersInUse(64));
  }
  EXPECT_EQ(nBefore64, CKWString::GetPoolBuffersInUse(64));
  EXPECT_EQ(nBefore128, CKWString::GetPoolBuffersInUse(128));
}

TEST(BaseWString, CopiesMayBeReleasedOnOtherThreads) {
  int nBefore = CKWString::GetPoolBuffersInUse(64);
  {
    CKWString shared(u"shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      // Capturing by value gives each thread its own string object on the same buffer, so four
      // threads change one reference count at once. The shared text itself is never written,
      // because the append finds the buffer shared and moves away first.
      threads.emplace_back([shared] {
        for (int i = 0; i < 2000; ++i) {
          CKWString copy = shared;
          CKWString other = copy;
          other += u'!';  // a private buffer from the pool, returned at the end of the loop
        }
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_TRUE(shared == u"shared text");
  }
  EXPECT_EQ(nBefore, CKWString::GetPoolBuffersInUse(64));
}

TEST(BaseWString, AppendInPlaceOnlyWhenUnsharedAndRoomy) {
  CKWString s(u"0123456789");
  const char16_t* pBefore = s;
  s += u'!';
  EXPECT_EQ(pBefore, static_cast<const char16_t*>(s));
  EXPECT_TRUE(s == u"0123456789!");

  // The copy also keeps the old buffer alive, so the new buffer of s cannot turn up at the address
  // in pBefore.
  CKWString copy = s;
  s += u'?';
  EXPECT_NE(pBefore, static_cast<const char16_t*>(s));
  EXPECT_TRUE(copy == u"0123456789!");
  EXPECT_TRUE(s == u"0123456789!?");

  // A buffer grows to exactly the summed length, taken from the pool that fits it.
  CKWString big = Repeat(u'b', 500);
  // 500 characters sit in a buffer of 512; 520 no longer fit any pool, so the capacity is exactly
  // 520.
  big += Repeat(u'c', 20);
  EXPECT_EQ(520, big.GetAllocLength());
  big += big;  // appending itself reads the old text before it is released
  EXPECT_EQ(1040, big.GetLength());
  EXPECT_EQ(u'c', big.GetAt(1039));
  EXPECT_EQ(u'b', big.GetAt(520));
}

// Text appended piece by piece (character data handed over in chunks) moves to a new buffer a
// number of times that grows with the logarithm of its length, not with the pieces.
TEST(BaseWString, LongTextGrowsByHalfAgain) {
  // 600 characters are already beyond the pools, so each move here is to a buffer sized for the
  // string alone.
  CKWString s = Repeat(u'a', 600);
  const CKWString piece = Repeat(u'p', 100);
  int nMoves = 0;
  for (int i = 0; i < 20000; ++i) {
    const char16_t* pBefore = s;
    s += piece;
    nMoves += pBefore != static_cast<const char16_t*>(s);
  }
  EXPECT_EQ(600 + 20000 * 100, s.GetLength());
  EXPECT_EQ(u'p', s.GetAt(s.GetLength() - 1));
  EXPECT_LE(nMoves, 30);  // log1.5(2 000 600 / 600) is 20
  // Spare room is bounded too: for 2 000 600 characters the capacity may be at most 3 001 000.
  EXPECT_LE(s.GetAllocLength(), s.GetLength() * 3 / 2 + 100);
}

TEST(BaseWString, WritesNeverReachOtherCopies) {
  CKWString a(u"a-b-c");
  CKWString b = a;
  // b shares its buffer with a here, so the replacement has to move b to its own buffer first.
  // Replacing a character by itself, as in the next call, counts as no change.
  EXPECT_EQ(2, b.Replace(u'-', u'+'));
  EXPECT_EQ(0, b.Replace(u'+', u'+'));
  EXPECT_TRUE(a == u"a-b-c");
  EXPECT_TRUE(b == u"a+b+c");

  CKWString c = a;
  c.TrimLeft(u"a");
  c.TrimRight(u"c");
  EXPECT_TRUE(c == u"-b-");
  EXPECT_TRUE(a == u"a-b-c");

  CKWString d = a;
  // The size asked for is only a minimum: 3 is less than the text's 5 characters, and all of them
  // survive.
  char16_t* p = d.GetBuffer(3);
  p[0] = u'X';
  d.ReleaseBuffer();
  EXPECT_TRUE(d == u"X-b-c");
  EXPECT_TRUE(a == u"a-b-c");
}

TEST(BaseWString, LockedBufferIsCopiedNotShared) {
  CKWString s(u"lock");
  char16_t* p = s.GetBuffer(10);
  // Between GetBuffer and ReleaseBuffer the caller may write through p at any time, so a copy that
  // shared the buffer would change with it. Copy construction and assignment must both duplicate
  // the text.
  CKWString copy = s;
  EXPECT_NE(static_cast<const char16_t*>(copy), static_cast<const char16_t*>(s));
  CKWString assigned;
  assigned = s;
  EXPECT_NE(static_cast<const char16_t*>(assigned), static_cast<const char16_t*>(s));
  // This overwrites the terminator of "lock", so a new one must follow at index 5: ReleaseBuffer
  // without a length finds the end of the text by it.
  p[4] = u'!';
  p[5] = 0;
  s.ReleaseBuffer();
  EXPECT_TRUE(s == u"lock!");
  EXPECT_TRUE(copy == u"lock");
  CKWString shared = s;  // unlocked again: shares
  EXPECT_EQ(static_cast<const char16_t*>(shared), static_cast<const char16_t*>(s));

  // A locked buffer emptied keeps its place; a length beyond the buffer stays inside it.
  p = s.GetBuffer(0);
  s.Empty();
  EXPECT_EQ(p, static_cast<const char16_t*>(s));
  // The length is cut to the capacity, so the two end up equal.
  s.ReleaseBuffer(1000);
  EXPECT_EQ(s.GetAllocLength(), s.GetLength());

  CKWString t;
  // The length is set and the terminator placed at index 3 beforehand, so only the three
  // characters need writing.
  char16_t* q = t.GetBufferSetLength(3);
  q[0] = u'a';
  q[1] = u'b';
  q[2] = u'c';
  t.ReleaseBuffer();
  EXPECT_TRUE(t == u"abc");
}

TEST(BaseWString, LeftRightAndSpan) {
  CKWString s(u"abcdef");
  EXPECT_TRUE(s.Right(3) == u"def");
  EXPECT_TRUE(s.Right(10) == u"abcdef");
  // Asking for the whole text or more copies nothing; the result shares the buffer.
  EXPECT_EQ(static_cast<const char16_t*>(s), static_cast<const char16_t*>(s.Right(10)));
  EXPECT_TRUE(s.Left(2) == u"ab");
  EXPECT_TRUE(s.Left(-1).IsEmpty());
  EXPECT_TRUE(s.Right(-1).IsEmpty());
  // The set's order does not matter: a, b and c are all in it, and the span ends at d.
  EXPECT_TRUE(s.SpanIncluding(u"bac") == u"abc");
  EXPECT_TRUE(s.SpanIncluding(u"x").IsEmpty());
  EXPECT_TRUE(s.SpanIncluding(nullptr).IsEmpty());
}

TEST(BaseWString, ReplaceText) {
  struct SCase {
    const char16_t* pszText;
    const char16_t* pszOld;
    const char16_t* pszNew;
    int nCount;
    const char16_t* pszResult;
  };
  const SCase cases[] = {
      {u"a b a", u"a", u"xyz", 2, u"xyz b xyz"},
      {u"aaaa", u"aa", u"a", 2, u"aa"},  // occurrences do not overlap
      {u"abc", u"b", nullptr, 1, u"ac"},
      {u"abc", u"", u"x", 0, u"abc"},
      {u"abc", nullptr, u"x", 0, u"abc"},
      {u"abc", u"z", u"x", 0, u"abc"},
  };
  for (const SCase& c : cases) {
    CKWString s(c.pszText);
    // This copy shares the buffer of s, so a replacement done in place would show up in it.
    CKWString keep = s;
    EXPECT_EQ(c.nCount, s.Replace(c.pszOld, c.pszNew));
    EXPECT_TRUE(s == c.pszResult);
    EXPECT_TRUE(keep == c.pszText);
  }
  CKWString self(u"ab");
  // The inserted text is not searched again, or the "ab" inside "[ab]" would match once more.
  EXPECT_EQ(1, self.Replace(self, u"[ab]"));  // the old text may be the string itself
  EXPECT_TRUE(self == u"[ab]");
}

TEST(BaseWString, Trim) {
  CKWString s(u"  a b  ");
  s.TrimRight();
  EXPECT_TRUE(s == u"  a b");
  s.TrimLeft();
  EXPECT_TRUE(s == u"a b");
  CKWString blanks(u" \t\r\n ");
  blanks.TrimRight();
  EXPECT_TRUE(blanks.IsEmpty());
  // Text trimmed away entirely gives up its buffer, as the capacity of 0 shows.
  EXPECT_EQ(0, blanks.GetAllocLength());
}

TEST(BaseWString, NarrowConversionAndResources) {
  CKWString s("gr\xC3\xBC\xC3\x9F \xF0\x9F\x99\x82");  // grüß and a character outside the BMP
  // Narrow text is read as UTF-8. Five characters come before the last one, which takes a
  // surrogate pair, so the length is 5 + 2 = 7 and index 5 holds the high surrogate.
  EXPECT_EQ(7, s.GetLength());
  EXPECT_EQ(0xD83D, s.GetAt(5));
  EXPECT_EQ(CString("gr\xC3\xBC\xC3\x9F \xF0\x9F\x99\x82"), s.ToCString());
  CString out;
  EXPECT_EQ(s.ToCString(), s.CopyToCString(out));
  EXPECT_TRUE(KToWString(CString("abc")) == u"abc");
  EXPECT_TRUE(CKWString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_TRUE(CKWString(static_cast<const char16_t*>(nullptr)).IsEmpty());

  // A pointer whose value is a small integer is taken as a string table id, not as an address, and
  // the text is loaded from there.
  CKWString id(reinterpret_cast<const char16_t*>(std::uintptr_t{kIdsSvg10DtdName}));
  EXPECT_TRUE(id == u"svg10.dtd");
  CKWString keep(u"keep");
  EXPECT_FALSE(keep.LoadString(65000));
  EXPECT_TRUE(keep == u"keep");
}

TEST(BaseWString, Format) {
  struct SCase {
    CKWString text;
    const char16_t* pszExpected;
  };
  // Arguments are taken by value, so text literals arrive as pointers, as the text conversions
  // need. Among the rows, %hd keeps the low 16 bits (70000 - 65536 = 4464), 2.25 is an exact tie
  // that rounds to the even 2.2, and the unknown %q is copied as it stands.
  auto F = [](const char16_t* pszFormat, auto... args) {
    CKWString s;
    s.Format(pszFormat, args...);
    return s;
  };
  const SCase cases[] = {
      {F(u"%d|%5d|%-4d|%05d", -12, 42, 7, 3), u"-12|   42|7   |00003"},
      {F(u"%x %X %o %u", 255u, 255u, 8u, 4000000000u), u"ff FF 10 4000000000"},
      {F(u"%I64d %lld %hd", static_cast<long long>(1) << 40, -5LL, 70000), u"1099511627776 -5 4464"},
      {F(u"%g %.3f %e", 0.5, 3.14159, 1e-7), u"0.5 3.142 1.000000e-07"},
      {F(u"[%s] [%6s] [%-4s] [%.2s]", u"wide", u"ab", u"c", u"xyz"), u"[wide] [    ab] [c   ] [xy]"},
      {F(u"[%hs] [%S] [%ls]", "narrow \xC3\xA9", "n", u"w"), u"[narrow \u00E9] [n] [w]"},
      {F(u"%c%C%3c", u'\u00E9', 'A', u'z'), u"\u00E9A  z"},
      {F(u"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25), u"   1|2  |2.2"},
      {F(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)"},
      {F(u"100%% %q"), u"100% %q"},
  };
  for (const SCase& c : cases) EXPECT_EQ(CKWString(c.pszExpected).ToCString(), c.text.ToCString());
}

TEST(BaseWString, ArchiveForm) {
  std::vector<BYTE> bytes = Store(Repeat(u'\u0102', 300));
  // The head is the mark FF FE FF for wide text, then FF to say that a 16-bit length follows: 2C
  // 01 is 0x012C, or 300. Two bytes per character come after it.
  ASSERT_EQ(6u + 600u, bytes.size());
  const std::vector<BYTE> head(bytes.begin(), bytes.begin() + 6);
  EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}), head);
  EXPECT_EQ(0x02, bytes[6]);  // UTF-16 little-endian
  EXPECT_EQ(0x01, bytes[7]);

  struct SCase {
    int nLength;
    std::vector<BYTE> head;
  };
  const SCase cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  // The lengths sit where the head changes form. 254 still fits one byte, but 255 is the escape FF
  // itself and needs 16 bits. 0xFFFE needs 32 bits, since FF followed by FE FF would read as the
  // wide mark.
  for (const SCase& c : cases) {
    CKWString s = Repeat(u'q', c.nLength);
    std::vector<BYTE> stored = Store(s);
    ASSERT_EQ(c.head.size() + 2 * static_cast<size_t>(c.nLength), stored.size()) << c.nLength;
    EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), stored.begin())) << c.nLength;
    CArchive in(stored, CArchive::load);
    CKWString loaded(u"old");
    in >> loaded;
    EXPECT_TRUE(loaded == s) << c.nLength;
  }
}

TEST(BaseWString, ArchiveLoadsNarrowFormAndStopsAtShortData) {
  const BYTE narrow[] = {0x03, 'a', 0xC3, 0xA9, 0xFF, 0x04, 0x00, 'w', 'x', 'y', 'z'};
  // Without the wide mark the length counts bytes of UTF-8, not characters: the first string has 3
  // bytes but 2 characters. The second one uses the 16-bit length form.
  CArchive ar(narrow, sizeof narrow);
  CKWString a, b;
  ar >> a >> b;
  EXPECT_TRUE(a == u"a\u00E9");
  EXPECT_TRUE(b == u"wxyz");

  // A length that claims far more than the stream holds ends in end-of-file, text unchanged.
  const BYTE lying[] = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x3F, 'a', 0};
  // The 32-bit length reads 0x3FFFFFF0 characters, while the stream holds data for just one.
  CArchive ar2(lying, sizeof lying);
  CKWString keep(u"keep");
  int nCause = CArchiveException::none;
  try {
    ar2 >> keep;
  } catch (const CArchiveException& e) {
    nCause = e.m_cause;
  }
  EXPECT_EQ(CArchiveException::endOfFile, nCause);
  EXPECT_TRUE(keep == u"keep");
}

}  // namespace BaseWStringTest_cpp
