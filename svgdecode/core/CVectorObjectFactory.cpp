/*
 * Creates elements by type through a list of registered constructors, asked in the order they
 * registered until one accepts. The list is separate from the factory object, so constructors can
 * register before Create and stay registered after Destroy. It stores plain pointers without
 * owning them: a constructor must live until it is unregistered.
 */
#include "svgdecode/core/CVectorObjectFactory.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/KResult.h"

namespace {

constexpr VectorInterfaceId kObjectInterfaceId = 130;  // VIVectorObject

CVectorObjectFactory* s_pFactory = nullptr;

std::vector<const VVectorObjectConstructor*>& RegisteredConstructors() {
  // Built on first use, so registration from another file's static initializer works whatever the
  // initialization order.
  static std::vector<const VVectorObjectConstructor*> s_registry;
  return s_registry;
}

// Asks pConstructor for nType; on success hands out the element interface and drops the
// construction reference, so the caller holds the only one. Sets bServed when it accepted.
VIVectorObject* TryConstructor(const VVectorObjectConstructor* pConstructor, EVObjectType nType,
                               bool& bServed) {
  VIVectorUnknown* pNew = pConstructor->Create(nType);
  bServed = pNew != nullptr;
  if (!pNew) return nullptr;
  void* pObject = pNew->QueryInterfaceById(kObjectInterfaceId);
  pNew->Release();  // destroys the object when it did not answer
  // The cast from void* adjusts nothing, so the query must answer with a VIVectorObject pointer
  // exactly.
  return static_cast<VIVectorObject*>(pObject);
}

}  // namespace

int CVectorObjectFactory::Create() {
  if (s_pFactory) return kResultOk;
  s_pFactory = new (std::nothrow) CVectorObjectFactory;
  return s_pFactory ? kResultOk : KMakeError(kResultOutOfMemory);
}

void CVectorObjectFactory::Destroy() {
  delete s_pFactory;
  s_pFactory = nullptr;
}

bool CVectorObjectFactory::RegisterConstructor(const VVectorObjectConstructor* pConstructor) {
  if (!pConstructor) return false;
  auto& registry = RegisteredConstructors();
  // A constructor is listed once however often it registers, so one UnregisterConstructor call is
  // enough.
  if (std::find(registry.begin(), registry.end(), pConstructor) == registry.end())
    registry.push_back(pConstructor);
  return true;
}

void CVectorObjectFactory::UnregisterConstructor(const VVectorObjectConstructor* pConstructor) {
  auto& registry = RegisteredConstructors();
  registry.erase(std::remove(registry.begin(), registry.end(), pConstructor), registry.end());
}

VIVectorObject* CVectorObjectFactory::CreateObject(EVObjectType nType) const {
  bool bServed = false;
  // A constructor must not register or unregister others while it creates, since that would
  // invalidate this loop's iterators.
  for (const VVectorObjectConstructor* pConstructor : RegisteredConstructors()) {
    VIVectorObject* pObject = TryConstructor(pConstructor, nType, bServed);
    // Acceptance ends the search even if the new object lacks the element interface; the result is
    // then null.
    if (bServed) return pObject;
  }
  return nullptr;
}

CVectorObjectFactory* GetVectorObjectFactory() { return s_pFactory; }
