/*
 * Lays out, links, paints and hit-tests the boxes, ports and links of the filter diagram.
 * Constructing a port makes its node reserve a row through PlacePort, and AddPort then stores it;
 * a link hooks into both nodes in its constructor and unhooks in its destructor. These steps
 * maintain two values: a port's link count, to which a hooked link adds two and a drag end one,
 * and a node's level, which UpdateLevels passes on from producer to consumer. Drawing a link also
 * records the path that hit tests and selection bands use, so a link that was never drawn cannot
 * be hit.
 */
#include "app/filtereditor/CDiagElement.h"

#include <algorithm>
#include <unordered_set>

#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/controls/CImageList.h"

namespace {

// A port takes one 10 by 15 cell. DrawGlyph's fixed offsets (right - 5, top + 7) find the centre
// of a cell of this size, so they must change together with these values.
constexpr int kPortWidth = 10;
constexpr int kPortHeight = 15;

// Half-open test: left and top belong to the band, right and bottom do not, so a band with l == r
// or t == b contains no point.
bool InBand(POINT p, int l, int t, int r, int b) { return p.x >= l && p.x < r && p.y >= t && p.y < b; }

// The four pens of the 3D look, selected for the lifetime of the object.
struct SBevelPens {
  CPen highlight, light, shadow, dark;
  CDC* pDC;
  CPen* pOld = nullptr;
  explicit SBevelPens(CDC* dc) : pDC(dc) {
    highlight.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    light.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    shadow.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    dark.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
  }
  // Keeps the result of the first SelectObject alone, since that is the caller's pen; later calls
  // return one of the pens owned here, which must not be restored.
  void Use(CPen& pen) {
    CPen* p = pDC->SelectObject(&pen);
    if (!pOld) pOld = p;
  }
  // The destructor body runs before the pen members are destroyed, so none of them is still
  // selected when its GDI object is deleted.
  ~SBevelPens() {
    if (pOld) pDC->SelectObject(pOld);
  }
};

void Line(CDC* pDC, int x0, int y0, int x1, int y1) {
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x1, y1);
}

void Polyline(CDC* pDC, const POINT* pts, int n) {
  pDC->MoveTo(pts[0]);
  for (int i = 1; i < n; ++i) pDC->LineTo(pts[i]);
}

// Rows y0..y1 (inclusive) from x0 to x1 (exclusive) in the three tones of a raised part:
// the two top rows highlight, the two bottom rows shadow, the rest light.
void ShadeRows(SBevelPens& pens, int x0, int x1, int y0, int y1, int yMid) {
  // With yMid = 10 and rows 7..13, rows 7 and 8 are highlight, 9 to 11 light, 12 and 13 shadow.
  // The tone depends on the distance from yMid, so rows 6..14 give three of each.
  for (int y = y0; y <= y1; ++y) {
    if (y <= yMid - 2)
      pens.Use(pens.highlight);
    else if (y >= yMid + 2)
      pens.Use(pens.shadow);
    else
      pens.Use(pens.light);
    Line(pens.pDC, x0, y, x1, y);
  }
}

}  // namespace

// Ports
// ============================================================================================

CDiagConnectionPoint::CDiagConnectionPoint(CDiagNode* pOwner, int nPortKind)
    : CDiagElement(kDiagKindPort), m_nPortKind(nPortKind), m_pOwner(pOwner) {
  // A drag end is no port of the node: PlacePort would treat it as an input and could widen the
  // box. BeginLinkDrag gives it a rectangle instead.
  if (pOwner && nPortKind != kPortDragEnd) pOwner->PlacePort(nPortKind, m_rect);
}

// A drag end must be deleted while its origin and target ports are still alive, because their
// counts are written here.
CDiagConnectionPoint::~CDiagConnectionPoint() {
  if (m_nPortKind != kPortDragEnd) return;
  if (m_pOrigin) m_pOrigin->m_nLinkCount -= 1;
  if (m_pTarget) m_pTarget->m_nLinkCount -= 1;
}

void CDiagConnectionPoint::Offset(int dx, int dy) { OffsetRect(&m_rect, dx, dy); }

// For a port at 30..45 the middle is 75 / 2 = 37, the row on which DrawGlyph centres its arrow
// (top + 7).
POINT CDiagConnectionPoint::GetAnchor() const {
  return POINT{m_nPortKind == kPortOutput ? m_rect.right : m_rect.left, (m_rect.top + m_rect.bottom) / 2};
}

// Passing the present target again takes one off and puts it back, so the count does not drift.
// Passing the origin leaves the present target in place.
void CDiagConnectionPoint::SetDragTarget(CDiagConnectionPoint* pPort) {
  if (pPort && pPort == m_pOrigin) return;
  if (m_pTarget) m_pTarget->m_nLinkCount -= 1;
  m_pTarget = pPort;
  if (m_pTarget) m_pTarget->m_nLinkCount += 1;
}

// The result is in no node's port list, so the caller owns it and must delete it. Its owner is the
// origin's node even after a press on an input port, which lets the caller test for cycles against
// the producer. A pressed linked input is the target from the start, so a release without movement
// can be recognised as no change.
CDiagConnectionPoint* CDiagConnectionPoint::BeginLinkDrag(CDiagConnectionPoint* pPressed) {
  if (!pPressed || !pPressed->m_pOwner) return nullptr;
  CDiagConnectionPoint* pOrigin = nullptr;
  CDiagConnectionPoint* pTarget = nullptr;
  if (pPressed->m_nPortKind == kPortOutput) {
    pOrigin = pPressed;
  } else if (pPressed->IsInput()) {
    CDiagConnection* pLink = pPressed->m_pOwner->FindLink(pPressed, nullptr);
    if (!pLink) return nullptr;
    pOrigin = pLink->m_pSource;
    pTarget = pPressed;
  } else {
    return nullptr;
  }
  auto* pEnd = new CDiagConnectionPoint(pOrigin->m_pOwner, kPortDragEnd);
  pEnd->m_rect = pPressed->m_rect;
  pEnd->m_pOrigin = pOrigin;
  pEnd->m_pTarget = pTarget;
  pOrigin->m_nLinkCount += 1;
  if (pTarget) pTarget->m_nLinkCount += 1;
  return pEnd;
}

// bClosedBack adds the tab's left edge. On an output port that side stays open because the node's
// body adjoins it; a loose drag end has no body beside it.
void CDiagConnectionPoint::DrawGlyph(CDC* pDC, bool bClosedBack) {
  const int x = m_rect.right - 5, y = m_rect.top + 7;
  const bool bOutput = m_nPortKind == kPortOutput || m_nPortKind == kPortDragEnd;
  SBevelPens pens(pDC);
  // The tab's interior, then its outline.
  if (bOutput)
    ShadeRows(pens, x - 5, x, y - 3, y + 3, y);
  else
    ShadeRows(pens, x, x + 5, y - 3, y + 3, y);
  pens.Use(pens.dark);
  if (bOutput) {
    const POINT pts[] = {{x - 5, y - 4}, {x - 1, y - 4}, {x, y - 3}, {x, y + 3}, {x - 1, y + 4}, {x - 6, y + 4}};
    Polyline(pDC, pts, 6);
    if (bClosedBack) {
      const POINT back[] = {{x - 5, y + 4}, {x - 6, y + 3}, {x - 6, y - 5}};
      Polyline(pDC, back, 3);
    }
  } else {
    const POINT pts[] = {{x + 4, y - 4}, {x, y - 4}, {x - 1, y - 3}, {x - 1, y + 3}, {x, y + 4}, {x + 5, y + 4}};
    Polyline(pDC, pts, 6);
  }
  // The arrowhead of data flow.
  if (m_nPortKind != kPortOpenInput) {
    const int t = bOutput ? x - 3 : x + 2;
    const POINT arrow[] = {{t, y}, {t + 1, y}, {t - 1, y - 2}, {t - 1, y + 2}, {t + 1, y}};
    Polyline(pDC, arrow, 5);
  }
  // The plug stub on the outer side: full height while linked.
  if (bOutput || m_nLinkCount != 0) {
    // A linked port gets a stub of nine rows (h = 4), an unlinked output five (h = 2), and an
    // unlinked input none. A drag end raises its ports' counts, not its own, so its stub is the
    // short one.
    const int h = m_nLinkCount != 0 ? 4 : 2;
    if (bOutput)
      ShadeRows(pens, x + 1, x + 4, y - h, y + h, y);
    else
      ShadeRows(pens, x - 4, x - 1, y - h, y + h, y);
  }
}

void CDiagConnectionPoint::Draw(CDC* pDC, POINT /*offset*/) {
  if (m_nPortKind != kPortDragEnd) {
    DrawGlyph(pDC, false);
    return;
  }
  if (!m_pOrigin) return;
  RECT towards = m_rect;
  // Over a target the path runs to that port and the loose glyph is left out, so the link looks
  // attached already.
  if (m_pTarget) {
    towards = m_pTarget->m_rect;
  } else {
    DrawGlyph(pDC, true);
  }
  RECT overlap;
  // No path is drawn while the end overlaps its origin, as at the start of a drag from an output
  // port, where both rectangles are equal.
  if (IntersectRect(&overlap, &m_pOrigin->m_rect, &towards)) return;
  POINT pts[4];
  CDiagConnection::DrawPath(pDC, POINT{m_pOrigin->m_rect.right + 1, (m_pOrigin->m_rect.top + m_pOrigin->m_rect.bottom) / 2},
                            POINT{towards.left - 1, (towards.top + towards.bottom) / 2}, pts);
}

CDiagElement* CDiagConnectionPoint::HitTest(POINT client, POINT scroll) {
  const POINT p{client.x + scroll.x, client.y + scroll.y};
  // Bands of neighbouring rows overlap: with ports at 0..15 and 15..30, y = 16 lies in both, and
  // the upper one wins because the node asks its ports in order.
  return InBand(p, m_rect.left, m_rect.top - 2, m_rect.right + 3, m_rect.bottom + 2) ? this : nullptr;
}

// Links
// ============================================================================================

CDiagConnection::CDiagConnection(CDiagNode* pProducer, CDiagNode* pConsumer, int nInputNumber)
    : CDiagElement(kDiagKindLink) {
  if (!pProducer || !pConsumer) return;
  CDiagConnectionPoint* pSource = pProducer->FirstOutputPort();
  CDiagConnectionPoint* pTarget = pConsumer->FindFreeInputPort(nInputNumber);
  if (!pSource || !pTarget) return;
  // Both ends must be set before hooking, since AddOutgoing and AddIncoming write through them.
  // Each call adds one to both ports, which makes two per link at either end.
  m_pSource = pSource;
  m_pTarget = pTarget;
  pProducer->AddOutgoing(this);
  pConsumer->AddIncoming(this, true);
}

CDiagConnection::~CDiagConnection() {
  if (!IsHooked()) return;
  // Example: the target's count is 0 while the link is hidden, becomes 2 here, and the two Remove
  // calls bring it back to 0 instead of -2.
  if (m_nHidden) m_pTarget->m_nLinkCount += 2;  // the counts a hidden link took off come back first
  m_pSource->m_pOwner->RemoveOutgoing(this);
  m_pTarget->m_pOwner->RemoveIncoming(this, true);
}

CDiagNode* CDiagConnection::GetProducer() const { return m_pSource ? m_pSource->m_pOwner : nullptr; }
CDiagNode* CDiagConnection::GetConsumer() const { return m_pTarget ? m_pTarget->m_pOwner : nullptr; }

VIVectorObject* CDiagConnection::GetSourcePrimitive() const {
  auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(GetProducer());
  return pNode ? pNode->GetPrimitive() : nullptr;
}

VIVectorObject* CDiagConnection::GetTargetPrimitive(int* pInputIndex) const {
  CDiagNode* pConsumer = GetConsumer();
  if (pInputIndex) *pInputIndex = pConsumer ? pConsumer->InputPortIndex(m_pTarget) : -1;
  auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(pConsumer);
  return pNode ? pNode->GetPrimitive() : nullptr;
}

void CDiagConnection::SetHidden(int nHidden) {
  // The count changes just on a switch between shown and hidden, so hiding twice takes off two
  // once. A hidden link stays in both nodes' lists: IsPortLinked still reports its target as
  // taken, and levels do not change.
  if (IsHooked() && (nHidden != 0) != (m_nHidden != 0)) m_pTarget->m_nLinkCount += nHidden ? -2 : 2;
  m_nHidden = nHidden;
}

// The vertical run sits 6 pixels left of the end: from (0, 0) to (100, 50) the points are (0, 0),
// (94, 0), (94, 50), (100, 50).
void CDiagConnection::DrawPath(CDC* pDC, POINT s, POINT e, POINT out[4]) {
  out[0] = s;
  out[1] = POINT{e.x - 6, s.y};
  out[2] = POINT{e.x - 6, e.y};
  out[3] = e;
  const int f = ((s.x < e.x && s.y < e.y) || (e.x < s.x && e.y < s.y)) ? 1 : 0;
  SBevelPens pens(pDC);
  // d is 1 when x and y both rise or both fall from s to e, otherwise -1, also for a level link.
  // The vertical run of the shadow line lies at x + d and that of the highlight at x - d, on
  // opposite sides of the middle line.
  const int d = 2 * f - 1;
  const POINT below[] = {{s.x, s.y + 1}, {out[1].x + d, out[1].y + 1}, {out[2].x + d, out[2].y + 1}, {e.x, e.y + 1}};
  const POINT above[] = {{s.x, s.y - 1}, {out[1].x - d, out[1].y - 1}, {out[2].x - d, out[2].y - 1}, {e.x, e.y - 1}};
  pens.Use(pens.shadow);
  Polyline(pDC, below, 4);
  pens.Use(pens.light);
  Polyline(pDC, out, 4);
  pens.Use(pens.highlight);
  Polyline(pDC, above, 4);
}

void CDiagConnection::Draw(CDC* pDC, POINT offset) {
  if (m_nHidden || !IsHooked()) return;
  // DrawPath refills m_pts here, so after a node has moved, hit tests go by the old path until the
  // next draw.
  DrawPath(pDC, m_pSource->GetAnchor(), m_pTarget->GetAnchor(), m_pts);
  if (m_nSelected) DrawSelection(pDC, offset);
}

void CDiagConnection::DrawSelection(CDC* pDC, POINT offset) {
  const POINT s = m_pts[0], e1 = m_pts[1], e2 = m_pts[2], e = m_pts[3];
  const RECT bands[] = {
      {s.x, s.y - 1, e1.x, s.y + 2},
      {e2.x, e.y - 1, e.x, e.y + 2},
      {e1.x - 1, std::min(e1.y, e2.y), e1.x + 2, std::max(e1.y, e2.y)},
  };
  // PATINVERT flips pixels, so painting the same bands a second time would remove them.
  for (const RECT& r : bands)
    pDC->PatBlt(r.left - offset.x, r.top - offset.y, r.right - r.left, r.bottom - r.top, PATINVERT);
}

CDiagElement* CDiagConnection::HitTest(POINT client, POINT scroll) {
  if (m_nHidden || !IsHooked()) return nullptr;
  const POINT p{client.x + scroll.x, client.y + scroll.y};
  const POINT s = m_pts[0], e1 = m_pts[1], e2 = m_pts[2], e = m_pts[3];
  // The bands are five pixels thick, one more on each side than the ridge. min and max are needed
  // because the first segment can run leftwards: from x = 200 to an end at x = 100 it covers 94 to
  // 200.
  if (InBand(p, std::min(s.x, e1.x), s.y - 2, std::max(s.x, e1.x), s.y + 3)) return this;
  if (InBand(p, std::min(e2.x, e.x), e.y - 2, std::max(e2.x, e.x), e.y + 3)) return this;
  if (InBand(p, e1.x - 2, std::min(e1.y, e2.y), e1.x + 3, std::max(e1.y, e2.y))) return this;
  return nullptr;
}

// Nodes
// ============================================================================================

CDiagNode::CDiagNode(int nIconWidth, int nIconHeight)
    : CDiagElement(kDiagKindNode),
      m_nIconWidth(nIconWidth),
      m_nIconHeight(nIconHeight),
      m_rcOuter{0, 0, nIconWidth + 10, nIconHeight + 10},
      m_rcBody{0, 0, nIconWidth + 10, nIconHeight + 10} {}

CDiagNode::~CDiagNode() {
  for (CDiagConnectionPoint* p : m_inputs) delete p;
  for (CDiagConnectionPoint* p : m_outputs) delete p;
}

void CDiagNode::Offset(int dx, int dy) {
  OffsetRect(&m_rcOuter, dx, dy);
  OffsetRect(&m_rcBody, dx, dy);
  for (CDiagConnectionPoint* p : m_inputs) p->Offset(dx, dy);
  for (CDiagConnectionPoint* p : m_outputs) p->Offset(dx, dy);
}

// The row follows from the ports already stored, so AddPort must be called before the next port of
// that side is created, or both get the same row. A third port starts 2 * 15 = 30 pixels below the
// top.
void CDiagNode::PlacePort(int nPortKind, RECT& rect) {
  if (nPortKind == kPortOutput) {
    if (m_outputs.empty()) m_rcOuter.right += kPortWidth;
    const int n = static_cast<int>(m_outputs.size());
    SetRect(&rect, m_rcOuter.right - kPortWidth, m_rcOuter.top + kPortHeight * n, m_rcOuter.right,
            m_rcOuter.top + kPortHeight * n + kPortHeight);
    return;
  }
  // The first input opens a column at the left by shifting the body and the outputs, while
  // m_rcOuter.left stays. An 18-pixel icon gives a 28-pixel body; with both columns the outer box
  // is 48 wide and the body spans 10 to 38.
  if (m_inputs.empty()) {
    m_rcOuter.right += kPortWidth;
    OffsetRect(&m_rcBody, kPortWidth, 0);
    for (CDiagConnectionPoint* p : m_outputs) p->Offset(kPortWidth, 0);
  }
  const int n = static_cast<int>(m_inputs.size());
  SetRect(&rect, m_rcOuter.left, m_rcOuter.top + kPortHeight * n, m_rcOuter.left + kPortWidth,
          m_rcOuter.top + kPortHeight * n + kPortHeight);
}

void CDiagNode::AddPort(CDiagConnectionPoint* pPort) {
  auto& side = pPort->m_nPortKind == kPortOutput ? m_outputs : m_inputs;
  side.push_back(pPort);
  // The box grows but does not shrink: a height of 28 holds for one port, and a second on the same
  // side raises it to 30.
  const int nHeight = std::max(kPortHeight * static_cast<int>(side.size()), Height());
  m_rcOuter.bottom = m_rcOuter.top + nHeight;
  m_rcBody.bottom = m_rcOuter.top + nHeight;
}

void CDiagNode::AddOutgoing(CDiagConnection* pLink) {
  pLink->m_pSource->m_nLinkCount += 1;
  pLink->m_pTarget->m_nLinkCount += 1;
  m_outgoing.push_back(pLink);
}

void CDiagNode::AddIncoming(CDiagConnection* pLink, bool bUpdateLevels) {
  pLink->m_pSource->m_nLinkCount += 1;
  pLink->m_pTarget->m_nLinkCount += 1;
  m_incoming.push_back(pLink);
  // m_inputs cannot be empty here, as the target is one of its ports. Unlinking does not take the
  // added port away, so linking a free port higher up adds no other.
  if (pLink->m_pTarget->m_nPortKind == kPortOpenInput && pLink->m_pTarget == m_inputs.back()) {
    auto* pPort = new CDiagConnectionPoint(this, kPortOpenInput);
    pPort->m_strName = "...";
    AddPort(pPort);
  }
  if (bUpdateLevels) UpdateLevels();
}

void CDiagNode::RemoveOutgoing(CDiagConnection* pLink) {
  auto it = std::find(m_outgoing.begin(), m_outgoing.end(), pLink);
  if (it == m_outgoing.end()) return;
  m_outgoing.erase(it);
  pLink->m_pSource->m_nLinkCount -= 1;
  pLink->m_pTarget->m_nLinkCount -= 1;
}

// A link that is not in the list leaves the counts alone, so a repeated call takes nothing off
// twice. It is erased before UpdateLevels, which reads m_incoming.
void CDiagNode::RemoveIncoming(CDiagConnection* pLink, bool bUpdateLevels) {
  auto it = std::find(m_incoming.begin(), m_incoming.end(), pLink);
  if (it == m_incoming.end()) return;
  m_incoming.erase(it);
  pLink->m_pSource->m_nLinkCount -= 1;
  pLink->m_pTarget->m_nLinkCount -= 1;
  if (bUpdateLevels) UpdateLevels();
}

// For a port of this node, returns the link that ends there and ignores pSource; for another
// node's port, returns this node's link to it from pSource.
CDiagConnection* CDiagNode::FindLink(CDiagConnectionPoint* pPort, CDiagConnectionPoint* pSource) const {
  if (!pPort) return nullptr;
  if (pPort->m_pOwner == this) {
    for (CDiagConnection* l : m_incoming)
      if (l->m_pTarget == pPort) return l;
    return nullptr;
  }
  for (CDiagConnection* l : m_outgoing)
    if (l->m_pTarget == pPort && l->m_pSource == pSource) return l;
  return nullptr;
}

bool CDiagNode::IsPortLinked(const CDiagConnectionPoint* pPort) const {
  return std::any_of(m_incoming.begin(), m_incoming.end(), [&](CDiagConnection* l) { return l->m_pTarget == pPort; });
}

CDiagConnectionPoint* CDiagNode::FindFreeInputPort(int k) const {
  const int nCount = static_cast<int>(m_inputs.size());
  // k = 0 and k = 1 both start at index 0; k = 3 starts at index 2 and does not go back to earlier
  // ports.
  for (int i = k > 0 ? k - 1 : 0; i < nCount; ++i)
    if (!IsPortLinked(m_inputs[i])) return m_inputs[i];
  return nullptr;
}

int CDiagNode::PortOrdinal(const CDiagConnectionPoint* pPort) const {
  const auto& side = pPort && pPort->m_nPortKind == kPortOutput ? m_outputs : m_inputs;
  // The result is 1-based, with 0 for a port not found on its side; an empty side gives 1. A null
  // port is looked up among the inputs.
  if (side.empty()) return 1;
  auto it = std::find(side.begin(), side.end(), pPort);
  return it == side.end() ? 0 : static_cast<int>(it - side.begin()) + 1;
}

int CDiagNode::InputPortIndex(const CDiagConnectionPoint* pPort) const {
  auto it = std::find(m_inputs.begin(), m_inputs.end(), pPort);
  return it == m_inputs.end() ? -1 : static_cast<int>(it - m_inputs.begin());
}

int CDiagNode::InputPortLinkCount(int nIndex) const {
  // An index outside the ports also gives 0, so 0 does not prove that the port exists.
  return nIndex >= 0 && nIndex < static_cast<int>(m_inputs.size()) ? m_inputs[nIndex]->m_nLinkCount : 0;
}

CDiagConnection* CDiagNode::FirstLink() const {
  if (!m_incoming.empty()) return m_incoming.front();
  if (!m_outgoing.empty()) return m_outgoing.front();
  return nullptr;
}

// Follows outgoing links with an explicit stack; seen keeps a node reached by several paths from
// being expanded again. Without a cycle a node is not upstream of itself, so callers compare for
// equality separately.
bool CDiagNode::IsUpstreamOf(const CDiagNode* pNode) const {
  std::unordered_set<const CDiagNode*> seen;
  std::vector<const CDiagNode*> stack{this};
  while (!stack.empty()) {
    const CDiagNode* p = stack.back();
    stack.pop_back();
    for (CDiagConnection* l : p->m_outgoing) {
      const CDiagNode* c = l->GetConsumer();
      if (c == pNode) return true;
      if (seen.insert(c).second) stack.push_back(c);
    }
  }
  return false;
}

// The level is one more than the highest producer's: none gives -1 + 1 = 0, producers at levels 0
// and 2 give 3.
bool CDiagNode::UpdateLevel() {
  int m = -1;
  for (CDiagConnection* l : m_incoming) m = std::max(m, l->GetProducer()->m_nLevel);
  const bool bChanged = m + 1 != m_nLevel;
  m_nLevel = m + 1;
  return bChanged;
}

// Stops at a node whose level stays the same. The recursion relies on the links having no cycle,
// since levels in a cycle would keep rising.
void CDiagNode::UpdateLevels() {
  if (!UpdateLevel()) return;
  for (CDiagConnection* l : m_outgoing) l->GetConsumer()->UpdateLevels();
}

void CDiagNode::DrawBox(CDC* pDC) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), hi = GetSysColor(COLOR_BTNHIGHLIGHT),
                 sh = GetSysColor(COLOR_BTNSHADOW), dk = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF oldBk = pDC->SetBkColor(face);
  const COLORREF oldText = pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  RECT b = m_rcBody;
  pDC->FillSolidRect(&b, face);
  pDC->Draw3dRect(&b, dk, dk);
  RECT r{b.left + 1, b.top + 1, b.right - 2, b.bottom - 2};
  pDC->Draw3dRect(&r, hi, sh);
  r = RECT{r.left + 3, r.top + 3, r.right - 2, r.bottom - 2};
  // o is half the height left over around the icon frame. With an 18-pixel icon, a 28-pixel body
  // leaves r 20 high and o = 0; a 45-pixel body leaves 37 and o = 17 / 2 = 8.
  const int o = ((r.bottom - r.top) - m_nIconHeight - 2) / 2;
  r.top += o - 1;
  r.bottom -= o;
  r.left -= 1;
  pDC->Draw3dRect(&r, sh, hi);
  r.left += 1;
  r.top += 1;
  pDC->Draw3dRect(&r, dk, dk);
  for (CDiagConnectionPoint* p : m_inputs) p->Draw(pDC, POINT{0, 0});
  for (CDiagConnectionPoint* p : m_outputs) p->Draw(pDC, POINT{0, 0});
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}

void CDiagNode::Draw(CDC* pDC, POINT offset) {
  DrawBox(pDC);
  if (m_nSelected) DrawSelection(pDC, offset);
}

void CDiagNode::DrawSelection(CDC* pDC, POINT offset) {
  RECT r = m_rcBody;
  OffsetRect(&r, -offset.x, -offset.y);
  pDC->PatBlt(r.left, r.top, r.right - r.left, 4, PATINVERT);
  pDC->PatBlt(r.left, r.bottom - 4, r.right - r.left, 4, PATINVERT);
  // The side bands leave out the four rows at top and bottom, which would otherwise be inverted
  // twice at the corners and look unselected.
  pDC->PatBlt(r.left, r.top + 4, 4, r.bottom - r.top - 8, PATINVERT);
  pDC->PatBlt(r.right - 4, r.top + 4, 4, r.bottom - r.top - 8, PATINVERT);
}

CDiagElement* CDiagNode::HitTest(POINT client, POINT scroll) {
  const POINT p{client.x + scroll.x, client.y + scroll.y};
  // The body comes first, so the three pixels by which an input port's band reaches into it count
  // as the node.
  if (PtInRect(&m_rcBody, p)) return this;
  for (CDiagConnectionPoint* port : m_inputs)
    if (CDiagElement* h = port->HitTest(client, scroll)) return h;
  for (CDiagConnectionPoint* port : m_outputs)
    if (CDiagElement* h = port->HitTest(client, scroll)) return h;
  return nullptr;
}

CDiagNodeWithPreview::CDiagNodeWithPreview(int nIconWidth, int nIconHeight, int nPreviewWidth, int nPreviewHeight)
    : CDiagNode(nIconWidth, nIconHeight), m_nNoPreview(nPreviewWidth == 0 && nPreviewHeight == 0 ? 1 : 0) {}

void CDiagNodeWithPreview::Draw(CDC* pDC, POINT offset) {
  DrawBox(pDC);
  if (m_pImageList && m_nIconIndex >= 0) m_pImageList->Draw(pDC, m_nIconIndex, POINT{m_rcBody.left + 5, m_rcBody.top + 5});
  if (m_nSelected) DrawSelection(pDC, offset);
}

void CDiagNodeWithPreview::DrawSelection(CDC* pDC, POINT offset) {
  RECT b = m_rcBody;
  OffsetRect(&b, -offset.x, -offset.y);
  // Six more than the body's width lets the top and bottom bands cover the corners: 28 gives 34.
  // BLACKNESS overwrites, so repeated drawing does not cancel the frame.
  const int w = b.right - b.left + 6, h = b.bottom - b.top;
  pDC->PatBlt(b.left - 3, b.top - 3, w, 3, BLACKNESS);
  pDC->PatBlt(b.left - 3, b.bottom, w, 3, BLACKNESS);
  pDC->PatBlt(b.left - 3, b.top, 3, h, BLACKNESS);
  pDC->PatBlt(b.right, b.top, 3, h, BLACKNESS);
}
