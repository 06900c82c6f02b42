#pragma once
// Bitmaps for the layer and stamp tests: built from pixel bytes given from the top row down,
// read back the same way, freed at the end of the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "pixel/dib/KDibCore.h"
#include "platform/KResult.h"

class CTestDib {
 public:
  CTestDib() = default;
  // A bitmap of one colour (24 bits), index 0 (palette depths) or level 0 (grey).
  CTestDib(int nWidth, int nHeight, int nBits, bool bGrey = false) {
    EXPECT_EQ(kResultOk, NewDib(&m_h, nWidth, nHeight, nBits, bGrey, 0, 0, 0, nullptr));
  }
  ~CTestDib() {
    if (m_h) KML_GlobalFree(m_h, __FILE__, __LINE__);
  }
  CTestDib(const CTestDib&) = delete;
  CTestDib& operator=(const CTestDib&) = delete;

  HGLOBAL h() const { return m_h; }
  HGLOBAL* Out() { return &m_h; }
  SDibLayout Layout() const {
    SDibLayout l;
    auto* p = Lock();
    KReadDibLayout(p, KML_GlobalSize(m_h, __FILE__, __LINE__), &l);
    KML_GlobalUnlock(m_h, __FILE__, __LINE__);
    return l;
  }
  // Row y from the top of the picture. The block stays valid: the manager never moves it.
  std::uint8_t* Row(int y) const {
    SDibLayout l = Layout();
    std::uint8_t* p = Lock();
    KML_GlobalUnlock(m_h, __FILE__, __LINE__);
    return p + l.nBitsOffset + static_cast<std::size_t>(l.nHeight - 1 - y) * l.nStride;
  }
  RGBQUAD* Palette() const {
    std::uint8_t* p = Lock();
    KML_GlobalUnlock(m_h, __FILE__, __LINE__);
    return reinterpret_cast<RGBQUAD*>(p + 40);
  }
  // Sets the rows from the top, each row's bytes in a list (without padding).
  void SetRows(const std::vector<std::vector<std::uint8_t>>& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y) std::memcpy(Row(static_cast<int>(y)), rows[y].data(), rows[y].size());
  }
  std::vector<std::uint8_t> RowBytes(int y, int nBytes) const {
    const std::uint8_t* p = Row(y);
    return std::vector<std::uint8_t>(p, p + nBytes);
  }
  // The whole block, to show that an operation changed nothing.
  std::vector<std::uint8_t> Snapshot() const {
    std::uint8_t* p = Lock();
    std::vector<std::uint8_t> v(p, p + KML_GlobalSize(m_h, __FILE__, __LINE__));
    KML_GlobalUnlock(m_h, __FILE__, __LINE__);
    return v;
  }

 private:
  std::uint8_t* Lock() const { return static_cast<std::uint8_t*>(KML_GlobalLock(m_h, __FILE__, __LINE__)); }
  HGLOBAL m_h = nullptr;
};
