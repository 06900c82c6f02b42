#pragma once
// A context for drawing on a window outside its paint: over the window's backing bitmap,
// unclipped within the client area. When it goes away it presents the pixels it touched
// through the host, so exclusive-or feedback reaches the screen without a paint.

#include "platform/dc/CDC.h"

class CWnd;

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;
  // Presents what was touched so far now, and starts counting again.
  void Flush();

 private:
  CWnd* m_pWnd;  // not owned
};
