#pragma once
// Turns the curves and arcs of a source iterator into lines: each Next hands on the lines of one
// curve or arc, or a run of the source's moves, lines and closes as they are.
// The matrix takes part only in the flatness tests; the points stay in source coordinates.

#include <vector>

#include "kgdi/VPathIterator.h"

class CKFlattenIterator : public CKPathIterator {
 public:
  // Adopts the caller's reference to the source when bAdopt is set, else adds one.
  CKFlattenIterator(VPathIterator* pSource, double tolerance, const double* pMatrix, bool bAdopt);
  ~CKFlattenIterator() override;

  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return true; }
  bool IsValid() const { return true; }

  // The most lines one curve or arc gives; the buffer grows to this as curves need it.
  static constexpr int kBufferSize = 2048;

 private:
  VPathIterator* m_pSource;
  double m_dTolerance;
  bool m_bHasMatrix = false;
  double m_matrix[9];
  CKPoint m_ptCurrent{0, 0};
  const KPathSegment* m_pBatch = nullptr;
  int m_nBatchLeft = 0;
  std::vector<KPathSegment> m_buffer;  // the lines of the last curve
  bool m_bOutOfMemory = false;
};

// A flattening iterator with count 1; null when out of memory (the adopted source is released).
CKFlattenIterator* KNewFlattenIterator(VPathIterator* pSource, double tolerance, const double* pMatrix,
                                       bool bAdopt);
