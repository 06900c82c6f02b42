#pragma once
// Reads a node list as the drawing library's segment stream, one record per Next: moves,
// lines, quadratics, cubics and arcs, and a close record after each closing segment.
// Not reference-counted; it must not outlive the list.

#include "kgdi/VPathIterator.h"
#include "svgdecode/nodes/SNodeSegment.h"

class CVectorNodeCollection;

class CVectorNodePathIterator final : public VPathIterator {
 public:
  // Rewound at once.
  explicit CVectorNodePathIterator(const CVectorNodeCollection* pNodes);

  bool Rewind() override;
  // One record (count 1), valid until the next call on this iterator; false, null and 0 at the end.
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return false; }

 private:
  const CVectorNodeCollection* m_pNodes;  // not owned
  SNodeSegmentCursor m_cursor;
  bool m_bEnd = true;
  bool m_bClosePending = false;
  KPathSegment m_segment;
};
