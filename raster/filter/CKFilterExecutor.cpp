/*
 * Runs a chain of image filter primitives over a rendered image. Each added primitive becomes a
 * node in a CKFilterGraph, with its input names already turned into ids, so an input can only
 * refer to a standard input or an earlier result. Execute converts the inputs to linear light when
 * asked, lets the graph run on them, and writes to the source only after everything else has
 * succeeded. MapRect also links the graph, and the cost estimate is 0 until that has happened, so
 * ChooseResolution is only meaningful after it.
 */
#include "raster/filter/CKFilterExecutor.h"

#include <cmath>
#include <cstring>
#include <new>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/CKImageOp.h"
#include "raster/filter/EffectRecords.h"

namespace {

struct SStandardName {
  int nId;
  const char* pszName;
};

// Registered before any primitive, so these names come first in the listener's notifications. A
// primitive whose result has one of these names hides the standard input from later primitives.
const SStandardName kStandardNames[] = {
    {keInputNone, ""},
    {keInputSourceGraphic, "SourceGraphic"},
    {keInputSourceAlpha, "SourceAlpha"},
    {keInputBackgroundImage, "BackgroundImage"},
    {keInputBackgroundAlpha, "BackgroundAlpha"},
    {keInputFillPaint, "FillPaint"},
    {keInputStrokePaint, "StrokePaint"},
};

}  // namespace

int ConvertColorCurve(CRowIterator& dst, CRowIterator& src, const std::uint8_t* pCurve) {
  int nResult = dst.Create(src.GetWidth(), src.GetHeight(), src.GetFormat());
  if (nResult != kResultOk) return nResult;
  const KPixelFormat format = src.GetFormat();
  // Formats other than the two four-byte ones go through a generic lookup with four tables of 256
  // bytes: the curve three times for the colours, then an identity table that leaves the fourth
  // channel as it is.
  if (format != keFormatBGRA && format != keFormatBGRxA) {
    std::uint8_t tables[1024];
    for (int k = 0; k < 3; ++k) std::memcpy(tables + 256 * k, pCurve, 256);
    CopyIdentityTable(tables + 768);
    CKRowOpChannelLUTx4 lut(tables);
    return ApplyRowOpImageToImage(lut, dst, src) ? kResultOk : KMakeError(kResultBadArgument);
  }
  const int w = src.GetWidth();
  for (int y = 0; y < src.GetHeight(); ++y) {
    std::uint8_t *pSrc = nullptr, *pDst = nullptr;
    if (src.GetRow(&pSrc, y) != kResultOk) continue;
    if (dst.GetRow(&pDst, y) == kResultOk) {
      // The row is changed in dst, so src keeps its pixels; Execute relies on this, as it still
      // needs the unconverted source.
      std::memcpy(pDst, pSrc, static_cast<std::size_t>(w) * 4);
      // The curve is not a straight line, so it has to see the straight colour: a stored 64 at
      // alpha 128 stands for about 128, and looking up 64 would give the wrong tone.
      if (format == keFormatBGRxA) UnpremultiplyRow(pDst, w);
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < 3; ++k) pDst[4 * x + k] = pCurve[pDst[4 * x + k]];
      if (format == keFormatBGRxA) PremultiplyRow(pDst, w);
      dst.ReleaseRow(y);
    }
    src.ReleaseRow(y);
  }
  return kResultOk;
}

CKFilterExecutor* CreateFilterExecutor() { return new (std::nothrow) CKFilterExecutor; }

void DestroyFilterExecutor(CKFilterExecutor* pExecutor) { delete pExecutor; }

CKFilterExecutor::CKFilterExecutor() {
  for (const SStandardName& s : kStandardNames) AddResultName(s.pszName, s.nId);
}

// The comparison also rejects NaN, so the scale in use stays above 0.
void CKFilterExecutor::SetResolutionScale(double dScale) {
  if (dScale > 0.0) m_dResolutionScale = dScale;
}

int CKFilterExecutor::SetColorInterpolation(int nMode) {
  const int nOld = m_nColorInterpolation;
  m_nColorInterpolation = nMode;
  return nOld;
}

// The pointer is used during each later Execute, so the listener must live until it is replaced or
// the executor is gone. Null also spares the run from evaluating and keeping every result.
void CKFilterExecutor::SetListener(VFilterOutputReceiver* pListener) { m_pListener = pListener; }

// On false nId is left as it was. The lookup key is lower-cased here exactly as AddResultName does
// it; the two must stay alike.
bool CKFilterExecutor::ResolveName(const char* pszName, int& nId) const {
  if (!pszName || !*pszName) {
    nId = keInputNone;
    return true;
  }
  CString strKey(pszName);
  strKey.MakeLower();
  const auto found = m_latestIds.find(strKey);
  if (found == m_latestIds.end()) return false;
  nId = found->second;
  return true;
}

// The two vectors keep every result while the map keeps the last id of a name. If ids 1 and 3 are
// both called "blur", the listener hears of both, but a later input "blur" means 3.
void CKFilterExecutor::AddResultName(const char* pszName, int nId) {
  CString strKey(pszName ? pszName : "");
  m_resultIds.push_back(nId);
  m_resultNames.push_back(strKey);
  strKey.MakeLower();
  m_latestIds[strKey] = nId;
}

int CKFilterExecutor::AddPrimitive(const CKEffectRecord* pRecord, const char* pszResult, const char* pszIn,
                                   const char* pszIn2) {
  int nIn = keInputNone, nIn2 = keInputNone;
  if (!ResolveName(pszIn, nIn) || !ResolveName(pszIn2, nIn2)) return KMakeError(kResultBadArgument);
  const int nId = m_nNextId++;
  CKImageOp* pOp = pRecord ? pRecord->CreateOperator() : nullptr;
  if (!pOp) return KMakeError(kResultOutOfMemory);
  // Only the first input has a default: primitive 1 reads the source graphic, primitive 4 reads
  // result 3. A missing second input stays keInputNone, and an operator without inputs gets none.
  if (pOp->GetInputCount() >= 1 && nIn == keInputNone) nIn = nId == 1 ? keInputSourceGraphic : nId - 1;
  CKFilterNode* pNode = new (std::nothrow) CKFilterNode;
  if (!pNode) {
    delete pOp;
    return KMakeError(kResultBadArgument);
  }
  pNode->m_bOwnsOperator = true;
  pNode->m_nId = nId;
  pNode->m_nLeftId = nIn;
  pNode->m_nRightId = nIn2;
  pNode->m_pOp = pOp;
  for (int i = 0; i < 4; ++i) pNode->m_subregion[i] = m_subregion[i];
  pNode->m_nSubregionGiven = m_nSubregionGiven;
  // From here the graph owns the node and, through m_bOwnsOperator, its operator.
  m_graph.AddNode(pNode);
  // Registered after the inputs were resolved, so a primitive that reads "a" and also names its
  // result "a" reads the earlier one.
  AddResultName(pszResult, nId);
  return kResultOk;
}

int CKFilterExecutor::MapRect(SKRECT& rcOut, const SKRECT& rcIn) {
  // When the graph cannot be linked, rcOut stays equal to rcIn.
  rcOut = rcIn;
  const double scale[2] = {m_dResolutionScale, m_dResolutionScale};
  return m_graph.MapRect(rcOut, rcIn, scale) ? kResultOk : KMakeError(kResultBadArgument);
}

double CKFilterExecutor::EstimateCost(int nWidth, int nHeight) {
  const double scale[2] = {m_dResolutionScale, m_dResolutionScale};
  return m_graph.EstimateCost(nWidth, nHeight, scale);
}

// Tries the factors 1, 0.75, 0.5625 and so on; a width of 1000 is estimated as 1000, 750, 562 and
// 422 pixels. The factor is only returned; the resolution scale used for the estimates does not
// change.
double CKFilterExecutor::ChooseResolution(int nWidth, int nHeight) {
  double f = 1.0;
  while (f > 0.125) {
    const int w = static_cast<int>(std::nearbyint(f * nWidth));
    const int h = static_cast<int>(std::nearbyint(f * nHeight));
    if (EstimateCost(w, h) < 1.0) return f;
    f *= 0.75;
  }
  return f;
}

// Goes through the results in the order they were registered. The images still belong to the
// graph's nodes, and the next run deletes them.
void CKFilterExecutor::NotifyListener() {
  if (!m_pListener) return;
  for (std::size_t i = 0; i < m_resultNames.size(); ++i)
    if (!m_pListener->ReceiveOutput(m_graph.FindResultImage(m_resultIds[i]), m_resultNames[i], m_resultIds[i]))
      return;
}

namespace {

// Puts the result's pixels into the source: a source that owns its image takes the result's
// image instead of a copy.
int MoveOrCopyPixels(CRowIterator& source, CRowIterator& result) {
  // The image can change hands only if both sides own theirs, neither is viewed in another format
  // than its image has, and format and size agree. Otherwise the pixels are written into the
  // source's existing memory.
  if (source.OwnsImage() && result.OwnsImage() && source.GetFormat() == source.GetImageFormat() &&
      result.GetFormat() == result.GetImageFormat() && source.GetFormat() == result.GetFormat() &&
      source.GetWidth() == result.GetWidth() && source.GetHeight() == result.GetHeight()) {
    source.Detach();
    return source.TakeImageFrom(result);
  }
  return source.CopyPixels(result) ? kResultOk : KMakeError(kResultBadArgument);
}

}  // namespace

int CKFilterExecutor::Execute(CRowIterator& source, CRowIterator* pBackground, int) {
  // The graph only reads its inputs, so without a conversion it reads the images themselves.
  // In linear light it also keeps the images as they are for the operators that only move
  // pixels, so that a result made of moved source pixels never passes through the conversion.
  const bool bLinear = m_nColorInterpolation == 1;
  // The graph gets pointers to these, so they have to outlive the run.
  CRowIterator workSource, workBackground, output;
  CRowIterator* pSource = &source;
  CRowIterator* pWorkBackground = pBackground;
  if (bLinear) {
    int nResult = ConvertColorCurve(workSource, source, GetSrgbToLinearTable());
    if (nResult != kResultOk) return nResult;
    pSource = &workSource;
    if (pBackground) {
      nResult = ConvertColorCurve(workBackground, *pBackground, GetSrgbToLinearTable());
      if (nResult != kResultOk) return nResult;
      pWorkBackground = &workBackground;
    }
  }
  m_graph.SetSrgbInputs(bLinear ? &source : nullptr, bLinear ? pBackground : nullptr);
  CKImageOpContext context;
  SetRect(&context.m_rcBounds, 0, 0, source.GetWidth(), source.GetHeight());
  context.m_rcFilter = context.m_rcSubregion = context.m_rcBounds;
  context.m_dScale = m_dResolutionScale;
  context.m_dOriginX = m_dOriginX;
  context.m_dOriginY = m_dOriginY;
  context.m_pOutput = &output;
  context.m_pInput1 = pSource;
  context.m_pInput2 = pWorkBackground;
  // Without these two switches the graph would free an intermediate image after its last consumer
  // and skip primitives the output does not depend on.
  if (m_pListener) {
    m_graph.SetKeepImages(true);
    m_graph.SetEvaluateAll(true);
  }
  int nResult = m_graph.Run(context);
  // Cleared before any return below, because the graph must not keep pointers to the caller's
  // images.
  m_graph.SetSrgbInputs(nullptr, nullptr);
  if (m_pListener) {
    if (nResult == kResultOk) NotifyListener();
    m_graph.SetKeepImages(false);
    m_graph.SetEvaluateAll(false);
  }
  if (nResult != kResultOk) return nResult;
  // A result made only of moved source pixels is still in sRGB and must not be converted a second
  // time.
  if (bLinear && m_graph.IsResultLinear()) {
    CRowIterator converted;
    nResult = ConvertColorCurve(converted, output, GetLinearToSrgbTable());
    if (nResult != kResultOk) return nResult;
    return MoveOrCopyPixels(source, converted);
  }
  return MoveOrCopyPixels(source, output);
}
