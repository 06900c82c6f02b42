// The PNG writer: pictures of several shapes, written in one band or many and in more than one
// round of bands, read back through libpng to the un-premultiplied pixels; the chunks' CRCs and
// the joined stream's check sum verified through zlib (libpng's reading ignores the latter).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#include "SvgtoolTestSupport.h"
#include "tools/PngWrite.h"

namespace {

namespace fs = std::filesystem;

using svgtool_test::ReadPng;
using svgtool_test::SImage;

// A premultiplied BGRA pixel: flat areas, where runs compress, beside noise with every alpha,
// including channels above their alpha.
std::uint32_t Pixel(int x, int y) {
  if ((x / 50 + y / 40) % 3 == 0) return 0x80402010u + static_cast<std::uint32_t>(y / 40);
  std::uint32_t h = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

unsigned char Unpremultiplied(int c, int a) { return a == 0 ? 0 : static_cast<unsigned char>(std::min(255, (c * 255 + a / 2) / a)); }

// The picture's rows, made on demand; a row may be refused. Counts the rows taken and not
// handed back.
class CTestRows : public VPngRowSource {
 public:
  CTestRows(int nWidth, int nRefused) : m_nWidth(nWidth), m_nRefused(nRefused) {}
  const std::uint8_t* GetRow(int y) const override {
    if (y == m_nRefused) return nullptr;
    std::vector<std::uint8_t>& row = m_rows[y];
    row.resize(static_cast<size_t>(m_nWidth) * 4);
    for (int x = 0; x < m_nWidth; ++x) {
      const std::uint32_t v = Pixel(x, y);
      for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return row.data();
  }
  void ReleaseRow(int y) const override { m_rows.erase(y); }
  size_t Held() const { return m_rows.size(); }

 private:
  int m_nWidth, m_nRefused;
  mutable std::map<int, std::vector<std::uint8_t>> m_rows;
};

// Inflates the file's IDAT chunks as one zlib stream, whose check sum zlib verifies: the size
// of the filtered rows, or -1 when a chunk's CRC or the stream is wrong.
long InflatedSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string stream;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    const size_t n = (size_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    if (at + 12 + n > bytes.size()) return -1;
    const uLong crc = (uLong(p[8 + n]) << 24) | (p[9 + n] << 16) | (p[10 + n] << 8) | p[11 + n];
    if (crc32(0, p + 4, static_cast<uInt>(n + 4)) != crc) return -1;
    if (bytes.compare(at + 4, 4, "IDAT") == 0) stream.append(bytes, at + 8, n);
    at += 12 + n;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return -1;
  std::vector<unsigned char> out(1 << 16);
  z.next_in = reinterpret_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  long total = 0;
  int nResult = Z_OK;
  while (nResult == Z_OK) {
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    nResult = inflate(&z, Z_NO_FLUSH);
    total += static_cast<long>(out.size() - z.avail_out);
  }
  inflateEnd(&z);
  return nResult == Z_STREAM_END && z.avail_in == 0 ? total : -1;
}

bool Write(const fs::path& path, int nWidth, int nHeight, int nRefused = -1) {
  CTestRows rows(nWidth, nRefused);
  const bool bWritten = KWritePremultipliedPng(path.c_str(), nWidth, nHeight, rows);
  EXPECT_EQ(0u, rows.Held()) << "rows not handed back";
  return bWritten;
}

TEST(PngWrite, PixelsReadBackUnpremultiplied) {
  struct SCase {
    int width, height;
  } cases[] = {{1, 1}, {3, 2}, {37, 1500}, {3000, 5}, {4096, 2100}};
  for (const SCase& c : cases) {
    const std::string strCase = std::to_string(c.width) + "x" + std::to_string(c.height);
    const fs::path path = fs::path(TOOLS_OUT_DIR) / ("pngwrite-" + strCase + ".png");
    ASSERT_TRUE(Write(path, c.width, c.height)) << strCase;
    EXPECT_EQ(static_cast<long>(c.height) * (1 + 4L * c.width), InflatedSize(path)) << strCase;
    SImage image;
    ASSERT_TRUE(ReadPng(path, image)) << strCase;
    ASSERT_TRUE(image.width == c.width && image.height == c.height) << strCase;
    int nWrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t v = Pixel(x, y);
        const int a = static_cast<int>(v >> 24);
        const unsigned char want[4] = {Unpremultiplied((v >> 16) & 0xFF, a), Unpremultiplied((v >> 8) & 0xFF, a),
                                       Unpremultiplied(v & 0xFF, a), static_cast<unsigned char>(a)};
        const unsigned char* got = &image.rgba[(static_cast<size_t>(y) * c.width + x) * 4];
        if (std::memcmp(got, want, 4) != 0 && nWrong++ == 0) ADD_FAILURE() << strCase << " first wrong at " << x << "," << y;
      }
    }
    EXPECT_EQ(0, nWrong) << strCase;
    fs::remove(path);
  }
}

TEST(PngWrite, FailsWhenARowOrTheFileCannotBeHad) {
  const fs::path path = fs::path(TOOLS_OUT_DIR) / "pngwrite-fails.png";
  EXPECT_FALSE(Write(path, 20, 300, 0));
  EXPECT_FALSE(Write(path, 20, 300, 299));
  EXPECT_FALSE(Write(fs::path(TOOLS_OUT_DIR) / "no-such-folder" / "x.png", 20, 30));
  EXPECT_FALSE(Write(path, 0, 30));
}

}  // namespace
