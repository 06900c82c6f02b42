/*
 * Keeps one deformation as a kind tag and five doubles whose meaning depends on that tag. Each
 * setter writes the tag and just the slots its kind uses, so values of an earlier kind stay in the
 * others until Reset clears them. A caller therefore reads the kind first and then picks the
 * matching getter.
 */
#include "geometry/CKDeformOp.h"

void CKDeformOp::Reset() {
  m_nKind = kKindNone;
  for (double& d : m_d) d = 0.0;
}

void CKDeformOp::SetTranslate(double dx, double dy) {
  m_nKind = kKindTranslate;
  m_d[0] = dx;
  m_d[1] = dy;
}

void CKDeformOp::GetTranslate(CKPoint& offset) const { offset = CKPoint{m_d[0], m_d[1]}; }

void CKDeformOp::SetScale(const CKPoint& anchor, const CKPoint& factors) {
  m_nKind = kKindScale;
  m_d[0] = anchor.x;
  m_d[1] = anchor.y;
  m_d[2] = factors.x;
  m_d[3] = factors.y;
}

void CKDeformOp::GetScale(CKPoint& anchor, CKPoint& factors) const {
  anchor = CKPoint{m_d[0], m_d[1]};
  factors = CKPoint{m_d[2], m_d[3]};
}

void CKDeformOp::SetCentred(int kind, const CKPoint& centre, double degrees) {
  m_nKind = kind;
  m_d[0] = centre.x;
  m_d[1] = centre.y;
  // The angle has a slot of its own: SetRotate after SetScale leaves the factors in slots 2 and 3.
  m_d[4] = degrees;
}

void CKDeformOp::SetRotate(const CKPoint& centre, double degrees) { SetCentred(kKindRotate, centre, degrees); }
void CKDeformOp::SetSkewX(const CKPoint& centre, double degrees) { SetCentred(kKindSkewX, centre, degrees); }
void CKDeformOp::SetSkewY(const CKPoint& centre, double degrees) { SetCentred(kKindSkewY, centre, degrees); }

void CKDeformOp::GetCenterAndAngle(CKPoint& centre, double& degrees) const {
  centre = CKPoint{m_d[0], m_d[1]};
  degrees = m_d[4];
}
