#pragma once
// What the filter elements hand the filter executor when an element is drawn with a filter or
// a group opacity: the primitives of the filter in document order (feMerge as a chain of
// composites), the group opacity step, and the filter region. The render engine calls these;
// the feImage children, which render another element, come back to it through VFeImageSource.

#include "platform/CString.h"
#include "svgdecode/core/VIVectorObject.h"

class CKFilterExecutor;
class CKMatrix3x3;
class CKRect;
class CVectorUnitContext;
class VIVectorFilterPrimitive;
class VIVectorRender;
class VVectorRenderEngine;

// The side that can render an feImage's reference: it builds the image record and adds it.
class VFeImageSource {
 public:
  virtual void AddFeImage(CKFilterExecutor& executor, VIVectorObject* pFeImage) = 0;

 protected:
  ~VFeImageSource() = default;
};

// A primitive's "result" text and the keyword texts of its "in" and "in2"; each empty when
// absent.
void ReadPrimitiveNames(VIVectorObject* pPrimitive, CString& strResult, CString& strIn, CString& strIn2);

// Adds the records of the filter's primitive children in document order (children without
// VIVectorFilterPrimitive are skipped; feImage goes to pImages, or adds nothing without one;
// feMerge through AddMergePrimitives); a primitive the executor refuses is left out. Then,
// when the opacity differs from 1 by 1e-6 or more, the opacity step: colours identity, alpha
// linear with slope opacity, added on the previous result with colour interpolation 0 for the
// whole run (set before the primitives are added). When the run is in linear light, flood and
// lighting colours are taken there. pFilter may be null (opacity alone). Each primitive's x,
// y, width and height go to the executor as its subregion in user units: with
// primitiveUnits="objectBoundingBox" as fractions or percentages of pUserBox (the element's box
// in user space; without one such a subregion is not given), which also places the lights;
// otherwise as user units, percentages of pUnits' viewport. Answers 0.
int AddFilterPrimitives(CKFilterExecutor& executor, VIVectorObject* pFilter, double dOpacity, VFeImageSource* pImages,
                        const CKRect* pUserBox = nullptr, const CVectorUnitContext* pUnits = nullptr);

// The over-composites of an feMerge, from its last merge node back to its first, each laying
// the accumulated result over the node's input under the name "MergeNode" + accumulated name
// + the node's input; the last one takes the merge's own "result" when it has one. Fewer than
// two merge nodes add nothing. Answers 0.
int AddMergePrimitives(CKFilterExecutor& executor, VIVectorFilterPrimitive* pMerge);

// The filter region in the coordinates of the element's bounds: without a filter the
// element's bounds with styles (flags 1); with one its x, y, width, height (default -10%,
// -10%, 120%, 120%) in filterUnits: objectBoundingBox (the default) as fractions of the bounds
// without styles (flags 0), userSpaceOnUse as user units, percentages of the viewport of
// pUnits. Units other than percent are taken as bare numbers. The bounds come in the
// coordinates the engine measures in; a userSpaceOnUse rectangle is carried there through
// pUserToBounds (the element's current transform; null: the same space), as the bounds of its
// transformed corners. 0, or 101 when a filter is given without an element.
int ComputeFilterRegion(VIVectorObject* pFilter, VIVectorRender* pObject, VVectorRenderEngine* pEngine,
                        const CVectorUnitContext& units, CKRect& out, const CKMatrix3x3* pUserToBounds = nullptr);
