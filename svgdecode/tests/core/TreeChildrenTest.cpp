// Child lists and parent links.

#include "TreeTestSupport.h"

namespace TreeChildrenTest_cpp {

using namespace tree_test;

namespace {

class TreeChildren : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    m_parent = MakeElement(52);
    for (int i = 0; i < 3; ++i) {
      m_children.push_back(MakeElement(69 + i));
      Link(m_parent.Get(), m_children.back().Get());
    }
  }
  VIVectorObject* Child(int i) { return m_children[i].Get(); }

  TComPtr<VIVectorObject> m_parent;
  std::vector<TComPtr<VIVectorObject>> m_children;
};

TEST_F(TreeChildren, InsertAtTheEndAppendsAndPastItRefuses) {
  TComPtr<VIVectorObject> extra = MakeElement(52);
  EXPECT_EQ(m_parent->InsertChildAt(4, extra.Get()), 101);
  EXPECT_EQ(extra->GetReferenceCount(), 1);  // no reference taken
  EXPECT_EQ(m_parent->InsertChildAt(-1, extra.Get()), 101);
  EXPECT_EQ(m_parent->InsertChildAt(3, extra.Get()), 0);
  EXPECT_EQ(m_parent->GetChildCount(), 4);
  EXPECT_EQ(m_parent->IndexOfChild(extra.Get()), 3);
  EXPECT_EQ(m_parent->InsertChildAt(0, extra.Get()), 0);
  EXPECT_EQ(extra->GetReferenceCount(), 3);
  EXPECT_EQ(m_parent->IndexOfChild(extra.Get()), 0);  // the first of two
  EXPECT_EQ(m_parent->GetNextChild(extra.Get()), Child(0));
}

TEST_F(TreeChildren, RemovingOutsideTheListChangesNothing) {
  EXPECT_EQ(m_parent->RemoveChildAt(5), 0);
  EXPECT_EQ(m_parent->RemoveChildAt(-1), 0);
  EXPECT_EQ(m_parent->GetChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Child(i)->GetReferenceCount(), 2);
  EXPECT_FALSE(m_parent->DetachChildAt(3));
  EXPECT_EQ(m_parent->RemoveChild(m_parent.Get()), 101);
  EXPECT_EQ(m_parent->ReplaceChildAt(3, Child(0)), 101);
  EXPECT_EQ(m_parent->ClearRange(2, 2), 101);
  EXPECT_TRUE(m_parent->HasChildAt(2));  // emptied, still inside the count
  EXPECT_FALSE(m_parent->HasChildAt(3));
  Child(2)->Release();  // the reference that ClearRange handed over
}

TEST_F(TreeChildren, NavigationByChildAndType) {
  EXPECT_EQ(m_parent->GetNextChild(nullptr), Child(0));
  EXPECT_EQ(m_parent->GetNextChild(Child(1)), Child(2));
  EXPECT_EQ(m_parent->GetNextChild(Child(2)), nullptr);
  EXPECT_EQ(m_parent->GetNextChild(m_parent.Get()), Child(0));  // not a child
  EXPECT_EQ(m_parent->GetPreviousChild(Child(0)), nullptr);
  EXPECT_EQ(m_parent->GetPreviousChild(Child(2)), Child(1));
  EXPECT_EQ(m_parent->GetPreviousChild(m_parent.Get()), nullptr);
  EXPECT_EQ(m_parent->FindChildByType(70), Child(1));
  EXPECT_EQ(m_parent->FindChildByType(52), nullptr);
  TComPtr<VIVectorObject> out;
  m_parent->GetChildAt(out, 3);
  EXPECT_FALSE(out);
  TComPtr<VIVectorObject> parent;
  Child(1)->GetParent(parent);
  EXPECT_EQ(parent.Get(), m_parent.Get());
}

TEST_F(TreeChildren, ReplaceReleasesOnceAndDetachHandsTheReferenceOut) {
  TComPtr<VIVectorObject> extra = MakeElement(52);
  EXPECT_EQ(m_parent->ReplaceChildAt(1, extra.Get()), 0);
  EXPECT_EQ(Child(1)->GetReferenceCount(), 1);
  EXPECT_EQ(extra->GetReferenceCount(), 2);
  TComPtr<VIVectorObject> detached = m_parent->DetachChildAt(0);
  EXPECT_EQ(detached.Get(), Child(0));
  EXPECT_EQ(Child(0)->GetReferenceCount(), 2);  // the test's and the detached one
  EXPECT_EQ(m_parent->GetChildCount(), 2);
  EXPECT_EQ(m_parent->IndexOfChild(Child(2)), 1);  // the gap is closed
  m_parent->RemoveAllChildren();
  EXPECT_EQ(extra->GetReferenceCount(), 1);
  EXPECT_EQ(m_parent->GetChildCount(), 0);
}

TEST_F(TreeChildren, ComparesByCountThenChildByChild) {
  TComPtr<VIVectorObject> two = MakeElement(52);
  Link(two.Get(), MakeElement(69).Get());
  Link(two.Get(), MakeElement(70).Get());
  EXPECT_EQ(two->Compare(m_parent.Get()), -1);
  EXPECT_EQ(m_parent->Compare(two.Get()), 1);
  Link(two.Get(), MakeElement(72).Get());  // third child of another type
  EXPECT_EQ(m_parent->Compare(two.Get()), -1);
  EXPECT_EQ(two->Compare(m_parent.Get()), -1);
}

TEST_F(TreeChildren, AssignClonesChildrenUnderTheNewParent) {
  TComPtr<VIVectorObject> grandchild = MakeElement(12);
  Link(Child(1), grandchild.Get());
  TComPtr<VIVectorObject> copy = m_parent->CloneObject();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetReferenceCount(), 1);
  ASSERT_EQ(copy->GetChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    TComPtr<VIVectorObject> clone, parent;
    copy->GetChildAt(clone, i);
    EXPECT_NE(clone.Get(), Child(i));
    clone->GetParent(parent);
    EXPECT_EQ(parent.Get(), copy.Get());
  }
  TComPtr<VIVectorObject> clonedChild, clonedGrandchild, parent;
  copy->GetChildAt(clonedChild, 1);
  clonedChild->GetChildAt(clonedGrandchild, 0);
  clonedGrandchild->GetParent(parent);
  EXPECT_EQ(parent.Get(), clonedChild.Get());
  EXPECT_EQ(copy->Compare(m_parent.Get()), 0);
}

// Whatever outlives its tree (a child held by a palette, a copy that took the original's
// parent, a child whose link outlived its removal) reads as a root, never a freed parent: it
// can still be copied and asked for its inherited style.
TEST_F(TreeChildren, ElementsThatOutliveTheirParentReadAsRoots) {
  TComPtr<VIVectorObject> grandchild = MakeElement(12);
  Link(Child(1), grandchild.Get());
  TComPtr<VIVectorObject> copyOfChild = Child(0)->CloneObject();
  TComPtr<VIVectorObject> removed = m_children[2];
  m_parent->RemoveChild(removed.Get());  // the link to the parent stays, as the undo steps expect
  TComPtr<VIVectorObject> parent;
  copyOfChild->GetParent(parent);
  EXPECT_EQ(parent.Get(), m_parent.Get());
  removed->GetParent(parent);
  EXPECT_EQ(parent.Get(), m_parent.Get());

  parent.Release();
  g_nElementsDestroyed = 0;
  m_parent.Release();
  EXPECT_EQ(g_nElementsDestroyed, 1);  // only the parent: each child is held here
  for (VIVectorObject* pHeld : {Child(0), Child(1), removed.Get(), copyOfChild.Get()}) {
    pHeld->GetParent(parent);
    EXPECT_FALSE(parent);
    TComPtr<VIVectorObject> copy = pHeld->CloneObject();
    ASSERT_TRUE(copy);
    copy->GetParent(parent);
    EXPECT_FALSE(parent);
    SVectorStyleTable style;
    pHeld->CollectInheritedStyle(style);
  }
  grandchild->GetParent(parent);
  EXPECT_EQ(parent.Get(), Child(1));  // its parent lives on: the link is unchanged

  // A new parent is named as before, and forgotten in turn.
  TComPtr<VIVectorObject> other = MakeElement(52);
  Link(other.Get(), Child(0));
  Child(0)->GetParent(parent);
  EXPECT_EQ(parent.Get(), other.Get());
  other->RemoveAllChildren();
  parent.Release();
  other.Release();
  Child(0)->GetParent(parent);
  EXPECT_FALSE(parent);
}

TEST_F(TreeChildren, ReleasingTheRootFreesTheSubtree) {
  Link(Child(0), MakeElement(12).Get());
  m_children.clear();
  g_nElementsDestroyed = 0;
  m_parent.Release();
  EXPECT_EQ(g_nElementsDestroyed, 5);
}

// A chain far deeper than any stack could hold one destructor call per level: every level is
// gone when the last release returns.
TEST_F(TreeChildren, ReleasingAVeryDeepTreeDoesNotNestOneCallPerLevel) {
  constexpr int kLevels = 200000;
  m_children.clear();
  VIVectorObject* pParent = m_parent.Get();
  for (int i = 0; i < kLevels; ++i) {
    TComPtr<VIVectorObject> child = MakeElement(52);
    Link(pParent, child.Get());
    pParent = child.Get();  // the parent's list holds it
  }
  g_nElementsDestroyed = 0;
  m_parent.Release();
  EXPECT_EQ(g_nElementsDestroyed, kLevels + 4);
}

// A new element keeps no slots for children it does not have.
TEST_F(TreeChildren, ChildListsStartEmptyAndGrowByDoubling) {
  TComPtr<VIVectorObject> leaf = MakeElement(52);
  EXPECT_FALSE(leaf->IsWithinCapacity(0));
  for (int i = 0; i < 5; ++i) Link(leaf.Get(), MakeElement(69).Get());
  EXPECT_TRUE(leaf->IsWithinCapacity(7));  // 4 slots, then 8
  EXPECT_FALSE(leaf->IsWithinCapacity(8));
}

}  // namespace

// A walk by GetNextChild passes every slot once and ends, also when the list holds a child twice
// (the lookup alone would go back to its first slot forever); a walk started again starts over.
TEST_F(TreeChildren, AWalkPassesEachSlotOnceAndEnds) {
  ASSERT_EQ(m_parent->AppendChild(Child(0)), 0);
  ASSERT_EQ(m_parent->InsertChildAt(2, Child(1)), 0);
  const std::vector<VIVectorObject*> expected = {Child(0), Child(1), Child(1), Child(2), Child(0)};
  for (int nPass = 0; nPass < 2; ++nPass) {
    std::vector<VIVectorObject*> walked;
    for (VIVectorObject* p = m_parent->GetNextChild(nullptr); p && walked.size() < 10; p = m_parent->GetNextChild(p))
      walked.push_back(p);
    EXPECT_EQ(walked, expected) << "pass " << nPass;
  }
  // A question about a child outside a walk still answers the child after its first slot.
  EXPECT_EQ(m_parent->GetNextChild(Child(2)), Child(0));
  EXPECT_EQ(m_parent->GetNextChild(Child(1)), Child(1));
  EXPECT_EQ(m_parent->RemoveChildAt(4), 0);
  EXPECT_EQ(m_parent->RemoveChildAt(2), 0);
}

}  // namespace TreeChildrenTest_cpp
