// Paint and style values: the paint object is held with a reference, copied deeply, released
// when replaced, and compared through the object's own comparison.

#include <gtest/gtest.h>

#include "svgdecode/tests/ValueRefDoubles.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStyleValue.h"

namespace ValuePaintTest_cpp {

namespace {

// The paint-server interface of gradient and pattern elements, for the test's stand-in.
class VIVectorPaintStyle : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 131;
};
using CTestPaintServer = TTestElement<VIVectorPaintStyle>;

TEST(ValuePaintHolding, SetPaintTakesAReferenceAndReleasesTheOldPaint) {
  auto pPaint = KMakeValue<CVectorPaintStyleValue>();
  EXPECT_EQ(pPaint->GetPaint(), nullptr);

  auto pColor = KMakeValue<CVectorColorValue>();
  ASSERT_EQ(pColor->GetReferenceCount(), 1);
  pPaint->SetPaint(pColor.Get());
  EXPECT_EQ(pPaint->GetPaint(), static_cast<VIVectorUnknown*>(pColor.Get()));
  EXPECT_EQ(pColor->GetReferenceCount(), 2);

  // The same object again: it stays alive (the reference is taken before the old one goes).
  pPaint->SetPaint(pColor.Get());
  EXPECT_EQ(pColor->GetReferenceCount(), 2);

  const int nAlive = CTestPaintServer::s_nAlive;
  {
    auto pServer = KMakeTestElement<VIVectorPaintStyle>(7);
    pPaint->SetPaint(pServer.Get());
    EXPECT_EQ(pColor->GetReferenceCount(), 1);
  }
  EXPECT_EQ(CTestPaintServer::s_nAlive, nAlive + 1);  // the value keeps it alive
  pPaint->SetPaint(nullptr);
  EXPECT_EQ(CTestPaintServer::s_nAlive, nAlive);
  EXPECT_EQ(pPaint->GetPaint(), nullptr);
}

TEST(ValuePaintCopy, CopiesHoldTheirOwnCloneOfThePaint) {
  auto pPaint = KMakeValue<CVectorPaintStyleValue>();
  auto pColor = KMakeValue<CVectorColorValue>();
  pColor->SetColorKeyword("navy");
  pPaint->SetPaint(pColor.Get());

  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pPaint->Clone());
  TComPtr<VIVectorPaintStyleValue> pClonePaint;
  pClonePaint.QueryFrom(pClone.Get());
  ASSERT_TRUE(pClonePaint);
  TComPtr<VIVectorColorValue> pCloneColor;
  pCloneColor.QueryFrom(pClonePaint->GetPaint());
  ASSERT_TRUE(pCloneColor);
  EXPECT_NE(static_cast<VIVectorColorValue*>(pColor.Get()), pCloneColor.Get());
  EXPECT_EQ(pCloneColor->GetColor(), pColor->GetColor());
  EXPECT_EQ(pClone->Compare(pPaint.Get()), 0);

  pCloneColor->SetColor(0x123456);
  EXPECT_EQ(pColor->GetColor(), 0x800000u);  // navy
  EXPECT_EQ(pClone->Compare(pPaint.Get()), 1);
  EXPECT_EQ(pPaint->Compare(pClone.Get()), 1);

  // A reference to a paint server copies the element, not the document's element itself.
  const int nAlive = CTestPaintServer::s_nAlive;
  auto pServer = KMakeTestElement<VIVectorPaintStyle>(3);
  pPaint->SetPaint(pServer.Get());
  auto pCopy = KMakeValue<CVectorPaintStyleValue>();
  pCopy->Assign(pPaint.Get());
  ASSERT_NE(pCopy->GetPaint(), nullptr);
  EXPECT_NE(pCopy->GetPaint(), static_cast<VIVectorUnknown*>(pServer.Get()));
  EXPECT_EQ(CTestPaintServer::s_nAlive, nAlive + 2);
  EXPECT_EQ(pCopy->Compare(pPaint.Get()), 0);

  // Copying an empty paint empties the copy and releases its clone.
  auto pEmpty = KMakeValue<CVectorPaintStyleValue>();
  pCopy->Assign(pEmpty.Get());
  EXPECT_EQ(pCopy->GetPaint(), nullptr);
  EXPECT_EQ(CTestPaintServer::s_nAlive, nAlive + 1);

  // A value copied from itself keeps an equal paint.
  pPaint->Assign(pPaint.Get());
  ASSERT_NE(pPaint->GetPaint(), nullptr);
  EXPECT_EQ(pPaint->GetPaint()->Compare(pServer.Get()), 0);
}

TEST(ValuePaintCompare, EmptyPaintsAreEqualAndDifferFromHeldOnes) {
  auto pEmpty1 = KMakeValue<CVectorPaintStyleValue>();
  auto pEmpty2 = KMakeValue<CVectorPaintStyleValue>();
  auto pFull = KMakeValue<CVectorPaintStyleValue>();
  auto pColor = KMakeValue<CVectorColorValue>();
  pFull->SetPaint(pColor.Get());
  EXPECT_EQ(pEmpty1->Compare(pEmpty2.Get()), 0);
  EXPECT_EQ(pEmpty1->Compare(pFull.Get()), -1);
  EXPECT_EQ(pFull->Compare(pEmpty1.Get()), -1);

  // A solid paint and a paint server are different objects.
  auto pServer = KMakeTestElement<VIVectorPaintStyle>(1);
  pEmpty2->SetPaint(pServer.Get());
  EXPECT_EQ(pFull->Compare(pEmpty2.Get()), -1);
  EXPECT_EQ(pEmpty2->Compare(pFull.Get()), -1);

  // Another kind compares -1 and is never copied from.
  EXPECT_EQ(pFull->Compare(pColor.Get()), -1);
  pFull->Assign(pColor.Get());
  EXPECT_EQ(pFull->GetPaint(), static_cast<VIVectorUnknown*>(pColor.Get()));
}

TEST(ValuePaintStyle, StyleValuesAreAllEqual) {
  auto pA = KMakeValue<CVectorStyleValue>();
  auto pB = KMakeValue<CVectorStyleValue>();
  auto pPaint = KMakeValue<CVectorPaintStyleValue>();
  EXPECT_EQ(pA->Compare(pB.Get()), 0);
  EXPECT_EQ(pA->Compare(pPaint.Get()), -1);
  EXPECT_EQ(pPaint->Compare(pA.Get()), -1);
  void* pStyle = pA->QueryInterfaceById(VIVectorStyleValue::kInterfaceId);
  ASSERT_NE(pStyle, nullptr);
  static_cast<VIVectorStyleValue*>(pStyle)->Release();
}

}  // namespace

}  // namespace ValuePaintTest_cpp
