/*
 * Turns a numbered SVG file and its row in a hot spot table into a cursor picture.
 * KRenderCursorImage supplies the folder; KRenderCursorImageFrom looks up the hot spot first and
 * draws only when one is found. The caller's image is written after both steps have succeeded, so
 * a false return leaves it as it was.
 */
#include "app/shell/CursorImages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/paint/SvgPicture.h"
#include "platform/files/KDataFolder.h"

namespace {

constexpr std::streamsize kMaxTableBytes = 64 * 1024;

// A file that cannot be opened gives an empty text, since gcount is then 0; a longer file is cut
// at 64 KB.
std::string ReadTable(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::string strText(static_cast<size_t>(kMaxTableBytes), '\0');
  in.read(strText.data(), kMaxTableBytes);
  strText.resize(static_cast<size_t>(in.gcount()));
  return strText;
}

}  // namespace

bool KFindCursorHotSpot(const std::string& strTable, UINT nId, POINT& hotSpot) {
  std::istringstream lines(strTable);
  std::string strLine;
  while (std::getline(lines, strLine)) {
    if (strLine.empty() || strLine[0] == '#') continue;
    std::istringstream fields(strLine);
    long long nLineId = 0, x = 0, y = 0;
    std::string strRest;
    // The first line with the id decides; one that does not start with a number is skipped.
    if (!(fields >> nLineId) || nLineId != static_cast<long long>(nId)) continue;
    // The last read has to fail: a fourth field makes the line malformed.
    if (!(fields >> x >> y) || (fields >> strRest)) return false;
    if (x < 0 || y < 0 || x >= kCursorPictureSize || y >= kCursorPictureSize) return false;
    hotSpot = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
  }
  return false;
}

bool KRenderCursorImageFrom(const std::string& strFolder, UINT nId, SCursorImage& image) {
  POINT hotSpot{};
  if (strFolder.empty() || !KFindCursorHotSpot(ReadTable(strFolder + "hotspots.txt"), nId, hotSpot)) return false;
  std::vector<std::uint8_t> bgra;
  if (!KRenderSvgFilePicture(strFolder + std::to_string(nId) + ".svg", kCursorPictureSize, kCursorPictureSize, bgra))
    return false;
  image.cx = image.cy = kCursorPictureSize;
  image.hotSpot = hotSpot;
  image.pixels.resize(bgra.size() / 4);
  // Premultiplied BGRA to straight 0xAARRGGBB, rounded.
  for (size_t n = 0; n < image.pixels.size(); ++n) {
    const std::uint8_t* p = &bgra[n * 4];
    const DWORD a = p[3];
    // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128. Alpha 0
    // gives 0 instead of dividing by zero, and min caps a colour greater than its alpha.
    auto straight = [a](DWORD c) { return a ? std::min<DWORD>(255, (c * 255 + a / 2) / a) : 0; };
    image.pixels[n] = (a << 24) | (straight(p[2]) << 16) | (straight(p[1]) << 8) | straight(p[0]);
  }
  return true;
}

bool KRenderCursorImage(UINT nId, SCursorImage& image) {
  const std::string strFolder = KGetDataFolder();
  return !strFolder.empty() && KRenderCursorImageFrom(strFolder + "cursors/", nId, image);
}
