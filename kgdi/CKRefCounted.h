#pragma once
// Reference-counted base of the drawing library's shared objects (paths, fonts, brushes, masks,
// iterators). The count starts at 1: the creator owns the first reference.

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

// Holder of one reference to a CKRefCounted object.
template <class T>
class TKRefPtr {
 public:
  TKRefPtr() = default;
  explicit TKRefPtr(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  TKRefPtr(const TKRefPtr& other) : TKRefPtr(other.m_p) {}
  TKRefPtr& operator=(const TKRefPtr& other) {
    if (other.m_p) other.m_p->AddRef();
    Release();
    m_p = other.m_p;
    return *this;
  }
  ~TKRefPtr() { Release(); }

  // Takes over the caller's reference (no reference added).
  void Adopt(T* p) {
    Release();
    m_p = p;
  }
  void Release() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};
