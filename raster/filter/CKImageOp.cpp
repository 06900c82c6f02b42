/*
 * Holds what filter operators share: the default rectangle mapping, a cost estimate in seconds and
 * the context of one run. Prepare borrows the images of the caller's context and puts a converted
 * copy in place of an input whose format differs from the wanted one. Release, which the
 * destructor also calls, frees just those copies, told apart by the bits of m_nOwnership, so the
 * caller's images outlive the run.
 */
#include "raster/filter/CKImageOp.h"

#include <new>

#include "geometry/CpuClock.h"
#include "pixel/rowops/ImageRoutines.h"
#include "pixel/rowops/SampleRowOps.h"
#include "platform/KResult.h"

namespace {

double s_dPinnedClock = 0.0;

}  // namespace

// Negative and NaN values fail the comparison and so return to the measured clock too.
void SetImageOpCpuClock(double dMHz) { s_dPinnedClock = dMHz > 0.0 ? dMHz : 0.0; }

double GetImageOpCpuClock() { return s_dPinnedClock > 0.0 ? s_dPinnedClock : static_cast<double>(KGetCpuClock()); }

FAddConstantRow GetAddConstantRowFunc() { return GetSampleOps16()->AddConstant; }

void GetWorkRect(RECT& out, const CRowIterator& image, const RECT* pRect) {
  // An empty rectangle selects the whole image, so a caller whose clipping left nothing must stop
  // before this call.
  if (pRect && !IsRectEmpty(pRect)) {
    out = *pRect;
    return;
  }
  SetRect(&out, 0, 0, image.GetWidth(), image.GetHeight());
}

// CKImageOp
// =========

CKImageOp::CKImageOp(KImageOpKind kind, double dCostPerPixel) : m_dCostPerPixel(dCostPerPixel), m_nKind(kind) {
  m_subregion.top = 0.0;
  m_subregion.left = 0.0;
  m_subregion.right = 1.0;
  m_subregion.bottom = 1.0;
}

bool CKImageOp::MapRect(SKRECT& out, const SKRECT& in, const double[2]) {
  out = in;
  return true;
}

double CKImageOp::EstimateCost(int nWidth, int nHeight, const double[2]) {
  // Without a known clock nothing is estimated: a filter then runs at full resolution rather
  // than at the smallest one.
  const double dClock = GetImageOpCpuClock();
  if (dClock <= 0.0) return 0.0;
  // The width becomes a double first, so a large image cannot overflow int. 1000 x 1000 pixels at
  // 60 cycles and 3000 MHz give 6e7 / 3e9 = 0.02 seconds.
  return static_cast<double>(nWidth) * nHeight * m_dCostPerPixel / (dClock * 1000000.0);
}

// CKImageOpContext
// ================

void CKImageOpContext::Reset() {
  SetRectEmpty(&m_rcBounds);
  SetRectEmpty(&m_rcFilter);
  SetRectEmpty(&m_rcSubregion);
  SetRectEmpty(&m_rcInputSubregion);
  m_pOutput = m_pInput1 = m_pInput2 = nullptr;
  m_dScale = 1.0;
  m_dOriginX = m_dOriginY = 0.0;
  m_nOwnership = 0;
}

int CKImageOpContext::Release(int nResult) {
  if (m_nOwnership & 1) delete m_pInput1;
  if (m_nOwnership & 2) delete m_pInput2;
  if (m_nOwnership & 1) m_pInput1 = nullptr;
  if (m_nOwnership & 2) m_pInput2 = nullptr;
  // With the bits cleared, a second call such as the destructor's deletes nothing; borrowed inputs
  // keep their pointers.
  m_nOwnership = 0;
  return nResult;
}

int CKImageOpContext::ConvertInput(CRowIterator*& pInput, int nTarget, std::uint8_t nBit) {
  if (nTarget < 0 || pInput->GetFormat() == nTarget) return kResultOk;
  CRowIterator* pCopy = new (std::nothrow) CRowIterator;
  if (!pCopy) return KMakeError(kResultOutOfMemory);
  int nResult = pCopy->Create(pInput->GetWidth(), pInput->GetHeight(), static_cast<KPixelFormat>(nTarget));
  if (nResult != kResultOk) {
    delete pCopy;
    return nResult;
  }
  CKRowOpCopy copy;
  if (!ApplyRowOpImageToImage(copy, *pCopy, *pInput)) {
    delete pCopy;
    return KMakeError(kResultBadArgument);
  }
  pInput = pCopy;
  // Set only after the copy has replaced the borrowed pointer, so that Release cannot delete the
  // caller's image.
  m_nOwnership |= nBit;
  return kResultOk;
}

int CKImageOpContext::Prepare(const CKImageOpContext& from, int nInputs, int nFormat1, int nFormat2,
                              int nPreferred, bool bUnify) {
  Release(0);
  m_rcBounds = from.m_rcBounds;
  m_rcFilter = from.m_rcFilter;
  m_rcSubregion = from.m_rcSubregion;
  m_rcInputSubregion = from.m_rcInputSubregion;
  m_pOutput = from.m_pOutput;
  m_pInput1 = from.m_pInput1;
  m_pInput2 = from.m_pInput2;
  m_dScale = from.m_dScale;
  m_dOriginX = from.m_dOriginX;
  m_dOriginY = from.m_dOriginY;
  m_nOwnership = 0;
  if (!m_pOutput) return KMakeError(kResultBadArgument);
  if (nInputs == 0) return kResultOk;
  if (nInputs < 0 || nInputs > 2) return KMakeError(kResultBadArgument);
  if (!m_pInput1 || (nInputs == 2 && !m_pInput2)) return KMakeError(kResultMissingInput);
  int nTarget1 = nFormat1 >= 0 ? nFormat1 : m_pInput1->GetFormat();
  int nTarget2 = -1;
  if (nInputs == 2) {
    nTarget2 = nFormat2 >= 0 ? nFormat2 : m_pInput2->GetFormat();
    if (bUnify && nTarget1 != nTarget2) {
      // With BGRA preferred, targets (other, BGRA) both become BGRA; if neither is BGRA, both take
      // the first target.
      const bool bPreferSecond = nPreferred >= 0 && nTarget2 == nPreferred && nTarget1 != nPreferred;
      nTarget1 = nTarget2 = bPreferSecond ? nPreferred : nTarget1;
    }
  }
  int nResult = ConvertInput(m_pInput1, nTarget1, 1);
  // If this conversion fails, the first input's copy stays owned until Release.
  if (nResult == kResultOk && nInputs == 2) nResult = ConvertInput(m_pInput2, nTarget2, 2);
  return nResult;
}
