#pragma once
// The context a window's OnPaint draws with: over the window's backing bitmap, clipped to the
// invalid rectangle, which it validates at once (so what is invalidated during the paint is
// painted again). When it goes away it presents the painted rectangle through the host.

#include "platform/dc/CDC.h"

class CWnd;

struct PAINTSTRUCT {
  RECT rcPaint;  // client pixels
  BOOL fErase;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{{0, 0, 0, 0}, FALSE};

 private:
  CWnd* m_pWnd;  // not owned
};
