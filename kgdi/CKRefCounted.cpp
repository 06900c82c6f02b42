/*
 * Counts the holders of a shared object and deletes it when the last lets go.
 */
#include "kgdi/CKRefCounted.h"

int CKRefCounted::Release() {
  const int left = --m_nRefCount;
  if (left <= 0) delete this;
  return left;
}

CKRefCounted* KRetainObject(CKRefCounted* pObject) {
  if (pObject) pObject->AddRef();
  return pObject;
}

int KReleaseObject(CKRefCounted* pObject) { return pObject ? pObject->Release() : 0; }
