#pragma once
// A rectangle of the X screen read back from the server: through shared memory where the
// server offers it (polling then costs the server a copy into our segment rather than a reply
// of the whole picture), a plain read-back otherwise.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

class CScreenRegion {
 public:
  // The rectangle (x, y, w, h) of the root window of the display's default screen.
  CScreenRegion(Display* pDisplay, int x, int y, int w, int h);
  ~CScreenRegion();
  CScreenRegion(const CScreenRegion&) = delete;
  CScreenRegion& operator=(const CScreenRegion&) = delete;

  // Reads the rectangle again; null when the server refused. The image stays valid until the
  // next Read or the end of this object.
  XImage* Read();

 private:
  Display* m_pDisplay;
  int m_x, m_y;
  unsigned m_nWidth, m_nHeight;
  XShmSegmentInfo m_segment{};
  XImage* m_pShared = nullptr;
  XImage* m_pPlain = nullptr;
};
