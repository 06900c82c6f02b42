#pragma once
// Cuts a flattened path into dashes. The pattern runs on across subpaths and restarts only at
// Rewind; closes leave as lines to the subpath start, so the output holds moves and lines.
// A pattern so fine that the path would hold more than kMaxDashPieces dashes and gaps strokes
// solid instead: millions of dashes cost seconds and hundreds of megabytes, and dashes far
// below a pixel show no pattern anyway.

#include "kgdi/KPenStyle.h"
#include "kgdi/VPathIterator.h"

class CKDashIterator : public CKPathIterator {
 public:
  // The pen must hold a dash pattern (HasDashPattern); it is copied.
  CKDashIterator(VPathIterator* pSource, const KPenStyle& pen, bool bAdopt);
  ~CKDashIterator() override;

  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return true; }
  // True after Rewind when the pattern was too fine for the path and the source passes whole.
  bool IsSolid() const { return m_bSolid; }

  static constexpr double kMaxDashPieces = 100000;

 private:
  VPathIterator* m_pSource;
  KPenStyle m_pen;
  // Whether the source's length holds more dashes and gaps than the limit (rewinds it).
  bool TooManyPieces(double sum);

  bool m_bSolid = false;
  bool m_bOn = true;
  bool m_bPendingMove = false;
  int m_nIndex = 0;
  double m_dRemaining = 0;
  const KPathSegment* m_pBatch = nullptr;
  int m_nBatchLeft = 0;
  CKPoint m_ptStart{0, 0};
  CKPoint m_ptCurrent{0, 0};
  KPathSegment m_out;
};

// Null when out of memory or when the pen has no walkable pattern (a zero sum or a negative
// length would never advance along the path); the adopted source is then released.
CKDashIterator* KNewDashIterator(VPathIterator* pSource, const KPenStyle* pPen, bool bAdopt);
