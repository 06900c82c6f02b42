/*
 * Holds one transform item as a type code plus an argument list, and turns it into a matrix on
 * demand. The setters replace type and arguments together, so the pair stays consistent; only Set
 * takes its count from the caller and has to check it. ToMatrix reads the pair and leaves the item
 * unchanged.
 */
#include "geometry/CKTransform.h"

#include <cstddef>

namespace {

// Rotate takes 1 or 3 arguments but not 2, because a centre needs both coordinates.
bool CountAllowed(int type, std::size_t n) {
  switch (type) {
    case CKTransform::kTypeMatrix: return n == 6;
    case CKTransform::kTypeTranslate:
    case CKTransform::kTypeScale: return n == 1 || n == 2;
    case CKTransform::kTypeRotate: return n == 1 || n == 3;
    case CKTransform::kTypeSkewX:
    case CKTransform::kTypeSkewY: return n == 1;
    default: return false;
  }
}

}  // namespace

CKTransform::CKTransform() { Reset(); }

CKTransform::CKTransform(const CKMatrix3x3& m) { SetMatrix(m); }

void CKTransform::Reset() {
  m_nType = kTypeMatrix;
  m_arguments = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
}

bool CKTransform::Set(int type, const std::vector<double>& arguments) {
  if (!CountAllowed(type, arguments.size())) return false;
  m_nType = type;
  m_arguments = arguments;
  return true;
}

// The arguments run down the columns, so m01 comes third, not second. The bottom row is not kept,
// so a perspective matrix loses that part.
void CKTransform::SetMatrix(const CKMatrix3x3& m) {
  m_nType = kTypeMatrix;
  m_arguments = {m.Get(0, 0), m.Get(1, 0), m.Get(0, 1), m.Get(1, 1), m.Get(0, 2), m.Get(1, 2)};
}

void CKTransform::SetTranslate(double tx, double ty) {
  m_nType = kTypeTranslate;
  m_arguments = {tx, ty};
}

void CKTransform::SetScale(double sx, double sy) {
  m_nType = kTypeScale;
  m_arguments = {sx, sy};
}

void CKTransform::SetRotate(double angle) {
  m_nType = kTypeRotate;
  m_arguments = {angle};
}

void CKTransform::SetRotateAbout(double angle, double cx, double cy) {
  m_nType = kTypeRotate;
  m_arguments = {angle, cx, cy};
}

void CKTransform::SetSkewX(double angle) {
  m_nType = kTypeSkewX;
  m_arguments = {angle};
}

void CKTransform::SetSkewY(double angle) {
  m_nType = kTypeSkewY;
  m_arguments = {angle};
}

void CKTransform::ToMatrix(CKMatrix3x3& m) const {
  const std::vector<double>& a = m_arguments;
  // The setters keep every type's count valid; the checks only keep a bad count from reading
  // past the arguments.
  if (m_nType == kTypeMatrix) {
    if (a.size() < 6) return;
    m.Set(0, 0, a[0]);
    m.Set(1, 0, a[1]);
    m.Set(0, 1, a[2]);
    m.Set(1, 1, a[3]);
    m.Set(0, 2, a[4]);
    m.Set(1, 2, a[5]);
    return;
  }
  m.SetIdentity();
  if (a.empty()) return;
  switch (m_nType) {
    case kTypeTranslate:
      m.Set(0, 2, a[0]);
      if (a.size() >= 2) m.Set(1, 2, a[1]);
      break;
    case kTypeScale:
      // A single argument scales both axes alike.
      m.Scale(a[0], a.size() >= 2 ? a[1] : a[0]);
      break;
    case kTypeRotate:
      if (a.size() >= 3) {
        // Each call post-multiplies, so a point meets the last one first: it is moved to the
        // origin, turned and moved back. A turn of 180 about (10, 0) takes (12, 0) to (2, 0), then
        // (-2, 0), then (8, 0).
        m.Translate(a[1], a[2]);
        m.RotateDegrees(a[0]);
        m.Translate(-a[1], -a[2]);
      } else {
        m.RotateDegrees(a[0]);
      }
      break;
    case kTypeSkewX:
      m.SkewX(a[0]);
      break;
    case kTypeSkewY:
      m.SkewY(a[0]);
      break;
    default:
      break;
  }
}
