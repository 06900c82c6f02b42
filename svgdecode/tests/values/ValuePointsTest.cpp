/*
 * Checks values that hold a sequence: points stored as nodes, lists of numbers, integers, lengths
 * and coordinates, and a dash array that refers to a number list. The tests fill a value, compare
 * it with a second one and then change one side, because a copy must not share its contents with
 * its source. Number lists store plain numbers, while length and coordinate lists store counted
 * element objects, so those tests also follow who holds a reference. Values of different kinds do
 * not compare as equal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/base/TComPtr.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDashArrayValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace ValuePointsTest_cpp {

namespace {

// The returned pointer holds the new object's reference. In an expression such as Make<T>().Get()
// the object lives until the end of the full statement, so the raw pointer must not be kept beyond
// it.
template <class T>
TComPtr<T> Make() {
  TComPtr<T> p;
  p.Attach(new T);
  return p;
}

TEST(PointsValue, AddPointsBuildsStraightSubpaths) {
  auto points = Make<CVectorPointsValue>();
  EXPECT_EQ(0, points->AddPoints({{0, 0}, {10, 0}}));  // no list yet: nothing
  points->SetNodes(new CVectorNodeCollection);
  ASSERT_EQ(0, points->AddPoints({{0, 0}, {10, 0}, {10, 10}}));
  CVectorNodeCollection& nodes = *points->GetNodes();
  ASSERT_EQ(3, nodes.GetCount());
  EXPECT_EQ(kNodeTypeStart, nodes.GetNode(0)->m_nType);
  EXPECT_EQ(kNodeTypeCurve, nodes.GetNode(1)->m_nType);
  EXPECT_EQ(kNodeTypeCurve, nodes.GetNode(2)->m_nType);
  EXPECT_EQ(0x100u, nodes.GetNode(2)->m_nFlags);

  std::vector<int> kinds;
  SNodeSegmentCursor cursor;
  ASSERT_TRUE(points->BeginSegments(cursor));
  // NextSegment fills seg and tells whether more follow, so the last segment arrives together with
  // false. Storing the kind before the loop condition is tested keeps that segment. The limit of
  // 10 bounds a walk that would not end.
  for (bool more = true; more && kinds.size() < 10;) {
    SNodeSegment seg;
    more = points->NextSegment(cursor, seg);
    kinds.push_back(seg.nKind);
  }
  EXPECT_EQ((std::vector<int>{kNodeSegmentMove, kNodeSegmentLine, kNodeSegmentLine}), kinds);

  // A further AddPoints does not extend the earlier line; it opens a new subpath in the same list,
  // with its own start node.
  ASSERT_EQ(0, points->AddPoints({{20, 20}}));
  EXPECT_EQ(kNodeTypeStart, nodes.GetNode(3)->m_nType);
  std::vector<CKPoint> out{{-1, -1}};
  // GetPoints appends to the vector and keeps what is there: 1 + 4 = 5 entries, so out[3] is node
  // 2 and out[4] is node 3.
  points->GetPoints(out);
  ASSERT_EQ(5u, out.size());
  EXPECT_DOUBLE_EQ(-1, out[0].x);
  EXPECT_DOUBLE_EQ(10, out[3].y);
  EXPECT_DOUBLE_EQ(20, out[4].x);

  CKMatrix3x3 m;
  m.Translate(5, 0);
  EXPECT_EQ(0, points->Transform(m));
  EXPECT_DOUBLE_EQ(25, nodes.GetNode(3)->m_ptAnchor.x);
  // The handles must move with the anchor, 20 + 5 = 25, or the straight segments would bend.
  EXPECT_DOUBLE_EQ(25, nodes.GetNode(3)->m_ptIncoming.x);
}

TEST(PointsValue, CompareAndCopy) {
  auto a = Make<CVectorPointsValue>();
  auto b = Make<CVectorPointsValue>();
  EXPECT_EQ(0, a->Compare(b.Get()));
  a->SetNodes(new CVectorNodeCollection);
  a->AddPoints({{1, 2}, {3, 4}});
  EXPECT_EQ(-1, a->Compare(b.Get()));
  // A value without a list gives -1 in both directions, so the result is an order only when both
  // sides have one.
  EXPECT_EQ(-1, b->Compare(a.Get()));
  b->Assign(a.Get());
  ASSERT_NE(nullptr, b->GetNodes());
  EXPECT_NE(a->GetNodes(), b->GetNodes());
  EXPECT_EQ(0, a->Compare(b.Get()));
  // Node 1 now has x = 9 in b and still 3 in a, which shows that the nodes are separate and gives
  // opposite signs.
  b->GetNodes()->GetNode(1)->m_ptAnchor.x = 9;
  EXPECT_EQ(-1, a->Compare(b.Get()));
  EXPECT_EQ(1, b->Compare(a.Get()));
}

TEST(NumberLists, CompareWithinTolerance) {
  // 3 and 3.0000005 differ by 5e-7, which is within the tolerance. A list that matches the start
  // of a longer one sorts before it; otherwise the first differing number decides, here 5 against
  // 4.
  struct { std::vector<double> a, b; int nResult; } cases[] = {
      {{1, 2, 3}, {1, 2, 3.0000005}, 0},
      {{1, 2}, {1, 2, 3}, -1},
      {{1, 5}, {1, 4}, 1},
      {{}, {}, 0},
  };
  for (const auto& c : cases) {
    auto a = Make<CVectorListOfNumbersValue>();
    auto b = Make<CVectorListOfNumbersValue>();
    for (double d : c.a) a->InsertAt(a->GetCount(), d);
    for (double d : c.b) b->InsertAt(b->GetCount(), d);
    EXPECT_EQ(c.nResult, a->Compare(b.Get()));
  }
  auto ints = Make<CVectorListOfIntegersValue>();
  auto other = Make<CVectorListOfIntegersValue>();
  ints->SetSize(2);
  other->SetSize(2);
  ints->SetAt(0, 1);
  ints->SetAt(1, 2);
  other->SetAt(0, 1);
  other->SetAt(1, 3);
  EXPECT_EQ(-1, ints->Compare(other.Get()));
  EXPECT_EQ(-1, ints->Compare(Make<CVectorListOfNumbersValue>().Get()));  // another kind
}

TEST(NumberLists, InsertRemoveAndOutOfRange) {
  auto list = Make<CVectorListOfNumbersValue>();
  list->SetSize(2);
  list->SetAt(0, 1);
  list->SetAt(1, 2);
  // Inserting past the end fills the slots between with zeros: index 5 on two numbers leaves 0 at
  // 2, 3 and 4 and gives a count of 6.
  list->InsertAt(5, 2.5);
  ASSERT_EQ(6, list->GetCount());
  const double want[] = {1, 2, 0, 0, 0, 2.5};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(want[i], list->GetAt(i));
  list->InsertAt(1, 7);
  EXPECT_DOUBLE_EQ(7, list->GetAt(1));
  // RemoveAt returns the number it takes out and moves the later ones down, which undoes the
  // insertion.
  EXPECT_DOUBLE_EQ(7, list->RemoveAt(1));
  EXPECT_EQ(6, list->GetCount());
  // Indices outside the list change nothing.
  EXPECT_DOUBLE_EQ(0, list->GetAt(6));
  // An index outside the list yields 0, which is also a valid entry, so a caller has to check the
  // index and not the result.
  EXPECT_DOUBLE_EQ(0, list->RemoveAt(-1));
  // SetAt does not grow the list, unlike InsertAt with an index past the end.
  list->SetAt(99, 1);
  list->InsertAt(-1, 1);
  EXPECT_EQ(6, list->GetCount());
  auto copy = Make<CVectorListOfNumbersValue>();
  copy->Assign(list.Get());
  EXPECT_EQ(0, copy->Compare(list.Get()));
}

// Keeps the value factory in place for the whole test body. A fatal failure in SetUp keeps that
// body from running.
class LengthLists : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, CVectorValueFactory::Create()); }
  void TearDown() override { CVectorValueFactory::Destroy(); }
};

TEST_F(LengthLists, ElementsCompareByContent) {
  auto a = Make<CVectorListOfCoordinatesValue>();
  auto b = Make<CVectorListOfCoordinatesValue>();
  // AppendLength returns the index of the new element, 0 and then 1.
  ASSERT_EQ(0, a->AppendLength(CKLength(5, kUnitNone)));
  ASSERT_EQ(1, a->AppendLength(CKLength(7, kUnitNone)));
  b->AppendLength(CKLength(5, kUnitNone));
  b->AppendLength(CKLength(7, kUnitNone));
  EXPECT_EQ(0, a->Compare(b.Get()));  // separate element objects of the same content
  EXPECT_EQ(0, a->Compare(a.Get()));
  b->AppendLength(CKLength(1, kUnitNone));
  EXPECT_EQ(-1, a->Compare(b.Get()));
  EXPECT_EQ(1, b->Compare(a.Get()));
  b->RemoveAt(2);
  // Growing by SetSize adds a slot without an element. Both lists then have three slots, so the
  // count cannot explain the difference.
  b->SetSize(3);  // an empty slot differs from an element
  a->AppendLength(CKLength(1, kUnitNone));
  EXPECT_NE(0, a->Compare(b.Get()));
  b->SetSize(2);
  TComPtr<VIVectorCoordinateValue> second;
  // GetAt hands out a reference to the list's own element, and Attach takes that reference over.
  // SetLength therefore changes b in place, from 7 to 8.
  second.Attach(b->GetAt(1));
  second->SetLength(CKLength(8, kUnitNone));
  // Back to two slots, so that only 7 against 8 can make the lists differ.
  a->SetSize(2);
  EXPECT_NE(0, a->Compare(b.Get()));

  auto copy = Make<CVectorListOfCoordinatesValue>();
  copy->Assign(a.Get());
  ASSERT_EQ(2, copy->GetCount());
  EXPECT_EQ(0, copy->Compare(a.Get()));  // new element objects, same content
  TComPtr<VIVectorCoordinateValue> first, copied;
  first.Attach(a->GetAt(0));
  copied.Attach(copy->GetAt(0));
  ASSERT_TRUE(first && copied);
  EXPECT_NE(first.Get(), copied.Get());
  EXPECT_EQ(0, first->Compare(copied.Get()));

  EXPECT_EQ(nullptr, a->GetAt(2));
  // Index 2 is just past the end of a two-element list and is ignored.
  a->RemoveAt(2);
  EXPECT_EQ(2, a->GetCount());
  a->RemoveAt(0);
  ASSERT_EQ(1, a->GetCount());
  TComPtr<VIVectorCoordinateValue> now;
  now.Attach(a->GetAt(0));
  EXPECT_DOUBLE_EQ(7, now->GetValue());
}

TEST_F(LengthLists, SetAtAndAddHoldTheirOwnReferences) {
  auto lengths = Make<CVectorListOfLengthsValue>();
  auto element = Make<CVectorLengthValue>();
  element->SetLength(CKLength(3, kUnitNone));
  EXPECT_EQ(0, lengths->Add(element.Get()));
  EXPECT_EQ(-1, lengths->Add(nullptr));
  lengths->SetSize(3);
  // The same element now sits in slots 0 and 2. Clearing slot 0 and shrinking to one slot take it
  // out of the list again.
  lengths->SetAt(2, element.Get());
  lengths->SetAt(0, nullptr);
  lengths->SetSize(1);
  lengths.Release();  // the element outlives the list: it still holds our reference
  EXPECT_DOUBLE_EQ(3, element->GetValue());
}

TEST(DashArray, CopyHoldsASeparateList) {
  auto numbers = Make<CVectorListOfNumbersValue>();
  numbers->InsertAt(0, 5);
  numbers->InsertAt(1, 3);
  auto dash = Make<CVectorDashArrayValue>();
  auto empty = Make<CVectorDashArrayValue>();
  EXPECT_EQ(0, dash->Compare(empty.Get()));
  dash->SetValue(numbers.Get());
  // SetValue keeps the very list it is given, so later edits to numbers would show through dash;
  // Assign below makes a new list instead.
  EXPECT_EQ(numbers.Get(), dash->GetValue());
  EXPECT_EQ(-1, dash->Compare(empty.Get()));
  auto copy = Make<CVectorDashArrayValue>();
  copy->Assign(dash.Get());
  auto* pList = dynamic_cast<CVectorListOfNumbersValue*>(copy->GetValue());
  ASSERT_NE(nullptr, pList);
  EXPECT_NE(numbers.Get(), pList);
  EXPECT_EQ(0, copy->Compare(dash.Get()));
  pList->SetAt(0, 6);
  EXPECT_DOUBLE_EQ(5, numbers->GetAt(0));
  // The copy now starts with 6 and the source still with 5, so the copy sorts after it.
  EXPECT_EQ(1, copy->Compare(dash.Get()));
}

TEST(ListKinds, CreatedByTheValueFactory) {
  ASSERT_EQ(0, CVectorValueFactory::Create());
  for (VectorValueType nType : {40, 69, 70, 71, 72, 81}) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, nType);
    ASSERT_TRUE(value) << nType;
    EXPECT_EQ(nType, value->GetValueType());
  }
  CVectorValueFactory::Destroy();
}

}  // namespace

}  // namespace ValuePointsTest_cpp
