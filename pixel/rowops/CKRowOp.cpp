/*
 * Chooses the row kernel for an operation and binds the two together in a pipeline. The base
 * Prepare looks up a kernel by kind, destination format, source format and choice, and a failed
 * lookup gives KNoOpKernel, which IsSupported also compares against. The arithmetic and linear
 * channel operations first test their coefficients and may hand the pipeline a simpler operation,
 * which then goes through its own Prepare. Blends take their table from a mode instead of the kind
 * alone.
 */
#include "pixel/rowops/CKRowOp.h"

#include <cmath>

#include "pixel/rowops/CKRowOpPipeline.h"

namespace {

// The tolerance is absolute, so 0.9999995 counts as 1 but 0.99999 does not; a NaN is near nothing.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Coefficient index (red, green, blue, alpha) of a channel (0 blue, 1 green, 2 red, 3 alpha).
int CoefficientOfChannel(int channel) { return channel == 3 ? 3 : 2 - channel; }

}  // namespace

void KNoOpKernel(const CKRowOp*, const KRowArgs&) {}

const char* GetRowOpKindName(int kind) {
  // Indexed by KRowOpKind value, so the order here must follow that enum.
  static const char* const kNames[] = {
      "keRoNOP",           "keRoChannelConstant", "keRoChannelLUT256", "keRoChannelLUT256x4", "keRoChannelGet",
      "keRoChannelSet",    "keRoChannelCopy",     "keRoChannelLinear", "keRoRowAdjustQrt",    "keRoRowArithmetic",
      "keRoRowBlendSolid", "keRoRowBlend",        "keRoRowBlendQrt",   "keRoRowCopy",         "keRoRowCopyIndexed",
      "keRoRowDematte",    "keRoRowFill",         "keRoRowMask",       "keRoRowMulEqual",     "keRoRowNoise",
      "keRoRowPlusEqual",  "keRoRowTurbulence"};
  if (kind < 0 || kind >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "Unknown";
  return kNames[kind];
}

// The table ends at the first entry with a null kernel, and a null table acts as an empty one. The
// scan doesn't stop at a match: of several fitting entries of one variant the last wins, even a -1
// entry after an exact one.
KRowKernel SelectRowKernel(const KRowKernelEntry* pTable, int dstFormat, int srcFormat, int choice) {
  KRowKernel pfnPlain = nullptr, pfnMmx = nullptr;
  for (const KRowKernelEntry* e = pTable; e && e->kernel; ++e) {
    if (e->dstFormat != dstFormat || (e->srcFormat != srcFormat && e->srcFormat != -1)) continue;
    if (e->variant == 0) pfnPlain = e->kernel;
    else if (e->variant == 1) pfnMmx = e->kernel;
  }
  KRowKernel pfn = nullptr;
  if (choice == keKernelPlain) pfn = pfnPlain;
  else if (choice == keKernelMMX) pfn = pfnMmx;
  else if (choice == keKernelBest) pfn = (pfnMmx && KUseMMX()) ? pfnMmx : pfnPlain;
  return pfn ? pfn : &KNoOpKernel;
}

// Passes -1 as the blend mode, which is why CKRowOpBlend overrides both callers of this lookup.
KRowKernel FindRowKernel(const CKRowOp& op, int dstFormat, int srcFormat, int choice) {
  return SelectRowKernel(GetRowKernelTable(op.Kind(), -1, 0), dstFormat, srcFormat, choice);
}

bool KUseMMX() { return false; }

bool RowOpInitCallbacks(FRowOpCallback pfnCallback) {
  // Nothing reads these settings; they are asked for so that a callback sees the same calls.
  if (!pfnCallback) return true;
  bool bAll = true;
  // The call stands left of && so that a 0 from one id doesn't keep the callback from being asked
  // for the rest.
  for (int id : {3, 1, 2, 0}) bAll = pfnCallback(id) != 0 && bAll;
  return bAll;
}

void DestroyBoundRowOp(CKRowOp* pOp) { delete pOp; }

// CKRowOp
// =======

bool CKRowOp::IsSupported(int dstFormat, int srcFormat, int choice, int) const {
  return FindRowKernel(*this, dstFormat, srcFormat, choice) != &KNoOpKernel;
}

void CKRowOp::Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int) {
  pipeline.Bind(this, FindRowKernel(*this, args.dst.format, args.src.format, choice));
}

void CKRowOp::Release(CKRowOpPipeline& pipeline) { pipeline.Unbind(); }

void CKRowOp::PrepareSubstitute(CKRowOpPipeline& pipeline, std::unique_ptr<CKRowOp> pSubstitute, const KRowArgs& args,
                                int choice, int flag) {
  if (!pSubstitute) {
    // Out of memory: no kernel is bound.
    pipeline.Bind(this, &KNoOpKernel);
    return;
  }
  // The raw pointer is taken before the move empties pSubstitute. The substitute's own Prepare
  // then binds it, not this operation, as the kernel's operation.
  CKRowOp* p = pSubstitute.get();
  pipeline.AdoptSubstitute(std::move(pSubstitute));
  p->Prepare(pipeline, args, choice, flag);
}

// Answers for the mode in extra, not for m_nMode, which is what Prepare uses.
bool CKRowOpBlend::IsSupported(int dstFormat, int srcFormat, int choice, int extra) const {
  return SelectRowKernel(GetBlendKernelTable(extra), dstFormat, srcFormat, choice) != &KNoOpKernel;
}

void CKRowOpBlend::Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int) {
  pipeline.Bind(this, SelectRowKernel(GetBlendKernelTable(m_nMode), args.dst.format, args.src.format, choice));
}

void CKRowOpArithmetic::Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag) {
  if (Near(m_dK[0], 0) && Near(m_dK[1], 1) && Near(m_dK[2], 1) && Near(m_dK[3], 0)) {
    PrepareSubstitute(pipeline, std::unique_ptr<CKRowOp>(new (std::nothrow) CKRowOpPlusEqual()), args, choice, flag);
  } else if (Near(m_dK[0], 1) && Near(m_dK[1], 0) && Near(m_dK[2], 0) && Near(m_dK[3], 0)) {
    PrepareSubstitute(pipeline, std::unique_ptr<CKRowOp>(new (std::nothrow) CKRowOpMulEqual()), args, choice, flag);
  } else {
    CKRowOp::Prepare(pipeline, args, choice, flag);
  }
}

void CKRowOpChannelLinear::Prepare(CKRowOpPipeline& pipeline, const KRowArgs& args, int choice, int flag) {
  if (!m_bFixed) {
    int own = CoefficientOfChannel(m_nChannel);
    bool bIdentity = Near(m_dCoef[4], 0), bConstant = true;
    for (int i = 0; i < 4; ++i) {
      bIdentity = bIdentity && Near(m_dCoef[i], i == own ? 1.0 : 0.0);
      bConstant = bConstant && Near(m_dCoef[i], 0);
    }
    // The range check matters: channel 4 gives own = -2, so all-zero coefficients would pass as an
    // identity.
    if (bIdentity && m_nChannel >= 0 && m_nChannel <= 3) {
      PrepareSubstitute(pipeline, std::unique_ptr<CKRowOp>(new (std::nothrow) CKRowOpChannelCopy(m_nChannel, m_nChannel)),
                        args, choice, flag);
      return;
    }
    if (bConstant) {
      // Clamped before the narrowing to a byte: 300 becomes 255 and -5 becomes 0.
      double v = std::nearbyint(std::fmin(255.0, std::fmax(0.0, m_dCoef[4])));
      PrepareSubstitute(pipeline,
                        std::unique_ptr<CKRowOp>(new (std::nothrow)
                                                     CKRowOpChannelConstant(static_cast<std::uint8_t>(v), m_nChannel)),
                        args, choice, flag);
      return;
    }
    bool bSmall = true;
    // Within these bounds the scaled values stay between -65536 and 65536; 0.3 becomes 77, from
    // 76.8.
    for (double c : m_dCoef) bSmall = bSmall && c >= -256.0 && c < 256.0;
    if (bSmall) {
      // Once set, later Prepare calls skip the tests above and go straight to binding.
      m_bFixed = true;
      for (int i = 0; i < 5; ++i) m_nCoef[i] = static_cast<std::int32_t>(std::nearbyint(m_dCoef[i] * 256.0));
    }
  }
  CKRowOp::Prepare(pipeline, args, choice, flag);
}

std::unique_ptr<CKRowOp> CKRowOpFill::Clone() const {
  std::unique_ptr<CKRowOp> p(new (std::nothrow) CKRowOpFill(m_nColor, -1));
  return p;
}
