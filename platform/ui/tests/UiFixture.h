#pragma once
// A headless application with one multiple-document main frame and a template whose document,
// child frame and view log the commands they handle, for the framework tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"

// Who handled which command, in order.
std::vector<std::string>& UiLog();

class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  BOOL OnOpenDocument(const char* pszPathName) override;
  BOOL OnSaveDocument(const char* pszPathName) override;
  void OnRange(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)
 public:
  void OnDraw(CDC* pDC) override;
  void OnRange(UINT nID);
  int m_nDraws = 0;
  DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChild)
 public:
  void OnRange(UINT nID);
  std::vector<std::string> m_activations;  // "on" or "off", per WM_MDIACTIVATE received
 protected:
  LRESULT OnMdiActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMainFrame)
 public:
  void OnRange(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  void OnAppCommand();
  void WinHelp(std::uintptr_t dwData, UINT nCmd) override { m_help.emplace_back(dwData, nCmd); }
  std::vector<std::pair<std::uintptr_t, UINT>> m_help;  // help asked for, in order
  DECLARE_MESSAGE_MAP()
};

// Commands 1001 .. 1005: command 1000 + k is handled by the k-th target of the chain (view,
// document, child frame, main frame, application) and by every target before it; 1006 by none.
// So the first target that handles a command shows how far along the chain it travelled.
enum : UINT { kCmdView = 1001, kCmdDoc, kCmdChild, kCmdMain, kCmdApp, kCmdNone };

class UiTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  CTestMainFrame* MainFrame() { return static_cast<CTestMainFrame*>(m_app.m_pMainWnd); }
  // Dispatches what the queue holds (paints included) until it is empty.
  void Drain();

  CHeadlessHost m_host;
  CTestApp m_app;
};
