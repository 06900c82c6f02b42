// The small-object pool under the model's objects, and how objects are released.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <thread>
#include <stdexcept>
#include <vector>

#include "svgdecode/base/SmallObjectPool.h"
#include "svgdecode/base/VReferenceCountedObject.h"

namespace BasePoolTest_cpp {

namespace {

// Blocks of every size, small and large, held at once: each is its own, and every byte of it
// may be written. Freed by size and without it.
TEST(BasePool, BlocksOfEverySizeAreDistinctAndWholeWhileHeld) {
  struct SBlock {
    unsigned char* p;
    size_t n;
  };
  std::vector<SBlock> blocks;
  for (size_t n = 1; n <= 300; ++n)
    for (int i = 0; i < 3; ++i) blocks.push_back({static_cast<unsigned char*>(KPoolAllocate(n)), n});
  for (size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i].p, static_cast<int>(i & 0xff), blocks[i].n);
  std::set<unsigned char*> starts;
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_TRUE(starts.insert(blocks[i].p).second);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].p) % 8, 0u);
    for (size_t k = 0; k < blocks[i].n; ++k) ASSERT_EQ(blocks[i].p[k], static_cast<unsigned char>(i & 0xff));
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i % 2)
      KPoolFree(blocks[i].p, blocks[i].n);
    else
      KPoolFreeUnsized(blocks[i].p);
  }
}

class CCounted : public VReferenceCountedObject {
 public:
  explicit CCounted(int* pnDeleted, bool bThrow = false) : m_pnDeleted(pnDeleted) {
    if (bThrow) throw std::runtime_error("construction failed");
  }
  ~CCounted() override { ++*m_pnDeleted; }

 private:
  int* m_pnDeleted;
  char m_padding[40] = {};
};

// A constructor that throws inside a nothrow new gives its memory back (a leak checker sees it).
TEST(BasePool, AThrowingConstructorLeavesNothingBehind) {
  int nDeleted = 0;
  EXPECT_THROW((void)new (std::nothrow) CCounted(&nDeleted, true), std::runtime_error);
  EXPECT_THROW((void)new CCounted(&nDeleted, true), std::runtime_error);
  EXPECT_EQ(nDeleted, 0);
  CCounted* p = new (std::nothrow) CCounted(&nDeleted);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Release(), 0u);
  EXPECT_EQ(nDeleted, 1);
}

// An object released by another object's destructor is deleted after it, and before the first
// release returns.
class CHolder : public VReferenceCountedObject {
 public:
  CHolder(VReferenceCountedObject* pHeld, std::vector<int>* pOrder, int nId)
      : m_pHeld(pHeld), m_pOrder(pOrder), m_nId(nId) {}
  ~CHolder() override {
    if (m_pHeld) m_pHeld->Release();
    m_pOrder->push_back(m_nId);
  }

 private:
  VReferenceCountedObject* m_pHeld;
  std::vector<int>* m_pOrder;
  int m_nId;
};

TEST(BasePool, NestedReleasesRunAfterTheOuterDestructor) {
  std::vector<int> order;
  auto* pInner = new CHolder(nullptr, &order, 3);
  auto* pMiddle = new CHolder(pInner, &order, 2);
  auto* pOuter = new CHolder(pMiddle, &order, 1);
  pInner->Retain();  // someone else holds the innermost one too
  EXPECT_EQ(pOuter->Release(), 0u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(pInner->Release(), 0u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Pages taken at once keep what they hold and, where the system can, are in memory
// afterwards; a range without a whole page and an empty one change nothing.
TEST(BasePool, PagesTakenAtOnceKeepTheirContentAndAreResident) {
  constexpr std::size_t kPage = 4096, kPages = 16;
  void* pMap = mmap(nullptr, kPages * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pMap, MAP_FAILED);
  auto* p = static_cast<unsigned char*>(pMap);
  p[100] = 7;                  // page 0, inside the range but not a whole page of it
  p[5 * kPage + 1] = 9;        // a whole page within it
  KTakePagesNow(p + 100, 10);  // no whole page
  KTakePagesNow(p, 0);
  KTakePagesNow(p + 100, (kPages - 1) * kPage);
  EXPECT_EQ(p[100], 7);
  EXPECT_EQ(p[5 * kPage + 1], 9);
  EXPECT_EQ(p[3 * kPage], 0);
  unsigned char resident[kPages] = {};
  ASSERT_EQ(mincore(pMap, kPages * kPage, resident), 0);
  // Pages 1 to 14 lie wholly within the range; the last one does not and was never touched.
  EXPECT_FALSE(resident[kPages - 1] & 1);
  void* pProbe = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pProbe, MAP_FAILED);
  const bool bSupported = madvise(pProbe, kPage, 23 /* MADV_POPULATE_WRITE */) == 0;
  munmap(pProbe, kPage);
  if (bSupported) {
    for (std::size_t i = 1; i + 1 < kPages; ++i) EXPECT_TRUE(resident[i] & 1) << i;
  }
  munmap(pMap, kPages * kPage);
}

// A busy class (one on its second slab) takes its pages from the system ahead of its blocks,
// but only a step ahead: a slab it has barely begun holds a few pages, not the whole 64 KB.
TEST(BasePool, ABusyClassTakesItsPagesOnlyAStepAhead) {
#ifdef SORVALE_POOL_OFF
  GTEST_SKIP() << "every block comes from the heap in this build";
#endif
  constexpr std::size_t kPage = 4096, kSlab = 64 * 1024, kBlock = 232;
  constexpr std::size_t kPerSlab = kSlab / kBlock;
  // A thread of its own starts with no slab of any class.
  std::vector<void*> blocks;
  std::thread([&] {
    for (std::size_t i = 0; i < kPerSlab + 10; ++i) blocks.push_back(KPoolAllocate(kBlock));
  }).join();
  auto* pSlab = static_cast<unsigned char*>(blocks[kPerSlab]);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(pSlab) % kSlab, 0u) << "the second slab starts at its first block";
  unsigned char resident[kSlab / kPage] = {};
  ASSERT_EQ(mincore(pSlab, kSlab, resident), 0);
  std::size_t nResident = 0;
  for (unsigned char r : resident) nResident += r & 1;
  // Ten blocks span a page; a step of 16 KB covers at most five.
  EXPECT_GE(nResident, 1u);
  EXPECT_LE(nResident, 5u);
  for (void* p : blocks) KPoolFree(p, kBlock);
}

}  // namespace

}  // namespace BasePoolTest_cpp
