// The animation target values: attributeName (an attribute id), attributeType and the value list
// of `values` with its positions.

#include <gtest/gtest.h>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorAttributeTypeValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"

namespace ValueAnimTargetTest_cpp {

namespace {

// A new value starts with one reference, and Attach takes that one over without adding another.
// The reference counts expected in the list tests depend on this.
template <class TValue>
TComPtr<TValue> Make() {
  TComPtr<TValue> p;
  p.Attach(new TValue);
  return p;
}

// The kinds are registered and the factory created before any value is made by its type id;
// Destroy at the end pairs with Create.
TEST(ValueAnimTarget, CreatedByIdWithTheirInitialContent) {
  KRegisterKeywordAndTimingKinds();
  ASSERT_EQ(0, CVectorValueFactory::Create());
  struct {
    VectorValueType nTypeId;
    VectorInterfaceId nOwn;
    bool bKeyword;
  } kinds[] = {{28, 32, true}, {29, 33, true}, {106, 102, false}};
  for (const auto& kind : kinds) {
    TComPtr<VIVectorValue> pValue;
    CreateVectorValue(pValue, kind.nTypeId);
    ASSERT_TRUE(pValue) << kind.nTypeId;
    for (VectorInterfaceId nId : {kind.nOwn, 47}) {
      void* p = pValue->QueryInterfaceById(nId);
      // Each kind must answer its own interface id, but 47 only if it is a keyword kind: 106
      // answers 102 and gives null for 47.
      EXPECT_EQ(nId != 47 || kind.bKeyword, p != nullptr) << kind.nTypeId << " asked for " << nId;
      // A successful query adds a reference, which has to be given back here.
      if (p) pValue->Release();
    }
  }
  TComPtr<VIVectorValue> pType;
  CreateVectorValue(pType, 29);
  TComPtr<VIVectorEnumValue> pKeyword;
  pKeyword.QueryFrom(pType.Get());
  EXPECT_EQ(CString("auto"), pKeyword->GetKeyword());
  CVectorValueFactory::Destroy();
}

TEST(ValueAnimTarget, AttributeTypeKeywords) {
  auto pType = Make<CVectorAttributeTypeValue>();
  // Keywords are case-sensitive: "css" is refused where "CSS" is used below. After the refusal the
  // code is 3, which has no keyword text.
  EXPECT_FALSE(pType->SetKeyword("css"));
  EXPECT_EQ(3, pType->GetValue());
  EXPECT_EQ(CString(), pType->GetKeyword());
  EXPECT_TRUE(pType->SetKeyword("XML"));
  EXPECT_EQ(0, pType->GetValue());
  auto pCss = Make<CVectorAttributeTypeValue>();
  pCss->SetKeyword("CSS");
  EXPECT_EQ(-1, pType->Compare(pCss.Get()));
  EXPECT_EQ(1, pCss->Compare(pType.Get()));
}

TEST(ValueAnimTarget, AttributeNamesAreAttributeIds) {
  auto pFill = Make<CVectorAttributeNameValue>();
  EXPECT_EQ(0, pFill->GetValue());
  EXPECT_TRUE(pFill->SetKeyword("fill"));
  EXPECT_EQ(kAttrFill, pFill->GetValue());
  EXPECT_EQ(CString("fill"), pFill->GetKeyword());
  auto pOther = Make<CVectorAttributeNameValue>();
  pOther->SetKeyword("fill");
  EXPECT_EQ(0, pFill->Compare(pOther.Get()));

  // Each round starts from "fill" again, so the 0 shows that a refused name resets the id instead
  // of keeping the previous one. Names are case-sensitive here too, hence "Fill" fails.
  for (const char* pszName : {"Fill", "no-such-attribute", "#unknown", ""}) {
    pOther->SetKeyword("fill");
    EXPECT_FALSE(pOther->SetKeyword(pszName)) << pszName;
    EXPECT_EQ(0, pOther->GetValue()) << pszName;
  }
  // The last refused name left pOther at 0, so the fill id compares as the greater one.
  EXPECT_EQ(1, pFill->Compare(pOther.Get()));
  pOther->SetValue(1);  // an id without a name
  EXPECT_EQ(CString(), pOther->GetKeyword());
  // Same code, another kind: unequal both ways, and nothing copied.
  auto pType = Make<CVectorAttributeTypeValue>();
  pType->SetValue(kAttrFill);
  EXPECT_EQ(-1, pFill->Compare(pType.Get()));
  EXPECT_EQ(-1, pType->Compare(pFill.Get()));
  pOther->Assign(pType.Get());
  // The 1 is still the id given by SetValue above, not the fill code held by pType.
  EXPECT_EQ(1, pOther->GetValue());
}

// Value lists
// ===========================================================================================

TComPtr<VIVectorValue> Offset(double dSeconds) {
  // QueryFrom adds a reference and p drops its own on return, so the caller ends up with the only
  // one.
  TComPtr<CVectorOffsetValue> p = Make<CVectorOffsetValue>();
  CClockValue c;
  c.Set(dSeconds, kClockUnitSeconds);
  p->SetOffset(c);
  TComPtr<VIVectorValue> pValue;
  pValue.QueryFrom(p.Get());
  return pValue;
}

// Each temporary offset lets go of its reference after AddTail, which leaves the list as the sole
// owner of its entries.
TComPtr<CVectorValueListValue> List(std::initializer_list<double> seconds) {
  auto pList = Make<CVectorValueListValue>();
  for (double s : seconds) pList->AddTail(Offset(s).Get());
  return pList;
}

// The offsets of a list, in seconds; -1 for a null entry.
std::vector<double> Contents(CVectorValueListValue* pList) {
  std::vector<double> out;
  for (ValueListPosition pos = pList->GetHeadPosition(); pos;) {
    TComPtr<VIVectorValue> pValue;
    // GetNext answers the entry at pos, moves pos on and hands over a reference, so the result is
    // attached rather than assigned.
    pValue.Attach(pList->GetNext(pos));
    TComPtr<VIVectorOffsetValue> pOffset;
    pOffset.QueryFrom(pValue.Get());
    out.push_back(pOffset ? pOffset->GetOffset().GetValueIn(kClockUnitSeconds) : -1.0);
  }
  return out;
}

TEST(ValueAnimTargetList, PositionsInsertFindAndRemove) {
  auto pList = List({1, 2});
  TComPtr<VIVectorValue> pHead = Offset(0), pTail = Offset(9);
  // Without a position, InsertBefore puts the value at the head and InsertAfter puts it at the
  // tail.
  pList->InsertBefore(nullptr, pHead.Get());
  ValueListPosition posTail = pList->InsertAfter(nullptr, pTail.Get());
  EXPECT_EQ((std::vector<double>{0, 1, 2, 9}), Contents(pList.Get()));
  EXPECT_EQ(2, pTail->GetReferenceCount());

  // Index 1 is the entry with 1 second. The null goes after it and 0.5 before it, and pos1 stays
  // valid through both insertions.
  ValueListPosition pos1 = pList->FindIndex(1);
  pList->InsertAfter(pos1, nullptr);
  pList->InsertBefore(pos1, Offset(0.5).Get());
  EXPECT_EQ((std::vector<double>{0, 0.5, 1, -1, 2, 9}), Contents(pList.Get()));
  EXPECT_EQ(6, pList->GetCount());

  EXPECT_EQ(posTail, pList->Find(pTail.Get()));
  EXPECT_EQ(nullptr, pList->Find(Offset(9).Get()));  // identity, not equality
  // With six entries the valid indexes are 0 to 5; an index outside them gives a null position.
  EXPECT_EQ(nullptr, pList->FindIndex(6));
  EXPECT_EQ(nullptr, pList->FindIndex(-1));

  VIVectorValue* pRemoved = pList->RemoveAt(posTail);
  EXPECT_EQ(pTail.Get(), pRemoved);
  EXPECT_EQ(2, pTail->GetReferenceCount());  // the list's reference passed to us
  pRemoved->Release();
  EXPECT_EQ(5, pList->GetCount());
  // The removed position is no longer an entry: it is refused, not followed.
  EXPECT_EQ(nullptr, pList->GetAt(posTail));
  EXPECT_EQ(nullptr, pList->RemoveAt(posTail));
  EXPECT_EQ(nullptr, pList->InsertAfter(posTail, pHead.Get()));
  EXPECT_EQ(5, pList->GetCount());
}

TEST(ValueAnimTargetList, SetAtReleasesTheOldValue) {
  auto pList = Make<CVectorValueListValue>();
  TComPtr<VIVectorValue> pOld = Offset(1), pNew = Offset(2);
  ValueListPosition pos = pList->AddTail(pOld.Get());
  EXPECT_EQ(2, pOld->GetReferenceCount());
  pList->SetAt(pos, pNew.Get());
  EXPECT_EQ(1, pOld->GetReferenceCount());
  EXPECT_EQ(2, pNew->GetReferenceCount());
  // Setting the value that is already there must leave its count at 2, one for pNew and one for
  // the list.
  pList->SetAt(pos, pNew.Get());  // the same value again
  EXPECT_EQ(2, pNew->GetReferenceCount());
  TComPtr<VIVectorValue> pGot;
  pGot.Attach(pList->GetAt(pos));
  EXPECT_EQ(pNew.Get(), pGot.Get());
  pList->RemoveAll();
  EXPECT_EQ(0, pList->GetCount());
  EXPECT_EQ(nullptr, pList->GetHeadPosition());
  EXPECT_EQ(2, pNew->GetReferenceCount());  // ours and pGot's
}

// The count decides first, and the entries are looked at when the counts are equal. A null entry
// against a value gives -1 from either side, so that result is no ordering.
TEST(ValueAnimTargetList, CompareByCountThenEntries) {
  EXPECT_EQ(-1, List({1, 2})->Compare(List({1, 2, 3}).Get()));
  EXPECT_EQ(1, List({1, 2, 3})->Compare(List({1, 2}).Get()));
  EXPECT_EQ(0, List({})->Compare(List({}).Get()));
  EXPECT_EQ(0, List({1, 2})->Compare(List({1, 2}).Get()));
  // The other list's entry is compared with this one's.
  EXPECT_EQ(1, List({1})->Compare(List({2}).Get()));
  EXPECT_EQ(-1, List({2})->Compare(List({1}).Get()));
  auto pWithNull = List({1});
  pWithNull->AddTail(nullptr);
  EXPECT_EQ(-1, pWithNull->Compare(List({1, 2}).Get()));
  EXPECT_EQ(-1, List({1, 2})->Compare(pWithNull.Get()));
}

TEST(ValueAnimTargetList, AssignCopiesDeeplyWithoutNulls) {
  TComPtr<VIVectorValue> pOld = Offset(7);
  auto pTarget = Make<CVectorValueListValue>();
  for (int i = 0; i < 3; ++i) pTarget->AddTail(pOld.Get());
  // One reference is pOld's and three are the list's, since the same value may be entered
  // repeatedly. Assigning an empty list drops those three and leaves 1.
  EXPECT_EQ(4, pOld->GetReferenceCount());
  pTarget->Assign(Make<CVectorValueListValue>().Get());
  EXPECT_EQ(0, pTarget->GetCount());
  EXPECT_EQ(1, pOld->GetReferenceCount());

  auto pSource = List({1});
  pSource->AddTail(nullptr);
  pSource->AddTail(pOld.Get());
  pTarget->Assign(pSource.Get());
  // The source holds 1, null and 7; the null is skipped, so the copy has two entries.
  EXPECT_EQ((std::vector<double>{1, 7}), Contents(pTarget.Get()));
  EXPECT_EQ(nullptr, pTarget->Find(pOld.Get()));  // a clone, not the source's entry
  // Assigning a list to itself must not empty it before its entries are read.
  pTarget->Assign(pTarget.Get());
  EXPECT_EQ(2, pTarget->GetCount());

  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(pTarget->Clone());
  EXPECT_EQ(0, pClone->Compare(pTarget.Get()));
  pTarget->Assign(Offset(3).Get());  // not a list: nothing changes
  EXPECT_EQ(2, pTarget->GetCount());
}

}  // namespace

}  // namespace ValueAnimTargetTest_cpp
