#pragma once
// The reference-count base of every object-model object. A new object holds one reference,
// owned by whoever constructed it; the object deletes itself when the last one goes.

#include <cstddef>
#include <new>

#include "platform/WinTypes.h"

class VReferenceCountedObject {
 public:
  // Adds one reference and returns the new count.
  virtual ULONG Retain();
  // Drops one reference; at zero asks CanDelete and then DeleteThis. Returns the new count.
  // Classes with interfaces share this slot with IUnknown::Release, so both act on one count.
  // Objects whose count reaches zero inside another object's destructor are deleted after it,
  // before the outermost Release returns: releasing a tree never nests one destructor per
  // level.
  virtual ULONG Release();
  virtual bool CanDelete() const { return m_nRefCount == 0; }
  virtual void DeleteThis() { delete this; }

  // Code that releases many objects inside a destructor (a document dropping the properties
  // of its whole tree) deletes the ones its releases left waiting as it goes, so that they do
  // not all wait at once: it takes the mark before releasing and deletes down to it after.
  // Outside a destructor nothing waits and both do nothing.
  static size_t GetPendingDeleteMark();
  static void DeletePendingDownTo(size_t nMark);

  // For tests and diagnostics only: ownership never depends on it.
  int GetReferenceCount() const { return m_nRefCount; }
  // For tests and diagnostics only: objects made on this thread less those deleted on it.
  static long GetLiveObjectCount();

  // Objects of the model are many and small: they come from the small-object pool.
  static void* operator new(std::size_t nBytes);
  static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t nBytes) noexcept;
  // Frees what a nothrow new took when the constructor threw.
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

 protected:
  VReferenceCountedObject();
  VReferenceCountedObject(const VReferenceCountedObject&) = delete;
  VReferenceCountedObject& operator=(const VReferenceCountedObject&) = delete;
  virtual ~VReferenceCountedObject();

  // Plain integer: the object model lives on the user-interface thread only.
  int m_nRefCount = 1;
};
