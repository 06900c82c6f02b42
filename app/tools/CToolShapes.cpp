/*
 * Supplies the new elements for the base class's rubber-band gesture. A constructor sets the tool
 * number and cursor; at a press, CreateElement builds or copies an element from the option members
 * as they stand and gives it the tool's default properties, and the base then fits it to the drag.
 * The ellipse tool also steps in after the fit, to swap its element for a circle.
 */
#include "app/tools/CToolShapes.h"

#include "app/paint/ResourceLibraries.h"
#include "app/tools/ShapeElements.h"
#include "svgdecode/base/AttributeNames.h"

namespace {

// The cursor resource of the spiral tool.
constexpr UINT kSpiralCursor = 200;

}  // namespace

CToolLine2::CToolLine2(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 2990;
  m_hCursor = LoadCursor(2990);
}

TComPtr<VIVectorObject> CToolLine2::CreateElement(UINT, int, int) {
  TComPtr<VIVectorObject> element = CreateNominalLine();
  ApplyDefaultProperties(element.Get());
  return element;
}

CToolRectangle::CToolRectangle(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 3006;
  m_hCursor = LoadCursor(3006);
}

TComPtr<VIVectorObject> CToolRectangle::CreateElement(UINT, int, int) {
  // Both radii are overwritten at each press, so m_bRounded alone decides and values set in them
  // beforehand are lost.
  m_nRx = m_nRy = m_bRounded ? 10 : 0;
  TComPtr<VIVectorObject> element = CreateNominalRect(m_nRx, m_nRy);
  ApplyDefaultProperties(element.Get());
  return element;
}

CToolEllipse::CToolEllipse(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 3007;
  m_hCursor = LoadCursor(3007);
}

TComPtr<VIVectorObject> CToolEllipse::CreateElement(UINT, int, int) {
  TComPtr<VIVectorObject> element = CreateNominalEllipse();
  ApplyDefaultProperties(element.Get());
  return element;
}

TComPtr<VIVectorObject> CToolEllipse::FinishElement(TComPtr<VIVectorObject> element, bool) {
  // The square flag is ignored: without m_bCreateAsCircle even a square drag inserts the ellipse
  // element itself.
  return m_bCreateAsCircle ? ConvertEllipseToCircle(element.Get()) : element;
}

CToolSymmetricShape::CToolSymmetricShape(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 3009;
  m_hCursor = LoadCursor(3009);
}

TComPtr<VIVectorObject> CToolSymmetricShape::CreateElement(UINT, int x, int y) {
  // The limit is written back to the option, so a setting of 2 reads 3 after the first press.
  if (m_nSides < 3) m_nSides = 3;
  TComPtr<VIVectorObject> element = CreateNominalSymmetricShape(x, y, m_nSides, m_bStar, m_dInnerRatio);
  ApplyDefaultProperties(element.Get());
  return element;
}

CToolSpiral::CToolSpiral(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 3010;
  m_hCursor = LoadCursor(kSpiralCursor);
}

TComPtr<VIVectorObject> CToolSpiral::CreateElement(UINT, int x, int y) {
  TComPtr<VIVectorObject> element =
      CreateNominalSpiral(x, y, m_nRevolutions, m_nEdges, m_bSquareCorners, m_nExpansion, m_dGrowth);
  ApplyDefaultProperties(element.Get());
  return element;
}

bool CToolSpiral::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CToolRubberbandedShape::OnSetCursor(pWnd, nHitTest, message);
  SetCursor(m_hCursor);
  return true;
}

CToolShape::CToolShape(VToolContext* pContext) : CToolRubberbandedShape(pContext) {
  m_nToolId = 3005;
  m_hCursor = LoadCursor(3005);
  GetPresetShapeCache().Rescan();
}

TComPtr<VIVectorObject> CToolShape::CreateElement(UINT, int, int) { return CreatePresetCopy(m_nPreset); }

TComPtr<VIVectorObject> CToolShape::CreatePresetCopy(int nIndex) {
  TComPtr<VIVectorObject> preset = GetPresetShapeCache().GetItem(nIndex);
  if (!preset) return preset;  // no shape at that index
  // Everything below works on a clone, because changes to the cache's own element would show up in
  // each later copy.
  TComPtr<VIVectorObject> element = preset->CloneObject();
  if (!element) return element;
  element->SetParent(nullptr);
  // Ids must be unique within an SVG document, and two copies of one preset would otherwise bring
  // in the same one.
  element->RemoveProperty(kAttrId, kPropertyKindAll);
  ApplyDefaultProperties(element.Get());
  return element;
}
