/*
 * Chooses the kernel for an operation and its row formats once, then runs that choice on row after
 * row. Build has the operation prepare itself, which reports back through Bind; if that ends at
 * KNoOpKernel, TryWorkFormat looks for a kernel on BGR and then BGRA work rows. RunRow uses the
 * state Build left behind, so Build comes first and the rows must keep the formats it was given. A
 * pair that fails on work rows too is counted and printed unless the caller asked for quiet. The
 * operation is held by plain pointer and must outlive the pipeline or be let go with Release.
 */
#include "pixel/rowops/CKRowOpPipeline.h"

#include <cstdio>
#include <new>

namespace {

int s_nMissingReports = 0;

}  // namespace

void ShowMissingRowOperation(int kind, int dstFormat, int srcFormat) {
  ++s_nMissingReports;
  std::fprintf(stderr, "Missing Row Operation: Type = %s\nDst = %s\nSrc = %s\n", GetRowOpKindName(kind),
               KFormatName(static_cast<KPixelFormat>(dstFormat)), KFormatName(static_cast<KPixelFormat>(srcFormat)));
}

int GetMissingRowOperationCount() { return s_nMissingReports; }

CKRowOpPipeline::CKRowOpPipeline(CKRowOp& op, const KRowArgs& args, int choice, bool bQuiet) {
  Build(op, args, choice, bQuiet);
}

CKRowOpPipeline::~CKRowOpPipeline() {
  if (m_pOp) m_pOp->Release(*this);
}

void CKRowOpPipeline::Bind(const CKRowOp* pOp, KRowKernel pfnKernel) {
  m_pBoundOp = pOp;
  m_pfnKernel = pfnKernel;
}

void CKRowOpPipeline::AdoptSubstitute(std::unique_ptr<CKRowOp> pSubstitute) { m_pSubstitute = std::move(pSubstitute); }

void CKRowOpPipeline::Unbind() {
  // The substitute may be the bound operation, so the pointer to it is cleared along with it.
  m_pSubstitute.reset();
  m_pBoundOp = nullptr;
  m_pfnKernel = nullptr;
}

void CKRowOpPipeline::Release() {
  if (m_pOp) m_pOp->Release(*this);
  m_pOp = nullptr;
  m_pBoundOp = nullptr;
  m_bConverting = false;
  m_nWorkFormat = keFormatNone;
  m_pfnSrcToWork = m_pfnDstToWork = m_pfnWorkToDst = nullptr;
}

bool CKRowOpPipeline::Build(CKRowOp& op, const KRowArgs& args, int choice, bool bQuiet) {
  // Lets go of an earlier binding first, so one pipeline can be built again for other formats.
  Release();
  m_pOp = &op;
  op.Prepare(*this, args, choice, 1);
  // A NOP operation is meant to do nothing, so ending at the no-op kernel does not count as
  // missing for it.
  if (op.Kind() == keRoNOP || m_pfnKernel != &KNoOpKernel) return m_bConverting;
  op.Release(*this);
  KPixelFormat dst = static_cast<KPixelFormat>(args.dst.format), src = static_cast<KPixelFormat>(args.src.format);
  if (!KFormatHasAlpha(dst) && !KFormatHasAlpha(src)) {
    // BGR rows cannot carry alpha, so they are tried only when neither format has it. The attempt
    // is quiet because the BGRA attempt after it does the reporting.
    if (TryWorkFormat(keFormatBGR, op, args, choice, true)) return true;
    op.Release(*this);
  }
  TryWorkFormat(keFormatBGRA, op, args, choice, bQuiet);
  return m_bConverting;
}

bool CKRowOpPipeline::TryWorkFormat(int format, CKRowOp& op, const KRowArgs& args, int choice, bool bQuiet) {
  m_pfnSrcToWork = m_pfnDstToWork = m_pfnWorkToDst = nullptr;
  m_nWorkFormat = format;
  const KRowKernelEntry* pCopy = GetRowKernelTable(keRoRowCopy, -1, 0);
  // A side already in the work format gets no converter. With an Index8 source, a BGR destination
  // and BGR work rows, only the source is converted and the kernel writes straight to the
  // destination.
  if (args.src.format != format) m_pfnSrcToWork = SelectRowKernel(pCopy, format, args.src.format, keKernelBest);
  if (args.dst.format != format) {
    // The destination is converted in as well as out, since an operation may combine the source
    // with the pixels already there.
    m_pfnDstToWork = SelectRowKernel(pCopy, format, args.dst.format, keKernelBest);
    m_pfnWorkToDst = SelectRowKernel(pCopy, args.dst.format, format, keKernelBest);
  }
  KRowArgs work = args;
  work.dst.format = work.src.format = format;
  m_pOp = &op;
  op.Prepare(*this, work, choice, 1);
  if (m_pfnKernel && m_pfnKernel != &KNoOpKernel) {
    m_bConverting = true;
    return true;
  }
  m_nWorkFormat = keFormatNone;
  m_pfnSrcToWork = m_pfnDstToWork = m_pfnWorkToDst = nullptr;
  m_bConverting = false;
  if (!bQuiet) ShowMissingRowOperation(op.Kind(), args.dst.format, args.src.format);
  return false;
}

void CKRowOpPipeline::RunRow(const KRowArgs& args) {
  if (m_bConverting) RunRowConverted(args);
  else if (m_pfnKernel) m_pfnKernel(m_pBoundOp, args);
}

void CKRowOpPipeline::RunRowConverted(const KRowArgs& args) {
  CKRowOpCopy copy;
  KRowArgs run = args;
  // Four bytes per pixel are enough for BGR and BGRA alike, and a negative count becomes 0. The
  // buffers only grow, so later rows reuse them.
  std::size_t nBytes = static_cast<std::size_t>(args.count > 0 ? args.count : 0) * 4;
  try {
    if (m_pfnSrcToWork && m_srcWork.size() < nBytes) m_srcWork.resize(nBytes);
    if (m_pfnDstToWork && m_dstWork.size() < nBytes) m_dstWork.resize(nBytes);
  } catch (const std::bad_alloc&) {
    return;  // the row is skipped
  }
  if (m_pfnSrcToWork) {
    KRowRef work{m_nWorkFormat, 0, nullptr, m_srcWork.data(), 0, 0, args.dst.width, args.dst.height};
    m_pfnSrcToWork(&copy, KRowArgs{work, args.src, args.count});
    run.src.format = m_nWorkFormat;
    run.src.paletteCount = 0;
    run.src.palette = nullptr;
    run.src.pixels = m_srcWork.data();
  }
  if (m_pfnDstToWork) {
    KRowRef work{m_nWorkFormat, 0, nullptr, m_dstWork.data(), 0, 0, args.dst.width, args.dst.height};
    m_pfnDstToWork(&copy, KRowArgs{work, args.dst, args.count});
    run.dst.format = m_nWorkFormat;
    run.dst.paletteCount = 0;
    run.dst.palette = nullptr;
    run.dst.pixels = m_dstWork.data();
  }
  // The kernel gets the bound operation, which need not be the one handed to Build.
  m_pfnKernel(m_pBoundOp, run);
  if (m_pfnWorkToDst) {
    KRowRef work{m_nWorkFormat, 0, nullptr, m_dstWork.data(), 0, 0, args.src.width, args.src.height};
    m_pfnWorkToDst(&copy, KRowArgs{args.dst, work, args.count});
  }
}
