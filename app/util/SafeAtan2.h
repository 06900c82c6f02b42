#pragma once
// atan2 that answers a fixed right angle when x is within 1e-6 of 0: +1.570796327 for y above
// 0, else -1.570796327 (so (0, 0) gives the negative one). The selection handles turn their
// drag vectors into angles with it.
double SafeAtan2(double y, double x);
