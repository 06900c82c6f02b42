#pragma once
// The lower pane of a pattern window: a drawing view whose world is its client area at one unit
// per pixel (origin at the top-left corner), laid out only by size changes, without widgets or
// scroll bars. It paints nothing of its own.

#include "app/view/CSorvaleView.h"

class CTiledPatternView : public CSorvaleView {
  DECLARE_DYNCREATE(CTiledPatternView)
 public:
  void RecalcLayout(const RECT* pClientRect) override;
  void OnDraw(CDC* pDC) override;
};
