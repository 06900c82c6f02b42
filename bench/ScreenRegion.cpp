#include "ScreenRegion.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>

namespace {
// Set while the server is asked to attach our segment: a server that cannot reach it (another
// user, another IPC namespace) answers with an error that would otherwise end the process on
// the next round trip.
bool g_bAttachRefused = false;
int NoteAttachError(Display*, XErrorEvent*) {
  g_bAttachRefused = true;
  return 0;
}

// Asks the server to attach the segment and waits for its answer; false when it refused.
bool Attach(Display* pDisplay, XShmSegmentInfo& segment) {
  XSync(pDisplay, False);
  g_bAttachRefused = false;
  XErrorHandler previous = XSetErrorHandler(NoteAttachError);
  const bool bSent = XShmAttach(pDisplay, &segment) != 0;
  XSync(pDisplay, False);
  XSetErrorHandler(previous);
  return bSent && !g_bAttachRefused;
}
}  // namespace

CScreenRegion::CScreenRegion(Display* pDisplay, int x, int y, int w, int h)
    : m_pDisplay(pDisplay), m_x(x), m_y(y), m_nWidth(static_cast<unsigned>(w)), m_nHeight(static_cast<unsigned>(h)) {
  if (!XShmQueryExtension(pDisplay)) return;
  const int nScreen = DefaultScreen(pDisplay);
  m_pShared = XShmCreateImage(pDisplay, DefaultVisual(pDisplay, nScreen), static_cast<unsigned>(DefaultDepth(pDisplay, nScreen)),
                              ZPixmap, nullptr, &m_segment, m_nWidth, m_nHeight);
  if (!m_pShared) return;
  m_segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_pShared->bytes_per_line) * m_pShared->height, IPC_CREAT | 0600);
  m_segment.shmaddr = m_pShared->data = m_segment.shmid < 0 ? nullptr : static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
  m_segment.readOnly = False;
  if (m_segment.shmid >= 0) shmctl(m_segment.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  if (!m_pShared->data || m_pShared->data == reinterpret_cast<char*>(-1) || !Attach(pDisplay, m_segment)) {
    m_pShared->data = nullptr;
    XDestroyImage(m_pShared);
    m_pShared = nullptr;
  }
}

CScreenRegion::~CScreenRegion() {
  if (m_pPlain) XDestroyImage(m_pPlain);
  if (!m_pShared) return;
  XShmDetach(m_pDisplay, &m_segment);
  shmdt(m_segment.shmaddr);
  m_pShared->data = nullptr;
  XDestroyImage(m_pShared);
}

XImage* CScreenRegion::Read() {
  const Window root = DefaultRootWindow(m_pDisplay);
  if (m_pShared) return XShmGetImage(m_pDisplay, root, m_pShared, m_x, m_y, AllPlanes) ? m_pShared : nullptr;
  if (m_pPlain) XDestroyImage(m_pPlain);
  m_pPlain = XGetImage(m_pDisplay, root, m_x, m_y, m_nWidth, m_nHeight, AllPlanes, ZPixmap);
  return m_pPlain;
}
