/*
 * Keeps the diagram in step with the filter document and turns mouse gestures into document
 * commands. Build makes a node for each primitive, links the nodes by result name and lays them
 * out in columns; later changes arrive through ApplyHint. Gestures run the other way: ButtonDown
 * starts a drag, MouseMove shifts a node or a loose link end, and ButtonUp executes the commands.
 * The active element is shared by both directions, and while it is a drag end, SetSelection leaves
 * it alone. The drag end belongs to the gesture code and is not among the diagram's elements.
 */
#include "app/filtereditor/CFeDiagram.h"

#include <algorithm>

#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/FeCommands.h"
#include "app/filtereditor/FilterAccess.h"
#include "platform/dc/CDC.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

// The position in this array gives icon rows 16 to 21 in IconRowOf, so reordering the names
// changes their icons.
constexpr const char* kStandardInputs[] = {"SourceGraphic", "SourceAlpha", "BackgroundImage",
                                           "BackgroundAlpha", "FillPaint", "StrokePaint"};

template <class T>
void Remove(std::vector<T*>& list, const T* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

// Inserts the node before the first one whose top is at or below its own.
void InsertByTop(std::vector<CDiagNode*>& column, CDiagNode* pNode) {
  // The node must stand at its place before the call, since its top is the sort key; of equal tops
  // the newest comes first. Spread and the front() and back() reads in AutoLayout rely on this
  // order.
  auto it = std::find_if(column.begin(), column.end(),
                         [&](CDiagNode* p) { return p->m_rcOuter.top >= pNode->m_rcOuter.top; });
  column.insert(it, pNode);
}

}  // namespace

const int kFePrimitiveTypes[16] = {kTypeFeBlend,        kTypeFeColorMatrix,  kTypeFeComponentTransfer, kTypeFeComposite,
                                   kTypeFeConvolveMatrix, kTypeFeDiffuseLighting, kTypeFeDisplacementMap, kTypeFeFlood,
                                   kTypeFeGaussianBlur, kTypeFeImage,        kTypeFeMerge,             kTypeFeMorphology,
                                   kTypeFeOffset,       kTypeFeSpecularLighting, kTypeFeTile,          kTypeFeTurbulence};

CFeDiagram::~CFeDiagram() {
  // Links first, so that no link outlives the node it hooks into.
  std::stable_partition(m_elements.begin(), m_elements.end(), [](CDiagElement* p) { return p->IsLink(); });
  for (CDiagElement* p : m_elements) delete p;
}

// -1 means an open number of inputs, for which AddNode starts with one open port; -2 means the
// type gets no node at all.
int CFeDiagram::InputPortsOf(int nElementType) {
  switch (nElementType) {
    case kTypeFeBlend:
    case kTypeFeComposite:
    case kTypeFeDisplacementMap:
      return 2;
    case kTypeFeColorMatrix:
    case kTypeFeComponentTransfer:
    case kTypeFeConvolveMatrix:
    case kTypeFeDiffuseLighting:
    case kTypeFeGaussianBlur:
    case kTypeFeMorphology:
    case kTypeFeOffset:
    case kTypeFeSpecularLighting:
    case kTypeFeTile:
      return 1;
    case kTypeFeFlood:
    case kTypeFeImage:
    case kTypeFeTurbulence:
    case kTypeFilterPrimitive:
      return 0;
    case kTypeFeMerge:
      return -1;
    default:
      return -2;
  }
}

// The type is tried first, so the name matters just for types outside the table: FillPaint, at
// index 4, gives row 20. With -1 the node draws no icon.
int CFeDiagram::IconRowOf(int nElementType, const CString& strName) {
  for (int i = 0; i < 16; ++i)
    if (kFePrimitiveTypes[i] == nElementType) return i;
  for (int i = 0; i < 6; ++i)
    if (strName == kStandardInputs[i]) return 16 + i;
  return -1;
}

std::vector<CDiagNodeWithPreview*> CFeDiagram::Nodes() const {
  std::vector<CDiagNodeWithPreview*> nodes;
  for (CDiagElement* p : m_elements)
    if (auto* n = dynamic_cast<CDiagNodeWithPreview*>(p)) nodes.push_back(n);
  return nodes;
}

// The node gets its ports while it stands at the origin and is moved afterwards, so Offset carries
// them along. The position is the top-left of the outer box, including the input column.
CDiagNodeWithPreview* CFeDiagram::AddNode(VIVectorObject* pPrimitive, POINT position, bool bWithLinks) {
  if (!pPrimitive) return nullptr;
  const int nType = pPrimitive->GetTypeId();
  const int nInputs = InputPortsOf(nType);
  if (nInputs == -2) return nullptr;
  CString strName;
  GetResultName(pPrimitive, strName);
  auto* pNode = new CDiagNodeWithPreview(18, 18, 0, 0);
  pNode->SetPrimitive(pPrimitive);
  pNode->m_pImageList = m_pImages;
  pNode->m_nIconIndex = IconRowOf(nType, strName);
  pNode->m_strName = strName;
  const int nPorts = nInputs < 0 ? 1 : nInputs;
  for (int i = 0; i < nPorts; ++i) {
    auto* pPort = new CDiagConnectionPoint(pNode, nInputs < 0 ? kPortOpenInput : kPortInput);
    pPort->m_strName = nInputs < 0 ? "..." : " ";
    pNode->AddPort(pPort);
  }
  auto* pOut = new CDiagConnectionPoint(pNode, kPortOutput);
  pOut->m_strName = " ";
  pNode->AddPort(pOut);
  pNode->Offset(position.x - pNode->m_rcOuter.left, position.y - pNode->m_rcOuter.top);
  pNode->m_nTooltipId = ++m_nTooltipCounter;
  OnNodeAdded(pNode);
  // Linking finds nodes by searching m_elements, so the node must be in the list, with its name
  // set, before that starts.
  m_elements.insert(m_elements.begin(), pNode);
  if (bWithLinks) {
    CString strInput;
    // First this node's inputs are connected to their producers, then LinkAll connects the nodes
    // whose inputs name this node's result. A name without a node gives null, which AddLink
    // refuses.
    for (int i = 0; GetPrimitiveInputName(pPrimitive, i, strInput); ++i)
      AddLink(FindNodeByName(strInput), pNode, i);
    if (!strName.IsEmpty()) LinkAll(&strName);
  }
  EnsureExtent(pNode->m_rcOuter.right, pNode->m_rcOuter.bottom);
  return pNode;
}

CDiagConnection* CFeDiagram::MakeLink(CDiagNode* pProducer, CDiagNode* pConsumer, int nInputNumber) {
  // If the consumer already feeds the producer, the link would close a cycle, in which
  // UpdateLevels would not end. The caller must put the returned link into m_elements, where
  // RemoveElement looks for it.
  if (!pProducer || !pConsumer || pProducer == pConsumer || pConsumer->IsUpstreamOf(pProducer)) return nullptr;
  auto* pLink = new CDiagConnection(pProducer, pConsumer, nInputNumber);
  // An unhooked link has touched neither node, so deleting it needs no further undoing.
  if (!pLink->IsHooked()) {
    delete pLink;
    return nullptr;
  }
  return pLink;
}

// nIndex is 0-based, MakeLink's number 1-based. The count is checked first because
// FindFreeInputPort moves on from a taken port: with port 0 linked, index 0 could land on port 1.
// A drag end resting on the port also makes the count non-zero.
CDiagConnection* CFeDiagram::AddLink(CDiagNode* pProducer, CDiagNode* pConsumer, int nIndex) {
  if (!pProducer || !pConsumer || nIndex < 0 || pConsumer->InputPortLinkCount(nIndex) != 0) return nullptr;
  CDiagConnection* pLink = MakeLink(pProducer, pConsumer, nIndex + 1);
  if (pLink) m_elements.insert(m_elements.begin(), pLink);
  return pLink;
}

// A null name covers all inputs, otherwise those that name this result. The new links go in front
// of the nodes as one block, in the order they were made. Inputs passed here should not be linked
// yet, since MakeLink may move on to a later port.
void CFeDiagram::LinkAll(const CString* pName) {
  std::vector<CDiagElement*> links;
  for (CDiagNodeWithPreview* pNode : Nodes()) {
    VIVectorObject* pPrimitive = pNode->GetPrimitive();
    if (!pPrimitive) continue;
    CString strInput;
    for (int i = 0; GetPrimitiveInputName(pPrimitive, i, strInput); ++i) {
      if (pName && *pName != strInput) continue;
      if (CDiagConnection* pLink = MakeLink(FindNodeByName(strInput), pNode, i + 1)) links.push_back(pLink);
    }
  }
  m_elements.insert(m_elements.begin(), links.begin(), links.end());
}

// An empty name finds nothing, even if a node has none. Of several nodes with the same name, the
// one nearest the front of the list wins, which is the one added last.
CDiagNodeWithPreview* CFeDiagram::FindNodeByName(const CString& strName) const {
  if (strName.IsEmpty()) return nullptr;
  for (CDiagElement* p : m_elements)
    if (p->IsNode() && p->m_strName == strName) return dynamic_cast<CDiagNodeWithPreview*>(p);
  return nullptr;
}

CDiagNodeWithPreview* CFeDiagram::FindNodeByPrimitive(const VIVectorObject* pPrimitive) const {
  if (!pPrimitive) return nullptr;
  for (CDiagNodeWithPreview* n : Nodes())
    if (n->GetPrimitive() == pPrimitive) return n;
  return nullptr;
}

CDiagNodeWithPreview* CFeDiagram::FindNodeByTooltipId(int nId) const {
  for (CDiagNodeWithPreview* n : Nodes())
    if (n->m_nTooltipId == nId) return n;
  return nullptr;
}

// The input index has to match too, because one producer can feed several inputs of the same
// consumer.
CDiagConnection* CFeDiagram::FindLinkElement(const VIVectorObject* pSource, const VIVectorObject* pTarget,
                                             int nInputIndex) const {
  for (CDiagElement* p : m_elements) {
    auto* pLink = dynamic_cast<CDiagConnection*>(p);
    if (!pLink) continue;
    int nIndex = -1;
    if (pLink->GetSourcePrimitive() == pSource && pLink->GetTargetPrimitive(&nIndex) == pTarget && nIndex == nInputIndex)
      return pLink;
  }
  return nullptr;
}

void CFeDiagram::RemoveElement(CDiagElement* pElement) {
  if (!pElement) return;
  // Each pass deletes one link, whose destructor takes it out of the node's lists, so FirstLink
  // moves on. The loop ends only if the node's links are in m_elements; for a missing one the
  // inner call would return without deleting it.
  if (auto* pNode = dynamic_cast<CDiagNode*>(pElement)) {
    while (CDiagConnection* pLink = pNode->FirstLink()) RemoveElement(pLink);
  }
  const auto it = std::find(m_elements.begin(), m_elements.end(), pElement);
  if (it == m_elements.end()) return;
  m_elements.erase(it);
  if (m_pActive == pElement) m_pActive = nullptr;
  delete pElement;
}

void CFeDiagram::SetSelection(CDiagElement* pElement) {
  // This lets commands run during a link drag without the resulting selection replacing the drag
  // end.
  if (m_pActive && m_pActive->IsPort()) return;
  if (m_pActive) m_pActive->m_nSelected = 0;
  if (pElement) pElement->m_nSelected = 1;
  m_pActive = pElement;
}

void CFeDiagram::MoveNodeTo(CDiagNode* pNode, POINT point) {
  if (!pNode) return;
  pNode->Offset(point.x - pNode->m_rcOuter.left, point.y - pNode->m_rcOuter.top);
  OnNodeMoved(pNode);
}

void CFeDiagram::MoveBy(CDiagNode* pNode, int dx, int dy) {
  MoveNodeTo(pNode, POINT{pNode->m_rcOuter.left + dx, pNode->m_rcOuter.top + dy});
}

void CFeDiagram::EnsureExtent(int x, int y) {
  // The extent grows but does not shrink, with 100 pixels to spare: 500 and x = 520 give 620, and
  // further nodes up to 620 leave it unchanged.
  if (m_extent.cx < x) m_extent.cx = x + 100;
  if (m_extent.cy < y) m_extent.cy = y + 100;
}

CDiagElement* CFeDiagram::HitTestAll(POINT client) const {
  // Where elements overlap, the one nearest the front of the list wins. A node may answer with one
  // of its ports.
  for (CDiagElement* p : m_elements)
    if (CDiagElement* h = p->HitTest(client, m_scroll)) return h;
  return nullptr;
}

void CFeDiagram::Draw(CDC* pDC) const {
  for (CDiagElement* p : m_elements)
    if (p != m_pActive) p->Draw(pDC, POINT{0, 0});
  // Drawn last so that it lies on top. A drag end is not in m_elements and appears through this
  // line alone.
  if (m_pActive) m_pActive->Draw(pDC, POINT{0, 0});
}

// Layout
// ============================================================================================
// Columns by level, the deepest at the right: each producer sits beside the input port of its
// deepest consumer, a link that would cross a node of a middle column goes below that column,
// overlaps are pushed apart from the middle of each column outwards, and the drawing is
// centred in the client rectangle (or starts at its top-left when it does not fit).

void CFeDiagram::Separate(CDiagNode* pUpper, CDiagNode* pLower, int nMode) {
  // The + 1 demands a gap of one pixel: bottom 50 and top 45 give 6, and moving the upper node up
  // by 6 leaves its bottom at 44. In the split case an odd 7 becomes 3 up and 4 down.
  const int nOverlap = pUpper->m_rcOuter.bottom - pLower->m_rcOuter.top + 1;
  if (nOverlap <= 0) return;
  if (nMode == 0) {
    MoveBy(pUpper, 0, -nOverlap);
  } else if (nMode == 1) {
    MoveBy(pLower, 0, nOverlap);
  } else {
    MoveBy(pUpper, 0, -(nOverlap / 2));
    MoveBy(pLower, 0, nOverlap - nOverlap / 2);
  }
}

// Works outwards from the middle, so the inner node of a pair has its final place before the outer
// one gives way. Of five nodes, index 2 stays; of four, 1 and 2 share the first move, then 0 goes
// up and 3 down.
void CFeDiagram::Spread(std::vector<CDiagNode*>& column) {
  const int n = static_cast<int>(column.size());
  if (n < 2) return;
  int nUp, nDown;
  if (n % 2 == 0) {
    Separate(column[n / 2 - 1], column[n / 2], 2);
    nUp = n / 2 - 1;
    nDown = n / 2;
  } else {
    nUp = nDown = (n - 1) / 2;
  }
  for (int i = nUp; i > 0; --i) Separate(column[i - 1], column[i], 0);
  for (int i = nDown; i + 1 < n; ++i) Separate(column[i], column[i + 1], 1);
}

void CFeDiagram::AutoLayout(const RECT& client) {
  std::vector<CDiagNode*> sorted;
  for (CDiagElement* p : m_elements)
    if (auto* n = dynamic_cast<CDiagNode*>(p)) sorted.push_back(n);
  if (sorted.empty()) return;
  // Deepest first, because a producer's height is taken from a consumer that must already be
  // placed. Nodes of equal level keep their order in the element list.
  std::stable_sort(sorted.begin(), sorted.end(), [](CDiagNode* a, CDiagNode* b) { return a->m_nLevel > b->m_nLevel; });
  const int L = sorted.front()->m_nLevel;
  // W counts from the deepest level, so W[0] is the width of level L, while C is indexed by the
  // level itself. C[L + 1] takes level-0 nodes that have no consumer.
  std::vector<int> W(L + 1, 0);
  for (CDiagNode* n : sorted) W[L - n->m_nLevel] = std::max(W[L - n->m_nLevel], n->Width());
  std::vector<std::vector<CDiagNode*>> C(L + 2);
  const int nMiddleY = (client.top + client.bottom) / 2;

  int x = client.right - W[0] - 10;
  int y = nMiddleY + 100;
  int nCurrent = L;
  for (CDiagNode* N : sorted) {
    if (N->m_nLevel != nCurrent) {
      // The finished column must be spread before its producers are placed, since their height
      // depends on where its ports end up.
      Spread(C[nCurrent]);
      nCurrent = N->m_nLevel;
      x -= W[L - nCurrent] + 10;
    }
    int nOrdinal = 0;
    if (N->m_nLevel != L) {
      CDiagConnection* pBest = nullptr;
      for (CDiagConnection* l : N->m_outgoing)
        if (!pBest || l->GetConsumer()->m_nLevel > pBest->GetConsumer()->m_nLevel) pBest = l;
      if (!pBest) {
        y = 0;
      } else {
        CDiagConnectionPoint* T = pBest->m_pTarget;
        CDiagNode* pConsumer = pBest->GetConsumer();
        nOrdinal = pConsumer->PortOrdinal(T);
        // A producer of the first port ends level with it, others start level with theirs. For a
        // 28-pixel producer and ports at 100..115 and 115..130, y is 87 for the first and 115 for
        // the second, so the two boxes just touch.
        y = nOrdinal == 1 ? T->m_rect.bottom - N->Height() : T->m_rect.top;
        const int c = pConsumer->m_nLevel, nLevel = N->m_nLevel;
        if (c > nLevel + 1) {
          // The crossing test: a node of a middle column at the link's height sends this node
          // below the lowest node of all middle columns.
          const int v = T->GetAnchor().y;
          int m = v;
          bool bCrossed = false;
          for (int k = nLevel + 1; k <= c - 1; ++k) {
            if (C[k].empty()) continue;
            if (!bCrossed) {
              // The middle columns are sorted and spread, so the first node whose bottom reaches v
              // is the one that can cover it. With v = 100 and a node at 90..118 the link is
              // crossed, and y becomes 119 unless a middle column reaches lower.
              auto it = std::find_if(C[k].begin(), C[k].end(), [&](CDiagNode* p) { return p->m_rcOuter.bottom >= v; });
              if (it != C[k].end() && (*it)->m_rcOuter.top <= v) bCrossed = true;
            }
            m = std::max(m, C[k].back()->m_rcOuter.bottom + 1);
          }
          if (bCrossed) y = m;
        }
      }
    }
    // At level 0 an ordinal of 0 means the node has no consumer. If no links exist, L is 0 and the
    // whole diagram lands in this extra column, one column width further left.
    if (N->m_nLevel == 0 && nOrdinal == 0) {
      MoveNodeTo(N, POINT{x - W[L] - 10, nMiddleY});
      InsertByTop(C[L + 1], N);
    } else {
      MoveNodeTo(N, POINT{x, y});
      InsertByTop(C[N->m_nLevel], N);
    }
  }
  // The loop spreads a column when it moves on to the next, so level 0, which comes last, and the
  // extra column are still due.
  Spread(C[0]);
  Spread(C[L + 1]);

  // Final placement.
  int left = client.left, right = client.right, top = 0, bottom = 0;
  bool bAny = false;
  for (int k = 0; k <= L; ++k) {
    if (C[k].empty()) continue;
    // In a spread column the front node has the smallest top and the back node the largest bottom,
    // so these two give its range.
    top = bAny ? std::min(top, C[k].front()->m_rcOuter.top) : C[k].front()->m_rcOuter.top;
    bottom = bAny ? std::max(bottom, C[k].back()->m_rcOuter.bottom) : C[k].back()->m_rcOuter.bottom;
    bAny = true;
  }
  std::vector<CDiagNode*>& loose = C[L + 1];
  if (!loose.empty()) {
    if (bAny) {
      // Lines the extra column up with the top of the linked part instead of the client's middle.
      const int dy = top - loose.front()->m_rcOuter.top;
      for (CDiagNode* n : loose) MoveBy(n, 0, dy);
      bottom = std::max(bottom, loose.back()->m_rcOuter.bottom);
    } else {
      top = loose.front()->m_rcOuter.top;
      bottom = loose.back()->m_rcOuter.bottom;
    }
  }
  if (!C[L].empty()) right = C[L].front()->m_rcOuter.right;
  if (!loose.empty())
    left = loose.front()->m_rcOuter.left;
  else if (!C[0].empty())
    left = C[0].front()->m_rcOuter.left;
  // Half the spare room goes to the left. A client of 0..800 and a drawing at 500..790 leave 510,
  // so dx = 500 - 255 = 245 and the drawing moves to 255..545. If it is too wide, max gives 0 and
  // it starts at the client's left edge.
  const int dx = left - std::max(0, ((client.right - client.left) - (right - left)) / 2) - client.left;
  const int dy = top - std::max(0, ((client.bottom - client.top) - (bottom - top)) / 2) - client.top;
  for (CDiagNode* n : sorted) MoveBy(n, -dx, -dy);
  EnsureExtent(right - dx, bottom - dy);
}

// Keeping in step with the document
// ============================================================================================

void CFeDiagramSync::Build(CFeEditorDoc& doc, const RECT& client) {
  // Nodes are added without links because an input may name a primitive that comes later. LinkAll
  // runs once they exist, and AutoLayout after it, since the links set the levels that choose the
  // columns.
  for (VIVectorObject* pContainer : {doc.GetStandardInputs(), doc.GetWorkingFilter()}) {
    if (!pContainer) continue;
    for (int i = 0; i < pContainer->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pContainer->GetChildAt(child, i);
      if (IsFilterPrimitive(child.Get())) AddNode(child.Get(), POINT{0, 0}, false);
    }
  }
  LinkAll(nullptr);
  AutoLayout(client);
}

void CFeDiagramSync::ApplyHint(CFeEditorDoc& doc, const CDocCommand& hint) {
  // Lookups below can give null: moving, linking, adding and removing then do nothing, while
  // SetSelection clears the selection. m_nNumber is the 0-based input index.
  VIVectorObject* pA = hint.m_pA.Get();
  switch (hint.m_nKind) {
    case CDocCommand::kSelection:
      // A second object marks the selection as a link from pA to it; without one, pA is a node's
      // primitive.
      if (hint.m_pB)
        SetSelection(FindLinkElement(pA, hint.m_pB.Get(), hint.m_nNumber));
      else
        SetSelection(FindNodeByPrimitive(pA));
      break;
    case CDocCommand::kMoved:
      MoveNodeTo(FindNodeByPrimitive(pA), hint.m_point);
      break;
    case CDocCommand::kLinkAdded:
      AddLink(FindNodeByPrimitive(pA), FindNodeByPrimitive(hint.m_pB.Get()), hint.m_nNumber);
      break;
    case CDocCommand::kNodeAdded:
      AddNode(pA, hint.m_point, true);
      break;
    case CDocCommand::kLinkRemoved:
      RemoveElement(FindLinkElement(pA, hint.m_pB.Get(), hint.m_nNumber));
      break;
    case CDocCommand::kNodeRemoved:
      RemoveElement(FindNodeByPrimitive(pA));
      break;
    case CDocCommand::kPreviews:
      for (CDiagNodeWithPreview* n : Nodes()) n->m_hPreview = doc.FindPreview(n->m_strName);
      break;
    case CDocCommand::kNewCopy:
      // The nodes keep their places and links and just exchange their primitive for the one with
      // the same result name. A primitive without a name is passed over, and its node keeps the
      // old one.
      if (VIVectorObject* pFilter = doc.GetWorkingFilter()) {
        for (int i = 0; i < pFilter->GetChildCount(); ++i) {
          TComPtr<VIVectorObject> child;
          pFilter->GetChildAt(child, i);
          CString strName;
          if (!IsFilterPrimitive(child.Get()) || !GetResultName(child.Get(), strName) || strName.IsEmpty()) continue;
          if (CDiagNodeWithPreview* n = FindNodeByName(strName)) n->SetPrimitive(child.Get());
        }
      }
      break;
    default:
      break;
  }
}

// Mouse gestures
// ============================================================================================

CFeDiagramSync::~CFeDiagramSync() {
  // Runs before the base class deletes the nodes: the drag end gives its counts back to ports that
  // must still exist.
  if (GetActive() == m_pDragEnd) SetActive(nullptr);
  delete m_pDragEnd;
}

namespace {

// The selection triple of an element: a node (its primitive), a link (source, target, input
// index) or nothing.
void SelectionOf(CDiagElement* p, VIVectorObject*& pA, VIVectorObject*& pB, int& nNumber) {
  pA = pB = nullptr;
  nNumber = -1;
  if (auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(p)) {
    pA = pNode->GetPrimitive();
  } else if (auto* pLink = dynamic_cast<CDiagConnection*>(p)) {
    pA = pLink->GetSourcePrimitive();
    pB = pLink->GetTargetPrimitive(&nNumber);
  }
}

}  // namespace

void CFeDiagramSync::Select(CFeEditorDoc& doc, CDiagElement* pElement) {
  if (pElement == GetActive()) return;
  // An active port would make SetSelection ignore the new selection, so it is dropped first.
  if (GetActive() && GetActive()->IsPort()) SetActive(nullptr);
  auto* pCommand = new CFeCmdSelect(&doc.GetCommandContext());
  VIVectorObject *pA, *pB;
  int nNumber;
  // The old selection must be read now, before SetActive or the command changes the active
  // element.
  SelectionOf(GetActive(), pA, pB, nNumber);
  pCommand->SetOldSelection(pA, pB, nNumber);
  // A drag end becomes active directly, and the command gets no new selection. When the command's
  // hint comes back, SetSelection finds an active port and leaves it in place.
  if (pElement && pElement->IsPort()) {
    if (GetActive()) GetActive()->m_nSelected = 0;
    SetActive(pElement);
  } else {
    SelectionOf(pElement, pA, pB, nNumber);
    pCommand->SetNewSelection(pA, pB, nNumber);
  }
  doc.ExecuteCommand(pCommand);
}

bool CFeDiagramSync::ButtonDown(CFeEditorDoc& doc, POINT client) {
  // With a creation tool chosen the press does nothing; ButtonUp then creates the primitive at the
  // release point.
  if (doc.GetCreationTool() != 0) return false;
  CDiagElement* pHit = HitTestAll(client);
  if (!pHit) {
    Select(doc, nullptr);
    return false;
  }
  if (auto* pNode = dynamic_cast<CDiagNode*>(pHit)) {
    m_last = client;
    m_bDragging = true;
    // A document position, unlike m_last, which is in client pixels: ButtonUp compares it with the
    // node's place and passes it on as the old position.
    m_dragStart = POINT{pNode->m_rcOuter.left, pNode->m_rcOuter.top};
    Select(doc, pNode);
  } else if (pHit->IsLink()) {
    Select(doc, pHit);
  } else if (auto* pPort = dynamic_cast<CDiagConnectionPoint*>(pHit)) {
    m_pDragEnd = CDiagConnectionPoint::BeginLinkDrag(pPort);
    if (m_pDragEnd) {
      // A press on a linked input picks that link up. It is hidden rather than deleted, so
      // ButtonUp can still put it back without a command.
      if (CDiagConnection* pLink = pPort->IsInput() ? pPort->m_pOwner->FindLink(pPort, nullptr) : nullptr) {
        pLink->SetHidden(1);
        m_pHiddenLink = pLink;
      }
      m_last = m_dragStart = client;
      m_bDragging = true;
      Select(doc, m_pDragEnd);
    }
  }
  m_nCursorState = kCursorDefault;
  return true;
}

int CFeDiagramSync::AutoScrollDirections(POINT client, const RECT& clientRect) const {
  constexpr int kBand = 20;
  const POINT scroll = GetScroll();
  const SIZE extent = GetExtent();
  const bool bNode = dynamic_cast<CDiagNode*>(GetActive()) != nullptr;
  int nDirections = 0;
  if (scroll.x > 0 && client.x <= clientRect.left + kBand) nDirections |= kScrollLeft;
  if (scroll.y > 0 && client.y <= clientRect.top + kBand) nDirections |= kScrollUp;
  // A node may be dragged past the extent to the right and down, while a link end stops where the
  // extent does: extent 1000, client 0..800 and scroll 200 leave 0. To the left and upwards both
  // stop at scroll position 0.
  if (client.x >= clientRect.right - kBand && (bNode || extent.cx + clientRect.left - clientRect.right - scroll.x > 0))
    nDirections |= kScrollRight;
  if (client.y >= clientRect.bottom - kBand && (bNode || extent.cy + clientRect.top - clientRect.bottom - scroll.y > 0))
    nDirections |= kScrollDown;
  return nDirections;
}

SIZE CFeDiagramSync::AutoScrollStep(int nDirections) const {
  constexpr int kStep = 20;
  const POINT scroll = GetScroll();
  SIZE step{0, 0};
  // The step back is limited to what remains: at scroll 12 it is -12, not -20. If both directions
  // of an axis are set, left or up wins.
  if (nDirections & kScrollLeft) step.cx = -std::min<int>(kStep, scroll.x);
  else if (nDirections & kScrollRight) step.cx = kStep;
  if (nDirections & kScrollUp) step.cy = -std::min<int>(kStep, scroll.y);
  else if (nDirections & kScrollDown) step.cy = kStep;
  return step;
}

void CFeDiagramSync::FollowScroll(SIZE scrolled, const RECT& clientRect) {
  if (!m_bDragging || (scrolled.cx == 0 && scrolled.cy == 0)) return;
  // The pointer's document position moved by the scroll: the element moves with it.
  const POINT at = m_last;
  // Shifting m_last back makes MouseMove see the scroll as a movement: after 20 pixels to the
  // right, 790 becomes 770, and the move to 790 offsets the element by 20. The scroll position
  // must be updated before this call, because MouseMove hit-tests with it.
  m_last.x -= scrolled.cx;
  m_last.y -= scrolled.cy;
  MouseMove(at, clientRect);
}

void CFeDiagramSync::MouseMove(POINT client, const RECT& clientRect) {
  if (!m_bDragging) return;
  // Movement stops at the client edge when the mouse leaves it, whereas the hit test below takes
  // the unclamped point.
  const POINT p{std::clamp(client.x, clientRect.left, clientRect.right), std::clamp(client.y, clientRect.top, clientRect.bottom)};
  if (CDiagElement* pActive = GetActive()) {
    if (auto* pNode = dynamic_cast<CDiagNode*>(pActive)) {
      pNode->Offset(p.x - m_last.x, p.y - m_last.y);
      OnNodeMoved(pNode);
    } else {
      pActive->Offset(p.x - m_last.x, p.y - m_last.y);
    }
  }
  m_last = p;
  if (!m_pDragEnd || GetActive() != m_pDragEnd) return;
  // The old target must be released before the counts are read. Otherwise a second move over the
  // same port would find the drag end's own 1 there and report the port as taken.
  m_pDragEnd->SetDragTarget(nullptr);
  auto* pPort = dynamic_cast<CDiagConnectionPoint*>(HitTestAll(client));
  if (!pPort || !pPort->IsInput()) {
    // Over an output port, such as the origin, the cursor state stays as it was.
    if (!pPort || pPort->m_nPortKind != kPortOutput) m_nCursorState = kCursorCanDrop;
    return;
  }
  if (m_pHiddenLink && pPort == m_pHiddenLink->m_pTarget) {
    m_nCursorState = kCursorCanDrop;
    m_pDragEnd->SetDragTarget(pPort);
  } else if (pPort->m_nLinkCount != 0) {
    m_nCursorState = kCursorTaken;
  } else if (pPort->m_pOwner == m_pDragEnd->m_pOwner || pPort->m_pOwner->IsUpstreamOf(m_pDragEnd->m_pOwner)) {
    // The same rule as in MakeLink, applied early so that the port is not accepted as a target.
    // The drag end's owner is the producer, even if the drag began at an input.
    m_nCursorState = kCursorCycle;
  } else {
    m_nCursorState = kCursorCanDrop;
    m_pDragEnd->SetDragTarget(pPort);
  }
}

void CFeDiagramSync::ButtonUp(CFeEditorDoc& doc, POINT client) {
  if (doc.GetCreationTool() != 0) {
    const POINT scroll = GetScroll();
    doc.CreatePrimitiveAt(POINT{client.x + scroll.x, client.y + scroll.y});
    return;
  }
  if (!m_bDragging) return;
  if (m_pDragEnd) {
    CDiagConnectionPoint* pTarget = m_pDragEnd->m_pTarget;
    if (m_pHiddenLink) {
      CDiagConnection* pLink = m_pHiddenLink;
      // Cleared before a command runs, because removing the link deletes the object it points to.
      m_pHiddenLink = nullptr;
      pLink->SetHidden(0);
      if (pTarget == pLink->m_pTarget) {
        pTarget = nullptr;  // dropped back where it was: nothing changes
      } else {
        // A link dropped elsewhere, also on empty ground, is deleted first; a new one follows
        // below if there is a target. pTarget stays valid, since removing a link deletes no port.
        int nIndex = -1;
        VIVectorObject* pTargetPrimitive = pLink->GetTargetPrimitive(&nIndex);
        auto* pDelete = new CFeCmdDelete(&doc.GetCommandContext());
        pDelete->SetLink(pLink->GetSourcePrimitive(), pTargetPrimitive, nIndex);
        doc.ExecuteCommand(pDelete);
      }
    }
    if (pTarget) {
      auto* pSource = dynamic_cast<CDiagNodeWithPreview*>(m_pDragEnd->m_pOrigin->m_pOwner);
      auto* pConsumer = dynamic_cast<CDiagNodeWithPreview*>(pTarget->m_pOwner);
      const int nIndex = pConsumer ? pConsumer->PortOrdinal(pTarget) - 1 : -1;
      // The drag end must let go of the port before the link is created: AddLink refuses a port
      // whose count is not zero.
      m_pDragEnd->SetDragTarget(nullptr);
      if (pSource && pConsumer) {
        auto* pCreate = new CFeCmdCreate(&doc.GetCommandContext());
        pCreate->SetLink(pSource->GetPrimitive(), pConsumer->GetPrimitive(), nIndex);
        doc.ExecuteCommand(pCreate);
      }
    }
    // The active pointer must not outlive the drag end. Deleting the drag end also takes its one
    // off the origin's count.
    if (GetActive() == m_pDragEnd) SetActive(nullptr);
    delete m_pDragEnd;
    m_pDragEnd = nullptr;
  } else if (auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(GetActive())) {
    const int dx = pNode->m_rcOuter.left - m_dragStart.x, dy = pNode->m_rcOuter.top - m_dragStart.y;
    // A squared distance, so moves of less than about 3.3 pixels cause no command: (3, 1) gives 10
    // and is ignored, (3, 2) gives 13 and counts. Scrolling during the drag is included, as both
    // points are document positions.
    if (dx * dx + dy * dy >= 11) {
      auto* pMove = new CFeCmdMove(&doc.GetCommandContext());
      pMove->SetMove(pNode->GetPrimitive(), m_dragStart, POINT{pNode->m_rcOuter.left, pNode->m_rcOuter.top});
      doc.ExecuteCommand(pMove);
    }
  }
  m_nCursorState = kCursorDefault;
  m_bDragging = false;
}

bool CFeDiagramSync::CanDelete() const {
  // During a drag nothing can be deleted, so a command cannot remove an element the gesture still
  // points to.
  if (m_bDragging || !GetActive()) return false;
  // The six standard inputs are part of every diagram, not of the filter.
  if (auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(GetActive()))
    return !pNode->GetPrimitive() || pNode->GetPrimitive()->GetTypeId() != kTypeFilterPrimitive;
  return GetActive()->IsLink();
}

void CFeDiagramSync::DeleteActive(CFeEditorDoc& doc) {
  if (!CanDelete()) return;
  auto* pDelete = new CFeCmdDelete(&doc.GetCommandContext());
  if (auto* pNode = dynamic_cast<CDiagNodeWithPreview*>(GetActive())) {
    pDelete->SetNode(pNode->GetPrimitive(), POINT{pNode->m_rcOuter.left, pNode->m_rcOuter.top});
  } else if (auto* pLink = dynamic_cast<CDiagConnection*>(GetActive())) {
    int nIndex = -1;
    VIVectorObject* pTarget = pLink->GetTargetPrimitive(&nIndex);
    pDelete->SetLink(pLink->GetSourcePrimitive(), pTarget, nIndex);
  }
  // RemoveElement may delete the active element as a result of this command, so it must not be
  // used afterwards.
  doc.ExecuteCommand(pDelete);
}
