// The constructors that the element class table names for the filter family
// (elements/FilterConstructors.h declares them).

#include "svgdecode/elements/FilterConstructors.h"

#include "svgdecode/filter/CVectorCompTransferFunc.h"
#include "svgdecode/filter/CVectorFeBlend.h"
#include "svgdecode/filter/CVectorFeColorMatrix.h"
#include "svgdecode/filter/CVectorFeComponentTransfer.h"
#include "svgdecode/filter/CVectorFeComposite.h"
#include "svgdecode/filter/CVectorFeMerge.h"
#include "svgdecode/filter/CVectorFilter.h"
#include "svgdecode/filter/CVectorFilterPrimitive.h"

// Each reference names the shared s_instance of its constructor class through the common base
// type, so users of these names need not know the element classes. No constructor object is
// copied.
const VVectorObjectConstructor& g_rFilterConstructor = CVectorFilterConstructor::s_instance;
// Elements of this bare type return a null record, so AddFilterPrimitives adds no step for them.
const VVectorObjectConstructor& g_rFilterPrimitiveConstructor = CVectorFilterPrimitiveConstructor::s_instance;
const VVectorObjectConstructor& g_rFeBlendConstructor = CVectorFeBlendConstructor::s_instance;
const VVectorObjectConstructor& g_rFeCompositeConstructor = CVectorFeCompositeConstructor::s_instance;
const VVectorObjectConstructor& g_rFeMergeConstructor = CVectorFeMergeConstructor::s_instance;
// Merge nodes are elements of their own: AddMergePrimitives finds them by type id among the
// merge's children and reads an input name from each.
const VVectorObjectConstructor& g_rFeMergeNodeConstructor = CVectorFeMergeNodeConstructor::s_instance;
const VVectorObjectConstructor& g_rFeColorMatrixConstructor = CVectorFeColorMatrixConstructor::s_instance;
const VVectorObjectConstructor& g_rFeComponentTransferConstructor = CVectorFeComponentTransferConstructor::s_instance;
const VVectorObjectConstructor& g_rCompTransferFuncConstructor = CVectorCompTransferFuncConstructor::s_instance;
// All these references share one type, so swapping two of the classes would still compile; match
// each name to its class when editing.
const VVectorObjectConstructor& g_rFeFuncRConstructor = CVectorFeFuncRConstructor::s_instance;
const VVectorObjectConstructor& g_rFeFuncGConstructor = CVectorFeFuncGConstructor::s_instance;
const VVectorObjectConstructor& g_rFeFuncBConstructor = CVectorFeFuncBConstructor::s_instance;
const VVectorObjectConstructor& g_rFeFuncAConstructor = CVectorFeFuncAConstructor::s_instance;
