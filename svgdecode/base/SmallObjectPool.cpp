#include "svgdecode/base/SmallObjectPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kGranule = 8;
constexpr std::size_t kLargest = 256;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

std::size_t ClassOf(std::size_t nBytes) { return (nBytes + kGranule - 1) / kGranule - 1; }

#ifndef SORVALE_POOL_OFF

struct SFreeBlock {
  SFreeBlock* pNext;
};

// Every slab, sorted by address, so an unsized free can find its block's class. Never
// destroyed: objects released during exit may still come back.
struct SSlabRegistry {
  std::mutex mutex;
  std::vector<std::pair<std::uintptr_t, std::size_t>> slabs;  // start, class
  char* pRegionNext = nullptr;  // the part of the newest region not cut into slabs yet
  char* pRegionEnd = nullptr;
  int nRegions = 0;
};

SSlabRegistry& Registry() {
  static SSlabRegistry* s_pRegistry = new SSlabRegistry;
  return *s_pRegistry;
}

// Free lists of this thread, and the untouched rest of its newest slab of each class, which
// is handed out in order (its pages are touched only as they are used). A block freed on
// another thread joins that thread's lists.
thread_local SFreeBlock* t_pFree[kClasses] = {};
// The fresh part is handed out a step at a time (t_pFreshEnd), up to the end of the slab's
// blocks (t_pSlabEnd).
thread_local char* t_pFresh[kClasses] = {};
thread_local char* t_pFreshEnd[kClasses] = {};
thread_local char* t_pSlabEnd[kClasses] = {};
// Whether this thread's class has had a slab before: a class that needs a second one is busy.
thread_local bool t_bClassBusy[kClasses] = {};
// Whether the pages of the class's current slab are taken a step at a time as it fills.
thread_local bool t_bTakeSteps[kClasses] = {};
// A busy class's slab is taken from the system this much at a time, as its blocks are handed
// out: one call for four pages instead of a fault for each, and at most this much taken ahead
// of what the class holds (a whole slab ahead for each busy class cost a small document a few
// hundred kilobytes).
constexpr std::size_t kStepBytes = 16 * 1024;

// Slabs are cut from regions of 2 MB. Past the first few, the kernel may back them with huge
// pages: a large document then takes one page fault per 2 MB of objects instead of one per
// 4 KB. The first regions keep small pages, which are taken only as they are used: a huge page
// is taken whole at its first touch, and the many partly used slabs of a small document would
// then cost a few megabytes more.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
constexpr int kRegionsWithSmallPages = 8;

// A slab of the current region, or of the heap when no region can be had. bSmallPages tells
// whether its pages are the region's small ones.
void* NewSlabMemory(SSlabRegistry& registry, bool& bSmallPages) {
  if (registry.pRegionNext == registry.pRegionEnd) {
    void* p = KMapAlignedRegion(kRegionBytes, ++registry.nRegions > kRegionsWithSmallPages);
    if (!p) {
      bSmallPages = false;
      return std::malloc(kSlabBytes);
    }
    registry.pRegionNext = static_cast<char*>(p);
    registry.pRegionEnd = registry.pRegionNext + kRegionBytes;
  }
  bSmallPages = registry.nRegions <= kRegionsWithSmallPages;
  void* pSlab = registry.pRegionNext;
  registry.pRegionNext += kSlabBytes;
  return pSlab;
}

bool NewSlab(std::size_t nClass) {
  SSlabRegistry& registry = Registry();
  void* pSlab = nullptr;
  bool bSmallPages = false;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    pSlab = NewSlabMemory(registry, bSmallPages);
    if (!pSlab) return false;
    const auto entry = std::make_pair(reinterpret_cast<std::uintptr_t>(pSlab), nClass);
    try {
      registry.slabs.insert(std::upper_bound(registry.slabs.begin(), registry.slabs.end(), entry), entry);
    } catch (const std::bad_alloc&) {
      return false;  // the slab stays unused in its region
    }
  }
  // A busy class fills its new slab: its small pages are taken a step at a time. A class's
  // first slab keeps taking them as they are used, so a small document costs no more.
  t_bTakeSteps[nClass] = bSmallPages && t_bClassBusy[nClass];
  t_bClassBusy[nClass] = true;
  const std::size_t nBlock = (nClass + 1) * kGranule;
  t_pFresh[nClass] = t_pFreshEnd[nClass] = static_cast<char*>(pSlab);
  t_pSlabEnd[nClass] = t_pFresh[nClass] + kSlabBytes / nBlock * nBlock;
  return true;
}

// The next step of the class's fresh blocks, its pages taken now when the slab is filled so.
void NextStep(std::size_t nClass) {
  const std::size_t nBlock = (nClass + 1) * kGranule;
  char* const pStart = t_pFreshEnd[nClass];
  const std::size_t nLeft = static_cast<std::size_t>(t_pSlabEnd[nClass] - pStart);
  const std::size_t nStep = std::min(nLeft, (kStepBytes + nBlock - 1) / nBlock * nBlock);
  if (t_bTakeSteps[nClass]) {
    // Whole pages, including those the step's first and last blocks share with its neighbours
    // (the slab itself is page-aligned).
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t nFrom = reinterpret_cast<std::uintptr_t>(pStart) & ~(kPage - 1);
    const std::uintptr_t nTo = (reinterpret_cast<std::uintptr_t>(pStart + nStep) + kPage - 1) & ~(kPage - 1);
    KTakePagesNow(reinterpret_cast<void*>(nFrom), nTo - nFrom);
  }
  t_pFreshEnd[nClass] = pStart + nStep;
}

// Room for at least one fresh block of the class: the slab's next step, or a new slab.
bool MoreFresh(std::size_t nClass) {
  if (t_pFreshEnd[nClass] == t_pSlabEnd[nClass] && !NewSlab(nClass)) return false;
  NextStep(nClass);
  return true;
}

#endif

}  // namespace

void* KPoolTryAllocate(std::size_t nBytes) noexcept {
#ifndef SORVALE_POOL_OFF
  if (nBytes > 0 && nBytes <= kLargest) {
    const std::size_t nClass = ClassOf(nBytes);
    if (SFreeBlock* pBlock = t_pFree[nClass]) {
      t_pFree[nClass] = pBlock->pNext;
      return pBlock;
    }
    if (t_pFresh[nClass] == t_pFreshEnd[nClass] && !MoreFresh(nClass)) return nullptr;
    void* p = t_pFresh[nClass];
    t_pFresh[nClass] += (nClass + 1) * kGranule;
    return p;
  }
#endif
  return ::operator new(nBytes, std::nothrow);
}

void* KPoolAllocate(std::size_t nBytes) {
  void* p = KPoolTryAllocate(nBytes);
  if (!p) throw std::bad_alloc();
  return p;
}

void KPoolFree(void* p, std::size_t nBytes) noexcept {
  if (!p) return;
#ifndef SORVALE_POOL_OFF
  if (nBytes > 0 && nBytes <= kLargest) {
    const std::size_t nClass = ClassOf(nBytes);
    auto* pBlock = static_cast<SFreeBlock*>(p);
    pBlock->pNext = t_pFree[nClass];
    t_pFree[nClass] = pBlock;
    return;
  }
#endif
  ::operator delete(p);
}

void KPoolFreeUnsized(void* p) noexcept {
  if (!p) return;
#ifndef SORVALE_POOL_OFF
  std::size_t nClass = kClasses;
  {
    SSlabRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto key = std::make_pair(reinterpret_cast<std::uintptr_t>(p), kClasses);
    auto it = std::upper_bound(registry.slabs.begin(), registry.slabs.end(), key);
    if (it != registry.slabs.begin()) {
      --it;
      if (reinterpret_cast<std::uintptr_t>(p) < it->first + kSlabBytes) nClass = it->second;
    }
  }
  if (nClass < kClasses) {
    KPoolFree(p, (nClass + 1) * kGranule);
    return;
  }
#endif
  ::operator delete(p);
}

void* KMapAlignedRegion(std::size_t nBytes, bool bHugePages) noexcept {
  void* p = mmap(nullptr, 2 * nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  // Keep the aligned part in the middle, give the rest back.
  const std::uintptr_t nStart = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t nAligned = (nStart + nBytes - 1) & ~(nBytes - 1);
  if (nAligned > nStart) munmap(p, nAligned - nStart);
  const std::uintptr_t nTail = nAligned + nBytes;
  if (nTail < nStart + 2 * nBytes) munmap(reinterpret_cast<void*>(nTail), nStart + 2 * nBytes - nTail);
  if (bHugePages) madvise(reinterpret_cast<void*>(nAligned), nBytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(nAligned);
}

void KUnmapAlignedRegion(void* p, std::size_t nBytes) noexcept {
  if (p) munmap(p, nBytes);
}

void KTakePagesNow(void* p, std::size_t nBytes) noexcept {
#ifdef MADV_POPULATE_WRITE
  const std::uintptr_t nPage = 4096;
  const std::uintptr_t nStart = (reinterpret_cast<std::uintptr_t>(p) + nPage - 1) & ~(nPage - 1);
  const std::uintptr_t nEnd = (reinterpret_cast<std::uintptr_t>(p) + nBytes) & ~(nPage - 1);
  if (nEnd > nStart) madvise(reinterpret_cast<void*>(nStart), nEnd - nStart, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)nBytes;
#endif
}

void** KPoolAllocatePointers(std::size_t nCount) noexcept {
  if (nCount == 0 || nCount > SIZE_MAX / sizeof(void*)) return nullptr;
  void* p = KPoolTryAllocate(nCount * sizeof(void*));
  if (p) std::memset(p, 0, nCount * sizeof(void*));
  return static_cast<void**>(p);
}

void KPoolFreePointers(void** pp, std::size_t nCount) noexcept { KPoolFree(pp, nCount * sizeof(void*)); }
