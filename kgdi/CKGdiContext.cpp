/*
 * Forwards drawing calls to the one surface the context owns and fills in what the surface does
 * not take directly: colours, path objects and ready shapes. m_pDib is a second pointer to that
 * surface when it holds pixels and stays null when it measures, so the pixel methods test it first
 * and give a neutral answer without it. Path objects reach the surface through one iterator kept
 * between calls, and plain colours through two kept solid brushes; both are reused while nobody
 * else holds a reference and replaced otherwise.
 */
#include "kgdi/CKGdiContext.h"

#include "kgdi/CKBrush.h"
#include "kgdi/CKGdiPath.h"
#include "platform/KResult.h"
#include "pixel/rowops/CKRowOp.h"

CKGdiContext::CKGdiContext(KPixelFormat format) : m_pSurface(nullptr) {
  m_pDib = KNewDibSurface(format);
  m_pSurface = m_pDib;
}

CKGdiContext::CKGdiContext(KMeasureRecord& record) : m_pSurface(KNewMeasureSurface(record)) {}

// Over a DIB, m_pDib and m_pSurface are the same object, so one delete frees it.
CKGdiContext::~CKGdiContext() {
  delete m_pSurface;
  if (m_pIterator) m_pIterator->Release();
}

// A null result means that no iterator could be allocated; a kept one is pointed at the new path
// by Reset, which also rewinds it.
VPathIterator* CKGdiContext::IteratorOver(const CKGdiPath* pPath) {
  if (!m_pIterator) {
    m_pIterator = KNewPathIterator(pPath);
    return m_pIterator;
  }
  m_pIterator->Reset(pPath);
  return m_pIterator;
}

void CKGdiContext::DoneWithIterator() {
  // Someone kept a reference: the iterator is theirs now, and the next path gets a new one.
  if (m_pIterator && m_pIterator->GetRefCount() != 1) {
    m_pIterator->Release();
    m_pIterator = nullptr;
  }
}

// A measuring context has no pixels to hand on: it answers false and leaves the other alone.
bool CKGdiContext::SetupSurface(CKGdiContext& other, const RECT& rect, double scale, int format) {
  if (!m_pDib) return false;
  // The format is set before the bounds, so a failed SetBounds leaves the other surface with its
  // new format.
  other.m_pSurface->SetPixelFormat(format == -1 ? KGetDefaultPixelFormat() : static_cast<KPixelFormat>(format));
  return other.m_pSurface->SetBounds(rect.left, rect.top, rect.right, rect.bottom, scale) == kResultOk;
}

// Measuring counts as success with a null handle, so a caller must test the handle and not just
// the result.
int CKGdiContext::CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background) {
  if (!m_pDib) {
    if (phBitmap) *phBitmap = nullptr;
    return kResultOk;
  }
  return m_pDib->CopyToTarget(phBitmap, pRect, background);
}

int CKGdiContext::GetPixelHandles(HGLOBAL* phColour, HGLOBAL* phAlpha, const RECT* pRect) {
  if (!m_pDib) {
    if (phColour) *phColour = nullptr;
    if (phAlpha) *phAlpha = nullptr;
    return kResultOk;
  }
  return m_pDib->GetPixelHandles(phColour, phAlpha, pRect);
}

bool CKGdiContext::BlendFrom(CKGdiContext& other, const RECT* pRect, int blendMode) {
  if (!m_pDib) return true;
  CKRowOpBlend blend(blendMode);
  return m_pDib->BlendFrom(*other.m_pSurface, pRect, blend);
}

int CKGdiContext::ReadPixels(CRowIterator& destination, const RECT* pRect) {
  return m_pDib ? m_pDib->ReadPixels(destination, pRect) : kResultOk;
}

int CKGdiContext::WritePixels(CRowIterator& source, const RECT* pRect) {
  return m_pDib ? m_pDib->WritePixels(source, pRect) : kResultOk;
}

// One reference is the kept one, and a second belongs to the surface if the brush is its current
// one. With the brush set as fill, a count of 2 allows recolouring in place; a count of 3 means an
// outside holder, whose brush would change colour too.
CKSolidBrush* CKGdiContext::KeptSolidBrush(TRefPtr<CKSolidBrush>& kept, const CKBrush* pCurrent, COLORREF colour) {
  CKSolidBrush* p = kept.Get();
  if (p && p->GetRefCount() == (pCurrent == p ? 2 : 1)) {
    p->SetColour(colour);
    return p;
  }
  kept.Attach(KNewSolidBrush(colour));
  return kept.Get();
}

void CKGdiContext::SetFillColor(COLORREF colour) {
  m_pSurface->SetFill(KeptSolidBrush(m_fillBrush, m_pSurface->GetFill(), colour));
}

void CKGdiContext::SetStrokeColor(COLORREF colour) {
  m_pSurface->SetStroke(KeptSolidBrush(m_strokeBrush, m_pSurface->GetStroke(), colour));
}

void CKGdiContext::SetOrigin(int x, int y) {
  const RECT b = m_pSurface->GetBounds(true);
  m_pSurface->SetBounds(x, y, x + (b.right - b.left), y + (b.bottom - b.top), 1.0);
}

void CKGdiContext::SetSize(int width, int height) {
  const RECT b = m_pSurface->GetBounds(true);
  m_pSurface->SetBounds(b.left, b.top, b.left + width, b.top + height, 1.0);
}

void CKGdiContext::GetSize(int* pWidth, int* pHeight) const {
  const RECT b = m_pSurface->GetBounds(true);
  if (pWidth) *pWidth = b.right - b.left;
  if (pHeight) *pHeight = b.bottom - b.top;
}

bool CKGdiContext::DrawPathObject(const CKGdiPath* pPath, bool bStroke) {
  VPathIterator* it = IteratorOver(pPath);
  if (!it) return false;
  const bool ok = bStroke ? m_pSurface->StrokePathIterator(it, nullptr) : m_pSurface->FillPathIterator(it, nullptr);
  // Comes after drawing, since the surface may have taken a reference to the iterator meanwhile.
  DoneWithIterator();
  return ok;
}

bool CKGdiContext::FillPath(const CKGdiPathRef& path) { return DrawPathObject(path.Get(), false); }

bool CKGdiContext::StrokePath(const CKGdiPathRef& path) { return DrawPathObject(path.Get(), true); }

bool CKGdiContext::FillAndStrokePath(const CKGdiPathRef& path) { return FillPath(path) && StrokePath(path); }

// The same iterator feeds both passes, so it must be able to give its segments a second time after
// a Rewind.
bool CKGdiContext::FillAndStrokeRawPath(VPathIterator* pIterator) {
  return m_pSurface->FillPathIterator(pIterator, nullptr) && m_pSurface->StrokePathIterator(pIterator, nullptr);
}

// The shape is built in place; one too large for that (never, for these shapes) goes through a
// path object.
template <class TBuild>
bool CKGdiContext::FillAndStrokeShape(const TBuild& build) {
  CKShapePath shape;
  if (!build(shape)) return false;
  if (shape.IsComplete()) return FillAndStrokeRawPath(&shape);
  CKGdiPath* pPath = KNewPath();
  if (!pPath) return false;
  // The builder runs a second time here, so it must send the same shape on each call; its answer
  // is already known to be true.
  build(*pPath);
  const bool ok = DrawPathObject(pPath, false) && DrawPathObject(pPath, true);
  pPath->Release();
  return ok;
}

bool CKGdiContext::FillAndStrokeEllipse(double x0, double y0, double x1, double y1) {
  return FillAndStrokeShape([&](VPathReceiver& r) {
    KAddEllipse(r, x0, y0, x1, y1);
    return true;
  });
}

bool CKGdiContext::FillAndStrokeRect(double x0, double y0, double x1, double y1) {
  return FillAndStrokeShape([&](VPathReceiver& r) {
    KAddRect(r, x0, y0, x1, y1);
    return true;
  });
}

bool CKGdiContext::FillAndStrokeRoundRect(double x0, double y0, double x1, double y1, double rx, double ry) {
  return FillAndStrokeShape([&](VPathReceiver& r) { return KAddRoundRect(r, x0, y0, x1, y1, rx, ry); });
}
