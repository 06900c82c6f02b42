/*
 * Passes a view's calls on to its widgets in the order they were added, from a fixed array the
 * list owns. Layout, drawing and mouse calls go through ForVisible, which skips hidden widgets.
 * Attaching, zoom and lookup reach hidden ones too.
 */
#include "app/view/CKWidget.h"

CKWidgetList::~CKWidgetList() {
  for (int i = 0; i < m_nCount; ++i) {
    // Detach is virtual, so it runs before delete, while the derived widget is still whole.
    m_widgets[i]->Detach();
    delete m_widgets[i];
  }
}

template <typename F>
void CKWidgetList::ForVisible(F fn) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_widgets[i]->IsVisible()) fn(m_widgets[i]);
}

// A null pointer is refused too. Ids are not compared, so FindById returns the first of two equal
// ones.
bool CKWidgetList::Add(CKWidget* pWidget) {
  if (!pWidget || m_nCount >= kMaxWidgets) return false;
  m_widgets[m_nCount++] = pWidget;
  return true;
}

// Each view class's constructor calls this after adding its own widgets, so Attach can reach the
// same widget twice.
void CKWidgetList::AttachAll(CWnd* pOwner) {
  for (int i = 0; i < m_nCount; ++i) m_widgets[i]->Attach(pOwner);
}

CKWidget* CKWidgetList::FindById(int nId) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_widgets[i]->GetId() == nId) return m_widgets[i];
  return nullptr;
}

void CKWidgetList::GetExtent(SIZE* pSize) const {
  *pSize = SIZE{0, 0};
  ForVisible([pSize](CKWidget* p) {
    SIZE s;
    p->GetExtent(&s);
    pSize->cx += s.cx;
    pSize->cy += s.cy;
  });
}

void CKWidgetList::Layout(RECT& rc) {
  // Each widget cuts its margin off the same rectangle, so a later one sees what earlier ones
  // left.
  ForVisible([&rc](CKWidget* p) { p->Layout(rc); });
}

void CKWidgetList::SetZoom(double dZoom) {
  for (int i = 0; i < m_nCount; ++i) m_widgets[i]->SetZoom(dZoom);
}

void CKWidgetList::Draw(CDC* pDC, int nPass) {
  ForVisible([=](CKWidget* p) { p->Draw(pDC, nPass); });
}

bool CKWidgetList::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The first visible widget that returns true wins; later ones are not asked.
  for (int i = 0; i < m_nCount; ++i)
    if (m_widgets[i]->IsVisible() && m_widgets[i]->OnSetCursor(pWnd, nHitTest, message)) return true;
  return false;
}

bool CKWidgetList::IsAnyWidgetDragging() const {
  bool bAny = false;
  ForVisible([&bAny](CKWidget* p) { bAny = bAny || p->IsDragging(); });
  return bAny;
}

void CKWidgetList::OnMouseMove(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnMouseMove(f, x, y); }); }
void CKWidgetList::OnNcMouseMove(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnNcMouseMove(f, x, y); }); }
void CKWidgetList::OnLButtonDown(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnLButtonDown(f, x, y); }); }
void CKWidgetList::OnLButtonUp(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnLButtonUp(f, x, y); }); }
void CKWidgetList::OnRButtonDown(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnRButtonDown(f, x, y); }); }
void CKWidgetList::OnRButtonUp(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnRButtonUp(f, x, y); }); }
void CKWidgetList::OnLButtonDblClk(UINT f, int x, int y) { ForVisible([=](CKWidget* p) { p->OnLButtonDblClk(f, x, y); }); }
void CKWidgetList::OnSysColorChange() { ForVisible([](CKWidget* p) { p->OnSysColorChange(); }); }
