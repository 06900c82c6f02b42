/*
 * Brings the parts that decoding needs up one after another and takes them down again. Each step
 * that reports a failure ends the start with its own code, so later steps can count on the earlier
 * ones.
 */
#include "svgdecode/ObjectModel.h"

#include "platform/KResult.h"
#include "raster/fileformat/FileFormatsStart.h"
#include "svgdecode/base/CSysColorFactory.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperty.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/decode/XMLPlatform.h"
#include "svgdecode/elements/ElementClasses.h"
#include "svgdecode/filter/FilterElementClasses.h"
#include "svgdecode/text/TextElementClasses.h"

// A failing step returns at once, and the steps before it are not undone here.
int KStartObjectModel() {
  // Image references load pictures while documents decode.
  int nResult = KStartFileFormats();
  if (nResult != kResultOk) return nResult;
  if ((nResult = InitializeXMLPlatform()) != kResultOk) return nResult;
  if ((nResult = CVectorPropertyFactory::Create()) != kResultOk) return nResult;
  CVectorProperty::Register();
  if ((nResult = CVectorValueFactory::Create()) != kResultOk) return nResult;
  if ((nResult = CVectorObjectFactory::Create()) != kResultOk) return nResult;
  // The element classes register last, once the property, value and object factories have all been
  // made.
  KRegisterElementClasses();
  KRegisterFilterElementClasses();
  KRegisterTextElementClasses();
  // Without the system-colour factory only the CSS2 system colour keywords are lost.
  CSysColorFactory::Create();
  return kResultOk;
}

// Takes down each part without asking whether it was started; the picture formats, started first,
// go last.
void KStopObjectModel() {
  CSysColorFactory::Destroy();
  CVectorValueFactory::Destroy();
  CVectorPropertyFactory::Destroy();
  CVectorObjectFactory::Destroy();
  TerminateXMLPlatform();
  KStopFileFormats();
}
