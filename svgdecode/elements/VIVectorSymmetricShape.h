#pragma once
// The editor's regular polygons and stars (interface id 148): a base sector of nodes repeated
// count - 1 times about a centre.

#include "svgdecode/base/VIVectorUnknown.h"

struct CKPoint;
class VIVectorObject;

class VIVectorSymmetricShape : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 148;

  // A new "d" with one base node at the vertex, then the copies. Returns 0.
  virtual int InitPolygon(int nCount, const CKPoint& centre, const CKPoint& vertex) = 0;
  // The same with two base nodes: the outer vertex, then the inner one.
  virtual int InitStar(int nCount, const CKPoint& centre, const CKPoint& outer, const CKPoint& inner) = 0;
  virtual VIVectorObject* ConvertToPath() = 0;
  // The outline is one subpath of straight segments (ClassifyOutline not 0).
  virtual bool IsStraight() = 0;
  // 0 curved or several subpaths, 1 one closed straight subpath, 2 straight but open.
  virtual int ClassifyOutline() = 0;
  // The setters do not rebuild the copies.
  virtual void SetCount(int nCount) = 0;
  virtual int GetCount() = 0;
  virtual void SetCentre(const CKPoint& centre) = 0;
  virtual CKPoint* GetCentre(CKPoint& out) = 0;
};
