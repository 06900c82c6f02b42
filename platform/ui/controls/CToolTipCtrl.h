#pragma once
// Tooltips: a hover machine fed by RelayEvent and driven by the framework's timers, with a
// self-drawn popup. The pointer resting on a tool for the initial delay shows its text (a
// callback tool asks its window with WM_NOTIFY TTN_NEEDTEXT first; an empty text shows
// nothing) and tells TTN_SHOW; the tip pops (TTN_POP) when the pointer leaves the tool, on a
// button, a key or the wheel, or after the auto-pop delay, and stays away until the pointer
// reaches another tool. Moving to another tool soon after a tip was shown takes only the
// reshow delay.

#include <string>
#include <vector>

#include "platform/ui/controls/UiNotify.h"
#include "platform/ui/core/CWnd.h"

// The tool is the window uId; its parent (hwnd) gets the notifications.
enum : UINT { TTF_IDISHWND = 0x0001 };
// Delays.
enum : UINT { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

struct NMTTDISPINFO {
  NMHDR hdr;
  const char* lpszText = nullptr;  // the answer: a text of the handler's, or szText
  char szText[80] = {};
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  // The tip's popup window, hidden, owned by pOwner.
  BOOL Create(CWnd* pOwner);
  using CWnd::Create;
  CWnd* GetOwner() const { return m_pOwner; }

  // A tool: pWnd's rectangle (client pixels) with the id, or with no rectangle the whole of
  // pWnd (TTF_IDISHWND; its parent is told). The text, or LPSTR_TEXTCALLBACK.
  BOOL AddTool(CWnd* pWnd, const char* pszText = LPSTR_TEXTCALLBACK, const RECT* pRect = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(const char* pszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  int GetToolCount() const { return static_cast<int>(m_tools.size()); }
  // Inactive: nothing shows and a shown tip pops.
  void Activate(BOOL bActivate);
  // Milliseconds; TTDT_AUTOMATIC sets the three from the initial delay (reshow 1/5, pop x10).
  void SetDelayTime(UINT nDelay, int nMilliseconds);
  // Milliseconds of TTDT_RESHOW, TTDT_AUTOPOP or TTDT_INITIAL (TTDT_AUTOMATIC: the initial).
  int GetDelayTime(UINT nDelay) const;
  // Moves the rectangle of a tool that has one (client pixels of pWnd); a tip it no longer
  // holds the pointer of pops at the next move.
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT& rect);

  // Feeds a message of a tool's window (mouse moves, buttons, keys, the wheel, mouse leave).
  void RelayEvent(const MSG* pMsg);
  // Hides a shown tip.
  void Pop();
  bool IsTipShown() const { return m_bShown; }
  const std::string& GetTipText() const { return m_strShown; }

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;

 private:
  struct STool {
    CWnd* pWnd;  // the tool window (TTF_IDISHWND) or the window holding the rectangle
    UINT_PTR nId;
    RECT rc;
    bool bWhole;
    bool bCallback;
    std::string strText;
  };
  int FindTool(const MSG* pMsg) const;
  int IndexOf(CWnd* pWnd, UINT_PTR nIDTool) const;
  std::string TextOf(STool& tool);
  void Show();
  void StartWaiting(UINT nDelay);

  CWnd* m_pOwner = nullptr;
  std::vector<STool> m_tools;
  int m_nCurrent = -1;        // the tool under the pointer
  POINT m_ptLast{0, 0};       // the pointer's last point over it, in its window's client pixels
  bool m_bActive = true;
  bool m_bShown = false;
  bool m_bSuppressed = false;  // popped: no tip until another tool
  DWORD m_dwLastPop = 0;
  bool m_bPoppedRecently = false;
  int m_nInitial = 500, m_nReshow = 100, m_nAutoPop = 5000;
  std::string m_strShown;
};
