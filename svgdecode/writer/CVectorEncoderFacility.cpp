/*
 * Finds the encoder for a value type by asking a list of constructors in order until one returns
 * an encoder. The built-in table is copied into the registry on first use, and constructors
 * registered later go behind it. Lookups remember which constructor answered a type, so every
 * change to the registry has to drop those answers as well. Destroy empties everything, and the
 * next lookup or registration starts again from the built-in table.
 */
#include "svgdecode/writer/CVectorEncoderFacility.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/writer/ValueEncoders_p.h"

namespace {

// The encoders in the order they are asked.
const VVectorValueEncoderConstructor* const s_apBuiltIn[] = {
    &CVectorValueEncoderAnimAccessKeyConstructor::s_instance,
    &CVectorValueEncoderAnimBeginListConstructor::s_instance,
    &CVectorValueEncoderAnimClockConstructor::s_instance,
    &CVectorValueEncoderAnimEndListConstructor::s_instance,
    &CVectorValueEncoderAnimEventConstructor::s_instance,
    &CVectorValueEncoderAnimMediaMarkerConstructor::s_instance,
    &CVectorValueEncoderAnimRepeatConstructor::s_instance,
    &CVectorValueEncoderAnimSyncBaseConstructor::s_instance,
    &CVectorValueEncoderAnimSyncToPrevConstructor::s_instance,
    &CVectorValueEncoderAnimTriggerConstructor::s_instance,
    &CVectorValueEncoderAnimWallClockConstructor::s_instance,
    &CVectorValueEncoderBoolConstructor::s_instance,
    &CVectorValueEncoderClipPathConstructor::s_instance,
    &CVectorValueEncoderColorConstructor::s_instance,
    &CVectorValueEncoderCoordinateConstructor::s_instance,
    &CVectorValueEncoderFilterConstructor::s_instance,
    &CVectorValueEncoderDashArrayConstructor::s_instance,
    &CVectorValueEncoderInheritConstructor::s_instance,
    &CVectorValueEncoderNoneConstructor::s_instance,
    &CVectorValueEncoderFrequencyConstructor::s_instance,
    &CVectorValueEncoderIntegerConstructor::s_instance,
    &CVectorValueEncoderLengthConstructor::s_instance,
    &CVectorValueEncoderLightSourceConstructor::s_instance,
    &CVectorValueEncoderListOfNumbersConstructor::s_instance,
    &CVectorValueEncoderListOfIntegersConstructor::s_instance,
    &CVectorValueEncoderListOfLengthsConstructor::s_instance,
    &CVectorValueEncoderListOfCoordinatesConstructor::s_instance,
    &CVectorValueEncoderMarkerConstructor::s_instance,
    &CVectorValueEncoderPaintStyleConstructor::s_instance,
    &CVectorValueEncoderPathConstructor::s_instance,
    &CVectorValueEncoderPointsConstructor::s_instance,
    &CVectorValueEncoderPreserveAspectRatioConstructor::s_instance,
    &CVectorValueEncoderRealConstructor::s_instance,
    &CVectorValueEncoderStringConstructor::s_instance,
    &CVectorValueEncoderStubConstructor::s_instance,
    &CVectorValueEncoderStyleConstructor::s_instance,
    &CVectorValueEncoderTransformConstructor::s_instance,
    &CVectorValueEncoderEnumConstructor::s_instance,
    &CVectorValueEncoderURIConstructor::s_instance,
    &CVectorValueEncoderPercentConstructor::s_instance,
    &CVectorValueEncoderOpacityConstructor::s_instance,
    &CVectorValueEncoderValueListConstructor::s_instance,
    &CVectorValueEncoderWStringConstructor::s_instance,
};

// A function-local static is constructed on the first call, so the list is usable even from
// another file's static initialisation. It holds plain pointers and deletes none of them, so a
// registered constructor must stay alive until Destroy.
std::vector<const VVectorValueEncoderConstructor*>& Registry() {
  static std::vector<const VVectorValueEncoderConstructor*> s_registry;
  return s_registry;
}

bool s_bCreated = false;

// The constructor that answered each value type below kRememberedTypes, so that a document's
// thousands of values do not each ask the whole registry; null until a type is first asked
// for, and cleared whenever the registry changes.
constexpr int kRememberedTypes = 128;
const VVectorValueEncoderConstructor* s_apAnswering[kRememberedTypes] = {};

void ForgetAnswers() { std::fill(std::begin(s_apAnswering), std::end(s_apAnswering), nullptr); }

}  // namespace

// A repeated call changes nothing; without the flag the built-ins would be listed twice.
int CVectorEncoderFacility::Create() {
  if (s_bCreated) return kResultOk;
  auto& registry = Registry();
  registry.insert(registry.begin(), std::begin(s_apBuiltIn), std::end(s_apBuiltIn));
  ForgetAnswers();
  s_bCreated = true;
  return kResultOk;
}

// Constructors added through RegisterEncoder are dropped too; a later Create brings back only the
// built-in ones.
void CVectorEncoderFacility::Destroy() {
  Registry().clear();
  ForgetAnswers();
  s_bCreated = false;
}

// Returns null when no constructor takes the type. Such a miss is not remembered, so the next
// request for that type walks the registry again.
VVectorValueEncoder* CVectorEncoderFacility::CreateEncoder(VectorValueType nValueType, VIVectorValue* pValue) {
  if (!s_bCreated) Create();
  if (pValue) {
    // A value that offers the enum interface is encoded as a keyword, whatever type the caller
    // passed. The query serves only as a test, so the reference it returned is released at once.
    if (void* pKeyword = pValue->QueryInterfaceById(VIVectorEnumValue::kInterfaceId)) {
      static_cast<VIVectorEnumValue*>(pKeyword)->Release();
      nValueType = CVectorValueEncoderEnum::kValueType;
    }
  }
  // Guards the array index: type 127 uses the last slot, while 128 or a negative type searches the
  // registry each time.
  const bool bRemembered = nValueType >= 0 && nValueType < kRememberedTypes;
  if (bRemembered && s_apAnswering[nValueType]) return s_apAnswering[nValueType]->Create(nValueType);
  for (const VVectorValueEncoderConstructor* pConstructor : Registry()) {
    if (VVectorValueEncoder* pEncoder = pConstructor->Create(nValueType)) {
      if (bRemembered) s_apAnswering[nValueType] = pConstructor;
      return pEncoder;
    }
  }
  return nullptr;
}

// The new constructor is asked last, so it cannot override a built-in that already answers the
// type. Creating first keeps that order. A null pointer adds nothing.
void CVectorEncoderFacility::RegisterEncoder(const VVectorValueEncoderConstructor* pConstructor) {
  if (!s_bCreated) Create();
  if (pConstructor) Registry().push_back(pConstructor);
  ForgetAnswers();
}

// Does not trigger Create: the count is 0 before first use and after Destroy, 43 with the
// built-ins alone, and 44 after one registration.
int CVectorEncoderFacility::GetEncoderCount() { return static_cast<int>(Registry().size()); }
