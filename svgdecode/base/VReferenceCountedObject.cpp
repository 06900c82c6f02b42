#include "svgdecode/base/VReferenceCountedObject.h"

#include <cstdlib>

#include "svgdecode/base/SmallObjectPool.h"

namespace {

// Objects whose last reference went while another object was being deleted. Deleting them
// there would nest one destructor per level of a tree (and overflow the stack on a deep one),
// so they wait here and the outermost release deletes them one after another. Plain data with
// no destructor: it stays usable while static objects are destroyed at exit.
struct SPendingDeletes {
  VReferenceCountedObject** ppItems;
  size_t nCount;
  size_t nCapacity;
  bool bDeleting;
};

thread_local SPendingDeletes t_pending{nullptr, 0, 0, false};

// Per thread, so counting costs no synchronisation: the model lives on one thread.
thread_local long t_nLiveObjects = 0;

// False when the queue cannot grow: the caller then deletes at once, as before.
bool Defer(VReferenceCountedObject* pObject) {
  if (t_pending.nCount == t_pending.nCapacity) {
    const size_t nNew = t_pending.nCapacity ? 2 * t_pending.nCapacity : 64;
    void* pNew = std::realloc(t_pending.ppItems, nNew * sizeof(VReferenceCountedObject*));
    if (!pNew) return false;
    t_pending.ppItems = static_cast<VReferenceCountedObject**>(pNew);
    t_pending.nCapacity = nNew;
  }
  t_pending.ppItems[t_pending.nCount++] = pObject;
  return true;
}

}  // namespace

void* VReferenceCountedObject::operator new(std::size_t nBytes) { return KPoolAllocate(nBytes); }

void* VReferenceCountedObject::operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
  return KPoolTryAllocate(nBytes);
}

void VReferenceCountedObject::operator delete(void* p, std::size_t nBytes) noexcept {
  KPoolFree(p, nBytes);
}

void VReferenceCountedObject::operator delete(void* p, const std::nothrow_t&) noexcept {
  KPoolFreeUnsized(p);
}

VReferenceCountedObject::VReferenceCountedObject() { ++t_nLiveObjects; }

VReferenceCountedObject::~VReferenceCountedObject() { --t_nLiveObjects; }

long VReferenceCountedObject::GetLiveObjectCount() { return t_nLiveObjects; }

size_t VReferenceCountedObject::GetPendingDeleteMark() { return t_pending.nCount; }

void VReferenceCountedObject::DeletePendingDownTo(size_t nMark) {
  // Objects deleted here may leave more waiting above the mark; they go in the same loop.
  while (t_pending.nCount > nMark) t_pending.ppItems[--t_pending.nCount]->DeleteThis();
}

ULONG VReferenceCountedObject::Retain() {
  return static_cast<ULONG>(++m_nRefCount);
}

ULONG VReferenceCountedObject::Release() {
  const int nCount = --m_nRefCount;
  if (nCount == 0 && CanDelete()) {
    if (t_pending.bDeleting) {
      if (!Defer(this)) DeleteThis();
      return 0;
    }
    t_pending.bDeleting = true;
    DeleteThis();
    DeletePendingDownTo(0);
    t_pending.bDeleting = false;
    return 0;
  }
  return static_cast<ULONG>(nCount);
}
