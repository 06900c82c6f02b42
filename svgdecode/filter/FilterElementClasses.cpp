/*
 * Hands the object factory one static constructor object for each element class of the filter
 * module: the filter and its primitives, the merge node, the transfer functions and the light
 * sources, and also the effect document, effect, dialog, label and control classes. The addresses
 * are gathered in one local table, and a single loop passes them on in table order. A further
 * class needs its header among the includes and its s_instance in the table; the loop stays as it
 * is.
 */
#include "svgdecode/filter/FilterElementClasses.h"

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/filter/CVectorCompTransferFunc.h"
#include "svgdecode/filter/CVectorFeBlend.h"
#include "svgdecode/filter/CVectorFeColorMatrix.h"
#include "svgdecode/filter/CVectorFeComponentTransfer.h"
#include "svgdecode/filter/CVectorFeComposite.h"
#include "svgdecode/filter/CVectorFeLighting.h"
#include "svgdecode/filter/CVectorFeMerge.h"
#include "svgdecode/filter/CVectorFeSources.h"
#include "svgdecode/filter/CVectorFeSpatial.h"
#include "svgdecode/filter/CVectorFilter.h"
#include "svgdecode/filter/CVectorFilterPrimitive.h"
#include "svgdecode/filter/EffectDocument.h"

void KRegisterFilterElementClasses() {
  // Only the table of pointers ends with the call. The constructor objects are static members, so
  // the addresses passed on stay good afterwards. Converting them to the base pointer needs each
  // class to be complete here.
  const VVectorObjectConstructor* const apConstructors[] = {
      &CVectorFilterConstructor::s_instance,          &CVectorFilterPrimitiveConstructor::s_instance,
      &CVectorFeBlendConstructor::s_instance,         &CVectorFeCompositeConstructor::s_instance,
      &CVectorFeMergeConstructor::s_instance,         &CVectorFeMergeNodeConstructor::s_instance,
      &CVectorFeColorMatrixConstructor::s_instance,   &CVectorFeComponentTransferConstructor::s_instance,
      &CVectorCompTransferFuncConstructor::s_instance, &CVectorFeFuncRConstructor::s_instance,
      &CVectorFeFuncGConstructor::s_instance,         &CVectorFeFuncBConstructor::s_instance,
      &CVectorFeFuncAConstructor::s_instance,
      &CVectorFeGaussianBlurConstructor::s_instance,  &CVectorFeMorphologyConstructor::s_instance,
      &CVectorFeConvolveMatrixConstructor::s_instance, &CVectorFeOffsetConstructor::s_instance,
      &CVectorFeTileConstructor::s_instance,          &CVectorFeDisplacementMapConstructor::s_instance,
      &CVectorFeFloodConstructor::s_instance,         &CVectorFeTurbulenceConstructor::s_instance,
      &CVectorFeImageConstructor::s_instance,         &CVectorFeDiffuseLightingConstructor::s_instance,
      &CVectorFeSpecularLightingConstructor::s_instance, &CVectorLightSourceConstructor::s_instance,
      &CVectorDistantLightConstructor::s_instance,    &CVectorPointLightConstructor::s_instance,
      &CVectorSpotLightConstructor::s_instance,
      &CVectorEffectDocumentConstructor::s_instance, &CVectorEffectConstructor::s_instance,
      &CVectorDialogConstructor::s_instance,          &CVectorLabelConstructor::s_instance,
      &CVectorNumberControlConstructor::s_instance,   &CVectorIntegerControlConstructor::s_instance,
      &CVectorColorControlConstructor::s_instance,
  };
  // The loop takes its length from the table, so no separate count has to be kept in step.
  for (const VVectorObjectConstructor* pConstructor : apConstructors)
    CVectorObjectFactory::RegisterConstructor(pConstructor);
}
