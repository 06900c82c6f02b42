#pragma once
// A point (or vector) of two doubles. Arrays of points are contiguous: x0, y0, x1, y1, ...

struct CKPoint {
  double x = 0.0;
  double y = 0.0;
};
