// Properties, property sets and the pointer collection under them.

#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "TreeTestSupport.h"

namespace TreePropertiesTest_cpp {

using namespace tree_test;

namespace {

constexpr int kFill = 55;
constexpr int kStroke = 210;
constexpr int kOpacity = 155;
constexpr int kFilter = 58;
constexpr int kVisibility = 254;
constexpr int kVisibilityType = 108;

class TreeProperties : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    CVectorProperties::Create(m_set);
  }
  // A property with a visibility value of the given code (codes tell properties apart).
  TComPtr<VIVectorProperty> MakeProperty(int nId, int nCode) {
    TComPtr<VIVectorProperty> property;
    CreateVectorProperty(property, nId);
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, kVisibilityType);
    As<VIVectorVisibilityValue>(value.Get())->SetValue(nCode);
    property->SetValue(value.Get());
    return property;
  }
  TComPtr<VIVectorProperties> m_set;
};

TEST_F(TreeProperties, AddingAnExistingIdReplacesItInTheSameSlot) {
  auto first = MakeProperty(kFill, 1), other = MakeProperty(kStroke, 1), second = MakeProperty(kFill, 2);
  m_set->AddProperty(first.Get(), 0);
  m_set->AddProperty(other.Get(), 0);
  ASSERT_EQ(first->GetReferenceCount(), 2);
  m_set->AddProperty(second.Get(), 0);
  EXPECT_EQ(m_set->GetPropertyCount(0), 2);
  EXPECT_EQ(m_set->GetPropertyAt(0, 0).Get(), second.Get());
  EXPECT_EQ(first->GetReferenceCount(), 1);  // the set let go of the one it replaced
  // Stubs share id 2 and are all kept; kinds other than 0, 1, 4 add nothing.
  m_set->AddProperty(MakeProperty(2, 1).Get(), 1);
  m_set->AddProperty(MakeProperty(2, 2).Get(), 1);
  m_set->AddProperty(MakeProperty(kOpacity, 1).Get(), 3);
  EXPECT_EQ(m_set->GetPropertyCount(1), 2);
  EXPECT_EQ(m_set->GetPropertyCount(2), 4);
}

TEST_F(TreeProperties, KindTwoFindsStyleThenAttributeThenAnimation) {
  auto animation = MakeProperty(kFill, 4), attribute = MakeProperty(kFill, 0), style = MakeProperty(kFill, 1);
  m_set->AddProperty(animation.Get(), 4);
  EXPECT_EQ(m_set->FindProperty(kFill, 2).Get(), animation.Get());
  m_set->AddProperty(attribute.Get(), 0);
  EXPECT_EQ(m_set->FindProperty(kFill, 2).Get(), attribute.Get());
  m_set->AddProperty(style.Get(), 1);
  EXPECT_EQ(m_set->FindProperty(kFill, 2).Get(), style.Get());
  EXPECT_EQ(m_set->FindProperty(kFill, 4).Get(), animation.Get());
  // Enumeration and detaching go through list 0 first.
  EXPECT_EQ(m_set->GetPropertyAt(0, 2).Get(), attribute.Get());
  EXPECT_EQ(m_set->GetPropertyAt(2, 2).Get(), animation.Get());
  EXPECT_FALSE(m_set->GetPropertyAt(3, 2));
  const int nCount = attribute->GetReferenceCount();
  TComPtr<VIVectorProperty> detached = m_set->DetachProperty(kFill, 2);
  EXPECT_EQ(detached.Get(), attribute.Get());
  EXPECT_EQ(attribute->GetReferenceCount(), nCount);  // the list's reference moved out
  EXPECT_TRUE(m_set->RemoveProperty(kFill, 2));       // then the style one
  EXPECT_EQ(style->GetReferenceCount(), 1);
  EXPECT_EQ(m_set->GetPropertyCount(2), 1);
}

TEST_F(TreeProperties, GetPropertyCreatesMissingOnesInTheRightList) {
  TComPtr<VIVectorProperty> created = m_set->GetProperty(kFill, 2);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->GetId(), kFill);
  EXPECT_EQ(m_set->GetPropertyCount(0), 1);
  EXPECT_EQ(m_set->GetProperty(kFill, 2).Get(), created.Get());
  m_set->GetProperty(kStroke, 1);
  m_set->GetProperty(kOpacity, 4);
  EXPECT_EQ(m_set->GetPropertyCount(1), 1);
  EXPECT_EQ(m_set->GetPropertyCount(4), 1);
  // Another kind searches nothing and keeps nothing.
  TComPtr<VIVectorProperty> loose = m_set->GetProperty(kFill, 7);
  EXPECT_NE(loose.Get(), created.Get());
  EXPECT_EQ(m_set->GetPropertyCount(2), 3);
  EXPECT_EQ(loose->GetReferenceCount(), 1);
}

TEST_F(TreeProperties, StyleCollectionOrderFilterOpacityAndInherit) {
  auto animationFill = MakeProperty(kFill, 4), attributeFill = MakeProperty(kFill, 0);
  auto styleFill = MakeProperty(kFill, 1), stroke = MakeProperty(kStroke, 0);
  m_set->AddProperty(styleFill.Get(), 1);
  m_set->AddProperty(attributeFill.Get(), 0);
  m_set->AddProperty(animationFill.Get(), 4);
  // An inherited stroke: the caller's slot stays.
  TComPtr<VIVectorProperty> inherited;
  AddValueProperty<VIVectorInheritValue>(m_set.Get(), kStroke, 61, 0, &inherited);
  auto callerStroke = MakeProperty(kStroke, 9), callerFilter = MakeProperty(kFilter, 9);
  auto callerOpacity = MakeProperty(kOpacity, 9);
  SVectorStyleTable table;
  table.pSlots[kStyleStroke] = callerStroke.Get();
  table.pSlots[kStyleFilter] = callerFilter.Get();
  table.pSlots[kStyleOpacity] = callerOpacity.Get();
  m_set->CollectStyleProperties(table);
  EXPECT_EQ(table.pSlots[kStyleFill], styleFill.Get());
  EXPECT_EQ(table.pSlots[kStyleStroke], callerStroke.Get());
  EXPECT_EQ(table.pSlots[kStyleFilter], nullptr);
  EXPECT_EQ(table.pSlots[kStyleOpacity], nullptr);
  // Attributes without a slot are ignored; visibility has slot 14.
  auto visibility = MakeProperty(kVisibility, 2);
  m_set->AddProperty(visibility.Get(), 0);
  m_set->AddProperty(MakeProperty(90, 1).Get(), 0);
  m_set->CollectStyleProperties(table);
  EXPECT_EQ(table.pSlots[kStyleVisibility], visibility.Get());
}

TEST_F(TreeProperties, MergingSharesPropertiesAndHandsReplacedOnesOver) {
  TComPtr<VIVectorProperties> other, receiving;
  CVectorProperties::Create(other);
  CVectorProperties::Create(receiving);
  auto a = MakeProperty(kFill, 1), b = MakeProperty(kStroke, 1), c = MakeProperty(kOpacity, 1);
  other->AddProperty(a.Get(), 0);
  other->AddProperty(b.Get(), 0);
  other->AddProperty(c.Get(), 0);
  other->AddProperty(MakeProperty(kFill, 2).Get(), 1);
  other->AddProperty(MakeProperty(kStroke, 2).Get(), 1);
  other->AddProperty(MakeProperty(kFill, 3).Get(), 4);
  auto old = MakeProperty(kFill, 5);
  m_set->AddProperty(old.Get(), 0);

  EXPECT_EQ(m_set->MergeProperties(other.Get(), receiving.Get()), receiving.Get());
  EXPECT_EQ(m_set->GetPropertyCount(2), 6);
  EXPECT_EQ(m_set->FindProperty(kFill, 0).Get(), a.Get());  // shared, not copied
  EXPECT_EQ(receiving->FindProperty(kFill, 0).Get(), old.Get());
  // Nothing to merge: the receiving set comes back untouched.
  TComPtr<VIVectorProperties> empty;
  CVectorProperties::Create(empty);
  EXPECT_EQ(m_set->MergeProperties(empty.Get(), nullptr), nullptr);
  EXPECT_EQ(m_set->GetPropertyCount(2), 6);
}

TEST_F(TreeProperties, ComparesListByListIncludingAnimationsAndStubs) {
  m_set->AddProperty(MakeProperty(kFill, 1).Get(), 0);
  m_set->AddProperty(MakeProperty(kFill, 2).Get(), 4);
  m_set->AddProperty(MakeProperty(2, 1).Get(), 0);
  m_set->AddProperty(MakeProperty(2, 2).Get(), 0);
  TComPtr<VIVectorProperties> copy;
  CVectorProperties::CreateCopy(copy, m_set.Get());
  EXPECT_EQ(m_set->Compare(copy.Get()), 0);
  EXPECT_NE(copy->GetPropertyAt(0, 0).Get(), m_set->GetPropertyAt(0, 0).Get());  // duplicated

  As<VIVectorVisibilityValue>(
      KQueryPropertyValue<VIVectorValue>(copy->FindProperty(kFill, 4).Get()).Get())
      ->SetValue(3);
  EXPECT_EQ(m_set->Compare(copy.Get()), -1);
  // Something without a property set (or nothing) never compares equal; an element compares
  // through its own set.
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, kVisibilityType);
  EXPECT_EQ(m_set->Compare(value.Get()), -1);
  EXPECT_EQ(m_set->Compare(nullptr), -1);
  TComPtr<VIVectorObject> element = MakeElement(52);
  EXPECT_EQ(m_set->Compare(element.Get()), -1);
  TComPtr<VIVectorProperties> empty;
  CVectorProperties::Create(empty);
  EXPECT_EQ(empty->Compare(element.Get()), 0);
}

// A "filter" element that filter references can hold.
class CTestFilter final : public CTestShape, public virtual VIVectorFilter {
 public:
  CTestFilter() : CTestShape(44) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (CTestShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
    return KAnswerQuery<VIVectorFilter>(this, riid, ppv);
  }
};

TEST_F(TreeProperties, FindsThePropertiesThatReferToAFilter) {
  TComPtr<VIVectorObject> filter, otherFilter;
  filter.Attach(new CTestFilter);
  otherFilter.Attach(new CTestFilter);
  otherFilter->AddProperty(MakeProperty(kFill, 1).Get(), 0);  // so the two compare unequal
  m_set->AddProperty(MakeProperty(kFill, 1).Get(), 0);
  TComPtr<VIVectorProperty> first, second;
  AddValueProperty<VIVectorFilterValue>(m_set.Get(), kFilter, 54, 0, &first)
      ->SetFilter(As<VIVectorFilter>(filter.Get()).Get());
  AddValueProperty<VIVectorFilterValue>(m_set.Get(), kFilter, 54, 4, &second)
      ->SetFilter(As<VIVectorFilter>(filter.Get()).Get());
  AddValueProperty<VIVectorFilterValue>(m_set.Get(), kFilter, 54, 1)
      ->SetFilter(As<VIVectorFilter>(otherFilter.Get()).Get());
  int nCursor = 0;
  EXPECT_EQ(m_set->FindNextReferencingProperty(filter.Get(), nCursor).Get(), first.Get());
  EXPECT_EQ(nCursor, 2);
  EXPECT_EQ(m_set->FindNextReferencingProperty(filter.Get(), nCursor).Get(), second.Get());
  EXPECT_EQ(nCursor, 4);
  EXPECT_FALSE(m_set->FindNextReferencingProperty(filter.Get(), nCursor));
  // Only a filter element can be referred to: a group runs the cursor to the end.
  TComPtr<VIVectorObject> group = MakeElement(52);
  nCursor = 0;
  EXPECT_FALSE(m_set->FindNextReferencingProperty(group.Get(), nCursor));
  EXPECT_EQ(nCursor, 4);
}

TEST_F(TreeProperties, PropertyValuesDuplicateAndCompare) {
  auto property = MakeProperty(kFill, 1);
  TComPtr<VIVectorValue> animated;
  CreateVectorValue(animated, kVisibilityType);
  TComPtr<VIVectorValue> out;
  property->GetAnimatedValue(out, false);
  EXPECT_FALSE(out);
  property->GetAnimatedValue(out, true);
  EXPECT_TRUE(out);
  property->SetAnimatedValue(animated.Get());
  property->GetAnimatedValue(out, true);
  EXPECT_EQ(out.Get(), animated.Get());

  TComPtr<VIVectorProperty> copy = property->Duplicate();
  EXPECT_EQ(copy->GetId(), kFill);
  EXPECT_EQ(property->Compare(copy.Get()), 0);
  TComPtr<VIVectorValue> copied;
  copy->GetValue(copied);
  property->GetValue(out);
  EXPECT_NE(copied.Get(), out.Get());  // a deep copy
  As<VIVectorVisibilityValue>(copied.Get())->SetValue(2);
  EXPECT_EQ(property->Compare(copy.Get()), -1);
  // Another id, or no base value, never compares equal.
  EXPECT_EQ(property->Compare(MakeProperty(kStroke, 1).Get()), -1);
  TComPtr<VIVectorProperty> bare;
  CreateVectorProperty(bare, kFill);
  EXPECT_EQ(bare->Compare(bare.Get()), -1);
}

// The collection's index bookkeeping.
TEST_F(TreeProperties, CollectionCompactsAndKeepsTheCurrentIndexOnItsItem) {
  CVectorPropertyCollection list;
  std::vector<TComPtr<VIVectorProperty>> items;
  for (int i = 0; i < 6; ++i) {
    items.push_back(MakeProperty(100 + i, 1));
    ASSERT_EQ(list.Append(items.back().Get()), 0);
  }
  list.SetCurrent(3);
  ASSERT_EQ(list.InsertAt(1, MakeProperty(99, 1).Get()), 0);
  EXPECT_EQ(list.GetCurrent(), 4);  // still on item 3
  EXPECT_EQ(list.InsertAt(8, items[0].Get()), 101);
  // Removing 2..4 (items 1, 2, 3) moves the current index to the next item kept (item 4).
  EXPECT_EQ(list.RemoveRange(2, 3), 0);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(list.GetCurrent()), items[4].Get());
  EXPECT_EQ(items[2]->GetReferenceCount(), 1);
  EXPECT_EQ(list.ClearRange(3, 2), 101);  // stops at index 4, after nulling 3
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetCount(), 4);
  list.Compact();
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(items[5]->GetReferenceCount(), 2);  // ClearRange took no reference away
  items[5]->Release();                          // as the caller that took it over would
}

// An element makes its property set when something is first stored; until then it reads as
// an empty set, also when elements are compared or copied.
TEST_F(TreeProperties, ElementsWithoutPropertiesReadAsAnEmptySet) {
  TComPtr<VIVectorObject> bare = MakeElement(52), other = MakeElement(52);
  EXPECT_EQ(bare->Compare(other.Get()), 0);
  EXPECT_FALSE(bare->FindProperty(kFill, kPropertyKindAll));
  EXPECT_EQ(bare->GetPropertyCount(kPropertyKindAll), 0);
  // A list handed out may be stored into, and what is stored there is the element's.
  CVectorPropertyCollection* pStyles = bare->GetPropertyList(kPropertyKindStyle);
  ASSERT_TRUE(pStyles);
  auto fill = MakeProperty(kFill, 1);
  ASSERT_EQ(pStyles->Append(fill.Get()), 0);
  EXPECT_EQ(bare->FindProperty(kFill, kPropertyKindAll).Get(), fill.Get());
  EXPECT_EQ(bare->Compare(other.Get()), -1);
  EXPECT_EQ(other->Compare(bare.Get()), -1);
  other->Assign(bare.Get());
  EXPECT_EQ(other->Compare(bare.Get()), 0);
  EXPECT_NE(other->FindProperty(kFill, kPropertyKindStyle).Get(), fill.Get());  // a copy
  // A set emptied again equals no set.
  EXPECT_TRUE(bare->RemoveProperty(kFill, kPropertyKindStyle));
  EXPECT_EQ(bare->Compare(MakeElement(52).Get()), 0);
  EXPECT_EQ(MakeElement(52)->Compare(bare.Get()), 0);
}

TEST_F(TreeProperties, CollectionGrowsPastItsFirstSlotsAndRespectsItsMaximum) {
  CVectorPropertyCollection list;
  EXPECT_EQ(list.GetCapacity(), 0);  // nothing is allocated for an empty list
  auto property = MakeProperty(kFill, 1);
  ASSERT_EQ(list.Append(property.Get()), 0);
  EXPECT_EQ(list.GetCapacity(), 4);
  for (int i = 1; i < 300; ++i) ASSERT_EQ(list.Append(property.Get()), 0);
  EXPECT_EQ(list.GetCapacity(), 512);  // doubled from 4
  EXPECT_EQ(property->GetReferenceCount(), 301);
  list.RemoveAll();
  EXPECT_EQ(property->GetReferenceCount(), 1);

  CKelmCollection<VIVectorProperty> small(2, 3, 2);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(small.Append(property.Get()), 0);
  EXPECT_EQ(small.Append(property.Get()), 102);
  EXPECT_EQ(property->GetReferenceCount(), 4);  // no reference for the one not stored
}

}  // namespace

}  // namespace TreePropertiesTest_cpp
