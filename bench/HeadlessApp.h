#pragma once
// The application on a headless host with its settings in memory, one drawing open in an
// 800 x 600 main window; closed and shut down as the end of the message loop does.

#include <string>

#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"

struct SHeadlessApp {
  CHeadlessHost host;
  CSettingsStore profile;
  CSorvaleApp app;
  CSorvaleView* pView = nullptr;

  // pView stays null when the program does not start or the file does not open.
  explicit SHeadlessApp(const std::string& strPath) {
    app.SetProfileStore(&profile);
    app.SetCommandLine(0, nullptr);
    if (!app.InitInstance()) return;
    app.m_pMainWnd->MoveWindow(RECT{0, 0, 800, 600});
    app.OpenDocumentFile(strPath.c_str());
    Drain();
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    CMDIChildWnd* pChild = pMain ? pMain->MDIGetActive() : nullptr;
    pView = pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
  }
  ~SHeadlessApp() {
    if (app.m_pMainWnd) {
      app.CloseAllDocuments(FALSE);
      app.m_pMainWnd->DestroyWindow();
    }
    app.ExitInstance();
    KResetMessageQueue();
  }
  SHeadlessApp(const SHeadlessApp&) = delete;
  SHeadlessApp& operator=(const SHeadlessApp&) = delete;
  static void Drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
};
