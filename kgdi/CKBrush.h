#pragma once
// Brushes: the only way colour reaches pixels. A coverage source hands every run to the brush
// (RenderSpan); the brush makes straight BGRA colours for the run, applies coverage, opacity
// and the clip mask, and composites them into the target's row through a row operation: the
// surface's compositor, or the normal source-over blend when there is none.

#include <cstdint>
#include <memory>
#include <vector>

#include "kgdi/CKRefCounted.h"
#include "kgdi/VSpanReceiver.h"
#include "pixel/PixelFormat.h"
#include "platform/WinTypes.h"
#include "pixel/rowops/CKRowOpPipeline.h"
#include "pixel/rowops/ImageRoutines.h"

class CRowIterator;

enum KBrushKind : int { keBrushSolid = 1, keBrushLinear = 2, keBrushRadial = 3, keBrushImage = 6 };

// What a surface hands a brush before drawing. Runs arrive in image pixels; the device clip
// cuts them and positions the clip mask.
struct KBrushTarget {
  CRowIterator* pImage = nullptr;
  CRowIterator* pMask = nullptr;  // 8-bit, covering the device clip
  RECT deviceClip{0, 0, 0, 0};
  double transform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // device transform
  CKRowOp* pBlend = nullptr;  // the surface's compositor (not owned); null: source-over
};

class CKBrush : public CKRefCounted, public VSpanReceiver {
 public:
  explicit CKBrush(int kind) : m_nKind(kind) {}
  int GetKind() const { return m_nKind; }
  // Prepares to draw into one target; false when nothing can be drawn with this brush (also
  // when no row operation composites BGRA colours into the target's format).
  virtual bool Begin(const KBrushTarget& target);
  virtual bool End();
  // Straight BGRA pixel words of n pixels from (x, y).
  virtual void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) = 0;
  virtual void SetOpacity(int opacity) { m_nOpacity = opacity & 0xFF; }
  int GetOpacity() const { return m_nOpacity; }
  // Writes a fully covered run straight into the destination row (pRow points at pixel x).
  virtual void WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n);

  void RenderSpan(int x, int y, int coverage, int length) override;
  // Asks the cache for the rows of a small area before its runs arrive.
  void WillRenderArea(const RECT& area) override;

 protected:
  // Binds the operation to the target's format for direct writes, reading the colour buffer
  // when bReadsColours is set; false when no kernel fits. A brush that keeps its direct
  // operation between draws (m_bKeepDirect) passes an operation of its own and lets go of it in
  // its destructor (ReleaseDirect); the binding is then made again only for other formats.
  bool PrepareDirect(CKRowOp& op, bool bReadsColours);
  void ReleaseDirect();
  // Runs the direct-write operation on n pixels of the row from x.
  void RunDirect(std::uint8_t* pRow, int x, int y, int n);
  std::uint32_t* ColourBuffer() { return m_colours.get(); }
  // Pixel x of row y of a target whose 32-bit rows are read and written in place (no format
  // conversion); null for other targets, which go through GetRow and ReleaseRow.
  std::uint8_t* InPlaceRow(int y, int x) const {
    return m_pFirstRow ? m_pFirstRow + static_cast<std::ptrdiff_t>(y) * m_nStride + static_cast<std::ptrdiff_t>(x) * 4
                       : nullptr;
  }
  bool IsIndexedTarget() const { return m_span.dst.paletteCount > 0; }
  const KRowArgs& SpanRecord() const { return m_span; }

  int m_nOpacity = 255;
  int m_nEffectiveOpacity = 255;
  bool m_bDirect = false;
  bool m_bDefaultBlend = true;  // no compositor: source-over
  bool m_bKeepDirect = false;   // End keeps the direct operation's binding
  KBrushTarget m_target;
  KPixelFormat m_nFormat = keFormatNone;

 private:
  int m_nKind;
  // One row of colours, left uninitialised: every run writes its colours before reading them.
  std::unique_ptr<std::uint32_t[]> m_colours;
  size_t m_nColours = 0;
  KRowArgs m_span;  // destination format and palette, source keFormatBGRA
  KRowArgs m_directArgs;  // m_span reading the colour row; each direct run sets the rest
  std::uint8_t* m_pFirstRow = nullptr;  // see InPlaceRow
  int m_nStride = 0;
  // Both are kept from draw to draw when bound to an operation that outlives them (the default
  // blend, the brush's own direct operation), with the formats they were bound for; a
  // compositor's binding goes at End.
  CKRowOpPipeline m_runner;
  CKRowOpPipeline m_direct;
  int m_nRunnerFormats = -1;
  int m_nDirectFormats = -1;
  FOpacityRow m_pfnOpacity = nullptr;
};

class CKSolidBrush : public CKBrush {
 public:
  explicit CKSolidBrush(COLORREF colour) : CKBrush(keBrushSolid), m_nColour(colour), m_nEffective(colour) {
    m_bKeepDirect = true;
  }
  ~CKSolidBrush() override;
  bool Begin(const KBrushTarget& target) override;
  bool End() override;
  void RenderSpan(int x, int y, int coverage, int length) override;
  // Short runs of a row blend pixel by pixel in one pass; long runs go as RenderSpan's.
  void RenderCoverageRow(int x, int y, const std::uint8_t* pCoverage, int length) override;
  void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) override;
  void WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n) override;
  COLORREF GetColour() const { return m_nColour; }
  // Paints another colour from the next Begin on, keeping the bindings to the target.
  void SetColour(COLORREF colour) { m_nColour = m_nEffective = colour; }
  // The colour word in force while drawing (opacity folded into its alpha).
  COLORREF GetEffectiveColour() const { return m_nEffective; }

 private:
  COLORREF m_nColour;  // 0xAABBGGRR
  COLORREF m_nEffective;
  int m_nPaletteIndex = -1;
  CKRowOpFill m_fill{0};             // direct writes of an opaque colour
  CKRowOpBlendSolid m_blend{0};      // of a translucent one, and partly covered runs
  CKRowOpPipeline m_fold;            // m_blend bound to the target's rows, kept from draw to draw
  int m_nFoldFormat = keFormatNone;  // the format m_fold is bound for
  KRowArgs m_foldArgs;               // its run record, without a source; each run sets the rest
  bool m_bFold = false;              // partly covered runs go through m_fold
};

// A new solid brush (count 1) of the colour word 0xAABBGGRR, or null.
CKSolidBrush* KNewSolidBrush(COLORREF colour);
