#include "svgdecode/decode/XMLPlatform.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/KResult.h"

namespace {
// One thread: the decoders run on the user-interface thread only.
bool s_bInitialized = false;
}  // namespace

int InitializeXMLPlatform() {
  if (s_bInitialized) return kResultOk;
  try {
    xercesc::XMLPlatformUtils::Initialize();
  } catch (const xercesc::XMLException&) {
    return KMakeError(kResultXmlInitFailed);
  }
  s_bInitialized = true;
  return kResultOk;
}

void TerminateXMLPlatform() {
  if (!s_bInitialized) return;
  xercesc::XMLPlatformUtils::Terminate();
  s_bInitialized = false;
}
