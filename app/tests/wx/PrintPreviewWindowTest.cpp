// Under an X server, with real input through XTEST from the input helper's own process, with and
// without a window manager: File > Print Preview typed on the keyboard shows the page with the
// drawing on it, and the preview takes the keyboard as it opens (the main window keeps it no
// more): Escape, typed with the pointer off every window, closes it. What the program writes on
// its error output while the preview opens holds no toolkit warning. Twice, the second time
// from the main window the preview gave the keyboard back to.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/frame.h>
#include <wx/wx.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace PrintPreviewWindowTest_cpp {

namespace {

// While it lives, what the program writes on its error output goes to a file; Take gives it
// back and answers what was written, which is copied on to the error output.
class CErrorCapture {
 public:
  explicit CErrorCapture(const std::filesystem::path& file) : m_file(file) {
    std::fflush(stderr);
    m_nSaved = dup(STDERR_FILENO);
    const int nFile = open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (m_nSaved >= 0 && nFile >= 0) dup2(nFile, STDERR_FILENO);
    if (nFile >= 0) close(nFile);
  }
  ~CErrorCapture() { Take(); }
  std::string Take() {
    if (m_nSaved < 0) return m_strText;
    std::fflush(stderr);
    dup2(m_nSaved, STDERR_FILENO);
    close(m_nSaved);
    m_nSaved = -1;
    std::ifstream in(m_file);
    m_strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::fputs(m_strText.c_str(), stderr);
    return m_strText;
  }

 private:
  std::filesystem::path m_file;
  int m_nSaved = -1;
  std::string m_strText;
};

class CPrintPreviewCheck {
 public:
  CPrintPreviewCheck(CSorvaleApp& app, std::filesystem::path folder) : m_app(app), m_folder(std::move(folder)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Open(1); });
  }

 private:
  // The preview's page shows the paper and the drawing's red rectangle, and the preview's frame
  // holds the keyboard: the X server's input focus is its window (not the pointer's root, which
  // gives the keys to whatever window the pointer is over), and its focus is inside it.
  static bool PreviewHasKeyboard(wxFrame*& pPreview) {
    int nWhite = 0, nRed = 0;
    pPreview = ShownPrintPreview(nWhite, nRed);
    GtkWidget* pWidget = pPreview ? pPreview->GetHandle() : nullptr;
    GdkWindow* pWindow = pWidget ? gtk_widget_get_window(pWidget) : nullptr;
    if (nWhite <= 10000 || nRed <= 20 || !pWindow || !GDK_IS_X11_WINDOW(pWindow)) return false;
    Display* pDisplay = GDK_WINDOW_XDISPLAY(pWindow);
    Window focus = 0;
    int nRevert = 0;
    XGetInputFocus(pDisplay, &focus, &nRevert);
    // The toolkit may hand the focus on to a window of its own inside.
    const Window preview = GDK_WINDOW_XID(pWindow);
    while (focus != preview && focus != None && focus != PointerRoot) {
      Window root = 0, parent = 0, *pChildren = nullptr;
      unsigned nChildren = 0;
      if (!XQueryTree(pDisplay, focus, &root, &parent, &pChildren, &nChildren)) return false;
      if (pChildren) XFree(pChildren);
      if (parent == root) return false;
      focus = parent;
    }
    if (focus != preview) return false;
    wxWindow* pFocus = wxWindow::FindFocus();
    return pFocus && wxGetTopLevelParent(pFocus) == pPreview;
  }

  void Open(int nTime) {
    const std::string strTime = nTime == 1 ? "" : " again";
    m_pCapture = std::make_unique<CErrorCapture>(m_folder / "errors.txt");
    SendInput({"key", "alt+f", "key", "v"}, [this, nTime, strTime](bool bSent) {
      Check(bSent, "the input helper typed Alt+F, V");
      WaitFor([this] { return PreviewHasKeyboard(m_pPreview); }, [this, nTime, strTime](bool bHolds) {
        const std::string strErrors = m_pCapture->Take();
        m_pCapture.reset();
        Check(bHolds, "File > Print Preview" + strTime + " shows the page and takes the keyboard");
        bool bQuiet = true;
        for (const char* pszWarning : {"Gtk-", "Gdk-", "GLib-", "GdkPixbuf-", "pixman"})
          bQuiet = bQuiet && strErrors.find(pszWarning) == std::string::npos;
        Check(bQuiet, "the preview opened" + strTime + " without a toolkit warning on the error output");
        if (!m_pPreview) return CloseMainWindowUnchanged(m_app);
        Escape(nTime);
      });
    });
  }

  void Escape(int nTime) {
    const std::string strTime = nTime == 1 ? "" : " again";
    // Off every window, so that no window manager hands the keyboard to the one under the pointer.
    SendInput({"move", "1279", "1023", "wait", "100", "key", "Escape"}, [this, nTime, strTime](bool bSent) {
      Check(bSent, "the input helper typed Escape");
      WaitFor(
          [] {
            int nWhite = 0, nRed = 0;
            return ShownPrintPreview(nWhite, nRed) == nullptr;
          },
          [this, nTime, strTime](bool bClosed) {
            Check(bClosed, "Escape closes the print preview" + strTime);
            m_pPreview = nullptr;
            if (bClosed && nTime == 1) return Open(2);
            CloseMainWindowUnchanged(m_app);
          });
    });
  }

  CSorvaleApp& m_app;
  std::filesystem::path m_folder;
  CSorvaleView* m_pView = nullptr;
  wxFrame* m_pPreview = nullptr;
  std::unique_ptr<CErrorCapture> m_pCapture;
};

}  // namespace

int PrintPreviewWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("print-preview");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect x=\"30\" y=\"30\" width=\"200\" height=\"100\" fill=\"#ff0000\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CPrintPreviewCheck check(app, folder);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "print preview window test",
                       folder);
}

}  // namespace PrintPreviewWindowTest_cpp
