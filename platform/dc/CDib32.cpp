/*
 * Keeps a pixel block locked from Create until Destroy, so row pointers stay usable between those
 * calls and no longer. The header carries the size for every bounds check, and Destroy zeroes it
 * together with the pointers. Pixel access goes through GetRow, which answers null for an empty
 * bitmap or a row outside it.
 */
#include "platform/dc/CDib32.h"

#include <cstdint>

#include "platform/KResult.h"

CDib32::~CDib32() { Destroy(); }

void CDib32::Destroy() {
  if (m_hBits) {
    KML_GlobalUnlock(m_hBits, __FILE__, __LINE__);
    KML_GlobalFree(m_hBits, __FILE__, __LINE__);
  }
  m_hBits = nullptr;
  m_pBits = nullptr;
  m_header.biWidth = 0;
  m_header.biHeight = 0;
  m_header.biSizeImage = 0;
}

int CDib32::Create(int nWidth, int nHeight) {
  Destroy();
  if (nWidth <= 0 || nHeight <= 0) return KMakeError(kResultBadArgument);
  // The product is formed in 64 bits so the limit can be tested before narrowing: 40000 x 40000
  // needs 6.4 billion bytes and is refused.
  const std::uint64_t nBytes = static_cast<std::uint64_t>(nWidth) * static_cast<std::uint64_t>(nHeight) * 4;
  if (nBytes > 0xFFFFFFFFu) return KMakeError(kResultBadArgument);
  HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(nBytes), __FILE__, __LINE__);
  if (!h) return KMakeError(kResultOutOfMemory);
  m_hBits = h;
  m_pBits = static_cast<DWORD*>(KML_GlobalLock(h, __FILE__, __LINE__));
  m_header.biWidth = nWidth;
  m_header.biHeight = -nHeight;
  m_header.biSizeImage = static_cast<DWORD>(nBytes);
  return kResultOk;
}

DWORD* CDib32::GetRow(int y) {
  if (!m_pBits || y < 0 || y >= GetHeight()) return nullptr;
  return m_pBits + static_cast<std::size_t>(y) * GetWidth();
}

const DWORD* CDib32::GetRow(int y) const { return const_cast<CDib32*>(this)->GetRow(y); }

COLORREF CDib32::GetPixel(int x, int y) const {
  const DWORD* pRow = GetRow(y);
  if (!pRow || x < 0 || x >= GetWidth()) return CLR_INVALID;
  return ColorFromPixel(pRow[x]);
}

void CDib32::Fill(COLORREF cr) {
  if (!m_pBits) return;
  const DWORD dw = PixelFromColor(cr);
  const std::size_t n = static_cast<std::size_t>(GetWidth()) * GetHeight();
  for (std::size_t i = 0; i < n; ++i) m_pBits[i] = dw;
}

DWORD CDib32::PixelFromColor(COLORREF cr) {
  // COLORREF holds red in its low byte, the pixel in its third: RGB(1, 2, 3) is 0x00030201 and
  // becomes 0x00010203.
  return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

COLORREF CDib32::ColorFromPixel(DWORD dw) {
  return RGB(static_cast<BYTE>(dw >> 16), static_cast<BYTE>(dw >> 8), static_cast<BYTE>(dw));
}
