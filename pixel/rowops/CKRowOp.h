#pragma once
// Row operations: what to do to one row of pixels (copy, fill, blend, look up, set a channel
// ...) with its parameters. The work is done by a row kernel, a plain function chosen once per
// pass from a constant table by the destination and source formats (CKRowOpPipeline).

#include <cstdint>
#include <memory>
#include <new>

#include "pixel/BitmapInfo.h"
#include "pixel/PixelFormat.h"

class CKRowOpPipeline;

enum KRowOpKind : int {
  keRoNOP = 0,
  keRoChannelConstant = 1,
  keRoChannelLUT256 = 2,
  keRoChannelLUT256x4 = 3,
  keRoChannelGet = 4,
  keRoChannelSet = 5,
  keRoChannelCopy = 6,
  keRoChannelLinear = 7,
  keRoRowAdjustQrt = 8,
  keRoRowArithmetic = 9,
  keRoRowBlendSolid = 10,
  keRoRowBlend = 11,
  keRoRowBlendQrt = 12,
  keRoRowCopy = 13,
  keRoRowCopyIndexed = 14,
  keRoRowDematte = 15,
  keRoRowFill = 16,
  keRoRowMask = 17,
  keRoRowMulEqual = 18,
  keRoRowNoise = 19,
  keRoRowPlusEqual = 20,
  keRoRowTurbulence = 21,
};

// 0 the plain kernel, 1 the processor-specific one, 2 the best available. Only plain kernels
// are built, so 1 finds none and 2 is the plain one.
enum KKernelChoice : int { keKernelPlain = 0, keKernelMMX = 1, keKernelBest = 2 };

// One operand row. For 1- and 4-bit rows the pixel pointer is rounded down to a whole byte and
// the position of the first pixel inside it comes from x (bit 7 - x mod 8, or the high nibble
// when x is even).
struct KRowRef {
  int format = keFormatNone;
  int paletteCount = 0;
  const RGBQUAD* palette = nullptr;
  std::uint8_t* pixels = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;   // of the whole image
  int height = 0;  // of the whole image
};

// One row call: a kernel reads the source and reads and writes the destination in place.
struct KRowArgs {
  KRowRef dst;
  KRowRef src;  // format keFormatNone when the operation has no source
  int count = 0;
};

class CKRowOp;
using KRowKernel = void (*)(const CKRowOp* pOp, const KRowArgs& args);

// Does nothing; also marks an absent kernel.
void KNoOpKernel(const CKRowOp* pOp, const KRowArgs& args);

struct KRowKernelEntry {
  int dstFormat;
  int srcFormat;  // -1: any source
  int variant;    // 0 plain, 1 processor-specific
  KRowKernel kernel;
};

const char* GetRowOpKindName(int kind);
// The kernel table of a kind (of a blend mode for keRoRowBlend); null when there is none.
const KRowKernelEntry* GetRowKernelTable(int kind, int blendMode, int unused = 0);
const KRowKernelEntry* GetBlendKernelTable(int mode);
// Never null: KNoOpKernel when nothing fits.
KRowKernel SelectRowKernel(const KRowKernelEntry* pTable, int dstFormat, int srcFormat, int choice);
KRowKernel FindRowKernel(const CKRowOp& op, int dstFormat, int srcFormat, int choice);
bool KUseMMX();
// Asks a callback for four settings by id 3, 1, 2, 0; false when any is 0. A null callback
// keeps the defaults and answers true.
using FRowOpCallback = int (*)(int id);
bool RowOpInitCallbacks(FRowOpCallback pfnCallback);

// Base of every operation. Operations are owned by their creators; a pipeline deletes only the
// substitutes that Prepare creates.
class CKRowOp {
 public:
  virtual ~CKRowOp() = default;
  KRowOpKind Kind() const { return m_nKind; }
  // A new operation of the same class and parameters; null when memory runs out.
  virtual std::unique_ptr<CKRowOp> Clone() const = 0;
  // Whether a kernel exists for the pair; extra is the blend mode for keRoRowBlend.
  virtual bool IsSupported(int dstFormat, int srcFormat, int choice, int extra) const;
  // Binds this operation (or a substitute) and its kernel into the pipeline.
  virtual void Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag);
  // Unbinds, deleting a substitute.
  virtual void Release(CKRowOpPipeline& pipeline);

 protected:
  explicit CKRowOp(KRowOpKind kind) : m_nKind(kind) {}
  CKRowOp(const CKRowOp&) = default;
  CKRowOp& operator=(const CKRowOp&) = default;
  // Prepares a substitute instead of this operation; the pipeline owns it from then on.
  void PrepareSubstitute(CKRowOpPipeline& pipeline, std::unique_ptr<CKRowOp> pSubstitute, const KRowArgs& args,
                         int choice, int flag);

 private:
  KRowOpKind m_nKind;
};

// Declares the clone of an operation class.
#define KROWOP_CLONE(Class) \
  std::unique_ptr<CKRowOp> Clone() const override { return std::unique_ptr<CKRowOp>(new (std::nothrow) Class(*this)); }

class CKRowOpNOP : public CKRowOp {
 public:
  CKRowOpNOP() : CKRowOp(keRoNOP) {}
  KROWOP_CLONE(CKRowOpNOP)
};

// The channel's byte of every destination pixel becomes the value.
class CKRowOpChannelConstant : public CKRowOp {
 public:
  CKRowOpChannelConstant(std::uint8_t value, int channel) : CKRowOp(keRoChannelConstant), m_nValue(value), m_nChannel(channel) {}
  KROWOP_CLONE(CKRowOpChannelConstant)
  std::uint8_t m_nValue;
  int m_nChannel;
};

// Destination channel byte = table[source channel byte]; a null table changes nothing.
class CKRowOpChannelLUT : public CKRowOp {
 public:
  CKRowOpChannelLUT(int channel, const std::uint8_t* pTable) : CKRowOp(keRoChannelLUT256), m_nChannel(channel), m_pTable(pTable) {}
  KROWOP_CLONE(CKRowOpChannelLUT)
  int m_nChannel;
  const std::uint8_t* m_pTable;  // 256 bytes, not owned
};

// Four tables of 256 bytes in the order blue, green, red, alpha.
class CKRowOpChannelLUTx4 : public CKRowOp {
 public:
  explicit CKRowOpChannelLUTx4(const std::uint8_t* pTables) : CKRowOp(keRoChannelLUT256x4), m_pTables(pTables) {}
  KROWOP_CLONE(CKRowOpChannelLUTx4)
  const std::uint8_t* m_pTables;  // 1024 bytes, not owned
};

// A channel of the source into a grey row; raw skips unpremultiplying a BGRxA source.
class CKRowOpChannelGet : public CKRowOp {
 public:
  CKRowOpChannelGet(bool bRaw, int channel) : CKRowOp(keRoChannelGet), m_bRaw(bRaw), m_nChannel(channel) {}
  KROWOP_CLONE(CKRowOpChannelGet)
  bool m_bRaw;
  int m_nChannel;
};

// A grey source row into a channel of the destination.
class CKRowOpChannelSet : public CKRowOp {
 public:
  explicit CKRowOpChannelSet(int channel) : CKRowOp(keRoChannelSet), m_nChannel(channel) {}
  KROWOP_CLONE(CKRowOpChannelSet)
  int m_nChannel;
};

class CKRowOpChannelCopy : public CKRowOp {
 public:
  CKRowOpChannelCopy(int srcChannel, int dstChannel)
      : CKRowOp(keRoChannelCopy), m_nSrcChannel(srcChannel), m_nDstChannel(dstChannel) {}
  KROWOP_CLONE(CKRowOpChannelCopy)
  int m_nSrcChannel;
  int m_nDstChannel;
};

// Destination channel = cR R + cG G + cB B + cA A + constant, from the source pixel's values
// 0..255. Prepare turns identities into a channel copy, constants into a channel constant and
// small coefficients into 24.8 fixed point.
class CKRowOpChannelLinear : public CKRowOp {
 public:
  CKRowOpChannelLinear(int dstChannel, double cR, double cG, double cB, double cA, double constant)
      : CKRowOp(keRoChannelLinear), m_nChannel(dstChannel), m_dCoef{cR, cG, cB, cA, constant} {}
  KROWOP_CLONE(CKRowOpChannelLinear)
  void Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag) override;
  int m_nChannel;
  bool m_bFixed = false;
  double m_dCoef[5];           // red, green, blue, alpha, constant
  std::int32_t m_nCoef[5] = {};  // the same times 256, once fixed
};

// d = k1 P(d, s) + k2 d + k3 s + k4 on every byte; (0, 1, 1, 0) and (1, 0, 0, 0) run the
// plus-equal and mul-equal kernels instead.
class CKRowOpArithmetic : public CKRowOp {
 public:
  CKRowOpArithmetic(double k1, double k2, double k3, double k4) : CKRowOp(keRoRowArithmetic), m_dK{k1, k2, k3, k4} {}
  KROWOP_CLONE(CKRowOpArithmetic)
  void Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag) override;
  double m_dK[4];
};

// One colour (0xAABBGGRR) laid over the destination.
class CKRowOpBlendSolid : public CKRowOp {
 public:
  explicit CKRowOpBlendSolid(std::uint32_t color) : CKRowOp(keRoRowBlendSolid), m_nColor(color) {}
  KROWOP_CLONE(CKRowOpBlendSolid)
  std::uint32_t m_nColor;
};

// Blend modes: 0 over, 1 multiply, 2 screen, 3 darken, 4 lighten, 5 atop, 6 in, 7 out,
// 8 over (the kernels of 0), 9 xor. The source is composited onto the destination.
enum KRowBlendMode : int {
  keBlendOver = 0, keBlendMultiply, keBlendScreen, keBlendDarken, keBlendLighten,
  keBlendAtop, keBlendIn, keBlendOut, keBlendOver2, keBlendXor,
};

class CKRowOpBlend : public CKRowOp {
 public:
  explicit CKRowOpBlend(int mode) : CKRowOp(keRoRowBlend), m_nMode(mode) {}
  KROWOP_CLONE(CKRowOpBlend)
  bool IsSupported(int dstFormat, int srcFormat, int choice, int extra) const override;
  void Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag) override;
  int m_nMode;
};

// Converts the source row into the destination's format.
class CKRowOpCopy : public CKRowOp {
 public:
  CKRowOpCopy() : CKRowOp(keRoRowCopy) {}
  KROWOP_CLONE(CKRowOpCopy)
};

// Divides the colour of BGRA and BGRxA rows by alpha in place.
class CKRowOpDematte : public CKRowOp {
 public:
  CKRowOpDematte() : CKRowOp(keRoRowDematte) {}
  KROWOP_CLONE(CKRowOpDematte)
};

// Fills with a colour (0xAABBGGRR); palette rows take the index, or the nearest entry for -1.
class CKRowOpFill : public CKRowOp {
 public:
  explicit CKRowOpFill(std::uint32_t color, int paletteIndex = -1)
      : CKRowOp(keRoRowFill), m_nColor(color), m_nIndex(paletteIndex) {}
  std::unique_ptr<CKRowOp> Clone() const override;
  std::uint32_t m_nColor;
  int m_nIndex;
};

class CKRowOpMulEqual : public CKRowOp {
 public:
  CKRowOpMulEqual() : CKRowOp(keRoRowMulEqual) {}
  KROWOP_CLONE(CKRowOpMulEqual)
};

class CKRowOpPlusEqual : public CKRowOp {
 public:
  CKRowOpPlusEqual() : CKRowOp(keRoRowPlusEqual) {}
  KROWOP_CLONE(CKRowOpPlusEqual)
};

// Deletes any operation; null is allowed.
void DestroyBoundRowOp(CKRowOp* pOp);
