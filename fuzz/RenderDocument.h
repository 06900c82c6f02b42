#pragma once
// What the render fuzz targets share: decodes a document from memory and renders its svg
// element into a square of the side given, as the program draws a view.

#include <cstdint>
#include <string>

#include "geometry/CKRect.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

inline void KFuzzRenderDocument(const std::string& strDocument, const char* pszName, int nSide) {
  static const bool s_bStarted = KStartObjectModel() == 0 && KStartRenderEngine() == 0;
  if (!s_bStarted) return;
  CSVGDecoder3 decoder;
  decoder.ParseBuffer(reinterpret_cast<const uint8_t*>(strDocument.data()), strDocument.size(), pszName);
  TComPtr<VIVectorObject> root = decoder.GetRootObject();
  if (!root) return;
  TComPtr<VIVectorObject> svg;
  for (int i = 0; i < root->GetChildCount() && !svg; ++i) {
    TComPtr<VIVectorObject> child;
    root->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeSvg) svg = child;
  }
  if (!svg) return;
  CVectorKGDIRenderEngine engine;
  if (!engine.GetWorld() || !engine.GetContext()) return;
  CKRect rect;
  rect.right = nSide;
  rect.bottom = nSide;
  engine.RenderObjectInRect(rect, svg.Get(), false, nullptr);
}
