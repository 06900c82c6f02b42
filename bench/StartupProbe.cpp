// Time to the first frame of a program on the X server: starts the command and reads the
// screen back every few milliseconds until a row holds a run of pixels of the marker colour,
// then prints the seconds since the start, ends the program and waits for it.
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

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[4], nullptr, nullptr, argv + 4, environ) != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[4]);
    return 2;
  }
  double dSeconds = -1;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    XImage* pImage = XGetImage(pDisplay, root, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    const bool bShown = pImage && HasRun(pImage, colour, nRun);
    if (pImage) XDestroyImage(pImage);
    if (bShown) {
      dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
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
  XCloseDisplay(pDisplay);
  if (dSeconds < 0) {
    std::fprintf(stderr, "startup_probe: the marker did not show\n");
    return 1;
  }
  std::printf("%.3f\n", dSeconds);
  return 0;
}
