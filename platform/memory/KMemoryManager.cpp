/*
 * Hands out heap blocks behind opaque handles and records each block's size, lock count and
 * allocating file and line in one table. Allocation fills a slot and packs its number and
 * generation into the handle; the other handle calls go back through Find, which refuses a handle
 * whose slot was freed since. One mutex guards the table, and the calls that use the table hold it
 * while they do. It covers the bookkeeping only: access to the bytes behind a returned pointer is
 * not synchronised here.
 */
#include "platform/memory/KMemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The blocks come from malloc or calloc, so they must go back through free; the default deleter of
// unique_ptr would call delete[] on them.
struct SFree {
  void operator()(std::uint8_t* p) const { std::free(p); }
};

// A handle is (generation << 32) | (slot + 1), so a stale handle of a reused slot is refused.
// Blocks come from calloc when zeroed: a large one then arrives as fresh zero pages, without a
// pass that clears it (a 4096 x 4096 surface is 64 MB).
struct SBlock {
  std::unique_ptr<std::uint8_t[], SFree> pData;
  std::uint32_t nSize = 0;
  int nLocks = 0;
  // Raised whenever the block is freed and kept when the slot is reused; setting it back would
  // make old handles match again.
  std::uint32_t nGeneration = 0;
  bool bLive = false;
  const char* pszFile = nullptr;
  int nLine = 0;
};

struct STable {
  std::mutex mutex;
  std::vector<SBlock> blocks;
  // Zero-based slots used as a stack: the slot freed last is reused first.
  std::vector<std::uint32_t> freeSlots;
  // Sum of the sizes asked for, so an empty block adds 0 although one byte is allocated for it.
  std::size_t nBytes = 0;
  std::size_t nLive = 0;
};

STable& Table() {
  static STable table;
  return table;
}

HGLOBAL MakeHandle(std::uint32_t nSlot, std::uint32_t nGeneration) {
  // Slot 2 in generation 1 gives 0x0000000100000003. The added 1 keeps slot 0 of generation 0 from
  // becoming the null handle.
  std::uintptr_t v = (static_cast<std::uintptr_t>(nGeneration) << 32) | (nSlot + 1u);
  return reinterpret_cast<HGLOBAL>(v);
}

// The live block of a handle, or null. The table's mutex must be held.
SBlock* Find(STable& t, HGLOBAL h) {
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(h);
  std::uint32_t nSlot = static_cast<std::uint32_t>(v & 0xFFFFFFFFu);
  // The number is still one-based here: 0 covers the null handle, and size() itself is the last
  // valid value.
  if (nSlot == 0 || nSlot > t.blocks.size()) return nullptr;
  SBlock& b = t.blocks[nSlot - 1];
  if (!b.bLive || b.nGeneration != static_cast<std::uint32_t>(v >> 32)) return nullptr;
  // Points into the vector, which may move its elements when a slot is added, so it must not be
  // used after the mutex is released.
  return &b;
}

}  // namespace

static_assert(sizeof(std::uintptr_t) >= 8, "handles carry a generation in their high word");

void KML_Initialize(int, int, unsigned) {}

void KML_ShutDown() {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (SBlock& b : t.blocks) {
    if (b.bLive) {
      b.pData.reset();
      b.bLive = false;
      // The slots stay in the table with a raised generation, so handles from before the shut-down
      // are refused even when allocation starts again.
      ++b.nGeneration;
    }
  }
  t.freeSlots.clear();
  // Pushed from high to low so that low slots are taken first: three slots give 2, 1, 0, and slot
  // 0 is popped next.
  for (std::uint32_t i = static_cast<std::uint32_t>(t.blocks.size()); i > 0; --i) t.freeSlots.push_back(i - 1);
  t.nBytes = 0;
  t.nLive = 0;
}

bool KMemCheckVersion(int nMajor, int nMinor, int nRelease, int nBuild, bool bExact) {
  const int mine[4] = {3, 0, 0, 4};
  const int asked[4] = {nMajor, nMinor, nRelease, nBuild};
  for (int i = 0; i < 4; ++i) {
    if (mine[i] != asked[i]) return !bExact && mine[i] > asked[i];
  }
  return true;
}

HGLOBAL KML_GlobalAlloc(unsigned nFlags, std::uint32_t nSize, const char* pszFile, int nLine) {
  // Zero-sized blocks are given one byte so that every live block has an address.
  std::size_t nAlloc = nSize == 0 ? 1 : nSize;
  // Allocated before the mutex is taken, so a slow request holds up no other caller, and a failed
  // one leaves the table untouched.
  std::unique_ptr<std::uint8_t[], SFree> p(static_cast<std::uint8_t*>(
      (nFlags & GMEM_ZEROINIT) ? std::calloc(nAlloc, 1) : std::malloc(nAlloc)));
  if (!p) return nullptr;
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::uint32_t nSlot;
  if (!t.freeSlots.empty()) {
    nSlot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    nSlot = static_cast<std::uint32_t>(t.blocks.size());
    t.blocks.emplace_back();
  }
  SBlock& b = t.blocks[nSlot];
  b.pData = std::move(p);
  b.nSize = nSize;
  b.nLocks = 0;
  b.bLive = true;
  b.pszFile = pszFile;
  b.nLine = nLine;
  t.nBytes += nSize;
  ++t.nLive;
  return MakeHandle(nSlot, b.nGeneration);
}

void* KML_GlobalLock(HGLOBAL h, const char*, int) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  if (!b) return nullptr;
  ++b->nLocks;
  return b->pData.get();
}

bool KML_GlobalUnlock(HGLOBAL h, const char*, int) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  if (!b || b->nLocks == 0) return false;
  --b->nLocks;
  return true;
}

HGLOBAL KML_GlobalFree(HGLOBAL h, const char*, int) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  if (!b) return h;
  t.nBytes -= b->nSize;
  --t.nLive;
  b->pData.reset();
  b->bLive = false;
  b->nLocks = 0;
  ++b->nGeneration;
  // The slot is the block's distance from the start of the vector, without the 1 that handles add.
  t.freeSlots.push_back(static_cast<std::uint32_t>(b - t.blocks.data()));
  return nullptr;
}

std::uint32_t KML_GlobalSize(HGLOBAL h, const char*, int) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  return b ? b->nSize : 0;
}

int KML_GetLockCount(HGLOBAL h) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  return b ? b->nLocks : -1;
}

std::size_t KML_Report_Usage(std::size_t* pnBlocks) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (pnBlocks) *pnBlocks = t.nLive;
  return t.nBytes;
}

bool KML_GetBlockOrigin(HGLOBAL h, const char** ppszFile, int* pnLine) {
  STable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  SBlock* b = Find(t, h);
  if (!b) return false;
  if (ppszFile) *ppszFile = b->pszFile;
  if (pnLine) *pnLine = b->nLine;
  return true;
}
