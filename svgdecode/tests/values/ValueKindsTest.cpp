// Every value kind through the value factory, one table row per kind: created by its type id,
// answering exactly its interfaces, cloning to an equal and independent value, and keeping
// apart from values of other kinds.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/ValueKinds.h"

// Failures name the kind rather than dumping its bytes (beside the kind, where GoogleTest looks).
void PrintTo(const SVectorValueKind& kind, std::ostream* os) { *os << kind.pszClassName; }

namespace ValueKindsTest_cpp {

namespace {

std::vector<SVectorValueKind> AllKinds() {
  int nCount = 0;
  const SVectorValueKind* pKinds = KGetValueKinds(nCount);
  return std::vector<SVectorValueKind>(pKinds, pKinds + nCount);
}

// Answers whether p offers nId, dropping the reference the query took.
bool Answers(VIVectorUnknown* p, VectorInterfaceId nId) {
  void* pv = p->QueryInterfaceById(nId);
  if (!pv) return false;
  p->Release();  // every interface of an object shares its one count
  return true;
}

TComPtr<VIVectorValue> Create(VectorValueType nTypeId) {
  TComPtr<VIVectorValue> p;
  CreateVectorValue(p, nTypeId);
  return p;
}

class ValueKinds : public ::testing::TestWithParam<SVectorValueKind> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(CVectorValueFactory::Create(), 0);  // registers every kind
  }
  static void TearDownTestSuite() { CVectorValueFactory::Destroy(); }
};

TEST_P(ValueKinds, CreatedByTypeIdWithItsInterfaces) {
  const SVectorValueKind& kind = GetParam();
  TComPtr<VIVectorValue> p = Create(kind.nTypeId);
  ASSERT_TRUE(p) << kind.pszClassName;
  EXPECT_EQ(p->GetValueType(), kind.nTypeId);
  EXPECT_EQ(p->GetReferenceCount(), 1);

  EXPECT_TRUE(Answers(p.Get(), 0));
  EXPECT_TRUE(Answers(p.Get(), VIVectorValue::kInterfaceId));
  std::set<VectorInterfaceId> own;
  for (VectorInterfaceId nId : kind.aOwnInterfaces) {
    if (nId < 0) continue;
    own.insert(nId);
    EXPECT_TRUE(Answers(p.Get(), nId)) << "interface " << nId;
  }
  EXPECT_EQ(Answers(p.Get(), 47), kind.bKeyword);
  // Another kind's own interface is never answered.
  for (const SVectorValueKind& other : AllKinds()) {
    const VectorInterfaceId nId = other.aOwnInterfaces[0];
    if (!own.count(nId)) {
      EXPECT_FALSE(Answers(p.Get(), nId)) << other.pszClassName;
    }
  }
  EXPECT_EQ(p->GetReferenceCount(), 1);
}

TEST_P(ValueKinds, CloneIsEqualAndOwnedByTheCaller) {
  const SVectorValueKind& kind = GetParam();
  TComPtr<VIVectorValue> p = Create(kind.nTypeId);
  ASSERT_TRUE(p) << kind.pszClassName;

  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(p->Clone());
  ASSERT_TRUE(pClone);
  EXPECT_NE(static_cast<VIVectorUnknown*>(p.Get()), pClone.Get());
  EXPECT_EQ(pClone->GetReferenceCount(), 1);
  EXPECT_EQ(p->Compare(pClone.Get()), 0);
  EXPECT_EQ(pClone->Compare(p.Get()), 0);
  EXPECT_TRUE(p->IsEqual(pClone.Get()));

  // A copy made through Assign equals its source too.
  TComPtr<VIVectorValue> pCopy = Create(kind.nTypeId);
  EXPECT_EQ(pCopy->Assign(p.Get()), static_cast<VIVectorUnknown*>(pCopy.Get()));
  EXPECT_EQ(pCopy->Compare(p.Get()), 0);
}

TEST_P(ValueKinds, OtherKindsCompareMinusOneAndAreNotCopied) {
  const SVectorValueKind& kind = GetParam();
  TComPtr<VIVectorValue> p = Create(kind.nTypeId);
  ASSERT_TRUE(p) << kind.pszClassName;
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(p->Clone());

  for (const SVectorValueKind& other : AllKinds()) {
    if (other.nTypeId == kind.nTypeId) continue;
    TComPtr<VIVectorValue> pOther = Create(other.nTypeId);
    if (!pOther) continue;
    EXPECT_EQ(p->Compare(pOther.Get()), -1) << other.pszClassName;
    EXPECT_EQ(pOther->Compare(p.Get()), -1) << other.pszClassName;
    EXPECT_FALSE(p->IsGreater(pOther.Get())) << other.pszClassName;
    EXPECT_EQ(p->Assign(pOther.Get()), static_cast<VIVectorUnknown*>(p.Get()));
    EXPECT_EQ(p->Compare(pClone.Get()), 0) << "copied from " << other.pszClassName;
  }
  EXPECT_EQ(p->Compare(nullptr), -1);
  EXPECT_EQ(p->Assign(nullptr), static_cast<VIVectorUnknown*>(p.Get()));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ValueKinds, ::testing::ValuesIn(AllKinds()),
                         [](const ::testing::TestParamInfo<SVectorValueKind>& info) {
                           return std::string(info.param.pszClassName);
                         });

}  // namespace

}  // namespace ValueKindsTest_cpp
