// The object, value and property factories, with small test constructors.

#include <gtest/gtest.h>

#include "platform/KResult.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace CoreFactoryTest_cpp {

namespace {

// Counts destructor runs of the test objects, which is how the tests see that a last reference was
// dropped. SetUp sets it back to 0.
int g_nFactoryDestroyed = 0;

// Stand-ins that answer the element (130) and property (104) ids: the real interfaces live with
// the element and property classes, and the factories only pass their pointers through.
class ICoreFactoryElement : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 130;
};
class ICoreFactoryProperty : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 104;
  // Keeps the attribute id the property was made for, so a test can see that the factory passed it
  // on.
  int m_nId = 0;
};

template <class TInterface>
class TCoreFactoryObject final : public virtual TInterface {
 public:
  ~TCoreFactoryObject() override { ++g_nFactoryDestroyed; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<TInterface>(this, riid, ppv);
  }
  VIVectorUnknown* Assign(VIVectorUnknown*) override { return this; }
  int Compare(VIVectorUnknown*) override { return -1; }
};
// An object that answers no element interface at all.
using CCoreFactoryStranger = TCoreFactoryObject<ICoreFactoryProperty>;

// Ids 86 and 87 have no element class, so no real constructor competes with these.
constexpr EVObjectType kTestElementId = 86;
// Answers only the property id, so the factory can build it but must then refuse it as an element.
constexpr EVObjectType kStrangerId = 87;

// Serves just the two test ids and returns null for all others, which the factory must take as not
// served.
class CCoreTestElementConstructor : public VVectorObjectConstructor {
 public:
  VIVectorUnknown* Create(EVObjectType nType) const override {
    if (nType == kTestElementId) return new TCoreFactoryObject<ICoreFactoryElement>;
    if (nType == kStrangerId) return new CCoreFactoryStranger;
    return nullptr;
  }
};
// Registered and unregistered by address, so it has to outlive every test; one static object
// serves them all.
const CCoreTestElementConstructor s_testElementConstructor;

// The factory's pointer really holds the address of an ICoreFactoryElement under another type. The
// two types are not related by inheritance, so the way back goes through void*, which keeps the
// address as it is. Call this only on objects made for kTestElementId, and call methods only on
// the result.
ICoreFactoryElement* AsTestElement(VIVectorObject* p) {
  return static_cast<ICoreFactoryElement*>(static_cast<void*>(p));
}

class CoreFactory : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nFactoryDestroyed = 0;
    ASSERT_EQ(CVectorPropertyFactory::Create(), kResultOk);
    ASSERT_EQ(CVectorValueFactory::Create(), kResultOk);
    ASSERT_EQ(CVectorObjectFactory::Create(), kResultOk);
    CVectorObjectFactory::RegisterConstructor(&s_testElementConstructor);
  }
  void TearDown() override {
    CVectorObjectFactory::UnregisterConstructor(&s_testElementConstructor);
    // The registered property class would otherwise stay for the next test, and the property test
    // starts by expecting that there is none.
    CVectorPropertyFactory::RegisterPropertyClass(nullptr);
    CVectorValueFactory::Destroy();
    CVectorPropertyFactory::Destroy();
    CVectorObjectFactory::Destroy();
  }
};

TEST_F(CoreFactory, CreatesElementsThroughRegisteredConstructors) {
  VIVectorObject* pObject = GetVectorObjectFactory()->CreateObject(kTestElementId);
  ASSERT_NE(pObject, nullptr);
  ICoreFactoryElement* pElement = AsTestElement(pObject);
  EXPECT_EQ(pElement->GetReferenceCount(), 1);  // the caller's only
  pElement->Release();
  EXPECT_EQ(g_nFactoryDestroyed, 1);
}

TEST_F(CoreFactory, UnservedIdsAndNonElementsGiveNull) {
  // 0 "#unknown", 2 and 3 without a class, 60 "mask" named but never built.
  for (EVObjectType nType : {0, 2, 3, 60, -1, 1000})
    EXPECT_EQ(GetVectorObjectFactory()->CreateObject(nType), nullptr) << nType;
  // A constructed object that does not answer the element interface is destroyed.
  EXPECT_EQ(GetVectorObjectFactory()->CreateObject(kStrangerId), nullptr);
  // The ids in the loop construct nothing, so the one destruction counted is that of the stranger.
  EXPECT_EQ(g_nFactoryDestroyed, 1);
}

TEST_F(CoreFactory, CreatesRegisteredValueKinds) {
  TComPtr<VIVectorValue> pValue;
  CreateVectorValue(pValue, CVectorVisibilityValue::kTypeId);
  ASSERT_TRUE(pValue);
  EXPECT_EQ(pValue->GetValueType(), 108);
  EXPECT_EQ(pValue->GetReferenceCount(), 1);
  TComPtr<VIVectorVisibilityValue> pVisibility;
  pVisibility.QueryFrom(pValue.Get());
  ASSERT_TRUE(pVisibility);
  EXPECT_EQ(pVisibility->GetValue(), 0);
}

TEST_F(CoreFactory, UnknownValueIdsGiveNull) {
  // Ids that no value class answers, now or later.
  for (VectorValueType nTypeId : {0, 1, 2, 19, 22, 107, 110, 113, -3, 5000}) {
    // A new pointer for each id, so a value left from an earlier pass cannot hide a failure or
    // cause one.
    TComPtr<VIVectorValue> pValue;
    CreateVectorValue(pValue, nTypeId);
    EXPECT_FALSE(pValue) << nTypeId;
  }
}

// A run-time registered value kind on an id without a class of its own.
class CCoreFactoryValue final
    : public TVectorKeywordValue<CCoreFactoryValue, VIVectorVisibilityValue> {
 public:
  // UnknownValueIdsGiveNull expects nothing for this same id, so a registration left behind would
  // break that test in a shuffled or repeated run.
  static constexpr VectorValueType kTypeId = 107;
  // Borrows the visibility keyword table and starts at code 0, as only the type id matters here.
  CCoreFactoryValue() : TVectorKeywordValue(g_aVisibilityKeywords, 0) {}
};

TEST_F(CoreFactory, RunTimeRegistrationServesUntilUnregistered) {
  const auto* pConstructor = &TVectorValueConstructor<CCoreFactoryValue>::s_instance;
  CVectorValueFactory::RegisterConstructor(pConstructor);
  TComPtr<VIVectorValue> pValue;
  CreateVectorValue(pValue, 107);
  ASSERT_TRUE(pValue);
  EXPECT_EQ(pValue->GetValueType(), 107);
  CVectorValueFactory::UnregisterConstructor(pConstructor);
  // pValue still holds the value created above, so this also checks that a failed creation clears
  // the caller's pointer.
  CreateVectorValue(pValue, 107);
  EXPECT_FALSE(pValue);
}

TEST_F(CoreFactory, NothingIsCreatedAfterDestroy) {
  CVectorValueFactory::Destroy();
  CVectorObjectFactory::Destroy();
  EXPECT_EQ(GetVectorValueFactory(), nullptr);
  EXPECT_EQ(GetVectorObjectFactory(), nullptr);
  TComPtr<VIVectorValue> pValue;
  // The free function must cope with a factory that is gone and still give null.
  CreateVectorValue(pValue, 108);
  EXPECT_FALSE(pValue);

  // Start-up again brings every registered constructor back.
  ASSERT_EQ(CVectorValueFactory::Create(), kResultOk);
  ASSERT_EQ(CVectorObjectFactory::Create(), kResultOk);
  CreateVectorValue(pValue, 108);
  EXPECT_TRUE(pValue);
  // The test constructor was registered once, in SetUp. That it serves again shows that
  // registrations outlive the factory object.
  VIVectorObject* pObject = GetVectorObjectFactory()->CreateObject(kTestElementId);
  ASSERT_NE(pObject, nullptr);
  AsTestElement(pObject)->Release();
}

// The new object starts with one reference, the query adds one for the returned pointer, and
// Release drops the first, so the caller owns exactly one. Releasing before the query would
// destroy the object.
VIVectorProperty* CreateTestProperty(int nAttributeId) {
  auto* pNew = new TCoreFactoryObject<ICoreFactoryProperty>;
  void* pProperty = pNew->QueryInterfaceById(ICoreFactoryProperty::kInterfaceId);
  pNew->Release();
  static_cast<ICoreFactoryProperty*>(pProperty)->m_nId = nAttributeId;
  // Only the pointer's type changes here; a caller has to go back through void* to
  // ICoreFactoryProperty before using the object.
  return static_cast<VIVectorProperty*>(pProperty);
}

// Stands for a property class that cannot make the property asked for.
VIVectorProperty* CreateNoProperty(int) { return nullptr; }

TEST_F(CoreFactory, PropertyFactoryUsesTheRegisteredPropertyClass) {
  // Called three times: with no class registered, with a working one, and with one that returns
  // null.
  auto createProperty = [] { return GetVectorPropertyFactory()->CreateProperty(55); };
  try {
    createProperty();
    FAIL() << "no property class is registered";
  } catch (const CKException& e) {
    EXPECT_EQ(e.GetErrorCode(), kResultBadArgument);
  }

  CVectorPropertyFactory::RegisterPropertyClass(CreateTestProperty);
  VIVectorProperty* pProperty = createProperty();
  auto* pTestProperty = static_cast<ICoreFactoryProperty*>(static_cast<void*>(pProperty));
  EXPECT_EQ(pTestProperty->m_nId, 55);
  EXPECT_EQ(pTestProperty->GetReferenceCount(), 1);
  pTestProperty->Release();

  CVectorPropertyFactory::RegisterPropertyClass(CreateNoProperty);
  // A null from the registered function also ends in an exception, so callers of CreateProperty
  // never receive it.
  EXPECT_THROW(createProperty(), CKException);
}

}  // namespace

}  // namespace CoreFactoryTest_cpp
