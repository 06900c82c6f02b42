// Moves the pointer, presses buttons and types keys through the X server's XTEST extension, as
// a user would, from a process of its own. The arguments are a list of actions run in turn:
//   window TEXT SECONDS     wait for a mapped window whose name holds TEXT and for it to keep
//                           its place, raise it, give it the input focus and put the pointer
//                           over it
//   move X Y                put the pointer at the screen point (X, Y)
//   down B / up B           press / release pointer button B (1 left, 2 middle, 3 right)
//   click B                 press and release button B at once (two make a double click)
//   drag X1 Y1 X2 Y2 STEPS  press button 1 at (X1, Y1), move to (X2, Y2) in STEPS even moves
//                           with a short pause after each, release there
//   key CHORD               press and release a chord ("ctrl+z", "alt+h", "Return", "r")
//   hold CHORD MS           press a chord, keep it down MS milliseconds, release it
//   type TEXT               type each character of the UTF-8 text, whatever keyboard it needs:
//                           a spare key is bound to the character for its press and release,
//                           then unbound
//   wait MS                 pause
// Each action leaves the server time to deliver what it sent. Exit status 0 when everything was
// sent, 1 when a window did not show in time, 2 on a bad argument, 77 without a display or XTEST.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void Pause(int nMs) { std::this_thread::sleep_for(std::chrono::milliseconds(nMs)); }

// A window found in the tree may be gone by the next request (a tooltip or a popup closing):
// the request then fails and the walk goes on, instead of Xlib's default handler ending the
// process. Any other error still goes to that handler.
XErrorHandler s_pDefaultHandler = nullptr;
int IgnoreVanishedWindows(Display* pDisplay, XErrorEvent* pError) {
  if (pError->error_code == BadWindow || pError->error_code == BadDrawable) return 0;
  return s_pDefaultHandler ? s_pDefaultHandler(pDisplay, pError) : 0;
}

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

// The window's place on the screen and size; all zero when it cannot be read.
struct SPlace {
  int x = 0, y = 0;
  unsigned w = 0, h = 0;
  bool operator==(const SPlace&) const = default;
};
SPlace PlaceOf(Display* pDisplay, Window window) {
  SPlace place;
  XWindowAttributes attributes;
  Window child = 0;
  if (!XGetWindowAttributes(pDisplay, window, &attributes) ||
      !XTranslateCoordinates(pDisplay, window, DefaultRootWindow(pDisplay), 0, 0, &place.x, &place.y, &child))
    return {};
  place.w = static_cast<unsigned>(attributes.width);
  place.h = static_cast<unsigned>(attributes.height);
  return place;
}

// Whether the input focus is on the window or inside it.
bool HasFocus(Display* pDisplay, Window window) {
  Window focus = 0;
  int nRevert = 0;
  XGetInputFocus(pDisplay, &focus, &nRevert);
  while (focus && focus != PointerRoot && focus != window) {
    Window root = 0, parent = 0, *pChildren = nullptr;
    unsigned nChildren = 0;
    if (!XQueryTree(pDisplay, focus, &root, &parent, &pChildren, &nChildren)) return false;
    if (pChildren) XFree(pChildren);
    focus = parent == root ? 0 : parent;
  }
  return focus == window;
}

// Waits up to nSeconds for the window and for it to keep its place and size for half a second
// (it may still be laying itself out), then raises and focuses it with the pointer over it and
// waits for the focus to be there.
bool TakeWindow(Display* pDisplay, const std::string& strText, int nSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
  Window window = 0;
  while (!(window = FindWindow(pDisplay, DefaultRootWindow(pDisplay), strText))) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "FAILED: no window named \"%s\" showed\n", strText.c_str());
      return false;
    }
    Pause(100);
  }
  SPlace last = PlaceOf(pDisplay, window);
  for (int nSame = 0; nSame < 5 && std::chrono::steady_clock::now() < deadline;) {
    Pause(100);
    const SPlace now = PlaceOf(pDisplay, window);
    nSame = now == last && now.w > 0 ? nSame + 1 : 0;
    last = now;
  }
  XRaiseWindow(pDisplay, window);
  XWarpPointer(pDisplay, None, window, 0, 0, 0, 0, 40, 40);
  XSetInputFocus(pDisplay, window, RevertToParent, CurrentTime);
  XSync(pDisplay, False);
  // A window manager may hand the focus on a moment later, or keep it: the keys go on anyway.
  for (int n = 0; n < 100 && !HasFocus(pDisplay, window); ++n) Pause(50);
  return true;
}

void Move(Display* pDisplay, int x, int y) {
  XTestFakeMotionEvent(pDisplay, DefaultScreen(pDisplay), x, y, CurrentTime);
  XSync(pDisplay, False);
}

void Button(Display* pDisplay, int nButton, bool bDown) {
  XTestFakeButtonEvent(pDisplay, static_cast<unsigned>(nButton), bDown ? True : False, CurrentTime);
  XSync(pDisplay, False);
}

// False when a key of the chord has no code.
bool Chord(Display* pDisplay, const std::string& strChord, int nHoldMs = 0) {
  std::vector<KeyCode> keys;
  size_t nStart = 0;
  for (;;) {
    const size_t nEnd = strChord.find('+', nStart);
    std::string strKey = strChord.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    if (strKey == "alt") strKey = "Alt_L";
    else if (strKey == "ctrl") strKey = "Control_L";
    else if (strKey == "shift") strKey = "Shift_L";
    const KeySym sym = XStringToKeysym(strKey.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(pDisplay, sym);
    if (!code) {
      std::fprintf(stderr, "no key \"%s\"\n", strKey.c_str());
      return false;
    }
    keys.push_back(code);
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  for (KeyCode key : keys) XTestFakeKeyEvent(pDisplay, key, True, CurrentTime);
  if (nHoldMs > 0) {
    XSync(pDisplay, False);
    Pause(nHoldMs);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) XTestFakeKeyEvent(pDisplay, *it, False, CurrentTime);
  XSync(pDisplay, False);
  return true;
}

// The code points of UTF-8 text; empty when it is not UTF-8.
std::vector<char32_t> CodePoints(const std::string& strText) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < strText.size();) {
    const auto c = static_cast<unsigned char>(strText[i]);
    const int nMore = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (nMore < 0 || i + static_cast<size_t>(nMore) >= strText.size()) return {};
    char32_t ch = nMore == 0 ? c : c & (0x3F >> nMore);
    for (int k = 1; k <= nMore; ++k) {
      const auto d = static_cast<unsigned char>(strText[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) return {};
      ch = (ch << 6) | (d & 0x3F);
    }
    out.push_back(ch);
    i += static_cast<size_t>(nMore) + 1;
  }
  return out;
}

// Types one character as a keyboard that has it would. A key whose first symbol is the
// character's keysym (Latin-1 as it is, the rest at 0x1000000 above the code point) is pressed
// as it is; otherwise a key with no symbols is bound to that keysym first, and it stays bound.
// A binding given back after the key went out raced a busy program, which translates a key when
// it reads it: read after the binding was gone, the key made nothing. A key once bound is found
// again by the next character of its kind, so a screen's spare keys last. False when no key is
// free.
bool TypeCharacter(Display* pDisplay, char32_t ch) {
  const KeySym sym = ch <= 0xFF ? static_cast<KeySym>(ch) : static_cast<KeySym>(0x1000000 + ch);
  int nMin = 0, nMax = 0, nPerKey = 0;
  XDisplayKeycodes(pDisplay, &nMin, &nMax);
  KeySym* pMap = XGetKeyboardMapping(pDisplay, static_cast<KeyCode>(nMin), nMax - nMin + 1, &nPerKey);
  if (!pMap) return false;
  int nKey = 0, nSpare = 0;
  for (int code = nMax; code >= nMin && !nKey; --code) {
    const KeySym* pSyms = pMap + (code - nMin) * nPerKey;
    if (nPerKey > 0 && pSyms[0] == sym) nKey = code;
    bool bEmpty = true;
    for (int k = 0; k < nPerKey; ++k) bEmpty = bEmpty && pSyms[k] == NoSymbol;
    if (bEmpty && !nSpare) nSpare = code;
  }
  XFree(pMap);
  if (!nKey) {
    if (!nSpare) {
      std::fprintf(stderr, "no spare key to type U+%04X\n", static_cast<unsigned>(ch));
      return false;
    }
    KeySym bound[2] = {sym, sym};
    XChangeKeyboardMapping(pDisplay, nSpare, 2, bound, 1);
    XSync(pDisplay, False);
    nKey = nSpare;
  }
  const auto key = static_cast<KeyCode>(nKey);
  XTestFakeKeyEvent(pDisplay, key, True, CurrentTime);
  XTestFakeKeyEvent(pDisplay, key, False, CurrentTime);
  XSync(pDisplay, False);
  return true;
}

// The action's arguments as numbers; false when one is missing or not a number.
bool Numbers(char** argv, int argc, int n, int nCount, std::vector<int>& values) {
  values.clear();
  for (int i = 1; i <= nCount; ++i) {
    if (n + i >= argc) return false;
    char* pEnd = nullptr;
    const long v = std::strtol(argv[n + i], &pEnd, 10);
    if (pEnd == argv[n + i] || *pEnd) return false;
    values.push_back(static_cast<int>(v));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ACTION...  (window TEXT SECONDS | move X Y | down B | up B | click B | "
                         "drag X1 Y1 X2 Y2 STEPS | key CHORD | hold CHORD MS | type TEXT | wait MS)\n", argv[0]);
    return 2;
  }
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) {
    std::fprintf(stderr, "no X display: skipped\n");
    return 77;
  }
  s_pDefaultHandler = XSetErrorHandler(IgnoreVanishedWindows);
  int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
  if (!XTestQueryExtension(pDisplay, &nEvent, &nError, &nMajor, &nMinor)) {
    std::fprintf(stderr, "the X server has no XTEST extension: skipped\n");
    return 77;
  }
  int nStatus = 0;
  std::vector<int> v;
  for (int n = 1; n < argc && nStatus == 0;) {
    const std::string strAction = argv[n];
    if (strAction == "window" && n + 2 < argc) {
      if (!TakeWindow(pDisplay, argv[n + 1], std::atoi(argv[n + 2]))) nStatus = 1;
      n += 3;
    } else if (strAction == "move" && Numbers(argv, argc, n, 2, v)) {
      Move(pDisplay, v[0], v[1]);
      Pause(20);
      n += 3;
    } else if ((strAction == "down" || strAction == "up") && Numbers(argv, argc, n, 1, v)) {
      Button(pDisplay, v[0], strAction == "down");
      Pause(100);
      n += 2;
    } else if (strAction == "click" && Numbers(argv, argc, n, 1, v)) {
      Button(pDisplay, v[0], true);
      Pause(20);
      Button(pDisplay, v[0], false);
      Pause(60);
      n += 2;
    } else if (strAction == "drag" && Numbers(argv, argc, n, 5, v)) {
      const int nSteps = std::max(1, v[4]);
      Move(pDisplay, v[0], v[1]);
      Pause(100);
      Button(pDisplay, 1, true);
      Pause(150);
      for (int i = 1; i <= nSteps; ++i) {
        Move(pDisplay, v[0] + (v[2] - v[0]) * i / nSteps, v[1] + (v[3] - v[1]) * i / nSteps);
        Pause(30);
      }
      Pause(150);
      Button(pDisplay, 1, false);
      Pause(100);
      n += 6;
    } else if (strAction == "key" && n + 1 < argc) {
      if (!Chord(pDisplay, argv[n + 1])) nStatus = 2;
      Pause(300);
      n += 2;
    } else if (strAction == "hold" && n + 2 < argc && Numbers(argv, argc, n + 1, 1, v)) {
      if (!Chord(pDisplay, argv[n + 1], v[0])) nStatus = 2;
      Pause(300);
      n += 3;
    } else if (strAction == "type" && n + 1 < argc) {
      const std::vector<char32_t> text = CodePoints(argv[n + 1]);
      if (text.empty()) nStatus = 2;
      for (size_t i = 0; i < text.size() && nStatus == 0; ++i) {
        if (!TypeCharacter(pDisplay, text[i])) nStatus = 2;
        Pause(100);
      }
      Pause(200);
      n += 2;
    } else if (strAction == "wait" && Numbers(argv, argc, n, 1, v)) {
      Pause(v[0]);
      n += 2;
    } else {
      std::fprintf(stderr, "bad action at \"%s\"\n", argv[n]);
      nStatus = 2;
    }
  }
  XCloseDisplay(pDisplay);
  return nStatus;
}
