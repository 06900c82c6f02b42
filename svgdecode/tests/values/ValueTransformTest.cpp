// The transform value: a thin layer over its transform list, copied whole and compared by its
// items, so that a value equals its own copy.

#include <gtest/gtest.h>

#include <vector>

#include "platform/KResult.h"
#include "geometry/CKPoint.h"
#include "svgdecode/tests/ValueRefDoubles.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorTransformValue.h"

namespace ValueTransformTest_cpp {

namespace {

// Checks how a transform value edits, combines, copies and compares its list of transforms.
// Translate and Scale make the items, and Map sends a point through the combined matrix, so most
// checks look at where a point lands and not at matrix entries.
CKTransform Translate(double tx, double ty) {
  CKTransform t;
  t.SetTranslate(tx, ty);
  return t;
}

CKTransform Scale(double s) {
  CKTransform t;
  t.SetScale(s, s);
  return t;
}

// TransformPoint changes the point in place, so the local copy is what is returned.
CKPoint Map(const VIVectorTransformValue& value, double x, double y) {
  CKMatrix3x3 m;
  value.GetMatrix(m);
  CKPoint p{x, y};
  m.TransformPoint(p);
  return p;
}

TEST(ValueTransformList, ItemsCombineFirstOutermost) {
  auto p = KMakeValue<CVectorTransformValue>();
  EXPECT_EQ(p->GetCount(), 0);
  CKMatrix3x3 m;
  p->GetMatrix(m);
  // An empty list maps each point to itself.
  EXPECT_TRUE(m.IsIdentity());

  p->Append(Translate(10, 0));
  p->Append(Scale(2));
  // The last item acts on the point first: 1 * 2 + 10 = 12. The other way round it would be (1 +
  // 10) * 2 = 22.
  CKPoint pt = Map(*p.Get(), 1, 1);
  EXPECT_DOUBLE_EQ(pt.x, 12);
  EXPECT_DOUBLE_EQ(pt.y, 2);

  // Folds the list into one matrix item; points must land where they did before.
  p->Consolidate();
  EXPECT_EQ(p->GetCount(), 1);
  EXPECT_EQ(p->GetAt(0).GetType(), CKTransform::kTypeMatrix);
  pt = Map(*p.Get(), 1, 1);
  EXPECT_DOUBLE_EQ(pt.x, 12);
  EXPECT_DOUBLE_EQ(pt.y, 2);

  p->InsertAt(0, Translate(0, 5));
  // Inserted at the front, the shift is applied last: 2 + 5 = 7.
  EXPECT_DOUBLE_EQ(Map(*p.Get(), 1, 1).y, 7);
  p->RemoveAt(0);
  EXPECT_DOUBLE_EQ(Map(*p.Get(), 1, 1).y, 2);
  p->Initialize(Scale(3));
  EXPECT_EQ(p->GetCount(), 1);
  EXPECT_DOUBLE_EQ(Map(*p.Get(), 1, 1).x, 3);
  p->Clear();
  EXPECT_EQ(p->GetCount(), 0);

  // The list's index checks pass through unchanged.
  EXPECT_THROW(p->GetAt(0), CKException);
  EXPECT_THROW(p->RemoveAt(0), CKException);
}

TEST(ValueTransformCopy, CopiesAreIndependentAndEqual) {
  auto p = KMakeValue<CVectorTransformValue>();
  p->Append(Translate(10, 0));
  p->Append(Scale(2));
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(p->Clone());
  TComPtr<VIVectorTransformValue> pCopy;
  pCopy.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(pCopy->GetCount(), 2);
  EXPECT_EQ(pClone->Compare(p.Get()), 0);
  EXPECT_EQ(p->Compare(p.Get()), 0);

  pCopy->SetAt(1, Scale(4));
  // The copy now gives 1 * 4 + 10 = 14, while the source stays at 12.
  EXPECT_DOUBLE_EQ(Map(*pCopy.Get(), 1, 1).x, 14);
  EXPECT_DOUBLE_EQ(Map(*p.Get(), 1, 1).x, 12);

  p->Assign(p.Get());
  EXPECT_EQ(p->GetCount(), 2);

  // Another kind: nothing copied, -1 both ways.
  auto pReal = KMakeValue<CVectorRealValue>();
  p->Assign(pReal.Get());
  EXPECT_EQ(p->GetCount(), 2);
  EXPECT_EQ(p->Compare(pReal.Get()), -1);
  EXPECT_EQ(pReal->Compare(p.Get()), -1);
}

TEST(ValueTransformCompare, ItemsDecideWithinTolerance) {
  struct SCase {
    const char* pszWhat;
    std::vector<CKTransform> a;
    std::vector<CKTransform> b;
    int nExpected;
  };
  CKTransform translateX;  // one argument: translate(90)
  // It moves points just as translate(90, 0) does, but has one argument instead of two, which is
  // enough to make it sort first.
  translateX.Set(CKTransform::kTypeTranslate, {90});
  const SCase aCases[] = {
      {"same single item", {Translate(1, 2)}, {Translate(1, 2)}, 0},
      {"within 1e-6", {Translate(1, 2)}, {Translate(1.0000004, 2)}, 0},
      {"argument differs", {Translate(1, 2)}, {Translate(1.00001, 2)}, -1},
      {"fewer items first", {Translate(1, 2)}, {Translate(1, 2), Scale(2)}, -1},
      {"type before arguments", {Translate(5, 5)}, {Scale(1)}, -1},
      {"argument count", {translateX}, {Translate(90, 0)}, -1},
      {"both empty", {}, {}, 0},
  };
  auto pA = KMakeValue<CVectorTransformValue>();
  auto pB = KMakeValue<CVectorTransformValue>();
  for (const SCase& c : aCases) {
    // Both values are reused for each row, so the items of the previous row must go first.
    pA->Clear();
    pB->Clear();
    for (const CKTransform& t : c.a) pA->Append(t);
    for (const CKTransform& t : c.b) pB->Append(t);
    EXPECT_EQ(pA->Compare(pB.Get()), c.nExpected) << c.pszWhat;
    // A swapped comparison flips the sign, so these lists have a real order.
    EXPECT_EQ(pB->Compare(pA.Get()), -c.nExpected) << c.pszWhat;
  }
}

}  // namespace

}  // namespace ValueTransformTest_cpp
