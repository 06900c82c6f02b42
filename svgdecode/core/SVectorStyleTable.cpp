#include "svgdecode/core/SVectorStyleTable.h"

namespace {
// Attribute ids by slot; 0 marks the reserved slots 27 to 30.
constexpr int kSlotAttributes[kStyleSlotCount] = {
    217, 210, 215, 211, 212, 213, 214, 216, 55, 57, 58, 56, 155, 8, 254, 28,
    115, 114, 113, 27,  206, 205, 64,  65,  68, 70, 228, 0,  0,   0, 0,   30,
};

// Slots by attribute id below kIndexedIds, -1 for none; the first slot of an id wins.
constexpr int kIndexedIds = 256;
struct SSlotIndex {
  signed char slots[kIndexedIds];
};
constexpr SSlotIndex MakeSlotIndex() {
  SSlotIndex index{};
  for (signed char& slot : index.slots) slot = -1;
  for (int i = kStyleSlotCount - 1; i >= 0; --i)
    if (kSlotAttributes[i] > 0 && kSlotAttributes[i] < kIndexedIds) index.slots[kSlotAttributes[i]] = static_cast<signed char>(i);
  return index;
}
constexpr SSlotIndex kSlotIndex = MakeSlotIndex();
}  // namespace

int KStyleSlotAttribute(int nSlot) {
  return nSlot >= 0 && nSlot < kStyleSlotCount ? kSlotAttributes[nSlot] : 0;
}

int KStyleSlotOfAttribute(int nAttributeId) {
  if (nAttributeId <= 0) return -1;
  if (nAttributeId < kIndexedIds) return kSlotIndex.slots[nAttributeId];
  for (int i = 0; i < kStyleSlotCount; ++i)
    if (kSlotAttributes[i] == nAttributeId) return i;
  return -1;
}
