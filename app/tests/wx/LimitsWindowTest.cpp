// Under an X server: the program opens drawings that push the renderer to its limits (reference
// chains, a use fan-out, a million stroked lines, a path of a million arcs, pictures that declare
// billions of pixels) and ends in bounded time, each drawing with its message in the problem
// dialog (pictures refused while the program starts, limits met while drawing): each dialog is
// read as it shows and closed by a real click on its OK button.
// Usage: limits_window_test PHRASES FILE...: PHRASES is "-" when no message is expected, else
// texts joined by "|" that one dialog per file must hold, besides the file's name.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>
#include <string>
#include <unistd.h>
#include <vector>

namespace LimitsWindowTest_cpp {

namespace {

struct SRun {
  CSorvaleApp* pApp = nullptr;
  std::vector<std::string> phrases;
  std::vector<std::string> files;
  std::set<std::string> reported;  // files whose problem dialog showed
  wxWindow* pClicked = nullptr;      // the dialog last clicked
  int nSinceClick = 0;               // polls since, while it shows
  int nScreenTries = 0;
  bool bClosing = false;
};

std::string TextOf(GtkWidget* pDialog) {
  gchar* pszText = nullptr;
  gchar* pszSecondary = nullptr;
  g_object_get(pDialog, "text", &pszText, "secondary-text", &pszSecondary, nullptr);
  std::string strText = std::string(pszText ? pszText : "") + "\n" + (pszSecondary ? pszSecondary : "");
  g_free(pszText);
  g_free(pszSecondary);
  return strText;
}

// A message box in place of the problem dialog fails the test; it is answered OK so that the
// run goes on.
void RefuseBoxes() {
  GList* pWindows = gtk_window_list_toplevels();
  for (GList* p = pWindows; p; p = p->next) {
    GtkWidget* pWidget = GTK_WIDGET(p->data);
    if (!GTK_IS_MESSAGE_DIALOG(pWidget) || !gtk_widget_get_visible(pWidget)) continue;
    Check(false, "the problem dialog shows, not a message box: " + TextOf(pWidget));
    gtk_dialog_response(GTK_DIALOG(pWidget), GTK_RESPONSE_OK);
  }
  g_list_free(pWindows);
}

// The texts of the window's labels and fields, and its OK button.
void ReadDialog(wxWindow* pWindow, std::string& strText, wxButton*& pOk) {
  for (wxWindow* pChild : pWindow->GetChildren()) {
    if (auto* pLabel = dynamic_cast<wxStaticText*>(pChild)) strText += pLabel->GetLabel().utf8_string() + "\n";
    if (auto* pField = dynamic_cast<wxTextCtrl*>(pChild)) strText += pField->GetValue().utf8_string() + "\n";
    if (auto* pButton = dynamic_cast<wxButton*>(pChild); pButton && pButton->GetLabel() == "OK") pOk = pButton;
    ReadDialog(pChild, strText, pOk);
  }
}

// Reads the problem dialog that shows and clicks its OK button with the pointer; true while
// one shows. A dialog still showing a while after its click fails the test; a framework
// message then lets a stuck loop see its end, so that the run goes on to its other checks.
bool AnswerDialogs(SRun& run) {
  bool bShowing = false;
  wxWindow* pClicked = std::exchange(run.pClicked, nullptr);  // kept only while it shows
  for (wxWindow* pWindow : wxTopLevelWindows) {
    auto* pDialog = dynamic_cast<wxDialog*>(pWindow);
    if (!pDialog || !pDialog->IsShownOnScreen()) continue;
    bShowing = true;
    if (pDialog == pClicked) {
      run.pClicked = pClicked;
      if (++run.nSinceClick < 25) continue;
      Check(false, "a click on OK closes the problem dialog");
      run.nSinceClick = 0;
      ::PostMessage(nullptr, WM_NULL);
      continue;
    }
    std::string strText;
    wxButton* pOk = nullptr;
    ReadDialog(pDialog, strText, pOk);
    Check(pOk != nullptr, "the problem dialog has its OK button: " + strText);
    if (!pOk) continue;
    // It names one of the files and holds every phrase, once per file.
    std::string strFile;
    for (const std::string& f : run.files)
      if (strText.find(std::filesystem::path(f).filename().string()) != std::string::npos) strFile = f;
    bool bHolds = !strFile.empty() && !run.phrases.empty();
    for (const std::string& phrase : run.phrases) bHolds = bHolds && strText.find(phrase) != std::string::npos;
    Check(bHolds, "an expected message, not: " + strText);
    Check(bHolds && run.reported.insert(strFile).second, "one message per file: " + strText);
    run.pClicked = pDialog;
    run.nSinceClick = 0;
    const wxPoint pt = pOk->GetScreenRect().GetPosition() + pOk->GetSize() / 2;
    SendInput({"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"});
  }
  return bShowing;
}

gboolean Poll(gpointer pData) {
  SRun& run = *static_cast<SRun*>(pData);
  RefuseBoxes();
  if (AnswerDialogs(run) || run.bClosing || !run.pApp->m_pMainWnd) return G_SOURCE_CONTINUE;
  auto* pFrame = dynamic_cast<CMDIFrameWnd*>(run.pApp->m_pMainWnd);
  CMDIChildWnd* pChild = pFrame ? pFrame->MDIGetActive() : nullptr;
  auto* pView = pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
  if (!pView || pView->GetRenderCount() == 0) return G_SOURCE_CONTINUE;
  if (!run.phrases.empty() && run.reported.size() < run.files.size()) return G_SOURCE_CONTINUE;
  // Drawn whole: the window shows the view's bitmap.
  if (CountScreenDifferences(pView) != 0 && ++run.nScreenTries < 100) return G_SOURCE_CONTINUE;
  Check(CountScreenDifferences(pView, 3) == 0, "the drawing is drawn and shown");
  Check(static_cast<int>(pFrame->GetMDIChildren().size()) == static_cast<int>(run.files.size()), "every file has its tab");
  run.bClosing = true;
  for (CMDIChildWnd* pTab : pFrame->GetMDIChildren())
    if (CDocument* pDoc = pTab->GetActiveDocument()) pDoc->SetModifiedFlag(FALSE);
  ::PostMessage(pFrame, WM_CLOSE);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int LimitsWindowTest(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PHRASES FILE...\n", argv[0]);
    return 2;
  }
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("limits");
  if (folder.empty()) return 1;
  SRun run;
  for (std::string strPhrases = argv[1]; strPhrases != "-" && !strPhrases.empty();) {
    const size_t n = strPhrases.find('|');
    run.phrases.push_back(strPhrases.substr(0, n));
    strPhrases = n == std::string::npos ? std::string() : strPhrases.substr(n + 1);
  }
  std::vector<const char*> files;
  for (int i = 2; i < argc; ++i) {
    run.files.push_back(argv[i]);
    files.push_back(argv[i]);
  }
  CSorvaleApp app;
  run.pApp = &app;
  app.SetCommandLine(static_cast<int>(files.size()), files.data());
  // A main-loop source of its own: the boxes of the files' problems show while the program
  // starts, before its own timers run.
  const guint nPoll = g_timeout_add(200, &Poll, &run);
  char* argv0[] = {argv[0], nullptr};
  const int nStatus = RunWindowTest(app, 1, argv0, [](CWnd*) {}, "limits window test", folder, 110);
  // The source goes with the run it points to.
  g_source_remove(nPoll);
  return nStatus;
}

}  // namespace LimitsWindowTest_cpp
