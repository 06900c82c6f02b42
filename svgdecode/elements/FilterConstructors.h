#pragma once
// The constructors of the filter element classes. The classes live in svgdecode/filter/, above
// this folder; the class table names their constructors through these declarations, which are
// defined beside the classes (filter/FilterConstructors.cpp).

class VVectorObjectConstructor;

extern const VVectorObjectConstructor& g_rFilterConstructor;
extern const VVectorObjectConstructor& g_rFilterPrimitiveConstructor;
extern const VVectorObjectConstructor& g_rFeBlendConstructor;
extern const VVectorObjectConstructor& g_rFeCompositeConstructor;
extern const VVectorObjectConstructor& g_rFeMergeConstructor;
extern const VVectorObjectConstructor& g_rFeMergeNodeConstructor;
extern const VVectorObjectConstructor& g_rFeColorMatrixConstructor;
extern const VVectorObjectConstructor& g_rFeComponentTransferConstructor;
extern const VVectorObjectConstructor& g_rCompTransferFuncConstructor;
extern const VVectorObjectConstructor& g_rFeFuncRConstructor;
extern const VVectorObjectConstructor& g_rFeFuncGConstructor;
extern const VVectorObjectConstructor& g_rFeFuncBConstructor;
extern const VVectorObjectConstructor& g_rFeFuncAConstructor;
