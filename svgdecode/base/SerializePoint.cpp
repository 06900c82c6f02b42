/*
 * Moves a point through an archive, with one routine for both directions so the coordinate order
 * stays the same.
 */
#include "svgdecode/base/SerializePoint.h"

#include "platform/CArchive.h"
#include "geometry/CKPoint.h"

int SerializePoint(double& x, double& y, CArchive& ar) {
  if (ar.IsLoading())
    ar >> x >> y;
  else
    ar << x << y;
  return 1;
}

int SerializePoint(CKPoint& pt, CArchive& ar) { return SerializePoint(pt.x, pt.y, ar); }
