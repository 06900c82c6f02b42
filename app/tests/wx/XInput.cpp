// Types keys into another program's window through the X server, as a user would: waits for a
// mapped top-level window whose name holds the given text, gives it the input focus and puts
// the pointer over it, then presses each key chord in turn ("alt+h", "r", ...), a short pause
// after each. Exit status 0 when the keys were sent, 1 when no such window showed in time, 77
// without a display.
// Usage: sorvale_type_keys NAME-TEXT SECONDS CHORD...

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

bool NameHolds(Display* pDisplay, Window window, const std::string& strText) {
  char* pszName = nullptr;
  bool bHolds = false;
  if (XFetchName(pDisplay, window, &pszName) && pszName) {
    bHolds = std::string(pszName).find(strText) != std::string::npos;
    XFree(pszName);
  }
  return bHolds;
}

// The first viewable window below root (depth first) whose name holds the text; 0 when none.
Window FindWindow(Display* pDisplay, Window parent, const std::string& strText) {
  Window root = 0, up = 0, *pChildren = nullptr;
  unsigned nChildren = 0;
  if (!XQueryTree(pDisplay, parent, &root, &up, &pChildren, &nChildren)) return 0;
  Window found = 0;
  for (unsigned n = 0; n < nChildren && !found; ++n) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(pDisplay, pChildren[n], &attributes) || attributes.map_state != IsViewable) continue;
    if (NameHolds(pDisplay, pChildren[n], strText)) found = pChildren[n];
    else found = FindWindow(pDisplay, pChildren[n], strText);
  }
  if (pChildren) XFree(pChildren);
  return found;
}

void Press(Display* pDisplay, const std::string& strChord) {
  std::vector<KeyCode> keys;
  size_t nStart = 0;
  while (nStart <= strChord.size()) {
    const size_t nEnd = strChord.find('+', nStart);
    std::string strKey = strChord.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    if (strKey == "alt") strKey = "Alt_L";
    else if (strKey == "ctrl") strKey = "Control_L";
    else if (strKey == "shift") strKey = "Shift_L";
    if (const KeySym sym = XStringToKeysym(strKey.c_str()); sym != NoSymbol) keys.push_back(XKeysymToKeycode(pDisplay, sym));
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  for (KeyCode key : keys) XTestFakeKeyEvent(pDisplay, key, True, CurrentTime);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) XTestFakeKeyEvent(pDisplay, *it, False, CurrentTime);
  XSync(pDisplay, False);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NAME-TEXT SECONDS CHORD...\n", argv[0]);
    return 2;
  }
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) {
    std::fprintf(stderr, "no X display: skipped\n");
    return 77;
  }
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!XTestQueryExtension(pDisplay, &nEvent, &nError, &nMajor, &nMinor)) {
    std::fprintf(stderr, "the X server has no XTEST extension: skipped\n");
    return 77;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
  Window window = 0;
  while (!(window = FindWindow(pDisplay, DefaultRootWindow(pDisplay), argv[1]))) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "FAILED: no window named \"%s\" showed\n", argv[1]);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // The window may still be laying itself out.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  XRaiseWindow(pDisplay, window);
  XWarpPointer(pDisplay, None, window, 0, 0, 0, 0, 40, 40);
  XSetInputFocus(pDisplay, window, RevertToParent, CurrentTime);
  XSync(pDisplay, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int n = 3; n < argc; ++n) {
    Press(pDisplay, argv[n]);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  XCloseDisplay(pDisplay);
  return 0;
}
