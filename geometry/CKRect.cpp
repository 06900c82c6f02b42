/*
 * Puts swapped rectangle edges in order, each axis on its own.
 */
#include "geometry/CKRect.h"

#include <utility>

void CKRect::Normalize() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}
