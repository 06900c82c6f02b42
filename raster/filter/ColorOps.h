#pragma once
// The per-pixel colour operators on straight BGRA pixels: a 4 x 5 colour matrix and a
// component transfer through four 256-entry tables, with the builders that turn the effect
// records' parameters into the matrix and the tables.

#include <cstdint>
#include <memory>

#include "raster/filter/CKImageOp.h"

struct CKTransferFunction;

// Rows R, G, B, A; columns R, G, B, A and offset (the offset as a fraction of 255).
class CKColorMatrixOp final : public CKImageOp {
 public:
  // Twenty values row by row, or all 0 when null.
  explicit CKColorMatrixOp(const double* pValues);
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;
  const double* GetMatrix() const { return m_dMatrix; }

 private:
  double m_dMatrix[20];
};

// Four optional 256-byte tables (R, G, B, A), copied at construction; an absent one is the
// identity.
class CKComponentTransferOp final : public CKImageOp {
 public:
  CKComponentTransferOp(const std::uint8_t* pR, const std::uint8_t* pG, const std::uint8_t* pB,
                        const std::uint8_t* pA);
  int GetInputCount() const override { return 1; }
  int Apply(CKImageOpContext& context) override;
  // The table of channel 0 R, 1 G, 2 B, 3 A, or null for the identity.
  const std::uint8_t* GetTable(int nChannel) const { return m_pTables[nChannel].get(); }
  // False when a table could not be copied.
  bool IsComplete() const { return m_bComplete; }

 private:
  std::unique_ptr<std::uint8_t[]> m_pTables[4];
  bool m_bComplete = true;
};

// The matrix of a colour-matrix type (0 matrix, 1 saturate, 2 hueRotate, 3 luminanceToAlpha)
// from nCount values; false when the values do not fit the type (matrix: exactly 20;
// saturate: one from 0 to 1; hueRotate: one angle from 0 to 360; luminanceToAlpha: none) or
// the type is unknown. No values (nCount 0) is the type's default: for matrix, saturate and
// hueRotate the identity.
bool BuildColorMatrix(double out[20], int nType, const double* pValues, int nCount);

// The table of a transfer function; false when the function is refused (table and discrete
// need 1 to 256 values, linear 2, gamma 3; unknown types) or is the identity (*pbIdentity set,
// nothing written).
bool BuildTransferTable(std::uint8_t out[256], const CKTransferFunction& function, bool* pbIdentity);
