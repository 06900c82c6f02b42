#pragma once
// The Overview palette: a docking bar hosting a dialog with the navigator (the whole drawing
// with the tracker) and, centred below it, the view's zoom ("Zoom: 150%"). The dialog follows
// the focused drawing document's active view through the UI hints, moves the tracker when the
// view's mapping changes, renders the area a change of the document touched in idle time, and
// empties the navigator when the document closes or another kind of document takes the focus.

#include <memory>
#include <string>

#include "app/notify/AppUIHints.h"
#include "app/palettes/CNavigatorWnd.h"
#include "platform/ui/core/CSizingControlBar.h"

enum : UINT {
  IDD_OVERVIEW = 336,
  IDC_OVERVIEW_NAVIGATOR = 1663,
  IDC_OVERVIEW_ZOOM = 3197,
};

class COverviewDlg : public CDynamicDialog, public VAppUIListener, public VListener {
  DECLARE_DYNAMIC(COverviewDlg)
 public:
  COverviewDlg();
  ~COverviewDlg() override;

  // Shows the zoom of the navigator's view (0 without one) through the zoom format.
  void UpdateZoomText();
  CNavigatorWnd& GetNavigator() { return *m_pNavigator; }
  // The zoom text's control (null before the dialog exists).
  CWnd* GetZoomLabel() const { return GetDlgItem(IDC_OVERVIEW_ZOOM); }

  void OnZoomChange(const CUIHintZoomChange& hint) override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;
  // The shown drawing's time changed (the timeline): the picture follows it.
  void OnPresTimeChange(const CUIHintPresTimeChange& hint) override;
  // Code 2 (a document closes): the navigator is redrawn at once; code 3 (a document
  // changed): the area the shown document changed is rendered in idle time. Answers 0.
  int OnBroadcast(int nCode, int nData) override;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;

 private:
  // Paints the navigator now.
  void RedrawNavigatorNow();

  std::unique_ptr<CNavigatorWnd> m_pNavigator;
  std::string m_strZoomFormat;
  bool m_bListening = false;
};

class COverviewBar : public cdxCDynamicBar {
  DECLARE_DYNAMIC(COverviewBar)
 public:
  // Two minimum extents are 20 pixels.
  COverviewBar();
  ~COverviewBar() override;
  COverviewDlg& GetOverviewDlg() { return m_dlg; }

 private:
  COverviewDlg m_dlg;
};

// The extent both the overview's constructor and the main frame's sizing set on the docking
// bars: the height docked on the top or bottom and the width docked on the left or right.
void KSetPaletteMinimumExtents(CSizingControlBar& bar);
