/*
 * Checks CKTransform items, which hold a type with its arguments, and CKTransformList, which
 * multiplies its items into one matrix. The first item is the outermost, so a point meets the last
 * item first. The list tests edit a list and then map a sample point, which shows whether
 * GetMatrix follows insertions, removals and changes made in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/KResult.h"
#include "geometry/CKTransformList.h"

namespace {

CKPoint Map(const CKMatrix3x3& m, CKPoint p) {
  m.TransformPoint(p);
  return p;
}

void ExpectPoint(double x, double y, const CKPoint& p) {
  EXPECT_NEAR(x, p.x, 1e-9);
  EXPECT_NEAR(y, p.y, 1e-9);
}

CKMatrix3x3 MatrixOf(const CKTransform& t) {
  CKMatrix3x3 m;
  t.ToMatrix(m);
  return m;
}

void ExpectThrowsMemoryException(const std::function<void()>& f) {
  try {
    f();
    // Reached when f returns normally; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const CKException& e) {
    EXPECT_EQ(kResultOutOfMemory, e.GetErrorCode());
  }
}

}  // namespace

TEST(CKTransform, ItemsBecomeMatrices) {
  CKTransform t;
  EXPECT_EQ(CKTransform::kTypeMatrix, t.GetType());
  ExpectPoint(3, 4, Map(MatrixOf(t), {3, 4}));

  // A missing second argument means 0 for a translation, but for the scale below it repeats the
  // first, so (1, 2) becomes (2, 4).
  ASSERT_TRUE(t.Set(CKTransform::kTypeTranslate, {10}));
  ExpectPoint(11, 1, Map(MatrixOf(t), {1, 1}));
  ASSERT_TRUE(t.Set(CKTransform::kTypeScale, {2}));
  ExpectPoint(2, 4, Map(MatrixOf(t), {1, 2}));
  // Relative to the centre, (20, 10) is (10, 0). A quarter turn makes it (0, 10), and adding the
  // centre back gives (10, 20).
  t.SetRotateAbout(90, 10, 10);
  ExpectPoint(10, 20, Map(MatrixOf(t), {20, 10}));
  t.SetSkewY(45);
  ExpectPoint(2, 2, Map(MatrixOf(t), {2, 0}));
  // The six arguments fill the matrix column by column, so 2 lands in row 1, column 0;
  // GetArguments returns them in the same order.
  ASSERT_TRUE(t.Set(CKTransform::kTypeMatrix, {1, 2, 3, 4, 5, 6}));
  const CKMatrix3x3 m = MatrixOf(t);
  EXPECT_EQ(2, m.Get(1, 0));
  EXPECT_EQ(3, m.Get(0, 1));
  EXPECT_EQ(6, m.Get(1, 2));

  const CKTransform fromMatrix(m);
  std::vector<double> args;
  fromMatrix.GetArguments(args);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6}), args);
}

TEST(CKTransform, SetRefusesBadTypesAndCounts) {
  struct SCase { int nType; std::vector<double> args; bool bOk; };
  // The count must suit the type: type 4 accepts three arguments but not two. Types 0 and 7 are
  // refused as such.
  const SCase cases[] = {
      {4, {30, 1}, false}, {1, {1, 0, 0, 1, 0}, false}, {0, {1}, false}, {7, {1}, false},
      {5, {}, false},      {2, {1, 2, 3}, false},       {4, {30, 1, 2}, true}, {6, {10}, true},
  };
  for (const SCase& c : cases) {
    CKTransform t;
    // Gives the item a known state, so a refused Set can be shown to keep the old type and
    // arguments.
    t.SetTranslate(7, 8);
    EXPECT_EQ(c.bOk, t.Set(c.nType, c.args)) << c.nType << " with " << c.args.size();
    std::vector<double> args;
    t.GetArguments(args);
    if (c.bOk) {
      EXPECT_EQ(c.nType, t.GetType());
      EXPECT_EQ(c.args, args);
    } else {
      EXPECT_EQ(CKTransform::kTypeTranslate, t.GetType());
      EXPECT_EQ((std::vector<double>{7, 8}), args);
    }
  }
}

TEST(CKTransformList, FirstItemIsOutermost) {
  CKTransformList list;
  EXPECT_EQ(0, list.GetCount());
  EXPECT_TRUE(list.GetMatrix().IsIdentity());
  CKTransform t, s;
  t.SetTranslate(10, 0);
  s.SetScale(2, 2);
  list.Append(t);
  list.Append(s);
  // The scale gives (2, 2), then the translation adds 10 to x.
  ExpectPoint(12, 2, Map(list.GetMatrix(), {1, 1}));

  list.InsertAt(0, s);  // scale(2) translate(10, 0) scale(2)
  ExpectPoint(24, 4, Map(list.GetMatrix(), {1, 1}));
  list.RemoveAt(2);  // scale(2) translate(10, 0)
  ExpectPoint(22, 2, Map(list.GetMatrix(), {1, 1}));
  list.SetAt(0, t);  // translate(10, 0) translate(10, 0)
  ExpectPoint(21, 1, Map(list.GetMatrix(), {1, 1}));

  const CKMatrix3x3 before = list.GetMatrix();
  list.Consolidate();
  ASSERT_EQ(1, list.GetCount());
  EXPECT_EQ(CKTransform::kTypeMatrix, list.GetAt(0).GetType());
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(before.GetElements()[i], list.GetMatrix().GetElements()[i]);

  CKTransformList copy;
  copy.Append(s);
  // Assignment replaces the scale already in copy instead of adding to it.
  copy = list;
  EXPECT_EQ(1, copy.GetCount());
  ExpectPoint(21, 1, Map(copy.GetMatrix(), {1, 1}));

  list.Initialize(s);
  EXPECT_EQ(1, list.GetCount());
  ExpectPoint(2, 2, Map(list.GetMatrix(), {1, 1}));
  list.Clear();
  EXPECT_EQ(0, list.GetCount());
  EXPECT_TRUE(list.GetMatrix().IsIdentity());
}

TEST(CKTransformList, GrowsBy256AndChecksIndices) {
  CKTransformList list;
  EXPECT_EQ(256, list.GetCapacity());
  CKTransform t;
  t.SetTranslate(1, 0);
  // The 257th item no longer fits the initial 256 slots, so the capacity grows by another 256.
  for (int i = 0; i < 257; ++i) list.Append(t);
  EXPECT_EQ(512, list.GetCapacity());
  EXPECT_EQ(257, list.GetCount());
  ExpectPoint(257, 0, Map(list.GetMatrix(), {0, 0}));

  // An item changed in place through GetAt, then an append: the matrix takes the change in.
  list.GetAt(0).SetTranslate(101, 0);
  list.Append(t);
  // 101 comes from the changed item, 256 from the other old ones and 1 from the appended one.
  ExpectPoint(358, 0, Map(list.GetMatrix(), {0, 0}));
  list.RemoveAt(257);

  // With 257 items the last valid index is 256. Refused calls must leave the count as it was.
  ExpectThrowsMemoryException([&] { list.GetAt(257); });
  ExpectThrowsMemoryException([&] { list.RemoveAt(257); });
  ExpectThrowsMemoryException([&] { list.InsertAt(-2, t); });
  ExpectThrowsMemoryException([&] { list.SetAt(-1, t); });
  EXPECT_EQ(257, list.GetCount());

  CKTransform s;
  s.SetScale(3, 3);
  // For an insertion an index equal to the count is valid and puts the item at the end.
  list.InsertAt(257, s);
  EXPECT_EQ(CKTransform::kTypeScale, list.GetAt(257).GetType());

  // Inserting one of the list's own items at the front copies it before the items move.
  list.InsertAt(0, list.GetAt(257));
  EXPECT_EQ(CKTransform::kTypeScale, list.GetAt(0).GetType());
  EXPECT_EQ(CKTransform::kTypeScale, list.GetAt(258).GetType());
}
