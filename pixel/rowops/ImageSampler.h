#pragma once
// Reading a 32-bit image at computed positions: for a run of destination pixels the source
// positions (24.8 fixed point) come from a 3 x 3 transform or from the caller, the 2 x 2
// neighbourhood of each is fetched under an edge rule and interpolated bilinearly. The drawing
// library scales images through ResampleImage; filter operators sample their inputs here.

#include <cstdint>
#include <vector>

#include "pixel/CRowIterator.h"

// One destination pixel: its source position (24.8 fixed point) and its four neighbours
// (top-left, top-right, bottom-left, bottom-right) as stored 4-byte pixels.
struct KSpanSample {
  std::int32_t sx = 0, sy = 0;
  std::uint32_t p00 = 0, p10 = 0, p01 = 0, p11 = 0;
};

enum KSamplerEdgeMode : int {
  keSamplerWrap = 0,        // neighbours outside the image wrap around
  keSamplerClamp = 1,       // the position is clamped into the image
  keSamplerBackground = 2,  // neighbours outside the image are the background pixel
};

class CKImageSpanSampler {
 public:
  // The image must stay alive and unchanged while the sampler is used. The background is the
  // stored pixel value (a BGRA pixel read as a little-endian word).
  CKImageSpanSampler(CRowIterator& image, int nEdgeMode, std::uint32_t nBackground);
  CKImageSpanSampler(const CKImageSpanSampler&) = delete;
  CKImageSpanSampler& operator=(const CKImageSpanSampler&) = delete;

  // Fills n 4-byte pixels for destination pixels (x, y) .. (x + n - 1, y), each sampled at
  // the transform's image of it (m: nine doubles row by row mapping destination to source
  // coordinates; null is the identity). False when the sample buffer cannot be had.
  bool RenderSpan(std::uint8_t* pDst, int x, int y, int n, const double* m);
  // Fetches and interpolates n samples whose positions the caller has filled.
  void RenderSamples(std::uint8_t* pDst, KSpanSample* pSamples, int n) const;
  // A buffer of at least n samples owned by the sampler, or null when it cannot be grown.
  KSpanSample* GetSampleBuffer(int n);

 private:
  void FetchInterior(KSpanSample& s) const;
  void Fetch(KSpanSample& s) const;
  std::uint32_t At(int i, int j) const;

  const std::uint8_t* m_pFirst;
  std::ptrdiff_t m_nStride;
  int m_nWidth, m_nHeight;
  int m_nEdgeMode;
  std::uint32_t m_nBackground;
  bool m_bUsable;
  std::vector<KSpanSample> m_samples;
};

// Scales the source to width x height (0 keeps the destination's current size) of its format:
// destination pixel (x, y) samples source position ((x + 0.5) sw / width - 0.5,
// (y + 0.5) sh / height - 0.5), pixel centre onto pixel centre, clamped at the edges. 101 for an empty size or source, or a source that is not 32 bits per pixel.
int ResampleImage(CRowIterator& destination, CRowIterator& source, int nWidth, int nHeight);
