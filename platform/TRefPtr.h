#pragma once
// The one holder of a counted reference. It holds one reference and drops it on Release,
// reassignment and destruction. Assigning a raw pointer adds a reference; Attach takes over a
// reference the caller already owns (what factories, queries and Clone hand out).
// Traits say how a reference is added and dropped: AddRef/Release by default, or another pair
// (the decoder's interface-less objects count through Retain/Release).

template <class T>
struct TAddRefTraits {
  static void Add(T* p) { p->AddRef(); }
  static void Drop(T* p) { p->Release(); }
};

template <class T>
struct TRetainTraits {
  static void Add(T* p) { p->Retain(); }
  static void Drop(T* p) { p->Release(); }
};

template <class T, class Traits = TAddRefTraits<T>>
class TRefPtr {
 public:
  TRefPtr() = default;
  TRefPtr(const TRefPtr& other) : m_p(other.m_p) {
    if (m_p) Traits::Add(m_p);
  }
  TRefPtr(TRefPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  ~TRefPtr() {
    if (m_p) Traits::Drop(m_p);
  }

  // The new pointer gains its reference before the old one is dropped, so assigning a pointer
  // to itself keeps the object alive.
  TRefPtr& operator=(T* p) {
    if (p) Traits::Add(p);
    Attach(p);
    return *this;
  }
  TRefPtr& operator=(const TRefPtr& other) { return *this = other.m_p; }
  TRefPtr& operator=(TRefPtr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }

  // Drops the held reference and holds null.
  void Release() { Attach(nullptr); }
  // Holds p, whose reference the caller hands over; drops the old reference afterwards, so a
  // destructor that reaches back sees the new value.
  void Attach(T* p) {
    T* pOld = m_p;
    m_p = p;
    if (pOld) Traits::Drop(pOld);
  }
  // Lets go of the pointer without releasing it: its reference passes to the caller.
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

  T* Get() const { return m_p; }
  // The held pointer with a new reference for the caller (null when empty).
  T* CopyOut() const {
    if (m_p) Traits::Add(m_p);
    return m_p;
  }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};
