// Under an X server: the New Image dialog and every page of the preferences sheet run modal
// through the toolkit, and each control's native widget sits at its template corner inside its
// template rectangle, needing no more height than it gives. Exit status 0 on success, 1 on a
// failure (each printed), 77 without a display.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/res/AppStrings.h"
#include "app/shell/CNewImageDlg.h"
#include "app/shell/CPreferencePages.h"
#include "app/shell/CToolDragPreferences.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/settings/Repository.h"
#include "platform/ui/tests/wx/WindowChecks.h"
#include "svgdecode/writer/CEncodeOptions.h"

#include <string>

namespace {

bool ShowsOnScreen(CWnd* pWnd) {
  wxWindow* pWindow = pWnd ? CWxHost::GetNativeWindow(pWnd) : nullptr;
  return pWindow && pWindow->IsShownOnScreen();
}

// A dialog's ticks: a step answering false runs again at the next tick, up to ten times.
class CTicks {
 public:
  // bLast: the step's last try.
  template <class TStep>
  bool Run(TStep step) {
    if (!step(++m_nTries >= 10)) return false;
    m_nTries = 0;
    return true;
  }

 private:
  int m_nTries = 0;
};

class CProbeNewImage : public CNewImageDlg {
 public:
  BOOL OnInitDialog() override {
    SetTimer(1, 250);
    return CNewImageDlg::OnInitDialog();
  }

 protected:
  void OnTimer(UINT_PTR) override {
    const bool bDone = m_ticks.Run([this](bool bLast) {
      if (!ShowsOnScreen(this) && !bLast) return false;
      Check(ShowsOnScreen(this), "New Image shows");
      Check(KCheckControlPlaces(*this, "New Image: ") > 5, "New Image has its controls");
      return true;
    });
    if (bDone) {
      KillTimer(1);
      EndDialog(IDCANCEL);
    }
  }

 private:
  CTicks m_ticks;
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
    const bool bDone = m_ticks.Run([this](bool bLast) {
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
  CTicks m_ticks;
};

}  // namespace

int main(int argc, char** argv) {
  CSettingsStore profile;
  KSetRegistryStore(&profile);
  const int nExit = KRunWindowTest(argc, argv, [] {
    std::string strError;
    Check(KRegisterAppStrings(&strError), "the resources load: " + strError);
    CProbeNewImage newImage;
    Check(newImage.DoModal() == IDCANCEL, "New Image ends");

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
