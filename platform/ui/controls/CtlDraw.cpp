/*
 * Draws centred text and small pictures for self-painted controls and keeps the registry of
 * pictures by id. A picture enters the registry ready made, or as a maker that the first lookup
 * runs and discards. Lookups hand out pointers into the map, and controls keep them, so entries
 * are overwritten in place and not erased here. The drawing functions take the caller's device
 * context and put back whatever they change in its state.
 */
#include "platform/ui/controls/CtlDraw.h"

#include <cstring>
#include <map>

#include "platform/BitmapInfo.h"
#include "platform/SysColors.h"
#include "platform/memory/KMemoryManager.h"

// The initialiser runs once, so a failed creation is remembered too: later calls return null again
// without another try.
CFont* KGetControlFont() {
  static CFont* s_pFont = [] {
    auto* pFont = new CFont;  // lives for the process: drawing contexts may still hold it at exit
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    if (!pFont->CreateFontIndirect(&lf)) {
      delete pFont;
      return static_cast<CFont*>(nullptr);
    }
    return pFont;
  }();
  return s_pFont;
}

SIZE KMeasureControlText(const std::string& strText) {
  CDC dc;
  if (CFont* pFont = KGetControlFont()) dc.SelectObject(pFont);
  return dc.GetOutputTextExtent(strText.c_str(), static_cast<int>(strText.size()));
}

void KDrawTextCentred(CDC* pDC, const std::string& strText, const RECT& rc, COLORREF crText) {
  CFont* pFont = KGetControlFont();
  if (!pFont || strText.empty()) return;
  CFont* pOld = pDC->SelectObject(pFont);
  const SIZE size = pDC->GetOutputTextExtent(strText.c_str(), static_cast<int>(strText.size()));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOld = pDC->SetTextColor(crText);
  // In a rectangle 100 wide, text 40 wide starts 30 in. Text 140 wide starts at -20, so it
  // overhangs both sides equally and ETO_CLIPPED cuts it at the edges.
  const int x = rc.left + (rc.right - rc.left - size.cx) / 2;
  const int y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
  pDC->ExtTextOut(x, y, ETO_CLIPPED, &rc, strText.c_str(), static_cast<UINT>(strText.size()));
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldMode);
  if (pOld) pDC->SelectObject(pOld);
}

// An empty bitmap gives the default picture, whose zero size makes KDrawPicture draw nothing.
// Otherwise pixel (x, y) ends up at index y * cx + x, which KDrawPicture relies on.
SCtlPicture SCtlPicture::FromDib(const CDib32& dib, COLORREF crTransparent) {
  SCtlPicture picture;
  if (dib.IsEmpty()) return picture;
  picture.cx = dib.GetWidth();
  picture.cy = dib.GetHeight();
  picture.crTransparent = crTransparent;
  picture.pixels.reserve(static_cast<size_t>(picture.cx) * picture.cy);
  for (int y = 0; y < picture.cy; ++y)
    for (int x = 0; x < picture.cx; ++x) picture.pixels.push_back(dib.GetPixel(x, y));
  return picture;
}

void KDrawPicture(CDC* pDC, const SCtlPicture& picture, int x, int y, bool bEngraved) {
  const COLORREF crFace = GetSysColor(COLOR_BTNFACE), crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
  // A plain picture skips pass 0 and is drawn once. An engraved one finishes its highlights before
  // the shadows start, so the shadow wins where they overlap: the highlight of pixel (0, 0) lands
  // on (1, 1), and the shadow of pixel (1, 1) then covers it.
  for (int pass = bEngraved ? 0 : 1; pass < 2; ++pass) {
    for (int row = 0; row < picture.cy; ++row) {
      for (int col = 0; col < picture.cx; ++col) {
        const COLORREF cr = picture.pixels[static_cast<size_t>(row) * picture.cx + col];
        if (cr == picture.crTransparent) continue;
        if (!bEngraved) {
          pDC->FillSolidRect(x + col, y + row, 1, 1, cr);
        } else if (cr != crFace && cr != crLight) {
          if (pass == 0) pDC->FillSolidRect(x + col + 1, y + row + 1, 1, 1, crLight);
          else pDC->FillSolidRect(x + col, y + row, 1, 1, crShadow);
        }
      }
    }
  }
}

namespace {
// A function-local static is built at the first call, so pictures can be registered even while
// other static objects are being constructed. Map nodes do not move when ids are added, which
// keeps pointers from earlier lookups valid.
std::map<UINT, SCtlPicture>& ControlBitmaps() {
  static std::map<UINT, SCtlPicture> s_bitmaps;
  return s_bitmaps;
}
}  // namespace

namespace {
std::map<UINT, std::function<bool(SCtlPicture&)>>& ControlBitmapMakers() {
  static std::map<UINT, std::function<bool(SCtlPicture&)>> s_makers;
  return s_makers;
}
}  // namespace

void KSetControlBitmap(UINT nId, const SCtlPicture& picture) {
  ControlBitmapMakers().erase(nId);
  // Assigning to an existing id reuses its node, so a control holding the pointer draws the new
  // picture next time.
  ControlBitmaps()[nId] = picture;
}

void KSetControlBitmapMaker(UINT nId, std::function<bool(SCtlPicture&)> make) {
  // A picture made already stays: controls may hold it.
  if (!make || ControlBitmaps().count(nId)) ControlBitmapMakers().erase(nId);
  else ControlBitmapMakers()[nId] = std::move(make);
}

const SCtlPicture* KFindControlBitmap(UINT nId) {
  auto it = ControlBitmaps().find(nId);
  if (it != ControlBitmaps().end()) return &it->second;
  auto maker = ControlBitmapMakers().find(nId);
  if (maker == ControlBitmapMakers().end()) return nullptr;
  // Taken out before it runs: a maker runs once, whatever it looks up itself.
  const std::function<bool(SCtlPicture&)> make = std::move(maker->second);
  ControlBitmapMakers().erase(maker);
  SCtlPicture picture;
  // The maker is already gone here, so after a failure later lookups return null until the id is
  // registered again.
  if (!make(picture)) return nullptr;
  return &(ControlBitmaps()[nId] = std::move(picture));
}

std::string KCutUtf8(const std::string& strText, size_t nMaxBytes) {
  if (strText.size() <= nMaxBytes) return strText;
  // The early return guarantees nEnd is a valid index. With the bytes 61 C3 A9 and a limit of 2,
  // the byte at 2 is a continuation byte, so the cut moves back to 1 and only 61 remains.
  size_t nEnd = nMaxBytes;
  // Back over the continuation bytes of a character that would be split.
  while (nEnd > 0 && (static_cast<unsigned char>(strText[nEnd]) & 0xC0) == 0x80) --nEnd;
  return strText.substr(0, nEnd);
}

bool KDrawPackedDib(CDC* pDC, HGLOBAL hDib, const RECT& rc) {
  const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  if (!pHeader) return false;
  const std::uint32_t nSize = KML_GlobalSize(hDib, __FILE__, __LINE__);
  DWORD nColours = pHeader->biClrUsed;
  // A count of zero means the full table for the depth, so 8 bits give 256 entries. With a 40-byte
  // header the pixels then start at 40 + 256 * 4 = 1064.
  if (nColours == 0 && pHeader->biBitCount <= 8) nColours = 1u << pHeader->biBitCount;
  const size_t nOffset = pHeader->biSize + nColours * sizeof(RGBQUAD);
  // A negative height marks rows stored from the top. Only the size sums need the absolute value;
  // the header passed to StretchDIBits keeps its sign.
  const LONG nHeight = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
  const size_t nBits = static_cast<size_t>(KDibStride(pHeader->biWidth, pHeader->biBitCount)) * nHeight;
  bool bDrawn = false;
  if (pHeader->biSize >= sizeof(BITMAPINFOHEADER) && pHeader->biWidth > 0 && nOffset + nBits <= nSize) {
    pDC->StretchDIBits(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, pHeader->biWidth, nHeight,
                       reinterpret_cast<const BYTE*>(pHeader) + nOffset, pHeader);
    bDrawn = true;
  }
  KML_GlobalUnlock(hDib, __FILE__, __LINE__);
  return bDrawn;
}

// KDrawPicture indexes cx * cy pixels, so bgra must hold four bytes for each of them. crMask
// should be a colour the visible pixels do not use, because a blended pixel that equals it is left
// out as well.
SCtlPicture SCtlPicture::FromPremultiplied(int cx, int cy, const std::vector<std::uint8_t>& bgra, COLORREF crMask) {
  SCtlPicture picture;
  picture.cx = cx;
  picture.cy = cy;
  picture.crTransparent = crMask;
  picture.pixels.reserve(static_cast<size_t>(cx > 0 && cy > 0 ? cx * cy : 0));
  for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
    const unsigned a = bgra[i + 3];
    // The source is already multiplied by its alpha, so only the background is scaled. With a =
    // 128, src = 100 and bg = 255 the result is 100 + 127 = 227; with a = 0 and src = 0 it is
    // exactly bg, which leaves the pixel transparent.
    auto over = [a](unsigned src, unsigned bg) { return static_cast<BYTE>((src + (255 - a) * bg / 255) & 0xFF); };
    picture.pixels.push_back(RGB(over(bgra[i + 2], GetRValue(crMask)), over(bgra[i + 1], GetGValue(crMask)), over(bgra[i], GetBValue(crMask))));
  }
  return picture;
}
