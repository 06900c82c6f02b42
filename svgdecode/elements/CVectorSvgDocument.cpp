/*
 * Finds the root svg element among the document's direct children and clears the tree's properties
 * when the document goes.
 */
#include "svgdecode/elements/CVectorSvgDocument.h"

#include "svgdecode/elements/CVectorSVG.h"
#include "svgdecode/elements/ElementStrings_p.h"

// The destructor body runs before the base classes are destroyed, so the child list can still be
// walked here.
CVectorSvgDocument::~CVectorSvgDocument() { KDropTreeProperties(this); }

void CVectorSvgDocument::GetDisplayName(CString& out) { out = KElementString(kIdsSvgDocument); }

TComPtr<VIVectorSVG> CVectorSvgDocument::GetRootSVG() {
  TComPtr<VIVectorSVG> svg;
  svg.QueryFrom(GetRootSVGElement().Get());
  return svg;
}

// The first child of the svg type wins; without one the result is an empty pointer.
TComPtr<VIVectorObject> CVectorSvgDocument::GetRootSVGElement() {
  const int nCount = GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    if (child && child->GetTypeId() == CVectorSVG::kTypeId) return child;
  }
  return TComPtr<VIVectorObject>();
}

HRESULT CVectorSvgDocument::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSVGDocument>(this, riid, ppv);
}
