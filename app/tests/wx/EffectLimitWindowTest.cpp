// Under an X server, with real input through XTEST from the input helper's own process: the
// user's effects folder holds a small effect and one over the size an effect file may have. A
// click selects a rectangle and Object > Effect > Apply Effect typed on the keyboard first shows
// a box naming the large file and why it is left out, answered with Return; then "Effects" opens
// with the shipped effects and the small one, and without the large one; Escape closes it.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/paint/EffectCache.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ErrorMessage.h"
#include "platform/settings/CSettingsStore.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EffectLimitWindowTest_cpp {

namespace {

// An effect document of one blur, its dialog captioned.
std::string Effect(const std::string& strCaption, const std::string& strPadding = "") {
  return "<?xml version=\"1.0\"?>\n<effect xmlns:xlink=\"http://www.w3.org/1999/xlink\"><svg><filter id=\"f\">"
         "<feGaussianBlur id=\"b\" stdDeviation=\"2\"/></filter></svg><dialog caption=\"" + strCaption +
         "\"><numberControl xlink:href=\"#b\" attributeName=\"stdDeviation\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>"
         "</dialog></effect>\n" + strPadding;
}

class CEffectLimitCheck {
 public:
  CEffectLimitCheck(CSorvaleApp& app, std::string strLarge) : m_app(app), m_strLarge(std::move(strLarge)) {}

  void OnPresent(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && !m_pCanvas) {
      m_pCanvas = pView;
      WhenShown(m_pCanvas, [this] { Select(); });
    }
    for (CWnd* p = pWnd; p && !m_pDialog; p = p->GetParent())
      if (auto* pDialog = dynamic_cast<CFilterEffectDlg*>(p)) m_pDialog = pDialog;
  }

 private:
  void Close() { CloseMainWindowUnchanged(m_app); }

  void Select() {
    const POINT pt = m_pCanvas->WorldToClientPoint(150, 130);
    SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
                 [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
                 [this] { ApplyEffect(); }, [this] { Close(); });
  }

  // Object > Effect > Apply Effect: the box about the large file comes before the chooser.
  void ApplyEffect() {
    SendInput({"key", "alt+o", "key", "e", "key", "a"}, [this](bool bSent) {
      if (!bSent) return Close();
      WaitFor([] { return !ShownMessageBoxText().empty(); }, [this](bool bShown) {
        const std::string strText = ShownMessageBoxText();
        Check(bShown && strText.find(m_strLarge + " (larger than 1 MB)") != std::string::npos,
              "a box names the large effect file and why it is left out: " + strText);
        if (!bShown) return Close();
        SendAndCheck({"window", KGetApplicationName(), "10", "key", "Return"}, [this] { return m_pDialog != nullptr; },
                     "Return answered the box and \"Effects\" opened", [this] { CheckTheList(); }, [this] { Close(); });
      });
    });
  }

  void CheckTheList() {
    std::vector<std::string> captions;
    for (const auto& effect : GetXMLFilterCache().GetList()) captions.push_back(KEffectCaption(effect.Get()));
    auto listed = [&captions](const char* psz) { return std::find(captions.begin(), captions.end(), psz) != captions.end(); };
    Check(listed("Small One") && listed("Soft Blur"), "the small effect and the shipped ones are listed");
    Check(!listed("Large One"), "the large effect is not listed");
    Check(m_pDialog->GetEffectCount() == static_cast<int>(captions.size()), "the chooser shows the listed effects");
    SendAndCheck({"window", "Effects", "10", "key", "Escape"}, [] { return ShownDialogCount() == 0; },
                 "Escape closed \"Effects\"", [this] { Close(); }, [this] { Close(); });
  }

  CSorvaleApp& m_app;
  std::string m_strLarge;
  CSorvaleView* m_pCanvas = nullptr;
  CFilterEffectDlg* m_pDialog = nullptr;
};

}  // namespace

int EffectLimitWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("effect-limit");
  if (folder.empty()) return 1;
  const std::filesystem::path effects = folder / "Effects";
  std::filesystem::create_directories(effects);
  std::ofstream(effects / "small.xml") << Effect("Small One");
  const std::string strLarge = (effects / "large.xml").string();
  std::ofstream(strLarge) << Effect("Large One", "<!--" + std::string(size_t(kMaxEffectFileBytes), 'x') + "-->\n");
  // The user's effects folder is the one the profile names.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  settings.WriteProfileString("ExternalData", "Effects", effects.string().c_str());
  const std::string strSvg = (folder / "rect.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CEffectLimitCheck check(app, strLarge);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "effect limit window test", folder);
}

}  // namespace EffectLimitWindowTest_cpp
