// Under an X server: a template dialog with every kind of control runs modal through the
// toolkit. Each control's native widget lies inside its template rectangle and needs no more
// height than it gives; the owner-drawn button read back from the server equals its bitmap;
// icon statics show the system icon each was given, four different pictures;
// real clicks, typing and Escape reach the models first, then the dialog. A dialog that only a
// real click on OK can end ends with it, with or without the toolkit's loop running (as while
// the program starts), with nothing posted to its own queue. A button whose click closes its
// window leaves the freed peer alone. A press read in one poll comes after the move that led to
// it. The toolkit's deferred work runs before a paint. A window
// that keeps its default colours and font takes a new theme's and font.
// Exit status 0 on success, 1 on a failure (each printed).

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"
#include "WindowChecks.h"

#include <gtk/gtk.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kTemplate[] = R"(
DIALOG 9200 220 175 "Every control"
  LTEXT -1 "&Name:" 7 9 40 8
  EDITTEXT 300 "" 50 7 80 14
  EDITTEXT 301 "" 50 25 80 30 multiline
  AUTOCHECKBOX 302 "Grid" 7 60 60 10
  AUTORADIOBUTTON 303 "One" 7 74 40 10 group
  AUTORADIOBUTTON 304 "Two" 50 74 40 10
  GROUPBOX -1 "Group" 140 5 72 50
  COMBOBOX 305 "" 146 17 60 60 dropdownlist
  COMBOBOX 306 "" 146 35 60 60
  LISTBOX 307 "" 7 88 100 36 tabstops
  FRAME 308 "" 120 60 40 20 etched
  PUSHBUTTON 309 "" 120 88 30 14 ownerdraw
  DEFPUSHBUTTON 1 "OK" 108 129 50 14
  PUSHBUTTON 2 "Cancel" 163 129 50 14
  ICON 310 "" 7 150 21 20
  ICON 311 "" 31 150 21 20
  ICON 312 "" 55 150 21 20
  ICON 313 "" 79 150 21 20
  ICON 314 "" 103 150 21 20
END
)";

// The icons the template's icon statics 310 to 313 get; 314 gets none.
constexpr UINT kIcons[] = {IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION};

class CProbeDialog : public CStepDialog {
 public:
  CProbeDialog() : CStepDialog(9200) { m_steps = Steps(); }
  CEdit m_notes;                     // made over the template's multi-line edit

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 301, m_notes); }
  BOOL OnInitDialog() override {
    auto* pList = static_cast<CListBox*>(GetDlgItem(307));
    for (const char* psz : {"a\t1", "b\t2", "c\t3"}) pList->AddString(psz);
    for (UINT n = 0; n < 4; ++n) static_cast<CStatic*>(GetDlgItem(310 + n))->SetIcon(LoadIcon(kIcons[n]));
    return CStepDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) != 0 || LOWORD(wParam) > 2) m_heard.push_back(std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
    return CDialog::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_DRAWITEM) {
      auto* pDis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      pDis->hDC->FillSolidRect(&pDis->rcItem, RGB(200, 30, 40));
      return TRUE;
    }
    return CDialog::WindowProc(nMsg, wParam, lParam);
  }
 private:
  wxPoint Centre(UINT nID) {
    wxWindow* pWindow = CWxHost::GetNativeWindow(GetDlgItem(nID));
    return pWindow ? pWindow->GetScreenRect().GetPosition() + pWindow->GetSize() / 2 : wxPoint();
  }
  // The toolkit's tab order (its children's order) is the template's, the control made over
  // the multi-line edit included.
  void CheckTabOrder() {
    std::vector<wxWindow*> expected;
    for (CWnd* pChild : GetChildren()) expected.push_back(CWxHost::GetNativeWindow(pChild));
    if (expected.empty() || !expected[0]) return Check(false, "the controls have native widgets");
    const wxWindowList& siblings = expected[0]->GetParent()->GetChildren();
    const std::vector<wxWindow*> actual(siblings.begin(), siblings.end());
    Check(actual == expected, "the toolkit's tab order is the template's");
  }
  void CheckPlaces() { m_nChecked += KCheckControlPlaces(*this, ""); }
  void CheckOwnerDrawn() {
    wxWindow* pWindow = CWxHost::GetNativeWindow(GetDlgItem(309));
    const wxImage image = KReadScreen(pWindow->GetScreenRect());
    int nDiffer = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) != 200 || image.GetGreen(x, y) != 30 || image.GetBlue(x, y) != 40) ++nDiffer;
    Check(nDiffer == 0, "the owner-drawn button on the screen is its bitmap (" + std::to_string(nDiffer) + " pixels differ)");
  }
  // Each icon static given an icon shows it over its control, each a different picture; the
  // one without an icon shows the background.
  void CheckIcons() {
    std::vector<wxImage> shots;
    for (UINT nID = 310; nID <= 314; ++nID) {
      RECT rc;
      GetDlgItem(nID)->GetWindowRect(&rc);
      wxPoint corner(rc.left, rc.top);
      CWxHost::GetNativeWindow(this)->ClientToScreen(&corner.x, &corner.y);
      shots.push_back(KReadScreen(wxRect(corner, wxSize(rc.right - rc.left, rc.bottom - rc.top))));
      const int nDiffer = KCountUnlike(shots.back(), corner - wxPoint(4, 4));
      const int nAll = shots.back().GetWidth() * shots.back().GetHeight();
      const bool bDrawn = nDiffer * 10 >= nAll;
      Check(bDrawn == (nID < 314), "icon static " + std::to_string(nID) + (nID < 314 ? " shows its icon" : " shows nothing") +
                                       " (" + std::to_string(nDiffer) + " of " + std::to_string(nAll) + " pixels differ)");
    }
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = i + 1; j < 4; ++j)
        Check(std::memcmp(shots[i].GetData(), shots[j].GetData(), size_t(shots[i].GetWidth()) * shots[i].GetHeight() * 3) != 0,
              "icons " + std::to_string(kIcons[i]) + " and " + std::to_string(kIcons[j]) + " differ");
  }
  void Click(UINT nID) {
    KClickAt(Centre(nID));
  }

  int m_nChecked = 0;
  std::vector<std::function<bool(bool)>> Steps() {
    return {
      [this](bool bLast) {
        wxWindow* pDialog = CWxHost::GetNativeWindow(this);
        if (!Settled(pDialog && pDialog->IsShownOnScreen() && wxWindow::FindFocus(), bLast, "the dialog shows")) return false;
        CheckPlaces();
        CheckTabOrder();
        CheckOwnerDrawn();
        CheckIcons();
        Click(302);
        return true;
      },
      [this](bool bLast) {
        if (!Settled(IsDlgButtonChecked(302) == BST_CHECKED, bLast, "a click checks the auto check box's model")) return false;
        Click(304);
        return true;
      },
      [this](bool bLast) {
        if (!Settled(GetCheckedRadioButton(303, 304) == 304, bLast, "a click on a radio button checks its model")) return false;
        Click(300);
        return true;
      },
      [this](bool bLast) {
        if (!Settled(GetFocus() == GetDlgItem(300), bLast, "a click focuses the edit")) return false;
        KSendXInput({"key", "4", "key", "2"});
        return true;
      },
      [this](bool bLast) {
        const std::string strText = GetDlgItem(300)->GetWindowText();
        if (!Settled(strText == "42", bLast, "typed text reaches the edit's model: " + strText)) return false;
        KClickAt(CWxHost::GetNativeWindow(GetDlgItem(307))->GetScreenRect().GetPosition() + wxPoint(20, 5));
        return true;
      },
      [this](bool bLast) {
        const bool bSelected = static_cast<CListBox*>(GetDlgItem(307))->GetCurSel() == 0;
        if (!Settled(bSelected, bLast, "a click selects the list's first item")) return false;
        Click(306);
        return true;
      },
      [this](bool bLast) {
        if (!Settled(GetFocus() == GetDlgItem(306), bLast, "a click focuses the combo's field")) return false;
        KSendXInput({"key", "a", "key", "b"});
        return true;
      },
      [this](bool bLast) {
        const std::string strText = GetDlgItem(306)->GetWindowText();
        if (!Settled(strText == "ab", bLast, "typed text reaches the combo's model: " + strText)) return false;
        Click(309);
        return true;
      },
      [this](bool bLast) {
        const bool bClicked = std::find(m_heard.begin(), m_heard.end(), "309/0") != m_heard.end();
        if (!Settled(bClicked, bLast, "a click on the owner-drawn button reaches the dialog")) return false;
        KSendXInput({"key", "Escape"});
        return true;
      },
    };
  }
};

const char kOkTemplate[] = R"(
DIALOG 9201 120 40 "Only OK"
  LTEXT -1 "Only OK ends this." 7 7 100 8
  DEFPUSHBUTTON 1 "OK" 35 20 50 14
END
)";

// The toolkit's timers: one clicks OK with the pointer once it shows; the other, kStepWait
// later, fails the run and posts a message that lets a loop that missed its end see it.
struct SOkRun {
  CDialog* pDialog = nullptr;
  bool bClicked = false;
  bool bRescued = false;
};

gboolean ClickOk(gpointer pData) {
  auto& run = *static_cast<SOkRun*>(pData);
  wxWindow* pOk = run.pDialog->m_hWnd ? CWxHost::GetNativeWindow(run.pDialog->GetDlgItem(IDOK)) : nullptr;
  if (!pOk || !pOk->IsShownOnScreen()) return G_SOURCE_CONTINUE;
  KClickAt(pOk->GetScreenRect().GetPosition() + pOk->GetSize() / 2);
  run.bClicked = true;
  return G_SOURCE_REMOVE;
}

gboolean Rescue(gpointer pData) {
  auto& run = *static_cast<SOkRun*>(pData);
  run.bRescued = true;
  ::PostMessage(nullptr, WM_NULL);
  return G_SOURCE_REMOVE;
}

void RunOkDialog(const std::string& strWhen) {
  CDialog dlg(9201);
  SOkRun run{&dlg};
  const guint nClick = g_timeout_add(100, &ClickOk, &run);
  const guint nRescue = g_timeout_add(static_cast<guint>(std::chrono::milliseconds(kStepWait).count()), &Rescue, &run);
  const INT_PTR nResult = dlg.DoModal();
  if (!run.bClicked) g_source_remove(nClick);
  if (!run.bRescued) g_source_remove(nRescue);
  Check(run.bClicked && nResult == IDOK, strWhen + ": a click on OK ends the dialog with IDOK, not " + std::to_string(nResult));
  Check(!run.bRescued, strWhen + ": the dialog ends at the click, with nothing else posted");
}

const char kClosingTemplate[] = R"(
DIALOG 9202 120 60 "Closes at a click"
  PUSHBUTTON 500 "Push" 7 7 50 14
  AUTOCHECKBOX 501 "Check" 7 25 50 10
  AUTORADIOBUTTON 502 "Radio" 7 40 50 10 group
END
)";

// A modeless dialog that destroys itself at the click of any of its controls: the control's
// native widget and its peer go while the toolkit is still in the click's handler.
class CClosingDialog : public CDialog {
 public:
  bool m_bHeard = false;
  bool m_bHeardInPoll = false;  // while the toolkit yielded to input alone

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) >= 500 && HIWORD(wParam) == BN_CLICKED) {
      m_bHeard = true;
      wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
      m_bHeardInPoll = pLoop && pLoop->IsYielding();
      DestroyWindow();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

// Each kind of button, clicked through its native widget's own signal, may close the window it
// stands in from its handler; the click then leaves the freed peer alone (the sanitised build
// reports any read of it).
void RunClosingClicks() {
  for (const UINT nID : {500u, 501u, 502u}) {
    const std::string strWhat = "control " + std::to_string(nID);
    CClosingDialog dlg;
    if (!dlg.Create(9202)) return Check(false, "the closing dialog is created");
    wxWindow* pNative = CWxHost::GetNativeWindow(dlg.GetDlgItem(nID));
    Check(pNative != nullptr && GTK_IS_BUTTON(pNative->GetHandle()), strWhat + " has a native button");
    if (!pNative || !GTK_IS_BUTTON(pNative->GetHandle())) continue;
    gtk_button_clicked(GTK_BUTTON(pNative->GetHandle()));
    Check(dlg.m_bHeard && !dlg.m_hWnd, strWhat + ": the click reached the dialog, which closed");
  }
}

// A click the toolkit hands out while the program polls for input reaches the dialog after the
// poll, where a modal loop it runs gets the toolkit's pending events (inside the poll they are
// held back).
void RunClickDuringPoll() {
  CClosingDialog dlg;
  if (!dlg.Create(9202)) return Check(false, "the closing dialog is created");
  wxWindow* pNative = CWxHost::GetNativeWindow(dlg.GetDlgItem(500));
  if (!pNative) return Check(false, "the push button has a native widget");
  g_idle_add([](gpointer pButton) -> gboolean {
    gtk_button_clicked(GTK_BUTTON(pButton));
    return G_SOURCE_REMOVE;
  }, pNative->GetHandle());
  KGetUiHost()->PollInput(false);
  for (int n = 0; n < 100 && !dlg.m_bHeard; ++n) {
    wxTheApp->ProcessPendingEvents();
    if (!dlg.m_bHeard) KGetUiHost()->PollInput(true);
  }
  Check(dlg.m_bHeard && !dlg.m_hWnd, "the click during a poll reached the dialog, which closed");
  Check(!dlg.m_bHeardInPoll, "the click during a poll reached the dialog once the poll was over");
}

// A press that the program reads in one poll with the move that brought the pointer there, as a
// busy program does: the poll hands the move to the window ahead of the press, which the window
// then hears where the pointer came to rest.
void RunPressReadInOnePoll() {
  // The program's main loop polls holding the events it leaves for later out of the toolkit's
  // queue (CWxAppBridge's loop).
  class CHoldingLoop : public wxGUIEventLoop {
   protected:
    void DoYieldFor(long nEventsToProcess) override {
      KYieldHoldingEvents(*this);
      wxEventLoopBase::DoYieldFor(nEventsToProcess);
    }
  } loop;
  wxEventLoopActivator activator(&loop);
  CDialog dlg(9202);
  if (!dlg.Create(9202)) return Check(false, "the press's dialog is created");
  CWnd pad;
  if (!pad.Create(&dlg, RECT{70, 7, 170, 57}, 600, "", EPeerKind::kSelfPainted)) return Check(false, "the press's pad is created");
  pad.ShowWindow(SW_SHOW);
  dlg.ShowWindow(SW_SHOW);
  wxWindow* pNative = CWxHost::GetNativeWindow(&pad);
  const auto deadline = std::chrono::steady_clock::now() + kStepWait;
  auto runToolkit = [] {
    while (gtk_events_pending()) gtk_main_iteration();
  };
  while (pNative && !pNative->IsShownOnScreen() && std::chrono::steady_clock::now() < deadline) {
    runToolkit();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!pNative || !pNative->IsShownOnScreen()) return Check(false, "the press's pad shows");
  runToolkit();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
  // The program reads nothing while the helper moves the pointer over the pad and presses.
  const wxPoint at = pNative->ClientToScreen(wxPoint(40, 25));
  KSendXInput({"move", std::to_string(at.x), std::to_string(at.y), "down", "1"});
  while (g_nHelpersRunning > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  KGetUiHost()->PollInput(false);
  std::vector<UINT> heard;
  while (PeekMessage(&msg, &pad, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD)) heard.push_back(msg.message);
  const auto move = std::find(heard.begin(), heard.end(), static_cast<UINT>(WM_MOUSEMOVE));
  const auto press = std::find(heard.begin(), heard.end(), static_cast<UINT>(WM_LBUTTONDOWN));
  Check(press != heard.end(), "the poll read the press");
  Check(move < press, "the move that brought the pointer to the press comes before it");
  KSendXInput({"up", "1"});
  while (g_nHelpersRunning > 0 && std::chrono::steady_clock::now() < deadline) {
    runToolkit();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  runToolkit();
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
  dlg.DestroyWindow();
}

// Work the toolkit defers to its next turn (a page's new size, applied to its window after the
// layout) runs before the message loop hands out a paint: a paint first would render at a size
// about to change, and a long render would hold the new size back until it ends.
void RunDeferredWorkBeforePaint() {
  CClosingDialog dlg;
  if (!dlg.Create(9202)) return Check(false, "the closing dialog is created");
  bool bDeferredRun = false;
  wxTheApp->CallAfter([&bDeferredRun] { bDeferredRun = true; });
  dlg.Invalidate();
  bool bPainted = false, bRunFirst = false;
  for (int n = 0; n < 50 && !bPainted; ++n) {
    MSG msg;
    if (GetMessage(&msg) <= 0) break;
    if (msg.message == WM_PAINT && msg.hwnd == &dlg) {
      bPainted = true;
      bRunFirst = bDeferredRun;
    }
    DispatchMessage(&msg);
  }
  Check(bPainted, "the invalid dialog is painted");
  Check(bRunFirst, "the toolkit's deferred work ran before the paint");
  dlg.DestroyWindow();
}

// A window that keeps its default colours and font has the toolkit's own, and takes the new ones
// when the desktop's theme or font changes.
void RunKeptDefaultsFollowTheTheme() {
  auto* pKept = new TWxKeptDefaults<wxFrame>(nullptr, wxID_ANY, "kept");
  auto* pPlain = new wxFrame(nullptr, wxID_ANY, "plain");
  auto same = [](const wxVisualAttributes& a, const wxVisualAttributes& b) {
    return a.colBg == b.colBg && a.colFg == b.colFg && a.font == b.font;
  };
  const wxVisualAttributes before = pPlain->GetDefaultAttributes();
  Check(same(pKept->GetDefaultAttributes(), before), "a window keeping its defaults has the toolkit's");
  GtkSettings* pSettings = gtk_settings_get_default();
  gchar* pszTheme = nullptr;
  g_object_get(pSettings, "gtk-theme-name", &pszTheme, nullptr);
  g_object_set(pSettings, "gtk-theme-name", "HighContrast", nullptr);
  wxTheApp->ProcessPendingEvents();
  const wxVisualAttributes after = pPlain->GetDefaultAttributes();
  Check(after.colBg != before.colBg || after.colFg != before.colFg, "the theme change gives a frame other colours");
  Check(same(pKept->GetDefaultAttributes(), after), "a window keeping its defaults takes the new theme's");
  g_object_set(pSettings, "gtk-theme-name", pszTheme, nullptr);
  g_free(pszTheme);
  gchar* pszFont = nullptr;
  g_object_get(pSettings, "gtk-font-name", &pszFont, nullptr);
  g_object_set(pSettings, "gtk-font-name", "DejaVu Serif 15", nullptr);
  const wxFont font = pPlain->GetDefaultAttributes().font;
  Check(font != before.font, "the font setting gives a frame another font");
  Check(pKept->GetDefaultAttributes().font == font, "a window keeping its defaults takes the new font");
  g_object_set(pSettings, "gtk-font-name", pszFont, nullptr);
  g_free(pszFont);
  wxTheApp->ProcessPendingEvents();
  pKept->Destroy();
  pPlain->Destroy();
}

}  // namespace

int DialogWindowTest(int argc, char** argv) {
  return KRunWindowTest(argc, argv, [] {
    const auto has = KRunProbeDialog<CProbeDialog>(kTemplate);
    Check(has("302/0"), "the check box's click reached the dialog");
    Check(has("300/768"), "the edit's EN_CHANGE reached the dialog");
    Check(has("307/1"), "the list's LBN_SELCHANGE reached the dialog");
    Check(has("306/5"), "the combo's CBN_EDITCHANGE reached the dialog");
    std::string strError;
    Check(KLoadResourceText(kOkTemplate, &strError), "the template loads: " + strError);
    Check(KLoadResourceText(kClosingTemplate, &strError), "the template loads: " + strError);
    RunClosingClicks();
    RunClickDuringPoll();
    RunPressReadInOnePoll();
    RunDeferredWorkBeforePaint();
    RunKeptDefaultsFollowTheTheme();
    RunOkDialog("inside the toolkit's loop");
    // As while the program starts: no toolkit loop is active yet.
    wxEventLoopBase* pActive = wxEventLoopBase::GetActive();
    wxEventLoopBase::SetActive(nullptr);
    RunOkDialog("before the toolkit's loop runs");
    wxEventLoopBase::SetActive(pActive);
  }, "dialog window test passed");
}
