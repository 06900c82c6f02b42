#include "kgdi/CKBrush.h"

#include <algorithm>
#include <new>

#include "geometry/KRect.h"
#include "pixel/CRowIterator.h"
#include "pixel/rowops/RowConverters.h"
#include "pixel/rowops/RowFill.h"

namespace {

// The blend brushes use when the surface gives no compositor. Never destroyed: a brush that
// lives until the process ends keeps its binding to it.
CKRowOp& DefaultBlend() {
  static CKRowOpBlend* const s_pOver = new CKRowOpBlend(keBlendOver);
  return *s_pOver;
}

// What a binding depends on besides its operation: the two row formats.
int FormatsKey(const KRowArgs& args) { return args.dst.format * 1024 + args.src.format; }

bool HasKernel(const CKRowOpPipeline& p) {
  return p.IsConverting() || (p.GetKernel() && p.GetKernel() != &KNoOpKernel);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CKBrush
// =============================================================================================

bool CKBrush::Begin(const KBrushTarget& target) {
  m_target = target;
  CRowIterator* pImage = target.pImage;
  m_nFormat = pImage ? pImage->GetFormat() : keFormatNone;
  if (!pImage || pImage->IsEmpty()) return false;
  m_bDefaultBlend = target.pBlend == nullptr;
  m_span = KRowArgs();
  m_span.dst.format = m_nFormat;
  m_span.dst.paletteCount = pImage->GetPalette() ? pImage->GetPaletteSize() : 0;
  m_span.dst.palette = pImage->GetPalette();
  m_span.dst.width = pImage->GetWidth();
  m_span.dst.height = pImage->GetHeight();
  m_span.src.format = keFormatBGRA;
  m_span.src.width = m_span.dst.width;
  m_span.src.height = m_span.dst.height;
  // The colour row is kept from draw to draw: every run writes its colours before reading, so
  // a new row is not cleared (a brush per shape would clear a whole image row per shape).
  const size_t width = static_cast<size_t>(std::max(pImage->GetWidth(), 1));
  if (m_nColours < width) {
    m_colours.reset(new (std::nothrow) std::uint32_t[width]);
    m_nColours = m_colours ? width : 0;
    if (!m_colours) return false;
  }
  m_directArgs = m_span;
  m_directArgs.src.pixels = reinterpret_cast<std::uint8_t*>(m_colours.get());
  const bool bInPlace = pImage->GetFormat() == pImage->GetImageFormat() && pImage->GetBitsPerPixel() == 32 &&
                        pImage->GetSubByteOffset() == 0 && KFormatBytesPerPixel(m_nFormat) == 4;
  m_pFirstRow = bInPlace ? pImage->GetFirstRow() : nullptr;
  m_nStride = bInPlace ? pImage->GetStride() : 0;
  m_nEffectiveOpacity = m_nOpacity;
  m_pfnOpacity = GetOpacityRowFunc(keFormatBGRA);
  m_bDirect = false;
  if (target.pBlend) {
    m_runner.Build(*target.pBlend, m_span, keKernelBest, true);
    m_nRunnerFormats = -1;
  } else if (m_nRunnerFormats != FormatsKey(m_span) || m_runner.GetOp() != &DefaultBlend()) {
    m_runner.Build(DefaultBlend(), m_span, keKernelBest, true);
    m_nRunnerFormats = FormatsKey(m_span);
  }
  if (!HasKernel(m_runner)) {
    m_runner.Release();
    m_nRunnerFormats = -1;
    return false;
  }
  return true;
}

bool CKBrush::End() {
  m_pFirstRow = nullptr;
  // The compositor may not outlive the draw: its binding goes now.
  if (m_nRunnerFormats < 0) m_runner.Release();
  if (!m_bKeepDirect) ReleaseDirect();
  m_target = KBrushTarget();
  return true;
}

bool CKBrush::PrepareDirect(CKRowOp& op, bool bReadsColours) {
  KRowArgs args = m_span;
  if (!bReadsColours) args.src = KRowRef();
  const int key = FormatsKey(args);
  if (m_direct.GetOp() == &op && m_nDirectFormats == key) return true;
  m_direct.Build(op, args, keKernelBest, true);
  if (HasKernel(m_direct)) {
    m_nDirectFormats = key;
    return true;
  }
  ReleaseDirect();
  return false;
}

void CKBrush::ReleaseDirect() {
  m_direct.Release();
  m_nDirectFormats = -1;
}

void CKBrush::RunDirect(std::uint8_t* pRow, int x, int y, int n) {
  m_directArgs.dst.pixels = pRow;
  m_directArgs.dst.x = x;
  m_directArgs.dst.y = y;
  m_directArgs.count = n;
  m_direct.RunRow(m_directArgs);
}

void CKBrush::WriteSpanDirect(std::uint8_t*, int, int, int) {}

void CKBrush::WillRenderArea(const RECT& area) {
  // Small shapes land anywhere in a large image: fetching all their rows at once lets the
  // misses overlap instead of stalling row after row. Large areas stream well by themselves.
  constexpr int kRows = 64, kBytes = 256;
  CRowIterator* pImage = m_target.pImage;
  if (!pImage || pImage->GetFormat() != pImage->GetImageFormat()) return;
  RECT r;
  if (!KIntersectRects(&r, &area, &m_target.deviceClip)) return;
  r.right = std::min(r.right, static_cast<LONG>(pImage->GetWidth()));
  r.bottom = std::min(r.bottom, static_cast<LONG>(pImage->GetHeight()));
  const int bytes = (r.right - r.left) * KFormatBytesPerPixel(m_nFormat);
  if (r.bottom - r.top > kRows || bytes > kBytes || bytes <= 0 || r.left < 0 || r.top < 0) return;
  // Rows read in place lie one stride apart: two of them give every row's address (a target
  // in place gives them without asking).
  std::uint8_t* pFirst = InPlaceRow(r.top, r.left);
  std::ptrdiff_t step = m_nStride;
  if (!pFirst) {
    std::uint8_t* pSecond = nullptr;
    const bool bFirst = pImage->GetRow(&pFirst, r.top, r.left, r.right - r.left) == 0;
    pImage->ReleaseRow(r.top);
    if (!bFirst) return;
    step = 0;
    if (r.bottom - r.top > 1) {
      const bool bSecond = pImage->GetRow(&pSecond, r.top + 1, r.left, r.right - r.left) == 0;
      pImage->ReleaseRow(r.top + 1);
      if (!bSecond) return;
      step = pSecond - pFirst;
    }
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* p = pFirst + (y - r.top) * step;
    for (int b = 0; b < bytes + 63; b += 64) __builtin_prefetch(p + std::min(b, bytes - 1), 1);
  }
}

void CKBrush::RenderSpan(int x, int y, int coverage, int length) {
  const RECT& clip = m_target.deviceClip;
  CRowIterator* pImage = m_target.pImage;
  if (!pImage || y < clip.top || y >= clip.bottom) return;
  const int x0 = std::max(x, static_cast<int>(clip.left));
  const int x1 = std::min(x + length, static_cast<int>(clip.right));
  if (x1 <= x0 || y >= pImage->GetHeight() || x0 < 0 || x1 > pImage->GetWidth()) return;
  const int n = x1 - x0;
  if (m_nEffectiveOpacity != 255) coverage = KMulDiv255(m_nEffectiveOpacity, coverage);
  if (IsIndexedTarget()) coverage = 255;  // palette pixels cannot be partly covered
  if (coverage <= 0) return;
  std::uint8_t* pRow = nullptr;
  if (m_bDirect && m_bDefaultBlend && coverage == 255 && !m_target.pMask) {
    if (std::uint8_t* pInPlace = y >= 0 ? InPlaceRow(y, x0) : nullptr) {
      WriteSpanDirect(pInPlace, x0, y, n);
      return;
    }
    if (pImage->GetRow(&pRow, y, x0, n) == 0) WriteSpanDirect(pRow, x0, y, n);
    pImage->ReleaseRow(y);
    return;
  }
  std::uint32_t* pColours = m_colours.get();
  GetSpanColours(pColours, x0, y, n);
  std::uint8_t* pBytes = reinterpret_cast<std::uint8_t*>(pColours);
  if (coverage < 255 && m_pfnOpacity) m_pfnOpacity(pBytes, n, coverage);
  if (CRowIterator* pMask = m_target.pMask) {
    std::uint8_t* pMaskRow = nullptr;
    const int my = y - clip.top, mx = x0 - clip.left;
    if (my < pMask->GetHeight() && mx + n <= pMask->GetWidth() && pMask->GetRow(&pMaskRow, my, mx, n) == 0) {
      for (int i = 0; i < n; ++i) {
        const int t = pMaskRow[i] * static_cast<int>(pColours[i] >> 24);
        pColours[i] = (pColours[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>((t + t / 256 + 128) >> 8) << 24);
      }
    }
    pMask->ReleaseRow(my);
  }
  if (pImage->GetRow(&pRow, y, x0, n) == 0) {
    KRowArgs args = m_span;
    args.dst.pixels = pRow;
    args.dst.x = x0;
    args.dst.y = y;
    args.src.pixels = pBytes;
    args.src.y = y;
    args.count = n;
    m_runner.RunRow(args);
  }
  pImage->ReleaseRow(y);
}

// ---------------------------------------------------------------------------------------------
// CKSolidBrush
// =============================================================================================

bool CKSolidBrush::Begin(const KBrushTarget& target) {
  if (!CKBrush::Begin(target)) return false;
  m_bDirect = m_bDefaultBlend;
  m_nEffective = m_nColour;
  if (m_nOpacity != 255) {
    const int t = m_nOpacity * static_cast<int>(m_nColour >> 24);
    m_nEffective = (m_nColour & 0x00FFFFFFu) | (static_cast<COLORREF>((t + t / 256 + 128) >> 8) << 24);
    m_nEffectiveOpacity = 255;
  }
  m_nPaletteIndex = -1;
  if (IsIndexedTarget()) {
    const KRowArgs& span = SpanRecord();
    m_nPaletteIndex = FindNearestPaletteIndex(m_nEffective, span.dst.palette, span.dst.paletteCount);
    m_nEffective |= 0xFF000000u;
  }
  m_bFold = false;
  if (!m_bDirect) return true;
  if ((m_nEffective >> 24) == 255) {
    m_fill = CKRowOpFill(m_nEffective, m_nPaletteIndex);
    m_bDirect = PrepareDirect(m_fill, false);
  } else {
    m_blend.m_nColor = m_nEffective;
    m_bDirect = PrepareDirect(m_blend, false);
  }
  // Into premultiplied rows a partly covered run of the colour is the colour with its alpha
  // scaled by the coverage, laid over as one solid run.
  if (m_nFormat == keFormatBGRxA && !target.pMask) {
    KRowArgs args = SpanRecord();
    args.src = KRowRef();
    if (m_nFoldFormat != m_nFormat) {
      m_fold.Build(m_blend, args, keKernelBest, true);
      const bool bKernel = m_fold.GetKernel() && m_fold.GetKernel() != &KNoOpKernel && !m_fold.IsConverting();
      if (bKernel) m_nFoldFormat = m_nFormat;
      else m_fold.Release();
    }
    m_bFold = m_nFoldFormat == m_nFormat;
    m_foldArgs = args;
  }
  return true;
}

CKSolidBrush::~CKSolidBrush() {
  // The direct binding points at m_fill or m_blend, which go before the base's members.
  ReleaseDirect();
}

bool CKSolidBrush::End() {
  const bool ok = CKBrush::End();
  m_bFold = false;
  m_nPaletteIndex = -1;
  return ok;
}

void CKSolidBrush::RenderSpan(int x, int y, int coverage, int length) {
  if (!m_bFold || coverage >= 255) {
    CKBrush::RenderSpan(x, y, coverage, length);
    return;
  }
  const RECT& clip = m_target.deviceClip;
  CRowIterator* pImage = m_target.pImage;
  if (y < clip.top || y >= clip.bottom) return;
  const int x0 = std::max(x, static_cast<int>(clip.left));
  const int x1 = std::min(x + length, static_cast<int>(clip.right));
  if (x1 <= x0 || y >= pImage->GetHeight() || x0 < 0 || x1 > pImage->GetWidth() || coverage <= 0) return;
  // The alpha the coverage leaves; the blend of a clear colour changes nothing.
  const int alpha = KMulDiv255(static_cast<int>(m_nEffective >> 24), coverage);
  if (alpha == 0) return;
  m_blend.m_nColor = (m_nEffective & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
  m_foldArgs.dst.x = x0;
  m_foldArgs.dst.y = y;
  m_foldArgs.count = x1 - x0;
  if (std::uint8_t* pInPlace = y >= 0 ? InPlaceRow(y, x0) : nullptr) {
    m_foldArgs.dst.pixels = pInPlace;
    m_fold.RunRow(m_foldArgs);
  } else {
    std::uint8_t* pRow = nullptr;
    if (pImage->GetRow(&pRow, y, x0, x1 - x0) == 0) {
      m_foldArgs.dst.pixels = pRow;
      m_fold.RunRow(m_foldArgs);
    }
    pImage->ReleaseRow(y);
  }
  m_blend.m_nColor = m_nEffective;
}

void CKSolidBrush::RenderCoverageRow(int x, int y, const std::uint8_t* pCoverage, int length) {
  // Every run of the row would be blended by the fold (partly covered) or the direct operation
  // (fully covered) of the colour into rows in place: both are the solid blend of the colour
  // with its alpha scaled by the coverage, pixel by pixel.
  const RECT& clip = m_target.deviceClip;
  CRowIterator* pImage = m_target.pImage;
  const bool bInside = pImage && y >= 0 && y >= clip.top && y < clip.bottom && y < pImage->GetHeight() &&
                       clip.left >= 0 && clip.right <= pImage->GetWidth();
  std::uint8_t* pRow = bInside && m_bFold && m_bDirect && m_nEffectiveOpacity == 255 ? InPlaceRow(y, 0) : nullptr;
  if (!pRow) {
    CKBrush::RenderCoverageRow(x, y, pCoverage, length);
    return;
  }
  const int x0 = std::max(x, static_cast<int>(clip.left));
  const int x1 = std::min(x + length, static_cast<int>(clip.right));
  // Runs at least this long go as runs (an opaque colour fills them); short rows are not
  // searched for them.
  constexpr int kLongRun = 16;
  int start = x0 - x;
  const int end = x1 - x;
  for (int i = start; end - i >= kLongRun;) {
    const std::uint8_t c = pCoverage[i];
    int j = i + 1;
    while (j < end && pCoverage[j] == c) ++j;
    if (j - i >= kLongRun) {
      if (i > start) BlendColorWithCoverage(pRow + 4 * static_cast<std::ptrdiff_t>(x + start), m_nEffective,
                                            pCoverage + start, i - start);
      if (c) RenderSpan(x + i, y, c, j - i);
      start = j;
    }
    i = j;
  }
  if (end > start)
    BlendColorWithCoverage(pRow + 4 * static_cast<std::ptrdiff_t>(x + start), m_nEffective, pCoverage + start,
                           end - start);
}

void CKSolidBrush::GetSpanColours(std::uint32_t* pColours, int, int, int n) {
  std::fill(pColours, pColours + n, KSwapRedBlue(m_nEffective));
}

void CKSolidBrush::WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n) { RunDirect(pRow, x, y, n); }

CKSolidBrush* KNewSolidBrush(COLORREF colour) { return new (std::nothrow) CKSolidBrush(colour); }
