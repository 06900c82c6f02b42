#pragma once
// A rectangle of doubles stored top, left, right, bottom (the vertical pair first and last).
// Nothing enforces left <= right or top <= bottom; Normalize establishes it.

struct SKRECT {
  double top = 0.0;
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

class CKRect : public SKRECT {
 public:
  CKRect() = default;
  explicit CKRect(const SKRECT& r) : SKRECT(r) {}
  CKRect(const CKRect&) = default;
  CKRect& operator=(const CKRect&) = default;
  CKRect& operator=(const SKRECT& r) {
    SKRECT::operator=(r);
    return *this;
  }
  virtual ~CKRect() = default;

  // Swaps left/right, then top/bottom, where they are the wrong way round.
  void Normalize();
};
