/*
 * Turns mouse presses into shapes built node by node on the inherited node tool. A press first
 * decides whether a new empty element must be inserted, then hands over to the inherited press
 * handler, which works on the selected element. The selection therefore carries the shape from one
 * press to the next, and ending a shape means clearing it and setting the pending flag. The
 * subclasses at the end differ mainly in the kind and segment they preset.
 */
#include "app/tools/CToolPtToPtShape.h"

#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/tools/ToolDialogs.h"
#include "platform/KeyState.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

CToolPtToPtShape::CToolPtToPtShape(int nToolId, VToolContext* pContext) : CToolNodeEdit(pContext) {
  m_nToolId = nToolId;
  // The tool id doubles as the cursor's resource id.
  m_hCursor = LoadCursor(static_cast<UINT>(nToolId));
  m_bClickHandled = false;
}

CToolPtToPtShape::~CToolPtToPtShape() {
  // The bar refers back to this tool, so it must drop that reference before the tool is gone.
  if (m_pOptionBar) m_pOptionBar->ForgetTool();
}

bool CToolPtToPtShape::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return CToolNodeEdit::OnSetCursor(pWnd, nHitTest, message);
}

void CToolPtToPtShape::OnLButtonDown(UINT nFlags, int x, int y) {
  VIVectorObject* pSelection = m_pContext->GetSelection(KActiveToolDocument());
  if (pSelection) {
    // An empty selection starts a shape even when none is pending, since there is no element to
    // extend. Freehand starts one at every press.
    if (pSelection->GetChildCount() == 0 || m_bNewShapePending || m_nShapeKind == kKindFreehand)
      StartNewShape(nFlags, x, y);
  }
  // A path set to segment type 4 is drawn like the Freehand kind; polygons and polylines are held
  // to straight lines whatever was chosen before.
  if (m_nShapeKind == kKindFreehand || (m_nShapeKind == kKindPath && m_nSegmentType == 4)) {
    m_nSegmentType = 4;
    m_nSegmentKind = 4;
  } else if (m_nShapeKind == kKindPolygon || m_nShapeKind == kKindPolyline) {
    m_nSegmentType = 0;
  }
  m_bPointToPoint = true;
  m_nFreehandStep = m_nShapeFreehandStep;
  m_bCurveFit = m_bShapeCurveFit;
  CToolNodeEdit::OnLButtonDown(nFlags, x, y);
  // Cleared only after the inherited press, so the following press extends this element instead of
  // starting another.
  m_bNewShapePending = false;
  if (m_pOptionBar) m_pOptionBar->AfterPress();
}

void CToolPtToPtShape::StartNewShape(UINT /*nFlags*/, int /*x*/, int /*y*/) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  if (!pDoc) return;
  // Path and Freehand both end up as a path element with a d attribute; the other two kinds keep
  // their nodes in points.
  const EVObjectType nType = m_nShapeKind == kKindPolyline  ? kTypePolyline
                             : m_nShapeKind == kKindPolygon ? kTypePolygon
                                                            : kTypePath;
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, nType);
  if (!element) return;
  // The outline attribute with an empty node list in drawing mode.
  const bool bPoints = nType != kTypePath;
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, bPoints ? kAttrPoints : kAttrD);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, bPoints ? CVectorPointsValue::kTypeId : CVectorDValue::kTypeId);
  if (!property || !value) return;
  auto* pNodes = new CVectorNodeCollection;
  pNodes->m_bDrawingMode = 1;
  TComPtr<VIVectorPointsValue> points;
  TComPtr<VIVectorDValue> d;
  points.QueryFrom(value.Get());
  d.QueryFrom(value.Get());
  if (bPoints && points) {
    points->SetNodes(pNodes);
  } else if (!bPoints && d) {
    d->SetNodes(pNodes);
  } else {
    // Neither value type took the node list, so it is still owned here and has to be freed.
    delete pNodes;
    return;
  }
  property->SetValue(value.Get());
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(element.Get());
  if (!properties) return;
  properties->AddProperty(property.Get(), 0);
  m_bDirectExecute = true;
  ApplyDefaultProperties(element.Get());
  auto* pCreate = new CCmdVectorObjectCreate(m_nToolId);
  pCreate->AddObject(element.Get());
  pCreate->SetParent(m_pContext->GetSelectionGroup(pDoc).Get());
  // Empty, it takes the group's user units as they are: its nodes come from the pointer
  // through its total transform, which is the group's.
  pCreate->m_bInParentSpace = true;
  m_pContext->DoCommand(pDoc, pCreate, true);
  // Works on the single selected element, so it has to come after the create command, which leaves
  // the new element selected.
  SetDrawingMode(2);
  if (m_pOptionBar) m_pOptionBar->AfterNewShape();
}

void CToolPtToPtShape::OnLButtonDblClk(UINT nFlags, int x, int y) {
  CToolNodeEdit::OnLButtonDblClk(nFlags, x, y);
  // The flag is set by the inherited handler, so it can only be read after that call.
  if (m_bDblClickUnhandled) EndShape();
}

void CToolPtToPtShape::OnLButtonUp(UINT nFlags, int x, int y) {
  if (m_nShapeKind == kKindFreehand) Deselect();
  CToolNodeEdit::OnLButtonUp(nFlags, x, y);
}

void CToolPtToPtShape::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    EndShape();
    return;
  }
  CToolNodeEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CToolPtToPtShape::SetShapeKind(int nKind) {
  // Runs even if the kind stays the same, and while the old kind is still set, so the bar is told
  // of the end before the change.
  EndShape();
  m_nShapeKind = nKind;
}

void CToolPtToPtShape::EndShape() {
  // With the flag set, the next press starts a new shape even if another element has been selected
  // in the meantime.
  m_bNewShapePending = true;
  Deselect();
  if (m_pOptionBar) m_pOptionBar->AfterEndShape();
}

void CToolPtToPtShape::Deselect() {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  VIVectorObject* pSelection = m_pContext->GetSelection(pDoc);
  // With nothing selected there is nothing to clear, and no command is issued.
  if (!pSelection || pSelection->GetChildCount() == 0) return;
  auto* pCommand = new CCmdVectorShapeSelect(ID_CMD_SELECT);
  pCommand->m_bRemove = true;
  pCommand->m_bAll = true;
  pCommand->m_bAdd = false;
  m_pContext->DoAction(pDoc, pCommand, true);
}

CToolPath::CToolPath(VToolContext* pContext) : CToolPtToPtShape(ID_TOOL_PATH, pContext) {
  // Ending a shape is part of this call, so constructing the tool also clears the current
  // selection.
  SetShapeKind(kKindPath);
  SetSegment(1, 4);
}

CToolPolygon::CToolPolygon(VToolContext* pContext) : CToolPtToPtShape(ID_TOOL_POLYGON, pContext) {
  SetShapeKind(kKindPolygon);
  SetSegment(0, 2);
}

CToolFreehand::CToolFreehand(VToolContext* pContext) : CToolPtToPtShape(ID_TOOL_FREEHAND, pContext) {
  SetShapeKind(kKindFreehand);
  SetSegment(4, 0);
}

void CToolFreehand::OnLButtonDown(UINT nFlags, int x, int y) {
  CToolPtToPtShape::OnLButtonDown(nFlags, x, y);
  // Must follow the press, which resets the pending flag; here it is set again and the stroke
  // deselected.
  EndShape();
}
