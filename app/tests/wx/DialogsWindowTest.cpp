// Under an X server: the New Image dialog, the problem list and every page of the preferences
// sheet run modal through the toolkit, and each control's native widget sits at its template
// corner inside its template rectangle, needing no more height than it gives; the problem
// list's warning icon is on the screen. Exit status 0 on success, 1 on a failure (each
// printed), 77 without a display.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/res/AppStrings.h"
#include "app/shell/CNewImageDlg.h"
#include "app/shell/COpenFileErrorDlg.h"
#include "app/shell/CPreferencePages.h"
#include "app/shell/CToolDragPreferences.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/settings/Repository.h"
#include "platform/ui/tests/wx/WindowChecks.h"
#include "svgdecode/writer/CEncodeOptions.h"

#include <string>

namespace DialogsWindowTest_cpp {

namespace {

bool ShowsOnScreen(CWnd* pWnd) {
  wxWindow* pWindow = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
  return pWindow && pWindow->IsShownOnScreen();
}

// A dialog that, once it shows (or once it has not for a long while), runs its checks and cancels
// itself.
template <class TDialog>
class TProbeDialog : public TDialog {
 public:
  BOOL OnInitDialog() override {
    this->SetTimer(1, 250);
    return TDialog::OnInitDialog();
  }

 protected:
  virtual void Probe() = 0;
  void OnTimer(UINT_PTR) override {
    const bool bDone = m_tries.Run([this](bool bLast) {
      if (!ShowsOnScreen(this) && !bLast) return false;
      Probe();
      return true;
    });
    if (bDone) {
      this->KillTimer(1);
      this->EndDialog(IDCANCEL);
    }
  }

 private:
  CStepTries m_tries;
};

class CProbeNewImage : public TProbeDialog<CNewImageDlg> {
 protected:
  void Probe() override {
    Check(ShowsOnScreen(this), "New Image shows");
    Check(KCheckControlPlaces(*this, "New Image: ") > 5, "New Image has its controls");
  }
};

class CProbeOpenFileError : public TProbeDialog<COpenFileErrorDlg> {
 protected:
  void Probe() override {
    Check(ShowsOnScreen(this), "the problem list shows");
    Check(KCheckControlPlaces(*this, "problem list: ") > 5, "the problem list has its controls");
    CheckIconDrawn();
  }

 private:
  // Pixels over the icon control that differ plainly from the dialog's background, read a
  // little above and left of it.
  void CheckIconDrawn() {
    wxWindow* pIcon = CWxHost::GetNativeWindow(GetDlgItem(IDC_ERROR_ICON));
    if (!pIcon) return Check(false, "the icon control has a native widget");
    RECT rc;
    GetDlgItem(IDC_ERROR_ICON)->GetWindowRect(&rc);
    const wxPoint corner = pIcon->GetScreenPosition();
    const wxImage shot = KReadScreen(wxRect(corner, wxSize(rc.right - rc.left, rc.bottom - rc.top)));
    const int nDiffer = KCountUnlike(shot, corner - wxPoint(4, 4));
    const int nAll = shot.GetWidth() * shot.GetHeight();
    Check(nDiffer * 10 >= nAll, "the warning icon is drawn over its control (" + std::to_string(nDiffer) + " of " +
                                    std::to_string(nAll) + " pixels differ from the background)");
  }
};

class CProbeSheet : public CPropertySheet {
 public:
  CProbeSheet() : CPropertySheet("Preferences") {}
  BOOL OnInitDialog() override {
    const BOOL bFocus = CPropertySheet::OnInitDialog();
    SetTimer(1, 250);
    return bFocus;
  }

 protected:
  // Each page in turn: shown, then read back.
  void OnTimer(UINT_PTR nID) override {
    if (nID != 1) return CPropertySheet::OnTimer(nID);
    const bool bDone = m_tries.Run([this](bool bLast) {
      CPropertyPage* pPage = GetActivePage();
      if (!ShowsOnScreen(pPage) && !bLast) return false;
      const std::string strPage = pPage ? pPage->GetCaption() : "?";
      Check(ShowsOnScreen(pPage), strPage + " shows");
      if (pPage) Check(KCheckControlPlaces(*pPage, strPage + ": ") > 3, strPage + " has its controls");
      return true;
    });
    if (!bDone) return;
    if (GetActiveIndex() + 1 < GetPageCount()) {
      SetActivePage(GetActiveIndex() + 1);
      return;
    }
    KillTimer(1);
    EndDialog(IDCANCEL);
  }

 private:
  CStepTries m_tries;
};

}  // namespace

int DialogsWindowTest(int argc, char** argv) {
  CSettingsStore profile;
  KSetRegistryStore(&profile);
  const int nExit = KRunWindowTest(argc, argv, [] {
    std::string strError;
    Check(KRegisterAppStrings(&strError), "the resources load: " + strError);
    CProbeNewImage newImage;
    Check(newImage.DoModal() == IDCANCEL, "New Image ends");
    CProbeOpenFileError problems;
    problems.m_strMessage = "Some items may not be rendered.";
    problems.m_strFileName = "/tmp/a.svg";
    problems.m_strDetails = "line 1, column 2: odd\r\n";
    Check(problems.DoModal() == IDCANCEL, "the problem list ends");

    CSorvaleFileLocations locations;
    CRubberbandToolConfiguration drag;
    CEncodeOptions options;
    CPreferencesFileLocations files(locations);
    CRulerGridPreferences rulers(nullptr);
    CPrefPageToolDrag dragPage(&drag);
    CEncodePreferences source;
    source.SetOptions(&options);
    CProbeSheet sheet;
    for (CPropertyPage* pPage : {static_cast<CPropertyPage*>(&files), static_cast<CPropertyPage*>(&rulers),
                                 static_cast<CPropertyPage*>(&dragPage), static_cast<CPropertyPage*>(&source)})
      sheet.AddPage(pPage);
    Check(sheet.DoModal() == IDCANCEL, "the preferences sheet ends");
    Check(sheet.GetActiveIndex() == 3, "every page was shown");
  }, "dialogs window test passed");
  KSetRegistryStore(nullptr);
  return nExit;
}

}  // namespace DialogsWindowTest_cpp
