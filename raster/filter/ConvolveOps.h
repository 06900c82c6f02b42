#pragma once
// The neighbourhood operators: convolution by a kernel matrix and the Gaussian blur, with the
// named preset kernels of the convolution dialog. Colour is divided by alpha at most once:
// all four channels are convolved premultiplied and unpremultiplied after, except that a
// convolution that preserves alpha convolves the straight colour and keeps alpha.

#include <vector>

#include "raster/filter/CKImageOp.h"

class CKConvolveOp final : public CKImageOp {
 public:
  static constexpr int kMaxWeights = 256;
  // The caller has checked the sizes: orders of 1 or more with orderX x orderY at most
  // kMaxWeights and the target inside the kernel. nEdgeRule: KEdgeRule (0 wrap, 1 duplicate,
  // 2 zero); nChannels: keChannelAll, or keChannelColor to keep alpha; dBias on the 0..1 scale.
  CKConvolveOp(const double* pKernel, int nOrderX, int nOrderY, double dDivisor, int nTargetX, int nTargetY,
               int nEdgeRule, int nChannels, double dBias);
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  double EstimateCost(int nWidth, int nHeight, const double scale[2]) override;
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;

 private:
  std::vector<double> m_kernel;
  int m_nOrderX, m_nOrderY;
  double m_dDivisor;
  int m_nTargetX, m_nTargetY;
  int m_nEdgeRule;
  int m_nChannels;
  double m_dBias;
};

// Standard deviations in user units, 0 or more; a Y below 1e-6 takes X. Below a deviation of
// 2 px an axis is convolved with its Gaussian kernel of rint(2.5 s) taps each side; from 2 px
// on, with three box blurs (within about 3 % of the Gaussian). Edges are duplicated.
class CKGaussianBlurOp final : public CKImageOp {
 public:
  CKGaussianBlurOp(double dStdDeviationX, double dStdDeviationY);
  bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]) override;
  double EstimateCost(int nWidth, int nHeight, const double scale[2]) override;
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;

 private:
  double m_dStdDeviationX, m_dStdDeviationY;
};

// rint(2.5 s): the taps on each side of a Gaussian kernel of deviation s pixels.
int GaussianRadius(double s);

// A preset kernel of the convolution dialog (0 to 24): kernel row by row (room for 25),
// order, divisor, bias (0..1 scale) and preserveAlpha. Any other index writes only the
// targets and the bias. The targets are order / 2.
struct SConvolvePreset {
  double kernel[25];
  int nOrder;
  double dDivisor;
  double dBias;
  bool bPreserveAlpha;
  int nTargetX, nTargetY;
};
void GetConvolveKernelPreset(int nIndex, SConvolvePreset& preset);
