// Popup dialogs over toolkit dialogs, their keys, modal runs, and the compact style that lets
// native controls fit the rectangles templates give them.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The style class every dialog's client panel carries; the compact rules apply under it only.
constexpr const char* kDialogClass = "sorvale-dialog";

// Less padding and smaller minimum heights for the controls inside dialogs.
constexpr const char* kCompactCss =
    ".sorvale-dialog entry, .sorvale-dialog spinbutton entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
    ".sorvale-dialog button { min-height: 0; padding: 1px 6px; }\n"
    ".sorvale-dialog combobox button, .sorvale-dialog combobox entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
    ".sorvale-dialog check, .sorvale-dialog radio { min-height: 12px; min-width: 12px; }\n"
    ".sorvale-dialog checkbutton, .sorvale-dialog radiobutton { padding: 0; }\n";

void MarkCompact(wxWindow* pWindow) {
  GtkWidget* pWidget = pWindow->GetHandle();
  if (pWidget) gtk_style_context_add_class(gtk_widget_get_style_context(pWidget), kDialogClass);
}

class CWxDialogWindow : public wxDialog {
 public:
  CWxDialogWindow(wxWindow* pOwner, CWnd* pWnd)
      : wxDialog(pOwner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
        m_pWnd(pWnd) {
    m_pPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    MarkCompact(m_pPanel);
    Bind(wxEVT_CLOSE_WINDOW, &CWxDialogWindow::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CWxDialogWindow::OnCharHook, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      m_pPanel->SetSize(GetClientSize());
    });
  }
  CWnd* m_pWnd;  // null once the model window is gone
  wxPanel* m_pPanel;
  std::unique_ptr<wxWindowDisabler> m_pDisabler;  // while modal

 private:
  void Post(UINT nID) {
    if (m_pWnd) ::PostMessage(m_pWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED));
  }
  void OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    if (m_pWnd) ::PostMessage(m_pWnd, WM_CLOSE);
  }
  // A grid and its cell editor take Enter (end the edit, next row) and Escape (drop the edit).
  static bool InGrid(wxWindow* pWindow) {
    for (; pWindow; pWindow = pWindow->GetParent())
      if (dynamic_cast<wxGrid*>(pWindow)) return true;
    return false;
  }
  // Escape cancels; Enter clicks the default button, except in a multi-line edit, a grid or on
  // a focused button (the toolkit's or one of our own), which take it themselves.
  void OnCharHook(wxKeyEvent& event) {
    auto* pDialog = dynamic_cast<CDialog*>(m_pWnd);
    if (pDialog && KIsPageSwitchKey(event) && KSwitchPageByKeyboard(event.GetKeyCode() == WXK_PAGEUP)) return;
    if (!pDialog || InGrid(wxWindow::FindFocus())) {
      event.Skip();
      return;
    }
    // Tab and Shift+Tab go through the controls in the dialog's tab order (a sheet's page too).
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() && KMoveFocusInDialog(event.ShiftDown()))
      return;
    // In a modeless dialog (a sheet beside the drawing), Ctrl chords are the main window's
    // commands, Ctrl+Z and Ctrl+Alt+Z among them, once the focused field has none of its own.
    if (event.ControlDown() && !m_pDisabler && !KIsTextEntryActive() && wxTheApp)
      if (CWinApp* pApp = AfxGetApp(); pApp && KTranslateFrameKey(dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd), event)) return;
    if (event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Post(IDCANCEL);
      return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
      wxWindow* pFocus = wxWindow::FindFocus();
      auto* pText = dynamic_cast<wxTextCtrl*>(pFocus);
      const bool bOwnControl = pFocus && GetFocus() && CWxHost::GetNativeWindow(GetFocus()) == pFocus;
      if (dynamic_cast<wxButton*>(pFocus) || (pText && pText->IsMultiLine()) || (bOwnControl && KFocusTakesReturn())) {
        event.Skip();
        return;
      }
      const UINT nID = pDialog->GetDefID();
      CWnd* pButton = pDialog->GetDlgItem(nID);
      if (!pButton || pButton->IsWindowEnabled()) Post(nID);
      return;
    }
    event.Skip();
  }
};

class CWxDialogPeer : public CWxPeerBase {
  bool HasKeyboard() const {
    wxWindow* pFocus = wxWindow::FindFocus();
    return pFocus && wxGetTopLevelParent(pFocus) == m_pDialog;
  }

 public:
  // The keyboard's window is noted before the dialog makes its controls, one of which takes it.
  CWxDialogPeer(wxWindow* pOwner, CWnd* pWnd) : m_pDialog(new CWxDialogWindow(pOwner, pWnd)) {}
  ~CWxDialogPeer() override {
    if (m_pModal) EndModal();
    else if (m_pDialog->IsShown()) Show(false);
    m_pDialog->m_pWnd = nullptr;
    m_pDialog->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pDialog; }
  wxWindow* GetContainer() const override { return m_pDialog->m_pPanel; }
  void SetTitle(const std::string& strTitle) override { m_pDialog->SetTitle(KToWx(strTitle)); }
  // The model's rectangle is the client area in screen pixels. The first placement centres
  // the dialog over its owner, whose place only the toolkit knows; later ones are the model's.
  void SetRect(const RECT& rc) override {
    m_pDialog->SetClientSize(rc.right - rc.left, rc.bottom - rc.top);
    m_pDialog->m_pPanel->SetSize(m_pDialog->GetClientSize());
    if (m_bPlaced || !m_pDialog->GetParent()) m_pDialog->Move(rc.left, rc.top);
    else m_pDialog->CentreOnParent();
    m_bPlaced = true;
  }
  // A modeless dialog notes the keyboard's window as it shows, and gives the keyboard back as it
  // hides with it: without a window manager the keyboard would be left on the screen's root.
  // A dialog shown with the keyboard in one of its controls (its first field) shows with the
  // toolkit's keyboard there too: the toolkit gives a window it shows to its first control that
  // takes the keyboard when it holds none (the keyboard was put there while the dialog stood
  // hidden, or before another window took it back), and keys typed at once went to that one.
  void Show(bool bShow) override {
    const bool bModeless = !m_pModal;
    if (bShow && bModeless && !m_pDialog->IsShown()) m_focusBefore = CWxFocusReturn();
    const bool bGiveBack = !bShow && bModeless && m_pDialog->IsShown() && HasKeyboard();
    m_pDialog->Show(bShow);
    if (bGiveBack) m_focusBefore.GiveBack(m_pDialog->GetParent());
    if (!bShow || !m_pDialog->m_pWnd) return;
    CWnd* pFocus = GetFocus();
    bool bInside = false;
    for (CWnd* p = pFocus; p && !bInside; p = p->GetParent()) bInside = p == m_pDialog->m_pWnd;
    wxWindow* pNative = bInside ? CWxHost::GetNativeWindow(pFocus) : nullptr;
    if (pNative && pNative->IsShownOnScreen()) pNative->SetFocus();
  }
  void Enable(bool bEnable) override { m_pDialog->Enable(bEnable); }
  // The press that opened the dialog may have left the pointer captured by the window it went
  // to (a toolbar holds it from a press until the release, which a disabled window never hears):
  // every click would then go there and none to the dialog. The capture ends first, its window
  // told it lost it, as the toolkit's own modal dialogs do.
  bool BeginModal() {
    if (wxWindow* pCapture = wxWindow::GetCapture()) pCapture->GTKReleaseMouseAndNotify();
    m_pDialog->m_pDisabler = std::make_unique<wxWindowDisabler>(m_pDialog);
    m_pModal = std::make_unique<CWxModalRun>(m_pDialog, std::move(m_focusBefore));
    m_pDialog->Show(true);
    m_pDialog->Raise();
    return true;
  }
  // The keyboard goes back where it was before the dialog opened, or to the owner's window:
  // keys and accelerators work there at once.
  void EndModal() {
    m_pDialog->m_pDisabler.reset();
    m_pDialog->Show(false);
    m_pModal.reset();
  }

 private:
  CWxDialogWindow* m_pDialog;
  CWxFocusReturn m_focusBefore;  // until the modal run takes it
  std::unique_ptr<CWxModalRun> m_pModal;  // while modal
  bool m_bPlaced = false;
};

}  // namespace

void KMarkWxDialogPanel(wxWindow* pWindow) { MarkCompact(pWindow); }

// Modal runs and the keyboard
// ============================================================================================

namespace {

// The windows of the modal runs going on, the innermost last.
std::vector<wxWindow*>& ModalWindows() {
  static std::vector<wxWindow*> s_windows;
  return s_windows;
}

bool IsShowing(wxWindow* pWindow) { return pWindow && !pWindow->IsBeingDeleted() && pWindow->IsShownOnScreen(); }

}  // namespace

CWxFocusReturn::CWxFocusReturn() : m_pFocus(wxWindow::FindFocus()) {}

void CWxFocusReturn::GiveBack(wxWindow* pFallback) {
  wxWindow* pFocus = m_pFocus;
  m_pFocus = nullptr;
  if (!IsShowing(pFocus)) pFocus = nullptr;
  wxWindow* pTop = pFocus ? wxGetTopLevelParent(pFocus) : pFallback ? wxGetTopLevelParent(pFallback) : nullptr;
  // A window that a modal run disables takes no keyboard: the innermost modal window does, and
  // stays above it.
  if (pTop && !pTop->IsEnabled() && !ModalWindows().empty() && IsShowing(ModalWindows().back())) {
    pTop = ModalWindows().back();
    pFocus = nullptr;
  }
  if (!IsShowing(pTop)) return;
  KActivateToolkitWindow(pTop);
  if (pFocus) pFocus->SetFocus();
}

CWxModalRun::CWxModalRun(wxWindow* pWindow, CWxFocusReturn focusBefore) : m_pWindow(pWindow), m_focusBefore(std::move(focusBefore)) {
  ModalWindows().push_back(pWindow);
}

CWxModalRun::~CWxModalRun() {
  std::erase(ModalWindows(), m_pWindow);
  m_focusBefore.GiveBack(m_pWindow->GetParent());
}

wxWindow* KWxDialogOwner(CWnd* pOwner) {
  if (!ModalWindows().empty()) return ModalWindows().back();
  if (wxWindow* pWindow = CWxHost::GetNativeWindow(pOwner)) return wxGetTopLevelParent(pWindow);
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

namespace {

unsigned g_nSettingsGeneration = 0;

void OnSettingChanged(GObject*, GParamSpec*, gpointer) { ++g_nSettingsGeneration; }

}  // namespace

unsigned KWxSettingsGeneration() {
  static const bool s_bWatched = [] {
    GtkSettings* pSettings = gtk_settings_get_default();
    if (pSettings) g_signal_connect(pSettings, "notify", G_CALLBACK(OnSettingChanged), nullptr);
    return pSettings != nullptr;
  }();
  return s_bWatched ? g_nSettingsGeneration : ++g_nSettingsGeneration;
}

CWxPeerBase* KCreateWxDialogPeer(CWnd* pDialog, wxWindow* pOwner) { return new CWxDialogPeer(pOwner, pDialog); }

bool KBeginWxModal(VWndPeer* pPeer) {
  auto* pDialogPeer = dynamic_cast<CWxDialogPeer*>(pPeer);
  return pDialogPeer && pDialogPeer->BeginModal();
}

void KEndWxModal(VWndPeer* pPeer) {
  if (auto* pDialogPeer = dynamic_cast<CWxDialogPeer*>(pPeer)) pDialogPeer->EndModal();
}

// The floor makes 14 dialog units hold the tallest of an edit, a button and the combo boxes.
void KSetUpWxDialogs() {
  static bool s_bDone = false;
  if (s_bDone || !wxTheApp) return;
  s_bDone = true;
  KFocusMappedWindows();
  // The text library loads the font configuration on a thread of its own, started with its
  // first font map. Started here, that load runs while the toolkit parses its theme below,
  // instead of holding up the first text measured after it by some 10 ms.
  pango_cairo_font_map_get_default();
  GtkCssProvider* pProvider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(pProvider, kCompactCss, -1, nullptr);
  if (GdkScreen* pScreen = gdk_screen_get_default())
    gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(pProvider);
  // The tallest control of a dialog's page, measured on the toolkit's own widgets in a box that
  // carries the page's style (a frame with toolkit controls in it costs several times as much,
  // at every start). A text field stands inside the editable combo box, which is at least as
  // tall. A push button is never lower than the toolkit's default button size.
  GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  g_object_ref_sink(pBox);
  gtk_style_context_add_class(gtk_widget_get_style_context(pBox), kDialogClass);
  GtkWidget* pChoice = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(pChoice), "Mg");
  gtk_combo_box_set_active(GTK_COMBO_BOX(pChoice), 0);
  GtkWidget* pCombo = gtk_combo_box_text_new_with_entry();
  gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(pCombo))), "Mg");
  int nHeight = wxButton::GetDefaultSize().GetHeight();
  for (GtkWidget* pWidget : {gtk_button_new_with_label("Mg"), pChoice, pCombo}) {
    gtk_container_add(GTK_CONTAINER(pBox), pWidget);
    gtk_widget_show(pWidget);
    GtkRequisition natural;
    gtk_widget_get_preferred_size(pWidget, nullptr, &natural);
    nHeight = std::max(nHeight, natural.height);
  }
  gtk_widget_destroy(pBox);
  g_object_unref(pBox);
  KSetDialogUnitFloor((nHeight * 8 + 13) / 14);
}
