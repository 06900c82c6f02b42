/*
 * Walks a flattened source path and hands out the drawn parts of a dash pattern as single moves
 * and lines. Rewind must come first: it measures the path, decides between dashing and passing the
 * source through, and finds the place in the pattern where the offset falls. Next then consumes
 * source segments piece by piece, carrying the pattern index, the length left in it and the on/off
 * state from call to call.
 */
#include "kgdi/CKDashIterator.h"

#include <cmath>
#include <new>


CKDashIterator::CKDashIterator(VPathIterator* pSource, const KPenStyle& pen, bool bAdopt)
    : m_pSource(pSource), m_pen(pen) {
  // An adopted source arrives with a reference the destructor gives back; otherwise one is added
  // here to balance that release.
  if (!bAdopt) KAddRefIterator(m_pSource);
  m_out = KMakeSegment(keSegmentMove, CKPoint{0, 0});
}

CKDashIterator::~CKDashIterator() { KReleaseIterator(m_pSource); }

bool CKDashIterator::Rewind() {
  if (!m_pen.HasDashPattern() || !m_pSource->Rewind()) return false;
  const int n = m_pen.nDashes;
  const double* pLengths = m_pen.pDashes;
  m_bOn = true;
  m_bPendingMove = false;
  m_nIndex = 0;
  m_dRemaining = pLengths[0];
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += pLengths[i];
  m_bSolid = TooManyPieces(sum);
  // Reduces the offset to one pass of the pattern, then walks it. With lengths 4, 2 and offset 5,
  // d passes the 4, leaving 1 inside the gap, so the path starts in a gap with 1 left. Offset -1
  // wraps to 5 and gives the same start.
  double d = std::fmod(m_pen.dashOffset, sum);
  if (d < 0) d += sum;
  while (d > 0) {
    if (d > pLengths[m_nIndex]) {
      d -= pLengths[m_nIndex];
      m_nIndex = (m_nIndex + 1) % n;
      m_bOn = !m_bOn;
    } else {
      m_dRemaining = pLengths[m_nIndex] - d;
      break;
    }
  }
  if (d <= 0) m_dRemaining = pLengths[m_nIndex];
  m_ptCurrent = m_ptStart = CKPoint{0, 0};
  m_pBatch = nullptr;
  // TooManyPieces has read from the source, so it goes back to the start before Next runs.
  if (!m_pSource->Rewind()) return false;
  m_nBatchLeft = 0;
  return true;
}

bool CKDashIterator::TooManyPieces(double sum) {
  // The average piece is sum / nDashes long: lengths 4 and 2 average 3, so the limit is 300000
  // units of path.
  const double limit = kMaxDashPieces * sum / m_pen.nDashes;  // path length that reaches the limit
  double length = 0;
  CKPoint start{0, 0}, current{0, 0};
  const KPathSegment* pSegments = nullptr;
  int count = 0;
  while (length <= limit && m_pSource->Next(&pSegments, &count)) {
    for (int i = 0; i < count; ++i) {
      const KPathSegment& s = pSegments[i];
      if (s.kind == keSegmentMove) {
        start = current = s.end;
        continue;
      }
      const CKPoint target = s.kind == keSegmentClose ? start : s.end;
      length += std::hypot(target.x - current.x, target.y - current.y);
      current = target;
    }
  }
  return !(length <= limit);  // a length that is not a number strokes solid too
}

// Dashed output points at m_out, which the next call overwrites, so a caller must use each record
// before asking again.
bool CKDashIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  if (m_bSolid) return m_pSource->Next(ppSegments, pnCount);
  *ppSegments = &m_out;
  *pnCount = 1;
  for (;;) {
    // A gap has just ended: the new dash needs its own move to the current point before its line.
    if (m_bOn && m_bPendingMove) {
      m_bPendingMove = false;
      m_out = KMakeSegment(keSegmentMove, m_ptCurrent);
      return true;
    }
    while (m_nBatchLeft <= 0) {
      if (!m_pSource->Next(&m_pBatch, &m_nBatchLeft)) {
        m_nBatchLeft = 0;
        *ppSegments = nullptr;
        *pnCount = 0;
        return false;
      }
    }
    const KPathSegment& s = *m_pBatch;
    // Source moves pass through even inside a gap and leave the pattern state untouched.
    if (s.kind == keSegmentMove) {
      m_ptCurrent = m_ptStart = s.end;
      m_out = s;
      ++m_pBatch;
      --m_nBatchLeft;
      return true;
    }
    if (s.kind != keSegmentLine && s.kind != keSegmentClose) {  // flattened input only
      ++m_pBatch;
      --m_nBatchLeft;
      continue;
    }
    const CKPoint target = s.kind == keSegmentClose ? m_ptStart : s.end;
    const double dist = std::hypot(target.x - m_ptCurrent.x, target.y - m_ptCurrent.y);
    bool bEmitted = false;
    if (dist <= m_dRemaining) {
      if (m_bOn) {
        m_out = KMakeSegment(keSegmentLine, target);
        bEmitted = true;
      }
      m_dRemaining -= dist;
      m_ptCurrent = target;
      ++m_pBatch;
      --m_nBatchLeft;
    } else {
      // The piece ends inside this segment, which stays unconsumed for the next round. A line from
      // 0 to 10 with lengths 4, 2 gives f = 0.4 and a line to 4, then a silent advance to 6, a
      // move there and a line to 10.
      const double f = m_dRemaining / dist;
      m_ptCurrent = CKPoint{m_ptCurrent.x + (target.x - m_ptCurrent.x) * f,
                            m_ptCurrent.y + (target.y - m_ptCurrent.y) * f};
      if (m_bOn) {
        m_out = KMakeSegment(keSegmentLine, m_ptCurrent);
        bEmitted = true;
      }
      m_dRemaining = 0;
    }
    // The tolerance absorbs rounding left by the subtractions, which would otherwise yield a
    // sliver of a dash or gap.
    if (std::fabs(m_dRemaining) < 1e-6) {
      m_bOn = !m_bOn;
      if (m_bOn) m_bPendingMove = true;
      m_nIndex = (m_nIndex + 1) % m_pen.nDashes;
      m_dRemaining = m_pen.pDashes[m_nIndex];
    }
    if (bEmitted) return true;
  }
}

CKDashIterator* KNewDashIterator(VPathIterator* pSource, const KPenStyle* pPen, bool bAdopt) {
  CKDashIterator* p = nullptr;
  if (pPen && pPen->HasDashPattern()) p = new (std::nothrow) CKDashIterator(pSource, *pPen, bAdopt);
  if (!p && bAdopt) KReleaseIterator(pSource);
  return p;
}
