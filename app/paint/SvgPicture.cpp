/*
 * Turns an SVG file into a block of premultiplied pixels, and can put that work off until a
 * control needs the picture. Rendering goes from file bytes through the decoder to the first svg
 * element, then through the render engine to a surface whose rows are copied out. Registration
 * stores only a callback holding the path, size and mask colour.
 */
#include "app/paint/SvgPicture.h"

#include <algorithm>

#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/ui/controls/CtlDraw.h"
#include "pixel/CRowIterator.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/writer/GzipCoding.h"

namespace {

constexpr size_t kMaxPictureFileBytes = size_t(1) << 20;

bool Render(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra) {
  if (cx <= 0 || cy <= 0) return false;
  std::vector<BYTE> bytes;
  if (KReadWholeFile(strPath.c_str(), bytes, kMaxPictureFileBytes) != 0) return false;
  CSVGDecoder3 decoder;
  if (decoder.ParseBuffer(bytes.data(), bytes.size(), strPath.c_str()) != kResultOk) return false;
  TComPtr<VIVectorObject> document = decoder.GetRootObject();
  TComPtr<VIVectorObject> svg;
  // Looks only at the document's direct children and stops at the first svg; a null document skips
  // the loop and fails below.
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
  // Rows are packed without padding: at 16 x 16 a row takes 64 bytes, row 3 starts at byte 192 and
  // the whole is 1024 bytes.
  const size_t nRowBytes = size_t(cx) * 4;
  bgra.resize(nRowBytes * size_t(cy));
  for (int y = 0; y < cy; ++y) {
    std::uint8_t* pRow = nullptr;
    if (pImage->GetRow(&pRow, y, 0, cx) != 0 || !pRow) return false;
    std::copy(pRow, pRow + nRowBytes, bgra.begin() + static_cast<std::ptrdiff_t>(nRowBytes * size_t(y)));
    pImage->ReleaseRow(y);
  }
  return true;
}

}  // namespace

bool KRenderSvgFilePicture(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra) {
  if (Render(strPath, cx, cy, bgra)) return true;
  // Render can fail before touching the buffer or halfway through the rows, so old or partial
  // pixels are dropped here.
  bgra.clear();
  return false;
}

bool KRegisterSvgControlBitmap(KSvgPictureRenderer pfnRender, const std::string& strPath, UINT nId, int cx, int cy,
                               COLORREF crMask) {
  if (!pfnRender || cx <= 0 || cy <= 0 || !DoesFileExist(strPath.c_str())) return false;
  // Everything is captured by value because the callback runs after this function has returned.
  // True therefore means that the file was there at registration; drawing can still fail later,
  // and the callback then returns false.
  KSetControlBitmapMaker(nId, [pfnRender, strPath, cx, cy, crMask](SCtlPicture& picture) {
    std::vector<std::uint8_t> bgra;
    if (!pfnRender(strPath, cx, cy, bgra)) return false;
    picture = SCtlPicture::FromPremultiplied(cx, cy, bgra, crMask);
    return true;
  });
  return true;
}
