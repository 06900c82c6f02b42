/*
 * Decodes an SVG file, finds its svg object, measures it, renders it through the engine and copies
 * the rendered rows into the caller's bitmap. The bitmap is emptied first and created only after
 * decoding, measuring and rendering, so a failure never leaves an earlier picture in it. Lengths
 * are resolved with the engine's unit context, so the engine has to exist before the size is
 * known.
 */
#include "app/shell/SvgArt.h"

#include "kgdi/CKDibSurface.h"
#include "kgdi/CKGdiContext.h"
#include "pixel/CRowIterator.h"
#include "platform/dc/CDib32.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/values/CVectorLengthValue.h"

#include <cmath>
#include <cstdint>

namespace {

// A missing or non-finite length gives 0, which the caller's lower bound of 1 then turns down.
// nAxis is 0 for the width and 1 for the height.
double Side(VIVectorObject* pSvg, int nAttributeId, int nAxis, const CVectorUnitContext& units) {
  TComPtr<VIVectorLengthValue> length =
      KQueryCurrentValue<VIVectorLengthValue>(pSvg->FindProperty(nAttributeId, kPropertyKindAll).Get());
  if (!length) return 0.0;
  const double d = length->GetUserValue(nAxis, &units);
  return std::isfinite(d) ? d : 0.0;
}

}  // namespace

bool KRenderSvgArt(const std::string& strPath, CDib32& dib) {
  dib.Destroy();
  TComPtr<VIVectorSVGDocument> document;
  if (DecodeSVGFile(strPath.c_str(), &document, false, nullptr) != 0 || !document) return false;
  TComPtr<VIVectorObject> root;
  root.QueryFrom(document.Get());
  TComPtr<VIVectorObject> svg;
  // Only direct children of the root are looked at, and the first svg object ends the search.
  for (int i = 0; root && i < root->GetChildCount() && !svg; ++i) {
    TComPtr<VIVectorObject> child;
    root->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeSvg) svg = child;
  }
  if (!svg) return false;
  CVectorKGDIRenderEngine engine;
  if (!engine.GetWorld() || !engine.GetContext()) return false;
  const CVectorUnitContext& units = engine.GetWorld()->GetUnitContext();
  const double dWidth = Side(svg.Get(), kAttrWidth, 0, units);
  const double dHeight = Side(svg.Get(), kAttrHeight, 1, units);
  // The range is checked before the casts to int. A width of 100.2 becomes 101 pixels, and
  // rounding up cannot pass 4096.
  if (!(dWidth >= 1 && dWidth <= 4096 && dHeight >= 1 && dHeight <= 4096)) return false;
  const int nWidth = static_cast<int>(std::ceil(dWidth));
  const int nHeight = static_cast<int>(std::ceil(dHeight));
  CKRect rect;
  rect.right = nWidth;
  rect.bottom = nHeight;
  engine.RenderObjectInRect(rect, svg.Get(), true, nullptr);
  // The image is reached through the engine's surface, so the engine has to stay alive until the
  // rows are copied.
  CRowIterator* pImage = engine.GetContext()->GetDibSurface() ? engine.GetContext()->GetDibSurface()->GetImage() : nullptr;
  if (!pImage || dib.Create(nWidth, nHeight) != 0) return false;
  // The rows hold premultiplied B, G, R, A: over black, the colour channels are the pixel.
  for (int y = 0; y < nHeight; ++y) {
    std::uint8_t* pRow = nullptr;
    if (pImage->GetRow(&pRow, y, 0, nWidth) != 0 || !pRow) continue;
    DWORD* pOut = dib.GetRow(y);
    for (int x = 0; x < nWidth; ++x, pRow += 4)
      pOut[x] = CDib32::PixelFromColor(RGB(pRow[2], pRow[1], pRow[0]));
    pImage->ReleaseRow(y);
  }
  return true;
}
