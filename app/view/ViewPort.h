#pragma once
// The mapping of a drawing view: which world rectangle (user units) shows in which client
// rectangle (pixels), with the scale, the scrollable extent and the document's rectangles, the
// zoom presets and the ruler tick tables. A plain value: views copy it before each change.
// Conversions never divide by a zero extent, and what they convert to int is clamped to the
// int range.

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "platform/WinTypes.h"

enum RulerUnit : int { kRulerInch = 0, kRulerCentimetre = 1, kRulerPixel = 2, kRulerPoint = 3, kRulerMillimetre = 4, kRulerPica = 5 };

// User units in one unit of a ruler or grid: a pixel is one user unit; a physical unit measures
// its own length at dUnitsPerInch user units an inch, the screen's resolution that the renderer
// converts physical lengths with.
double UserUnitsPerRulerUnit(int nUnit, double dUnitsPerInch);

struct RulerTickStep {
  double minorStep, mediumStep, longStep, labelStep;
};

// The unit's rows from fine to coarse, ended by a row of zeros; null outside 0..5.
const RulerTickStep* GetRulerTickTable(int nUnit);
// The next zoom preset up (direction > 0) or down (< 0); the zoom itself for 0.
double NextZoomPreset(double dZoom, int nDirection);

inline constexpr double kMinZoom = 0.05;
inline constexpr double kMaxZoom = 32.0;

// A CKRect from left, top, right, bottom.
CKRect KMakeRect(double left, double top, double right, double bottom);
// The nearest int (halves away from zero), clamped to the int range; NaN gives 0.
int KClampRound(double v);
// Each edge by KClampRound.
RECT KRoundRect(const CKRect& r);

struct ViewPort {
  RECT client{0, 0, 100, 100};
  RECT canvas{0, 0, 100, 100};
  CKRect world = KMakeRect(0, 0, 99, 99);
  CKRect scrollRange = KMakeRect(0, 0, 99, 99);
  CKRect pageRect = KMakeRect(0, 0, 99, 99);
  CKRect documentRect = KMakeRect(0, 0, 99, 99);
  double unitsPerPixelX = 1.0;
  double unitsPerPixelY = 1.0;
  double unitsPerInch = 96.0;  // user units an inch: the screen's resolution (SetDocumentSize)

  int WorldToScreenX(double x) const;
  int WorldToScreenY(double y) const;
  double WorldToScreenXExact(double x) const;
  double WorldToScreenYExact(double y) const;
  POINT WorldToScreen(double x, double y) const { return POINT{WorldToScreenX(x), WorldToScreenY(y)}; }
  double ScreenToWorldX(int x) const;
  double ScreenToWorldY(int y) const;
  RECT WorldRectToScreen(const CKRect& r) const;
  // The pixels a change inside the world rectangle can touch: whole pixels around it and one
  // more for anti-aliased edges; edges far outside the int range are held at +-1e9.
  RECT WorldRectToScreenPadded(const CKRect& r) const;
  void GetWorldToScreenMatrix(CKMatrix3x3& m) const;
  void GetScreenToWorldMatrix(CKMatrix3x3& m) const;
  void GetPixelsPerWorldUnit(double& x, double& y) const;
  void GetWorldUnitsPerPixel(double& x, double& y) const;
  // The page's visible part in client pixels; empty when it is not visible.
  RECT GetDocumentScreenRect() const;

  double RulerValueX(double x, int nUnit) const;
  double RulerValueY(double y, int nUnit) const;
  void ChooseTicksX(int* pHeights, int& nCount, RulerTickStep& row, int nUnit) const;
  void ChooseTicksY(int* pHeights, int& nCount, RulerTickStep& row, int nUnit) const;
  // Heights of the ticks between two labels (at most 32), their count and the chosen row.
  static void ChooseRulerTicks(int* pHeights, int& nCount, RulerTickStep& row, int nUnit, double dUnitsPerPixel);

  void Reset(double width, double height, double dUnitsPerInch, const CKRect* pWorld);
  // False, changing nothing, when the client has no positive width or height.
  bool UpdateScale();
  void ApplyScale();
  // Along each axis where the document is smaller than the view, centres it with a margin of
  // whole pixels; along an axis where it was centred before but no longer fits, moves the view
  // back onto the document where it shows past it.
  void CentreDocument(bool bWasCentredX = false, bool bWasCentredY = false);
  // False, changing nothing, when the rectangle needs more than dMaxPixelsPerUnit.
  bool ZoomToRect(double left, double top, double right, double bottom, double dMaxPixelsPerUnit);
  void ZoomAt(int x, int y, double zoom, bool bCentre);
  void ScrollBy(double dx, double dy);
};
