#pragma once
// A reference to a path, through which the render engine builds lines and polylines point by
// point; the shape paths the drawing context fills and strokes; an iterator over a held path.

#include "kgdi/CKGdiPath.h"

class CKGdiPathRef {
 public:
  // Holds a new empty path.
  CKGdiPathRef();
  CKGdiPathRef(const CKGdiPathRef& other);
  CKGdiPathRef& operator=(const CKGdiPathRef& other);
  ~CKGdiPathRef();

  // Holds the path with a reference added (null holds nothing).
  void Attach(CKGdiPath* pPath);
  // Holds the path taking over the caller's reference.
  void Adopt(CKGdiPath* pPath);
  CKGdiPath* Get() const { return m_pPath; }

  // Releases the held path and holds a new empty one; false when it cannot be made.
  bool BeginPath();
  bool MoveTo(const CKPoint& p);
  bool LineTo(const CKPoint& p);
  bool ClosePath();
  bool EndPath();

 private:
  CKGdiPath* m_pPath = nullptr;
};

// An iterator over a held path; not counted itself.
class CKPathIteratorWrapper : public VPathIterator {
 public:
  explicit CKPathIteratorWrapper(const CKGdiPathRef& path);
  ~CKPathIteratorWrapper() override;
  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return true; }

 private:
  CKGdiPathIterator* m_pInner;
};

// Shape paths: each a new path with count 1, or null.
CKGdiPath* KNewEllipsePath(double x0, double y0, double x1, double y1);
CKGdiPath* KNewRectPath(double x0, double y0, double x1, double y1);
// Null for a negative radius or reversed corners; an empty path when the width or the height is
// below 1e-6. Radii are limited to half the width and height.
CKGdiPath* KNewRoundRectPath(double x0, double y0, double x1, double y1, double rx, double ry);

// The same shapes sent to a receiver (KAddRoundRect: false, sending nothing, where
// KNewRoundRectPath answers null; nothing sent where it answers an empty path).
void KAddEllipse(VPathReceiver& receiver, double x0, double y0, double x1, double y1);
void KAddRect(VPathReceiver& receiver, double x0, double y0, double x1, double y1);
bool KAddRoundRect(VPathReceiver& receiver, double x0, double y0, double x1, double y1, double rx, double ry);

// A path of one subpath of a few nodes held in place, built and read back as a CKGdiPath and
// its iterator would (the same segments, in one batch): a shape drawn through it costs no heap.
// A second subpath or more than kNodes nodes are refused (IsComplete then answers false). Not
// counted.
class CKShapePath : public VPathReceiver, public VPathIterator {
 public:
  static constexpr int kNodes = 12;
  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  bool ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
             const double* pMatrix) override;
  bool Close(const double* pMatrix) override;
  bool IsComplete() const { return m_bComplete; }

  bool Rewind() override {
    m_bRead = false;
    return true;
  }
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return m_nNodes == 0; }

 private:
  KPathSegment* Append(int kind, const CKPoint& end);

  // The move, the nodes and the close.
  KPathSegment m_segments[kNodes + 2];
  int m_nNodes = 0;
  bool m_bMoved = false;
  bool m_bClosed = false;
  bool m_bComplete = true;
  bool m_bRead = false;
};
