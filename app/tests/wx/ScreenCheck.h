#pragma once
// What the window tests share: failures printed as they come and counted, and the read-back
// of a window's pixels from the X server.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CSorvaleView;
class CWinApp;
class CWnd;
class wxFrame;

// Prints "FAILED: what" and counts it unless bOk.
void Check(bool bOk, const std::string& strWhat);
int CheckFailures();
// The window's pixels on the X server over its backing bitmap's size, row by row; empty when
// the window cannot be read back.
std::vector<COLORREF> ReadScreen(CWnd* pWnd);
// Pixels of the window's backing bitmap that differ on the screen (up to nReport of them are
// printed); -1 when the window cannot be read back.
int CountScreenDifferences(CWnd* pWnd, int nReport = 0);
// The drawing view's pixel at a drawing point as the X server shows it; CLR_INVALID when the
// point is outside the view or the view cannot be read back.
COLORREF CanvasOnScreen(CSorvaleView* pView, int x, int y);

// The shown print preview's page as the X server shows it: how many of its pixels are paper
// white and how many red (above 200, green and blue below 60). The preview's frame, or null
// while none shows or its page cannot be read back (the counts then 0).
wxFrame* ShownPrintPreview(int& nWhite, int& nRed);

// Helper words one after the other.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The helper's key words that type the text on a US keyboard; empty when a character has no
// chord here.
std::vector<std::string> TypingOf(const std::string& strText);

// Runs the input helper (pointer moves, buttons and keys through the X server, see XInput.cpp)
// with the actions given, in a process of its own while the program runs on; then(bSent) is
// called from a toolkit timer once the helper has ended, bSent false when it failed.
void SendInput(const std::vector<std::string>& actions, std::function<void(bool)> then = {});
// How long a wait for what a step should bring lasts before it fails: long, as a sanitised
// build on a loaded machine takes seconds to deliver input and to draw; a wait whose condition
// holds ends at once, so a passing run never waits this long.
constexpr int kWaitMs = 30000;
// Once the program has ended: waits for the helpers it started that still run (up to 10 s, then
// kills them and fails a check), so that none outlives the test or its display.
void ReapInputHelpers();
// Calls then(true) from a toolkit timer as soon as cond() holds, or then(false) once it has not
// held for nMs.
void WaitFor(std::function<bool()> cond, std::function<void(bool)> then, int nMs = kWaitMs);
// Whether the window has nothing left to paint (a drawing view nothing left to render either)
// and the X server shows its bitmap.
bool ShowsItsBitmap(CWnd* pWnd);
// Calls next() once ShowsItsBitmap(pWnd) holds; when it does not within kWaitMs, fails a check
// under strWhat (with the first pixels that differ printed) and calls next() all the same.
void WhenOnScreen(CWnd* pWnd, const std::string& strWhat, std::function<void()> next);
// Whether the X server shows the widget's top-level window: the toolkit counts a window mapped as
// soon as it asks for it, and a window manager places it, and may move it, before it is shown.
bool ServerShows(struct _GtkWidget* pWidget);
// Calls then() from a toolkit timer once the X server shows the window's top-level window and
// the window's place and size on the screen have stayed the same for half a second (a window
// manager places a new window after the toolkit counts it shown; the main window is still being
// laid out when a view first paints), or after kWaitMs.
void WhenSettled(CWnd* pWnd, std::function<void()> then);
// Calls then() once the drawing's view has kept its place and size for half a second, fills the
// width of its notebook page, the toolkit has no event left to hand out, the view has nothing left
// to render or paint, and the X server shows its bitmap: the first input a test sends must find
// the view where it reads it, drawn (a sanitised build under a window manager takes seconds to get
// there). A view that does not get there within kWaitMs fails a check and then() runs all the same.
void WhenShown(CSorvaleView* pView, std::function<void()> then);
// Whether the drawing's view has nothing left to render or paint: no pending area, no update.
bool ViewSettled(CSorvaleView* pView);
// The view on the screen now, then once the whole view was rendered and painted again: checks
// under strWhat that the two are the same within a few levels a channel (a render of part of the
// view may differ from one of the whole by a level or two on the anti-aliased edge of a shape
// that crosses the part's border; what is left behind, or missing, differs by far more); the
// first few pixels that differ are printed. Then next().
void CompareWithFreshRender(CSorvaleView* pView, const std::string& strWhat, std::function<void()> next);
// Sends the input, then waits for state() and checks it under strWhat: next() when it holds;
// onStop() when it does not or the helper could not send the input, as the steps after it would
// act on what did not come.
void SendAndCheck(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
                  std::function<void()> next, std::function<void()> onStop);
// The whole text of the file; empty when it cannot be read.
std::string ReadFileText(const std::string& strPath);
// The shown menu's item whose label holds the text (a key's name may follow it), or null.
struct _GtkWidget* ShownItemWith(const std::string& strText);
// The keys open a menu; the pointer goes onto its item whose label holds strLabel (a
// mnemonic's letter after "_") and, once the item lights up as a hand sees it, clicks; checked
// under strWhat once state() holds, then next(), else onStop(). The toolkit's menu takes a
// release over an item it has not lit yet as a click beside the menu and closes, as it would for
// a hand that clicked too soon.
void ChooseMenuItem(const std::vector<std::string>& keys, const std::string& strLabel, std::function<bool()> state,
                    const std::string& strWhat, std::function<void()> next, std::function<void()> onStop);
// The shown pop-up menu's screen rectangle (x, y, width, height); false when no menu shows.
bool ShownPopupMenu(int (&rect)[4]);
// The shown pop-up menu's items by their labels, and whether the menu shows them all at their
// own height (no scroll arrows, the last item inside the menu's window).
std::vector<std::string> ShownPopupMenuLabels();
bool ShownPopupMenuFits();
// A shown menu's (a submenu's too) item of the label, its mnemonic mark and key left out, or
// null; and whether there is one.
struct _GtkWidget* ShownMenuItem(const std::string& strLabel);
bool ShownMenuHolds(const std::string& strLabel);
// The shown pop-up menu's item of the label (as the menu writes it, mnemonic marks included), or
// null; WidgetMiddleWords gives where to click it, gtk_widget_is_sensitive whether it is enabled.
struct _GtkWidget* ShownPopupMenuItem(const std::string& strLabel);
// The number of toolkit dialogs shown on screen.
int ShownDialogCount();
// The first list box shown in a toolkit dialog on screen, or null.
class wxListBox* ShownDialogList();
// The toolkit's message box, file chooser or colour dialog shown on screen, or null.
struct _GtkWidget* ShownMessageBox();
struct _GtkWidget* ShownFileChooser();
struct _GtkWidget* ShownColourDialog();
// The text of the toolkit's message box shown on screen (its text, a newline, its secondary
// text); empty when none shows.
std::string ShownMessageBoxText();
// The screen point of a toolkit widget's middle, as words for the helper; empty when the
// widget does not show.
std::vector<std::string> WidgetMiddleWords(struct _GtkWidget* pWidget);
// The screen's pixel at a toolkit widget's middle, as the X server shows it; CLR_INVALID when the
// widget does not show.
COLORREF WidgetMiddleOnScreen(struct _GtkWidget* pWidget);
// Marks every open drawing unchanged and closes the main window, so that nothing is asked.
void CloseMainWindowUnchanged(CWinApp& app);
// Hides the main frame's timeline, which leaves the canvas the room a drawing's points need in
// the default layout.
void HideTimelineBar();
// Whether a window's native widget is shown on screen, and a native text field's text.
bool NativeShown(CWnd* pWnd);
std::string NativeText(CWnd* pWnd);
// The helper's words of a click on the label of the main window's tab (0 the first) in its
// strip of tabs; a short wait when there is no such tab.
std::vector<std::string> ClickDrawingTab(CWinApp& app, int nTab);
// The styled editor of a source view (made when its tab is first chosen), or null.
class wxStyledTextCtrl* SourceEditorOf(CWnd* pSourceView);

// Whether the X server stacks the first top-level widget's window above the second's (each with
// its window manager's frame, when there is one); false when either does not show.
bool StackedAbove(struct _GtkWidget* pUpper, struct _GtkWidget* pLower);

// The screen point of a window's client point, as words for the helper ("X", "Y").
std::vector<std::string> ScreenWords(CWnd* pWnd, int x, int y);
// The helper's words that click the main frame's tool palette button of the command; empty when
// the palette does not show.
std::vector<std::string> ToolButtonClick(CWinApp& app, int nCommand);

// A drag loop of the program looks at the toolkit, and so runs its timers and a test's checks,
// only when the display sends the program something. While one of these lives, a thread of the
// test sends the window an empty client message every 20 ms from a connection of its own, so that
// checks run while the button is held with the pointer at rest.
class CDisplayTicks {
 public:
  explicit CDisplayTicks(CWnd* pWnd);
  ~CDisplayTicks();
  CDisplayTicks(const CDisplayTicks&) = delete;
  CDisplayTicks& operator=(const CDisplayTicks&) = delete;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_pImpl;
};

// Runs the application over the wx host with onPresent seeing every window that presents; a
// watchdog fails the program after nSeconds. Removes the folder, prints "NAME passed" when no
// check failed, and answers the exit status (0 or 1).
int RunWindowTest(CWinApp& app, int argc, char** argv, const std::function<void(CWnd*)>& onPresent,
                  const std::string& strName, const std::filesystem::path& folder, int nSeconds = 90);
