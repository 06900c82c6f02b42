#pragma once
// Grid snapping, tolerant comparison of double arrays and the exact base-2 logarithm.

// The smallest origin + k step that is >= v (v itself when it lies within 1e-6 above a grid
// line). A zero step has no grid: v is returned.
double KSnapUpToGrid(double v, double origin, double step);
// False when either pointer is null; else every pair within 1e-6.
bool KDoublesEqual(const double* a, const double* b, int n);
// k when v is exactly 2 to the k; -1 for 0 and for every other value.
int KLog2Exact(unsigned v);
