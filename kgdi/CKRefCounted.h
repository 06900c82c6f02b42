#pragma once
// Reference-counted base of the drawing library's shared objects (paths, fonts, brushes, masks,
// iterators). The count starts at 1: the creator owns the first reference. Hold them in the
// platform's TRefPtr.

class CKRefCounted {
 public:
  CKRefCounted() = default;
  CKRefCounted(const CKRefCounted&) = delete;
  CKRefCounted& operator=(const CKRefCounted&) = delete;
  virtual ~CKRefCounted() = default;

  void AddRef() { ++m_nRefCount; }
  // Drops one reference and deletes the object at zero; answers the count left.
  int Release();
  int GetRefCount() const { return m_nRefCount; }

 private:
  int m_nRefCount = 1;
};

// Adds a reference and answers the object (null stays null).
CKRefCounted* KRetainObject(CKRefCounted* pObject);
// Drops a reference; answers the count left (0 for null).
int KReleaseObject(CKRefCounted* pObject);
