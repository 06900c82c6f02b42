// Reading the SMIL duration attributes of an element.

#include "DecodeTestSupport.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/anim/TimingDuration.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"

namespace decode_test {
namespace AnimTimingDurationTest_cpp {
namespace {

using AnimTimingDuration = DecodeTest;

// Gives the element a property holding a new value of the type; the value is handed back.
TComPtr<VIVectorValue> Give(VIVectorObject* pObject, int nAttributeId, VectorValueType nType) {
  // The property and the caller share one value object, so a test can fill the value after the
  // property has been added to the element.
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nAttributeId);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nType);
  property->SetValue(value.Get());
  pObject->AddProperty(property.Get(), kPropertyKindAttribute);
  return value;
}

TEST_F(AnimTimingDuration, DurationsReadInMilliseconds) {
  TComPtr<VIVectorObject> g;
  CreateVectorObject(g, 52);
  ASSERT_TRUE(g);
  TComPtr<VIVectorValue> dur = Give(g.Get(), kAttrDur, CVectorOffsetValue::kTypeId);
  TComPtr<VIVectorOffsetValue> offset;
  offset.QueryFrom(dur.Get());
  ASSERT_TRUE(offset);
  CClockValue clock;
  // Two units of code 3 read back as 2000 ms, so the unit here is the second.
  clock.Set(2.0, 3);
  offset->SetOffset(clock);
  Give(g.Get(), kAttrMax, CVectorAnimIndefiniteValue::kTypeId);
  // A value of the wrong type fails without counting as absent, whereas the missing repeatDur
  // below fails and does.
  Give(g.Get(), kAttrMin, 83);  // a real number is no clock value

  double d = 0;
  bool bAbsent = false;
  EXPECT_TRUE(ReadTimingDurationAttribute(d, bAbsent, g.Get(), kAttrDur));
  EXPECT_DOUBLE_EQ(2000.0, d);
  EXPECT_FALSE(bAbsent);
  EXPECT_TRUE(ReadTimingDurationAttribute(d, bAbsent, g.Get(), kAttrMax));
  // Indefinite is a successful read with -1 as its marker, so callers must test for it before
  // calculating with the result.
  EXPECT_EQ(-1.0, d);
  EXPECT_FALSE(bAbsent);
  EXPECT_FALSE(ReadTimingDurationAttribute(d, bAbsent, g.Get(), kAttrMin));
  EXPECT_FALSE(bAbsent);
  EXPECT_FALSE(ReadTimingDurationAttribute(d, bAbsent, g.Get(), kAttrRepeatDur));
  EXPECT_TRUE(bAbsent);
  // The begin gets the same value type as dur, but it is not a duration attribute: the read is
  // refused and reported as absent although the property exists.
  Give(g.Get(), kAttrBegin, CVectorOffsetValue::kTypeId);
  EXPECT_FALSE(ReadTimingDurationAttribute(d, bAbsent, g.Get(), kAttrBegin));
  EXPECT_EQ(-1.0, d);
  EXPECT_TRUE(bAbsent);
}

}  // namespace
}  // namespace AnimTimingDurationTest_cpp
}  // namespace decode_test
