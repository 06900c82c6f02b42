#pragma once
// Decodes SVG text with the object model and the render engine factory started, renders it
// into an engine's context and reads pixels back (premultiplied B, G, R, A).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "kgdi/CKGdiContext.h"
#include "pixel/CRowIterator.h"
#include "render/CShapeBoundsCache.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace render_test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    if (!GetDefaultRenderEngineFactory()) {
      ASSERT_EQ(0, KStartRenderEngine());
    }
  }
};

// The document object of a decoded text (no parent); null when the load failed.
inline TComPtr<VIVectorObject> DecodeDocument(const std::string& text) {
  CSVGDecoder3 decoder;
  TComPtr<VIVectorObject> root;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "test.svg") == 0)
    root = decoder.GetRootObject();
  return root;
}

// The child at a path of indexes below an object, or null.
inline TComPtr<VIVectorObject> ChildAt(VIVectorObject* pObject, std::initializer_list<int> path) {
  TComPtr<VIVectorObject> current;
  current = pObject;
  for (int i : path) {
    if (!current) break;
    TComPtr<VIVectorObject> next;
    current->GetChildAt(next, i);
    current = next;
  }
  return current;
}

// The svg element's n-th child, for a text whose root holds the shapes.
inline TComPtr<VIVectorObject> Shape(VIVectorObject* pDocument, int n) { return ChildAt(pDocument, {0, n}); }

inline TComPtr<VIVectorRender> RenderOf(VIVectorObject* pObject) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pObject);
  return render;
}

// A pixel of the context's image as 0xAARRGGBB read from memory order B, G, R, A.
inline std::uint32_t PixelAt(CKGdiContext& gc, int x, int y) {
  CRowIterator* image = gc.GetDibSurface()->GetImage();
  std::uint8_t* p = nullptr;
  image->GetRow(&p, y, x, 1);
  const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  image->ReleaseRow(y);
  return v;
}
inline int AlphaAt(CKGdiContext& gc, int x, int y) { return static_cast<int>(PixelAt(gc, x, y) >> 24); }
inline int RedAt(CKGdiContext& gc, int x, int y) { return static_cast<int>((PixelAt(gc, x, y) >> 16) & 0xFF); }
inline int BlueAt(CKGdiContext& gc, int x, int y) { return static_cast<int>(PixelAt(gc, x, y) & 0xFF); }

// Renders an object into the engine's context, w x h, on a transparent background.
inline int RenderInto(CVectorKGDIRenderEngine& engine, VIVectorObject* pObject, int w, int h) {
  CKRect rect;
  rect.left = rect.top = 0;
  rect.right = w;
  rect.bottom = h;
  return engine.RenderObjectInRect(rect, pObject, true, nullptr);
}

// Decodes a document text and renders its root svg element.
struct SRendered {
  TComPtr<VIVectorObject> document;
  CVectorKGDIRenderEngine engine;
  // With a cache, the whole render finds every shape afresh and fills it.
  SRendered(const std::string& text, int w, int h, CShapeBoundsCache* pCache = nullptr)
      : document(DecodeDocument(text)) {
    engine.SetBoundsCache(pCache);
    if (pCache) pCache->BeginRender(CKMatrix3x3(), false);
    if (document) RenderInto(engine, ChildAt(document.Get(), {0}).Get(), w, h);
  }
  CKGdiContext& gc() { return *engine.GetContext(); }
};

// Pixels of the area that differ between a whole render and a render of the area alone, on a
// surface of the area's size placed at its corner; -1 when the whole render has no document.
// With a cache, the render of the area reads what the whole render found.
inline int AreaDifferences(SRendered& whole, const RECT& area, CShapeBoundsCache* pCache = nullptr) {
  if (!whole.document) return -1;
  CVectorKGDIRenderEngine engine;
  engine.SetBoundsCache(pCache);
  if (pCache) pCache->BeginRender(CKMatrix3x3(), true);
  CKGdiContext& gc = *engine.GetContext();
  gc.SetOrigin(area.left, area.top);
  gc.SetSize(area.right - area.left, area.bottom - area.top);
  CKRect rect;
  rect.left = area.left;
  rect.top = area.top;
  rect.right = area.right;
  rect.bottom = area.bottom;
  engine.RenderObjectInRect(rect, ChildAt(whole.document.Get(), {0}).Get(), true, nullptr);
  int nDiffer = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      nDiffer += PixelAt(whole.gc(), x, y) != PixelAt(gc, x - area.left, y - area.top);
  return nDiffer;
}

inline std::string Svg(const std::string& body, int w = 100, int h = 100) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">" + body + "</svg>";
}

}  // namespace render_test
