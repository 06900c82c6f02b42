// Under an X server: the framework's own controls in a modal dialog take real input. A click on
// a tab selects it, a click on the numeric edit's spin steps its model, typed digits reach the
// field, and the colour well's popup chooses a colour; each reaches the model first, then the
// dialog. A toolkit check box that the model repaints does not paint its dialog again there and
// then. Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"
#include "WindowChecks.h"

#include <wx/evtloop.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const char kTemplate[] = R"(
DIALOG 9300 200 120 "Controls"
  FRAME 400 "" 7 7 120 40
  FRAME 401 "" 7 55 60 14
  FRAME 402 "" 80 55 16 16
  DEFPUSHBUTTON 1 "OK" 88 100 50 14
  PUSHBUTTON 2 "Cancel" 143 100 50 14
END
)";

class CControlsDialog : public CStepDialog {
 public:
  CControlsDialog() : CStepDialog(9300) { m_steps = Steps(); }

 protected:
  BOOL OnInitDialog() override {
    m_tabs.SubclassDlgItem(400, this);
    for (const char* psz : {"First", "Second", "Third"}) m_tabs.InsertItem(m_tabs.GetItemCount(), psz);
    m_edit.Create(401, this, 0, 100, 10);
    m_well.SubclassDlgItem(402, this);
    m_well.Register(0, &m_solid, 0);
    m_well.SetData(RGB(1, 2, 3));
    return CStepDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) > 2) m_heard.push_back(std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
    return CDialog::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) m_heard.push_back("tab");
    return CDialog::WindowProc(nMsg, wParam, lParam);
  }
 private:
  wxPoint ScreenPoint(CWnd* pWnd, POINT pt) {
    wxWindow* pWindow = CWxHost::GetNativeWindow(pWnd);
    return pWindow ? pWindow->ClientToScreen(wxPoint(pt.x, pt.y)) : wxPoint();
  }
  void ClickAt(CWnd* pWnd, POINT pt) {
    KClickAt(ScreenPoint(pWnd, pt));
  }
  CTabCtrl m_tabs;
  CKNumEdit m_edit;
  CFC m_well;
  CFCStyleSolid24 m_solid;
  std::vector<std::function<bool(bool)>> Steps() {
    return {
      [this](bool bLast) {
        wxWindow* pDialog = CWxHost::GetNativeWindow(this);
        if (!Settled(pDialog && pDialog->IsShownOnScreen(), bLast, "the dialog shows")) return false;
        RECT rc;
        m_tabs.GetItemRect(1, &rc);
        ClickAt(&m_tabs, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        return true;
      },
      [this](bool bLast) {
        if (!Settled(m_tabs.GetCurSel() == 1, bLast, "a click selects the second tab")) return false;
        CWnd* pSpin = m_edit.GetDlgItem(CKNumEdit::kSpinID);
        RECT rc;
        pSpin->GetClientRect(&rc);
        ClickAt(pSpin, POINT{rc.right / 2, 2});
        return true;
      },
      [this](bool bLast) {
        if (!Settled(m_edit.GetValue() == 11, bLast, "a click on the spin's upper half steps up: " + std::to_string(m_edit.GetValue())))
          return false;
        ClickAt(m_edit.GetField(), POINT{5, 5});
        return true;
      },
      [this](bool bLast) {
        if (!Settled(GetFocus() == m_edit.GetField(), bLast, "a click focuses the numeric field")) return false;
        KSendXInput({"key", "End", "key", "5"});
        return true;
      },
      [this](bool bLast) {
        if (!Settled(m_edit.GetValue() == 100, bLast, "typed digits reach the model, clamped: " + std::to_string(m_edit.GetValue())))
          return false;
        ClickAt(&m_well, POINT{8, 8});  // the popup opens; its loop keeps the timer running
        return true;
      },
      [this](bool bLast) {
        CWnd* pPopup = GetCapture();
        if (!Settled(pPopup && pPopup != &m_well, bLast, "the colour popup holds the capture")) return false;
        if (pPopup && pPopup != &m_well) ClickAt(pPopup, POINT{4 + 20 + 9, 4 + 20 + 9});  // second row, second colour
        return true;
      },
      [this](bool bLast) {
        const COLORREF cr = m_well.GetData();
        if (!Settled(cr == CFCStyleSolid24::GetPaletteColors()[7], bLast, "a click in the popup chooses its colour")) return false;
        KSendXInput({"key", "Escape"});
        return true;
      },
    };
  }
};

const char kCheckTemplate[] = R"(
DIALOG 9301 160 60 "Check"
  AUTOCHECKBOX 410 "Shown" 7 7 60 10
  PUSHBUTTON 2 "Cancel" 100 40 50 14
END
)";

// The model repaints a toolkit check box (SetCheck invalidates it). The toolkit draws the box
// itself: the repaint must not make the dialog (the box's parent window) paint again at once,
// which costs a round trip to the server and the whole dialog.
class CCheckPaintDialog : public CStepDialog {
 public:
  CCheckPaintDialog() : CStepDialog(9301) {
    m_steps = {
        [this](bool bLast) {
          wxWindow* pDialog = CWxHost::GetNativeWindow(this);
          if (!Settled(pDialog && pDialog->IsShownOnScreen() && Box(), bLast, "the check dialog shows")) return false;
          int nPaints = 0;
          const auto count = [&nPaints](wxPaintEvent& event) {
            ++nPaints;
            event.Skip();
          };
          pDialog->Bind(wxEVT_PAINT, count);
          auto* pCheck = static_cast<CButton*>(GetDlgItem(410));
          pCheck->SetCheck(BST_CHECKED);
          pCheck->UpdateWindow();
          pDialog->Unbind(wxEVT_PAINT, count);
          Check(nPaints == 0, "the check box's repaint painted its dialog at once, " + std::to_string(nPaints) + " time(s)");
          return true;
        },
        [this](bool bLast) {
          if (!Settled(Box() && Box()->GetValue(), bLast, "the toolkit's box shows the check")) return false;
          KSendXInput({"key", "Escape"});
          return true;
        },
    };
  }

 private:
  wxCheckBox* Box() { return dynamic_cast<wxCheckBox*>(CWxHost::GetNativeWindow(GetDlgItem(410))); }
};

}  // namespace

int ControlsWindowTest(int argc, char** argv) {
  return KRunWindowTest(argc, argv, [] {
    const auto has = KRunProbeDialog<CControlsDialog>(kTemplate);
    Check(has("tab"), "the tab change reached the dialog");
    Check(has("401/768"), "the numeric edit's EN_CHANGE reached the dialog");
    Check(has("402/0"), "the colour well's BN_CLICKED reached the dialog");
    KRunProbeDialog<CCheckPaintDialog>(kCheckTemplate);
  }, "controls window test passed");
}
