#pragma once
// Pens and brushes of the software device context. An object is usable once created; creation
// fails (FALSE) for a style this context cannot draw and when the process has used up its
// quota of drawing objects, so callers' out-of-resources paths run as they would on a real
// display. Stock objects are always there and never count against the quota.
// An object must be deselected from every device context before it is destroyed.

#include "platform/WinTypes.h"
#include "platform/dc/CDib32.h"
#include "platform/fonts/LogFont.h"

// Pen styles: solid one-pixel pens, and inside-frame pens of one to three pixels, whose outline
// of a rectangle, ellipse or arc lies wholly inside the figure's box and whose lines are that
// many pixels thick.
enum : int { PS_SOLID = 0, PS_INSIDEFRAME = 6 };

// Stock objects.
enum : int {
  WHITE_BRUSH = 0,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = NULL_BRUSH,
  BLACK_PEN = 7,
};

class CGdiObject {
 public:
  enum Kind { kNone, kPen, kBrush, kBitmap, kFont };

  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject();

  // Frees a created object (its quota slot); stock objects stay. FALSE when nothing was created.
  BOOL DeleteObject();
  bool IsCreated() const { return m_kind != kNone; }
  Kind GetKind() const { return m_kind; }
  bool IsStock() const { return m_bStock; }

 protected:
  CGdiObject() = default;
  // Takes a quota slot; false when the quota is used up.
  bool Acquire(Kind kind);
  void MakeStock(Kind kind);

 private:
  Kind m_kind = kNone;
  bool m_bStock = false;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // PS_SOLID with width 0 or 1 (one device pixel), PS_INSIDEFRAME with width 0 to 3. FALSE for
  // anything else, when the pen is already created, or when the quota is used up.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF cr);
  COLORREF GetColor() const { return m_cr; }
  // Width in device pixels, at least 1.
  int GetWidth() const { return m_nWidth; }

 private:
  friend CGdiObject* KGetStockObject(int);
  explicit CPen(COLORREF crStock);  // a stock pen
  COLORREF m_cr = 0;
  int m_nWidth = 1;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // FALSE when the brush is already created or the quota is used up.
  BOOL CreateSolidBrush(COLORREF cr);
  // A hollow brush fills nothing.
  bool IsHollow() const { return m_bHollow; }
  COLORREF GetColor() const { return m_cr; }

 private:
  friend CGdiObject* KGetStockObject(int);
  CBrush(COLORREF crStock, bool bHollow);  // a stock brush
  COLORREF m_cr = 0;
  bool m_bHollow = false;
};

// A bitmap for a memory context: a top-down 32-bit surface that BitBlt copies from or to.
class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  // A black bitmap of the size (the context only says the bitmap is meant for it). FALSE for a
  // size that is not positive, when already created, or when memory or the quota runs out.
  BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
  CDib32* GetDib() { return IsCreated() ? &m_dib : nullptr; }

 private:
  CDib32 m_dib;
};

// A font from a logical font record. A face name finds that face (or its substitute); without
// one the family bits choose a generic family (FF_SWISS sans, FF_ROMAN serif, FF_MODERN
// monospace). A negative height is the em in pixels, a positive one the cell height.
class CFont : public CGdiObject {
 public:
  CFont() = default;
  ~CFont() override;
  // FALSE when already created, when no face can be read, or when the quota is used up.
  BOOL CreateFontIndirect(const LOGFONTA* pLogFont);
  const LOGFONTA& GetLogFont() const { return m_logFont; }

  // Rendered glyphs and metrics (CDCText.cpp).
  struct SImpl;
  SImpl* GetImpl() const { return m_pImpl; }

 private:
  LOGFONTA m_logFont{};
  SImpl* m_pImpl = nullptr;
};

// Pitch and family bits of LOGFONTA::lfPitchAndFamily.
enum : BYTE { VARIABLE_PITCH = 2, FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30 };
enum : LONG { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };

// The stock object of an index above; null for any other index.
CGdiObject* KGetStockObject(int nIndex);

// The per-process quota of created pens and brushes (10000 at start) and the number in use.
// Lowering the quota below the number in use makes every further creation fail.
void KSetGdiObjectQuota(int nQuota);
int KGetGdiObjectQuota();
int KGetGdiObjectCount();
