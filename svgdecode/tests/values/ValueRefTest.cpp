// Values that refer to something: filter inputs (keyword or result name), filter, clip-path and
// marker references (deep copies), strings and URI references (shared targets, ids followed).

#include <gtest/gtest.h>

#include "svgdecode/tests/ValueRefDoubles.h"
#include "svgdecode/values/CVectorClipPathValue.h"
#include "svgdecode/values/CVectorFeInputTypeValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorMarkerValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorWStringValue.h"

namespace ValueRefTest_cpp {

namespace {

using CTestFilter = TTestElement<VIVectorFilter>;
using CTestMarker = TTestElement<VIVectorMarker>;
using CTestElement = TTestElement<VIVectorUnknown>;

// Filter inputs
// =============

TEST(ValueRefFeInput, KeywordsSetCodesAnyOtherTextIsAResultName) {
  // Holds the input text, then the code, name and keyword expected after SetKeyword has read it.
  struct SCase {
    const char* pszText;
    int nCode;
    const char* pszName;
    const char* pszKeyword;
  };
  // One value runs through the rows in order, so each row must also replace what the row before it
  // left. Matching is case-sensitive: "BackGroundImage" is not the keyword "BackgroundImage" and
  // is stored as a name with code 1. Empty text gets code 1 as well, with an empty name.
  const SCase aCases[] = {
      {"SourceAlpha", 3, "", "SourceAlpha"},
      {"blur1", 1, "blur1", "blur1"},
      {"FillPaint", 6, "", "FillPaint"},  // after a named result: the name is emptied
      {"BackGroundImage", 1, "BackGroundImage", "BackGroundImage"},
      {"", 1, "", ""},
      {"StrokePaint", 7, "", "StrokePaint"},
  };
  auto p = KMakeValue<CVectorFeInputTypeValue>();
  // A new value has code 0, which no text in the table produces, so it can be told from one that
  // was set to empty text.
  EXPECT_EQ(p->GetValue(), 0);
  EXPECT_EQ(p->GetKeyword(), "");
  for (const SCase& c : aCases) {
    EXPECT_TRUE(p->SetKeyword(c.pszText)) << c.pszText;
    EXPECT_EQ(p->GetValue(), c.nCode) << c.pszText;
    EXPECT_EQ(p->GetName(), c.pszName) << c.pszText;
    EXPECT_EQ(p->GetKeyword(), c.pszKeyword) << c.pszText;
  }

  // SetValue keeps the name; the keyword follows the code.
  p->SetKeyword("merged");
  p->SetValue(4);
  // A value can carry a keyword code and an old name at once. Only code 1 in these cases writes
  // the name; code 4 writes its keyword although "merged" is still stored.
  EXPECT_EQ(p->GetKeyword(), "BackgroundImage");
  EXPECT_EQ(p->GetName(), "merged");
}

TEST(ValueRefFeInput, ComparesByNameWhenEitherHasOneElseByCode) {
  auto pA = KMakeValue<CVectorFeInputTypeValue>();
  auto pB = KMakeValue<CVectorFeInputTypeValue>();
  pA->SetKeyword("alpha");
  pB->SetKeyword("beta");
  // Both values have code 1 here, so the names alone put "alpha" before "beta".
  EXPECT_EQ(pA->Compare(pB.Get()), -1);
  EXPECT_EQ(pB->Compare(pA.Get()), 1);
  pB->SetKeyword("alpha");
  EXPECT_EQ(pA->Compare(pB.Get()), 0);

  pA->SetKeyword("SourceGraphic");
  pB->SetKeyword("SourceAlpha");
  // Setting a keyword has emptied both names, so the codes decide. Going by the text would put
  // "SourceAlpha" first and give the opposite sign.
  EXPECT_EQ(pA->Compare(pB.Get()), -1);
  EXPECT_EQ(pB->Compare(pA.Get()), 1);

  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pB->Clone());
  EXPECT_EQ(pClone->Compare(pB.Get()), 0);
  pA->SetKeyword("named");
  pB->Assign(pA.Get());
  EXPECT_EQ(pB->GetName(), "named");
  // Assign has to carry the code along with the name; before it, pB held code 3.
  EXPECT_EQ(pB->GetValue(), 1);
}

// Filter references
// =================

TEST(ValueRefFilter, HoldsTheElementAndCopiesItsOwnClone) {
  // The counter is shared by all elements of this type, so the test measures against its value at
  // the start.
  const int nAlive = CTestFilter::s_nAlive;
  auto pValue = KMakeValue<CVectorFilterValue>();
  EXPECT_EQ(pValue->GetFilter(), nullptr);
  {
    auto pFilter = KMakeTestElement<VIVectorFilter>(5);
    pValue->SetFilter(pFilter.Get());
    // SetFilter adds a reference of its own: one is held by pFilter and one by the value. When the
    // block ends, the value alone keeps the element alive.
    EXPECT_EQ(pFilter->GetReferenceCount(), 2);
    EXPECT_EQ(pValue->GetFilter(), static_cast<VIVectorFilter*>(pFilter.Get()));
  }
  EXPECT_EQ(CTestFilter::s_nAlive, nAlive + 1);

  auto pCopy = KMakeValue<CVectorFilterValue>();
  pCopy->Assign(pValue.Get());
  ASSERT_NE(pCopy->GetFilter(), nullptr);
  EXPECT_NE(pCopy->GetFilter(), pValue->GetFilter());
  // A count of 1 shows that the clone belongs to the copy alone.
  EXPECT_EQ(pCopy->GetFilter()->GetReferenceCount(), 1);
  EXPECT_EQ(pCopy->Compare(pValue.Get()), 0);
  EXPECT_EQ(CTestFilter::s_nAlive, nAlive + 2);

  // Releasing the source leaves the copy's element alive.
  pValue.Release();
  EXPECT_EQ(CTestFilter::s_nAlive, nAlive + 1);
  // The tag 5 has come along with the clone. The cast to a reference throws if the object has
  // another type, so a wrong clone fails here too.
  EXPECT_EQ(dynamic_cast<CTestFilter&>(*pCopy->GetFilter()).m_nTag, 5);

  // Null is accepted and drops the element held so far, which brings the count back to its
  // starting value.
  pCopy->SetFilter(nullptr);
  EXPECT_EQ(CTestFilter::s_nAlive, nAlive);
}

TEST(ValueRefFilter, EmptyValuesCompareEqualAndDifferFromFullOnes) {
  auto pEmpty1 = KMakeValue<CVectorFilterValue>();
  auto pEmpty2 = KMakeValue<CVectorFilterValue>();
  auto pFull = KMakeValue<CVectorFilterValue>();
  auto pFilter = KMakeTestElement<VIVectorFilter>(1);
  pFull->SetFilter(pFilter.Get());
  EXPECT_EQ(pEmpty1->Compare(pEmpty2.Get()), 0);
  EXPECT_EQ(pEmpty1->Compare(pFull.Get()), -1);
  // With one empty side the result is -1 in both directions, so it says only that the values
  // differ. Sorting by it would not be consistent.
  EXPECT_EQ(pFull->Compare(pEmpty1.Get()), -1);

  auto pOther = KMakeTestElement<VIVectorFilter>(2);
  pEmpty2->SetFilter(pOther.Get());
  EXPECT_EQ(pFull->Compare(pEmpty2.Get()), -1);
  // Once both sides hold an element, the two directions give opposite signs.
  EXPECT_EQ(pEmpty2->Compare(pFull.Get()), 1);

  // Copying an empty value empties the copy.
  pFull->Assign(pEmpty1.Get());
  EXPECT_EQ(pFull->GetFilter(), nullptr);
  // Assign has released the reference held by pFull, and pFilter keeps the element with the one
  // that is left.
  EXPECT_EQ(pFilter->GetReferenceCount(), 1);
}

// Clip-path and marker references
// ===============================

TEST(ValueRefMarker, SetMarkerTakesOverTheReferenceAndReleasesTheOldMarker) {
  const int nAlive = CTestMarker::s_nAlive;
  auto pValue = KMakeValue<CVectorMarkerValue>();
  // Unlike SetFilter, SetMarker adds no reference. A caller that wants to go on using the marker
  // has to keep a reference of its own, or the value's release would take the object away.
  pValue->SetMarker(new CTestMarker(1));  // the caller hands its reference over
  EXPECT_EQ(CTestMarker::s_nAlive, nAlive + 1);
  pValue->SetMarker(new CTestMarker(2));
  EXPECT_EQ(CTestMarker::s_nAlive, nAlive + 1);  // marker 1 is gone
  EXPECT_EQ(dynamic_cast<CTestMarker&>(*pValue->GetMarker()).m_nTag, 2);

  auto pCopy = KMakeValue<CVectorMarkerValue>();
  pCopy->Assign(pValue.Get());
  ASSERT_NE(pCopy->GetMarker(), nullptr);
  // The copy gets a clone, as with filters, so two markers are alive after this.
  EXPECT_NE(pCopy->GetMarker(), pValue->GetMarker());
  EXPECT_EQ(pCopy->Compare(pValue.Get()), 0);
  EXPECT_EQ(CTestMarker::s_nAlive, nAlive + 2);

  auto pEmpty = KMakeValue<CVectorMarkerValue>();
  EXPECT_EQ(pEmpty->Compare(pValue.Get()), -1);
  // As with filters, an empty side gives -1 in both directions, while two empty values are equal.
  EXPECT_EQ(pValue->Compare(pEmpty.Get()), -1);
  EXPECT_EQ(pEmpty->Compare(KMakeValue<CVectorMarkerValue>().Get()), 0);

  pValue.Release();
  pCopy.Release();
  // Releasing the two values must free both marker 2 and its clone.
  EXPECT_EQ(CTestMarker::s_nAlive, nAlive);
}

TEST(ValueRefClipPath, EmptyValuesCopyAndCompareEqual) {
  auto pA = KMakeValue<CVectorClipPathValue>();
  auto pB = KMakeValue<CVectorClipPathValue>();
  EXPECT_EQ(pA->Compare(pB.Get()), 0);
  TComPtr<VIVectorUnknown> pClone;
  // Clone returns a new object together with its reference, so it is attached rather than
  // assigned, which would add a second one.
  pClone.Attach(pA->Clone());
  ASSERT_TRUE(pClone);
  EXPECT_EQ(pClone->Compare(pA.Get()), 0);
  // Neither value holds a reference, yet the result is not 0: two empty values are equal only if
  // they are of the same kind.
  EXPECT_EQ(pA->Compare(KMakeValue<CVectorMarkerValue>().Get()), -1);
}

// Strings
// =======

TEST(ValueRefStrings, CompareByteOrCodeUnitOrder) {
  struct SCase {
    const char* pszA;
    const char* pszB;
    int nExpected;
  };
  // The order goes by unsigned code, not by language rules: "B" is 0x42 and comes before "a",
  // 0x61, and the byte 0xC3 comes after "z", 0x7A. With signed bytes the last row would turn
  // round.
  const SCase aCases[] = {
      {"abc", "abd", -1}, {"B", "a", -1}, {"same", "same", 0}, {"", "x", -1}, {"\xC3\xA9", "z", 1},
  };
  auto pA = KMakeValue<CVectorStringValue>();
  auto pB = KMakeValue<CVectorStringValue>();
  auto pWA = KMakeValue<CVectorWStringValue>();
  auto pWB = KMakeValue<CVectorWStringValue>();
  for (const SCase& c : aCases) {
    pA->SetString(c.pszA);
    pB->SetString(c.pszB);
    EXPECT_EQ(pA->Compare(pB.Get()), c.nExpected) << c.pszA;
    EXPECT_EQ(pB->Compare(pA.Get()), -c.nExpected) << c.pszA;
    // Read as UTF-8, the two bytes of the last row are U+00E9, which is still above "z", so the
    // wide strings share the expected results.
    pWA->SetString(CKWString(c.pszA));
    pWB->SetString(CKWString(c.pszB));
    EXPECT_EQ(pWA->Compare(pWB.Get()), c.nExpected) << c.pszA;
  }
  // Narrow and wide strings are different kinds.
  EXPECT_EQ(pA->Compare(pWA.Get()), -1);
  pWB->Assign(pWA.Get());
  EXPECT_EQ(pWB->GetString(), pWA->GetString());
  pWB->Assign(pA.Get());
  EXPECT_EQ(pWB->GetString(), pWA->GetString());
}

// URI references
// ==============

// Elements with an id: the finder reads the stand-in's own id value, as the property sets do.
VIVectorStringValue* FindTestId(VIVectorUnknown* pObject) {
  // The cast gives null for a null object as well as for an object of another type, so both are
  // reported as having no id.
  auto* pElement = dynamic_cast<CTestElement*>(pObject);
  return pElement ? pElement->m_pId.CopyOut() : nullptr;
}

// The finder is installed by a free function and not on a value, so it would stay in force after
// the test. TearDown sets it back to null to keep it from reaching other tests.
class ValueRefUri : public ::testing::Test {
 protected:
  void SetUp() override { KSetObjectIdValueFinder(FindTestId); }
  void TearDown() override { KSetObjectIdValueFinder(nullptr); }

  static TComPtr<CTestElement> ElementWithId(const char* pszId) {
    auto p = KMakeTestElement<VIVectorUnknown>();
    // A null id leaves m_pId unset. That is a different case from an element whose id is empty
    // text.
    if (pszId) {
      // The temporary pointer lets go of the string at the end of this statement, so m_pId must
      // hold its own reference for the next line to work.
      p->m_pId = KMakeValue<CVectorStringValue>().Get();
      p->m_pId->SetString(pszId);
    }
    return p;
  }
};

TEST_F(ValueRefUri, WrittenFormFollowsTheKind) {
  auto p = KMakeValue<CVectorURIValue>();
  // Kind 0 is a value that nothing has been set on, and it writes as empty text.
  EXPECT_EQ(p->GetKind(), 0);
  EXPECT_EQ(p->GetText(), "");

  p->SetURI("a.svg", "p");
  // SetURI gives kind 1, written as the text, a "#" and the fragment.
  EXPECT_EQ(p->GetText(), "a.svg#p");
  EXPECT_EQ(p->GetURI(), "a.svg");
  EXPECT_EQ(p->GetFragment(), "p");
  EXPECT_EQ(p->GetKind(), 1);

  // SetWithSubKind gives kind 5, and the sub-kind picks the written form: 4 wraps the reference in
  // url(), 0 writes it bare.
  p->SetWithSubKind(4, "", "g1");
  EXPECT_EQ(p->GetText(), "url(#g1)");
  EXPECT_EQ(p->GetKind(), 5);
  EXPECT_EQ(p->GetSubKind(), 4);
  p->SetWithSubKind(0, "", "g1");
  EXPECT_EQ(p->GetText(), "#g1");
  p->SetWithSubKind(2, "other.svg", "");
  // With an empty fragment the "#" is left out too.
  EXPECT_EQ(p->GetText(), "other.svg");

  auto pMarker = ElementWithId("m1");
  p->SetURLReference(pMarker.Get());
  EXPECT_EQ(p->GetText(), "url(#m1)");
  // The fragment is read from the element's id through the finder, while the URI part stays empty.
  EXPECT_EQ(p->GetFragment(), "m1");
  EXPECT_EQ(p->GetURI(), "");
  p->SetObjectReference(pMarker.Get());
  // Same element, other form: SetObjectReference writes the id without url().
  EXPECT_EQ(p->GetText(), "#m1");

  // The written form follows the element's id, and SetReferencedId renames the element.
  pMarker->m_pId->SetString("renamed");
  EXPECT_EQ(p->GetText(), "#renamed");
  EXPECT_TRUE(p->SetReferencedId("m2"));
  // The new id is stored in the element's own string, so whatever else reads that element's id
  // sees the change.
  EXPECT_EQ(pMarker->m_pId->GetString(), "m2");

  // Without an id there is nothing to write (no url() around nothing) and nothing to rename.
  auto pAnonymous = ElementWithId(nullptr);
  p->SetURLReference(pAnonymous.Get());
  EXPECT_EQ(p->GetText(), "");
  EXPECT_FALSE(p->SetReferencedId("x"));
  p->SetURI("a.svg", "");
  // A value set by SetURI refers to no element, so there is no id to change, and its text stays as
  // it was.
  EXPECT_FALSE(p->SetReferencedId("x"));
  EXPECT_EQ(p->GetText(), "a.svg");

  // Kind 2 keeps its texts and holds the object beside them.
  p->SetWithReference("b.svg", "q", pMarker.Get());
  // The marker's id is "m2" by now, yet the stored "q" is written: for this kind the object does
  // not affect the text.
  EXPECT_EQ(p->GetText(), "b.svg#q");
  TComPtr<VIVectorUnknown> pTarget;
  // GetReference hands out a reference that the caller must release, so it goes into Attach.
  pTarget.Attach(p->GetReference());
  EXPECT_EQ(pTarget.Get(), static_cast<VIVectorUnknown*>(pMarker.Get()));
}

TEST_F(ValueRefUri, TargetsAreHeldSharedByCopiesAndReleasedBySetURI) {
  auto pElement = ElementWithId("e");
  auto p = KMakeValue<CVectorURIValue>();
  p->SetObjectReference(pElement.Get());
  EXPECT_EQ(pElement->GetReferenceCount(), 2);

  auto pCopy = KMakeValue<CVectorURIValue>();
  pCopy->Assign(p.Get());
  // The copy refers to the same element and adds a reference. Filter and marker values clone their
  // element instead.
  EXPECT_EQ(pElement->GetReferenceCount(), 3);
  TComPtr<VIVectorUnknown> pTarget;
  pTarget.Attach(pCopy->GetReference());
  EXPECT_EQ(pTarget.Get(), static_cast<VIVectorUnknown*>(pElement.Get()));
  // This extra reference has to go before the counts below are checked, or each would be one too
  // high.
  pTarget.Release();
  EXPECT_EQ(pCopy->Compare(p.Get()), 0);

  p->SetURI("x.svg", "");
  // SetURI drops the target of p, leaving the references of pElement and pCopy.
  EXPECT_EQ(pElement->GetReferenceCount(), 2);
  pTarget.Attach(p->GetReference());
  EXPECT_FALSE(pTarget);
  pCopy.Release();
  EXPECT_EQ(pElement->GetReferenceCount(), 1);
}

TEST_F(ValueRefUri, CompareIgnoresTargetsAndOrdersByKindSubKindFragmentText) {
  auto pA = KMakeValue<CVectorURIValue>();
  auto pB = KMakeValue<CVectorURIValue>();
  auto pE1 = ElementWithId("one");
  auto pE2 = ElementWithId("two");
  pA->SetObjectReference(pE1.Get());
  pB->SetObjectReference(pE2.Get());
  // Kind 3 stores no text of its own, and the ids "one" and "two" are not consulted. Equal
  // therefore does not mean that both refer to the same element.
  EXPECT_EQ(pA->Compare(pB.Get()), 0);  // the texts of kind 3 are empty

  pA->SetURI("z.svg", "z");
  // A null object is accepted and still gives kind 2.
  pB->SetWithReference("a.svg", "a", nullptr);
  EXPECT_EQ(pA->Compare(pB.Get()), -1);  // kind 1 before kind 2, whatever the texts
  EXPECT_EQ(pB->Compare(pA.Get()), 1);

  struct SCase {
    int nSubA;
    const char* pszTextA;
    const char* pszFragA;
    int nSubB;
    const char* pszTextB;
    const char* pszFragB;
    int nExpected;
  };
  // The third row settles the order of the last two steps: its texts "b" and "a" alone would give
  // 1, but the fragments "a" and "b" are looked at first and give -1.
  const SCase aCases[] = {
      {4, "", "g1", 4, "", "g1", 0},
      {3, "", "g1", 4, "", "g1", -1},    // sub-kind first
      {4, "b", "a", 4, "a", "b", -1},    // then the fragment
      {4, "a", "f", 4, "b", "f", -1},    // then the text
  };
  for (const SCase& c : aCases) {
    pA->SetWithSubKind(c.nSubA, c.pszTextA, c.pszFragA);
    pB->SetWithSubKind(c.nSubB, c.pszTextB, c.pszFragB);
    EXPECT_EQ(pA->Compare(pB.Get()), c.nExpected) << c.pszFragA;
    EXPECT_EQ(pB->Compare(pA.Get()), -c.nExpected) << c.pszFragA;
  }
  // A value of another kind gives -1, whatever either side holds.
  EXPECT_EQ(pA->Compare(KMakeValue<CVectorStringValue>().Get()), -1);
}

TEST_F(ValueRefUri, ParseSplitsReferencesIntoUriAndFragment) {
  struct SCase {
    const char* pszText;
    const char* pszUri;
    const char* pszFragment;
    const char* pszWritten;
  };
  // The written form can differ from the input. Parsing takes off url() and xpointer(id()), and a
  // kind 1 value writes neither back, so "url(#a)" returns as "#a".
  const SCase aCases[] = {
      {"url(#a)", "", "a", "#a"},
      {"#a", "", "a", "#a"},
      {"file.svg#a", "file.svg", "a", "file.svg#a"},
      {"file.svg", "file.svg", "", "file.svg"},
      {"#xpointer(id(b))", "", "b", "#b"},
      {"url(a)", "", "", ""},  // malformed: nothing is split off
  };
  // One value is reused for all rows, so the malformed last row must also clear the "b" left by
  // the row before it.
  auto p = KMakeValue<CVectorURIValue>();
  for (const SCase& c : aCases) {
    p->Parse(c.pszText);
    // The kind becomes 1 even for malformed text, so it does not tell whether anything was found;
    // the two parts have to be looked at.
    EXPECT_EQ(p->GetKind(), 1) << c.pszText;
    EXPECT_EQ(p->GetURI(), c.pszUri) << c.pszText;
    EXPECT_EQ(p->GetFragment(), c.pszFragment) << c.pszText;
    EXPECT_EQ(p->GetText(), c.pszWritten) << c.pszText;
  }
}

}  // namespace

}  // namespace ValueRefTest_cpp
