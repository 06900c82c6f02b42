#pragma once
// A status bar whose indicators are pluggable, reference-counted pane objects: views, tools
// and widgets look a pane up by id, create and add it when missing, drive it through its
// messages and text, and remove their reference when done. The panes lay themselves out at the
// bar's paint from the width their text measured at the paint before.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/core/CControlBar.h"

class CPaneStatusBar;

// Pane messages.
enum : UINT {
  kPaneMsgNoPosition = 1025,   // position pane: no coordinates, help text
  kPaneMsgPosition = 1026,     // position pane: coordinates mode
  kPaneMsgKeepText = 1027,     // position pane: coordinates mode off, text kept
  kPaneMsgNoImage = 1028,      // image pane: inactive
  kPaneMsgImage = 1029,        // image pane: active
  kPaneMsgColumnLine = 1031,   // column/line pane: cleared
};

// Pane ids of the program and the strings the panes show.
enum : UINT {
  kPanePosition = 102,
  kPaneImage = 103,
  kPaneProgress = 104,
  kPaneColumnLine = 105,
  kIdsImageNone = 136,     // " Image: None"
  kIdsHelpPrompt = 15115,  // "For Help, press F1"
};

class VBaseStatusPane : public CObject {
 public:
  VBaseStatusPane(UINT nID, UINT nStyle, bool bEnabled, BYTE nState);
  ~VBaseStatusPane() override = default;

  virtual bool RegisterMessages() = 0;
  // Reacts to a pane message; TRUE when the pane knows it.
  virtual bool OnMessage(UINT nMessage) = 0;
  // Applies the pane's info to the bar once the indicators are set.
  virtual void ApplyPaneInfo() = 0;
  virtual void SetText(const std::string& strText) = 0;
  // Adds (message, callback) in ascending message order; the callback (may be empty) runs
  // instead of OnMessage.
  virtual bool RegisterHandler(UINT nMessage, std::function<void()> fnCallback);
  // The registered messages, first to last: 0 and bMore untouched when there is none.
  virtual UINT GetFirstHandlerId(bool& bMore);
  virtual UINT GetNextHandlerId(bool& bMore);
  // With enabling messages: exactly one of a and b among them enables, neither disables.
  virtual void UpdateEnabled(UINT a, UINT b);
  virtual void OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  // Runs the message's callback, or OnMessage; unregistered messages are ignored.
  virtual void Dispatch(UINT nMessage);
  virtual void Repaint() {}
  virtual void AddRef() { ++m_nRef; }
  // Deletes the pane when the count reaches 0; answers the new count.
  virtual int Release();
  virtual int GetRefCount() const { return m_nRef; }
  virtual void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

  UINT GetID() const { return m_nID; }
  bool IsEnabled() const { return m_bEnabled; }
  UINT GetStyle() const { return m_nStyle; }
  int GetPosition() const { return m_nPosition; }
  const RECT& GetRect() const { return m_rect; }
  SIZE GetExtent() const { return m_extent; }
  CPaneStatusBar* GetOwner() const { return m_pOwner; }
  void AddEnablingMessage(UINT nMessage) { m_enablingMessages.push_back(nMessage); }

 protected:
  friend class CStatusPaneManager;
  // Shows the text in the bar: measures it as the extent and sets the pane's text when the bar
  // has the pane.
  void ShowText(const std::string& strText);
  // The bar's index of this pane's id, or -1.
  int BarIndex() const;

  UINT m_nID;
  CPaneStatusBar* m_pOwner = nullptr;
  RECT m_rect{0, 0, 0, 0};
  SIZE m_extent{0, 0};
  std::vector<UINT> m_enablingMessages;
  BYTE m_nState;
  bool m_bEnabled;
  int m_nPosition = 0;
  UINT m_nStyle;
  std::vector<std::pair<UINT, std::function<void()>>> m_handlers;
  int m_nRef = 1;
  size_t m_nCursor = static_cast<size_t>(-1);  // none
};

// The panes of one bar, in position order.
class CStatusPaneManager {
 public:
  explicit CStatusPaneManager(CPaneStatusBar* pBar) : m_pBar(pBar) { m_panes.reserve(100); }
  ~CStatusPaneManager();
  CStatusPaneManager(const CStatusPaneManager&) = delete;
  CStatusPaneManager& operator=(const CStatusPaneManager&) = delete;

  void AddPane(VBaseStatusPane* pPane, int cx, int cy, int nPosition);
  void RemovePane(VBaseStatusPane* pPane);
  const std::vector<UINT>& CollectIndicators();
  void Paint();
  const std::vector<VBaseStatusPane*>& GetPanes() const { return m_panes; }
  const std::vector<UINT>& GetPaneMessages() const { return m_paneMessages; }

 private:
  // Lays the enabled panes out from their text widths.
  void LayOut(const std::vector<VBaseStatusPane*>& panes);

  std::vector<VBaseStatusPane*> m_panes;
  std::vector<UINT> m_indicators;
  std::vector<UINT> m_paneMessages;
  CPaneStatusBar* m_pBar;
};

class CPaneStatusBar : public CStatusBar {
  DECLARE_DYNAMIC(CPaneStatusBar)
 public:
  CPaneStatusBar() : m_manager(this) {}
  // Takes over the pane's reference; null adds nothing. Call RebuildIndicators afterwards.
  void AddPane(VBaseStatusPane* pPane, int cx, int cy, int nPosition);
  void RebuildIndicators();
  void RemovePane(VBaseStatusPane* pPane);
  // The first pane with the id, with one more reference (given back with RemovePane), or null.
  VBaseStatusPane* GetPane(UINT nID);
  CStatusPaneManager& GetManager() { return m_manager; }

  // The progress control over a pane (the toolkit shows it over the pane's rectangle).
  struct SProgress {
    bool bCreated = false;
    bool bVisible = false;
    UINT nPaneID = 0;
    RECT rect{0, 0, 0, 0};
    int nLower = 0;
    int nUpper = 100;
    int nStep = 10;
    int nPos = 0;
  };
  SProgress& GetProgress() { return m_progress; }
  void ProgressChanged() {
    if (m_pPeer) m_pPeer->ModelChanged();
  }

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  CStatusPaneManager m_manager;
  SProgress m_progress;
};

// Cursor position, drag rectangle or help text (pane 102).
class CPositionPane : public VBaseStatusPane {
 public:
  explicit CPositionPane(UINT nID = kPanePosition);
  bool RegisterMessages() override;
  bool OnMessage(UINT nMessage) override;
  void ApplyPaneInfo() override;
  void SetText(const std::string& strText) override { m_strText = strText; }
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void Repaint() override;
  void SetPosition(int x, int y);
  void SetDragRect(int nLeft, int nTop, int nRight, int nBottom);
  const std::string& GetText() const { return m_strText; }
  bool IsCoordinatesMode() const { return m_nState != 0; }

 private:
  std::string m_strText;
  int m_x = 0;
  int m_y = 0;
};

// The image's name and size, or " Image: None" (pane 103).
class CImagePane : public VBaseStatusPane {
 public:
  explicit CImagePane(UINT nID = kPaneImage);
  bool RegisterMessages() override;
  bool OnMessage(UINT nMessage) override;
  void ApplyPaneInfo() override;
  void SetText(const std::string& strText) override { m_strText = strText; }
  void Repaint() override;
  const std::string& GetText() const { return m_strText; }

 private:
  std::string m_strText;
};

// A progress bar over the pane (pane 104); starts disabled, so without an indicator.
class CProgressPane : public VBaseStatusPane {
 public:
  explicit CProgressPane(UINT nID = kPaneProgress);
  bool RegisterMessages() override { return true; }
  bool OnMessage(UINT /*nMessage*/) override { return true; }
  void ApplyPaneInfo() override;
  void SetText(const std::string& /*strText*/) override {}
  void SetEnabled(bool bEnabled) override;
};

// The source editor's line and column (pane 105).
class CColumnLinePane : public VBaseStatusPane {
 public:
  explicit CColumnLinePane(UINT nID = kPaneColumnLine);
  bool RegisterMessages() override;
  bool OnMessage(UINT nMessage) override;
  void ApplyPaneInfo() override;
  void SetText(const std::string& strText) override { m_strText = strText; }
  void Repaint() override { ShowText(m_strText); }
  virtual void Clear();
  // Shows the caret's place as "Ln %d, Col %d".
  void SetColumnLine(int nColumn, int nLine);
  int GetColumn() const { return m_nColumn; }
  int GetLine() const { return m_nLine; }
  const std::string& GetText() const { return m_strText; }

 private:
  std::string m_strText;
  int m_nColumn = 0;
  int m_nLine = 0;
};
