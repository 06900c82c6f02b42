#pragma once
// Brushes: the only way colour reaches pixels. A coverage source hands every run to the brush
// (RenderSpan); the brush makes colours for the run, applies coverage, opacity and the clip
// mask, and composites them into the target's rows.

#include <cstdint>
#include <vector>

#include "graphics/kgdi/CKRefCounted.h"
#include "graphics/kgdi/VSpanReceiver.h"
#include "graphics/pixel/PixelFormat.h"
#include "platform/WinTypes.h"

class CRowIterator;

enum KBrushKind : int { keBrushSolid = 1, keBrushLinear = 2, keBrushRadial = 3, keBrushImage = 6 };

// What a surface hands a brush before drawing. Runs arrive in image pixels; the device clip
// cuts them and positions the clip mask.
struct KBrushTarget {
  CRowIterator* pImage = nullptr;
  CRowIterator* pMask = nullptr;  // 8-bit, covering the device clip
  RECT deviceClip{0, 0, 0, 0};
  double transform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // device transform
};

class CKBrush : public CKRefCounted, public VSpanReceiver {
 public:
  explicit CKBrush(int kind) : m_nKind(kind) {}
  int GetKind() const { return m_nKind; }
  // Prepares to draw into one target; false when nothing can be drawn with this brush.
  virtual bool Begin(const KBrushTarget& target);
  virtual bool End();
  // Straight BGRA pixel words of n pixels from (x, y).
  virtual void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) = 0;
  virtual void SetOpacity(int opacity) { m_nOpacity = opacity & 0xFF; }
  int GetOpacity() const { return m_nOpacity; }
  // Writes a fully covered run straight into the destination row (at pixel x).
  virtual void WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n);

  void RenderSpan(int x, int y, int coverage, int length) override;

 protected:
  int m_nOpacity = 255;
  int m_nEffectiveOpacity = 255;
  bool m_bDirect = false;
  bool m_bDefaultBlend = true;  // compositors are not supported: the normal blend is always used
  KBrushTarget m_target;
  KPixelFormat m_nFormat = keFormatNone;

 private:
  int m_nKind;
  std::vector<std::uint32_t> m_colours;
};

class CKSolidBrush : public CKBrush {
 public:
  explicit CKSolidBrush(COLORREF colour) : CKBrush(keBrushSolid), m_nColour(colour), m_nEffective(colour) {}
  bool Begin(const KBrushTarget& target) override;
  void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) override;
  void WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n) override;
  COLORREF GetColour() const { return m_nColour; }
  // The colour word in force while drawing (opacity folded into its alpha).
  COLORREF GetEffectiveColour() const { return m_nEffective; }

 private:
  COLORREF m_nColour;  // 0xAABBGGRR
  COLORREF m_nEffective;
};

// A new solid brush (count 1) of the colour word 0xAABBGGRR, or null.
CKSolidBrush* KNewSolidBrush(COLORREF colour);
