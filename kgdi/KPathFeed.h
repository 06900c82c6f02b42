#pragma once
// Pumping an iterator into a receiver, and the bounds of an iterator.

#include "kgdi/KGeometry.h"
#include "kgdi/VPathReceiver.h"

class VPathIterator;

// Sends every segment (from Rewind) to the receiver with the matrix. Every subpath is closed
// with a LineTo back to its start (at a close, at the next move, at the end); the receiver's
// Close is never called. False as soon as the receiver refuses or the iterator cannot rewind.
bool KFeedPath(VPathReceiver* pReceiver, VPathIterator* pIterator, const double* pMatrix);

// Extends a rectangle by every point, mapped by the matrix it is given. Curves are measured in
// their flattened form.
class CKBoundsReceiver : public VPathReceiver {
 public:
  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  bool IsValid() const { return m_bValid; }
  const CKRect& GetBounds() const { return m_bounds; }
  void Reset();

 protected:
  // Takes in a point already mapped.
  void ExtendMapped(const CKPoint& q);

 private:
  void Extend(const CKPoint& p, const double* pMatrix);
  CKRect m_bounds;
  bool m_bValid = false;
};

// The bounds of the iterator's points mapped by the matrix; all zero when no point arrived.
bool KPathBounds(CKRect& out, VPathIterator* pIterator, const double* pMatrix);
