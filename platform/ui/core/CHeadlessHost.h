#pragma once
// The host for tests and runs without a display. Metrics are fixed (96 dpi, a 1920 x 1080
// screen, 17-pixel scroll bars, a 4-pixel drag distance), colours are the platform's table,
// the clock moves only when set, and presents are recorded. Input comes from a script: when
// the queue runs dry, WaitMessage runs the next step. Message boxes and file dialogs take
// their answers from scripts too. A step that is missing (an empty script, an unexpected box
// or dialog) calls Fail, which throws CUiScriptError: a test fails instead of hanging.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/core/VUiHost.h"

class CUiScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CHeadlessHost : public VUiHost {
 public:
  struct SPresent {
    CWnd* pWnd;
    RECT rc;
  };
  struct SBoxAnswer {
    std::string strTextContains;  // the box's text must contain this
    int nAnswer;
  };

  // Installs itself as the host; the destructor restores the previous one.
  CHeadlessHost();
  ~CHeadlessHost() override;

  // Script steps: a message to post, or an action to run (which may post or do nothing).
  void ScriptPost(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  void ScriptStep(std::function<void()> fn) { m_script.push_back(std::move(fn)); }
  size_t GetScriptLeft() const { return m_script.size(); }
  void ExpectMessageBox(std::string strTextContains, int nAnswer) {
    m_boxes.push_back({std::move(strTextContains), nAnswer});
  }
  // An empty path answers "cancelled".
  void ExpectFileDialog(std::string strPath) { m_files.push_back(std::move(strPath)); }
  void SetTickCount(DWORD dwTicks) { m_dwTicks = dwTicks; }
  const std::vector<SPresent>& GetPresents() const { return m_presents; }
  void ClearPresents() { m_presents.clear(); }
  [[noreturn]] void Fail(const std::string& strWhat);

  VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) override;
  void Present(CWnd* pWnd, const RECT& rc) override { m_presents.push_back({pWnd, rc}); }
  BOOL WaitMessage() override;
  DWORD GetTickCount() override { return m_dwTicks; }
  short GetKeyState(int nVirtKey) override;
  int GetSystemMetrics(int nIndex) override;
  int GetDpi() override { return 96; }
  COLORREF GetSysColor(int nIndex) override;
  int MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) override;
  BOOL FileDialog(const SFileDialogRequest& request, std::string& strPath) override;

 private:
  VUiHost* m_pPrevious;
  std::deque<std::function<void()>> m_script;
  std::deque<SBoxAnswer> m_boxes;
  std::deque<std::string> m_files;
  std::vector<SPresent> m_presents;
  DWORD m_dwTicks = 0;
};
