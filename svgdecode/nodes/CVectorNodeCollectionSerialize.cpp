// CVectorNodeCollection: the selection stream (a count and 196-byte node records) and the
// duplication of the selected nodes through it.

#include <new>

#include "platform/CArchive.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

// The list returned holds the same node pointers, not copies, so a flag set through it changes the
// nodes of this collection.
TBorrowedNodeList CVectorNodeCollection::GetSelectedNodeList() {
  TBorrowedNodeList pList(new CVectorNodeCollection);
  for (CDPolylineNode* p : SelectedNodes()) pList->Add(p);
  return pList;
}

// From a node inside a subpath the walk first goes back to its start, then selects onwards until
// the next node is a start or the list ends.
void CVectorNodeCollection::SelectSubpathFrom(CDPolylineNode* pNode) {
  int i = IndexOfNode(pNode);
  if (i < 0) return;
  if (pNode->m_nType != kNodeTypeStart) i = SubpathStartBefore(i);
  for (int j = i; j < GetCount(); ++j) {
    CDPolylineNode* p = GetAt(j);
    p->m_nFlags |= kNodeSelected;
    p->m_nFlags &= ~kNodeNotHitTestable;
    const CDPolylineNode* pNext = GetAt(j + 1);
    if (!pNext || pNext->m_nType == kNodeTypeStart) break;
  }
  MarkAllSelected();
}

bool CVectorNodeCollection::SerializeSelection(SNodeSelectionTransfer& transfer) {
  CArchive& ar = *transfer.pArchive;
  if (ar.IsStoring()) {
    TBorrowedNodeList pSelected = GetSelectedNodeList();
    // pSelected was taken before this widening, so the loop covers only the caller's nodes and the
    // same list can restore their flags afterwards.
    if (transfer.bWholeSubpaths)
      for (int j = 0; j < pSelected->GetCount(); ++j) SelectSubpathFrom(pSelected->GetNode(j));
    // The count comes first because loading loops on it, and it is taken after the widening so
    // that it includes the added nodes.
    ar << static_cast<std::int32_t>(GetSelectedNodes(nullptr));
    for (int j = 0; j < GetCount(); ++j)
      if (GetAt(j)->m_nFlags & kNodeSelected) GetAt(j)->Serialize(ar);
    // The selection the caller made comes back.
    for (int j = 0; j < GetCount(); ++j) GetAt(j)->m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked);
    for (int j = 0; j < pSelected->GetCount(); ++j) {
      pSelected->GetNode(j)->m_nFlags |= kNodeSelected;
      pSelected->GetNode(j)->m_nFlags &= ~kNodeNotHitTestable;
    }
    MarkAllSelected();
    return true;
  }
  DeselectAll();
  std::int32_t n = 0;
  ar >> n;
  for (std::int32_t k = 0; k < n; ++k) {
    // The record is read whole before a node is allocated for it, so that a node that cannot
    // be allocated or added leaves the following records in step.
    CDPolylineNode record(CKPoint{}, CKPoint{}, CKPoint{});
    record.Serialize(ar);
    // As a curve node, the former start continues the subpath before it instead of beginning a new
    // one.
    if (transfer.bStartsAsNodes && record.m_nType == kNodeTypeStart) record.m_nType = kNodeTypeCurve;
    record.Offset(transfer.ptOffset);
    record.m_nFlags |= kNodeSelected;
    record.m_nFlags &= ~kNodeNotHitTestable;
    CDPolylineNode* pNode = new (std::nothrow) CDPolylineNode(record);
    if (!pNode) continue;
    *pNode = record;
    // A result other than 0 means the list did not take the node, so it is freed here.
    if (Add(pNode) != 0) delete pNode;
  }
  RefreshHandleMarks();
  return true;
}

void CVectorNodeCollection::DuplicateSelected(const CKPoint& offset, bool bWholeSubpaths, bool bStartsAsNodes) {
  if (GetSelectedNodes(nullptr) == 0) return;
  std::vector<BYTE> stream;
  SNodeSelectionTransfer transfer;
  transfer.ptOffset = offset;
  transfer.bWholeSubpaths = bWholeSubpaths;
  transfer.bStartsAsNodes = bStartsAsNodes;
  {
    CArchive ar(stream, CArchive::store);
    transfer.pArchive = &ar;
    SerializeSelection(transfer);
    ar.Close();
  }
  // The whole selection is stored before loading adds any node, so the copies are never copied
  // themselves. The transfer needs a new archive pointer, as the first archive ended with its
  // block.
  CArchive ar(stream.data(), stream.size());
  transfer.pArchive = &ar;
  SerializeSelection(transfer);
  ar.Close();
}
