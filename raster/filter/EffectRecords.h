#pragma once
// Effect records: the parameters of one filter primitive as the raster side reads them. The
// filter elements fill a record; the executor asks it for its image operator once, at once,
// and never reads its fields. Every decision about a parameter lives in CreateOperator and the
// operator it builds; a record whose parameters are refused answers no operator, which the
// executor treats as a refused primitive.

#include <cstdint>

#include "geometry/CKRect.h"
#include "pixel/CRowIterator.h"

class CKImageOp;

// The SVG 1.0 filter primitives in alphabetical order.
enum KFilterPrimitiveKind : int {
  keFeBlend = 0, keFeColorMatrix, keFeComponentTransfer, keFeComposite, keFeConvolveMatrix,
  keFeDiffuseLighting, keFeDisplacementMap, keFeFlood, keFeGaussianBlur, keFeImage, keFeMerge,
  keFeMorphology, keFeOffset, keFeSpecularLighting, keFeTile, keFeTurbulence,
};

// The codes of the attributes' keyword values.
enum KFeBlendMode : int { keBlendModeNormal = 0, keBlendModeMultiply, keBlendModeScreen, keBlendModeDarken, keBlendModeLighten };
enum KFeColorMatrixType : int { keMatrixMatrix = 0, keMatrixSaturate, keMatrixHueRotate, keMatrixLuminanceToAlpha };
enum KFeTransferType : int { keTransferIdentity = 0, keTransferTable, keTransferLinear, keTransferGamma, keTransferDiscrete };
enum KFeCompositeOperator : int { keCompositeOver = 0, keCompositeIn, keCompositeAtop, keCompositeOut, keCompositeXor, keCompositeArithmetic };
enum KFeEdgeMode : int { keEdgeNone = 0, keEdgeDuplicate, keEdgeWrap };
enum KFeChannel : int { keChannelR = 0, keChannelG, keChannelB, keChannelA };
enum KFeMorphologyOperator : int { keMorphologyDilate = 0, keMorphologyErode };
enum KFeStitchType : int { keStitch = 0, keNoStitch };
enum KFeTurbulenceType : int { keFractalNoise = 0, keTurbulence };
enum KFeLightKind : int { keLightDistant = 1, keLightPoint, keLightSpot };

// One channel of a component transfer. m_dValues: table and discrete, the table values;
// linear, slope and intercept; gamma, amplitude, exponent and offset.
struct CKTransferFunction {
  static constexpr int kMaxValues = 256;
  int m_nType = keTransferIdentity;
  int m_nCount = 0;  // values given; more than kMaxValues refuses the function
  double m_dValues[kMaxValues] = {};
};

// The lighting block shared by the lighting records and operators.
struct LightingParams {
  int m_nLightKind = keLightDistant;
  double m_dSurfaceScale = 1.0;
  double m_dLightingConstant = 1.0;  // diffuseConstant or specularConstant
  std::uint8_t m_lightingColor[3] = {255, 255, 255};  // R, G, B
  double m_dAzimuth = 90.0;    // degrees
  double m_dElevation = 90.0;  // degrees
  // Point and spot position and target in user space (the operator context places them).
  double m_dX = 0.0, m_dY = 0.0, m_dZ = 1.0;
  double m_dPointsAtX = 0.0, m_dPointsAtY = 0.0, m_dPointsAtZ = 0.0;
  double m_dSpotExponent = 1.0;
  bool m_bHasLimitingConeAngle = false;  // a spot light gives no light outside the cone
  double m_dLimitingConeAngle = 0.0;
  double m_dSpecularExponent = 1.0;
};

class CKEffectRecord {
 public:
  virtual ~CKEffectRecord() = default;
  // A new operator owned by the caller; null when memory runs out or the parameters are refused.
  virtual CKImageOp* CreateOperator() const = 0;

  KFilterPrimitiveKind m_nKind;
  SKRECT m_subregion;  // fractions of the filter region; not passed to the operator

 protected:
  explicit CKEffectRecord(KFilterPrimitiveKind kind);
  CKEffectRecord(const CKEffectRecord&) = default;
};

class CKBlendRecord final : public CKEffectRecord {
 public:
  CKBlendRecord() : CKEffectRecord(keFeBlend) {}
  // Modes 0 to 4 blend; any other mode gives mode byte 255 (the output is in2).
  CKImageOp* CreateOperator() const override;
  int m_nMode = keBlendModeNormal;
};

class CKColorMatrixRecord final : public CKEffectRecord {
 public:
  static constexpr int kMaxValues = 20;
  CKColorMatrixRecord() : CKEffectRecord(keFeColorMatrix) {}
  CKImageOp* CreateOperator() const override;
  int m_nType = keMatrixMatrix;
  double m_dValues[kMaxValues] = {};
  int m_nValueCount = kMaxValues;  // values given; only the first kMaxValues are kept
};

class CKComponentTransferRecord final : public CKEffectRecord {
 public:
  CKComponentTransferRecord() : CKEffectRecord(keFeComponentTransfer) {}
  CKImageOp* CreateOperator() const override;
  CKTransferFunction m_funcR, m_funcG, m_funcB, m_funcA;
};

class CKCompositeRecord final : public CKEffectRecord {
 public:
  CKCompositeRecord() : CKEffectRecord(keFeComposite) {}
  // Operators 0 to 4 blend, 5 is the arithmetic composite; others give no operator.
  CKImageOp* CreateOperator() const override;
  int m_nOperator = keCompositeOver;
  double m_dK1 = 0.0, m_dK2 = 0.0, m_dK3 = 0.0, m_dK4 = 0.0;
};

class CKConvolveMatrixRecord final : public CKEffectRecord {
 public:
  static constexpr int kMaxKernel = 256;
  CKConvolveMatrixRecord();
  // Refused: an order below 1, more than kMaxKernel weights, a target outside the kernel, or a
  // number that is not finite.
  CKImageOp* CreateOperator() const override;
  double m_dKernelMatrix[kMaxKernel];  // row by row; the 3 x 3 identity by default
  double m_dDivisor = 1.0;
  int m_nOrderX = 3;
  int m_nOrderY = -1;   // -1: orderX
  int m_nTargetX = -1;  // -1: orderX / 2
  int m_nTargetY = -1;  // -1: orderY / 2
  double m_dKernelUnitLengthX = 1.0, m_dKernelUnitLengthY = 1.0;
  int m_nEdgeMode = keEdgeDuplicate;
  double m_dBias = 0.0;
  std::uint8_t m_bPreserveAlpha = 0;
};

// The lighting records' shared base: fills the lighting block with its defaults.
class CKLightingRecord : public CKEffectRecord {
 public:
  LightingParams m_lighting;

 protected:
  explicit CKLightingRecord(KFilterPrimitiveKind kind) : CKEffectRecord(kind) {}
};

class CKDiffuseLightingRecord final : public CKLightingRecord {
 public:
  CKDiffuseLightingRecord() : CKLightingRecord(keFeDiffuseLighting) {}
  CKImageOp* CreateOperator() const override;
};

class CKDisplacementMapRecord final : public CKEffectRecord {
 public:
  CKDisplacementMapRecord() : CKEffectRecord(keFeDisplacementMap) {}
  CKImageOp* CreateOperator() const override;
  double m_dScale = 1.0;
  int m_nXChannelSelector = keChannelR;
  int m_nYChannelSelector = keChannelG;
};

class CKFloodRecord final : public CKEffectRecord {
 public:
  CKFloodRecord() : CKEffectRecord(keFeFlood) {}
  CKImageOp* CreateOperator() const override;
  std::uint8_t m_floodColor[4] = {0, 0, 0, 255};  // R, G, B, A (flood-opacity times 255)
};

class CKGaussianBlurRecord final : public CKEffectRecord {
 public:
  CKGaussianBlurRecord() : CKEffectRecord(keFeGaussianBlur) {}
  // Refused: a negative deviation.
  CKImageOp* CreateOperator() const override;
  double m_dStdDeviationX = 1.0, m_dStdDeviationY = 1.0;
};

class CKImageRecord final : public CKEffectRecord {
 public:
  CKImageRecord() : CKEffectRecord(keFeImage) {}
  CKImageOp* CreateOperator() const override;
  CRowIterator m_image;  // the rendered picture of the reference, filled by the render engine
};

class CKMorphologyRecord final : public CKEffectRecord {
 public:
  CKMorphologyRecord() : CKEffectRecord(keFeMorphology) {}
  // Refused: a negative radius or an unknown operator.
  CKImageOp* CreateOperator() const override;
  int m_nOperator = keMorphologyErode;
  double m_dRadiusX = 1.0, m_dRadiusY = 1.0;
};

class CKOffsetRecord final : public CKEffectRecord {
 public:
  CKOffsetRecord() : CKEffectRecord(keFeOffset) {}
  CKImageOp* CreateOperator() const override;
  double m_dDx = 0.0, m_dDy = 0.0;
};

class CKSpecularLightingRecord final : public CKLightingRecord {
 public:
  CKSpecularLightingRecord() : CKLightingRecord(keFeSpecularLighting) {}
  CKImageOp* CreateOperator() const override;
};

class CKTileRecord final : public CKEffectRecord {
 public:
  CKTileRecord() : CKEffectRecord(keFeTile) {}
  CKImageOp* CreateOperator() const override;
};

class CKTurbulenceRecord final : public CKEffectRecord {
 public:
  CKTurbulenceRecord() : CKEffectRecord(keFeTurbulence) {}
  CKImageOp* CreateOperator() const override;
  int m_nType = keTurbulence;
  double m_dBaseFrequencyX = 1.0;
  double m_dBaseFrequencyY = 0.0;  // 0: baseFrequencyX
  int m_nNumOctaves = 1;
  double m_dSeed = 0.0;
  int m_nStitchTiles = keNoStitch;
};
