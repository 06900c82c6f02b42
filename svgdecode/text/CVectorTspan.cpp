/*
 * Places, measures, moves and draws the tspan and tref runs inside a text. A run counts as
 * positioned when its first x or y is nonzero; otherwise its place is worked out from the parent's
 * first source text and the sibling runs before it. Moving an unpositioned run starts from that
 * flowed place, which in turn depends on the bounds and shifts of the earlier runs.
 */
#include "svgdecode/text/CVectorTspan.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/KDRect.h"
#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/FontSize.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/TextPositions_p.h"

void VVectorTspanContent::SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) {
  KSetTextPositionAppending(this, x, y, nIndex, pOverrides);
}

void VVectorTspanContent::GetFirstDx(double& out) {
  out = 0;
  KReadShift(this, kAttrDx, 0, 0, out);
}

void VVectorTspanContent::GetFirstDy(double& out) {
  out = 0;
  KReadShift(this, kAttrDy, 1, 0, out);
}

// Keeps the measured width and height and takes y as the bottom edge: a box 40 wide and 12 high at
// (100, 50) spans 100 to 140 across and 38 to 50 down. A zero coordinate counts as not set.
void VVectorTspanContent::GetTextBounds(CKRect& out, CKGdiFontRef font) {
  CKRect measured;
  CKWString strText;
  if (KRunSourceText(this, strText)) MeasureText(strText, font, measured);
  const double w = measured.right - measured.left, h = measured.bottom - measured.top;
  double x = 0, y = 0;
  GetPosition(x, y, 0);
  out = measured;
  if (x != 0) {
    out.left = x;
    out.right = x + w;
  } else if (y != 0) {
    out.right = w;
  }
  if (y != 0) out.bottom = y;
  if (x != 0 || y != 0) out.top = out.bottom - h;
}

// Grows a line box run by run: a parent text at (10, 20) with 30 units of text ends at x 40, an
// earlier sibling 15 wide without a position moves the end to 55, and its last dx of 2 gives 57.
int VVectorTspanContent::GetFlowedPosition(CKPoint& out) {
  CString strFamily;
  int nSize = -1;
  FindInheritedFont(this, strFamily, nSize);
  // Without any font-size the run measures at the medium size.
  const CKGdiFontRef font(GetFirstFontFamily(strFamily), nSize > 0 ? nSize : kMediumFontSize);
  TComPtr<VIVectorObject> parent = GetParentObject();
  CKWString strParent;
  KFirstSourceText(parent.Get(), strParent);
  const CKRect own = KFontTextBounds(strParent, font);
  double x0 = 0, y0 = 0;
  TComPtr<VIVectorText> text;
  text.QueryFrom(parent.Get());
  if (text) text->GetPosition(x0, y0, 0);
  CKRect r;
  KDRectSet(r, x0, y0 - (own.bottom - own.top), x0 + (own.right - own.left), y0);
  TComPtr<VIVectorTspanContent> previous;
  const int nCount = parent ? parent->GetChildCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    parent->GetChildAt(child, i);
    if (!child || (child->GetTypeId() != kTypeTspan && child->GetTypeId() != kTypeTref)) continue;
    // Only siblings before this run push it along, so the walk ends here.
    if (child.Get() == static_cast<VIVectorObject*>(this)) break;
    TComPtr<VIVectorTspanContent> run = KRunOf(child.Get());
    if (!run) continue;
    CKRect e;
    run->GetTextBounds(e, font);
    r.right += e.right - e.left;
    r.top = r.bottom - (e.bottom - e.top);
    KDRectUnion(r, r, e);
    previous = run;
  }
  if (!previous) {
    out = CKPoint{r.right, r.bottom};
    return kResultOk;
  }
  double px = 0, py = 0;
  previous->GetPosition(px, py, 0);
  CKRect e;
  previous->GetTextBounds(e, font);
  // A positioned predecessor restarts the line, so this run begins at that one's right bottom
  // corner and the widths summed in r are ignored.
  if (px != 0 || py != 0) {
    out = CKPoint{e.right, e.bottom};
  } else {
    double dx = 0, dy = 0;
    previous->GetLastDx(dx);
    previous->GetLastDy(dy);
    out = CKPoint{r.right + dx, r.bottom + dy};
  }
  return kResultOk;
}

// The flowed point must be found before the matrix is applied, which needs an actual point to
// move. Only entry 0 is written.
void VVectorTspanContent::TranslatePosition(const CKMatrix3x3& m, VIVectorProperties* pOverrides) {
  double x = 0, y = 0;
  GetPosition(x, y, 0);
  if (x == 0 && y == 0) {
    CKPoint flowed;
    GetFlowedPosition(flowed);
    x = flowed.x;
    y = flowed.y;
  }
  m.TransformXY(x, y);
  SetPosition(x, y, 0, pOverrides);
}

HRESULT CVectorTspan::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorTspan>(this, riid, ppv);
}

HRESULT CVectorTref::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorTref>(this, riid, ppv);
}

// The run goes to the engine before its children; with bEnable false the children are skipped.
int CVectorTspan::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorTspan> self;
  self.QueryFrom(static_cast<VIVectorTspan*>(this));
  if (pEngine && self) pEngine->DrawTspan(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

int CVectorTref::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorTref> self;
  self.QueryFrom(static_cast<VIVectorTref*>(this));
  if (pEngine && self) pEngine->DrawTref(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}
