/*
 * Integer scaling and rectangle arithmetic on plain structs. Rectangles are half-open, and one
 * whose right or bottom does not exceed its left or top counts as empty. Sums are formed in 64
 * bits and checked before they are stored.
 */
#include "platform/WinTypes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long num = static_cast<long long>(a) * b;
  // Half the divisor is added to the magnitude before the truncating division, and the sign is put
  // back afterwards: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
  long long q = std::llabs(num) + std::llabs(static_cast<long long>(c)) / 2;
  q /= std::llabs(static_cast<long long>(c));
  bool negative = (num < 0) != (c < 0);
  long long r = negative ? -q : q;
  // A quotient outside the int range also answers -1, which a caller cannot tell from a true
  // result of -1.
  if (r > 0x7FFFFFFF || r < -0x7FFFFFFFLL - 1) return -1;
  return static_cast<int>(r);
}

void SetRect(RECT* r, int left, int top, int right, int bottom) { *r = RECT{left, top, right, bottom}; }

void SetRectEmpty(RECT* r) { *r = RECT{0, 0, 0, 0}; }

BOOL IsRectEmpty(const RECT* r) { return r->right <= r->left || r->bottom <= r->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* r, POINT pt) {
  return pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

namespace {

// Whether every sum fits an int.
bool FitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

}  // namespace

BOOL OffsetRect(RECT* r, int dx, int dy) {
  const long long l = static_cast<long long>(r->left) + dx, rr = static_cast<long long>(r->right) + dx;
  const long long t = static_cast<long long>(r->top) + dy, b = static_cast<long long>(r->bottom) + dy;
  if (!FitsInt(l) || !FitsInt(rr) || !FitsInt(t) || !FitsInt(b)) return FALSE;
  *r = RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr), static_cast<int>(b)};
  return TRUE;
}

// Negative amounts shrink the rectangle and may make its edges cross; IsRectEmpty then reports it
// as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
  const long long l = static_cast<long long>(r->left) - dx, rr = static_cast<long long>(r->right) + dx;
  const long long t = static_cast<long long>(r->top) - dy, b = static_cast<long long>(r->bottom) + dy;
  if (!FitsInt(l) || !FitsInt(rr) || !FitsInt(t) || !FitsInt(b)) return FALSE;
  *r = RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr), static_cast<int>(b)};
  return TRUE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  // Built in a local, so dst may be the same rectangle as a or b. Rectangles that only touch, such
  // as 0..10 and 10..20, give equal edges and count as not overlapping.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      SetRectEmpty(dst);
      return FALSE;
    }
    *dst = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}
