/*
 * Turns path outlines into coverage and replays it as horizontal runs. KRasterizePath builds an
 * edge table and wraps it in a CKCoverageMask, which renders the table anew on each PaintSpans
 * call. ToSpanMask renders it once into a CKSpanMaskBuilder instead, giving a CKSpanMask that
 * replays stored runs and can be tested against a rectangle. The builder is used in the order
 * Begin, RenderSpan, Finish.
 */
#include "kgdi/CKMask.h"

#include <algorithm>
#include <new>

#include "kgdi/KEdgeTable.h"
#include "kgdi/VPathIterator.h"
#include "platform/KResult.h"

void KReleaseMask(CKMask* pMask) {
  if (pMask) pMask->Release();
}

// ---------------------------------------------------------------------------------------------
// CKCoverageMask
// =============================================================================================

CKCoverageMask::~CKCoverageMask() { KFreeEdgeTable(m_pTable); }

bool CKCoverageMask::PaintSpans(VSpanReceiver* pReceiver) { return KRenderEdgeTable(m_pTable, pReceiver) == kResultOk; }

void CKCoverageMask::GetBounds(RECT& out) const { KEdgeTableBounds(out, m_pTable); }

void CKCoverageMask::Offset(int dx, int dy) { KEdgeTableOffset(m_pTable, dx, dy); }

CKMask* CKCoverageMask::ToSpanMask() {
  RECT r;
  GetBounds(r);
  CKSpanMaskBuilder builder;
  if (!builder.Begin(r)) return nullptr;
  const bool ok = KRenderEdgeTable(m_pTable, &builder) == kResultOk;
  CKSpanMask* pMask = builder.Finish();
  // Finish is called even after a failed render, because it is what gets the partial mask out of
  // the builder so that it can be released.
  if (!ok && pMask) {
    pMask->Release();
    return nullptr;
  }
  return pMask;
}

// ---------------------------------------------------------------------------------------------
// CKSpanMask
// =============================================================================================

CKSpanMask::CKSpanMask(const RECT& r)
    : m_nLeft(r.left), m_nTop(r.top), m_nWidth(r.right - r.left), m_nHeight(r.bottom - r.top) {
  // A rectangle with negative height gets no rows, and the row checks elsewhere then reject every
  // row.
  m_rows.resize(std::max(0, m_nHeight));
}

bool CKSpanMask::PaintSpans(VSpanReceiver* pReceiver) {
  for (int row = 0; row < m_nHeight; ++row)
    for (const KMaskSpan& s : m_rows[row])
      if (s.length) pReceiver->RenderSpan(m_nLeft + s.x, m_nTop + row, s.coverage, s.length);
  return true;
}

void CKSpanMask::GetBounds(RECT& out) const { out = RECT{m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight}; }

// Runs are stored relative to the origin, so moving it moves them all.
void CKSpanMask::Offset(int dx, int dy) {
  m_nLeft += dx;
  m_nTop += dy;
}

bool CKSpanMask::IntersectsRect(const RECT& r) const {
  // Edges are half-open: with the mask's left at 10, a run at x 2 of length 3 covers 12 to 14 and
  // misses a rectangle whose left is 15.
  for (int row = std::max(0, r.top - m_nTop); row < std::min(m_nHeight, r.bottom - m_nTop); ++row)
    for (const KMaskSpan& s : m_rows[row])
      if (s.length && m_nLeft + s.x < r.right && m_nLeft + s.x + s.length > r.left) return true;
  return false;
}

bool CKSpanMaskBuilder::Begin(const RECT& rect) {
  m_pMask = new (std::nothrow) CKSpanMask(rect);
  m_nRow = -1;
  m_current.clear();
  return m_pMask != nullptr;
}

void CKSpanMaskBuilder::StoreRow() {
  // The row is assigned, not appended to, so all runs of a row must arrive together; coming back
  // to a row already stored would replace its runs.
  if (m_nRow >= 0 && !m_current.empty()) {
    m_current.push_back(KMaskSpan{0, 0, 0});
    m_pMask->m_rows[m_nRow] = m_current;
  }
  m_current.clear();
}

void CKSpanMaskBuilder::RenderSpan(int x, int y, int coverage, int length) {
  if (!m_pMask) return;
  const int row = y - m_pMask->m_nTop;
  if (row < 0 || row >= m_pMask->m_nHeight) return;
  if (row != m_nRow) {
    StoreRow();
    m_nRow = row;
  }
  // A zero length is dropped because it would read as the end marker that StoreRow adds.
  if (length != 0) m_current.push_back(KMaskSpan{x - m_pMask->m_nLeft, length, static_cast<std::uint8_t>(coverage)});
}

CKSpanMask* CKSpanMaskBuilder::Finish() {
  // No later row change will flush the last row, so it is stored here, before the mask pointer is
  // given up.
  StoreRow();
  CKSpanMask* p = m_pMask;
  m_pMask = nullptr;
  return p;
}

// ---------------------------------------------------------------------------------------------
// KRasterizePath
// =============================================================================================

CKMask* KRasterizePath(VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip, const double* pMatrix,
                       RECT* pOutRect, int renderQuality, bool bUseCache, int* pnResult, KScanArena* pArena) {
  KEdgeTable* pTable = nullptr;
  const int result = KBuildEdgeTable(&pTable, pIterator, bEvenOdd, pClip, pMatrix, pOutRect, renderQuality,
                                     bUseCache, pArena);
  if (pnResult) *pnResult = result;
  if (!pTable) return nullptr;
  CKMask* pMask = new (std::nothrow) CKCoverageMask(pTable);
  // The table has no owner yet when the mask cannot be allocated, so it is freed here and the
  // outputs already filled in are reset to match the null return.
  if (!pMask) {
    KFreeEdgeTable(pTable);
    if (pOutRect) *pOutRect = RECT{0, 0, 0, 0};
    if (pnResult) *pnResult = KMakeError(kResultOutOfMemory);
  }
  return pMask;
}
