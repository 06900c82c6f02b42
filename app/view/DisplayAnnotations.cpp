#include "app/view/DisplayAnnotations.h"

#include <cmath>
#include <memory>

#include "platform/dc/CDC.h"

namespace {

std::unique_ptr<VSelectedShapeAnnotation> g_pSelection;
std::unique_ptr<VNodeEditAnnotation> g_pNodeEdit;
int g_nNodeEditCount = 0;
std::unique_ptr<VTextEditAnnotation> g_pTextEdit;

}  // namespace

void CTextEditAnnotation::Draw(VViewPort* /*pViewPort*/, CVectorKGDIRenderEngine* /*pEngine*/, CDC* pDC) {
  if (!pDC) return;
  const int nOld = pDC->SetROP2(R2_NOTXORPEN);
  const RECT rc{static_cast<LONG>(std::floor(m_textRect.left)), static_cast<LONG>(std::floor(m_textRect.top)),
                static_cast<LONG>(std::ceil(m_textRect.right)), static_cast<LONG>(std::ceil(m_textRect.bottom))};
  if (IsRectEmpty(&rc)) {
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
