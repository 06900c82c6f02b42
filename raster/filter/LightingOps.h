#pragma once
// Diffuse and specular lighting: the input's alpha is a height field whose normals come from
// 3 x 3 Sobel gradients; a distant, point or spot light shines on it. Diffuse writes an opaque
// image, specular one whose alpha is its largest colour byte. Colour bytes saturate at 255; a
// spot light with a limiting cone gives no light outside the cone. Point and spot lights stand
// in user space: the operator context's origin and scale place them over the pixels.

#include "raster/filter/CKImageOp.h"
#include "raster/filter/EffectRecords.h"

class CKLightingOp final : public CKImageOp {
 public:
  CKLightingOp(bool bSpecular, const LightingParams& params);
  int GetInputCount() const override { return 1; }
  // 101 for a negative lighting constant, an unknown light kind or an input without 4-byte
  // pixels; the output is then opaque black.
  int Apply(CKImageOpContext& context) override;

 private:
  bool m_bSpecular;
  LightingParams m_params;
};
