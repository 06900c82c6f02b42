/*
 * Copies a node in two base-class steps; the qualified AssignProperties call bypasses this class's
 * empty override.
 */
#include "svgdecode/elements/VVectorNodeObject.h"

VIVectorUnknown* VVectorNodeObject::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorObject> other;
  other.QueryFrom(pOther);
  if (!other || other.Get() == AsObject()) return this;
  VVectorObject::Assign(pOther);
  VVectorObject::AssignProperties(other.Get());
  return this;
}
