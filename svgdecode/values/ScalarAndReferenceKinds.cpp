/*
 * Offers the scalar and reference kinds to the value factory from a fixed array of pointers to
 * static constructor objects, which are neither created nor freed here.
 * KRegisterScalarAndReferenceKinds passes them on in row order. A kind needs both its header and a
 * row, and this array is independent of the one behind KRegisterKeywordAndTimingKinds.
 */
#include "svgdecode/values/ScalarAndReferenceKinds.h"

#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorClipPathValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorFeInputTypeValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorMarkerValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorStyleValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorWStringValue.h"

namespace {

// In the value factory's order: alphabetical by kind.
const VVectorValueConstructor* const s_aConstructors[] = {
    &CVectorBoolValueConstructor::s_instance,
    &CVectorClipPathValueConstructor::s_instance,
    &CVectorColorValueConstructor::s_instance,
    &CVectorCoordinateValueConstructor::s_instance,
    &CVectorCurrentColorValueConstructor::s_instance,
    &CVectorFeInputTypeValueConstructor::s_instance,
    &CVectorFilterValueConstructor::s_instance,
    &CVectorInheritValueConstructor::s_instance,
    &CVectorIntValueConstructor::s_instance,
    &CVectorLengthValueConstructor::s_instance,
    &CVectorMarkerValueConstructor::s_instance,
    &CVectorNoneValueConstructor::s_instance,
    &CVectorOpacityValueConstructor::s_instance,
    &CVectorPaintStyleValueConstructor::s_instance,
    &CVectorPercentValueConstructor::s_instance,
    &CVectorPreserveAspectRatioValueConstructor::s_instance,
    &CVectorRealValueConstructor::s_instance,
    &CVectorStringValueConstructor::s_instance,
    &CVectorStubValueConstructor::s_instance,
    &CVectorStyleValueConstructor::s_instance,
    &CVectorTransformValueConstructor::s_instance,
    &CVectorURIValueConstructor::s_instance,
    &CVectorWStringValueConstructor::s_instance,
};

}  // namespace

// Keeps no record of having run: each call offers the same 23 pointers, so RegisterConstructor has
// to cope with repeats for later calls to change nothing.
void KRegisterScalarAndReferenceKinds() {
  // The array type supplies the length, so a new row is picked up without a count to change. The
  // boolean kind is registered first and the wide string kind last.
  for (const VVectorValueConstructor* pConstructor : s_aConstructors)
    CVectorValueFactory::RegisterConstructor(pConstructor);
}
