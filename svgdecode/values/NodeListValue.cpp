/*
 * Copies and orders the node lists that several value kinds own; a copy comes back complete and
 * owned by the caller, or as null.
 */
#include "svgdecode/values/NodeListValue_p.h"

#include <new>

#include "platform/KResult.h"

#include "svgdecode/nodes/CVectorNodeCollection.h"

CVectorNodeCollection* KCopyNodeList(const CVectorNodeCollection* pSource) {
  if (!pSource) return nullptr;
  CVectorNodeCollection* pCopy = nullptr;
  try {
    // nothrow covers only the allocation of the list object; a KelmErrorCode thrown by its
    // constructor needs the catch.
    pCopy = new (std::nothrow) CVectorNodeCollection;
  } catch (KelmErrorCode) {
    return nullptr;
  }
  if (!pCopy) return nullptr;
  // A failed copy may be partial, so it is deleted, not returned.
  if (pSource->CopyNodesTo(*pCopy) != 0) {
    delete pCopy;
    return nullptr;
  }
  return pCopy;
}

int KCompareNodeLists(const CVectorNodeCollection& a, const CVectorNodeCollection& b) {
  if (a.GetCount() != b.GetCount()) return a.GetCount() < b.GetCount() ? -1 : 1;
  for (int i = 0; i < a.GetCount(); ++i) {
    const CDPolylineNode* pa = a.GetNode(i);
    const CDPolylineNode* pb = b.GetNode(i);
    // Two null nodes tie; a null sorts before a real node.
    if (!pa || !pb) {
      if (pa != pb) return pa ? 1 : -1;
      continue;
    }
    if (const int n = pa->Compare(*pb)) return n;
  }
  return 0;
}
