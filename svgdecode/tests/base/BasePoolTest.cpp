// The small-object pool under the model's objects, and how objects are released.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <stdexcept>
#include <vector>

#include "svgdecode/base/SmallObjectPool.h"
#include "svgdecode/base/VReferenceCountedObject.h"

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

}  // namespace
