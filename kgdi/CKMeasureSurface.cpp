#include "kgdi/CKMeasureSurface.h"

#include <new>

#include "kgdi/KPathFeed.h"
#include "pixel/CRowIterator.h"

namespace {

// Whether a filled outline touches a rectangle (device coordinates, edges included) or comes
// within a slack of it, answered from the outline's geometry rather than from samples: an edge
// that passes through the widened rectangle touches it, and so does an outline that holds it
// whole (the non-zero winding of its centre). A sliver narrower than the sub-scanlines, which a
// render at a larger scale inks, is found as well.
class CRectHitReceiver : public VPathReceiver {
 public:
  explicit CRectHitReceiver(const SKRECT& rect) : m_given(rect) { Start(0); }

  // Starts over, for the rectangle widened by the slack on every side.
  void Start(double dSlack) {
    m_rect = SKRECT{.top = m_given.top - dSlack, .left = m_given.left - dSlack, .right = m_given.right + dSlack,
                    .bottom = m_given.bottom + dSlack};
    m_centre = CKPoint{(m_given.left + m_given.right) / 2, (m_given.top + m_given.bottom) / 2};
    m_bTouched = false;
    m_nWinding = 0;
  }
  bool Hits() const { return m_bTouched || m_nWinding != 0; }

  bool MoveTo(const CKPoint& p, const double* m) override {
    m_ptStart = m_ptCurrent = p;
    m_mapped = Mapped(p, m);
    return true;
  }
  bool LineTo(const CKPoint& p, const double* m) override {
    const CKPoint a = m_mapped, b = Mapped(p, m);
    m_ptCurrent = p;
    m_mapped = b;
    if (m_bTouched) return true;
    if (Touches(a, b)) {
      m_bTouched = true;
      return true;
    }
    // The edge passes by the rectangle, so not through its centre: a crossing of the ray from
    // the centre towards +x counts with the edge's direction.
    if ((a.y <= m_centre.y) != (b.y <= m_centre.y)) {
      const double x = a.x + (m_centre.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > m_centre.x) m_nWinding += b.y > a.y ? 1 : -1;
    }
    return true;
  }

 private:
  static CKPoint Mapped(const CKPoint& p, const double* m) {
    CKPoint q = p;
    KMat3TransformPoint(m, q);
    return q;
  }
  // The segment clipped to the rectangle parameter by parameter; false once nothing is left
  // (or a coordinate is not a number).
  bool Touches(const CKPoint& a, const CKPoint& b) const {
    double t0 = 0, t1 = 1;
    auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        if (r > t0) t0 = r;
      } else {
        if (r < t0) return false;
        if (r < t1) t1 = r;
      }
      return true;
    };
    const double dx = b.x - a.x, dy = b.y - a.y;
    return clip(-dx, a.x - m_rect.left) && clip(dx, m_rect.right - a.x) && clip(-dy, a.y - m_rect.top) &&
           clip(dy, m_rect.bottom - a.y);
  }

  SKRECT m_given, m_rect;
  CKPoint m_centre{0, 0};
  CKPoint m_mapped{0, 0};
  bool m_bTouched = false;
  int m_nWinding = 0;
};

}  // namespace

// Passes every point on to the receivers the record asks for.
class CKMeasureSurface::CMeasuringReceiver : public VPathReceiver {
 public:
  explicit CMeasuringReceiver(const KMeasureRecord& r)
      : m_bPath(r.bWantPathBounds), m_bDrawn(r.bWantDrawnBounds), m_bHitTest(r.bWantHitTest && !r.bHit),
        m_hit(r.hitRect) {}

  // Starts the measures of one draw; a hit counts within the slack of the hit rectangle.
  void Start(double dHitSlack) {
    m_path.Reset();
    m_drawn.Reset();
    m_hit.Start(dHitSlack);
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
    if (m_bHitTest && m_hit.Hits()) {
      record.bHit = 1;
      m_bHitTest = false;  // a hit stays set: later draws need not be tested
    }
  }

 private:
  template <class F>
  bool Each(F f, const double* m) {
    if (m_bPath && !f(&m_path, nullptr)) return false;
    if (m_bDrawn && !f(&m_drawn, m)) return false;
    if (m_bHitTest && !f(&m_hit, m)) return false;
    return true;
  }

  bool m_bPath, m_bDrawn, m_bHitTest;
  CKBoundsReceiver m_path;
  CKBoundsReceiver m_drawn;
  CRectHitReceiver m_hit;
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
  // A render inks up to a sub-sample beyond an outline (its edges' ends snap to the nearest
  // sub-scanline, crossings count whole sub-cells): a hit counts that far out, so that every
  // pixel a render at this scale or larger inks is hit.
  const int nQuality = GetRenderQuality();
  m_pReceiver->Start(1.0 / (nQuality > 0 ? nQuality : 1));
  const bool ok = KFeedPath(m_pReceiver, pIterator, m);
  if (ok) m_pReceiver->Merge(m_record, back);
  return ok;
}

int CKMeasureSurface::AttachImage(CRowIterator& image) {
  m_bounds = RECT{0, 0, image.GetWidth(), image.GetHeight()};
  SetDeviceRectFromBounds();
  return 0;
}

CKMeasureSurface* KNewMeasureSurface(KMeasureRecord& record) { return new (std::nothrow) CKMeasureSurface(record); }
