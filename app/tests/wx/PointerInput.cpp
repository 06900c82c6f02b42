// Moves the pointer through the X server's XTEST extension, as a person's mouse does, and
// with "click" presses and releases the left button there. Run from outside the program under
// test, so its input arrives as any other.
// Exit status 0 when sent, 77 without a display or XTEST, 2 on bad arguments.
// Usage: sorvale_pointer X Y [click]   (screen pixels)

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3 || (argc == 4 && std::strcmp(argv[3], "click") != 0) || argc > 4) {
    std::fprintf(stderr, "usage: %s X Y [click]\n", argv[0]);
    return 2;
  }
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) return 77;
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!XTestQueryExtension(pDisplay, &nEvent, &nError, &nMajor, &nMinor)) {
    XCloseDisplay(pDisplay);
    return 77;
  }
  XTestFakeMotionEvent(pDisplay, -1, std::atoi(argv[1]), std::atoi(argv[2]), CurrentTime);
  XSync(pDisplay, False);
  if (argc == 4) {
    XTestFakeButtonEvent(pDisplay, 1, True, 50);
    XTestFakeButtonEvent(pDisplay, 1, False, 80);
  }
  XSync(pDisplay, False);
  XCloseDisplay(pDisplay);
  return 0;
}
