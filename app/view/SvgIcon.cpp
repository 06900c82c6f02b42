/*
 * Draws an icon's svg element with the vector engine, then blends the result over a flat colour
 * into a block of columns of the target bitmap. A failure before the blending leaves that bitmap
 * untouched, while an unreadable row ends the work with the rows above it already written.
 */
#include "app/view/SvgIcon.h"

#include <vector>

#include "platform/KResult.h"
#include "platform/dc/CDib32.h"
#include "pixel/CRowIterator.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/writer/GzipCoding.h"

namespace {

constexpr size_t kMaxIconBytes = size_t(1) << 20;

}  // namespace

bool KRenderSvgIcon(const std::string& strPath, int x, int cx, int cy, COLORREF crBackground, CDib32& strip) {
  std::vector<BYTE> bytes;
  if (KReadWholeFile(strPath.c_str(), bytes, kMaxIconBytes) != 0) return false;
  CSVGDecoder3 decoder;
  if (decoder.ParseBuffer(bytes.data(), bytes.size(), strPath.c_str()) != kResultOk) return false;
  TComPtr<VIVectorObject> document = decoder.GetRootObject();
  TComPtr<VIVectorObject> svg;
  for (int i = 0; document && i < document->GetChildCount() && !svg; ++i) {
    TComPtr<VIVectorObject> child;
    document->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeSvg) svg = child;
  }
  if (!svg) return false;
  CVectorKGDIRenderEngine engine;
  if (!engine.GetContext() || !engine.GetContext()->GetDibSurface()) return false;
  CKRect rect;
  rect.right = cx;
  rect.bottom = cy;
  engine.RenderObjectInRect(rect, svg.Get(), true, nullptr);
  CRowIterator* pImage = engine.GetContext()->GetDibSurface()->GetImage();
  if (!pImage) return false;
  // A COLORREF has red in its lowest byte, but the bitmap's pixels have blue there, so the two are
  // swapped.
  const DWORD face = (DWORD{GetRValue(crBackground)} << 16) | (DWORD{GetGValue(crBackground)} << 8) | GetBValue(crBackground);
  for (int y = 0; y < cy; ++y) {
    std::uint8_t* pRow = nullptr;
    if (pImage->GetRow(&pRow, y, 0, cx) != 0 || !pRow) return false;
    // The caller's bitmap must have at least x + cx columns and cy rows.
    DWORD* pOut = strip.GetRow(y) + x;
    // Premultiplied BGRA over the face grey.
    for (int i = 0; i < cx; ++i, pRow += 4) {
      const unsigned a = pRow[3];
      // The source already carries its alpha, so just the background is scaled: 60 at alpha 128
      // over 240 gives 60 + 127 * 240 / 255 = 179.
      auto over = [a](unsigned src, unsigned bg) { return (src + (255 - a) * bg / 255) & 0xFF; };
      pOut[i] = (over(pRow[2], (face >> 16) & 0xFF) << 16) | (over(pRow[1], (face >> 8) & 0xFF) << 8) | over(pRow[0], face & 0xFF);
    }
    pImage->ReleaseRow(y);
  }
  return true;
}

