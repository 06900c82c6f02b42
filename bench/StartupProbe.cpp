// Time to the first frame of a program on the X server: starts the command and reads the
// screen back every few milliseconds until a row holds a run of pixels of the marker colour,
// then prints the seconds since the start and the CPU seconds the program had used by then
// (user and system, all its threads: a figure the machine's load disturbs far less), ends the
// program and waits for it.
//
//   startup_probe RRGGBB RUN -- COMMAND ARGS...
//
// RUN is the number of adjacent marker pixels that count as shown. Exit status 0 when the
// marker showed within 60 s, 1 when it did not, 2 for bad arguments or no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

extern char** environ;

namespace {

// Whether a row of the image holds nRun adjacent pixels of the colour.
bool HasRun(XImage* pImage, unsigned long colour, int nRun) {
  const bool bDirect = pImage->bits_per_pixel == 32 && pImage->byte_order == LSBFirst;
  for (int y = 0; y < pImage->height; ++y) {
    const auto* pRow = reinterpret_cast<const std::uint32_t*>(pImage->data + static_cast<long>(y) * pImage->bytes_per_line);
    int n = 0;
    for (int x = 0; x < pImage->width; ++x) {
      const unsigned long pixel = bDirect ? pRow[x] : XGetPixel(pImage, x, y);
      if ((pixel & 0xFFFFFF) != colour) n = 0;
      else if (++n >= nRun) return true;
    }
  }
  return false;
}

// The screen read back through shared memory where the server offers it, so that polling
// costs the server a copy into our segment rather than a 5 MB reply every few milliseconds
// (which would slow the program being measured); a plain read-back otherwise.
class CScreenReader {
 public:
  CScreenReader(Display* pDisplay, Window root, const XWindowAttributes& attributes)
      : m_pDisplay(pDisplay), m_root(root), m_nWidth(static_cast<unsigned>(attributes.width)),
        m_nHeight(static_cast<unsigned>(attributes.height)) {
    if (!XShmQueryExtension(pDisplay)) return;
    m_pImage = XShmCreateImage(pDisplay, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                               &m_segment, m_nWidth, m_nHeight);
    if (!m_pImage) return;
    m_segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_pImage->bytes_per_line) * m_pImage->height, IPC_CREAT | 0600);
    m_segment.shmaddr = m_pImage->data = m_segment.shmid < 0 ? nullptr : static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    m_segment.readOnly = False;
    if (m_segment.shmid >= 0) shmctl(m_segment.shmid, IPC_RMID, nullptr);  // gone once both sides detach
    if (!m_pImage->data || m_pImage->data == reinterpret_cast<char*>(-1) || !XShmAttach(pDisplay, &m_segment)) {
      m_pImage->data = nullptr;
      XDestroyImage(m_pImage);
      m_pImage = nullptr;
    }
  }
  ~CScreenReader() {
    if (!m_pImage) return;
    XShmDetach(m_pDisplay, &m_segment);
    shmdt(m_segment.shmaddr);
    m_pImage->data = nullptr;
    XDestroyImage(m_pImage);
  }
  // Whether the screen now shows the run of the colour.
  bool Shows(unsigned long colour, int nRun) {
    if (m_pImage) return XShmGetImage(m_pDisplay, m_root, m_pImage, 0, 0, AllPlanes) && HasRun(m_pImage, colour, nRun);
    XImage* pImage = XGetImage(m_pDisplay, m_root, 0, 0, m_nWidth, m_nHeight, AllPlanes, ZPixmap);
    const bool bShown = pImage && HasRun(pImage, colour, nRun);
    if (pImage) XDestroyImage(pImage);
    return bShown;
  }

 private:
  Display* m_pDisplay;
  Window m_root;
  unsigned m_nWidth, m_nHeight;
  XShmSegmentInfo m_segment{};
  XImage* m_pImage = nullptr;
};

// The CPU seconds the process has used so far; -1 when they cannot be read.
double CpuSeconds(pid_t pid) {
  char szPath[64];
  std::snprintf(szPath, sizeof szPath, "/proc/%d/stat", static_cast<int>(pid));
  FILE* pFile = std::fopen(szPath, "r");
  if (!pFile) return -1;
  char szLine[1024] = {};
  const bool bRead = std::fgets(szLine, sizeof szLine, pFile) != nullptr;
  std::fclose(pFile);
  // The fields after the command name (which may hold spaces) end in ')'; utime and stime are
  // the 14th and 15th fields, the 12th and 13th after it.
  const char* pEnd = bRead ? std::strrchr(szLine, ')') : nullptr;
  unsigned long nUser = 0, nSystem = 0;
  if (!pEnd || std::sscanf(pEnd + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &nUser, &nSystem) != 2)
    return -1;
  return static_cast<double>(nUser + nSystem) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: startup_probe RRGGBB RUN -- COMMAND ARGS...\n");
    return 2;
  }
  const unsigned long colour = std::strtoul(argv[1], nullptr, 16);
  const int nRun = std::atoi(argv[2]);
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay || nRun <= 0) {
    std::fprintf(stderr, "startup_probe: no display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(pDisplay);
  XWindowAttributes attributes;
  XGetWindowAttributes(pDisplay, root, &attributes);
  auto pReader = std::make_unique<CScreenReader>(pDisplay, root, attributes);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[4], nullptr, nullptr, argv + 4, environ) != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[4]);
    return 2;
  }
  double dSeconds = -1, dCpu = -1;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    const bool bShown = pReader->Shows(colour, nRun);
    if (bShown) {
      dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      dCpu = CpuSeconds(pid);
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = 0;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  pReader.reset();
  XCloseDisplay(pDisplay);
  if (dSeconds < 0) {
    std::fprintf(stderr, "startup_probe: the marker did not show\n");
    return 1;
  }
  std::printf("%.3f %.3f\n", dSeconds, dCpu);
  return 0;
}
