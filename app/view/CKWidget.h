#pragma once
// The decorations of a drawing view: widgets that own a margin strip of the view (the rulers)
// or draw over the canvas (grid, guides), receive the view's mouse messages and may set the
// cursor. A view holds up to 20 of them in a CKWidgetList, which owns them. Hidden widgets get
// no layout, drawing, cursor or mouse calls.

#include "platform/WinTypes.h"

class CDC;
class CWnd;

enum : int { kWidgetRulers = 1, kWidgetGrid = 2, kWidgetGuides = 3 };

class CKWidget {
 public:
  explicit CKWidget(int nId) : m_nId(nId) {}
  virtual ~CKWidget() = default;
  CKWidget(const CKWidget&) = delete;
  CKWidget& operator=(const CKWidget&) = delete;

  virtual void Attach(CWnd* pOwner) { m_pOwner = pOwner; }
  virtual void Detach() { m_pOwner = nullptr; }
  // The margin the widget takes from the view.
  virtual void GetExtent(SIZE* pSize) { *pSize = SIZE{0, 0}; }
  // Takes the widget's margin off the rectangle.
  virtual void Layout(RECT& /*remaining*/) {}
  virtual void Draw(CDC* /*pDC*/, int /*nPass*/) {}
  // The previous visibility.
  virtual bool SetVisible(bool bVisible) {
    const bool bOld = m_bVisible;
    m_bVisible = bVisible;
    return bOld;
  }
  virtual bool OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) { return false; }
  virtual void OnMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnNcMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnSysColorChange() {}

  int GetId() const { return m_nId; }
  bool IsVisible() const { return m_bVisible; }
  bool IsDragging() const { return m_bDragging; }
  double GetZoom() const { return m_dZoom; }
  void SetZoom(double dZoom) { m_dZoom = dZoom; }
  const RECT& GetArea() const { return m_area; }

 protected:
  bool m_bDragging = false;  // the widget runs a mouse drag of its own
  double m_dZoom = 0;        // the view's zoom, pushed by CKWidgetList::SetZoom
  int m_nId;
  int m_nDrawPass = 0;
  CWnd* m_pOwner = nullptr;  // not retained: the view owns the list
  RECT m_area{0, 0, 0, 0};   // the rectangle of the last Layout
  bool m_bVisible = true;
};

class CKWidgetList {
 public:
  static constexpr int kMaxWidgets = 20;

  CKWidgetList() = default;
  ~CKWidgetList();
  CKWidgetList(const CKWidgetList&) = delete;
  CKWidgetList& operator=(const CKWidgetList&) = delete;

  // Takes the widget; false (the caller keeps it) when 20 are listed already.
  bool Add(CKWidget* pWidget);
  void AttachAll(CWnd* pOwner);
  CKWidget* FindById(int nId) const;
  int GetCount() const { return m_nCount; }
  // The sums of the visible widgets' widths and heights.
  virtual void GetExtent(SIZE* pSize) const;
  void Layout(RECT& rc);
  // Every widget, visible or not.
  void SetZoom(double dZoom);
  void Draw(CDC* pDC, int nPass);
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  bool IsAnyWidgetDragging() const;
  void OnMouseMove(UINT nFlags, int x, int y);
  void OnNcMouseMove(UINT nFlags, int x, int y);
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  void OnRButtonDown(UINT nFlags, int x, int y);
  void OnRButtonUp(UINT nFlags, int x, int y);
  void OnLButtonDblClk(UINT nFlags, int x, int y);
  void OnSysColorChange();

 private:
  template <typename F>
  void ForVisible(F fn) const;
  int m_nCount = 0;
  CKWidget* m_widgets[kMaxWidgets] = {};
};
