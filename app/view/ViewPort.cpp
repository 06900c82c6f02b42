/*
 * Maps between a rectangle of world units and one of client pixels, and derives zooming,
 * scrolling, centring and ruler ticks from that pair. Reset sets up the shared state; afterwards
 * both rectangles and the stored units per pixel have to agree. UpdateScale derives the scale from
 * a changed world, while ApplyScale resizes the world for a changed client. Point mappings divide
 * the rectangles afresh, but the screen-to-world matrix, ApplyScale and CentreDocument read the
 * stored scale.
 */
#include "app/view/ViewPort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Must stay in ascending order, because NextZoomPreset scans from either end.
constexpr int kZoomPresets[] = {5,   6,   7,   8,   10,  11,  12,  15,   16,   18,   20,   25,   27,   30,   33,   40,  45,
                                50,  60,  66,  75,  85,  100, 125, 150,  166,  200,  225,  250,  275,  300,  350,  400, 450,
                                550, 600, 700, 800, 900, 1000, 1200, 1300, 1500, 1700, 1900, 2200, 2500, 2800, 3200};
constexpr int kPresetCount = static_cast<int>(sizeof(kZoomPresets) / sizeof(kZoomPresets[0]));

// Rows run from fine to coarse, and the row of zeros stops the scan in ChooseRulerTicks, so it has
// to stay last.
constexpr RulerTickStep kInchTicks[] = {{0.0625, 0.25, 0, 1}, {0.125, 0.25, 0.5, 1}, {0.25, 0.5, 1, 2},
                                        {0.25, 0.5, 1, 3},    {1, 0, 0, 5},           {1, 5, 0, 10},
                                        {2, 10, 0, 20},       {5, 10, 0, 50},         {0, 0, 0, 0}};
constexpr RulerTickStep kMetricTicks[] = {{0.1, 0.5, 0, 1}, {0.125, 0.25, 0, 2}, {0.25, 0.5, 1, 3}, {1, 2, 0, 4},
                                          {1, 2, 0, 6},     {1, 5, 0, 10},       {2, 10, 0, 20},    {5, 10, 0, 20},
                                          {5, 10, 0, 30},   {0, 0, 0, 0}};
constexpr RulerTickStep kPixelTicks[] = {{1, 0, 0, 5},         {1, 5, 0, 10},        {2, 0, 0, 10},     {2, 10, 0, 20},
                                         {5, 10, 0, 50},       {10, 50, 0, 100},     {10, 50, 0, 100},  {20, 0, 0, 100},
                                         {20, 100, 0, 200},    {50, 100, 0, 400},    {100, 200, 0, 600}, {100, 500, 0, 1000},
                                         {200, 0, 0, 1000},    {200, 1000, 0, 2000}, {0, 0, 0, 0}};

double UnitFactor(int nUnit) {
  switch (nUnit) {
    case kRulerCentimetre: return 2.54;
    case kRulerPixel:
    case kRulerPoint: return 72;
    case kRulerMillimetre: return 25.4;
    case kRulerPica: return 6;
    default: return 1;
  }
}

int ClampFloor(double v) { return KClampRound(std::floor(v)); }
int ClampCeil(double v) { return KClampRound(std::ceil(v)); }

// a / b, or 0 when b is (almost) zero.
double SafeDivide(double a, double b) { return std::fabs(b) < 1e-6 ? 0.0 : a / b; }

double Width(const CKRect& r) { return r.right - r.left; }
double Height(const CKRect& r) { return r.bottom - r.top; }

CKRect Union(const CKRect& a, const CKRect& b) {
  return KMakeRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

int RoundHalfUp(double v) { return KClampRound(v); }

}  // namespace

// Halves go away from zero (2.5 to 3, -2.5 to -3), and values beyond int, infinities included,
// take the nearer limit. The limits are tested first because casting an out-of-range double to int
// is undefined.
int KClampRound(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

RECT KRoundRect(const CKRect& r) { return RECT{KClampRound(r.left), KClampRound(r.top), KClampRound(r.right), KClampRound(r.bottom)}; }

CKRect KMakeRect(double left, double top, double right, double bottom) {
  CKRect r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

double UserUnitsPerRulerUnit(int nUnit, double dUnitsPerInch) {
  return nUnit == kRulerPixel ? 1.0 : dUnitsPerInch / UnitFactor(nUnit);
}

const RulerTickStep* GetRulerTickTable(int nUnit) {
  switch (nUnit) {
    case kRulerInch:
    case kRulerPica: return kInchTicks;
    case kRulerCentimetre:
    case kRulerMillimetre: return kMetricTicks;
    case kRulerPixel:
    case kRulerPoint: return kPixelTicks;
    default: return nullptr;
  }
}

double NextZoomPreset(double dZoom, int nDirection) {
  if (nDirection == 0) return dZoom;
  // Presets within one percentage point of the current zoom are passed over: going up from 10%, 11
  // is skipped and 12 returned. With none further on, the end preset is returned.
  const double p = std::round(dZoom * 100);
  if (nDirection > 0) {
    for (int i = 0; i < kPresetCount - 1; ++i)
      if (kZoomPresets[i] > p + 1) return kZoomPresets[i] / 100.0;
    return kZoomPresets[kPresetCount - 1] / 100.0;
  }
  for (int i = kPresetCount - 1; i >= 1; --i)
    if (kZoomPresets[i] < p - 1) return kZoomPresets[i] / 100.0;
  return kZoomPresets[0] / 100.0;
}

// World 0 to 200 on client 10 to 110 takes x = 50 to 50 * 0.5 + 10 = 35. A world width under 1e-6
// gives scale 0, which maps to client.left.
double ViewPort::WorldToScreenXExact(double x) const {
  return (x - world.left) * SafeDivide(client.right - client.left, Width(world)) + client.left;
}
double ViewPort::WorldToScreenYExact(double y) const {
  return (y - world.top) * SafeDivide(client.bottom - client.top, Height(world)) + client.top;
}
int ViewPort::WorldToScreenX(double x) const { return KClampRound(WorldToScreenXExact(x)); }
int ViewPort::WorldToScreenY(double y) const { return KClampRound(WorldToScreenYExact(y)); }

double ViewPort::ScreenToWorldX(int x) const {
  return world.left + Width(world) * SafeDivide(x - client.left, client.right - client.left);
}
double ViewPort::ScreenToWorldY(int y) const {
  return world.top + Height(world) * SafeDivide(y - client.top, client.bottom - client.top);
}

// Rounds outwards to include partly covered pixels: edges at 10.2 and 20.1 become 10 and 21.
RECT ViewPort::WorldRectToScreen(const CKRect& r) const {
  return RECT{ClampFloor(WorldToScreenXExact(r.left)), ClampFloor(WorldToScreenYExact(r.top)),
              ClampCeil(WorldToScreenXExact(r.right)), ClampCeil(WorldToScreenYExact(r.bottom))};
}

RECT ViewPort::WorldRectToScreenPadded(const CKRect& r) const {
  // One billion leaves room for the padding added after the cast, which at the limit of a 32-bit
  // LONG would overflow.
  auto clamp = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
  const double x1 = WorldToScreenXExact(r.left), x2 = WorldToScreenXExact(r.right);
  const double y1 = WorldToScreenYExact(r.top), y2 = WorldToScreenYExact(r.bottom);
  return RECT{clamp(std::floor(std::min(x1, x2))) - 1, clamp(std::floor(std::min(y1, y2))) - 1,
              clamp(std::ceil(std::max(x1, x2))) + 2, clamp(std::ceil(std::max(y1, y2))) + 2};
}

void ViewPort::GetWorldToScreenMatrix(CKMatrix3x3& m) const {
  double sx, sy;
  GetPixelsPerWorldUnit(sx, sy);
  const double e[9] = {sx, 0, client.left - world.left * sx, 0, sy, client.top - world.top * sy, 0, 0, 1};
  m.SetElements(e);
}

void ViewPort::GetScreenToWorldMatrix(CKMatrix3x3& m) const {
  // Reads the stored scale, so this is the inverse of the other matrix only while that scale
  // matches the current rectangles.
  const double sx = unitsPerPixelX, sy = unitsPerPixelY;
  const double e[9] = {sx, 0, world.left - client.left * sx, 0, sy, world.top - client.top * sy, 0, 0, 1};
  m.SetElements(e);
}

void ViewPort::GetPixelsPerWorldUnit(double& x, double& y) const {
  x = SafeDivide(client.right - client.left, Width(world));
  y = SafeDivide(client.bottom - client.top, Height(world));
}

void ViewPort::GetWorldUnitsPerPixel(double& x, double& y) const {
  x = SafeDivide(Width(world), client.right - client.left);
  y = SafeDivide(Height(world), client.bottom - client.top);
}

RECT ViewPort::GetDocumentScreenRect() const {
  const CKRect r = KMakeRect(std::max(world.left, pageRect.left), std::max(world.top, pageRect.top),
                             std::min(world.right, pageRect.right), std::min(world.bottom, pageRect.bottom));
  // Equal edges must be caught too: outward rounding would turn a zero-width overlap at 10.5 into
  // a column of pixels.
  if (!(r.right > r.left) || !(r.bottom > r.top)) return RECT{0, 0, 0, 0};
  return WorldRectToScreen(r);
}

double ViewPort::RulerValueX(double x, int nUnit) const {
  return SafeDivide(x - pageRect.left, UserUnitsPerRulerUnit(nUnit, unitsPerInch));
}
double ViewPort::RulerValueY(double y, int nUnit) const {
  return SafeDivide(y - pageRect.top, UserUnitsPerRulerUnit(nUnit, unitsPerInch));
}

void ViewPort::ChooseTicksX(int* pHeights, int& nCount, RulerTickStep& row, int nUnit) const {
  const double d = SafeDivide(SafeDivide(Width(world), UserUnitsPerRulerUnit(nUnit, unitsPerInch)), client.right - client.left);
  ChooseRulerTicks(pHeights, nCount, row, nUnit, d);
}
void ViewPort::ChooseTicksY(int* pHeights, int& nCount, RulerTickStep& row, int nUnit) const {
  const double d = SafeDivide(SafeDivide(Height(world), UserUnitsPerRulerUnit(nUnit, unitsPerInch)), client.bottom - client.top);
  ChooseRulerTicks(pHeights, nCount, row, nUnit, d);
}

void ViewPort::ChooseRulerTicks(int* pHeights, int& nCount, RulerTickStep& row, int nUnit, double dUnitsPerPixel) {
  // For an unknown unit nCount stays 0 and row and pHeights are not written, so check nCount
  // before reading them.
  nCount = 0;
  const RulerTickStep* pTable = GetRulerTickTable(nUnit);
  if (!pTable) return;
  int i = 0;
  // Takes the first row whose minor ticks are at least 8 pixels apart. At 10 inches over 960
  // pixels, a step of 0.0625 spans 6 pixels and fails, while 0.125 spans 12 and is taken. A value
  // of exactly 0 stops at the first row.
  while (!(std::fabs(pTable[i].minorStep) < 1e-6) && !(SafeDivide(pTable[i].minorStep, dUnitsPerPixel) >= 8) &&
         !(dUnitsPerPixel == 0))
    ++i;
  // The scan reached the closing zeros, which cannot serve as a divisor below, so the last real
  // row is used.
  if (std::fabs(pTable[i].minorStep) < 1e-6) i = std::max(0, i - 1);
  row = pTable[i];
  // The number of ticks from one label to the next; pHeights needs room for 32 entries.
  nCount = std::clamp(RoundHalfUp(row.labelStep / row.minorStep), 1, 32);
  // Converts a step to a count of minor ticks, with 0 meaning the row has no such step.
  auto multiple = [&](double step) {
    if (std::fabs(step) < 1e-6) return 0;
    return std::max(2, RoundHalfUp(step / row.minorStep));
  };
  const int m = multiple(row.mediumStep), l = multiple(row.longStep);
  pHeights[0] = 12;
  // The long test comes first because a tick can match both. Steps of 0.125, 0.25 and 0.5 with a
  // label each 1 give m = 2, l = 4 and heights 12, 2, 5, 2, 7, 2, 5, 2. Checking l and m for 0
  // prevents a modulo by zero.
  for (int j = 1; j < nCount; ++j) pHeights[j] = (l && j % l == 0) ? 7 : (m && j % m == 0) ? 5 : 2;
}

void ViewPort::Reset(double width, double height, double dUnitsPerInch, const CKRect* pWorld) {
  pageRect = KMakeRect(0, 0, width, height);
  documentRect = pWorld ? *pWorld : pageRect;
  // The client is whole pixels, so the scale can differ slightly from 1: a width of 100.4 gives
  // 100 pixels and 1.004 units per pixel.
  client = RECT{0, 0, KClampRound(Width(documentRect)), KClampRound(Height(documentRect))};
  scrollRange = world = documentRect;
  GetWorldUnitsPerPixel(unitsPerPixelX, unitsPerPixelY);
  // A side beyond the int range got a clamped client extent: the zoom is still 1.
  if (std::fabs(Width(documentRect)) >= static_cast<double>(std::numeric_limits<int>::max())) unitsPerPixelX = 1.0;
  if (std::fabs(Height(documentRect)) >= static_cast<double>(std::numeric_limits<int>::max())) unitsPerPixelY = 1.0;
  unitsPerInch = dUnitsPerInch;
}

// Call after changing the world rectangle. With an empty client the stored scale is kept, so a
// later ApplyScale can still use it.
bool ViewPort::UpdateScale() {
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return false;
  unitsPerPixelX = Width(world) / w;
  unitsPerPixelY = Height(world) / h;
  return true;
}

// Call after changing the client: the top left corner and the zoom stay, and the far edges move.
// Here scrollRange can only grow; CentreDocument rebuilds it.
void ViewPort::ApplyScale() {
  world.right = world.left + (client.right - client.left) * unitsPerPixelX;
  world.bottom = world.top + (client.bottom - client.top) * unitsPerPixelY;
  scrollRange = Union(scrollRange, world);
}

namespace {

// The view's first unit for a document of extent dDocument centred in a view of extent
// dView: the margin is a whole number of pixels, so the document's whole-unit edges land on
// whole pixels wherever a unit is a whole number of pixels.
double CentredStart(double dDocumentStart, double dDocument, double dView, double dUnitsPerPixel) {
  if (!(dUnitsPerPixel > 0)) return dDocumentStart - (dView - dDocument) / 2;
  // The floor puts the odd pixel after the document: 100 units in a view of 151, at 1 unit per
  // pixel, get margins of 25 and 26.
  return dDocumentStart - std::floor((dView - dDocument) / 2 / dUnitsPerPixel) * dUnitsPerPixel;
}

}  // namespace

// Handles each axis alone, and needs the world size and stored scale to be current. The flags give
// the state before the change; an axis that neither fits nor was centred keeps its position.
void ViewPort::CentreDocument(bool bWasCentredX, bool bWasCentredY) {
  if (Width(documentRect) < Width(world)) {
    const double w = Width(world);
    world.left = CentredStart(documentRect.left, Width(documentRect), w, unitsPerPixelX);
    world.right = world.left + w;
  } else if (bWasCentredX) {
    // No longer fits: the view moves onto the document (it would otherwise keep showing the
    // margin it was centred in).
    const double dx = std::max(documentRect.left - world.left, std::min(0.0, documentRect.right - world.right));
    // For a document 0 to 100, a view of -10 to 70 gets dx = max(10, min(0, 30)) = 10 and becomes
    // 0 to 80.
    world.left += dx;
    world.right += dx;
  }
  if (Height(documentRect) < Height(world)) {
    const double h = Height(world);
    world.top = CentredStart(documentRect.top, Height(documentRect), h, unitsPerPixelY);
    world.bottom = world.top + h;
  } else if (bWasCentredY) {
    const double dy = std::max(documentRect.top - world.top, std::min(0.0, documentRect.bottom - world.bottom));
    world.top += dy;
    world.bottom += dy;
  }
  scrollRange = Union(documentRect, world);
}

bool ViewPort::ZoomToRect(double left, double top, double right, double bottom, double dMaxPixelsPerUnit) {
  // Compared without dividing: a rectangle too small for the largest zoom is refused, however
  // close to zero its extent is.
  if (!(right > left) || !(bottom > top)) return false;
  // With a limit of 32 pixels per unit, a client 800 pixels wide needs at least 25 units.
  if (client.right - client.left > dMaxPixelsPerUnit * (right - left) ||
      client.bottom - client.top > dMaxPixelsPerUnit * (bottom - top))
    return false;
  // UpdateScale refuses an empty client, and the view must then be put back as it was.
  const CKRect old = world;
  world = KMakeRect(left, top, right, bottom);
  if (!UpdateScale()) {
    world = old;
    return false;
  }
  return true;
}

void ViewPort::ZoomAt(int x, int y, double zoom, bool bCentre) {
  if (!(zoom > 0)) return;
  const double w = (client.right - client.left) / zoom, h = (client.bottom - client.top) / zoom;
  // Has to be read before world is replaced, since the mapping depends on it.
  const double px = ScreenToWorldX(x), py = ScreenToWorldY(y);
  if (bCentre) {
    world = KMakeRect(px - w / 2, py - h / 2, px + w / 2, py + h / 2);
  } else {
    // Keeps the world point under its pixel: with client and world both 0 to 800, x = 200 and zoom
    // 2 give a world from 100 to 500.
    world = KMakeRect(px - (x - client.left) / zoom, py - (y - client.top) / zoom, px + (client.right - x) / zoom,
                      py + (client.bottom - y) / zoom);
  }
  const double ex = Width(world) - Width(documentRect), ey = Height(world) - Height(documentRect);
  // Centring overrides the requested point only when the document fits on both axes.
  if (ex >= 0 && ey >= 0) {
    // Passes 1 / zoom because the stored scale is still the old one until UpdateScale runs below.
    const double left = CentredStart(documentRect.left, Width(documentRect), Width(world), 1 / zoom);
    const double top = CentredStart(documentRect.top, Height(documentRect), Height(world), 1 / zoom);
    world = KMakeRect(left, top, left + Width(world), top + Height(world));
  }
  UpdateScale();
  scrollRange = Union(documentRect, world);
}

void ViewPort::ScrollBy(double dx, double dy) {
  // Shortens the move at the edge of scrollRange: with range 0 to 100 and a view of 60 to 90, a dx
  // of 25 becomes 10.
  if (world.left + dx < scrollRange.left) dx = scrollRange.left - world.left;
  if (world.right + dx > scrollRange.right) dx = scrollRange.right - world.right;
  if (world.top + dy < scrollRange.top) dy = scrollRange.top - world.top;
  if (world.bottom + dy > scrollRange.bottom) dy = scrollRange.bottom - world.bottom;
  world.left += dx;
  world.right += dx;
  world.top += dy;
  world.bottom += dy;
}
