#include "kgdi/CKMeasureSurface.h"

#include <new>

#include "kgdi/KEdgeTable.h"
#include "kgdi/KPathFeed.h"
#include "pixel/CRowIterator.h"

// Passes every point on to the receivers the record asks for.
class CKMeasureSurface::CMeasuringReceiver : public VPathReceiver {
 public:
  explicit CMeasuringReceiver(const KMeasureRecord& r)
      : m_bPath(r.bWantPathBounds), m_bDrawn(r.bWantDrawnBounds), m_bHitTest(r.bWantHitTest && !r.bHit),
        m_hitRect(r.hitRect) {
    Reset();
  }
  ~CMeasuringReceiver() override {
    delete m_pBuilder;
    KFreeEdgeTable(m_pTable);
  }

  void Reset() {
    m_path.Reset();
    m_drawn.Reset();
    delete m_pBuilder;
    m_pBuilder = nullptr;
    KFreeEdgeTable(m_pTable);
    m_pTable = nullptr;
  }

  bool MoveTo(const CKPoint& p, const double* m) override { return Each([&](VPathReceiver* r, const double* rm) { return r->MoveTo(p, rm); }, m); }
  bool LineTo(const CKPoint& p, const double* m) override { return Each([&](VPathReceiver* r, const double* rm) { return r->LineTo(p, rm); }, m); }
  bool QuadTo(const CKPoint& c, const CKPoint& e, const double* m) override {
    return Each([&](VPathReceiver* r, const double* rm) { return r->QuadTo(c, e, rm); }, m);
  }
  bool CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& e, const double* m) override {
    return Each([&](VPathReceiver* r, const double* rm) { return r->CubicTo(c1, c2, e, rm); }, m);
  }
  bool ArcTo(const CKPoint& radii, double rot, int large, int sweep, const CKPoint& e, const double* m) override {
    return Each([&](VPathReceiver* r, const double* rm) { return r->ArcTo(radii, rot, large, sweep, e, rm); }, m);
  }

  void Merge(KMeasureRecord& record, const double* pInverse) {
    if (m_bPath && m_path.IsValid()) {
      if (!record.bPathBoundsValid) record.pathBounds = m_path.GetBounds();
      else KDRectUnion(record.pathBounds, record.pathBounds, m_path.GetBounds());
      record.bPathBoundsValid = 1;
    }
    if (m_bDrawn && m_drawn.IsValid()) {
      SKRECT r = m_drawn.GetBounds();
      KMat3TransformDRect(pInverse, r);
      if (!record.bDrawnBoundsValid) record.drawnBounds = r;
      else KDRectUnion(record.drawnBounds, record.drawnBounds, r);
      record.bDrawnBoundsValid = 1;
    }
    if (m_bHitTest && !record.bHit && m_pTable) record.bHit = KEdgeTableHitsRect(m_pTable, m_hitRect) ? 1 : 0;
  }

 private:
  template <class F>
  bool Each(F f, const double* m) {
    if (m_bPath && !f(&m_path, nullptr)) return false;
    if (m_bDrawn && !f(&m_drawn, m)) return false;
    // Made at the first point, so that a measure which draws nothing makes no builder.
    if (m_bHitTest && !m_pBuilder) m_pBuilder = KNewEdgeBuilder(&m_pTable, keFillNonZero, m_hitRect, nullptr, 1, false);
    if (m_pBuilder && !f(m_pBuilder, m)) return false;
    return true;
  }

  bool m_bPath, m_bDrawn, m_bHitTest;
  SKRECT m_hitRect;
  CKBoundsReceiver m_path;
  CKBoundsReceiver m_drawn;
  CKEdgeBuilder* m_pBuilder = nullptr;
  KEdgeTable* m_pTable = nullptr;
};

CKMeasureSurface::CKMeasureSurface(KMeasureRecord& record) : CKSurface(keFormatNone), m_record(record) {
  m_record.bPathBoundsValid = m_record.bDrawnBoundsValid = m_record.bHit = 0;
  m_record.pathBounds = CKRect();
  m_record.drawnBounds = CKRect();
  m_pReceiver = new (std::nothrow) CMeasuringReceiver(record);
}

CKMeasureSurface::~CKMeasureSurface() { delete m_pReceiver; }

bool CKMeasureSurface::Rasterize(VPathIterator* pIterator, CKBrush*, int, const double* pExtra) {
  if (!CountDrawCall() || !m_pReceiver) return true;
  double m[9];
  KMat3Multiply(m, GetDeviceTransform(), pExtra);
  // The drawn bounds map back through the inverse of the device transform alone.
  double back[9];
  KMat3SetIdentity(back);
  KMat3Scale(back, 1 / m_dScale, 1 / m_dScale);
  KMat3Translate(back, m_bounds.left, m_bounds.top);
  const bool ok = KFeedPath(m_pReceiver, pIterator, m);
  if (ok) m_pReceiver->Merge(m_record, back);
  m_pReceiver->Reset();
  return ok;
}

int CKMeasureSurface::AttachImage(CRowIterator& image) {
  m_bounds = RECT{0, 0, image.GetWidth(), image.GetHeight()};
  SetDeviceRectFromBounds();
  return 0;
}

CKMeasureSurface* KNewMeasureSurface(KMeasureRecord& record) { return new (std::nothrow) CKMeasureSurface(record); }
