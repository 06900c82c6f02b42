// Reference counting, interface queries and the smart pointers.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/TTempRefPtr.h"
#include "svgdecode/base/VIVectorUnknown.h"

namespace CoreInterfaceTest_cpp {

namespace {

// Checks how long objects live when they are counted, queried and held by smart pointers. The
// doubles' destructors add to this shared counter and the fixture clears it before each of its
// tests, so a test can read how many objects have died so far. Most steps compare the count that a
// release returns, or that the object reports, with the number of owners at that point. The id
// table test at the end needs neither an object nor the counter, so it stands outside the fixture.
int g_nDestroyed = 0;

// Two interfaces of a stand-in element: one answering the element id, one the child list id.
class ICoreTestElement : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 130;
  virtual int GetTag() const = 0;
};

class ICoreTestChildren : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 107;
};

class CCoreTestElement final : public virtual ICoreTestElement, public virtual ICoreTestChildren {
 public:
  ~CCoreTestElement() override { ++g_nDestroyed; }
  int GetTag() const override { return 7; }
  // The interface list given here decides what the object offers besides the root: ids 130 and 107
  // through the two template arguments. A new interface has to be added to this list as well as to
  // the base classes, or queries for it fail.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<ICoreTestElement, ICoreTestChildren>(this, riid, ppv);
  }
  VIVectorUnknown* Assign(VIVectorUnknown*) override { return this; }
  int Compare(VIVectorUnknown*) override { return m_nCompare; }

  // Set by the comparison test to make Compare give any answer, including ones outside -1, 0 and
  // 1.
  int m_nCompare = 0;
};

class CoreInterface : public ::testing::Test {
 protected:
  void SetUp() override { g_nDestroyed = 0; }
};

TEST_F(CoreInterface, QueriedObjectReleasedByCreatorKeepsOneReference) {
  CCoreTestElement* pNew = new CCoreTestElement;
  // The query adds a reference of its own, so two are held here: the creator's and pElement's.
  // That is why the creator's release below returns 1 and destroys nothing.
  ICoreTestElement* pElement = KQueryInterface<ICoreTestElement>(pNew);
  ASSERT_NE(pElement, nullptr);
  EXPECT_EQ(pElement, static_cast<ICoreTestElement*>(pNew));
  EXPECT_EQ(pNew->Release(), 1u);  // the creator lets go
  EXPECT_EQ(pElement->GetReferenceCount(), 1);
  EXPECT_EQ(pElement->GetTag(), 7);
  EXPECT_EQ(g_nDestroyed, 0);
  EXPECT_EQ(pElement->Release(), 0u);
  EXPECT_EQ(g_nDestroyed, 1);
}

TEST_F(CoreInterface, UnofferedOrInvalidIdGivesNullAndKeepsCount) {
  TComPtr<ICoreTestElement> pElement;
  // Attach takes over the reference that new created and adds none, so the count starts at 1 and
  // any leak from a failed query would show as 2.
  pElement.Attach(new CCoreTestElement);
  // 101 is the value interface; 25 is reserved; the rest lie outside the id table.
  for (int nId : {101, 25, 47, -1, 163, 100000}) {
    EXPECT_EQ(pElement->QueryInterfaceById(nId), nullptr) << nId;
    EXPECT_EQ(pElement->GetReferenceCount(), 1) << nId;
  }
  // Starts as a non-null value so that the null found afterwards proves the failed query wrote to
  // it.
  void* pv = reinterpret_cast<void*>(1);
  EXPECT_EQ(pElement->QueryInterface(*KGetInterfaceGuid(101), &pv), E_NOINTERFACE);
  EXPECT_EQ(pv, nullptr);
}

TEST_F(CoreInterface, EveryInterfaceIsAPartOfTheSameObject) {
  TComPtr<ICoreTestElement> pElement;
  pElement.Attach(new CCoreTestElement);
  VIVectorUnknown* pUnknown = pElement.Get();

  TComPtr<ICoreTestChildren> pChildren;
  pChildren.QueryFrom(pUnknown);
  ASSERT_TRUE(pChildren);
  // The search starts from the child-list part and must still reach the same root address as
  // pElement. With virtual bases the parts can lie at different addresses, so only the root
  // pointer can tell whether two interfaces belong to one object.
  void* pRoot = pChildren->QueryInterfaceById(0);
  EXPECT_EQ(pRoot, static_cast<void*>(pUnknown));
  void* pIUnknown = nullptr;
  ASSERT_EQ(pElement->QueryInterface(IID_IUnknown, &pIUnknown), S_OK);
  EXPECT_EQ(pIUnknown, static_cast<IUnknown*>(pUnknown));
  // Four references now: the holder, the child-list query and the two root queries.
  EXPECT_EQ(pElement->GetReferenceCount(), 4);
  // A void pointer carries no type, so each result is cast back to exactly the type it was
  // compared as above. Another type would make the call go through a wrong address.
  static_cast<VIVectorUnknown*>(pRoot)->Release();
  static_cast<IUnknown*>(pIUnknown)->Release();
  pChildren.Release();
  EXPECT_EQ(pElement->GetReferenceCount(), 1);
}

TEST_F(CoreInterface, EitherReleaseDropsTheOneCountAndDestroysOnce) {
  CCoreTestElement* pFirst = new CCoreTestElement;
  // The object inherits Release from two bases, so the casts pick one of them. Here Retain on the
  // count base raises the count to 2, and two releases through IUnknown bring it to 1 and 0. The
  // second half swaps the roles of the two bases.
  static_cast<VReferenceCountedObject*>(pFirst)->Retain();
  EXPECT_EQ(static_cast<IUnknown*>(pFirst)->Release(), 1u);
  EXPECT_EQ(static_cast<IUnknown*>(pFirst)->Release(), 0u);
  EXPECT_EQ(g_nDestroyed, 1);

  CCoreTestElement* pSecond = new CCoreTestElement;
  static_cast<IUnknown*>(pSecond)->AddRef();
  EXPECT_EQ(static_cast<VReferenceCountedObject*>(pSecond)->Release(), 1u);
  EXPECT_EQ(static_cast<VReferenceCountedObject*>(pSecond)->Release(), 0u);
  EXPECT_EQ(g_nDestroyed, 2);
}

TEST_F(CoreInterface, ComparisonsFollowCompareExactly) {
  // IsLess only for -1 and IsGreater only for 1, whatever else Compare answers.
  const std::tuple<int, bool, bool, bool> aCases[] = {
      {-1, false, true, false}, {0, true, false, false}, {1, false, false, true},
      {2, false, false, false}, {-7, false, false, false}};
  TComPtr<ICoreTestElement> pElement;
  pElement.Attach(new CCoreTestElement);
  // ICoreTestElement is a virtual base, and C++ allows no static_cast from a virtual base down to
  // the derived class.
  CCoreTestElement* pImpl = dynamic_cast<CCoreTestElement*>(pElement.Get());
  for (const auto& [nCompare, bEqual, bLess, bGreater] : aCases) {
    pImpl->m_nCompare = nCompare;
    // The double's Compare ignores its argument, so comparing the element with itself still yields
    // whatever nCompare was set to, for example 2, for which all three questions answer false.
    EXPECT_EQ(pElement->IsEqual(pElement.Get()), bEqual) << nCompare;
    EXPECT_EQ(pElement->IsLess(pElement.Get()), bLess) << nCompare;
    EXPECT_EQ(pElement->IsGreater(pElement.Get()), bGreater) << nCompare;
  }
  EXPECT_EQ(pElement->Clone(), nullptr);  // the root's default: not copyable
}

TEST_F(CoreInterface, ComPtrOwnershipAndSelfAssignment) {
  {
    TComPtr<ICoreTestElement> pHolder;
    pHolder.Attach(new CCoreTestElement);
    TComPtr<ICoreTestElement>& alias = pHolder;
    // The count is 1 here, so an assignment that released the old pointer before retaining the new
    // one would destroy the object and keep a dangling pointer.
    pHolder = alias;           // self-assignment from a smart pointer
    pHolder = pHolder.Get();   // and from its own raw pointer
    ASSERT_TRUE(pHolder);
    EXPECT_EQ(pHolder->GetReferenceCount(), 1);
    EXPECT_EQ(g_nDestroyed, 0);

    TComPtr<ICoreTestElement> pCopy(pHolder);
    EXPECT_EQ(pHolder->GetReferenceCount(), 2);
    // CopyOut gives the caller a reference of its own and leaves pCopy holding its own, so the
    // count goes from 2 to 3 and pOut has to be released by hand.
    ICoreTestElement* pOut = pCopy.CopyOut();
    EXPECT_EQ(pHolder->GetReferenceCount(), 3);
    pOut->Release();
    ICoreTestElement* pDetached = pCopy.Detach();  // hands the reference on
    EXPECT_FALSE(pCopy);
    EXPECT_EQ(pHolder->GetReferenceCount(), 2);
    // Moving transfers the reference without touching the count, which stays 2: pMoved and
    // pDetached.
    TComPtr<ICoreTestElement> pMoved(std::move(pHolder));
    EXPECT_FALSE(pHolder);
    pMoved = nullptr;  // drops one; pDetached still owns the last
    EXPECT_EQ(g_nDestroyed, 0);
    pDetached->Release();
    EXPECT_EQ(g_nDestroyed, 1);
  }
  // The three smart pointers were already empty when the scope closed, so their destructors must
  // not release anything again.
  EXPECT_EQ(g_nDestroyed, 1);
}

// Has the count base but no interfaces, so TTempRefPtr has to manage it without any query.
class CCoreTestRecord : public VReferenceCountedObject {
 public:
  ~CCoreTestRecord() override { ++g_nDestroyed; }
};

TEST_F(CoreInterface, TempRefPtrReleasesThroughTheCountBase) {
  {
    TTempRefPtr<CCoreTestRecord> pFirst;
    pFirst.Attach(new CCoreTestRecord);
    TTempRefPtr<CCoreTestRecord> pSecond = pFirst;
    EXPECT_EQ(pFirst->GetReferenceCount(), 2);
    pSecond = pSecond.Get();
    // Leaves pSecond as the only owner. The end of the scope then drops the last reference, which
    // the check after the block confirms.
    pFirst.Release();
    EXPECT_EQ(pSecond->GetReferenceCount(), 1);
    EXPECT_EQ(g_nDestroyed, 0);
  }
  EXPECT_EQ(g_nDestroyed, 1);
}

TEST(CoreInterfaceIds, GuidTableIsCompleteAndDistinct) {
  std::set<std::tuple<uint32_t, uint16_t, uint16_t, uint64_t>> seen;
  int nReserved = 0;
  for (int nId = kFirstInterfaceId; nId <= kLastInterfaceId; ++nId) {
    const GUID* pGuid = KGetInterfaceGuid(nId);
    ASSERT_NE(pGuid, nullptr) << nId;
    EXPECT_FALSE(*pGuid == IID_IUnknown) << nId;
    uint64_t nTail = 0;
    // Packs the eight tail bytes into one number, first byte highest, so a GUID becomes a tuple
    // that std::set can order. Bytes 1 and 2 alone would give 0x0102. The insert below reports
    // false when the same GUID was already seen.
    for (uint8_t b : pGuid->Data4) nTail = (nTail << 8) | b;
    EXPECT_TRUE(seen.insert({pGuid->Data1, pGuid->Data2, pGuid->Data3, nTail}).second) << nId;
    // A reserved id still has a GUID of its own but no name, so a null name is what marks it.
    if (!KGetInterfaceName(nId)) ++nReserved;
  }
  EXPECT_EQ(nReserved, 6);  // 25, 31, 60, 74, 97, 111
  EXPECT_STREQ(KGetInterfaceName(101), "VIVectorValue");
  EXPECT_STREQ(KGetInterfaceName(130), "VIVectorObject");
  EXPECT_EQ(KGetInterfaceGuid(-1), nullptr);
  EXPECT_EQ(KGetInterfaceGuid(163), nullptr);
}

}  // namespace

}  // namespace CoreInterfaceTest_cpp
