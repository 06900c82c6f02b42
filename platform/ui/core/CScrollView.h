#pragma once
// A view that scrolls a document area larger than its client area with the window's own scroll
// bars, in pixels (MM_TEXT): a bar shows while the total size passes the client size, the
// position stays within total - client, and OnPrepareDC moves the origin by the position.

#include "platform/ui/core/CView.h"

enum : int { MM_TEXT = 1 };

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  // A zero page or line size takes a tenth (line) or the whole client extent (page).
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage = SIZE{0, 0}, SIZE sizeLine = SIZE{0, 0});
  SIZE GetTotalSize() const { return m_totalDev; }
  POINT GetScrollPosition() const { return m_pos; }
  // Moves to the point, clamped to the scrollable range.
  void ScrollToPosition(POINT pt);
  // Scrolls by the amounts (clamped); FALSE when nothing moved.
  virtual BOOL OnScrollBy(SIZE sizeScroll, BOOL bDoScroll = TRUE);
  void OnPrepareDC(CDC* pDC) override;

 protected:
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  // Shows, hides and sets both bars from the sizes and the position.
  void UpdateBars();

 private:
  int Step(int nBar, UINT nSBCode, UINT nPos) const;
  SIZE Limit() const;

  int m_nMapMode = MM_TEXT;
  SIZE m_totalDev{0, 0};
  SIZE m_pageDev{0, 0};
  SIZE m_lineDev{0, 0};
  POINT m_pos{0, 0};
  bool m_bInUpdate = false;
};
