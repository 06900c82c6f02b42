#pragma once
// Sliding windows of rows of one channel of a 4-byte image for neighbourhood filters. Each
// window row is widened by margins on both sides; rows and columns beyond the image follow an
// edge rule. Samples are the stored bytes of the channel (premultiplied colour stays
// premultiplied).

#include <cstdint>
#include <vector>

#include "pixel/CRowIterator.h"

enum KEdgeRule : int { keEdgeRuleWrap = 0, keEdgeRuleDuplicate = 1, keEdgeRuleZero = 2 };

// A window of nRows rows of (image width + nKernelWidth - 1) 32-bit samples: window row i of
// output row y is image row y - nMarginTop + i, and sample k of a row is image column
// k - nMarginLeft.
class CKEdgeRowSource {
 public:
  CKEdgeRowSource(CRowIterator& image, int nKernelWidth, int nRows, int nMarginLeft, int nMarginTop, int nEdgeRule,
                  int nChannel);
  CKEdgeRowSource(const CKEdgeRowSource&) = delete;
  CKEdgeRowSource& operator=(const CKEdgeRowSource&) = delete;

  // False when the buffers could not be had or the image is not 32 bits per pixel.
  bool IsValid() const { return m_bValid; }
  // Loads the window of output row 0.
  void Start();
  // Moves the window down one row; false on the last row (nothing changes).
  bool Advance();
  const std::int32_t* GetWindowRow(int i) const { return m_rows[m_order[i]].data(); }
  int GetCurrentRow() const { return m_nCurrentRow; }
  int GetRowLength() const { return m_nLength; }

 private:
  void LoadRow(std::vector<std::int32_t>& row, int y);

  CRowIterator& m_image;
  int m_nKernelWidth, m_nRows, m_nMarginLeft, m_nMarginTop, m_nEdgeRule, m_nChannel;
  int m_nLength = 0;
  int m_nCurrentRow = 0;
  bool m_bValid = false;
  std::vector<int> m_order;
  std::vector<std::vector<std::int32_t>> m_rows;
};

// Three rows (previous, current, next) of one channel with one duplicated sample on each side
// (sample k is image column k - 1); rows outside the image repeat the first or the last row.
class CKChannelRowWindow3 {
 public:
  CKChannelRowWindow3(CRowIterator& image, int nChannel);
  bool IsValid() const { return m_bValid; }
  // Moves to the next row; false past the last row.
  bool Advance();
  const std::int16_t* Previous() const { return m_rows[m_nPrevious].data(); }
  const std::int16_t* Current() const { return m_rows[m_nCurrent].data(); }
  const std::int16_t* Next() const { return m_rows[m_nNext].data(); }

 private:
  void LoadRow(std::vector<std::int16_t>& row, int y);

  CRowIterator& m_image;
  int m_nChannel;
  int m_nRow = 0;
  int m_nPrevious = 0, m_nCurrent = 1, m_nNext = 2;
  bool m_bValid = false;
  std::vector<std::int16_t> m_rows[3];
};
