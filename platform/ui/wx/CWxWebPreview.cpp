/*
 * Puts a web preview in a plain panel and brings in the web engine only when there is something to
 * show. Show and ModelChanged both end in LoadIfDue, which compares the owner's request with the
 * last one loaded, then finds the module, creates the web view and hands it the file. The module's
 * handle and entry points sit in one static shared by the peers, while each peer has its own panel
 * and view.
 */
#include "platform/ui/wx/CWxWebPreview.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/WebPreview.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/wx.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using FCreate = wxWindow* (*)(wxWindow* pParent);
using FLoad = bool (*)(wxWindow* pWeb, const char* pszFile, const char* pszBaseFolder);

struct SModule {
  bool bTried = false;
  void* pHandle = nullptr;
  FCreate pfnCreate = nullptr;
  FLoad pfnLoad = nullptr;
};

SModule& Module() {
  static SModule module;
  return module;
}

// The module is installed in <prefix>/lib/sorvale beside the program's <prefix>/bin; a build
// tree keeps it where it was built.
const SModule& LoadModule() {
  SModule& module = Module();
  if (module.bTried) return module;
  // Set before the search, so a module that can't be found is not looked for again by later
  // previews.
  module.bTried = true;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // For a program at /opt/s/bin/app this gives /opt/s/bin/../lib/sorvale/sorvale-webpreview.so. If
  // the link can't be read the entry is empty, and the loop skips it.
  std::string candidates[] = {ec ? std::string() : (exe.parent_path() / "../lib/sorvale/sorvale-webpreview.so").string(),
#ifdef SORVALE_WEBPREVIEW_MODULE
                              SORVALE_WEBPREVIEW_MODULE
#endif
  };
  for (const std::string& strPath : candidates) {
    if (strPath.empty() || !std::filesystem::exists(strPath, ec)) continue;
    module.pHandle = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module.pHandle) break;
    wxLogDebug("web preview module: %s", dlerror());
  }
  if (!module.pHandle) return module;
  module.pfnCreate = reinterpret_cast<FCreate>(dlsym(module.pHandle, "SorvaleWebPreviewCreate"));
  module.pfnLoad = reinterpret_cast<FLoad>(dlsym(module.pHandle, "SorvaleWebPreviewLoad"));
  // LoadIfDue tests pfnCreate alone, so clearing it when either symbol is absent also keeps
  // pfnLoad from being called through null.
  if (!module.pfnCreate || !module.pfnLoad) module.pfnCreate = nullptr;
  return module;
}

class CWxWebPreviewPeer : public CWxPeerBase {
 public:
  CWxWebPreviewPeer(VWebPreviewOwner* pOwner, wxWindow* pParent) : m_pOwner(pOwner), m_pPanel(new wxPanel(pParent, wxID_ANY)) {
    m_pPanel->SetBackgroundColour(*wxWHITE);
    m_pPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      if (m_pWeb) m_pWeb->SetSize(m_pPanel->GetClientSize());
    });
  }
  // The web view is a child of the panel and is destroyed with it.
  ~CWxWebPreviewPeer() override { m_pPanel->Destroy(); }

  wxWindow* GetWindow() const override { return m_pPanel; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override {
    m_pPanel->SetSize(rc.left, rc.top, std::max(1, static_cast<int>(rc.right - rc.left)), std::max(1, static_cast<int>(rc.bottom - rc.top)));
  }
  void Show(bool bShow) override {
    m_pPanel->Show(bShow);
    if (bShow) LoadIfDue();
  }
  void ModelChanged() override { LoadIfDue(); }

 private:
  // Loads the latest request once the panel shows; the module comes in with the first load.
  void LoadIfDue() {
    const SWebPreviewRequest& request = m_pOwner->GetPreviewRequest();
    if (!m_pPanel->IsShown() || request.strFile.empty() || request.nSerial == m_nLoaded) return;
    if (!m_pWeb) {
      const SModule& module = LoadModule();
      if (!module.pfnCreate) return;
      m_pWeb = module.pfnCreate(m_pPanel);
      if (!m_pWeb) return;
      m_pWeb->SetSize(m_pPanel->GetClientSize());
    }
    // Recorded before the load, whose result is not used: a file that can't be read is tried again
    // only under a new serial. When no view could be made, the request stays due and the next call
    // tries again.
    m_nLoaded = request.nSerial;
    Module().pfnLoad(m_pWeb, request.strFile.c_str(), request.strBaseFolder.c_str());
  }

  VWebPreviewOwner* m_pOwner;
  wxPanel* m_pPanel;
  wxWindow* m_pWeb = nullptr;
  unsigned m_nLoaded = 0;
};

}  // namespace

VWndPeer* KCreateWxWebPreview(CWnd* pView, wxWindow* pParent) {
  auto* pOwner = dynamic_cast<VWebPreviewOwner*>(pView);
  return pOwner ? new CWxWebPreviewPeer(pOwner, pParent) : nullptr;
}

// Asks Module, not LoadModule, so the question itself loads nothing.
bool KIsWebPreviewModuleLoaded() { return Module().pHandle != nullptr; }
