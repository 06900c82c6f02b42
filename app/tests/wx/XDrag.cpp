// Drags with the first mouse button through the X server, as a user would, from another
// process than the program under test: the pointer goes to the first point, the button is
// pressed, the pointer moves in steps to the second point and the button is released, with a
// short pause after each event. Coordinates are the screen's.
// Exit status 0 when the drag was sent, 77 without a display or XTEST.
// Usage: sorvale_xdrag X1 Y1 X2 Y2

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s X1 Y1 X2 Y2\n", argv[0]);
    return 2;
  }
  const int x1 = std::atoi(argv[1]), y1 = std::atoi(argv[2]), x2 = std::atoi(argv[3]), y2 = std::atoi(argv[4]);
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) {
    std::fprintf(stderr, "no X display: skipped\n");
    return 77;
  }
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!XTestQueryExtension(pDisplay, &nEvent, &nError, &nMajor, &nMinor)) {
    std::fprintf(stderr, "the X server has no XTEST extension: skipped\n");
    XCloseDisplay(pDisplay);
    return 77;
  }
  const int nScreen = DefaultScreen(pDisplay);
  XTestFakeMotionEvent(pDisplay, nScreen, x1, y1, CurrentTime);
  XSync(pDisplay, False);
  Pause();
  XTestFakeButtonEvent(pDisplay, 1, True, CurrentTime);
  XSync(pDisplay, False);
  Pause();
  constexpr int kSteps = 8;
  for (int n = 1; n <= kSteps; ++n) {
    XTestFakeMotionEvent(pDisplay, nScreen, x1 + (x2 - x1) * n / kSteps, y1 + (y2 - y1) * n / kSteps, CurrentTime);
    XSync(pDisplay, False);
    Pause();
  }
  XTestFakeButtonEvent(pDisplay, 1, False, CurrentTime);
  XSync(pDisplay, False);
  Pause();
  XCloseDisplay(pDisplay);
  return 0;
}
