/*
 * Supplies default curve operations that flatten from m_ptCurrent into the receiver's own LineTo,
 * which must advance that point or the next curve starts in the wrong place.
 */
#include "kgdi/VPathReceiver.h"

#include "kgdi/KFlatten.h"

// Leaves m_ptStart alone; a subclass using the default Close has to set it.
bool VPathReceiver::MoveTo(const CKPoint& p, const double*) {
  m_ptCurrent = p;
  return true;
}

bool VPathReceiver::Close(const double* pMatrix) { return LineTo(m_ptStart, pMatrix); }

bool VPathReceiver::QuadTo(const CKPoint& control, const CKPoint& end, const double* pMatrix) {
  const CKPoint start = m_ptCurrent;  // LineTo moves the current point
  return KFlattenQuad(this, start, control, end, pMatrix, KGetFlatness());
}

bool VPathReceiver::CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double* pMatrix) {
  const CKPoint start = m_ptCurrent;
  return KFlattenCubic(this, start, c1, c2, end, pMatrix, KGetFlatness());
}

bool VPathReceiver::ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
                          const double* pMatrix) {
  const CKPoint start = m_ptCurrent;
  // The tolerance is a squared distance: halving 0.25 to 0.125 allows about 0.35 device units
  // instead of 0.5.
  return KFlattenSvgArc(this, start, radii, rotation, largeArc, sweep, end, pMatrix,
                        KGetFlatness() / 2);
}
