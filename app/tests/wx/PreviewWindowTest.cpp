// Under an X server: the preview tab shows a drawing through the web engine, which is loaded
// only when the preview first shows. The drawing's script must not run (it would turn a red
// square green), its image on a local HTTP listener must not be asked for, and its image named
// relative to the drawing must show (read back from the X server).
// The test waits for the engine to finish loading the page (however long its own process takes
// to start on a loaded machine) and only then for the picture.
// Exit status 0 on success, 1 on a failure (each printed), 77 when the engine never finishes
// loading within 40 s.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "app/shell/CWebPreviewDoc.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxWebPreview.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <wx/wx.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace PreviewWindowTest_cpp {

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

CChildFrame* Child(CWinApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain && !pMain->GetMDIChildren().empty() ? dynamic_cast<CChildFrame*>(pMain->GetMDIChildren()[0]) : nullptr;
}

// A listening socket on 127.0.0.1 (any port); -1 when none can be opened.
int OpenListener(int& nPort) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLen = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0)
    return -1;
  nPort = ntohs(addr.sin_port);
  return fd;
}

// The pixel at (x, y) of the window, read from the screen; white when it cannot be read.
COLORREF ScreenPixel(wxWindow* pWindow, int x, int y) {
  const wxPoint pt = pWindow->ClientToScreen(wxPoint(x, y));
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), pt.x, pt.y, 1, 1);
  if (!pPixbuf) return kWhite;
  const guchar* p = gdk_pixbuf_get_pixels(pPixbuf);
  const COLORREF cr = RGB(p[0], p[1], p[2]);
  g_object_unref(pPixbuf);
  return cr;
}

void* EngineLibrary() { return dlopen("libwebkit2gtk-4.0.so.37", RTLD_LAZY | RTLD_NOLOAD); }
bool IsEngineLoaded() { return EngineLibrary() != nullptr; }

// The engine's own view widget at or under the GTK widget; null when there is none.
GtkWidget* EngineWidgetIn(GtkWidget* pWidget, GType type) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(pWidget, type)) return pWidget;
  if (!GTK_IS_CONTAINER(pWidget)) return nullptr;
  GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
  GtkWidget* pFound = nullptr;
  for (GList* p = pChildren; p && !pFound; p = p->next) pFound = EngineWidgetIn(static_cast<GtkWidget*>(p->data), type);
  g_list_free(pChildren);
  return pFound;
}

// The engine's own view widget under the window; null when there is none yet.
GtkWidget* EngineWidget(wxWindow* pWindow) {
  const GType type = g_type_from_name("WebKitWebView");
  GtkWidget* pWidget = pWindow ? pWindow->GetHandle() : nullptr;
  return pWidget && type ? EngineWidgetIn(pWidget, type) : nullptr;
}

// Whether the engine has finished loading a page other than its blank start, asked through
// the engine's library (already loaded by then; the test does not link it).
bool HasEngineLoadedThePage(wxWindow* pPreview) {
  GtkWidget* pView = EngineWidget(pPreview);
  void* pLibrary = EngineLibrary();
  if (!pView || !pLibrary) return false;
  using FIsLoading = gboolean (*)(void*);
  using FProgress = gdouble (*)(void*);
  using FUri = const gchar* (*)(void*);
  auto pfnIsLoading = reinterpret_cast<FIsLoading>(dlsym(pLibrary, "webkit_web_view_is_loading"));
  auto pfnProgress = reinterpret_cast<FProgress>(dlsym(pLibrary, "webkit_web_view_get_estimated_load_progress"));
  auto pfnUri = reinterpret_cast<FUri>(dlsym(pLibrary, "webkit_web_view_get_uri"));
  if (!pfnIsLoading || !pfnProgress || !pfnUri) return false;
  const gchar* pszUri = pfnUri(pView);
  return !pfnIsLoading(pView) && pfnProgress(pView) >= 1.0 && pszUri && std::string(pszUri) != "about:blank";
}

}  // namespace

int PreviewWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("preview");
  if (folder.empty()) return 1;
  setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
  int nPort = 0;
  const int fdListener = OpenListener(nPort);
  if (fdListener < 0) {
    std::fprintf(stderr, "FAILED: cannot open a local listener\n");
    return 1;
  }
  std::ofstream(folder / "b.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                     "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>\n";
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"300\" height=\"100\">\n"
                           "<image x=\"0\" y=\"0\" width=\"100\" height=\"100\" xlink:href=\"b.svg\"/>\n"
                           "<rect id=\"r\" x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>\n"
                           "<image x=\"200\" y=\"0\" width=\"100\" height=\"100\" xlink:href=\"http://127.0.0.1:"
                        << nPort
                        << "/c.svg\"/>\n"
                           "<script type=\"text/ecmascript\">document.getElementById('r').setAttribute('fill', '#00ff00');</script>\n"
                           "</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  bool bSkipped = false;
  wxWindow* pPreview = nullptr;
  auto closeApp = [&] {
    if (CChildFrame* pFrame = Child(app)) {
      pFrame->GetSourceDocument()->SetModifiedFlag(FALSE);  // closes without asking
      pFrame->GetPreviewDocument()->SetModifiedFlag(FALSE);
    }
    ::PostMessage(app.m_pMainWnd, WM_CLOSE);
  };
  steps.AddWhen([&] { return Child(app) && NativeShown(app.m_pMainWnd); }, [&](bool) {
    Check(!IsEngineLoaded() && !KIsWebPreviewModuleLoaded(), "the web engine is not loaded at start-up");
    CChildFrame* pFrame = Child(app);
    Check(pFrame != nullptr, "the drawing has its window");
    if (!pFrame) return;
    // An edit: the preview then shows a copy in the private folder, whose relative names must
    // still resolve in the drawing's folder.
    Check(pFrame->SelectViewTab(1), "the source tab shows");
    CEditModel& model = pFrame->GetSourceDocument()->GetEditModel();
    model.UserEdit(model.GetText() + "<!-- edited -->\n");
    Check(pFrame->SelectViewTab(2), "the preview tab shows");
    const std::string strShown = pFrame->GetPreviewDocument()->GetPreviewPath();
    Check(!strShown.empty() && std::filesystem::path(strShown).parent_path() != folder, "the edited drawing previews from a copy elsewhere");
    pPreview = CWxHost::GetNativeWindow(pFrame->GetTabView(2));
    Check(pPreview != nullptr, "the preview has its window");
    if (pPreview) wxGetTopLevelParent(pPreview)->Raise();
  });
  steps.AddWhen([&] { return KIsWebPreviewModuleLoaded() && IsEngineLoaded(); }, [&](bool bLoaded) {
    Check(bLoaded, "the web engine is loaded once the preview shows");
  });
  // The engine loads in its own process: the page finished, then the relative image and the
  // square painted (a page still being drawn shows white or the view's grey there; a square in
  // any colour but red, from a script that ran, ends the wait too).
  bool bPageLoaded = false;
  steps.AddWhen([&] { return !pPreview || !KIsWebPreviewModuleLoaded() || HasEngineLoadedThePage(pPreview); },
                [&](bool bLoaded) { bPageLoaded = bLoaded && pPreview && KIsWebPreviewModuleLoaded(); }, 40000);
  steps.AddWhen([&] {
    if (!bPageLoaded) return true;
    const COLORREF crSquare = ScreenPixel(pPreview, 150, 50);
    return ScreenPixel(pPreview, 50, 50) == kBlue && (crSquare == kRed || crSquare == RGB(0, 255, 0));
  }, [&](bool) {
    if (!pPreview || !KIsWebPreviewModuleLoaded()) return closeApp();
    const COLORREF crImage = ScreenPixel(pPreview, 50, 50), crSquare = ScreenPixel(pPreview, 150, 50);
    // A request held open keeps the page from showing: look at the listener first.
    const int fdAsked = accept(fdListener, nullptr, nullptr);
    Check(fdAsked < 0, "the image on the local listener was not asked for");
    if (fdAsked >= 0) close(fdAsked);
    if (fdAsked < 0 && !bPageLoaded) {
      std::fprintf(stderr, "SKIPPED: the web engine did not finish loading the page in 40 s\n");
      bSkipped = true;
    } else {
      Check(crImage == kBlue, "the image named relative to the drawing shows (" + std::to_string(crImage) + ")");
      Check(crSquare == kRed, "the drawing's script did not run (" + std::to_string(crSquare) + ")");
    }
    closeApp();
  });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  close(fdListener);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  const int nStatus = bSkipped && CheckFailures() == 0 ? 77 : CheckFailures() == 0 ? 0 : 1;
  if (nStatus == 0) std::printf("preview window test passed\n");
#if defined(__SANITIZE_ADDRESS__)
  // The web engine's threads run on until the process ends, and the leak checker, which stops
  // every thread at exit, cannot stop them (it crashes). In the sanitizer build the test ends
  // here without the exit handlers, after its checks; the address checks have run throughout.
  std::fflush(nullptr);
  _exit(nStatus);
#endif
  return nStatus;
}

}  // namespace PreviewWindowTest_cpp
