#include "svgdecode/core/SVectorStyleTable.h"

namespace {
// Attribute ids by slot; 0 marks the reserved slots 27 to 30.
constexpr int kSlotAttributes[kStyleSlotCount] = {
    217, 210, 215, 211, 212, 213, 214, 216, 55, 57, 58, 56, 155, 8, 254, 28,
    115, 114, 113, 27,  206, 205, 64,  65,  68, 70, 228, 0,  0,   0, 0,   30,
};
}  // namespace

int KStyleSlotAttribute(int nSlot) {
  return nSlot >= 0 && nSlot < kStyleSlotCount ? kSlotAttributes[nSlot] : 0;
}

int KStyleSlotOfAttribute(int nAttributeId) {
  if (nAttributeId <= 0) return -1;
  for (int i = 0; i < kStyleSlotCount; ++i)
    if (kSlotAttributes[i] == nAttributeId) return i;
  return -1;
}
