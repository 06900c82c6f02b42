#pragma once
// One deformation as a tool hands it to its command: a translation, a scale about an anchor, or
// a rotation or skew about a centre. Getters read the fields back whatever the kind.

#include "geometry/CKPoint.h"

class CKDeformOp {
 public:
  enum { kKindNone = -1, kKindTranslate = 0, kKindScale = 1, kKindRotate = 2, kKindSkewX = 3, kKindSkewY = 4 };

  CKDeformOp() { Reset(); }

  void Reset();
  int GetKind() const { return m_nKind; }

  void SetTranslate(double dx, double dy);
  void GetTranslate(CKPoint& offset) const;
  // factors.x and factors.y are sx and sy.
  void SetScale(const CKPoint& anchor, const CKPoint& factors);
  void GetScale(CKPoint& anchor, CKPoint& factors) const;
  // Angles in degrees.
  void SetRotate(const CKPoint& centre, double degrees);
  void SetSkewX(const CKPoint& centre, double degrees);
  void SetSkewY(const CKPoint& centre, double degrees);
  void GetCenterAndAngle(CKPoint& centre, double& degrees) const;

 private:
  void SetCentred(int kind, const CKPoint& centre, double degrees);

  int m_nKind;
  double m_d[5];  // kind 0: dx dy; kind 1: anchor x y, sx sy; kinds 2-4: centre x y, -, -, degrees
};
