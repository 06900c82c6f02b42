#include "svgdecode/base/SerializePoint.h"

#include "platform/CArchive.h"

int SerializePoint(double& x, double& y, CArchive& ar) {
  if (ar.IsLoading())
    ar >> x >> y;
  else
    ar << x << y;
  return 1;
}
