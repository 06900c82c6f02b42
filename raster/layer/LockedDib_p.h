#pragma once
// A packed bitmap locked for the length of one layer or stamp operation, with its layout
// checked, and rows addressed from the top of the picture.

#include <cstddef>
#include <cstdint>

#include "pixel/dib/KDibCore.h"
#include "platform/KResult.h"

class CLockedDib {
 public:
  explicit CLockedDib(HGLOBAL h) : m_h(h) {
    if (!h) return;
    std::uint32_t nSize = KML_GlobalSize(h, __FILE__, __LINE__);
    if (nSize == 0) return;
    m_p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
    if (m_p) m_bOk = KReadDibLayout(m_p, nSize, &m_layout) == kResultOk;
  }
  ~CLockedDib() {
    if (m_p) KML_GlobalUnlock(m_h, __FILE__, __LINE__);
  }
  CLockedDib(const CLockedDib&) = delete;
  CLockedDib& operator=(const CLockedDib&) = delete;

  bool Ok() const { return m_bOk; }
  const SDibLayout& Layout() const { return m_layout; }
  int Width() const { return m_layout.nWidth; }
  int Height() const { return m_layout.nHeight; }
  int Bits() const { return m_layout.nBits; }
  const RGBQUAD* Palette() const { return reinterpret_cast<const RGBQUAD*>(m_p + sizeof(BITMAPINFOHEADER)); }
  // Row y counted from the top of the picture; rows are stored bottom-up.
  std::uint8_t* RowFromTop(int y) const {
    return m_p + m_layout.nBitsOffset + static_cast<std::size_t>(m_layout.nHeight - 1 - y) * m_layout.nStride;
  }
  // Row y in storage order (0 is the bottom row of the picture).
  std::uint8_t* StoredRow(int y) const {
    return m_p + m_layout.nBitsOffset + static_cast<std::size_t>(y) * m_layout.nStride;
  }

 private:
  HGLOBAL m_h;
  std::uint8_t* m_p = nullptr;
  bool m_bOk = false;
  SDibLayout m_layout;
};

// Frees a block the operation made for itself when the operation ends.
class CTempDib {
 public:
  CTempDib() = default;
  ~CTempDib() { Reset(); }
  CTempDib(const CTempDib&) = delete;
  CTempDib& operator=(const CTempDib&) = delete;
  HGLOBAL* Out() {
    Reset();
    return &m_h;
  }
  HGLOBAL Get() const { return m_h; }
  // Hands the block to the caller; it is no longer freed here.
  HGLOBAL Release() {
    HGLOBAL h = m_h;
    m_h = nullptr;
    return h;
  }
  void Reset() {
    if (m_h) KML_GlobalFree(m_h, __FILE__, __LINE__);
    m_h = nullptr;
  }

 private:
  HGLOBAL m_h = nullptr;
};

// Palette index of pixel x of a 1-, 4- or 8-bit row: the most significant bit or the high
// nibble holds the leftmost pixel.
inline int KDibIndexAt(const std::uint8_t* pRow, int x, int nBits) {
  if (nBits == 8) return pRow[x];
  if (nBits == 4) return (x & 1) ? (pRow[x >> 1] & 0x0F) : (pRow[x >> 1] >> 4);
  return (pRow[x >> 3] >> (7 - (x & 7))) & 1;
}

inline void KDibSetIndex(std::uint8_t* pRow, int x, int nBits, int v) {
  if (nBits == 8) {
    pRow[x] = static_cast<std::uint8_t>(v);
  } else if (nBits == 4) {
    std::uint8_t& b = pRow[x >> 1];
    b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F)) : static_cast<std::uint8_t>((b & 0x0F) | (v << 4));
  } else {
    std::uint8_t nMask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    std::uint8_t& b = pRow[x >> 3];
    b = (v & 1) ? static_cast<std::uint8_t>(b | nMask) : static_cast<std::uint8_t>(b & ~nMask);
  }
}
