#pragma once
// The animation timeline palette: a docking bar hosting a dialog that lays out, left to right,
// the focused drawing's document tree under the zoom field and the animation mode toggle, and
// the time ruler over the track window, with a splitter between them. One tree is kept per
// drawing that has had the focus. The dialog is the clock host of the drawings' animations:
// their time is the active drawing's presentation time and their running state the toggle's.

#include <array>
#include <map>
#include <memory>

#include "app/doc/CAnimContext.h"
#include "app/notify/AppUIHints.h"
#include "app/timeline/CTimelineWnd2.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CTreeCtrl.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CDynamicDialog.h"
#include "platform/ui/core/CSizingControlBar.h"

class CDOMTreeCtrl;
class CDib32;
class CSorvaleDoc;

enum : UINT {
  IDD_TIMELINE = 27115,
  IDC_TIMELINE_MODE = 3089,
  IDC_TIMELINE_TREE = 3284,
  IDC_TIMELINE_RULER = 3291,
  IDC_TIMELINE_TRACKS = 3290,
  IDC_TIMELINE_ZOOM = 3292,
  IDB_TIMELINE_MODE_ON = 361,
  IDB_TIMELINE_MODE_OFF = 362,
  IDS_TIMELINE_MODE = 3295,  // the toggle's prompt and tooltip
};

// Draws the toggle's picture: the 16 x 16 circle icon of the id (black on white) with white
// and black replaced by the two colours; false when the icon cannot be drawn (a filled circle
// is drawn instead).
bool KMakeTimelineModeImage(UINT nId, COLORREF crWhite, COLORREF crBlack, CDib32& dib);

class CTimelineDlg2 : public CDynamicDialog, public VAppUIListener, public VTimelineClockHost {
  DECLARE_DYNAMIC(CTimelineDlg2)
 public:
  CTimelineDlg2();
  ~CTimelineDlg2() override;

  BOOL DestroyWindow() override;
  void SwitchDocument(CSorvaleDoc* pDocument, bool bClosing);
  void RecalcLayout();

  CDOMTreeCtrl* GetCurrentTree() const { return m_pCurrentTree; }
  CDOMTreeCtrl* GetTreeOf(CSorvaleDoc* pDocument) const;
  int GetTreeCount() const { return static_cast<int>(m_trees.size()); }
  CTreeCtrl& GetPlaceholderTree() { return m_placeholder; }
  CTimelineWnd2& GetTrack() { return m_track; }
  CTimelineRulerWnd& GetRuler() { return m_ruler; }
  CKNumEdit& GetZoom() { return m_zoom; }
  CKelmBitmapButton& GetModeToggle() { return m_toggle; }
  // The toggle's tooltip (string IDS_TIMELINE_MODE).
  CToolTipCtrl& GetToolTips() { return m_tips; }
  bool IsAnimationModeChecked() const;
  int GetMinimumSplitter() const { return m_nMinSplitter; }
  // The picture id the toggle shows now.
  UINT GetToggleImage() const { return m_nToggleImage; }

  // VAppUIListener
  void OnDocViewChange(const CUIHintDocViewChange& hint) override;
  void OnDOMChange(const CUIHintDOMChange& hint) override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;

  // VTimelineClockHost
  bool HasClockWindow(bool bForTime) const override;
  double GetActiveTime() const override { return GetActiveDocumentTime(); }
  void SetActiveTime(double dSeconds, bool bRedraw) override;
  bool IsModeChecked() const override { return IsAnimationModeChecked(); }
  void SetModeChecked(bool bChecked) override;

  // Builds both toggle pictures from the system colours and shows the one of the check state.
  void RebuildToggleImages();
  // Moves the splitter to the client x (held right of the template tree's edge).
  void MoveSplitter(int x);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnChangeZoom();
  void OnClickAnimationMode();
  void EnableForDocument(bool bEnable);
  bool InSplitter(POINT pt, bool bWithinTreeHeight) const;

  CKelmBitmapButton m_toggle;
  CToolTipCtrl m_tips;
  CTreeCtrl m_placeholder;
  std::map<CSorvaleDoc*, std::unique_ptr<CDOMTreeCtrl>> m_trees;
  CDOMTreeCtrl* m_pCurrentTree = nullptr;
  CTimelineWnd2 m_track;
  CTimelineRulerWnd m_ruler;
  CKNumEdit m_zoom;
  UINT m_nToggleImage = IDB_TIMELINE_MODE_OFF;
  std::array<COLORREF, 3> m_toggleColors{CLR_INVALID, CLR_INVALID, CLR_INVALID};  // of the pictures made
  int m_nMinSplitter = 0;
  bool m_bSettingZoom = false;
};

// The dialog of the main frame's timeline bar while its window exists, else null.
CTimelineDlg2* GetTimelineDlg();

class CTimelineBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(CTimelineBar)
 public:
  CTimelineBar();
  ~CTimelineBar() override;
  static constexpr UINT kDialogID = IDD_TIMELINE;
  CTimelineDlg2* GetTimelineDlg() { return m_pDlg.get(); }
  // The bar starts kFirstWidth wide and as tall as its ruler and three rows of tracks at most
  // (the dialog keeps its panes' least size and is cut off), so that a docked timeline shows
  // a drawing's first animations and leaves the drawing most of the window.
  BOOL Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) override;
  static constexpr int kFirstWidth = 330;
  static constexpr int kFirstHeight = 44;

 private:
  int FirstHeight() const;

  std::unique_ptr<CTimelineDlg2> m_pDlg;
};
