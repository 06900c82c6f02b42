/*
 * Holds a points list as polyline nodes in an owned collection. AddPoints turns points into nodes
 * and GetPoints reads their anchors back, while segment walking and transforming are passed on to
 * the collection. Without a collection these calls do nothing.
 */
#include "svgdecode/values/CVectorPointsValue.h"

#include <new>

#include "platform/KResult.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/NodeListValue_p.h"

CVectorPointsValue::~CVectorPointsValue() { delete m_pNodes; }

int CVectorPointsValue::AddPoints(const std::vector<CKPoint>& points) {
  // The collection must be in place beforehand: without one the points are dropped and the call
  // still succeeds.
  if (!m_pNodes) return kResultOk;
  bool bFirst = true;
  for (const CKPoint& pt : points) {
    CDPolylineNode* pNode = new (std::nothrow) CDPolylineNode(pt, pt, pt);
    if (!pNode) return KMakeError(kResultOutOfMemory);
    // Only the first point of each call is marked as a start, so a second call begins with a start
    // node again.
    if (bFirst) pNode->m_nType = kNodeTypeStart;
    // Here -1 means the node was taken. On any other result it is deleted, while points added
    // earlier stay in the list.
    if (m_pNodes->InsertNode(pNode, true, false) != -1) {
      delete pNode;
      return KMakeError(kResultOutOfMemory);
    }
    bFirst = false;
  }
  return kResultOk;
}

void CVectorPointsValue::GetPoints(std::vector<CKPoint>& out) const {
  if (!m_pNodes) return;
  // Appends to out without clearing it.
  for (int i = 0; i < m_pNodes->GetCount(); ++i)
    if (const CDPolylineNode* p = m_pNodes->GetNode(i)) out.push_back(p->m_ptAnchor);
}

int CVectorPointsValue::BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious, const CDPolylineNode& node) {
  if (m_pNodes) CVectorNodeCollection::BuildSegment(seg, pPrevious, node);
  return kResultOk;
}

bool CVectorPointsValue::BeginSegments(SNodeSegmentCursor& cursor) {
  return m_pNodes && m_pNodes->BeginSegments(cursor);
}

bool CVectorPointsValue::NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) {
  return m_pNodes && m_pNodes->NextSegment(cursor, seg);
}

int CVectorPointsValue::Transform(const CKMatrix3x3& m) {
  if (m_pNodes) m_pNodes->Transform(m);
  return kResultOk;
}

void CVectorPointsValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorPointsValue* pOther = AsSameKind<CVectorPointsValue>(pSource);
  // A self-copy would delete the very list it is about to copy.
  if (!pOther || pOther == this) return;
  delete m_pNodes;
  m_pNodes = KCopyNodeList(pOther->m_pNodes);
}

int CVectorPointsValue::Compare(VIVectorUnknown* pOther) {
  const CVectorPointsValue* pValue = AsSameKind<CVectorPointsValue>(pOther);
  if (!pValue) return -1;
  if (!m_pNodes || !pValue->m_pNodes) return m_pNodes == pValue->m_pNodes ? 0 : -1;
  return KCompareNodeLists(*m_pNodes, *pValue->m_pNodes);
}
