#include "svgdecode/values/CVectorValueFactory.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/values/VVectorValueConstructor.h"
#include "svgdecode/values/KeywordAndTimingKinds.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"
#include "svgdecode/values/ValueKinds.h"

namespace {

CVectorValueFactory* s_pFactory = nullptr;

std::vector<const VVectorValueConstructor*>& RegisteredConstructors() {
  static std::vector<const VVectorValueConstructor*> s_registry;
  return s_registry;
}

// The constructor that served each type id the last time, found by the walk below; forgotten
// whenever the registered constructors change, so the walk's first answer stays the answer.
// A document asks for values by the million, and a walk tries up to a hundred constructors.
constexpr VectorValueType kCachedTypes = 128;
const VVectorValueConstructor* s_aServedBy[kCachedTypes] = {};

void ForgetServedTypes() {
  for (const VVectorValueConstructor*& p : s_aServedBy) p = nullptr;
}

// Asks pConstructor for nTypeId; on success hands out the value interface with the
// construction reference (every value class is a VIVectorValue: no query is needed). Sets
// bServed when the constructor accepted the id.
VIVectorValue* TryConstructor(const VVectorValueConstructor* pConstructor,
                              VectorValueType nTypeId, bool& bServed) {
  VVectorValue* pNew = pConstructor->Create(nTypeId);
  bServed = pNew != nullptr;
  return pNew;
}

}  // namespace

int CVectorValueFactory::Create() {
  if (s_pFactory) return kResultOk;
  // Naming the registration functions here also keeps their classes in every program.
  KRegisterKeywordAndTimingKinds();
  KRegisterScalarAndReferenceKinds();
  s_pFactory = new (std::nothrow) CVectorValueFactory;
  return s_pFactory ? kResultOk : KMakeError(kResultOutOfMemory);
}

void CVectorValueFactory::Destroy() {
  delete s_pFactory;
  s_pFactory = nullptr;
}

bool CVectorValueFactory::RegisterConstructor(const VVectorValueConstructor* pConstructor) {
  if (!pConstructor) return false;
  auto& registry = RegisteredConstructors();
  if (std::find(registry.begin(), registry.end(), pConstructor) == registry.end()) {
    registry.push_back(pConstructor);
    ForgetServedTypes();
  }
  return true;
}

void CVectorValueFactory::UnregisterConstructor(const VVectorValueConstructor* pConstructor) {
  auto& registry = RegisteredConstructors();
  registry.erase(std::remove(registry.begin(), registry.end(), pConstructor), registry.end());
  ForgetServedTypes();
}

VIVectorValue* CVectorValueFactory::CreateValue(VectorValueType nTypeId) const {
  bool bServed = false;
  const bool bCached = nTypeId >= 0 && nTypeId < kCachedTypes;
  if (bCached && s_aServedBy[nTypeId]) {
    VIVectorValue* pValue = TryConstructor(s_aServedBy[nTypeId], nTypeId, bServed);
    if (bServed) return pValue;
  }
  auto Found = [&](const VVectorValueConstructor* pConstructor) {
    if (bCached) s_aServedBy[nTypeId] = pConstructor;
  };
  int nCount = 0;
  const SVectorValueKind* pKinds = KGetValueKinds(nCount);
  for (int i = 0; i < nCount; ++i) {
    if (!pKinds[i].pConstructor) continue;
    VIVectorValue* pValue = TryConstructor(pKinds[i].pConstructor, nTypeId, bServed);
    if (bServed) {
      Found(pKinds[i].pConstructor);
      return pValue;
    }
  }
  for (const VVectorValueConstructor* pConstructor : RegisteredConstructors()) {
    VIVectorValue* pValue = TryConstructor(pConstructor, nTypeId, bServed);
    if (bServed) {
      Found(pConstructor);
      return pValue;
    }
  }
  return nullptr;
}

CVectorValueFactory* GetVectorValueFactory() { return s_pFactory; }

void CreateVectorValue(TComPtr<VIVectorValue>& out, VectorValueType nTypeId) {
  CVectorValueFactory* pFactory = GetVectorValueFactory();
  out.Attach(pFactory ? pFactory->CreateValue(nTypeId) : nullptr);
}
