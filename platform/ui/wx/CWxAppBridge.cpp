#include "platform/ui/wx/CWxAppBridge.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/wx.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

namespace {

// The toolkit's main loop whose run is the application's own message loop: the toolkit then
// counts it as its main loop (pending calls and idle work need that), and Dispatch may run.
class CPumpLoop : public wxGUIEventLoop {
 public:
  explicit CPumpLoop(CWinApp& app) : m_app(app) {}

 protected:
  int DoRun() override { return m_app.Run(); }
  // A poll of the application's loop: the events it leaves for later stay out of the
  // toolkit's queue until the loop next runs the toolkit for everything.
  void DoYieldFor(long nEventsToProcess) override {
    KYieldHoldingEvents(*this);
    wxEventLoopBase::DoYieldFor(nEventsToProcess);
  }

 private:
  CWinApp& m_app;
};

class CWxAppBridge : public wxApp {
 public:
  explicit CWxAppBridge(CWinApp& app) : m_app(app) {}

  // The toolkit's own command-line parsing is skipped: the arguments are the application's.
  bool OnInit() override {
    m_pHost = std::make_unique<CWxHost>();
    // Whether the clipboard offers text is cached (a query is a round trip to the display):
    // coming back to the program asks again in the background, and the answer updates it.
    // Another program taking the clipboard while this one has the focus (the display's owner
    // change notice) makes the next question ask the display again.
    g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change",
                     G_CALLBACK(+[](GtkClipboard*, GdkEvent*, gpointer) { KRefreshClipboardState(); }), nullptr);
    Bind(wxEVT_ACTIVATE_APP, [this](wxActivateEvent& event) {
      event.Skip();
      if (event.GetActive()) wxTheClipboard->IsSupportedAsync(this);
    });
    Bind(wxEVT_CLIPBOARD_CHANGED, [](wxClipboardEvent& event) {
      KSetClipboardTextAvailable(event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT));
    });
    if (m_app.InitInstance()) return true;
    m_nExitCode = m_app.ExitInstance();
    return false;
  }
  // The application's loop (which ends with ExitInstance) as the toolkit's main loop.
  int OnRun() override {
    CPumpLoop loop(m_app);
    m_mainLoop = &loop;
    m_nExitCode = loop.Run();
    m_mainLoop = nullptr;
    return m_nExitCode;
  }
  int OnExit() override {
    m_pHost.reset();
    return m_nExitCode;
  }
  int GetExitCode() const { return m_nExitCode; }
  // Windows are laid out left to right, as the toolkit's answer for the program's locale (the
  // one it starts with: the program never changes it) has them. That answer looks the locale up
  // in a table of every language it builds first, a good part of the first window's creation.
  wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }

 private:
  CWinApp& m_app;
  std::unique_ptr<CWxHost> m_pHost;
  int m_nExitCode = 0;
};

}  // namespace

int KWxRunApp(CWinApp& app, int argc, char** argv) {
  auto* pBridge = new CWxAppBridge(app);
  wxApp::SetInstance(pBridge);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "sorvale: cannot open the display\n");
    return 1;
  }
  int nExitCode;
  if (pBridge->CallOnInit()) nExitCode = pBridge->OnRun();
  else nExitCode = pBridge->GetExitCode();
  pBridge->OnExit();
  wxEntryCleanup();
  return nExitCode;
}
