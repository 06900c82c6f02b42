#pragma once
// The path object: a receiver that stores what it is sent as a list of subpaths of nodes, and
// the iterator that reads it back as segments. A path only grows.

#include <cstdint>

#include "kgdi/VPathIterator.h"
#include "kgdi/VPathReceiver.h"

enum KPathNodeKind : int { keNodeLine = 0, keNodeQuad = 1, keNodeCubic = 2, keNodeArc = 3 };

struct KPathNode {
  CKPoint a;  // quad/cubic control; arc radii
  CKPoint b;  // cubic second control; arc rotation and flags (KSetArcParams)
  CKPoint start;
  CKPoint end;
  std::int32_t kind = 0;
  KPathNode* pPrev = nullptr;
  KPathNode* pNext = nullptr;
  void* pExtra = nullptr;  // owned (malloc), freed with the node
};

struct KSubpath {
  KPathNode* pFirst = nullptr;
  KPathNode* pLast = nullptr;
  KSubpath* pPrev = nullptr;
  KSubpath* pNext = nullptr;
  std::int32_t nIndex = 0;
  std::uint8_t bModified = 0;
  std::int32_t nNodes = 0;
  std::uint8_t bClosed = 0;
};

KSubpath* KNewSubpath();
KPathNode* KNewPathNode();
void KFreePathNode(KPathNode* pNode);
void KFreeSubpath(KSubpath* pSubpath);
void KSubpathAppend(KSubpath* pSubpath, KPathNode* pNode);

class CKGdiPath : public CKRefCounted, public VPathReceiver {
 public:
  CKGdiPath() = default;
  ~CKGdiPath() override;

  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  bool QuadTo(const CKPoint& control, const CKPoint& end, const double* pMatrix) override;
  bool CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double* pMatrix) override;
  bool ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
             const double* pMatrix) override;
  bool Close(const double* pMatrix) override;

  const KSubpath* GetFirstSubpath() const { return m_pFirst; }
  int GetSubpathCount() const { return m_nSubpaths; }

 private:
  KSubpath* AppendSubpath();
  bool AppendNode(int kind, const CKPoint& a, const CKPoint& b, const CKPoint& end);

  int m_nSubpaths = 0;
  KSubpath* m_pCurrent = nullptr;
  KSubpath* m_pFirst = nullptr;
  KSubpath* m_pLast = nullptr;
};

// A new empty path with count 1, or null when memory runs out.
CKGdiPath* KNewPath();

// Reads a path back as segments, one per Next. Holds no reference: the path outlives it.
class CKGdiPathIterator : public CKPathIterator {
 public:
  explicit CKGdiPathIterator(const CKGdiPath* pPath);
  // Reads another path from now on, as a new iterator over it would.
  void Reset(const CKGdiPath* pPath);
  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return m_bFlat; }

 private:
  const CKGdiPath* m_pPath;
  const KSubpath* m_pSubpath = nullptr;
  const KPathNode* m_pNode = nullptr;
  bool m_bAtStart = false;
  bool m_bPendingClose = false;
  bool m_bFlat = false;
  KPathSegment m_segment;
};

// A new iterator over the path with count 1; null when out of memory.
CKGdiPathIterator* KNewPathIterator(const CKGdiPath* pPath);
VPathIterator* KMakePathIterator(const CKGdiPath* pPath);
// Rewinds and pulls every batch: true when no segment of kind 0..5 comes.
bool KPathIsEmpty(VPathIterator* pIterator);
