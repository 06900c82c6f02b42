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
#include <signal.h>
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

#include "ScreenRegion.h"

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

// Whether the screen now shows the run of the colour.
bool Shows(CScreenRegion& screen, unsigned long colour, int nRun) {
  XImage* pImage = screen.Read();
  return pImage && HasRun(pImage, colour, nRun);
}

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
  auto pScreen = std::make_unique<CScreenRegion>(pDisplay, 0, 0, attributes.width, attributes.height);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[4], nullptr, nullptr, argv + 4, environ) != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[4]);
    return 2;
  }
  double dSeconds = -1, dCpu = -1;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    const bool bShown = Shows(*pScreen, colour, nRun);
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
  pScreen.reset();
  XCloseDisplay(pDisplay);
  if (dSeconds < 0) {
    std::fprintf(stderr, "startup_probe: the marker did not show\n");
    return 1;
  }
  std::printf("%.3f %.3f\n", dSeconds, dCpu);
  return 0;
}
