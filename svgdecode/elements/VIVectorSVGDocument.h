#pragma once
// The document node (id 146): the root of a document tree, above the root svg element.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/elements/VIVectorSVG.h"

class VIVectorObject;

class VIVectorSVGDocument : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 146;
  // The root svg element as VIVectorSVG, or null.
  virtual TComPtr<VIVectorSVG> GetRootSVG() = 0;
  // The first child of type 74 ("svg"), or null; a document type, comment or processing
  // instruction in front of it is skipped.
  virtual TComPtr<VIVectorObject> GetRootSVGElement() = 0;
};
