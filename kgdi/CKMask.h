#pragma once
// Coverage masks: the anti-aliased rasterisation of one outline, runs of coverage per pixel
// row. KRasterizePath is the one entry that turns an iterator into a mask.

#include <cstdint>
#include <vector>

#include "kgdi/CKRefCounted.h"
#include "kgdi/KGeometry.h"
#include "kgdi/VSpanReceiver.h"
#include "platform/WinTypes.h"

struct KEdgeTable;
struct KScanArena;
class VPathIterator;

class CKMask : public CKRefCounted {
 public:
  // Sends every run to the receiver, rows in increasing y, runs in increasing x.
  virtual bool PaintSpans(VSpanReceiver* pReceiver) = 0;
  virtual bool IsSpanMask() const = 0;
  // A run-length copy (new, count 1); null when this already is one.
  virtual CKMask* ToSpanMask() = 0;
  virtual void GetBounds(RECT& out) const = 0;
  virtual void Offset(int dx, int dy) = 0;
  virtual bool IntersectsRect(const RECT& rect) const = 0;
};

void KReleaseMask(CKMask* pMask);

// A mask over the edge table the scan converter filled; it owns the table.
class CKCoverageMask : public CKMask {
 public:
  explicit CKCoverageMask(KEdgeTable* pTable) : m_pTable(pTable) {}
  ~CKCoverageMask() override;
  bool PaintSpans(VSpanReceiver* pReceiver) override;
  bool IsSpanMask() const override { return false; }
  CKMask* ToSpanMask() override;
  void GetBounds(RECT& out) const override;
  void Offset(int dx, int dy) override;
  bool IntersectsRect(const RECT&) const override { return false; }

 private:
  KEdgeTable* m_pTable;
};

struct KMaskSpan {
  std::int32_t x;  // relative to the mask's left
  std::int32_t length;
  std::uint8_t coverage;
};

// A run-length mask: one run list per row, each ending with a run of length 0.
class CKSpanMask : public CKMask {
 public:
  CKSpanMask(const RECT& rect);
  bool PaintSpans(VSpanReceiver* pReceiver) override;
  bool IsSpanMask() const override { return true; }
  CKMask* ToSpanMask() override { return nullptr; }
  void GetBounds(RECT& out) const override;
  void Offset(int dx, int dy) override;
  bool IntersectsRect(const RECT& rect) const override;

 private:
  friend class CKSpanMaskBuilder;
  int m_nLeft, m_nTop, m_nWidth, m_nHeight;
  std::vector<std::vector<KMaskSpan>> m_rows;  // empty: no runs in that row
};

// Collects rendered runs into a CKSpanMask.
class CKSpanMaskBuilder : public VSpanReceiver {
 public:
  bool Begin(const RECT& rect);
  void RenderSpan(int x, int y, int coverage, int length) override;
  // Hands the mask over (count 1).
  CKSpanMask* Finish();

 private:
  void StoreRow();
  CKSpanMask* m_pMask = nullptr;
  int m_nRow = -1;
  std::vector<KMaskSpan> m_current;
};

// The mask of an outline: null when its device box (the points mapped by the matrix) has a
// side under half a pixel, misses the clip, or memory runs out. The out rectangle gets the
// box rounded outward and cut to the clip (empty when there is no mask). The iterator is read
// once. *pnResult, when given, gets 0 or 102 (out of memory: the outline could not be kept).
// The table lives in pArena when that one is free (see KNewEdgeTable).
CKMask* KRasterizePath(VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip, const double* pMatrix,
                       RECT* pOutRect, int renderQuality, bool bUseCache, int* pnResult = nullptr,
                       KScanArena* pArena = nullptr);
