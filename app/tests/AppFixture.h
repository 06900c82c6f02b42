#pragma once
// The application under the headless host, with its settings in memory and its files in a
// fresh folder per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

// A drawing of the size with a red 10 x 10 square at (5, 5) and a half-transparent blue bar.
std::string DrawingText(const std::string& strSize);

class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string WriteFile(const std::string& strName, const std::string& strText);
  std::string Path(const std::string& strName) const { return (m_folder / strName).string(); }
  // InitInstance with the arguments; its answer.
  BOOL Start(std::vector<std::string> args = {});
  // Closes the main frame and runs ExitInstance, as the end of the message loop does.
  void Stop();
  CMainFrame* MainFrame() const { return dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd); }
  const std::vector<CMDIChildWnd*>& Tabs() const { return MainFrame()->GetMDIChildren(); }
  CSorvaleView* ViewOf(CMDIChildWnd* pChild) const { return dynamic_cast<CSorvaleView*>(pChild->GetActiveView()); }
  // Dispatches what the queue holds, paints included, until it is empty.
  void Drain();
  // Sizes the main frame's client area so that a drawing view below the tab strip gets cx x cy
  // (every tab gets the area), and paints.
  void SizeClient(int cx, int cy);
  // The height the tab strip takes at the top of a drawing's tab before its first switch.
  static int TabStripHeight();

  CHeadlessHost m_host;
  CSettingsStore m_profile;
  std::unique_ptr<CSorvaleApp> m_pApp;
  std::filesystem::path m_folder;
  bool m_bStopped = false;
};
