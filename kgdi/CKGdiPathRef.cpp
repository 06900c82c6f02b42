#include "kgdi/CKGdiPathRef.h"

#include <algorithm>

CKGdiPathRef::CKGdiPathRef() : m_pPath(KNewPath()) {}

CKGdiPathRef::CKGdiPathRef(const CKGdiPathRef& other) { Attach(other.m_pPath); }

CKGdiPathRef& CKGdiPathRef::operator=(const CKGdiPathRef& other) {
  if (this != &other) Attach(other.m_pPath);
  return *this;
}

CKGdiPathRef::~CKGdiPathRef() {
  if (m_pPath) m_pPath->Release();
}

void CKGdiPathRef::Attach(CKGdiPath* pPath) {
  if (pPath) pPath->AddRef();
  Adopt(pPath);
}

void CKGdiPathRef::Adopt(CKGdiPath* pPath) {
  if (m_pPath) m_pPath->Release();
  m_pPath = pPath;
}

bool CKGdiPathRef::BeginPath() {
  Adopt(KNewPath());
  return m_pPath && m_pPath->Begin();
}

bool CKGdiPathRef::MoveTo(const CKPoint& p) { return m_pPath && m_pPath->MoveTo(p, nullptr); }
bool CKGdiPathRef::LineTo(const CKPoint& p) { return m_pPath && m_pPath->LineTo(p, nullptr); }
bool CKGdiPathRef::ClosePath() { return m_pPath && m_pPath->Close(nullptr); }
bool CKGdiPathRef::EndPath() { return m_pPath && m_pPath->End(); }

CKPathIteratorWrapper::CKPathIteratorWrapper(const CKGdiPathRef& path)
    : m_pInner(path.Get() ? KNewPathIterator(path.Get()) : nullptr) {}

CKPathIteratorWrapper::~CKPathIteratorWrapper() { KReleaseIterator(m_pInner); }

bool CKPathIteratorWrapper::Rewind() { return m_pInner ? m_pInner->Rewind() : true; }

bool CKPathIteratorWrapper::Next(const KPathSegment** ppSegments, int* pnCount) {
  if (!m_pInner) {
    *ppSegments = nullptr;
    *pnCount = 0;
    return false;
  }
  return m_pInner->Next(ppSegments, pnCount);
}

CKGdiPath* KNewEllipsePath(double x0, double y0, double x1, double y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  CKGdiPath* p = KNewPath();
  if (!p) return nullptr;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const CKPoint r{(x1 - x0) / 2, (y1 - y0) / 2};
  p->Begin();
  p->MoveTo({x1, cy}, nullptr);
  p->ArcTo(r, 0, 0, 1, {cx, y1}, nullptr);
  p->ArcTo(r, 0, 0, 1, {x0, cy}, nullptr);
  p->ArcTo(r, 0, 0, 1, {cx, y0}, nullptr);
  p->ArcTo(r, 0, 0, 1, {x1, cy}, nullptr);
  p->Close(nullptr);
  p->End();
  return p;
}

CKGdiPath* KNewRectPath(double x0, double y0, double x1, double y1) {
  CKGdiPath* p = KNewPath();
  if (!p) return nullptr;
  p->Begin();
  p->MoveTo({x0, y0}, nullptr);
  p->LineTo({x1, y0}, nullptr);
  p->LineTo({x1, y1}, nullptr);
  p->LineTo({x0, y1}, nullptr);
  p->Close(nullptr);
  p->End();
  return p;
}

CKGdiPath* KNewRoundRectPath(double x0, double y0, double x1, double y1, double rx, double ry) {
  if (rx < 0 || ry < 0 || x0 > x1 || y0 > y1) return nullptr;
  CKGdiPath* p = KNewPath();
  if (!p) return nullptr;
  const double w = x1 - x0, h = y1 - y0;
  if (w < 1e-6 || h < 1e-6) return p;
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  const bool bRound = rx > 0 && ry > 0;
  const CKPoint r{rx, ry};
  auto corner = [&](const CKPoint& end) {
    if (bRound) p->ArcTo(r, 0, 0, 1, end, nullptr);
    else p->LineTo(end, nullptr);
  };
  p->Begin();
  p->MoveTo({x0 + rx, y0}, nullptr);
  if (rx < w / 2) p->LineTo({x1 - rx, y0}, nullptr);
  corner({x1, y0 + ry});
  if (ry < h / 2) p->LineTo({x1, y1 - ry}, nullptr);
  corner({x1 - rx, y1});
  if (rx < w / 2) p->LineTo({x0 + rx, y1}, nullptr);
  corner({x0, y1 - ry});
  if (ry < h / 2) p->LineTo({x0, y0 + ry}, nullptr);
  corner({x0 + rx, y0});
  p->Close(nullptr);
  p->End();
  return p;
}
