/*
 * Drives a running program from a helper process that sends pointer and key input, and compares
 * what the X server shows with the bitmaps the windows draw into. Steps are chained by callbacks:
 * SendInput and WaitFor poll from toolkit timers, so the event loop keeps running, and each hands
 * its outcome to a function that may start the next step. A failed check only prints and raises
 * one shared counter, from which RunWindowTest makes the exit status once the program has ended.
 * The lookups of menus, dialogs and tabs mostly serve to turn widgets into screen points for the
 * helper.
 */
#include "ScreenCheck.h"
#include "app/shell/CMainFrame.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"

#include <fstream>
#include <iterator>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <thread>
#include <vector>

// Xlib's macros come last: they would rename words of the toolkit's headers.
#include <gdk/gdkx.h>

// POSIX leaves this declaration to the program. SendInput passes it on, so the helper gets the
// program's environment, DISPLAY included when it is set.
extern char** environ;

namespace {

// A plain int is enough because the watchdog thread in RunWindowTest prints its own line and exits
// without calling Check.
int g_nFailures = 0;

}  // namespace

void Check(bool bOk, const std::string& strWhat) {
  if (bOk) return;
  ++g_nFailures;
  std::fprintf(stderr, "FAILED: %s\n", strWhat.c_str());
}

int CheckFailures() { return g_nFailures; }

std::vector<COLORREF> ReadScreen(CWnd* pWnd) {
  CDib32* pDib = pWnd ? pWnd->GetBackingDib() : nullptr;
  wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
  // An empty vector is the sign of failure that callers test for; an empty bitmap is turned away
  // here too, so a successful read holds at least one pixel.
  if (!pDib || pDib->IsEmpty() || !pNative) return {};
  const int w = pDib->GetWidth(), h = pDib->GetHeight();
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(pNative->GTKGetDrawingWindow(), 0, 0, w, h);
  if (!pPixbuf) return {};
  const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
  const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
  std::vector<COLORREF> screen;
  screen.reserve(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows may be padded, so a row starts at a multiple of the stride, not of w * nChannels.
      // With a width of 5, 3 channels and a stride of 16, pixel (2, 1) starts at byte 16 + 6 = 22.
      const guchar* p = pPixels + y * nStride + x * nChannels;
      screen.push_back(RGB(p[0], p[1], p[2]));
    }
  // The pixbuf is the caller's to release, and pPixels points into it, so this comes after the
  // last pixel is copied.
  g_object_unref(pPixbuf);
  return screen;
}

namespace {

// Searches depth first, the window itself before its children. pWindow must not be null.
wxPreviewCanvas* FindPreviewCanvas(wxWindow* pWindow) {
  if (auto* pCanvas = dynamic_cast<wxPreviewCanvas*>(pWindow)) return pCanvas;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (wxPreviewCanvas* pCanvas = FindPreviewCanvas(pChild)) return pCanvas;
  return nullptr;
}

}  // namespace

wxFrame* ShownPrintPreview(int& nWhite, int& nRed) {
  nWhite = nRed = 0;
  for (wxWindow* pTop : wxTopLevelWindows) {
    auto* pFrame = dynamic_cast<wxPreviewFrame*>(pTop);
    // The first shown preview frame settles the answer: from here on each path returns, and later
    // top-level windows are not looked at.
    if (!pFrame || !pFrame->IsShown()) continue;
    wxWindow* pCanvas = FindPreviewCanvas(pFrame);
    if (!pCanvas || !pCanvas->GTKGetDrawingWindow()) return nullptr;
    const wxSize size = pCanvas->GetClientSize();
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(pCanvas->GTKGetDrawingWindow(), 0, 0, size.x, size.y);
    if (!pPixbuf) return nullptr;
    const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const guchar* p = pPixels + y * nStride + x * nChannels;
        // A pixel falls under one of the two tests at most. (230, 40, 40) counts as red and (255,
        // 255, 255) as white, while (254, 255, 255) or the pink edge of a smoothed red line counts
        // as neither.
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++nWhite;
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++nRed;
      }
    g_object_unref(pPixbuf);
    return pFrame;
  }
  return nullptr;
}

int CountScreenDifferences(CWnd* pWnd, int nReport) {
  const std::vector<COLORREF> screen = ReadScreen(pWnd);
  if (screen.empty()) return -1;
  // A read-back that is not empty proves that the window and its bitmap exist, so neither is
  // tested for null again.
  CDib32* pDib = pWnd->GetBackingDib();
  const int w = pDib->GetWidth(), h = pDib->GetHeight();
  int nDiffer = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF onScreen = screen[size_t(y) * size_t(w) + size_t(x)];
      if (onScreen == pDib->GetPixel(x, y)) continue;
      // Counting goes on past nReport, which limits only the printing; with nReport 0 nothing is
      // printed. COLORREF keeps red in its lowest byte, so pure red prints as 0000FF.
      if (++nDiffer <= nReport)
        std::fprintf(stderr, "  at (%d, %d) the screen has %06X, the bitmap %06X\n", x, y,
                     static_cast<unsigned>(onScreen), static_cast<unsigned>(pDib->GetPixel(x, y)));
    }
  return nDiffer;
}

COLORREF CanvasOnScreen(CSorvaleView* pView, int x, int y) {
  const std::vector<COLORREF> screen = ReadScreen(pView);
  CDib32* pDib = pView->GetBackingDib();
  // x and y are in the drawing's coordinates, while the read-back is indexed by client pixels, so
  // the view's own mapping comes between.
  const POINT pt = pView->WorldToClientPoint(x, y);
  // The bounds must be tested before indexing, as the pixels lie in one run: x = -1 in row 1 would
  // give the last pixel of row 0.
  if (screen.empty() || !pDib || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight())
    return CLR_INVALID;
  return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
}

namespace {

// Timers of helpers and waits that have ended, kept until the next one starts: a timer is not deleted
// from its own handler.
std::vector<std::shared_ptr<wxTimer>> g_endedInputTimers;
// Helpers started and not yet reaped.
std::vector<pid_t> g_runningHelpers;

}  // namespace

void ReapInputHelpers() {
  // One deadline serves all the helpers together, so several that hang do not add up to several
  // times ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const pid_t pid : g_runningHelpers) {
    // With WNOHANG waitpid answers 0 while the child still runs, and its pid once it has ended and
    // been collected. Sleeping between the calls is acceptable here because the event loop is
    // over.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        Check(false, "the input helper ended with the program");
        kill(pid, SIGKILL);
        // This wait may block, since SIGKILL cannot be caught or ignored. It collects the killed
        // child, which would otherwise remain as a zombie.
        waitpid(pid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  g_runningHelpers.clear();
}

void SendInput(const std::vector<std::string>& actions, std::function<void(bool)> then) {
  // Deletes the timers of steps that are over. The timer whose handler may be calling this
  // function is not among them, because it enters the list only after its callback has returned.
  g_endedInputTimers.clear();
  std::vector<std::string> words{SORVALE_XINPUT};
  words.insert(words.end(), actions.begin(), actions.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change between here and the spawn.
  // The list has to end with a null pointer.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] is used as a path, with no search through PATH. On failure then(false) runs before
  // SendInput returns, not from a timer as in the other cases.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    Check(false, "the input helper starts");
    if (then) then(false);
    return;
  }
  g_runningHelpers.push_back(pid);
  // Polled, never waited on: the program must go on taking the input.
  auto pTimer = std::make_shared<wxTimer>();
  // The handler owns its own timer through pTimer, which keeps the timer alive after SendInput has
  // returned. This ring of ownership lasts until the handler moves pTimer out at its end.
  pTimer->Bind(wxEVT_TIMER, [pTimer, pid, then](wxTimerEvent&) mutable {
    int nStatus = 0;
    if (waitpid(pid, &nStatus, WNOHANG) != pid) return;
    // waitpid has just collected this child, so its number may be given to another process. It
    // must leave the list, or ReapInputHelpers could wait on it or send it a signal.
    std::erase(g_runningHelpers, pid);
    pTimer->Stop();
    // A helper ended by a signal has no exit status of its own, so WIFEXITED is asked first; such
    // an end counts as input not sent.
    const bool bSent = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
    Check(bSent, "the input helper sent its input");
    if (then) then(bSent);
    // Must come after then(), which often starts the next step and so clears this list: put in
    // earlier, the timer would be deleted inside its own handler. The move also empties the
    // handler's pTimer, so that clearing the list really frees the timer.
    g_endedInputTimers.push_back(std::move(pTimer));
  });
  pTimer->Start(20);
}

// then is called without a test for emptiness, unlike the one given to SendInput, so it must hold
// a function. Neither callback runs before WaitFor returns; cond() is first asked at the first
// tick, 50 ms later.
void WaitFor(std::function<bool()> cond, std::function<void(bool)> then, int nMs) {
  g_endedInputTimers.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
  auto pTimer = std::make_shared<wxTimer>();
  pTimer->Bind(wxEVT_TIMER, [pTimer, cond, then, deadline](wxTimerEvent&) mutable {
    const bool bHolds = cond();
    // cond() is asked before the clock is looked at, so a condition that comes true by the last
    // tick still counts, and even nMs = 0 gives it one try.
    if (!bHolds && std::chrono::steady_clock::now() < deadline) return;
    pTimer->Stop();
    then(bHolds);
    g_endedInputTimers.push_back(std::move(pTimer));
  });
  pTimer->Start(50);
}

bool ShowsItsBitmap(CWnd* pWnd) {
  // A pending update rules the window out before any pixels are compared: the screen and the
  // bitmap may agree simply because both still hold the old picture.
  if (!pWnd || pWnd->GetUpdateRect(nullptr)) return false;
  if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && pView->IsRedrawPending()) return false;
  // A window that cannot be read back gives -1, which is not 0 and so answers false.
  return CountScreenDifferences(pWnd) == 0;
}

void WhenOnScreen(CWnd* pWnd, const std::string& strWhat, std::function<void()> next) {
  WaitFor([pWnd] { return ShowsItsBitmap(pWnd); }, [pWnd, strWhat, next](bool bShown) {
    // The pixels are compared afresh for the message, so the number is that of this moment and may
    // be -1 when the read-back fails. pWnd is kept as a bare pointer and must live until the wait
    // is over.
    if (!bShown) Check(false, strWhat + " (" + std::to_string(CountScreenDifferences(pWnd, 3)) + " pixels differ)");
    next();
  });
}

bool ServerShows(GtkWidget* pWidget) {
  GtkWidget* pTop = pWidget ? gtk_widget_get_toplevel(pWidget) : nullptr;
  GdkWindow* pWindow = pTop ? gtk_widget_get_window(pTop) : nullptr;
  if (!pWindow || !GDK_IS_X11_WINDOW(pWindow)) return false;
  XWindowAttributes attributes;
  // Asks the server itself instead of the toolkit's record. IsViewable means that the window and
  // all its ancestors are mapped, a window manager's frame included.
  return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(pWindow), GDK_WINDOW_XID(pWindow), &attributes) &&
         attributes.map_state == IsViewable;
}

void WhenSettled(CWnd* pWnd, std::function<void()> then) {
  auto rect = [pWnd] {
    wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
    // An empty rectangle stands for a window that the server does not show yet; the count below
    // treats it as no place at all.
    return pNative && ServerShows(pNative->GetHandle()) ? pNative->GetScreenRect() : wxRect();
  };
  auto last = std::make_shared<wxRect>(rect());
  // The count and the last rectangle are shared pointers because the condition is copied into
  // WaitFor's timer handler: the copies must go on with the same values.
  auto nSame = std::make_shared<int>(0);
  WaitFor([rect, last, nSame] {
    const wxRect now = rect();
    *nSame = now == *last && !now.IsEmpty() ? *nSame + 1 : 0;
    *last = now;
    // Ten ticks of 50 ms make the half second. One different or empty rectangle sets the count
    // back to 0, so a move after nine equal ticks starts the wait over.
    return *nSame >= 10;
  }, [then](bool) { then(); });
}

namespace {

// Whether the window is as wide as the notebook page it stands in (true outside a notebook): a
// new size of the main window reaches the page at once and the view only when the page's size
// has gone back to the model, which a busy program does later.
bool FillsItsPage(wxWindow* pNative) {
  // Climbs until the parent is the notebook, at which point pPage is the page itself. Only widths
  // are compared; a difference in height does not matter here.
  for (wxWindow* pPage = pNative; pPage && pPage->GetParent(); pPage = pPage->GetParent())
    if (dynamic_cast<wxAuiNotebook*>(pPage->GetParent())) return pNative->GetSize().x == pPage->GetClientSize().x;
  return true;
}

}  // namespace

void WhenShown(CSorvaleView* pView, std::function<void()> then) {
  // Starts empty, so the first tick only records the place and the count reaches 10 at the
  // eleventh tick, after about 550 ms at the earliest.
  auto last = std::make_shared<wxRect>();
  auto nSame = std::make_shared<int>(0);
  WaitFor([pView, last, nSame] {
    wxWindow* pNative = CWxHost::GetNativeWindow(pView);
    const wxRect now = pNative ? pNative->GetScreenRect() : wxRect();
    *nSame = now == *last && !now.IsEmpty() ? *nSame + 1 : 0;
    *last = now;
    // The order matters: a missing native window gives an empty rectangle and keeps the count at
    // 0, so FillsItsPage is never handed a null. The read-back of the whole view, the costly test,
    // comes last.
    return *nSame >= 10 && FillsItsPage(pNative) && !wxTheApp->HasPendingEvents() && ShowsItsBitmap(pView);
  }, [then](bool bShown) {
    Check(bShown, "the drawing's view fills its page and shows its picture on the screen");
    then();
  });
}

// Speaks only of the program's own state. The X server may still lag behind, which is why
// CompareWithFreshRender asks for equal pixels as well.
bool ViewSettled(CSorvaleView* pView) { return !pView->GetUpdateRect(nullptr) && !pView->IsRedrawPending(); }

namespace {

// How many pixels of two read-backs of one window differ by more than nLevels in a channel; the
// first few are printed.
int CountDifferences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int nWidth, int nLevels,
                     const std::string& strWhat) {
  // The sizes differ when the window was resized between the two read-backs; -1 then keeps the
  // caller's test for 0 from passing.
  if (a.empty() || a.size() != b.size()) return -1;
  auto near = [nLevels](COLORREF x, COLORREF y) {
    // Takes the three channels one by one at shifts 0, 8 and 16. With nLevels = 3 the values 10
    // and 13 are near, 10 and 14 are not.
    for (int nShift = 0; nShift < 24; nShift += 8)
      if (std::abs(static_cast<int>((x >> nShift) & 0xFF) - static_cast<int>((y >> nShift) & 0xFF)) > nLevels) return false;
    return true;
  };
  int nDiffer = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (near(a[i], b[i])) continue;
    // The index is turned back into a point by the width: with nWidth = 100, i = 203 is (3, 2).
    if (++nDiffer <= 5)
      std::fprintf(stderr, "  %s: at (%d, %d) %06X, fresh %06X\n", strWhat.c_str(), static_cast<int>(i % size_t(nWidth)),
                   static_cast<int>(i / size_t(nWidth)), static_cast<unsigned>(a[i]), static_cast<unsigned>(b[i]));
  }
  return nDiffer;
}

}  // namespace

void CompareWithFreshRender(CSorvaleView* pView, const std::string& strWhat, std::function<void()> next) {
  constexpr int kLevels = 3;
  // Must be read before the view is invalidated below, as it is the picture under test.
  const std::vector<COLORREF> before = ReadScreen(pView);
  // The 1 only stands in where there is no bitmap. The read-back is then empty as well, and
  // CountDifferences returns before it divides by the width.
  const int nWidth = pView->GetBackingDib() ? pView->GetBackingDib()->GetWidth() : 1;
  // The whole client area is put up for rendering and then for painting, the two kinds of pending
  // work that ViewSettled waits on.
  pView->InvalidateViewRect(pView->GetViewPort().client);
  pView->Invalidate(FALSE);
  WaitFor([pView] { return ViewSettled(pView) && CountScreenDifferences(pView) == 0; },
          [pView, before, nWidth, strWhat, next](bool) {
            // Runs whether or not the wait succeeded. A screen that cannot be read gives -1, which
            // fails the check below just as differing pixels do.
            const int nDiffer = CountDifferences(before, ReadScreen(pView), nWidth, kLevels, strWhat);
            Check(nDiffer == 0, strWhat + " (" + std::to_string(nDiffer) + " pixels differ from a fresh render)");
            next();
          });
}

void SendAndCheck(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
                  std::function<void()> next, std::function<void()> onStop) {
  SendInput(input, [state, strWhat, next, onStop](bool bSent) {
    // SendInput has already recorded this failure, so no second check is made.
    if (!bSent) return onStop();
    // state() is first asked after the helper has exited. A state that holds only while the input
    // is still being sent goes unnoticed, so state() should describe something that lasts.
    WaitFor(state, [strWhat, next, onStop](bool bHolds) {
      Check(bHolds, strWhat);
      if (bHolds) next();
      else onStop();
    });
  });
}

std::vector<std::string> ScreenWords(CWnd* pWnd, int x, int y) {
  wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
  // Without a native window the client point goes out unshifted, so the answer has two words in
  // either case.
  const wxPoint pt = pNative ? pNative->ClientToScreen(wxPoint(x, y)) : wxPoint(x, y);
  return {std::to_string(pt.x), std::to_string(pt.y)};
}

std::vector<std::string> ToolButtonClick(CWinApp& app, int nCommand) {
  auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
  if (!pBar) return {};
  // GetToolRect looks a tool up by its id, not by its position; the id asked for is the palette
  // index plus one. An id the bar does not know gives an empty rectangle, caught below.
  const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(nCommand) + 1);
  if (button.IsEmpty()) return {};
  const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
  return {"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1"};
}

int RunWindowTest(CWinApp& app, int argc, char** argv, const std::function<void(CWnd*)>& onPresent,
                  const std::string& strName, const std::filesystem::path& folder, int nSeconds) {
  // The observer holds onPresent by reference. That works because KWxRunApp returns only when the
  // program has ended, and the observer is taken away right after.
  CWxHost::SetPresentObserver([&onPresent](CWnd* pWnd, const RECT&) { onPresent(pWnd); });
  // A thread of its own can end the process even when the event loop is stuck. It is detached, so
  // nSeconds is copied into it; in a run that ends in time it simply dies with the process.
  std::thread([nSeconds] {
    std::this_thread::sleep_for(std::chrono::seconds(nSeconds));
    std::fprintf(stderr, "FAILED: the checks did not end within %d s\n", nSeconds);
    // _Exit skips destructors and exit handlers, which could hang on the stuck main thread.
    std::_Exit(1);
  }).detach();
  const int nExit = KWxRunApp(app, argc, argv);
  CWxHost::SetPresentObserver(nullptr);
  // Comes before the counter is read, since a helper that has to be killed fails a check, and
  // before the folder is removed.
  ReapInputHelpers();
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  // With an error code passed in, a folder that cannot be removed neither throws nor changes the
  // result.
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("%s passed\n", strName.c_str());
  return CheckFailures() == 0 ? 0 : 1;
}

namespace {

// The pop-up window of the shown menu and the menu in it, or nulls.
std::pair<GtkWidget*, GtkWidget*> ShownMenuWindow() {
  std::pair<GtkWidget*, GtkWidget*> found{nullptr, nullptr};
  GList* pList = gtk_window_list_toplevels();
  for (GList* p = pList; p && !found.first; p = p->next) {
    GtkWidget* pWindow = GTK_WIDGET(p->data);
    // Tooltips and other passing windows are pop-ups too, so the type alone is not enough; the
    // child must also be a menu.
    if (!gtk_widget_get_mapped(pWindow) || gtk_window_get_window_type(GTK_WINDOW(pWindow)) != GTK_WINDOW_POPUP) continue;
    GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(pWindow));
    if (pChild && GTK_IS_MENU(pChild)) found = {pWindow, pChild};
  }
  // Frees the list only. The windows in it belong to the toolkit, and no reference to them was
  // taken.
  g_list_free(pList);
  return found;
}

// A menu item's label as the menu writes it (mnemonic marks included), read from its label
// widget: an item that shows its command's image answers an empty label of its own, and may
// hold its label in a box beside the image. Null for none.
const char* ItemLabel(GtkWidget* pItem) {
  GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(pItem));
  if (pChild && GTK_IS_LABEL(pChild)) return gtk_label_get_label(GTK_LABEL(pChild));
  if (!pChild || !GTK_IS_CONTAINER(pChild)) return gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
  const char* pszLabel = nullptr;
  GList* pParts = gtk_container_get_children(GTK_CONTAINER(pChild));
  for (GList* p = pParts; p && !pszLabel; p = p->next)
    if (GTK_IS_LABEL(p->data)) pszLabel = gtk_label_get_label(GTK_LABEL(p->data));
  g_list_free(pParts);
  // The text belongs to the label widget. Callers must copy or compare it at once and not free it.
  return pszLabel;
}

}  // namespace

bool ShownPopupMenu(int (&rect)[4]) {
  GtkWidget* pWindow = ShownMenuWindow().first;
  if (!pWindow) return false;
  // The origin is in root window coordinates, the same space as the helper's pointer moves. rect
  // is left untouched when no menu shows.
  gdk_window_get_origin(gtk_widget_get_window(pWindow), &rect[0], &rect[1]);
  rect[2] = gtk_widget_get_allocated_width(pWindow);
  rect[3] = gtk_widget_get_allocated_height(pWindow);
  return true;
}

std::vector<std::string> ShownPopupMenuLabels() {
  std::vector<std::string> labels;
  GtkWidget* pMenu = ShownMenuWindow().second;
  if (!pMenu) return labels;
  GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
  for (GList* p = pItems; p; p = p->next)
    if (const char* psz = gtk_menu_item_get_label(GTK_MENU_ITEM(p->data))) labels.emplace_back(psz);
  g_list_free(pItems);
  return labels;
}

GtkWidget* ShownMenuItem(const std::string& strLabel) {
  GtkWidget* pFound = nullptr;
  GList* pList = gtk_window_list_toplevels();
  // Goes through all mapped menu windows instead of stopping at the first, so items of an open
  // submenu are found too.
  for (GList* p = pList; p && !pFound; p = p->next) {
    GtkWidget* pWindow = GTK_WIDGET(p->data);
    GtkWidget* pMenu = gtk_widget_get_mapped(pWindow) ? gtk_bin_get_child(GTK_BIN(pWindow)) : nullptr;
    if (!pMenu || !GTK_IS_MENU(pMenu)) continue;
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
    for (GList* q = pItems; q && !pFound; q = q->next)
      if (const char* psz = ItemLabel(GTK_WIDGET(q->data))) {
        std::string strItem(psz);
        std::erase(strItem, '_');
        // The menu writes an item's key after its text and two spaces.
        const size_t nKey = strItem.find("  ");
        // For "_Copy  Ctrl+C" strItem is "Copy  Ctrl+C" and nKey is 4, so both that whole text and
        // "Copy" match. An item without a key matches by its whole text only.
        if (strLabel == strItem || (nKey != std::string::npos && strLabel == strItem.substr(0, nKey)))
          pFound = GTK_WIDGET(q->data);
      }
    g_list_free(pItems);
  }
  g_list_free(pList);
  return pFound;
}

bool ShownMenuHolds(const std::string& strLabel) { return ShownMenuItem(strLabel) != nullptr; }

GtkWidget* ShownPopupMenuItem(const std::string& strLabel) {
  GtkWidget* pMenu = ShownMenuWindow().second;
  if (!pMenu) return nullptr;
  GtkWidget* pFound = nullptr;
  GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
  for (GList* p = pItems; p && !pFound; p = p->next) {
    const char* psz = ItemLabel(GTK_WIDGET(p->data));
    if (psz && strLabel == psz) pFound = GTK_WIDGET(p->data);
  }
  g_list_free(pItems);
  return pFound;
}

bool ShownPopupMenuFits() {
  auto [pWindow, pMenu] = ShownMenuWindow();
  if (!pWindow) return false;
  // A menu shorter than its items scrolls: the window is below the menu's own height and the
  // last item lies past the window's bottom.
  int nMinimum = 0, nNatural = 0;
  // The natural height is what the menu would take with all its items in view, even when its
  // window was made lower to fit the screen.
  gtk_widget_get_preferred_height(pMenu, &nMinimum, &nNatural);
  GtkWidget* pLast = nullptr;
  GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
  for (GList* p = pItems; p; p = p->next)
    if (gtk_widget_get_visible(GTK_WIDGET(p->data))) pLast = GTK_WIDGET(p->data);
  g_list_free(pItems);
  if (!pLast) return false;
  int nX = 0, nY = 0;
  if (!gtk_widget_translate_coordinates(pLast, pWindow, 0, 0, &nX, &nY)) return false;
  const int nHeight = gtk_widget_get_allocated_height(pWindow);
  // With a window and a natural height of 200 and a last item 22 high at 176, the item ends at 198
  // and the menu fits. A natural height of 300 in the same window does not.
  return nHeight >= nNatural && nY + gtk_widget_get_allocated_height(pLast) <= nHeight;
}

bool NativeShown(CWnd* pWnd) {
  wxWindow* pNative = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
  return pNative && pNative->IsShownOnScreen();
}

std::string NativeText(CWnd* pWnd) {
  auto* pText = pWnd ? dynamic_cast<wxTextEntry*>(CWxHost::GetNativeWindow(pWnd)) : nullptr;
  // The marker tells a window without a text field apart from a field that is empty.
  return pText ? pText->GetValue().ToStdString(wxConvUTF8) : std::string("(no field)");
}

namespace {

wxAuiNotebook* FindBook(wxWindow* pWindow) {
  if (auto* pBook = dynamic_cast<wxAuiNotebook*>(pWindow)) return pBook;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (wxAuiNotebook* pBook = FindBook(pChild)) return pBook;
  return nullptr;
}

}  // namespace

std::vector<std::string> ClickDrawingTab(CWinApp& app, int nTab) {
  wxWindow* pMain = CWxHost::GetNativeWindow(app.m_pMainWnd);
  wxAuiNotebook* pBook = pMain ? FindBook(pMain) : nullptr;
  // A notebook that has been split has several strips of tabs; nTab counts within the active one.
  wxAuiTabCtrl* pTabs = pBook ? pBook->GetActiveTabCtrl() : nullptr;
  // The fallback is an action the helper can carry out, so it can still be joined with other words
  // or sent alone.
  if (!pTabs || nTab >= static_cast<int>(pTabs->GetPageCount())) return {"wait", "1"};
  const wxRect rc = pTabs->GetPage(static_cast<size_t>(nTab)).rect;
  const wxPoint pt = pTabs->ClientToScreen(wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2));
  return {"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"};
}

wxStyledTextCtrl* SourceEditorOf(CWnd* pSourceView) {
  wxWindow* pWindow = pSourceView ? CWxHost::GetNativeWindow(pSourceView) : nullptr;
  if (auto* pStc = dynamic_cast<wxStyledTextCtrl*>(pWindow)) return pStc;
  // Looks at direct children only. A null window gives an empty list, so the loop is skipped.
  for (wxWindow* pChild : pWindow ? pWindow->GetChildren() : wxWindowList())
    if (auto* pStc = dynamic_cast<wxStyledTextCtrl*>(pChild)) return pStc;
  return nullptr;
}

namespace {

wxListBox* ListIn(wxWindow* pWindow) {
  for (wxWindow* pChild : pWindow->GetChildren()) {
    // A hidden list box is passed over, but the search goes on below it and among its siblings.
    if (auto* pBox = dynamic_cast<wxListBox*>(pChild); pBox && pBox->IsShownOnScreen()) return pBox;
    if (wxListBox* pFound = ListIn(pChild)) return pFound;
  }
  return nullptr;
}

}  // namespace

wxListBox* ShownDialogList() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShownOnScreen())
      if (wxListBox* pBox = ListIn(pDialog)) return pBox;
  return nullptr;
}

int ShownDialogCount() {
  int n = 0;
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShownOnScreen()) ++n;
  return n;
}

namespace {

// The first shown toolkit top-level window of the kind (a type check), or null.
GtkWidget* ShownToplevelOf(gboolean (*isKind)(gpointer)) {
  GtkWidget* pFound = nullptr;
  GList* pList = gtk_window_list_toplevels();
  for (GList* p = pList; p && !pFound; p = p->next)
    if (isKind(p->data) && gtk_widget_get_mapped(GTK_WIDGET(p->data))) pFound = GTK_WIDGET(p->data);
  g_list_free(pList);
  return pFound;
}

}  // namespace

// The toolkit's type checks are macros and cannot be passed as functions. Lambdas that capture
// nothing convert to the plain function pointer wanted.
GtkWidget* ShownMessageBox() { return ShownToplevelOf([](gpointer p) { return GTK_IS_MESSAGE_DIALOG(p) ? TRUE : FALSE; }); }
GtkWidget* ShownFileChooser() { return ShownToplevelOf([](gpointer p) { return GTK_IS_FILE_CHOOSER(p) ? TRUE : FALSE; }); }
GtkWidget* ShownColourDialog() {
  return ShownToplevelOf([](gpointer p) { return GTK_IS_COLOR_SELECTION_DIALOG(p) ? TRUE : FALSE; });
}

std::string ShownMessageBoxText() {
  GtkWidget* pBox = ShownMessageBox();
  if (!pBox) return {};
  gchar* pszText = nullptr;
  gchar* pszSecondary = nullptr;
  // g_object_get hands out copies of both strings, freed below, and its list of names must end
  // with a null. Either string may come back null, hence the tests when they are joined.
  g_object_get(pBox, "text", &pszText, "secondary-text", &pszSecondary, nullptr);
  const std::string strText = std::string(pszText ? pszText : "") + "\n" + (pszSecondary ? pszSecondary : "");
  g_free(pszText);
  g_free(pszSecondary);
  return strText;
}

namespace {

// The screen point of the widget's middle; false when the widget does not show.
bool WidgetMiddle(GtkWidget* pWidget, int& x, int& y) {
  GtkWidget* pTop = pWidget ? gtk_widget_get_toplevel(pWidget) : nullptr;
  GdkWindow* pWindow = pTop ? gtk_widget_get_window(pTop) : nullptr;
  if (!pWindow) return false;
  int xOrigin = 0, yOrigin = 0;
  // The middle is first taken into the top-level window's coordinates, then moved by that window's
  // origin. A 40 by 20 widget at (100, 50) in a window at (300, 200) gives (120, 60), then (420,
  // 260).
  gtk_widget_translate_coordinates(pWidget, pTop, gtk_widget_get_allocated_width(pWidget) / 2,
                                   gtk_widget_get_allocated_height(pWidget) / 2, &x, &y);
  gdk_window_get_origin(pWindow, &xOrigin, &yOrigin);
  x += xOrigin;
  y += yOrigin;
  return true;
}

}  // namespace

std::vector<std::string> WidgetMiddleWords(GtkWidget* pWidget) {
  int x = 0, y = 0;
  if (!WidgetMiddle(pWidget, x, y)) return {};
  return {std::to_string(x), std::to_string(y)};
}

COLORREF WidgetMiddleOnScreen(GtkWidget* pWidget) {
  int x = 0, y = 0;
  if (!pWidget || !gtk_widget_get_mapped(pWidget) || !WidgetMiddle(pWidget, x, y)) return CLR_INVALID;
  // Reads from the root window, which is why the point is in screen coordinates. If another window
  // covers the widget there, that window's pixel is what comes back.
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
  if (!pPixbuf) return CLR_INVALID;
  const guchar* p = gdk_pixbuf_get_pixels(pPixbuf);
  const COLORREF cr = RGB(p[0], p[1], p[2]);
  g_object_unref(pPixbuf);
  return cr;
}

void CloseMainWindowUnchanged(CWinApp& app) {
  if (auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd))
    for (CMDIChildWnd* pChild : pMain->GetMDIChildren())
      if (CDocument* pDoc = pChild->GetActiveDocument()) pDoc->SetModifiedFlag(FALSE);
  // Posted, not sent: the call returns first and the event loop closes the window later, so this
  // can be called from a step's timer handler.
  if (app.m_pMainWnd) ::PostMessage(app.m_pMainWnd, WM_CLOSE);
}

void HideTimelineBar() {
  // The last argument of ShowControlBar asks for no delay, so the bar is hidden within the call
  // and not at some later idle moment.
  if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetApp()->m_pMainWnd); pMain && pMain->GetTimelineBar())
    pMain->ShowControlBar(pMain->GetTimelineBar(), FALSE, FALSE);
}

std::vector<std::string> TypingOf(const std::string& strText) {
  std::vector<std::string> keys;
  for (const char ch : strText) {
    // Each character becomes two words: "A-1" gives key shift+a, key minus, key 1. One character
    // without a chord drops the whole text, so that no half of it is typed.
    std::string strChord;
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) strChord = std::string(1, ch);
    else if (ch >= 'A' && ch <= 'Z') strChord = "shift+" + std::string(1, static_cast<char>(ch - 'A' + 'a'));
    else if (ch == '/') strChord = "slash";
    else if (ch == '.') strChord = "period";
    else if (ch == '-') strChord = "minus";
    else if (ch == '_') strChord = "shift+minus";
    else if (ch == ' ') strChord = "space";
    else if (ch == '%') strChord = "shift+5";
    else return {};
    keys.push_back("key");
    keys.push_back(strChord);
  }
  return keys;
}

namespace {

// The X window of the top-level widget's outermost ancestor below the root (the window
// manager's frame, when there is one); 0 when it has none.
Window OutermostWindow(Display* pDisplay, GtkWidget* pWidget) {
  GdkWindow* pGdk = pWidget ? gtk_widget_get_window(pWidget) : nullptr;
  if (!pGdk || !GDK_IS_X11_WINDOW(pGdk)) return 0;
  Window window = gdk_x11_window_get_xid(pGdk);
  // A window manager usually puts a client window inside a frame. The climb goes from the client
  // to its frame, sees that the frame's parent is the root, and returns the frame.
  for (;;) {
    Window root = 0, parent = 0, *pChildren = nullptr;
    unsigned nChildren = 0;
    if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren)) return 0;
    // Xlib allocates the list of children on each call, so it is freed on each round though only
    // the parent is of use here.
    if (pChildren) XFree(pChildren);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

}  // namespace

bool StackedAbove(GtkWidget* pUpper, GtkWidget* pLower) {
  GdkDisplay* pGdk = gdk_display_get_default();
  if (!pGdk || !GDK_IS_X11_DISPLAY(pGdk)) return false;
  Display* pDisplay = GDK_DISPLAY_XDISPLAY(pGdk);
  // Stacking order exists only among siblings, so both widgets are first traced to the root's
  // direct children.
  const Window upper = OutermostWindow(pDisplay, pUpper), lower = OutermostWindow(pDisplay, pLower);
  Window root = 0, parent = 0, *pChildren = nullptr;
  unsigned nChildren = 0;
  if (!upper || !lower || !XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren)) return false;
  // The root's children come bottom first.
  const std::vector<Window> stack(pChildren, pChildren + nChildren);
  if (pChildren) XFree(pChildren);
  const auto itUpper = std::find(stack.begin(), stack.end(), upper), itLower = std::find(stack.begin(), stack.end(), lower);
  // A lower window that is not found stands at the end and so is never less than itUpper, which
  // makes the answer false. The same window given twice is false too.
  return itUpper != stack.end() && itLower < itUpper;
}

struct CDisplayTicks::SImpl {
  // Written by the destructor's thread and read by the sending one, hence atomic.
  std::atomic<bool> bStop{false};
  std::thread thread;
};

CDisplayTicks::CDisplayTicks(CWnd* pWnd) : m_pImpl(std::make_unique<SImpl>()) {
  wxWindow* pNative = CWxHost::GetNativeWindow(pWnd);
  GdkWindow* pGdk = pNative ? gtk_widget_get_window(pNative->GetHandle()) : nullptr;
  // Leaves the thread unstarted; the destructor copes with that by asking joinable().
  if (!pGdk || !GDK_IS_X11_WINDOW(pGdk)) return;
  const Window window = gdk_x11_window_get_xid(pGdk);
  // The thread uses the bare pointer to SImpl, which stays valid because the destructor joins
  // before the member is freed. The X window must live as long as this object, since sending to a
  // destroyed one raises an X error.
  m_pImpl->thread = std::thread([pImpl = m_pImpl.get(), window] {
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(pDisplay, "SORVALE_TEST_TICK", False);
    event.xclient.format = 32;
    while (!pImpl->bStop) {
      // With an empty event mask the server delivers the message to the client that created the
      // window, which is the program itself.
      XSendEvent(pDisplay, window, False, NoEventMask, &event);
      // XSendEvent only queues the request on this connection. Without the flush it could sit in
      // the buffer during the sleep.
      XFlush(pDisplay);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(pDisplay);
  });
}

CDisplayTicks::~CDisplayTicks() {
  m_pImpl->bStop = true;
  // The thread sees the flag after its current sleep, so this normally takes about 20 ms at most.
  if (m_pImpl->thread.joinable()) m_pImpl->thread.join();
}

std::string ReadFileText(const std::string& strPath) {
  std::ifstream in(strPath);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

GtkWidget* ShownItemWith(const std::string& strText) {
  // The first label in menu order that contains the text wins, and case counts. Labels keep their
  // mnemonic marks, so "Copy" is found in "_Copy" but not in "Cop_y".
  for (const std::string& strLabel : ShownPopupMenuLabels())
    if (strLabel.find(strText) != std::string::npos) return ShownPopupMenuItem(strLabel);
  return nullptr;
}

void ChooseMenuItem(const std::vector<std::string>& keys, const std::string& strLabel, std::function<bool()> state,
                    const std::string& strWhat, std::function<void()> next, std::function<void()> onStop) {
  // Three stages, each begun by the one before: open the menu and wait until the server shows it,
  // move onto the item until it lights up, then click and wait for state(). A failure in any of
  // them goes to onStop and the later stages do not run.
  SendAndCheck(
      keys, [strLabel] { return ShownItemWith(strLabel) && ServerShows(ShownItemWith(strLabel)); }, "the menu shows " + strLabel,
      [strLabel, state = std::move(state), strWhat, next = std::move(next), onStop] {
        // The item is looked up again at each use instead of being kept, as the menu may have
        // closed and its widgets gone in between.
        std::vector<std::string> onto = WidgetMiddleWords(ShownItemWith(strLabel));
        std::vector<std::string> beside = onto;
        // A second point 3 pixels to the right, (403, 300) for a middle of (400, 300), makes the
        // pointer move again once it is on the item. When the item has vanished both lists are
        // empty, and the size test keeps stoi from running on nothing.
        if (beside.size() == 2) beside[0] = std::to_string(std::stoi(beside[0]) + 3);
        SendAndCheck(
            std::vector<std::string>{"move"} + onto + std::vector<std::string>{"wait", "100", "move"} + beside,
            [strLabel] {
              // The prelight flag is the toolkit's own mark of the item under the pointer, so the
              // click goes out only after the menu has taken notice of the move.
              GtkWidget* pItem = ShownItemWith(strLabel);
              return pItem && (gtk_widget_get_state_flags(pItem) & GTK_STATE_FLAG_PRELIGHT) != 0;
            },
            "the pointer lights " + strLabel,
            [state, strWhat, next, onStop] { SendAndCheck({"click", "1"}, state, strWhat, next, onStop); }, onStop);
      },
      onStop);
}
