/*
 * Fills a conduit's record with its tag, magic word, owner and entry functions, and finds the
 * owner again from the context a decoder passes back. Construction must finish before the record
 * is handed out.
 */
#include "raster/fileformat/VConduit.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

template <int N>
KConduitEntry EntryFunction() {
  using Op = TConduitEntryOp<N>;
  return reinterpret_cast<KConduitEntry>(&Op::template Call<TConduitEntry<N>::kOp>);
}

template <std::size_t... N>
void StoreEntries(KConduitEntry* pEntries, std::index_sequence<N...>) {
  ((pEntries[N] = EntryFunction<static_cast<int>(N)>()), ...);
}

}  // namespace

CConduitWrapper::CConduitWrapper() : SConduit{} {}

CConduitWrapper::~CConduitWrapper() = default;

VConduit::VConduit() {
  // Clearing through the base record keeps the fill off the object's virtual table pointer.
  SConduit* pRecord = this;
  std::memset(pRecord, 0, sizeof(SConduit));
  nSize = kConduitTag;
  nMagic = kConduitMagic;
  pOwner = static_cast<void*>(this);
  InitEntries();
}

VConduit::~VConduit() = default;

void VConduit::InitEntries() {
  StoreEntries(entries, std::make_index_sequence<kConduitEntryCount>());
}

VConduit* VConduit::OwnerOfContext(void* pContext) {
  if (!pContext) return nullptr;
  std::uint32_t nWord = 0;
  std::memcpy(&nWord, pContext, sizeof nWord);
  if (nWord != kConduitMagic) return nullptr;
  // The owner follows the magic word in the record.
  void* pOwner = nullptr;
  // The context points at nMagic, not at the record's start, so only the distance between the two
  // fields is added.
  const auto* pOwnerField =
      static_cast<const unsigned char*>(pContext) + (offsetof(SConduit, pOwner) - offsetof(SConduit, nMagic));
  std::memcpy(&pOwner, pOwnerField, sizeof pOwner);
  return static_cast<VConduit*>(pOwner);
}
