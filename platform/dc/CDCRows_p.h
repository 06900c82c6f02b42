#pragma once
// The row walk that fills, blits and text share: the device rectangle cut to what the context
// may draw, recorded as touched, one row at a time.

#include <algorithm>

#include "platform/dc/CDC.h"

template <typename F>
void CDC::ForEachRow(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, F fn) {
  if (!HasSurface()) return;
  std::int64_t cl, ct, cr, cb;
  DrawableBox(cl, ct, cr, cb);
  l = std::max(l, cl);
  t = std::max(t, ct);
  r = std::min(r, cr);
  b = std::min(b, cb);
  if (l >= r || t >= b) return;
  Touch(l, t, r, b);
  for (std::int64_t y = t; y < b; ++y) fn(m_pSurface->GetRow(static_cast<int>(y)), l, r, y);
}
