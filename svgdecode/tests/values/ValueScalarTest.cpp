// Flag, stub, preserveAspectRatio and numeric values: what they hold, how they copy and compare,
// and that a value of another kind is never copied from and always compares -1.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/tests/ValueRefDoubles.h"

namespace ValueScalarTest_cpp {

namespace {

// Covers the value kinds that hold one flag, text, number or length. The tests build values with
// KMakeValue, set them, then check what Compare, Assign, Clone and the interface queries give
// back. Comparisons are mostly run in both directions, because -1 has two meanings: "less", where
// the swapped call gives 1, and "unequal or of another kind", where the swapped call gives -1 too.
// Anything that sorts these values has to keep the two apart.
TEST(ValueScalarFlags, FalseOrdersBeforeTrueAndFlagKindsNeverMeet) {
  auto pFalse = KMakeValue<CVectorBoolValue>();
  auto pNew = KMakeValue<CVectorBoolValue>();
  // A new bool starts as true; the comparisons below rely on it, since pNew is never set.
  EXPECT_TRUE(pNew->GetValue());
  pFalse->SetValue(false);
  EXPECT_EQ(pFalse->Compare(pNew.Get()), -1);
  EXPECT_EQ(pNew->Compare(pFalse.Get()), 1);

  auto pInherit = KMakeValue<CVectorInheritValue>();
  auto pInherit2 = KMakeValue<CVectorInheritValue>();
  auto pNone = KMakeValue<CVectorNoneValue>();
  EXPECT_TRUE(pInherit->GetValue());
  EXPECT_TRUE(pNone->GetValue());
  EXPECT_EQ(pInherit->Compare(pInherit2.Get()), 0);
  // Both flags read true, yet the result is -1 in both directions: the kind is checked before the
  // flag.
  EXPECT_EQ(pInherit->Compare(pNone.Get()), -1);
  EXPECT_EQ(pNone->Compare(pInherit.Get()), -1);
  // A true bool is no inherit value, whatever the flags say.
  EXPECT_EQ(pNew->Compare(pInherit.Get()), -1);

  // Neither answers another flag kind's interface, nor the keyword interface.
  EXPECT_EQ(pNone->QueryInterfaceById(VIVectorInheritValue::kInterfaceId), nullptr);
  // A successful query hands out a reference the caller must release. Null is expected here, so
  // there is nothing to give back.
  EXPECT_EQ(pInherit->QueryInterfaceById(47), nullptr);
}

TEST(ValueScalarFlags, CopyingFromAnotherKindCopiesNothing) {
  auto pBool = KMakeValue<CVectorBoolValue>();
  // The none value reads true, so the bool is set to false first; a flag copied by mistake would
  // then show.
  pBool->SetValue(false);
  auto pNone = KMakeValue<CVectorNoneValue>();
  // Assign returns its target even when it copied nothing, so the return value does not tell
  // whether the copy took place.
  EXPECT_EQ(pBool->Assign(pNone.Get()), static_cast<VIVectorUnknown*>(pBool.Get()));
  EXPECT_FALSE(pBool->GetValue());
  // A null source is accepted and leaves the value as it was.
  pBool->CopyValue(nullptr);
  EXPECT_FALSE(pBool->GetValue());

  // The counterpart: a source of the same kind does overwrite the flag, from false to true.
  auto pTrue = KMakeValue<CVectorBoolValue>();
  pBool->Assign(pTrue.Get());
  EXPECT_TRUE(pBool->GetValue());
}

TEST(ValueScalarStub, KeepsNameAndTextAndIsNeverOrdered) {
  auto pA = KMakeValue<CVectorStubValue>();
  auto pB = KMakeValue<CVectorStubValue>();
  pA->SetText("a");
  pB->SetText("b");
  // Only the texts differ, and "a" against "b" gives -1 both ways: a stub is equal or unequal,
  // never greater.
  EXPECT_EQ(pA->Compare(pB.Get()), -1);
  EXPECT_EQ(pB->Compare(pA.Get()), -1);

  pB->SetText("a");
  pA->SetName("foo:bar");
  pB->SetName("foo:bar");
  EXPECT_EQ(pA->Compare(pB.Get()), 0);
  // The texts are equal by now, so the capital F alone makes the stubs unequal: names compare
  // case-sensitively.
  pB->SetName("Foo:bar");
  EXPECT_EQ(pA->Compare(pB.Get()), -1);
  EXPECT_EQ(pB->Compare(pA.Get()), -1);

  TComPtr<VIVectorUnknown> pClone;
  // Clone returns a reference the caller owns. Attach takes it over without adding another, which
  // would leak the clone.
  pClone.Attach(pA->Clone());
  TComPtr<VIVectorStubValue> pCloneStub;
  pCloneStub.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneStub);
  // Name and text are reached through two interfaces of the same cloned object.
  TComPtr<VIVectorName> pCloneName;
  pCloneName.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneName);
  EXPECT_EQ(pCloneName->GetName(), "foo:bar");
  pCloneStub->SetText("changed");
  EXPECT_EQ(pA->GetText(), "a");
}

TEST(ValueScalarPreserveAspectRatio, KeepsTextVerbatimAndOrdersByBytes) {
  auto pA = KMakeValue<CVectorPreserveAspectRatioValue>();
  auto pB = KMakeValue<CVectorPreserveAspectRatioValue>();
  // Leading, doubled and trailing spaces would all be lost if the text were trimmed or normalised
  // on its way in or through Clone.
  pA->SetText("  xMidYMid   slice ");
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pA->Clone());
  TComPtr<VIVectorPreserveAspectRatioValue> pCopy;
  pCopy.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(pCopy->GetText(), "  xMidYMid   slice ");

  struct SCase {
    const char* pszA;
    const char* pszB;
    int nExpected;
  };
  // The first differing byte decides. In the first row seven characters match and the eighth
  // settles it; in the second, 'd' against 'n' at the fourth gives -1. An empty text sorts before
  // any other.
  const SCase aCases[] = {
      {"xMinYMin", "xMinYMid", 1},  // 'n' sorts after 'd'
      {"xMidYMid", "xMinYMid", -1},
      {"none", "none", 0},
      {"XMidYMid", "xMidYMid", -1},  // uppercase before lowercase
      {"", "none", -1},
  };
  for (const SCase& c : aCases) {
    pA->SetText(c.pszA);
    pB->SetText(c.pszB);
    EXPECT_EQ(pA->Compare(pB.Get()), c.nExpected) << c.pszA << " vs " << c.pszB;
    // Unlike stubs, these texts have a real order, so swapping the operands must flip the sign; 0
    // stays 0.
    EXPECT_EQ(pB->Compare(pA.Get()), -c.nExpected) << c.pszB << " vs " << c.pszA;
  }
}

TEST(ValueScalarNumbers, IntegersAndRealsCompareByValue) {
  auto pI = KMakeValue<CVectorIntValue>();
  auto pJ = KMakeValue<CVectorIntValue>();
  EXPECT_EQ(pI->GetValue(), 0);  // defined before anything is assigned
  // A negative number shows that the comparison is signed; read as unsigned, -5 would be greater
  // than 3.
  pI->SetValue(-5);
  pJ->SetValue(3);
  EXPECT_EQ(pI->Compare(pJ.Get()), -1);
  EXPECT_EQ(pJ->Compare(pI.Get()), 1);
  pJ->Assign(pI.Get());
  EXPECT_EQ(pJ->GetValue(), -5);

  struct SCase {
    double a;
    double b;
    int nExpected;
  };
  // A gap of 0.0000005 counts as equal and one of 0.00001 does not, so the tolerance lies between
  // them.
  const SCase aCases[] = {
      {1.0, 1.0000005, 0},
      {1.0, 1.00001, -1},
      {1.00001, 1.0, 1},
      {-2.0, -2.0, 0},
  };
  auto pA = KMakeValue<CVectorRealValue>();
  auto pB = KMakeValue<CVectorRealValue>();
  for (const SCase& c : aCases) {
    pA->SetValue(c.a);
    pB->SetValue(c.b);
    EXPECT_EQ(pA->Compare(pB.Get()), c.nExpected) << c.a << " vs " << c.b;
  }
  // An integer and a real of the same number are different kinds.
  pA->SetValue(-5);
  EXPECT_EQ(pA->Compare(pI.Get()), -1);
  EXPECT_EQ(pI->Compare(pA.Get()), -1);
}

TEST(ValueScalarNumbers, OpacityClampsWhenSetButNotWhenCopied) {
  struct SCase {
    double dSet;
    double dRead;
  };
  const SCase aCases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {0.0, 0.0}, {1.0, 1.0}};
  auto p = KMakeValue<CVectorOpacityValue>();
  EXPECT_EQ(p->GetValue(), 1.0);  // defined before anything is assigned
  for (const SCase& c : aCases) {
    p->SetValue(c.dSet);
    EXPECT_EQ(p->GetValue(), c.dRead) << c.dSet;
  }
  // Each ordered comparison with NaN is false, so a plain test against 0 and 1 would not catch it;
  // it has to read back as 1.0.
  p->SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(p->GetValue(), 1.0);

  // Through the real interface, as renderers read it.
  TComPtr<VIVectorRealValue> pReal;
  // The query returns another interface of the same object, so the 0.5 set through pReal is what p
  // holds afterwards.
  pReal.QueryFrom(p.Get());
  ASSERT_TRUE(pReal);
  pReal->SetValue(0.5);
  auto pOther = KMakeValue<CVectorOpacityValue>();
  pOther->Assign(p.Get());
  EXPECT_EQ(pOther->GetValue(), 0.5);
  EXPECT_EQ(pOther->Compare(p.Get()), 0);

  // A real value is not an opacity even when both read 0.5.
  auto pPlainReal = KMakeValue<CVectorRealValue>();
  pPlainReal->SetValue(0.5);
  EXPECT_EQ(p->Compare(pPlainReal.Get()), -1);
  // Moved away from 0.5 so that a copy in either direction would change a number checked below.
  pPlainReal->SetValue(0.75);
  pOther->Assign(pPlainReal.Get());  // another kind: nothing is copied either way
  EXPECT_EQ(pOther->GetValue(), 0.5);
  pPlainReal->Assign(p.Get());
  EXPECT_EQ(pPlainReal->GetValue(), 0.75);
}

TEST(ValueScalarNumbers, PercentHasTwoViewsOfOneNumber) {
  auto p = KMakeValue<CVectorPercentValue>();
  EXPECT_TRUE(p->IsPercent());
  // A new value is 100 percent, which reads as 1.0 in the other view.
  EXPECT_EQ(p->GetPercent(), 100.0);
  EXPECT_EQ(p->GetValue(), 1.0);

  p->SetPercent(50);
  EXPECT_EQ(p->GetPercent(), 50.0);
  EXPECT_EQ(p->GetValue(), 0.5);

  auto pReal = KMakeValue<CVectorPercentValue>();
  // SetValue also switches the stored form to a plain number; GetPercent then scales on reading,
  // 0.5 * 100 = 50.
  pReal->SetValue(0.5);
  EXPECT_FALSE(pReal->IsPercent());
  EXPECT_EQ(pReal->GetValue(), 0.5);
  EXPECT_EQ(pReal->GetPercent(), 50.0);
  // Same amount, stored differently: unequal both ways.
  EXPECT_EQ(p->Compare(pReal.Get()), -1);
  EXPECT_EQ(pReal->Compare(p.Get()), -1);

  auto pHalf = KMakeValue<CVectorPercentValue>();
  // A difference of 0.0000001 is within tolerance. Between two percentages the order is real, as
  // 50 against 60 shows below.
  pHalf->SetPercent(50.0000001);
  EXPECT_EQ(p->Compare(pHalf.Get()), 0);
  pHalf->SetPercent(60);
  EXPECT_EQ(p->Compare(pHalf.Get()), -1);
  EXPECT_EQ(pHalf->Compare(p.Get()), 1);

  // Assign carries the stored form along with the number: pHalf held 60 percent and now holds a
  // plain 0.5.
  pHalf->Assign(pReal.Get());
  EXPECT_FALSE(pHalf->IsPercent());
  EXPECT_EQ(pHalf->Compare(pReal.Get()), 0);
}

TEST(ValueScalarLengths, UserValuesConvertThroughTheContext) {
  CVectorUnitContext context;
  context.SetDpi(96);
  auto p = KMakeValue<CVectorLengthValue>();
  p->SetLength(2, kUnitIn);
  // 2 inches at 96 dots per inch give 2 * 96 = 192 user units.
  EXPECT_DOUBLE_EQ(p->GetUserValue(0, &context), 192.0);
  // Without a context there is nothing to convert with, so the bare number comes back, whatever
  // its unit.
  EXPECT_EQ(p->GetUserValue(0, nullptr), 2.0);

  // The reverse conversion keeps the unit already set: 96 / 96 = 1 inch.
  p->SetUserValue(96, 0, &context);
  EXPECT_DOUBLE_EQ(p->GetValue(), 1.0);
  EXPECT_EQ(p->GetUnit(), kUnitIn);
  // Without a context the inch cannot be kept: the number is stored as given and the unit is
  // dropped.
  p->SetUserValue(96, 0, nullptr);
  EXPECT_EQ(p->GetValue(), 96.0);
  EXPECT_EQ(p->GetUnit(), kUnitNone);

  p->SetValue(12.5);
  p->SetUnit(kUnitMm);
  CKLength length;
  // GetLength fills the caller's object and returns a reference to that same object, not to the
  // value's own storage.
  EXPECT_EQ(&p->GetLength(length), &length);
  EXPECT_EQ(length, CKLength(12.5, kUnitMm));
  // Percentages along the diagonal of the default 500 x 500 viewport.
  p->SetLength(10, kUnitPercent);
  // The diagonal is sqrt((500² + 500²) / 2) = 500, and 10 percent of it is 50.
  EXPECT_NEAR(p->GetUserValue(2, &context), 50.0, 1e-9);
}

TEST(ValueScalarLengths, LengthsAndCoordinatesCompareWithinTolerancePerUnit) {
  auto pA = KMakeValue<CVectorLengthValue>();
  auto pB = KMakeValue<CVectorLengthValue>();
  pA->SetLength(1.0000001, kUnitPx);
  pB->SetLength(1.0, kUnitPx);
  EXPECT_EQ(pA->Compare(pB.Get()), 0);
  pB->SetUnit(kUnitNone);
  const int n = pA->Compare(pB.Get());
  // Which unit sorts first is left open; only a nonzero result that flips when swapped is
  // required.
  EXPECT_NE(n, 0);
  EXPECT_EQ(pB->Compare(pA.Get()), -n);  // a strict order

  // A coordinate holding the same length is another kind.
  auto pC = KMakeValue<CVectorCoordinateValue>();
  pC->SetLength(1.0, kUnitPx);
  EXPECT_EQ(pA->Compare(pC.Get()), -1);
  EXPECT_EQ(pC->Compare(pA.Get()), -1);
  // pB has no unit by now, so a copy from this other kind would have replaced the px checked next.
  pC->Assign(pB.Get());
  EXPECT_EQ(pC->GetUnit(), kUnitPx);

  auto pD = KMakeValue<CVectorCoordinateValue>();
  pD->Assign(pC.Get());
  EXPECT_EQ(pD->Compare(pC.Get()), 0);
  // A constructor makes only its own kind and answers null for the type id of another.
  EXPECT_EQ(CVectorCoordinateValueConstructor::s_instance.Create(CVectorLengthValue::kTypeId),
            nullptr);
}

}  // namespace

}  // namespace ValueScalarTest_cpp
