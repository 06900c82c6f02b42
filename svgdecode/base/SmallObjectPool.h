#pragma once
// Memory for the small objects of the object model (elements, properties, values): blocks of
// exact size classes (multiples of 8 bytes up to 256) carved from 64 KB slabs, without the
// heap's per-block header and rounding, which would otherwise add a tenth or more to a large
// document. A freed block goes to a free list of its class and is reused; slabs are kept until
// the process ends. Larger objects, and every object in a build with AddressSanitizer (which
// needs each block from the heap to find misuse), go to the heap.

#include <cstddef>

// Defined in a build with AddressSanitizer: the pools and the allocators of their own hand out
// each block from the heap, so that misuse of one shows.
#if defined(__SANITIZE_ADDRESS__)
#define SORVALE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVALE_POOL_OFF 1
#endif
#endif

// Throws std::bad_alloc when no memory is left.
void* KPoolAllocate(std::size_t nBytes);
// Null when no memory is left.
void* KPoolTryAllocate(std::size_t nBytes) noexcept;
// nBytes as allocated.
void KPoolFree(void* p, std::size_t nBytes) noexcept;
// When the size is not known (a constructor that threw in a nothrow new): the slabs tell.
void KPoolFreeUnsized(void* p) noexcept;

// Memory for allocators of their own (the pool's slabs, path node blocks): nBytes (a power of
// two) of zeroed pages aligned to nBytes, from the system; with bHugePages the kernel may back
// them with huge pages, one page fault per 2 MB. Null when the system has none left.
void* KMapAlignedRegion(std::size_t nBytes, bool bHugePages) noexcept;
// Gives a region of KMapAlignedRegion back.
void KUnmapAlignedRegion(void* p, std::size_t nBytes) noexcept;
// Takes the whole pages within [p, p + nBytes) from the system at once, for memory that is
// about to be filled: one call instead of a page fault per 4 KB, which costs far more. The
// content stays as it is; a system that cannot do it leaves the pages to their first touch.
void KTakePagesNow(void* p, std::size_t nBytes) noexcept;

// Zeroed room for nCount pointers (the slot arrays of the object model's lists): from the
// pool when it fits a size class, which spares the heap's header on the many short lists;
// null when no memory is left. Freed with the same count.
void** KPoolAllocatePointers(std::size_t nCount) noexcept;
void KPoolFreePointers(void** pp, std::size_t nCount) noexcept;
