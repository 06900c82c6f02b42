/*
 * Draws the overlays over a painted document and owns the installed one of each kind. The
 * selection and node overlays go through DrawOutline, which lends the engine a DC for one outline
 * pass; the text overlay draws on the DC itself, from the rectangle and caret set beforehand.
 * CAnnotationSlots takes ownership on Set and Push, gives it up on Take and the last Pop, and only
 * lends through Get.
 */
#include "app/view/DisplayAnnotations.h"

#include <cmath>
#include <memory>

#include "app/view/VViewPort.h"
#include "platform/dc/CDC.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace {

std::unique_ptr<VSelectedShapeAnnotation> g_pSelection;
std::unique_ptr<VNodeEditAnnotation> g_pNodeEdit;
int g_nNodeEditCount = 0;
std::unique_ptr<VTextEditAnnotation> g_pTextEdit;

// Draws the element's outline in exclusive-or on the DC (render mode 2, nodes with bNodes).
void DrawOutline(CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pElement, bool bNodes) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  if (!render || !pEngine) return;
  // The engine's previous outline DC goes back after the pass, so the engine does not keep pDC
  // beyond this call.
  CDC* pOld = pEngine->GetOutlineDC();
  pEngine->SetOutlineDC(pDC);
  render->RenderInMode(pEngine, 2, bNodes ? 1 : 0);
  pEngine->SetOutlineDC(pOld);
}

}  // namespace

void CSelectionAnnotation::Draw(VViewPort* pViewPort, CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) {
  if (!pSelection) return;
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pSelection);
  if (select) {
    const int nMode = select->GetHandleMode();
    // The mode belongs to the selection, so it is changed for this draw alone.
    if (!m_bShowHandles) select->SetHandleMode(0);
    select->DrawSelectionHandles(pViewPort, pDC, pEngine);
    if (!m_bShowHandles) select->SetHandleMode(nMode);
  }
  if (!pEngine || !pViewPort) return;
  CKMatrix3x3 toScreen;
  pViewPort->GetWorldToScreenMatrix(toScreen);
  CVectorMatrixStack* pStack = pEngine->GetWorld() ? &pEngine->GetWorld()->GetMatrixStack() : nullptr;
  // Maps the outline to screen pixels; the pop below must match, or later drawing stays mapped.
  if (pStack) pStack->Push(toScreen);
  DrawOutline(pEngine, pDC, pSelection, false);
  if (pStack) pStack->Pop();
}

void CNodeEditAnnotation::Draw(CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) {
  if (!m_bShown || !pSelection || pSelection->GetChildCount() == 0) return;
  DrawOutline(pEngine, pDC, pSelection, pSelection->GetChildCount() == 1);
}

namespace {

RECT OutwardPixels(const CKRect& rc) {
  return RECT{static_cast<LONG>(std::floor(rc.left)), static_cast<LONG>(std::floor(rc.top)), static_cast<LONG>(std::ceil(rc.right)),
              static_cast<LONG>(std::ceil(rc.bottom))};
}

}  // namespace

// A text rectangle from y 10.2 to 20.5 rounds to 10 .. 21, so a caret at (5, 30) covers rows 19 to
// 29: y is the exclusive lower end, as LineTo leaves out its end point.
RECT VTextEditAnnotation::GetCaretLine() const {
  const RECT rc = OutwardPixels(m_textRect);
  if (IsRectEmpty(&rc) || m_nCaretX < 0) return RECT{0, 0, 0, 0};
  return RECT{m_nCaretX, m_nCaretY - (rc.bottom - rc.top), m_nCaretX + 1, m_nCaretY};
}

void CTextEditAnnotation::Draw(VViewPort* /*pViewPort*/, CVectorKGDIRenderEngine* /*pEngine*/, CDC* pDC) {
  if (!pDC) return;
  const int nOld = pDC->SetROP2(R2_NOTXORPEN);
  const RECT rc = OutwardPixels(m_textRect);
  if (IsRectEmpty(&rc)) {
    // The caret stays hidden for GetCaretLine until SetCaret gives it a new place.
    m_nCaretX = m_nCaretY = -1;
  } else {
    pDC->MoveTo(m_nCaretX, m_nCaretY - (rc.bottom - rc.top));
    pDC->LineTo(m_nCaretX, m_nCaretY);
  }
  if (m_bHasSelection) pDC->InvertRect(&m_selectionRect);
  pDC->SetROP2(nOld);
}

void CAnnotationSlots::SetSelectionAnnotation(VSelectedShapeAnnotation* p) { g_pSelection.reset(p); }
VSelectedShapeAnnotation* CAnnotationSlots::TakeSelectionAnnotation() { return g_pSelection.release(); }

void CAnnotationSlots::PushNodeEditAnnotation(VNodeEditAnnotation* p) {
  ++g_nNodeEditCount;
  g_pNodeEdit.reset(p);
}

// After two pushes the first pop gives null and the second the annotation pushed last. An extra
// pop takes the count to -1; setting it to 0 keeps later pushes and pops paired.
VNodeEditAnnotation* CAnnotationSlots::PopNodeEditAnnotation() {
  --g_nNodeEditCount;
  if (g_nNodeEditCount > 0) return nullptr;
  g_nNodeEditCount = 0;
  return g_pNodeEdit.release();
}

void CAnnotationSlots::SetTextEditAnnotation(VTextEditAnnotation* p) { g_pTextEdit.reset(p); }
VTextEditAnnotation* CAnnotationSlots::TakeTextEditAnnotation() { return g_pTextEdit.release(); }

VSelectedShapeAnnotation* CAnnotationSlots::GetSelectionAnnotation() { return g_pSelection.get(); }
VNodeEditAnnotation* CAnnotationSlots::GetNodeEditAnnotation() { return g_pNodeEdit.get(); }
VTextEditAnnotation* CAnnotationSlots::GetTextEditAnnotation() { return g_pTextEdit.get(); }

void CAnnotationSlots::Clear() {
  g_pSelection.reset();
  g_pNodeEdit.reset();
  g_nNodeEditCount = 0;
  g_pTextEdit.reset();
}
