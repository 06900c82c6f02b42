/*
 * Forwards a tool's requests to the document or view passed with each call, so the context itself
 * keeps no state. Calls that use a document or view test it for null first and answer with an
 * empty result. The overlay calls take neither: they go to static slots, so every context reaches
 * the same overlays.
 */
#include "app/tools/VToolContext.h"

#include "app/commands/CCmdDocument.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "svgdecode/anim/CVectorAnimationManager.h"

CVectorKGDIRenderEngine* CToolContextSVG::GetRenderEngine(CSorvaleView* pView) { return pView ? pView->GetToolEngine() : nullptr; }

VIVectorObject* CToolContextSVG::GetRootElement(CSorvaleDoc* pDoc) { return pDoc ? pDoc->GetRoot() : nullptr; }

VIVectorObject* CToolContextSVG::GetSelection(CSorvaleDoc* pDoc) { return pDoc ? pDoc->GetSelection() : nullptr; }

TComPtr<VIVectorObject> CToolContextSVG::GetSelectionGroup(CSorvaleDoc* pDoc) {
  return pDoc ? pDoc->GetSelectionGroup() : TComPtr<VIVectorObject>{};
}

int CToolContextSVG::GetWorldToScreenMatrix(CSorvaleView* pView, CKMatrix3x3& m) {
  // The matrix is left untouched here, so a caller must check for 0 before using it.
  if (!pView) return 101;
  pView->GetWorldToScreenMatrix(m);
  return 0;
}

bool CToolContextSVG::DoCommand(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) {
  if (!pDoc) {
    // The caller has already given the command up, so it is deleted here or it would leak; false
    // therefore never means the caller may use it again.
    delete pCommand;
    return false;
  }
  return pDoc->DoCommand(pCommand, bRefresh);
}

bool CToolContextSVG::DoRegisteredCommand(CSorvaleDoc* pDoc, int nCommandId) {
  // The leading :: selects the free function; without it the member of the same name would hide it
  // and the call would not compile.
  return pDoc && ::DoRegisteredCommand(*pDoc, nCommandId);
}

bool CToolContextSVG::DoAction(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) {
  if (!pDoc) {
    // Same ownership rule as DoCommand: the pointer is dead after this call.
    delete pCommand;
    return false;
  }
  return pDoc->DoAction(pCommand, bRefresh);
}

void CToolContextSVG::SetSelectionAnnotation(VSelectedShapeAnnotation* p) { CAnnotationSlots::SetSelectionAnnotation(p); }
VSelectedShapeAnnotation* CToolContextSVG::TakeSelectionAnnotation() { return CAnnotationSlots::TakeSelectionAnnotation(); }
void CToolContextSVG::PushNodeEditAnnotation(VNodeEditAnnotation* p) { CAnnotationSlots::PushNodeEditAnnotation(p); }
VNodeEditAnnotation* CToolContextSVG::PopNodeEditAnnotation() { return CAnnotationSlots::PopNodeEditAnnotation(); }
void CToolContextSVG::SetTextEditAnnotation(VTextEditAnnotation* p) { CAnnotationSlots::SetTextEditAnnotation(p); }
VTextEditAnnotation* CToolContextSVG::TakeTextEditAnnotation() { return CAnnotationSlots::TakeTextEditAnnotation(); }

bool CToolContextSVG::IsAnimationRunning(CSorvaleDoc* pDoc) { return pDoc && pDoc->IsRecordingAnimation(); }

double CToolContextSVG::GetCurrentTime(CSorvaleDoc* pDoc) { return pDoc ? pDoc->GetAnimationManager().GetCurrentTime() : 0.0; }

void CToolContextSVG::SetAnimationValue(CSorvaleDoc* /*pDoc*/, double /*dValue*/) {}
