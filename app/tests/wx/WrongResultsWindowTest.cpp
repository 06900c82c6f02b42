// Under an X server, by real input (XTEST, from the input helper's own process), one drawing with
// the centimetre rulers shown, in turn:
// - the ruler's tick stands where the 10cm-wide rectangle ends on the screen;
// - File > Export > Raster Image typed on the keyboard offers the drawing's name without an
//   extension; "picture.png" typed into the chooser is written as picture.png.bmp, a BMP file;
// - a picture beside the drawing placed with the image tool and saved with Ctrl+S is named
//   relative to the drawing: a copy of the folder elsewhere checks without a problem, and without
//   the picture svgtool names it;
// - Select All, Ctrl+C, a new drawing and Ctrl+V: the rectangle and the use of a circle keep
//   their layout, both read back from the screen where they should be.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TestPng.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace WrongResultsWindowTest_cpp {

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What `svgtool check` prints for the file (its status in *pnStatus).
std::string SvgtoolCheck(const std::filesystem::path& path, int* pnStatus) {
  const std::string strCommand = std::string(SORVALE_SVGTOOL) + " check '" + path.string() + "' 2>&1";
  std::string strOut;
  if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pPipe)) strOut += buffer;
    *pnStatus = pclose(pPipe);
  }
  return strOut;
}

// The bounds on the page of the first child of the root of the type; false without one.
bool BoundsOfFirst(CSorvaleDoc* pDoc, int nType, CKRect& box) {
  VIVectorObject* pRoot = pDoc->GetRoot();
  for (int i = 0; pRoot && i < pRoot->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pRoot->GetChildAt(child, i);
    TComPtr<VIVectorRender> render;
    if (child && child->GetTypeId() == nType) render.QueryFrom(child.Get());
    if (render) return render->GetBounds(box, nullptr, 2, 0);
  }
  return false;
}

class CWrongResultsCheck {
 public:
  CWrongResultsCheck(CSorvaleApp& app, std::filesystem::path folder) : m_app(app), m_folder(std::move(folder)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView) return;
    if (!m_pView) {
      m_pView = pView;
      HideTimelineBar();
      WhenShown(m_pView, [this] { ReadTheRuler(); });
    } else if (pView != m_pView) {
      m_pNew = pView;
    }
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, std::move(state), strWhat, std::move(next), [this] { Close(); });
  }

  // The pointer rests far right on the canvas (its marks in the rulers far from the rectangle);
  // then the top ruler's ticks (dark at the strip's row 13) are read from the screen beside the
  // rectangle's blue pixels.
  void ReadTheRuler() {
    const ViewPort& vp = m_pView->GetViewPort();
    const int nRow = m_pView->WorldToClientPoint(10, 20).y;
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, vp.client.right - 5, vp.client.bottom - 5),
         [this] { return ViewSettled(m_pView) && ShowsItsBitmap(m_pView); }, "the pointer rests on the canvas",
         [this, nRow] {
           const std::vector<COLORREF> screen = ReadScreen(m_pView);
           const int nWidth = m_pView->GetBackingDib() ? m_pView->GetBackingDib()->GetWidth() : 0;
           auto at = [&](int x, int y) { return screen[size_t(y) * size_t(nWidth) + size_t(x)]; };
           int nFirst = -1, nLast = -1;
           std::vector<int> ticks;
           for (int x = m_pView->GetViewPort().client.left; !screen.empty() && x < nWidth; ++x) {
             const COLORREF c = at(x, nRow);
             if (GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60) {
               if (nFirst < 0) nFirst = x;
               nLast = x;
             }
             const COLORREF t = at(x, 13);
             if (GetRValue(t) < 100 && GetGValue(t) < 100 && GetBValue(t) < 100) ticks.push_back(x);
           }
           auto tickNear = [&](int x) {
             for (int t : ticks)
               if (std::abs(t - x) <= 1) return true;
             return false;
           };
           std::string strTicks;
           for (int t : ticks) strTicks += std::to_string(t) + " ";
           Check(nFirst >= 0 && tickNear(nFirst), "the ruler's 0 stands at the rectangle's left edge " + std::to_string(nFirst) +
                                                      "; ticks: " + strTicks);
           Check(nLast >= 0 && tickNear(nLast + 1), "a tick of the centimetre ruler stands where the 10cm rectangle ends (" +
                                                        std::to_string(nLast + 1) + "); ticks: " + strTicks);
           Export();
         });
  }

  // The chooser opens on the BMP type offering "page"; "picture.png" typed over it.
  void Export() {
    Then({"key", "alt+f", "wait", "500", "key", "x", "wait", "500", "key", "Right", "wait", "500", "key", "r"},
         [] { return ShownFileChooser() != nullptr; }, "File > Export > Raster Image opens the chooser", [this] {
           GtkFileChooser* pChooser = GTK_FILE_CHOOSER(ShownFileChooser());
           gchar* pszName = gtk_file_chooser_get_current_name(pChooser);
           const std::string strName = pszName ? pszName : "";
           g_free(pszName);
           GtkFileFilter* pFilter = gtk_file_chooser_get_filter(pChooser);
           const char* pszFilter = pFilter ? gtk_file_filter_get_name(pFilter) : nullptr;
           Check(strName == "page", "the chooser offers the drawing's name without an extension: " + strName);
           Check(pszFilter && std::string(pszFilter).find("*.bmp") != std::string::npos,
                 std::string("the chooser shows the BMP type: ") + (pszFilter ? pszFilter : "none"));
           const std::filesystem::path written = m_folder / "picture.png.bmp";
           Then(std::vector<std::string>{"key", "ctrl+a"} + TypingOf("picture.png") + std::vector<std::string>{"key", "Return"},
                [written] { return !ShownFileChooser() && std::filesystem::exists(written); },
                "the typed name is exported", [this, written] {
                  Check(ReadText(written).substr(0, 2) == "BM", "picture.png.bmp is a BMP file");
                  Check(!std::filesystem::exists(m_folder / "picture.png"), "no picture.png holds a BMP");
                  PlaceThePicture();
                });
         });
  }

  // The image tool, a click on the canvas, the picture's name typed into the chooser; Ctrl+S.
  void PlaceThePicture() {
    ::SendMessage(m_app.m_pMainWnd, WM_COMMAND, 2994);
    m_nChildren = Doc()->GetRoot()->GetChildCount();
    const POINT at = m_pView->WorldToClientPoint(250, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, at.x, at.y) +
             std::vector<std::string>{"click", "1", "window", "Select an image", "30", "key", "ctrl+l", "wait", "300"} +
             TypingOf("pic.png") + std::vector<std::string>{"wait", "300", "key", "Return"},
         [this] { return Doc()->GetRoot()->GetChildCount() == m_nChildren + 1; }, "the picture was placed", [this] {
           Then({"window", "Sorvale", "10", "key", "ctrl+s"}, [this] { return !Doc()->IsModified(); }, "Ctrl+S saved the drawing",
                [this] {
                  CheckTheSavedFile();
                  Paste();
                });
         });
  }

  void CheckTheSavedFile() {
    const std::string strText = ReadText(m_folder / "page.svg");
    Check(strText.find("xlink:href=\"pic.png\"") != std::string::npos, "the picture is named beside the drawing:\n" + strText);
    const std::filesystem::path copy = m_folder / "copy";
    std::error_code ec;
    std::filesystem::create_directories(copy, ec);
    for (const char* pszName : {"page.svg", "pic.png"})
      std::filesystem::copy_file(m_folder / pszName, copy / pszName, std::filesystem::copy_options::overwrite_existing, ec);
    int nStatus = -1;
    const std::string strCopied = SvgtoolCheck(copy / "page.svg", &nStatus);
    Check(nStatus == 0 && strCopied.empty(), "the folder copied elsewhere checks without a problem: " + strCopied);
    std::filesystem::remove(copy / "pic.png", ec);
    const std::string strMissing = SvgtoolCheck(copy / "page.svg", &nStatus);
    Check(strMissing.find((copy / "pic.png").string()) != std::string::npos, "svgtool names the missing picture: " + strMissing);
  }

  // Everything copied and pasted into a new drawing: the use lies from the rectangle as before,
  // and both show there.
  void Paste() {
    CKRect rect, use;
    if (!BoundsOfFirst(Doc(), kTypeRect, rect) || !BoundsOfFirst(Doc(), kTypeUse, use)) {
      Check(false, "the drawing holds its rectangle and its use");
      return Close();
    }
    m_dx = use.left - rect.left;
    m_dy = use.top - rect.top;
    Then({"key", "ctrl+a", "wait", "200", "key", "ctrl+c", "wait", "200", "key", "ctrl+n"}, [] { return ShownDialogCount() > 0; },
         "Ctrl+N opens New Image", [this] {
           Then({"key", "Return"}, [this] { return m_pNew && ShowsItsBitmap(m_pNew); }, "a new drawing shows", [this] {
             Then({"key", "ctrl+v"},
                  [this] {
                    CKRect r, u;
                    return BoundsOfFirst(m_pNew->GetDocument(), kTypeRect, r) && BoundsOfFirst(m_pNew->GetDocument(), kTypeUse, u) &&
                           ShowsItsBitmap(m_pNew);
                  },
                  "Ctrl+V pasted the rectangle and the use", [this] { CheckThePaste(); });
           });
         });
  }

  void CheckThePaste() {
    CKRect rect, use;
    BoundsOfFirst(m_pNew->GetDocument(), kTypeRect, rect);
    BoundsOfFirst(m_pNew->GetDocument(), kTypeUse, use);
    Check(std::abs(use.left - rect.left - m_dx) < 0.01 && std::abs(use.top - rect.top - m_dy) < 0.01,
          "the use keeps its place beside the rectangle: " + std::to_string(use.left - rect.left) + ", " +
              std::to_string(use.top - rect.top) + " for " + std::to_string(m_dx) + ", " + std::to_string(m_dy));
    const COLORREF cRect = CanvasOnScreen(m_pNew, static_cast<int>(rect.left + 5), static_cast<int>(rect.top + 5));
    const COLORREF cUse = CanvasOnScreen(m_pNew, static_cast<int>((use.left + use.right) / 2), static_cast<int>((use.top + use.bottom) / 2));
    Check(cRect != CLR_INVALID && GetBValue(cRect) > 200 && GetRValue(cRect) < 60, "the pasted rectangle shows");
    Check(cUse != CLR_INVALID && GetGValue(cUse) > 120 && GetRValue(cUse) < 60 && GetBValue(cUse) < 60, "the pasted use shows its circle");
    Close();
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  std::filesystem::path m_folder;
  CSorvaleView* m_pView = nullptr;
  CSorvaleView* m_pNew = nullptr;
  int m_nChildren = 0;
  double m_dx = 0, m_dy = 0;
};

}  // namespace

int WrongResultsWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("wrong-results");
  if (folder.empty()) return 1;
  // The file chooser keeps its own settings in memory: no settings daemon here.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"500\" height=\"300\">\n"
                           "<defs><circle id=\"dot\" r=\"12\" fill=\"rgb(0,160,0)\"/></defs>\n"
                           "<rect x=\"0\" y=\"0\" width=\"10cm\" height=\"60\" fill=\"rgb(0,0,255)\"/>\n"
                           "<use xlink:href=\"#dot\" x=\"120\" y=\"150\"/>\n</svg>\n";
  if (!WriteTestPng((folder / "pic.png").string(), 40, 30)) {
    std::fprintf(stderr, "FAILED: cannot write the picture\n");
    return 1;
  }
  // Rulers shown in centimetres; the image chooser opens beside the drawing.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  settings.WriteProfileInt("Rulers", "View", 1);
  settings.WriteProfileInt("Rulers", "Units", 1);
  settings.WriteProfileString("Image", "ImageImportFolder", (folder.string() + "/").c_str());
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CWrongResultsCheck check(app, folder);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "wrong results window test",
                       folder, 120);
}

}  // namespace WrongResultsWindowTest_cpp
