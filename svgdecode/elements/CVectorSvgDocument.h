#pragma once
// The document node (type 75, "#svgDocument"): stands for the document as a whole and holds
// the root svg element and the nodes the text has outside it (document type, comments,
// processing instructions). It is never drawn.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorSvgDocument final : public VVectorNodeObject, public virtual VIVectorSVGDocument {
 public:
  static constexpr EVObjectType kTypeId = kTypeSvgDocument;

  // Drops the properties of the whole tree first (KDropTreeProperties): references between
  // its elements would otherwise keep them alive after the document goes.
  ~CVectorSvgDocument() override;

  EVObjectType GetType() override { return kTypeId; }
  // "SVG Document", whatever the node holds.
  void GetDisplayName(CString& out) override;

  TComPtr<VIVectorSVG> GetRootSVG() override;
  TComPtr<VIVectorObject> GetRootSVGElement() override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorSvgDocumentConstructor = TVectorObjectConstructor<CVectorSvgDocument>;
