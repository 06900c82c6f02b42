// Under an X server, by real input (XTEST, from the input helper's own process): the image tool
// clicked onto a drawing whose root declares no xlink namespace, the picture "a%20b c.png" typed
// into the toolkit's file chooser, the drawing saved with Ctrl+S. The saved file is well-formed
// XML (xmllint accepts it) and, opened again as another drawing, shows the picture where it was
// placed.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TestPng.h"

#include <wx/timer.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace ImageToolWindowTest_cpp {

namespace {

class CImageToolCheck {
 public:
  CImageToolCheck(CSorvaleApp& app, std::filesystem::path folder) : m_app(app), m_folder(std::move(folder)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView) return;
    if (!m_pView) {
      m_pView = pView;
      WhenSettled(m_pView, [this] { PlaceThePicture(); });
    } else if (pView != m_pView && !m_pReopened) {
      m_pReopened = pView;
    }
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }

  // The tool chosen, a click on the canvas; the file chooser that opens (in the picture's folder)
  // gets the picture's name typed, a key at a time.
  void PlaceThePicture() {
    ::SendMessage(m_app.m_pMainWnd, WM_COMMAND, 2994);
    m_nChildren = Doc()->GetRoot()->GetChildCount();
    const std::vector<std::string> typing = TypingOf("a%20b c.png");
    Check(!typing.empty(), "the picture's path can be typed");
    if (typing.empty()) return Close();
    wxWindow* pCanvas = CWxHost::GetNativeWindow(m_pView);
    pCanvas->Raise();
    const wxPoint at = pCanvas->ClientToScreen(wxPoint(120, 110));
    // The chooser is modal: the rest of the input comes from the helper while it runs.
    SendInput({"move", std::to_string(at.x), std::to_string(at.y), "click", "1"}, [this, typing](bool bSent) {
      Check(bSent, "the click was sent");
      if (!bSent) return Close();
      SendInput(std::vector<std::string>{"window", "Select an image", "30", "key", "ctrl+l", "wait", "300"} + typing +
                    std::vector<std::string>{"wait", "300", "key", "Return"},
                [this](bool bTyped) {
                  Check(bTyped, "the path was typed into the chooser");
                  WaitFor([this] { return Doc()->GetRoot()->GetChildCount() == m_nChildren + 1; },
                          [this](bool bPlaced) {
                            Check(bPlaced, "the picture was placed");
                            if (!bPlaced) return Close();
                            Save();
                          });
                });
    });
  }

  void Save() {
    SendInput({"window", "Sorvale", "10", "key", "ctrl+s"}, [this](bool bSent) {
      Check(bSent, "Ctrl+S was sent");
      WaitFor([this] { return !Doc()->IsModified(); },
              [this](bool bSaved) {
                Check(bSaved, "Ctrl+S saved the drawing");
                if (!bSaved) return Close();
                CheckTheFile();
              });
    });
  }

  // Well-formed with every prefix declared, the reference escaped; then opened as a new drawing.
  void CheckTheFile() {
    const std::filesystem::path saved = m_folder / "page.svg";
    std::ifstream in(saved);
    std::stringstream text;
    text << in.rdbuf();
    const std::string strText = text.str();
    Check(strText.find("xmlns:xlink=\"http://www.w3.org/1999/xlink\"") != std::string::npos,
          "the saved file declares xlink:\n" + strText);
    Check(strText.find("a%2520b%20c.png") != std::string::npos, "the reference is written escaped:\n" + strText);
    const std::string strLint = "xmllint --noout '" + saved.string() + "'";
    Check(std::system(strLint.c_str()) == 0, "xmllint accepts the saved file");
    const std::filesystem::path copy = m_folder / "reopened.svg";
    std::error_code ec;
    std::filesystem::copy_file(saved, copy, std::filesystem::copy_options::overwrite_existing, ec);
    Check(!ec, "the saved file copies");
    if (ec || !m_app.OpenDocumentFile(copy.c_str())) {
      Check(false, "the saved drawing opens again");
      return Close();
    }
    // The new view presents and shows its picture on the screen.
    WaitFor([this] { return m_pReopened && ShowsItsBitmap(m_pReopened); }, [this](bool bShown) {
      Check(bShown, "the reopened drawing shows");
      if (!m_pReopened) return Close();
      CheckThePicture();
    });
  }

  // The picture (grey 160) covers its place in the reopened drawing, read back from the server.
  void CheckThePicture() {
    CSorvaleDoc* pDoc = m_pReopened->GetDocument();
    TComPtr<VIVectorObject> image;
    const int nCount = pDoc->GetRoot()->GetChildCount();
    if (nCount > 0) pDoc->GetRoot()->GetChildAt(image, nCount - 1);
    TComPtr<VIVectorRender> render;
    if (image) render.QueryFrom(image.Get());
    CKRect box;
    if (!render || !render->GetBounds(box, nullptr, 2, 0)) {
      Check(false, "the reopened drawing holds the picture");
      return Close();
    }
    const POINT middle = m_pReopened->WorldToClientPoint(static_cast<int>((box.left + box.right) / 2),
                                                         static_cast<int>((box.top + box.bottom) / 2));
    const std::vector<COLORREF> screen = ReadScreen(m_pReopened);
    CDib32* pDib = m_pReopened->GetBackingDib();
    const bool bInside = pDib && middle.x >= 0 && middle.y >= 0 && middle.x < pDib->GetWidth() && middle.y < pDib->GetHeight();
    const COLORREF c = bInside && !screen.empty() ? screen[size_t(middle.y) * size_t(pDib->GetWidth()) + size_t(middle.x)] : 0;
    Check(bInside && std::abs(GetRValue(c) - 160) <= 3 && std::abs(GetGValue(c) - 160) <= 3 && std::abs(GetBValue(c) - 160) <= 3,
          "the picture shows in the reopened drawing (" + std::to_string(GetRValue(c)) + ", " + std::to_string(GetGValue(c)) +
              ", " + std::to_string(GetBValue(c)) + ")");
    Close();
  }

  void Close() {
    if (m_pView) m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_pReopened) m_pReopened->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  std::filesystem::path m_folder;
  CSorvaleView* m_pView = nullptr;
  CSorvaleView* m_pReopened = nullptr;
  int m_nChildren = 0;
};

}  // namespace

int ImageToolWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("image");
  if (folder.empty()) return 1;
  // The file chooser keeps its own settings in memory: no settings daemon here.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"300\" cy=\"200\" r=\"40\" fill=\"orange\"/>\n</svg>\n";
  if (!WriteTestPng((folder / "a%20b c.png").string(), 60, 40)) {
    std::fprintf(stderr, "FAILED: cannot write the picture\n");
    return 1;
  }
  // The chooser opens in the picture's folder.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  settings.WriteProfileString("Image", "ImageImportFolder", (folder.string() + "/").c_str());
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CImageToolCheck check(app, folder);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "image tool window test",
                       folder, 120);
}

}  // namespace ImageToolWindowTest_cpp
