#pragma once
// Pull side of a path: consumers ask for segments in batches. Stacked iterators (flattening,
// dashing, stroking) pull from another iterator, so stages chain without copying paths.

#include "kgdi/CKRefCounted.h"
#include "kgdi/KPathSegment.h"

class VPathIterator {
 public:
  virtual ~VPathIterator() = default;
  // Restarts at the first segment; false when the source cannot be restarted.
  virtual bool Rewind() = 0;
  // The next batch; the array stays valid until the next call. False (null, 0) at the end.
  virtual bool Next(const KPathSegment** ppSegments, int* pnCount) = 0;
  // True when the output holds only moves, lines and closes.
  virtual bool IsFlat() = 0;
  // The reference-counted part, or null for iterators that are not counted.
  virtual CKRefCounted* GetRefCounter() { return nullptr; }
};

// Base of the library's own iterators: counted, deleting through the count deletes the iterator.
class CKPathIterator : public VPathIterator, public CKRefCounted {
 public:
  CKRefCounted* GetRefCounter() override { return this; }
};

void KAddRefIterator(VPathIterator* pIterator);
void KReleaseIterator(VPathIterator* pIterator);
VPathIterator* KRetainIterator(VPathIterator* pIterator);
