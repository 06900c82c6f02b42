#pragma once
// The two-input operators: a blend (the feBlend modes and the Porter-Duff operators of
// feComposite and feMerge) and the arithmetic composite. Both lay the first input (in) onto a
// copy of the second (in2) over the operator's subregion; pixels outside it stay zero.

#include "raster/filter/CKImageOp.h"

// Blend-mode bytes are those of keRoRowBlend (0 to 9); 255 runs no blend, so the output is
// the copy of in2.
class CKBlendOp final : public CKImageOp {
 public:
  static constexpr int kNoBlend = 255;
  explicit CKBlendOp(int nMode) : CKImageOp(keOpBlend, 103.0), m_nMode(nMode) {}
  int GetInputCount() const override { return 2; }
  // in2 is brought to in's format; in must be BGRA or BGRxA and of in2's size, else 101.
  int Apply(CKImageOpContext& context) override;
  int GetMode() const { return m_nMode; }

 private:
  int m_nMode;
};

// Each byte becomes k1 i1 i2 / 255 + k2 i1 + k3 i2 + 255 k4, clamped and rounded (i1 from in,
// i2 from in2), on premultiplied colour and alpha alike.
class CKArithmeticCompositeOp final : public CKImageOp {
 public:
  CKArithmeticCompositeOp(double k1, double k2, double k3, double k4)
      : CKImageOp(keOpArithmeticComposite, 12.6), m_dK{k1, k2, k3, k4} {}
  int GetInputCount() const override { return 2; }
  int Apply(CKImageOpContext& context) override;

 private:
  double m_dK[4];
};
