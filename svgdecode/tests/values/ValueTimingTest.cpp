// Timing triggers and the begin and end lists that hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <type_traits>
#include <vector>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorAccessKeyValue.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorMediaMarkerValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRepeatValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/CVectorWallClockValue.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"

namespace ValueTimingTest_cpp {

namespace {

// Covers the timing triggers and the begin and end lists that hold references to them. Make builds
// a trigger directly with new, while the first test goes through CVectorValueFactory: it registers
// the kinds, creates the factory, makes values by number and destroys the factory at the end.
// ExpectCompare checks both directions, because some kinds have a real order and others only tell
// equal from unequal. The list tests follow reference counts to show who holds a trigger after
// adding, filtering and assigning.
CClockValue Seconds(double s) {
  CClockValue c;
  c.Set(s, kClockUnitSeconds);
  return c;
}

// Attach takes over the reference that new starts with, so the count is 1 on return. The offset is
// applied only to kinds derived from CVectorOffsetValue; for the others the call is not even
// compiled, so they need no SetOffset, and an offset passed for them is silently ignored.
template <class TValue>
TComPtr<TValue> Make(double dOffset = 0.0) {
  TComPtr<TValue> p;
  p.Attach(new TValue);
  if constexpr (std::is_base_of_v<CVectorOffsetValue, TValue>) p->SetOffset(Seconds(dOffset));
  return p;
}

// Compare both ways.
void ExpectCompare(VIVectorUnknown* a, VIVectorUnknown* b, int nAB, int nBA) {
  EXPECT_EQ(nAB, a->Compare(b));
  EXPECT_EQ(nBA, b->Compare(a));
}

// One row of the factory test: a type id and the interface ids its value has to answer.
struct STriggerKind {
  VectorValueType nTypeId;
  std::vector<VectorInterfaceId> interfaces;  // answered, besides 0 and 101
};

TEST(ValueTimingTriggers, CreatedByIdAnsweringTheirInterfaces) {
  KRegisterKeywordAndTimingKinds();
  ASSERT_EQ(0, CVectorValueFactory::Create());
  const STriggerKind kinds[] = {{14, {28, 20}},     {16, {28, 20, 22}}, {9, {28, 20, 15}},
                                {20, {28, 20, 26}}, {21, {28, 20, 27}}, {3, {28, 8}},
                                {13, {28, 19}},     {25, {28, 30}}};
  // Each kind is asked for these ids and must answer exactly those in its own row. Type 16, for
  // instance, has to answer 20 and 22 but refuse 8 and 15. No row lists 47 or 12, so every kind
  // must refuse them.
  const VectorInterfaceId allTriggerIds[] = {8, 15, 19, 20, 22, 26, 27, 30, 47, 12};
  for (const STriggerKind& kind : kinds) {
    TComPtr<VIVectorValue> pValue;
    CreateVectorValue(pValue, kind.nTypeId);
    ASSERT_TRUE(pValue) << kind.nTypeId;
    EXPECT_EQ(kind.nTypeId, pValue->GetValueType());
    for (VectorInterfaceId nId : allTriggerIds) {
      const bool bExpected = std::find(kind.interfaces.begin(), kind.interfaces.end(), nId) != kind.interfaces.end();
      void* p = pValue->QueryInterfaceById(nId);
      EXPECT_EQ(bExpected, p != nullptr) << kind.nTypeId << " asked for " << nId;
      // A successful query added a reference; without this Release the value would outlive pValue.
      if (p) pValue->Release();
    }
    TComPtr<VIVectorUnknown> pClone;
    pClone.Attach(pValue->Clone());
    ASSERT_TRUE(pClone);
    EXPECT_EQ(0, pClone->Compare(pValue.Get())) << kind.nTypeId;
    // The clone starts with a single reference, held by pClone alone.
    EXPECT_EQ(1, pClone->GetReferenceCount());
  }
  CVectorValueFactory::Destroy();
}

TEST(ValueTimingTriggers, NewValuesHoldDefinedFields) {
  EXPECT_EQ(0, Make<CVectorRepeatValue>()->GetIteration());
  EXPECT_EQ(0, Make<CVectorEventValue>()->GetEventCode());
  // The two sync kinds start differently: this one on begin, the next one on end.
  EXPECT_TRUE(Make<CVectorSyncBaseValue>()->IsBegin());
  EXPECT_FALSE(Make<CVectorSyncToPrevValue>()->IsBegin());
  EXPECT_EQ(0, Make<CVectorAccessKeyValue>()->GetKey());
  EXPECT_TRUE(Make<CVectorMediaMarkerValue>()->GetElementId().IsEmpty());
  EXPECT_DOUBLE_EQ(0.0, Make<CVectorOffsetValue>()->GetOffset().GetValueIn(kClockUnitSeconds));
  // The time is read before the value is made, and five seconds of slack are allowed. The check
  // shows that a new wall clock starts near the present, not at zero.
  const std::int64_t nNow = std::time(nullptr);
  EXPECT_LE(nNow - 5, Make<CVectorWallClockValue>()->GetTime());
}

TEST(ValueTimingTriggers, OffsetsCompareWithinAMicrosecond) {
  // The difference is 0.0000007 s, so the two are equal. Rounding each to whole microseconds first
  // would give 2.000000 and 2.000001 and tell them apart. The temporaries live until the whole
  // call has ended, so the raw pointers stay valid.
  ExpectCompare(Make<CVectorOffsetValue>(2.0000004).Get(), Make<CVectorOffsetValue>(2.0000011).Get(), 0, 0);
  ExpectCompare(Make<CVectorOffsetValue>(2.0).Get(), Make<CVectorOffsetValue>(2.000002).Get(), -1, 1);
  // Another kind, even with the same offset, is unequal and never greater.
  ExpectCompare(Make<CVectorOffsetValue>(1.0).Get(), Make<CVectorRepeatValue>(1.0).Get(), -1, -1);
}

TEST(ValueTimingTriggers, EachKindDecidesItsOwnOrder) {
  auto pRepeat1 = Make<CVectorRepeatValue>(1.0), pRepeat2 = Make<CVectorRepeatValue>(1.0);
  pRepeat1->SetElementId("a");
  pRepeat2->SetElementId("a");
  pRepeat1->SetIteration(1);
  pRepeat2->SetIteration(2);
  // Offset and element id match and only the iteration differs. That makes the two unequal without
  // ordering them, so 1 against 2 gives -1 both ways.
  ExpectCompare(pRepeat1.Get(), pRepeat2.Get(), -1, -1);
  pRepeat2->SetElementId("z");
  pRepeat2->SetOffset(Seconds(3.0));
  ExpectCompare(pRepeat1.Get(), pRepeat2.Get(), -1, 1);  // the offset decides, whatever the ids

  auto pBegin = Make<CVectorSyncBaseValue>(1.0), pEnd = Make<CVectorSyncBaseValue>(1.0);
  pBegin->SetElementId("x");
  pEnd->SetElementId("x");
  pEnd->SetBegin(false);
  // For this kind the begin flag works like the iteration above: a difference means unequal, not
  // less.
  ExpectCompare(pBegin.Get(), pEnd.Get(), -1, -1);
  pEnd->SetBegin(true);
  ExpectCompare(pBegin.Get(), pEnd.Get(), 0, 0);

  auto pEvent1 = Make<CVectorEventValue>(1.0), pEvent2 = Make<CVectorEventValue>(1.0);
  pEvent1->SetElementId("b");
  pEvent2->SetElementId("b");
  pEvent1->SetEventCode(4);
  pEvent2->SetEventCode(4);
  ExpectCompare(pEvent1.Get(), pEvent2.Get(), 0, 0);
  pEvent2->SetOffset(Seconds(2.0));
  // Events answer 1 in both directions when only the offsets differ. The sign says nothing about
  // which comes first, so it cannot serve as a sort order.
  ExpectCompare(pEvent1.Get(), pEvent2.Get(), 1, 1);

  auto pPrevEnd = Make<CVectorSyncToPrevValue>(1.0), pPrevBegin = Make<CVectorSyncToPrevValue>(1.0);
  pPrevBegin->SetBegin(true);
  // Here the flag does order: end, stored as false, comes before begin.
  ExpectCompare(pPrevEnd.Get(), pPrevBegin.Get(), -1, 1);

  auto pHigh = Make<CVectorAccessKeyValue>(), pA = Make<CVectorAccessKeyValue>();
  // As a signed char 0x80 is -128, which sorts below 'a' at 97; compared as unsigned it would be
  // 128 and sort above.
  pHigh->SetKey(static_cast<char>(0x80));
  pA->SetKey('a');
  ExpectCompare(pHigh.Get(), pA.Get(), -1, 1);  // signed characters

  auto pMarker1 = Make<CVectorMediaMarkerValue>(), pMarker2 = Make<CVectorMediaMarkerValue>();
  pMarker1->SetMarkerName("m");
  // pMarker2 still has an empty name; a differing name makes markers unequal without ordering
  // them.
  ExpectCompare(pMarker1.Get(), pMarker2.Get(), -1, -1);
  pMarker2->SetMarkerName("m");
  ExpectCompare(pMarker1.Get(), pMarker2.Get(), 0, 0);

  auto pEarly = Make<CVectorWallClockValue>(), pLate = Make<CVectorWallClockValue>();
  pEarly->SetTime(1000);
  // Cut to a signed 32-bit number this would become 4102444800 - 4294967296 = -192522496 and sort
  // before 1000, so the order below would turn round.
  pLate->SetTime(4102444800);  // 2100-01-01: beyond 32-bit time
  ExpectCompare(pEarly.Get(), pLate.Get(), -1, 1);
}

TEST(ValueTimingTriggers, ClonesCarryEveryFieldAndOwnTheirStrings) {
  auto pEvent = Make<CVectorEventValue>(2.0);
  pEvent->SetElementId("button");
  pEvent->SetEventCode(7);
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pEvent->Clone());
  TComPtr<VIVectorEventValue> pCloneEvent;
  pCloneEvent.QueryFrom(pClone.Get());
  ASSERT_TRUE(pCloneEvent);
  EXPECT_EQ(CString("button"), pCloneEvent->GetElementId());
  EXPECT_EQ(7, pCloneEvent->GetEventCode());
  EXPECT_EQ(0, pClone->Compare(pEvent.Get()));
  // Changing the clone's id must not reach the source, which shows that the two do not share a
  // changeable string.
  pCloneEvent->SetElementId("other");
  EXPECT_EQ(CString("button"), pEvent->GetElementId());

  auto pClock = Make<CVectorWallClockValue>();
  // A new wall clock starts at the current time, so a time far from now is needed to notice a
  // clone that did not copy the field.
  pClock->SetTime(4102444800);
  TComPtr<VIVectorUnknown> pClockClone;
  pClockClone.Attach(pClock->Clone());
  TComPtr<VIVectorWallClockValue> pCloneClock;
  pCloneClock.QueryFrom(pClockClone.Get());
  ASSERT_TRUE(pCloneClock);
  EXPECT_EQ(4102444800, pCloneClock->GetTime());  // the source's time, not the time of cloning

  // Assign from another kind copies nothing.
  auto pRepeat = Make<CVectorRepeatValue>(5.0);
  // Both kinds have an offset and an element id, so copying just the shared fields would show up
  // as 2.0 and "button".
  pRepeat->Assign(pEvent.Get());
  EXPECT_DOUBLE_EQ(5.0, pRepeat->GetOffset().GetValueIn(kClockUnitSeconds));
  EXPECT_TRUE(pRepeat->GetElementId().IsEmpty());
}

// Begin and end lists
// ===========================================================================================

TComPtr<CVectorBeginValues> BeginList(std::initializer_list<VIVectorTriggerValue*> triggers) {
  TComPtr<CVectorBeginValues> p;
  p.Attach(new CVectorBeginValues);
  // The list takes its own reference to each trigger, so a trigger may come from a temporary that
  // is gone once the list is built.
  for (VIVectorTriggerValue* pTrigger : triggers) p->AddTrigger(pTrigger);
  return p;
}

TEST(ValueTimingLists, EqualWhenTheSameTriggersStandInTheSameOrder) {
  TComPtr<CVectorEndValues> pEnd;
  pEnd.Attach(new CVectorEndValues);
  ExpectCompare(BeginList({}).Get(), BeginList({}).Get(), 0, 0);
  // Both lists are empty, so only their kind differs, and that is enough to make them unequal.
  ExpectCompare(BeginList({}).Get(), pEnd.Get(), -1, -1);

  auto pOne = Make<CVectorOffsetValue>(1.0), pTwo = Make<CVectorOffsetValue>(2.0);
  auto pIndefinite = Make<CVectorAnimIndefiniteValue>();
  pIndefinite->SetKeyword("indefinite");
  ExpectCompare(BeginList({pOne.Get(), pIndefinite.Get()}).Get(), BeginList({pOne.Get(), pIndefinite.Get()}).Get(),
                0, 0);
  // The same triggers in another order are unequal both ways; the offsets 1 and 2 do not put one
  // list before the other.
  ExpectCompare(BeginList({pOne.Get(), pTwo.Get()}).Get(), BeginList({pTwo.Get(), pOne.Get()}).Get(), -1, -1);
  // A list that is only the start of a longer one is unequal to it, not less.
  ExpectCompare(BeginList({pOne.Get()}).Get(), BeginList({pOne.Get(), pTwo.Get()}).Get(), -1, -1);
}

TEST(ValueTimingLists, TriggersOfOneType) {
  auto pIndefinite = Make<CVectorAnimIndefiniteValue>();
  auto pTwo = Make<CVectorOffsetValue>(2.0), pFive = Make<CVectorOffsetValue>(5.0);
  auto pList = BeginList({pIndefinite.Get(), pTwo.Get(), pFive.Get()});
  EXPECT_EQ(2, pTwo->GetReferenceCount());  // ours and the list's

  // The caller owns the returned list. It holds the matching triggers in their original order and
  // leaves the source list unchanged.
  std::unique_ptr<CTriggerList> pOffsets = pList->GetTriggersOfType(CVectorOffsetValue::kTypeId);
  ASSERT_TRUE(pOffsets);
  ASSERT_EQ(2u, pOffsets->size());
  // The entries are the very objects in the source list, not clones, so a change made through one
  // is seen through the other.
  EXPECT_EQ(static_cast<VIVectorTriggerValue*>(pTwo.Get()), (*pOffsets)[0].Get());
  EXPECT_EQ(static_cast<VIVectorTriggerValue*>(pFive.Get()), (*pOffsets)[1].Get());
  EXPECT_EQ(3, pTwo->GetReferenceCount());  // and the returned list's
  pOffsets.reset();
  EXPECT_EQ(2, pTwo->GetReferenceCount());

  // No match gives null, not an empty list, so callers must test the pointer before using it. An
  // empty source list gives null as well.
  EXPECT_EQ(nullptr, pList->GetTriggersOfType(CVectorSyncToPrevValue::kTypeId));
  EXPECT_EQ(nullptr, BeginList({})->GetTriggersOfType(CVectorOffsetValue::kTypeId));
}

TEST(ValueTimingLists, AssignMakesADeepCopyAndReleasesWhatItReplaces) {
  auto pSourceTrigger = Make<CVectorOffsetValue>(1.0);
  auto pOldTrigger = Make<CVectorOffsetValue>(9.0);
  auto pSource = BeginList({pSourceTrigger.Get()});
  auto pTarget = BeginList({pOldTrigger.Get()});
  EXPECT_EQ(2, pOldTrigger->GetReferenceCount());

  pTarget->Assign(pSource.Get());
  EXPECT_EQ(1, pOldTrigger->GetReferenceCount());  // the replaced trigger was released
  ASSERT_EQ(1u, pTarget->GetTriggerList().size());
  // The target holds a clone of the trigger, and the count of 1 checked next shows that nobody
  // else refers to it.
  EXPECT_NE(static_cast<VIVectorTriggerValue*>(pSourceTrigger.Get()), pTarget->GetTriggerList()[0].Get());
  EXPECT_EQ(1, pTarget->GetTriggerList()[0]->GetReferenceCount());
  EXPECT_EQ(0, pTarget->Compare(pSource.Get()));
  pSourceTrigger->SetOffset(Seconds(3.0));
  // The source now has offset 3 while the copy still has 1, so the lists differ: the change did
  // not reach the clone.
  EXPECT_EQ(-1, pTarget->Compare(pSource.Get()));

  // Assigning a list to itself keeps it; an end list copies into a begin list; anything
  // that is not a list copies nothing.
  pTarget->Assign(pTarget.Get());
  // An Assign that cleared the target before reading the source would leave nothing here.
  EXPECT_EQ(1u, pTarget->GetTriggerList().size());
  TComPtr<CVectorEndValues> pEnd;
  pEnd.Attach(new CVectorEndValues);
  // The end list is empty, so the target becomes empty: Assign replaces the content and does not
  // add to it.
  pTarget->Assign(pEnd.Get());
  EXPECT_TRUE(pTarget->GetTriggerList().empty());
  // A lone trigger is not a list: it is neither taken as the new content nor appended.
  pSource->Assign(pOldTrigger.Get());
  EXPECT_EQ(1u, pSource->GetTriggerList().size());
}

TEST(ValueTimingLists, ClonesKeepTheirKind) {
  // The trigger is a temporary; after this statement only the list's reference keeps it alive.
  auto pBegin = BeginList({Make<CVectorOffsetValue>(1.0).Get()});
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pBegin->Clone());
  TComPtr<VIVectorValue> pValue;
  pValue.QueryFrom(pClone.Get());
  ASSERT_TRUE(pValue);
  EXPECT_EQ(6, pValue->GetValueType());
  EXPECT_EQ(0, pClone->Compare(pBegin.Get()));
  void* pBeginList = pClone->QueryInterfaceById(11);
  EXPECT_NE(nullptr, pBeginList);
  // Gives back the reference that the successful query added.
  if (pBeginList) pClone->Release();
  // Interface ids and type ids are numbered separately: 14 was a trigger's type id in the factory
  // test, but here it is an interface that the begin list refuses.
  EXPECT_EQ(nullptr, pClone->QueryInterfaceById(14));

  TComPtr<CVectorEndValues> pEnd;
  pEnd.Attach(new CVectorEndValues);
  TComPtr<VIVectorUnknown> pEndClone;
  pEndClone.Attach(pEnd->Clone());
  pValue.QueryFrom(pEndClone.Get());
  ASSERT_TRUE(pValue);
  EXPECT_EQ(8, pValue->GetValueType());
}

}  // namespace

}  // namespace ValueTimingTest_cpp
