#pragma once
// The software device context: draws into a CDib32 with one-pixel aliased lines, the four
// raster-operation modes the editor uses for drawing and exclusive-or feedback, a current
// position, a device origin and a path bracket. Because every figure touches each of its
// pixels once and the XOR, NOT and NOT-XOR modes undo themselves, drawing the same figure
// twice in one of those modes restores every pixel.
// Coordinates are logical; the device pixel is the logical point plus the device origin.
// Pixels outside the surface are dropped. A fresh context selects BLACK_PEN and WHITE_BRUSH,
// copy mode, origin and current position (0, 0).

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/dc/CDib32.h"
#include "platform/dc/CGdiObject.h"

// A device pixel position; 64 bits, so that a logical point plus the origin never overflows.
struct SDevicePoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  bool operator==(const SDevicePoint&) const = default;
};

// Raster operations of BitBlt and PatBlt.
enum : DWORD {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : UINT { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };

// Raster-operation modes of SetROP2.
enum : int {
  R2_NOT = 6,         // inverts the pixel
  R2_XORPEN = 7,      // pixel ^ pen
  R2_NOTXORPEN = 10,  // ~(pixel ^ pen)
  R2_COPYPEN = 13,    // the pen
};

// Measures UTF-8 text in the toolkit's GUI font; false when it cannot.
using PfnGuiTextMeasurer = bool (*)(const char* pszText, size_t nBytes, SIZE* pSize);
// Installs the measurer (null: the built-in one). Returns the previous one.
PfnGuiTextMeasurer KSetGuiTextMeasurer(PfnGuiTextMeasurer pfn);

class CDC {
 public:
  // A context over the surface (which outlives it), or over none: then nothing is drawn.
  explicit CDC(CDib32* pSurface = nullptr);
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC() = default;

  CDib32* GetSurface() const { return m_pSurface; }

  // The previous mode; 0 (mode kept) for a mode other than the four above.
  int SetROP2(int nDrawMode);
  int GetROP2() const { return m_nRop2; }
  // The previous origin.
  POINT SetViewportOrg(int x, int y);
  POINT GetViewportOrg() const { return m_ptOrigin; }

  // The previously selected object; null (selection kept) for an object not created.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CGdiObject* SelectObject(CGdiObject* pObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPen* GetCurrentPen() const { return m_pPen; }
  CBrush* GetCurrentBrush() const { return m_pBrush; }

  // The size in pixels of the first nCount bytes of the UTF-8 text (all of it for -1), in the
  // toolkit's default GUI font: the measurer the toolkit installs (KSetGuiTextMeasurer), else
  // DejaVu Sans 9 pt at 96 dpi (the advance widths and the line height). FALSE, with a zero
  // size, when no font can be read.
  BOOL GetTextExtentPoint32(const char* pszText, int nCount, SIZE* pSize) const;

  // Moves the current position; answers the previous one.
  POINT MoveTo(int x, int y);
  POINT MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
  POINT GetCurrentPosition() const { return m_ptCurrent; }
  // A line from the current position up to, not including, the point, which becomes current.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
  // Cubic Beziers from the current position, three points each; the last point becomes
  // current. FALSE when the count is not a multiple of 3.
  BOOL PolyBezierTo(const POINT* pPoints, int nCount);
  // Cubic Beziers from the first point, 1 + 3k points; the current position is neither used
  // nor changed.
  BOOL PolyBezier(const POINT* pPoints, int nCount);
  // Outlined with the pen and filled with the brush; right and bottom are exclusive.
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(const RECT* pRect) { return Rectangle(pRect->left, pRect->top, pRect->right, pRect->bottom); }
  // The ellipse inscribed in the rectangle, outlined and filled as Rectangle. Not recorded in
  // a path: FALSE inside a path bracket.
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  // The arc of the ellipse inscribed in the rectangle, drawn counter-clockwise from the ray
  // through (x3, y3) to the ray through (x4, y4), both from the ellipse's centre: the pixels of
  // the outline Ellipse draws with the pen that lie between the two rays (the whole outline
  // when the rays coincide). Not recorded in a path: FALSE inside a path bracket.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(const RECT* pRect, POINT ptStart, POINT ptEnd) {
    return Arc(pRect->left, pRect->top, pRect->right, pRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  // The closed figure through the points: its inside (even-odd rule, pixel centres) filled
  // with the brush, its edges outlined with the pen; each pixel is touched once, so the
  // exclusive-or modes undo themselves. FALSE for fewer than two points or inside a path.
  BOOL Polygon(const POINT* pPoints, int nCount);

  // Path bracket. Between BeginPath and EndPath, MoveTo, LineTo, the Bezier calls and Rectangle
  // record figures instead of drawing; StrokePath then draws the recorded path with the pen,
  // each pixel once, and discards it.
  BOOL BeginPath();
  BOOL EndPath();
  BOOL AbortPath();
  // A path is widened only by a pen wider than one pixel, which this context does not have:
  // FALSE, the path stays as it is.
  BOOL WidenPath();
  BOOL StrokePath();

  // The pixel at a logical point as 0x00BBGGRR; CLR_INVALID off the surface.
  COLORREF GetPixel(int x, int y) const;

  // Clip rectangle in device pixels: drawing and blits change no pixel outside it. Null
  // removes the clip. IntersectClipRect narrows it by a logical rectangle.
  void SelectClipRect(const RECT* pDeviceRect);
  void IntersectClipRect(int x1, int y1, int x2, int y2);
  // The clip (or the whole surface) in logical coordinates.
  RECT GetClipBox() const;

  // Copies a packed 24-bit or 32-bit DIB (bottom-up for a positive height, top-down for a
  // negative one; 32-bit pixels copy their colour bits only) into the surface: the source
  // rectangle (x, y, width, height from the top-left row) scales to the destination by nearest
  // pixel. FALSE, nothing drawn, for another depth, compression, a null argument or a size
  // that is not positive. Answers the number of rows the source spans otherwise.
  int StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, const void* pBits, const BITMAPINFOHEADER* pHeader);
  int SetDIBitsToDevice(int xDest, int yDest, int nWidth, int nHeight, int xSrc, int ySrc,
                        const void* pBits, const BITMAPINFOHEADER* pHeader) {
    return StretchDIBits(xDest, yDest, nWidth, nHeight, xSrc, ySrc, nWidth, nHeight, pBits, pHeader);
  }

  // Fills, frames, inversion, blits and memory contexts (CDCBlit.cpp)
  // ==========================================================================================
  // These ignore the mix mode of SetROP2 and the pen; right and bottom are exclusive.
  void FillSolidRect(const RECT* pRect, COLORREF cr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
  // One-pixel frame: top and left in crTopLeft, bottom and right in crBottomRight.
  void Draw3dRect(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
  void InvertRect(const RECT* pRect);
  // PATCOPY and PATINVERT with the brush, DSTINVERT, BLACKNESS, WHITENESS; FALSE for others.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  // From another context's surface: SRCCOPY, SRCINVERT, SRCAND, SRCPAINT and 0x00E20746
  // (the brush where the source is set, the destination where it is clear). FALSE for other
  // modes or a context without a surface.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  // A memory context: no surface until a bitmap is selected into it.
  BOOL CreateCompatibleDC(CDC* pDC);
  // The bitmap becomes the surface; answers the one selected before (null: none).
  CBitmap* SelectObject(CBitmap* pBitmap);

  // Text (CDCText.cpp): glyphs cover the pixels whose centres lie inside their outlines (no
  // anti-aliasing), in the text colour; TA_TOP | TA_LEFT alignment (y is the top of the cell).
  COLORREF SetTextColor(COLORREF cr);
  COLORREF SetBkColor(COLORREF cr);
  // TRANSPARENT or OPAQUE (the cell is filled with the background colour first).
  int SetBkMode(int nMode);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBkColor() const { return m_crBk; }
  int GetBkMode() const { return m_nBkMode; }
  CFont* SelectObject(CFont* pFont);
  // The selected font (null: none, text is not drawn); SetCurrentFont puts back what it
  // answered, null included.
  CFont* GetCurrentFont() const { return m_pFont; }
  void SetCurrentFont(CFont* pFont) { m_pFont = pFont && pFont->IsCreated() ? pFont : nullptr; }
  // ETO_OPAQUE fills the rectangle with the background colour, ETO_CLIPPED clips to it.
  BOOL ExtTextOut(int x, int y, UINT nOptions, const RECT* pRect, const char* pszText, UINT nCount,
                  const int* pDxWidths = nullptr);
  BOOL TextOut(int x, int y, const char* pszText, int nCount) { return ExtTextOut(x, y, 0, nullptr, pszText, static_cast<UINT>(nCount)); }
  // Width of the text and height of a line in the selected font.
  SIZE GetOutputTextExtent(const char* pszText, int nCount) const;

  // Device pixels touched since the last reset (empty: none); window contexts present them.
  void ResetTouchedBounds() { SetRectEmpty(&m_rcTouched); }
  RECT GetTouchedBounds() const { return m_rcTouched; }

 private:
  struct SFigure {
    std::vector<SDevicePoint> points;
    bool bClosed = false;
  };

  SDevicePoint ToDevice(int x, int y) const;
  SDevicePoint ToDevice(POINT pt) const { return ToDevice(pt.x, pt.y); }
  bool IsRecording() const { return m_bPathOpen; }
  // The open figure a LineTo or PolyBezierTo continues, started at the current position.
  SFigure& OpenFigure();
  void AppendBeziers(std::vector<SDevicePoint>& points, const POINT* pPoints, int nCount) const;

  // A stroke applies the pen's mode to each pixel it touches once.
  void BeginStroke();
  void StrokePolyline(const std::vector<SDevicePoint>& points, bool bClosed);
  void EndStroke();
  void Combine(std::int64_t x, std::int64_t y, DWORD dwColor);
  bool HasSurface() const { return m_pSurface && !m_pSurface->IsEmpty(); }
  bool HasPen() const { return HasSurface() && m_pPen && m_pPen->IsCreated(); }
  bool HasFill() const { return HasSurface() && m_pBrush && m_pBrush->IsCreated() && !m_pBrush->IsHollow(); }
  // The outline band is the pen's width deep. With an arc filter only the band pixels it
  // accepts are drawn and nothing is filled.
  struct SArcFilter {
    double cx, cy, dStart, dSweep;  // angles counter-clockwise on the screen, radians
  };
  void FillShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, bool bEllipse,
                 const SArcFilter* pArc = nullptr);
  int PenWidth() const { return m_pPen ? m_pPen->GetWidth() : 1; }

  // The device rectangle drawing may touch: the surface, narrowed by the clip.
  void DrawableBox(std::int64_t& l, std::int64_t& t, std::int64_t& r, std::int64_t& b) const;

  // Grows the touched bounds by a device rectangle.
  void Touch(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
  // Runs fn(row pointer, x0, x1) over the device rectangle cut to the drawable box.
  template <typename F>
  void ForEachRow(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, F fn);

  CDib32* m_pSurface;  // not owned
  RECT m_rcTouched{0, 0, 0, 0};
  CBitmap* m_pBitmap = nullptr;  // a memory context's selected bitmap
  CFont* m_pFont = nullptr;
  COLORREF m_crText = 0;
  COLORREF m_crBk = RGB(255, 255, 255);
  int m_nBkMode = OPAQUE;
  bool m_bClip = false;
  RECT m_rcClip{0, 0, 0, 0};  // device pixels, when m_bClip
  int m_nRop2 = R2_COPYPEN;
  POINT m_ptOrigin{0, 0};
  POINT m_ptCurrent{0, 0};
  CPen* m_pPen;
  CBrush* m_pBrush;

  bool m_bPathOpen = false;   // inside BeginPath .. EndPath
  bool m_bPathReady = false;  // a finished path waits for StrokePath
  bool m_bFigureOpen = false; // the last figure takes further lines
  std::vector<SFigure> m_path;

  DWORD m_dwStrokeColor = 0;
  std::uint8_t* m_pTouched = nullptr;        // per surface pixel: combined in this stroke
  std::vector<std::uint32_t> m_touchedList;  // to clear m_pTouched afterwards
};
