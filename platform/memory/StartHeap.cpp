#include "platform/memory/StartHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The sanitizers bring an allocator of their own in place of the C library's: its settings do
// nothing there (mallopt fails) and its heap is not the one the program's blocks come from.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SORVALE_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SORVALE_SANITIZED_HEAP 1
#endif
#endif

#if defined(__GLIBC__) && !defined(SORVALE_SANITIZED_HEAP)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#if __GLIBC_PREREQ(2, 33) && defined(MADV_HUGEPAGE)
#define SORVALE_START_HEAP 1
#endif
#endif

// Until the first frame the program fills some 13 MB of heap: the toolkit's theme and widgets,
// then the windows' images. Every first touch of a 4 KB page is a trap into the kernel, and on
// a virtual machine such a trap costs ten microseconds or more; 2 MB pages take a few traps
// for the lot. The heap is grown once by the room and the room advised into huge pages, so
// that the start-up's blocks, small and large, come from it.

#if defined(SORVALE_START_HEAP)

namespace {

constexpr std::size_t kStartRoom = std::size_t(32) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Setting any of glibc's thresholds stops its sliding ones for the rest of the run. These are
// the values they slide to once a 32 MB block was freed: blocks under 32 MB (window images
// among them) come from the heap, whose free end is given back past 64 MB.
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 64 << 20;
constexpr int kDefaultTopPad = 128 << 10;  // glibc's own step of growth

}  // namespace

bool KPrepareStartHeap() {
  if (!mallopt(M_MMAP_THRESHOLD, kMmapThreshold) || !mallopt(M_TRIM_THRESHOLD, kTrimThreshold)) return false;
  // A block just larger than the heap's free end makes the heap grow, by the room as well while
  // the pad is raised; freed, the block leaves the room as the free end, under the trim
  // threshold, where the next blocks are cut from.
  const std::size_t nFreeEnd = mallinfo2().keepcost;
  auto nFrom = reinterpret_cast<std::uintptr_t>(sbrk(0)) - nFreeEnd;
  if (nFreeEnd < kStartRoom) {
    mallopt(M_TOP_PAD, static_cast<int>(kStartRoom));
    void* volatile pGrow = std::malloc(nFreeEnd + kHugePage);
    nFrom = reinterpret_cast<std::uintptr_t>(pGrow);
    std::free(pGrow);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!nFrom) return false;
  }
  const auto nBreak = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t nStart = (nFrom + kHugePage - 1) & ~(kHugePage - 1);
  if (nBreak < nStart + kHugePage) return false;
  return madvise(reinterpret_cast<void*>(nStart), nBreak - nStart, MADV_HUGEPAGE) == 0;
}

#else

bool KPrepareStartHeap() { return false; }

#endif

bool KStartHeapApplies() {
#if defined(SORVALE_SANITIZED_HEAP)
  return false;
#else
  return true;
#endif
}
