#pragma once
// Linear and radial gradient brushes. Both share a ramp of 1025 straight BGRA pixel words
// (entry i stands for t = i / 1024) built from the stops when the brush is made; per pixel
// they compute t, apply the spread method and look the colour up.

#include <cstdint>

#include "kgdi/CKBrush.h"
#include "kgdi/KGeometry.h"

enum KSpreadMethod : int { keSpreadPad = 0, keSpreadReflect = 1, keSpreadRepeat = 2 };

constexpr int kRampSize = 1025;

// Each offset clamped to 0..1 (not a number: 0), then raised to the previous one when smaller.
// Writes count values to pOut.
void KClampStopOffsets(double* pOut, const double* pOffsets, int count);
// Fills the ramp from clamped offsets and colour words; false when an interval fails.
bool KBuildColorRamp(std::uint32_t* pRamp, const double* pOffsets, const COLORREF* pColours, int count);
// Entries round(t0 * 1024) .. round(t1 * 1024), both included, from c0 to c1.
bool KFillRampInterval(std::uint32_t* pRamp, double t0, double t1, COLORREF c0, COLORREF c1);
// The spread applied to t, for the linear brush (the radial brush uses the same rules).
double KApplySpread(double t, int spread);

class CKLinearGradientBrush : public CKBrush {
 public:
  CKLinearGradientBrush();
  bool Begin(const KBrushTarget& target) override;
  void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) override;

 private:
  friend CKBrush* KNewLinearGradientBrush(const SKRECT&, const CKPoint&, const CKPoint&, bool, const COLORREF*,
                                          const double*, int, int, const double*);
  std::uint32_t m_ramp[kRampSize];
  int m_nSpread = keSpreadPad;
  SKRECT m_bounds{};
  CKPoint m_p1{}, m_p2{};
  bool m_bBoundingBox = false;
  double m_transform[9];
  double m_mapping[9];
};

class CKRadialGradientBrush : public CKBrush {
 public:
  CKRadialGradientBrush();
  bool Begin(const KBrushTarget& target) override;
  void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) override;

 private:
  friend CKBrush* KNewRadialGradientBrush(const SKRECT&, const CKPoint&, double, const COLORREF*, const double*,
                                          int, int, const double*);
  std::uint32_t m_ramp[kRampSize];
  int m_nSpread = keSpreadPad;
  double m_dK = 1;
  double m_sx = 1, m_sy = 1, m_tx = 0, m_ty = 0;
  CKPoint m_focus{};
  bool m_bCentred = true;
  double m_transform[9];
  double m_mapping[9];
};

// New brushes (count 1): a solid brush of the only colour when count is 1; null when count is
// 0, the ramp cannot be built or memory runs out. The radial brush is also null for
// |radiusFactor| < 1e-6 or a circle box without width or height.
CKBrush* KNewLinearGradientBrush(const SKRECT& bounds, const CKPoint& p1, const CKPoint& p2, bool bBoundingBoxUnits,
                                 const COLORREF* pColours, const double* pOffsets, int count, int spread,
                                 const double* pTransform);
CKBrush* KNewRadialGradientBrush(const SKRECT& circleBounds, const CKPoint& focus, double radiusFactor,
                                 const COLORREF* pColours, const double* pOffsets, int count, int spread,
                                 const double* pTransform);
