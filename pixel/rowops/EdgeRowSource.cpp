/*
 * Feeds neighbourhood filters with a few rows of one channel at a time, widened at both ends so
 * that a filter needs no edge tests of its own. Both classes keep their rows in a ring: moving
 * down changes which buffer plays which part and loads one new row over the oldest. The
 * constructors check the image, allocate and load the window of row 0, so a caller tests IsValid,
 * reads the rows, and then calls Advance until it returns false.
 */
#include "pixel/rowops/EdgeRowSource.h"

#include <new>

#include "platform/KResult.h"

namespace {

// Index i brought into 0..n-1 by the rule (zero: -1 for outside).
int EdgeIndex(int i, int n, int nRule) {
  if (i >= 0 && i < n) return i;
  switch (nRule) {
    case keEdgeRuleWrap: {
      // The remainder keeps the sign of i, so it is shifted up when negative: i = -6 with n = 5
      // gives -1, then 4.
      const int r = i % n;
      return r < 0 ? r + n : r;
    }
    case keEdgeRuleDuplicate:
      return i < 0 ? 0 : n - 1;
    default:
      return -1;
  }
}

bool ReadableFourBytes(const CRowIterator& image) {
  return !image.IsEmpty() && image.GetBitsPerPixel() == 32 && image.GetWidth() > 0 && image.GetHeight() > 0;
}

}  // namespace

// CKEdgeRowSource
// ===============

CKEdgeRowSource::CKEdgeRowSource(CRowIterator& image, int nKernelWidth, int nRows, int nMarginLeft, int nMarginTop,
                                 int nEdgeRule, int nChannel)
    : m_image(image),
      m_nKernelWidth(nKernelWidth),
      m_nRows(nRows),
      m_nMarginLeft(nMarginLeft),
      m_nMarginTop(nMarginTop),
      m_nEdgeRule(nEdgeRule),
      m_nChannel(nChannel) {
  if (!ReadableFourBytes(image) || nKernelWidth < 1 || nRows < 1 || nMarginLeft < 0 || nMarginLeft >= nKernelWidth ||
      nChannel < 0 || nChannel > 3)
    return;
  // An image 5 wide under a kernel 3 wide needs 5 + 3 - 1 = 7 samples, enough for the kernel to be
  // centred on every column.
  m_nLength = image.GetWidth() + nKernelWidth - 1;
  try {
    m_order.resize(static_cast<std::size_t>(nRows));
    m_rows.assign(static_cast<std::size_t>(nRows), std::vector<std::int32_t>(static_cast<std::size_t>(m_nLength), 0));
  } catch (const std::bad_alloc&) {
    return;
  }
  m_bValid = true;
  Start();
}

void CKEdgeRowSource::Start() {
  if (!m_bValid) return;
  m_nCurrentRow = 0;
  for (int i = 0; i < m_nRows; ++i) {
    // With a top margin of 1, window row 0 asks for image row -1, which LoadRow resolves by the
    // edge rule.
    LoadRow(m_rows[i], i - m_nMarginTop);
    m_order[i] = i;
  }
}

bool CKEdgeRowSource::Advance() {
  if (!m_bValid || m_nCurrentRow + 1 >= m_image.GetHeight()) return false;
  // Rotates the order instead of moving samples: 0, 1, 2 becomes 1, 2, 0, and buffer 0, which held
  // the top row, receives the new bottom row.
  for (int& o : m_order) o = (o + 1) % m_nRows;
  ++m_nCurrentRow;
  LoadRow(m_rows[m_order[m_nRows - 1]], m_nCurrentRow - m_nMarginTop + m_nRows - 1);
  return true;
}

void CKEdgeRowSource::LoadRow(std::vector<std::int32_t>& row, int y) {
  const int w = m_image.GetWidth();
  const int iy = EdgeIndex(y, m_image.GetHeight(), m_nEdgeRule);
  if (iy < 0) {
    for (std::int32_t& v : row) v = 0;
    return;
  }
  std::uint8_t* pRow = nullptr;
  // If the row cannot be had, the buffer keeps the samples it held before.
  if (m_image.GetRow(&pRow, iy) != kResultOk) return;
  const std::uint8_t* p = pRow + m_nChannel;
  std::int32_t* pOut = row.data() + m_nMarginLeft;
  for (int x = 0; x < w; ++x) pOut[x] = p[4 * x];
  m_image.ReleaseRow(iy);
  if (m_nEdgeRule == keEdgeRuleZero) return;  // the margins stay zero from creation
  for (int k = 0; k < m_nLength; ++k) {
    const int c = k - m_nMarginLeft;
    if (c >= 0 && c < w) {
      // Jumps over the image columns, already filled above, so that only the margins are visited.
      k = m_nMarginLeft + w - 1;
      continue;
    }
    // The margins copy samples already loaded in this row. At width 5, column -1 takes column 4
    // when wrapping and column 0 when duplicating.
    row[k] = pOut[EdgeIndex(c, w, m_nEdgeRule)];
  }
}

// CKChannelRowWindow3
// ===================

CKChannelRowWindow3::CKChannelRowWindow3(CRowIterator& image, int nChannel) : m_image(image), m_nChannel(nChannel) {
  if (!ReadableFourBytes(image) || nChannel < 0 || nChannel > 3) return;
  try {
    for (auto& row : m_rows) row.assign(static_cast<std::size_t>(image.GetWidth()) + 2, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  m_bValid = true;
  // The row above the image repeats row 0, so previous and current start out equal. A one-row
  // image uses row 0 for all three.
  LoadRow(m_rows[0], 0);
  LoadRow(m_rows[1], 0);
  LoadRow(m_rows[2], image.GetHeight() > 1 ? 1 : 0);
}

bool CKChannelRowWindow3::Advance() {
  if (!m_bValid) return false;
  ++m_nRow;
  if (m_nRow >= m_image.GetHeight()) return false;
  // The three parts move on together, so the buffer of the old previous row becomes the next row
  // and is overwritten below.
  m_nPrevious = (m_nPrevious + 1) % 3;
  m_nCurrent = (m_nCurrent + 1) % 3;
  m_nNext = (m_nNext + 1) % 3;
  const int y = m_nRow + 1 < m_image.GetHeight() ? m_nRow + 1 : m_image.GetHeight() - 1;
  LoadRow(m_rows[m_nNext], y);
  return true;
}

void CKChannelRowWindow3::LoadRow(std::vector<std::int16_t>& row, int y) {
  const int w = m_image.GetWidth();
  std::uint8_t* pRow = nullptr;
  if (m_image.GetRow(&pRow, y) != kResultOk) return;
  // Samples are shifted by one to leave room for the duplicated left edge, which can be filled
  // only after this loop.
  for (int x = 0; x < w; ++x) row[x + 1] = pRow[4 * x + m_nChannel];
  m_image.ReleaseRow(y);
  row[0] = row[1];
  row[w + 1] = row[w];
}
