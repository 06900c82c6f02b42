#pragma once
// A fixed-capacity array of segments that is filled as a receiver and read back as an iterator,
// and a receiver that writes moves and lines into a caller's array.

#include "kgdi/VPathIterator.h"
#include "kgdi/VPathReceiver.h"

class CKSegmentBuffer : public VPathReceiver, public VPathIterator {
 public:
  CKSegmentBuffer() = default;
  CKSegmentBuffer(const CKSegmentBuffer&) = delete;
  CKSegmentBuffer& operator=(const CKSegmentBuffer&) = delete;
  ~CKSegmentBuffer() override;

  // Frees the array, allocates n records and empties the buffer; n <= 0 leaves no array.
  bool SetCapacity(int n);
  int GetCount() const { return m_nCount; }
  const KPathSegment& GetAt(int i) const { return m_pSegments[i]; }

  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  bool Close(const double* pMatrix) override;
  bool QuadTo(const CKPoint& control, const CKPoint& end, const double* pMatrix) override;
  bool CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double* pMatrix) override;
  bool ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
             const double* pMatrix) override;

  bool Rewind() override;
  // Hands out everything stored, then empties the buffer.
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return false; }

 private:
  KPathSegment* Append(int kind, const CKPoint& end);

  KPathSegment* m_pSegments = nullptr;
  int m_nCapacity = 0;
  int m_nCount = 0;
  int m_nRead = 0;
};

// Writes moves and lines (kind and end point only) into a caller's array; refuses when full.
class CKSegmentArrayReceiver : public VPathReceiver {
 public:
  CKSegmentArrayReceiver(KPathSegment* pArray, int* pnCount, int nCapacity)
      : m_pArray(pArray), m_pnCount(pnCount), m_nCapacity(nCapacity) {}
  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  void SetCurrentPoint(const CKPoint& p) { m_ptCurrent = p; }

 private:
  bool Write(int kind, const CKPoint& p);

  KPathSegment* m_pArray;
  int* m_pnCount;
  int m_nCapacity;
};
