/*
 * Replaces two cubics that meet at a middle node by a single cubic between the outer anchors.
 * FitMergedSegments samples both curves, gives the samples chord-length parameters and then
 * alternates Solve, which finds the two tangent lengths, with Reparameterize, which moves the
 * samples along the curve. These steps share the end points, unit tangents, lengths and samples
 * through members, so they depend on that setup. The outer nodes' handles are written only on
 * success, and the middle node is only read.
 */
#include "svgdecode/nodes/CNodeMergeFitter.h"

#include <cmath>

namespace {

// A cubic of a very long outline is sampled more sparsely instead of without bound.
constexpr double kMaxSamplesPerCurve = 65536;

CKPoint Unit(const CKPoint& v) {
  const double d = std::hypot(v.x, v.y);
  return d > 0 ? CKPoint{v.x / d, v.y / d} : CKPoint{0, 0};
}

double Dot(const CKPoint& a, const CKPoint& b) { return a.x * b.x + a.y * b.y; }

CKPoint CubicPoint(const CKPoint& p0, const CKPoint& p1, const CKPoint& p2, const CKPoint& p3, double t) {
  const double u = 1 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

// The Hermite basis at t, and its first and second derivatives.
void Basis(double t, double h[4]) {
  // The first two weights belong to the end points, the last two to the end tangents. At t = 0
  // they are 1, 0, 0, 0 and at t = 1 they are 0, 1, 0, 0, so the curve meets both ends whatever
  // the tangent lengths are.
  h[0] = 2 * t * t * t - 3 * t * t + 1;
  h[1] = 3 * t * t - 2 * t * t * t;
  h[2] = t * t * t - 2 * t * t + t;
  h[3] = t * t * t - t * t;
}
void Basis1(double t, double h[4]) {
  h[0] = 6 * t * t - 6 * t;
  h[1] = 6 * t - 6 * t * t;
  h[2] = 3 * t * t - 4 * t + 1;
  h[3] = 3 * t * t - 2 * t;
}
void Basis2(double t, double h[4]) {
  h[0] = 12 * t - 6;
  h[1] = 6 - 12 * t;
  h[2] = 6 * t - 4;
  h[3] = 6 * t - 2;
}

}  // namespace

void CNodeMergeFitter::Sample(const CKPoint& p0, const CKPoint& p1, const CKPoint& p2, const CKPoint& p3,
                              bool bSkipFirst) {
  const double dLength = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                         std::hypot(p3.x - p2.x, p3.y - p2.y);
  // One sample per 10 units of control polygon, at least 4: a length of 300 gives 30 samples, a
  // length of 12 gives 4. The negated test below also turns NaN into 4.
  double dCount = std::round(dLength * 0.1);
  if (!(dCount >= 4)) dCount = 4;
  if (dCount > kMaxSamplesPerCurve) dCount = kMaxSamplesPerCurve;
  const int m = static_cast<int>(dCount);
  // The second cubic starts where the first ended; repeating that point would give two samples the
  // same chord-length parameter.
  for (int i = bSkipFirst ? 1 : 0; i < m; ++i) {
    const CKPoint p = CubicPoint(p0, p1, p2, p3, static_cast<double>(i) / (m - 1));
    m_sampleX.push_back(p.x);
    m_sampleY.push_back(p.y);
  }
}

CKPoint CNodeMergeFitter::Curve(double t) const {
  double h[4];
  Basis(t, h);
  return CKPoint{m_p0.x * h[0] + m_p3.x * h[1] + m_dAlpha * m_t1.x * h[2] + m_dBeta * m_t2.x * h[3],
                 m_p0.y * h[0] + m_p3.y * h[1] + m_dAlpha * m_t1.y * h[2] + m_dBeta * m_t2.y * h[3]};
}

double CNodeMergeFitter::MaxError() const {
  double dMax = 0;
  // The first sample is the start anchor itself, so it has no error to measure.
  for (size_t i = 1; i < m_sampleT.size(); ++i) {
    const CKPoint b = Curve(m_sampleT[i]);
    const double d = std::hypot(b.x - m_sampleX[i], b.y - m_sampleY[i]);
    // A NaN distance becomes a huge error, as it would otherwise fail each comparison and go
    // unnoticed.
    if (d > dMax || !(d == d)) dMax = d == d ? d : 1e300;
  }
  return dMax;
}

// Least squares for the two tangent lengths, coupled through T1 . T2.
bool CNodeMergeFitter::Solve() {
  double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
  const double d12 = Dot(m_t1, m_t2);
  for (size_t i = 0; i < m_sampleT.size(); ++i) {
    double h[4];
    Basis(m_sampleT[i], h);
    const CKPoint r{m_sampleX[i] - m_p0.x * h[0] - m_p3.x * h[1], m_sampleY[i] - m_p0.y * h[0] - m_p3.y * h[1]};
    c11 += h[2] * h[2] * Dot(m_t1, m_t1);
    c12 += h[2] * h[3] * d12;
    c22 += h[3] * h[3] * Dot(m_t2, m_t2);
    x1 += h[2] * Dot(m_t1, r);
    x2 += h[3] * Dot(m_t2, r);
  }
  const double det = c11 * c22 - c12 * c12;
  // A handle lying on its anchor gives a zero tangent and so a zero determinant. The negated test
  // refuses NaN as well.
  if (!(std::fabs(det) >= 1e-5)) return false;
  const double alpha = (x1 * c22 - x2 * c12) / det;
  const double beta = (c11 * x2 - c12 * x1) / det;
  // A length of zero or less would collapse a handle or turn it backwards. On refusal the earlier
  // lengths stay in the members.
  if (!(alpha > 0) || !(beta > 0)) return false;
  m_dAlpha = alpha;
  m_dBeta = beta;
  return true;
}

// One Newton step per sample parameter, then parameters out of order take their neighbours' mean.
void CNodeMergeFitter::Reparameterize() {
  const size_t n = m_sampleT.size();
  for (size_t i = 1; i < n; ++i) {
    const double t = m_sampleT[i];
    double h1[4], h2[4];
    Basis1(t, h1);
    Basis2(t, h2);
    const CKPoint b = Curve(t);
    const CKPoint d{b.x - m_sampleX[i], b.y - m_sampleY[i]};
    const CKPoint b1{m_p0.x * h1[0] + m_p3.x * h1[1] + m_dAlpha * m_t1.x * h1[2] + m_dBeta * m_t2.x * h1[3],
                     m_p0.y * h1[0] + m_p3.y * h1[1] + m_dAlpha * m_t1.y * h1[2] + m_dBeta * m_t2.y * h1[3]};
    const CKPoint b2{m_p0.x * h2[0] + m_p3.x * h2[1] + m_dAlpha * m_t1.x * h2[2] + m_dBeta * m_t2.x * h2[3],
                     m_p0.y * h2[0] + m_p3.y * h2[1] + m_dAlpha * m_t1.y * h2[2] + m_dBeta * m_t2.y * h2[3]};
    const double den = Dot(b1, b1) + Dot(d, b2);
    // A small or negative slope keeps the old parameter, since a negative one would lead towards
    // the farthest point instead of the nearest.
    if (den > 1e-5) m_sampleT[i] = t - Dot(d, b1) / den;
  }
  // Parameters 0.2, 0.5, 0.4 turn the middle one into 0.3. The pass runs left to right, so a
  // repaired value already counts for the next test.
  for (size_t i = 1; i + 1 < n; ++i)
    if (!(m_sampleT[i - 1] < m_sampleT[i] && m_sampleT[i] < m_sampleT[i + 1]))
      m_sampleT[i] = (m_sampleT[i - 1] + m_sampleT[i + 1]) / 2;
}

bool CNodeMergeFitter::FitMergedSegments(CDPolylineNode& previous, const CDPolylineNode& node, CDPolylineNode& next) {
  m_p0 = previous.m_ptAnchor;
  m_p3 = next.m_ptAnchor;
  for (int nAttempt = 0; nAttempt < 10; ++nAttempt) {
    m_t1 = Unit(CKPoint{previous.m_ptOutgoing.x - m_p0.x, previous.m_ptOutgoing.y - m_p0.y});
    // Unlike a handle direction, this tangent points forward along the path, which is why the
    // incoming control point is found by subtracting it.
    m_t2 = Unit(CKPoint{m_p3.x - next.m_ptIncoming.x, m_p3.y - next.m_ptIncoming.y});
    m_sampleX.clear();
    m_sampleY.clear();
    Sample(m_p0, previous.m_ptOutgoing, node.m_ptIncoming, node.m_ptAnchor, false);
    Sample(node.m_ptAnchor, node.m_ptOutgoing, next.m_ptIncoming, m_p3, true);
    // Chord-length parameters.
    const size_t n = m_sampleX.size();
    m_sampleT.assign(n, 0.0);
    for (size_t i = 1; i < n; ++i)
      m_sampleT[i] = m_sampleT[i - 1] + std::hypot(m_sampleX[i] - m_sampleX[i - 1], m_sampleY[i] - m_sampleY[i - 1]);
    const double dTotal = m_sampleT[n - 1];
    // Samples that all coincide, or are not finite, cannot be given parameters, and no further
    // attempt would change that.
    if (!(dTotal > 0) || !std::isfinite(dTotal)) return false;
    for (double& t : m_sampleT) t /= dTotal;

    // This first measurement uses the tangent lengths the members already hold; if it is within
    // tolerance, no solving takes place.
    double dError = MaxError();
    for (int k = 0; k < m_nIterationLimit && dError > m_dTolerance; ++k) {
      if (!Solve()) {
        // Stands for a failed solve, so the attempt is rejected while the tolerance is 500 or
        // less.
        dError = 500;
        break;
      }
      Reparameterize();
      dError = MaxError();
    }
    if (dError < m_dTolerance) {
      // A Bezier handle is a third of the Hermite tangent: a length of 30 puts the control point
      // 10 units from the anchor.
      previous.m_ptOutgoing = CKPoint{m_p0.x + m_t1.x * m_dAlpha / 3, m_p0.y + m_t1.y * m_dAlpha / 3};
      next.m_ptIncoming = CKPoint{m_p3.x - m_t2.x * m_dBeta / 3, m_p3.y - m_t2.y * m_dBeta / 3};
      return true;
    }
    // A tolerance of 5 would give attempts at 5, 25, 45 and so on up to 185. The raised value
    // stays in the member after the call returns.
    m_dTolerance += 20;
  }
  return false;
}
