#include "svgdecode/base/VReferenceCountedObject.h"

ULONG VReferenceCountedObject::Retain() {
  return static_cast<ULONG>(++m_nRefCount);
}

ULONG VReferenceCountedObject::Release() {
  const int nCount = --m_nRefCount;
  if (nCount == 0 && CanDelete()) {
    DeleteThis();
    return 0;
  }
  return static_cast<ULONG>(nCount);
}
