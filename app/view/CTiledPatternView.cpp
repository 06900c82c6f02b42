/*
 * Maps the client area onto a world of the same size, without the inherited layout's bars or zoom;
 * a null or empty rectangle leaves the view port as it was.
 */
#include "app/view/CTiledPatternView.h"

IMPLEMENT_DYNCREATE(CTiledPatternView, CSorvaleView)

void CTiledPatternView::RecalcLayout(const RECT* pClientRect) {
  if (!pClientRect || pClientRect->right <= pClientRect->left || pClientRect->bottom <= pClientRect->top) return;
  const ViewPort previous = m_viewPort;
  m_viewPort.client = m_viewPort.canvas = *pClientRect;
  m_viewPort.world = KMakeRect(0, 0, pClientRect->right - pClientRect->left, pClientRect->bottom - pClientRect->top);
  m_viewPort.UpdateScale();
  OnViewChanged(previous);
}

void CTiledPatternView::OnDraw(CDC* /*pDC*/) {}
