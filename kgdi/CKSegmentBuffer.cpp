/*
 * Stores path segments in an array that never grows by itself and hands them all out in one batch.
 * SetCapacity must run before the first segment; the receiver methods then append at m_nCount and
 * answer false once the array is full. Next empties the buffer as it hands out, so filling can
 * begin again at the front.
 */
#include "kgdi/CKSegmentBuffer.h"

#include <cstring>
#include <new>

CKSegmentBuffer::~CKSegmentBuffer() { delete[] m_pSegments; }

bool CKSegmentBuffer::SetCapacity(int n) {
  // The counters are zeroed before allocating, so after a failure the buffer refuses segments
  // instead of writing through null.
  delete[] m_pSegments;
  m_pSegments = nullptr;
  m_nCapacity = m_nCount = m_nRead = 0;
  if (n <= 0) return true;
  m_pSegments = new (std::nothrow) KPathSegment[n];
  if (!m_pSegments) return false;
  m_nCapacity = n;
  return true;
}

KPathSegment* CKSegmentBuffer::Append(int kind, const CKPoint& end) {
  if (m_nCount >= m_nCapacity) return nullptr;
  KPathSegment* p = &m_pSegments[m_nCount++];
  *p = KMakeSegment(kind, end);
  return p;
}

bool CKSegmentBuffer::MoveTo(const CKPoint& p, const double*) {
  m_ptStart = m_ptCurrent = p;
  return Append(keSegmentMove, p) != nullptr;
}

bool CKSegmentBuffer::LineTo(const CKPoint& p, const double*) {
  m_ptCurrent = p;
  return Append(keSegmentLine, p) != nullptr;
}

bool CKSegmentBuffer::Close(const double*) {
  m_ptCurrent = m_ptStart;
  // The stored end is only a filler: a close leads back to the subpath's start, as m_ptCurrent
  // does here.
  return Append(keSegmentClose, CKPoint{0, 0}) != nullptr;
}

bool CKSegmentBuffer::QuadTo(const CKPoint& control, const CKPoint& end, const double*) {
  KPathSegment* p = Append(keSegmentQuad, end);
  if (!p) return false;
  p->a = control;
  m_ptCurrent = end;
  return true;
}

bool CKSegmentBuffer::CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double*) {
  KPathSegment* p = Append(keSegmentCubic, end);
  if (!p) return false;
  p->a = c1;
  p->b = c2;
  m_ptCurrent = end;
  return true;
}

bool CKSegmentBuffer::ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
                            const double*) {
  KPathSegment* p = Append(keSegmentArc, end);
  if (!p) return false;
  p->a = radii;
  KSetArcParams(p->b, rotation, sweep, largeArc);
  m_ptCurrent = end;
  return true;
}

bool CKSegmentBuffer::Rewind() {
  m_nRead = 0;
  return true;
}

bool CKSegmentBuffer::Next(const KPathSegment** ppSegments, int* pnCount) {
  if (m_nRead >= m_nCount) {
    *ppSegments = nullptr;
    *pnCount = 0;
    return false;
  }
  *ppSegments = m_pSegments;
  *pnCount = m_nCount;
  // The records stay in the array, but the next append overwrites them from the front, so the
  // caller must use the batch before filling again.
  m_nRead = m_nCount = 0;
  return true;
}

bool CKSegmentArrayReceiver::Write(int kind, const CKPoint& p) {
  if (*m_pnCount >= m_nCapacity) return false;
  // The count lives with the caller, who sees it rise with each record.
  KPathSegment& s = m_pArray[(*m_pnCount)++];
  s.kind = kind;
  s.end = p;
  m_ptCurrent = p;
  return true;
}

bool CKSegmentArrayReceiver::MoveTo(const CKPoint& p, const double*) { return Write(keSegmentMove, p); }

bool CKSegmentArrayReceiver::LineTo(const CKPoint& p, const double*) { return Write(keSegmentLine, p); }
