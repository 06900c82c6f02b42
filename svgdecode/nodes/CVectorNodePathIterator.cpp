/*
 * Translates a node list's segments into the drawing library's path records, one per call. Rewind
 * resets the cursor, and Next has the list advance it and fills the single record m_segment, which
 * each call overwrites. A closing segment leaves a flag behind, so that the following call
 * delivers the close record without touching the cursor.
 */
#include "svgdecode/nodes/CVectorNodePathIterator.h"

#include "svgdecode/nodes/CVectorNodeCollection.h"

CVectorNodePathIterator::CVectorNodePathIterator(const CVectorNodeCollection* pNodes) : m_pNodes(pNodes) {
  Rewind();
}

bool CVectorNodePathIterator::Rewind() {
  m_bClosePending = false;
  m_bEnd = !m_pNodes || !m_pNodes->BeginSegments(m_cursor);
  return true;
}

bool CVectorNodePathIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  if (pnCount) *pnCount = 1;
  if (ppSegments) *ppSegments = &m_segment;
  // Tested before m_bEnd, because the last segment may be a closing one and its close record is
  // still due.
  if (m_bClosePending) {
    m_segment = KMakeSegment(keSegmentClose, CKPoint{});
    m_bClosePending = false;
    return true;
  }
  if (m_bEnd) {
    if (ppSegments) *ppSegments = nullptr;
    if (pnCount) *pnCount = 0;
    return false;
  }
  SNodeSegment seg;
  // The result tells whether more segments follow, so the one just read is still delivered when it
  // is false.
  m_bEnd = !m_pNodes->NextSegment(m_cursor, seg);
  m_segment = KPathSegment{};
  m_segment.end = seg.ptEnd;
  switch (seg.nKind) {
    case kNodeSegmentMove:
      m_segment.kind = keSegmentMove;
      break;
    case kNodeSegmentLine:
      m_segment.kind = keSegmentLine;
      break;
    case kNodeSegmentQuadratic:
      m_segment.kind = keSegmentQuad;
      m_segment.a = seg.ptControl1;
      break;
    case kNodeSegmentCubic:
      m_segment.kind = keSegmentCubic;
      m_segment.a = seg.ptControl1;
      m_segment.b = seg.ptControl2;
      break;
    case kNodeSegmentArc:
      m_segment.kind = keSegmentArc;
      m_segment.a = CKPoint{seg.dRadiusX, seg.dRadiusY};
      KSetArcParams(m_segment.b, seg.dRotation, seg.bSweep, seg.bLargeArc);
      break;
    default:
      // A list that yields no segment here (a null slot) ends the stream.
      m_bEnd = true;
      if (ppSegments) *ppSegments = nullptr;
      if (pnCount) *pnCount = 0;
      return false;
  }
  if (seg.bClosing) m_bClosePending = true;
  return true;
}
