#pragma once
// Measuring and flowing text runs with the drawing library's glyph fonts. A run is the
// characters of one text, tspan or tref; its extent is a rectangle in the text's user space
// whose bottom is the baseline and whose left is the start. Characters are UTF-16: one glyph
// per character, a surrogate pair is one character, an unpaired surrogate is U+FFFD.

#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "kgdi/CKGdiFont.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;
class VIVectorTspanContent;

// The characters of the element's first source-text child that holds more than white space,
// as stored (not folded); false and empty when it has none.
bool KFirstSourceText(VIVectorObject* pElement, CKWString& out);
// The element a tref's xlink:href refers to, or null.
TComPtr<VIVectorObject> KTrefTarget(VIVectorObject* pTref);
// The characters a run measures and draws: a tref's come from its target's first source-text
// child, the others' from their own. False without any.
bool KRunSourceText(VIVectorObject* pElement, CKWString& out);

// The run interface of a tspan or tref (asked as VIVectorTspan, then VIVectorTref), or null.
TComPtr<VIVectorTspanContent> KRunOf(VIVectorObject* pElement);
// The text element a tspan, tref or textPath sits in (its nearest text ancestor), or null.
TComPtr<VIVectorObject> KTextAbove(VIVectorObject* pPart);

// Unites every character box at the pen (left px + origin x, top py + origin y + advance y,
// right left + advance x, bottom top + advance y) into rect, advancing the pen by the glyph
// advances. An empty text leaves rect unchanged.
void KMeasureText(const CKWString& strText, const CKGdiFontRef& font, CKRect& rect);
// The font's own bounds of the text (the first box starts the rectangle); all zero when empty.
CKRect KFontTextBounds(const CKWString& strText, const CKGdiFontRef& font);

// Truncation toward zero held to the 32-bit range; NaN gives 0.
LONG KTruncToLong(double v);

// The flow step of one run: grows the accumulated rectangle to the run's flow point, writes
// the run's flow rectangle and moves the pen (whole user units) to its end. (rx, ry) both 0
// means the run flows after the pen; otherwise it is placed there (a 0 coordinate takes the
// pen's). dx0 and dy0 are the run's first shifts, extent its measured rectangle.
void KPlaceFlowRun(double rx, double ry, double dx0, double dy0, CKRect& accumulated, POINT& pen,
                   const CKRect& extent, CKRect& flow);

// Family and size from the element and its ancestors, nearest first: the family stays when
// not empty, the size when above 0. Stops at the document node. Result 0.
int FindInheritedFont(VIVectorObject* pElement, CString& strFamily, int& nSize);

// The element's font size in user units: its font-size resolved against its parent's size, the
// parent's without one, medium (12) where no element above sets any.
double KFontSizeOf(VIVectorObject* pElement);
