/*
 * Turns path commands into nodes appended to a borrowed CVectorNodeCollection. The drawing
 * commands go through Append, which builds one node from an anchor and two control points. CubicTo
 * also changes the node before it, and ArcTo completes its node after Append has added it.
 */
#include "svgdecode/nodes/CVectorNodePathReceiver.h"

#include <new>

#include "svgdecode/nodes/CVectorNodeCollection.h"

bool CVectorNodePathReceiver::Append(const CKPoint& anchor, const CKPoint& incoming, const CKPoint& outgoing,
                                     int nType) {
  if (!m_pNodes) return false;
  CDPolylineNode* pNode = new (std::nothrow) CDPolylineNode(anchor, incoming, outgoing);
  if (!pNode) return false;
  pNode->m_nType = nType;
  // An answer other than -1 counts as a refusal: the list has not taken the node, so it is deleted
  // here.
  if (m_pNodes->InsertNode(pNode, true, false) != -1) {
    delete pNode;
    return false;
  }
  return true;
}

bool CVectorNodePathReceiver::LineTo(const CKPoint& p, const double*) { return Append(p, p, p, kNodeTypeCurve); }

bool CVectorNodePathReceiver::MoveTo(const CKPoint& p, const double*) { return Append(p, p, p, kNodeTypeStart); }

bool CVectorNodePathReceiver::Reset() {
  if (m_pNodes) m_pNodes->RemoveAll();
  return true;
}

bool CVectorNodePathReceiver::Begin() { return Reset(); }

bool CVectorNodePathReceiver::Close(const double*) {
  if (m_pNodes) m_pNodes->CloseLastSubpath();
  return true;
}

bool CVectorNodePathReceiver::QuadTo(const CKPoint& control, const CKPoint& end, const double*) {
  return Append(end, control, end, kNodeTypeQuadratic);
}

bool CVectorNodePathReceiver::CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double*) {
  // Must run before Append, while the last node is still the curve's start. A cubic from (0,0)
  // with c1 (1,2), c2 (3,2) and end (4,0) sets the start's outgoing point to (1,2) and adds a node
  // at (4,0) with incoming (3,2).
  if (m_pNodes)
    if (CDPolylineNode* pLast = m_pNodes->GetLastNode()) pLast->m_ptOutgoing = c1;
  return Append(end, c2, end, kNodeTypeCurve);
}

bool CVectorNodePathReceiver::ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep,
                                    const CKPoint& end, const double*) {
  if (!Append(end, end, end, kNodeTypeArc)) return false;
  // Append succeeded, so m_pNodes is not null here.
  CDPolylineNode* pNode = m_pNodes->GetLastNode();
  pNode->SetArc(radii.x, radii.y, rotation, largeArc != 0, sweep != 0);
  pNode->SetArcValid(false);
  return true;
}
