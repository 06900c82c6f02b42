#include "svgdecode/values/CVectorDValue.h"

#include <algorithm>
#include <new>

#include "platform/KResult.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/values/NodeListValue_p.h"

namespace {

CKPoint Reflect(const CKPoint& anchor, const CKPoint& p) { return {2 * anchor.x - p.x, 2 * anchor.y - p.y}; }

}  // namespace

CVectorDValue::~CVectorDValue() { delete m_pNodes; }

// CVectorDValue - Drawing operations
// ============================================================================================

// The last node's anchor, or the start of its subpath when the last node closes it.
bool CVectorDValue::GetCurrentPoint(CKPoint& pt) const {
  const CDPolylineNode* pLast = m_pNodes ? m_pNodes->GetLastNode() : nullptr;
  if (!pLast) return false;
  if (pLast->m_nFlags & kNodeClosesSubpath) {
    pt = m_pNodes->GetNode(pLast->m_nType == kNodeTypeStart ? m_pNodes->GetCount() - 1 : LastSubpathStart())->m_ptAnchor;
  } else {
    pt = pLast->m_ptAnchor;
  }
  return true;
}

// The nearest start before the last node (0 when there is none). Drawing operations only
// append nodes, and a close takes back at most the last one, never a start; so a search goes
// back only over the nodes added since the one before. A path that closes and goes on again
// and again ("l1 1z" repeated) keeps one subpath open, which would otherwise be walked from
// its end once per command.
int CVectorDValue::LastSubpathStart() const {
  const int nCount = m_pNodes->GetCount();
  // The first node starts a subpath whatever its type (a path may begin without a moveto).
  const bool bKnown = m_pKnownStart && m_nKnownStart < nCount && m_pNodes->GetNode(m_nKnownStart) == m_pKnownStart &&
                      (m_nKnownStart == 0 || m_pKnownStart->m_nType == kNodeTypeStart);
  int nStart = bKnown ? m_nKnownStart : 0;
  const int nFloor = bKnown ? std::max(std::min(m_nSearched, nCount - 1), nStart + 1) : 1;
  for (int i = nCount - 2; i >= nFloor; --i) {
    if (m_pNodes->GetNode(i)->m_nType == kNodeTypeStart) {
      nStart = i;
      break;
    }
  }
  m_nKnownStart = nStart;
  m_pKnownStart = m_pNodes->GetNode(nStart);
  m_nSearched = nCount - 1;
  return nStart;
}

int CVectorDValue::MakeAbsolute(CKPoint& pt) const {
  CKPoint current;
  if (!GetCurrentPoint(current)) return KMakeError(kResultBadArgument);
  pt.x += current.x;
  pt.y += current.y;
  return kResultOk;
}

// The outgoing control point lies on the anchor until the next curve sets it.
bool CVectorDValue::AppendNode(const CKPoint& anchor, const CKPoint& incoming, int nType) {
  CDPolylineNode* pNode = new (std::nothrow) CDPolylineNode(anchor, incoming, anchor);
  if (!pNode) return false;
  pNode->m_nType = nType;
  if (m_pNodes->InsertNode(pNode, true, false) != -1) {
    delete pNode;
    return false;
  }
  return true;
}

int CVectorDValue::MoveTo(const CKPoint& ptIn, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CKPoint pt = ptIn;
  const int nResult = bRelative ? MakeAbsolute(pt) : kResultOk;
  if (!AppendNode(pt, pt, kNodeTypeStart)) return KMakeError(kResultOutOfMemory);
  return nResult;
}

int CVectorDValue::LineTo(const CKPoint& ptIn, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CKPoint pt = ptIn;
  const int nResult = bRelative ? MakeAbsolute(pt) : kResultOk;
  if (!AppendNode(pt, pt, kNodeTypeCurve)) return KMakeError(kResultOutOfMemory);
  return nResult;
}

int CVectorDValue::HorizontalLineTo(double x, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CKPoint pt{x, 0};
  int nResult = kResultOk;
  if (bRelative) {
    nResult = MakeAbsolute(pt);
  } else {
    CKPoint current;
    if (GetCurrentPoint(current)) pt.y = current.y;
  }
  if (!AppendNode(pt, pt, kNodeTypeCurve)) return KMakeError(kResultOutOfMemory);
  return nResult;
}

int CVectorDValue::VerticalLineTo(double y, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CKPoint pt{0, y};
  int nResult = kResultOk;
  if (bRelative) {
    nResult = MakeAbsolute(pt);
  } else {
    CKPoint current;
    if (GetCurrentPoint(current)) pt.x = current.x;
  }
  if (!AppendNode(pt, pt, kNodeTypeCurve)) return KMakeError(kResultOutOfMemory);
  return nResult;
}

int CVectorDValue::CurveTo(const CKPoint& endIn, const CKPoint& c1In, const CKPoint& c2In, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CDPolylineNode* pLast = m_pNodes->GetLastNode();
  if (!pLast) return KMakeError(kResultBadArgument);
  CKPoint end = endIn, c1 = c1In, c2 = c2In;
  if (bRelative) {
    MakeAbsolute(end);
    MakeAbsolute(c1);
    MakeAbsolute(c2);
  }
  pLast->m_ptOutgoing = c1;
  CVectorNodeCollection::ClassifyNodeHandles(*pLast);
  if (!AppendNode(end, c2, kNodeTypeCurve)) return KMakeError(kResultOutOfMemory);
  return kResultOk;
}

int CVectorDValue::SmoothCurveTo(const CKPoint& endIn, const CKPoint& c2In, bool bReflect, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CDPolylineNode* pLast = m_pNodes->GetLastNode();
  if (!pLast) return KMakeError(kResultBadArgument);
  CKPoint end = endIn, c2 = c2In;
  if (bRelative) {
    MakeAbsolute(end);
    MakeAbsolute(c2);
  }
  if (bReflect) {
    pLast->m_ptOutgoing = Reflect(pLast->m_ptAnchor, pLast->m_ptIncoming);
    pLast->m_nFlags |= kNodeSmooth | kNodeSymmetric;
  } else {
    pLast->m_ptOutgoing = pLast->m_ptAnchor;
  }
  if (!AppendNode(end, c2, kNodeTypeCurve)) return KMakeError(kResultOutOfMemory);
  return kResultOk;
}

int CVectorDValue::QuadraticCurveTo(const CKPoint& endIn, const CKPoint& controlIn, bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CDPolylineNode* pLast = m_pNodes->GetLastNode();
  if (!pLast) return KMakeError(kResultBadArgument);
  CKPoint end = endIn, control = controlIn;
  if (bRelative) {
    MakeAbsolute(end);
    MakeAbsolute(control);
  }
  if (!AppendNode(end, control, kNodeTypeQuadratic)) return KMakeError(kResultOutOfMemory);
  m_pNodes->QuadraticToCubic(*pLast, *m_pNodes->GetLastNode());
  return kResultOk;
}

int CVectorDValue::SmoothQuadraticCurveTo(const CKPoint& endIn, bool bReflect, bool bRelative,
                                          bool bPreviousWasQuadratic) {
  if (!m_pNodes) return kResultOk;
  CDPolylineNode* pLast = m_pNodes->GetLastNode();
  if (!pLast) return KMakeError(kResultBadArgument);
  CKPoint end = endIn;
  if (bRelative) MakeAbsolute(end);
  CKPoint q = pLast->m_ptAnchor;
  if (bReflect) {
    q = Reflect(pLast->m_ptAnchor, pLast->m_ptIncoming);
    // The previous quadratic control point comes back exactly from the cubic's incoming one,
    // which lies a third of the way from it to the anchor: also when that segment came out
    // straight (a T after a move) and its handle lines do not meet.
    if (bPreviousWasQuadratic && m_pNodes->GetCount() > 1) {
      const CKPoint& a = pLast->m_ptAnchor;
      const CKPoint x{a.x + 1.5 * (pLast->m_ptIncoming.x - a.x), a.y + 1.5 * (pLast->m_ptIncoming.y - a.y)};
      q = Reflect(a, x);
    }
  }
  if (!AppendNode(end, q, kNodeTypeQuadratic)) return KMakeError(kResultOutOfMemory);
  m_pNodes->QuadraticToCubic(*pLast, *m_pNodes->GetLastNode());
  return kResultOk;
}

int CVectorDValue::ArcTo(const CKPoint& endIn, const CKSize& radii, double dRotation, bool bLargeArc, bool bSweep,
                         bool bRelative) {
  if (!m_pNodes) return kResultOk;
  CDPolylineNode* pLast = m_pNodes->GetLastNode();
  if (!pLast) return KMakeError(kResultBadArgument);
  CKPoint end = endIn;
  if (bRelative) MakeAbsolute(end);
  // As SVG draws them: an arc onto its own start is left out, one with a zero radius is a line.
  if (KNodePointsEqual(end, pLast->m_ptAnchor)) return kResultOk;
  if (radii.width == 0.0 || radii.height == 0.0) {
    pLast->m_ptOutgoing = pLast->m_ptAnchor;
    return AppendNode(end, end, kNodeTypeCurve) ? kResultOk : KMakeError(kResultOutOfMemory);
  }
  CDPolylineNode arc(end, end, end);
  arc.SetArc(radii.width, radii.height, dRotation, bLargeArc, bSweep);
  arc.m_nType = kNodeTypeArc;
  if (!m_pNodes->ArcToCubics(*pLast, arc)) return KMakeError(kResultOutOfMemory);
  return kResultOk;
}

int CVectorDValue::ClosePath() {
  if (!m_pNodes) return kResultOk;
  const int nLast = m_pNodes->GetCount() - 1;
  const CDPolylineNode* pLast = m_pNodes->GetNode(nLast);
  m_pNodes->CloseLastSubpath(nLast > 0 && pLast->m_nType != kNodeTypeStart ? LastSubpathStart() : 0);
  // The last node may be gone: what comes in its place has not been searched.
  m_nSearched = std::min(m_nSearched, m_pNodes->GetCount() - 1);
  return kResultOk;
}

// CVectorDValue - Segments and copies
// ============================================================================================

int CVectorDValue::BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) {
  if (m_pNodes) CVectorNodeCollection::BuildSegment(seg, pPrevious, node);
  return kResultOk;
}

bool CVectorDValue::BeginSegments(SNodeSegmentCursor& cursor) { return m_pNodes && m_pNodes->BeginSegments(cursor); }

bool CVectorDValue::NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) {
  return m_pNodes && m_pNodes->NextSegment(cursor, seg);
}

int CVectorDValue::Transform(const CKMatrix3x3& m) {
  if (m_pNodes) m_pNodes->Transform(m);
  return kResultOk;
}

CVectorNodePathIterator* CVectorDValue::CreatePathIterator() {
  return new (std::nothrow) CVectorNodePathIterator(m_pNodes);
}

CVectorNodePathReceiver* CVectorDValue::CreatePathReceiver() {
  return new (std::nothrow) CVectorNodePathReceiver(m_pNodes);
}

void CVectorDValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorDValue* pOther = AsSameKind<CVectorDValue>(pSource);
  if (!pOther || pOther == this) return;
  delete m_pNodes;
  m_pNodes = KCopyNodeList(pOther->m_pNodes);
}

int CVectorDValue::Compare(VIVectorUnknown* pOther) {
  const CVectorDValue* pValue = AsSameKind<CVectorDValue>(pOther);
  if (!pValue) return -1;
  // A value without nodes orders after every value with nodes and equals another without.
  if (!m_pNodes) return pValue->m_pNodes ? 1 : 0;
  if (!pValue->m_pNodes) return -1;
  return KCompareNodeLists(*m_pNodes, *pValue->m_pNodes);
}
