#pragma once
// Pens and brushes of the software device context. An object is usable once created; creation
// fails (FALSE) for a style this context cannot draw and when the process has used up its
// quota of drawing objects, so callers' out-of-resources paths run as they would on a real
// display. Stock objects are always there and never count against the quota.
// An object must be deselected from every device context before it is destroyed.

#include "platform/WinTypes.h"

// Pen styles: only solid one-pixel pens are drawn.
enum : int { PS_SOLID = 0 };

// Stock objects.
enum : int {
  WHITE_BRUSH = 0,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = NULL_BRUSH,
  BLACK_PEN = 7,
};

class CGdiObject {
 public:
  enum Kind { kNone, kPen, kBrush };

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
  // PS_SOLID with width 0 or 1 (one device pixel). FALSE for anything else, when the pen is
  // already created, or when the quota is used up.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF cr);
  COLORREF GetColor() const { return m_cr; }

 private:
  friend CGdiObject* KGetStockObject(int);
  explicit CPen(COLORREF crStock);  // a stock pen
  COLORREF m_cr = 0;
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

// The stock object of an index above; null for any other index.
CGdiObject* KGetStockObject(int nIndex);

// The per-process quota of created pens and brushes (10000 at start) and the number in use.
// Lowering the quota below the number in use makes every further creation fail.
void KSetGdiObjectQuota(int nQuota);
int KGetGdiObjectQuota();
int KGetGdiObjectCount();
