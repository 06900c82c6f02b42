// The element base: display names, properties with overrides, style and font-size
// inheritance, copying and comparison.

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "geometry/CKTransform.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "TreeTestSupport.h"

namespace TreeObjectTest_cpp {

using namespace tree_test;

namespace {

// Builds small trees of elements, attaches typed values to them and checks what the element base
// answers about names, properties, inherited style, copies and comparisons. The constants are
// attribute ids; element types such as 52 and 69 and value types such as 83 and 108 are numbered
// separately, so the same number can mean different things by position. Many checks compare
// property pointers and not values, because the question is often which object answered, or
// whether a copy is really a separate one.
constexpr int kId = 90;
constexpr int kFill = 55;
constexpr int kOpacity = 155;
constexpr int kStrokeWidth = 217;
constexpr int kFontSize = 65;

using TreeObject = TreeTest;

void SetFontSize(VIVectorObject* p, double dSize) {
  AddValueProperty<VIVectorRealValue>(p, kFontSize, 83)->SetValue(dSize);
}

TEST_F(TreeObject, DisplayNameIsTheIdOrElseTheTag) {
  TComPtr<VIVectorObject> rect = MakeElement(69);
  CString name;
  rect->GetDisplayName(name);
  EXPECT_EQ(name, "rect");
  auto id = AddValueProperty<VIVectorStringValue>(rect.Get(), kId, 87);
  rect->GetDisplayName(name);
  EXPECT_EQ(name, "rect");  // an empty id
  id->SetString("logo");
  rect->GetDisplayName(name);
  EXPECT_EQ(name, "logo");
  // The temporary element lives until the end of the statement, which is long enough for its name
  // to be written into the string.
  MakeElement(111)->GetDisplayName(name);
  EXPECT_EQ(name, "path");
  MakeElement(99)->GetDisplayName(name);
  // The string still held "path" before this call, so the empty result shows that a type without a
  // tag clears the name.
  EXPECT_EQ(name, "");
}

TEST_F(TreeObject, UriValuesFindTheIdOfTheElementTheyReferTo) {
  TComPtr<VIVectorObject> marker = MakeElement(59);
  AddValueProperty<VIVectorStringValue>(marker.Get(), kId, 87)->SetString("arrow");
  TComPtr<VIVectorValue> value;
  // The value is created on its own and belongs to no property or element. The id in its text
  // therefore comes from the element it refers to.
  CreateVectorValue(value, 105);
  TComPtr<VIVectorURIValue> uri = As<VIVectorURIValue>(value.Get());
  uri->SetURLReference(marker.Get());
  EXPECT_EQ(uri->GetText(), "url(#arrow)");
}

TEST_F(TreeObject, OverrideSetsReceiveCopiesAndLeaveTheElementAlone) {
  TComPtr<VIVectorObject> rect = MakeElement(69);
  // With no override set, the new property is stored on the element itself.
  TComPtr<VIVectorProperty> created = rect->GetOrCreateProperty(kStrokeWidth, 2, nullptr);
  ASSERT_TRUE(created);
  EXPECT_EQ(rect->FindProperty(kStrokeWidth, 0).Get(), created.Get());

  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The element has a stroke width but the override set does not, so the set receives a copy. A
  // caller can then change the copy without touching the element.
  TComPtr<VIVectorProperty> copy = rect->GetOrCreateProperty(kStrokeWidth, 2, overrides.Get());
  EXPECT_NE(copy.Get(), created.Get());
  EXPECT_EQ(overrides->FindProperty(kStrokeWidth, 0).Get(), copy.Get());
  // Asked again, the override set's own property comes back and nothing is added.
  EXPECT_EQ(rect->GetOrCreateProperty(kStrokeWidth, 2, overrides.Get()).Get(), copy.Get());
  // Neither the element nor the set has a fill, so a new property is made, and it goes into the
  // set alone. That explains the counts below: two in the set, still one on the element.
  TComPtr<VIVectorProperty> fresh = rect->GetOrCreateProperty(kFill, 2, overrides.Get());
  EXPECT_EQ(overrides->FindProperty(kFill, 0).Get(), fresh.Get());
  EXPECT_EQ(overrides->GetPropertyCount(2), 2);
  EXPECT_EQ(rect->GetPropertyCount(2), 1);
}

TEST_F(TreeObject, NearestFontSizeWins) {
  TComPtr<VIVectorObject> group = MakeElement(52), child = MakeElement(69);
  Link(group.Get(), child.Get());
  SetFontSize(group.Get(), 20);
  CVectorUnitContext units;
  // The size is applied from the group even though the answer is false: the result says whether
  // the element has a font size of its own, not whether one was found.
  EXPECT_FALSE(child->ApplyInheritedFontSize(units));  // the child has none of its own
  // Units 1 and 2 both scale with the font size, and both turn 1 into the full size, here 20.
  EXPECT_DOUBLE_EQ(units.ToUserUnits(1, 1, 0), 20);
  EXPECT_DOUBLE_EQ(units.ToUserUnits(1, 2, 0), 20);
  SetFontSize(child.Get(), 10);
  // The same context still holds 20 from the group, so the 10 read below shows that the nearer
  // size replaces it.
  EXPECT_TRUE(child->ApplyInheritedFontSize(units));
  EXPECT_DOUBLE_EQ(units.ToUserUnits(1, 1, 0), 10);
  EXPECT_DOUBLE_EQ(units.ToUserUnits(1, 2, 0), 10);
}

TEST_F(TreeObject, InheritedStyleTakesNearerValuesButNotOpacity) {
  TComPtr<VIVectorObject> group = MakeElement(52), child = MakeElement(69);
  Link(group.Get(), child.Get());
  TComPtr<VIVectorProperty> groupFill, childFill, groupOpacity, groupWidth;
  // The kind of value does not matter in this test, because the table is checked for which
  // property it points to.
  AddValueProperty<VIVectorVisibilityValue>(group.Get(), kFill, 108, 0, &groupFill);
  AddValueProperty<VIVectorRealValue>(group.Get(), kOpacity, 83, 0, &groupOpacity)->SetValue(0.5);
  AddValueProperty<VIVectorRealValue>(group.Get(), kStrokeWidth, 83, 0, &groupWidth);
  AddValueProperty<VIVectorVisibilityValue>(child.Get(), kFill, 108, 0, &childFill);
  SVectorStyleTable table;
  child->CollectInheritedStyle(table);
  EXPECT_EQ(table.pSlots[kStyleFill], childFill.Get());
  EXPECT_EQ(table.pSlots[kStyleStrokeWidth], groupWidth.Get());
  EXPECT_EQ(table.pSlots[kStyleOpacity], nullptr);
  // The same table is used again. Asked directly, the group contributes its own opacity, which
  // filled no slot when the child was asked.
  group->CollectInheritedStyle(table);
  EXPECT_EQ(table.pSlots[kStyleOpacity], groupOpacity.Get());
}

TEST_F(TreeObject, AnAssignedCopyComparesEqualWithATransformToo) {
  TComPtr<VIVectorObject> group = MakeElement(52), rect = MakeElement(69);
  Link(group.Get(), rect.Get());
  AddValueProperty<VIVectorVisibilityValue>(rect.Get(), kFill, 108)->SetValue(2);
  CKTransform move;
  move.SetTranslate(10, 20);
  AddValueProperty<VIVectorTransformValue>(rect.Get(), 235, 103)->Initialize(move);
  // Stored under kind 1 and not the default, so the checks on the copy also show that Assign keeps
  // a property in its kind.
  AddValueProperty<VIVectorRealValue>(group.Get(), kOpacity, 83, 1)->SetValue(0.5);

  TComPtr<VIVectorObject> copy = MakeElement(52);
  copy->Assign(group.Get());
  EXPECT_EQ(copy->CompareObject(group.Get()), 0);
  EXPECT_EQ(group->Compare(copy.Get()), 0);
  EXPECT_EQ(copy->GetPropertyCount(1), 1);
  EXPECT_NE(copy->FindProperty(kOpacity, 1).Get(), group->FindProperty(kOpacity, 1).Get());

  TComPtr<VIVectorObject> copiedRect;
  copy->GetChildAt(copiedRect, 0);
  TComPtr<VIVectorTransformValue> transform =
      KQueryPropertyValue<VIVectorTransformValue>(copiedRect->FindProperty(235, 0).Get());
  // Moves the copied rectangle by one unit, from 10 to 11, and leaves the original as it was. The
  // comparison starts at the group, so it has to go down to the child's transform value to find
  // the difference.
  move.SetTranslate(11, 20);
  transform->Initialize(move);
  EXPECT_EQ(copy->Compare(group.Get()), -1);
  // Another type, or no element at all.
  EXPECT_EQ(MakeElement(69)->Compare(MakeElement(52).Get()), -1);
  TComPtr<VIVectorValue> value;
  // A value of type 108 is counted like an element but is not one, so the comparison answers -1
  // instead of failing.
  CreateVectorValue(value, 108);
  EXPECT_EQ(group->Compare(value.Get()), -1);
}

TEST_F(TreeObject, AnswersItsPartsAndKeepsTheUserValue) {
  TComPtr<VIVectorObject> rect = MakeElement(69);
  for (VectorInterfaceId nId : {0, 107, 130, 133, 137, 141, 142, 159}) {
    void* p = rect->QueryInterfaceById(nId);
    EXPECT_NE(p, nullptr) << nId;
    // A successful query by id adds a reference. The void pointer cannot release it, but the parts
    // share one count, so releasing through rect balances it, and the count of 1 below proves that
    // none is left over.
    if (p) rect->Release();
  }
  EXPECT_EQ(rect->QueryInterfaceById(101), nullptr);
  EXPECT_EQ(rect->GetReferenceCount(), 1);
  rect->SetUserValue(-7);
  EXPECT_EQ(rect->GetUserValue(), -7);
}

}  // namespace

}  // namespace TreeObjectTest_cpp
