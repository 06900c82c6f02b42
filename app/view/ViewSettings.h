#pragma once
// The View settings the drawing views read (rulers, guides, grid), and the hooks through which
// the views reach the status bar's position pane and turn guides on everywhere. The main frame
// owns the stored settings and fills this record from them; without a main frame (tests of the
// canvas alone) the record stands on its own.

#include "app/view/ViewPort.h"
#include "platform/WinTypes.h"

struct SViewSettings {
  bool bRulers = false;  // Rulers/View
  int nRulerUnits = kRulerPixel;
  bool bGuides = true;   // Guides/View
  bool bGrid = false;    // Grid/View
  int nGridUnits = kRulerPixel;
  int nGridSpaceX = 50;
  int nGridSpaceY = 50;
  COLORREF crGrid = RGB(192, 192, 192);
  COLORREF crGuide = RGB(0, 0, 255);
};

SViewSettings& KViewSettings();

// What the main frame lends the views: storing Guides/View on, and its status bar. The shell
// sets these when the main frame is made and clears them when it goes; unset, guides turn on in
// this record alone and there is no status bar.
struct SViewShellHooks {
  void (*pfnTurnGuidesOn)() = nullptr;
  class CPaneStatusBar* (*pfnStatusBar)() = nullptr;
  // The guide dialog with a guide's colour and position: true on OK, with the delete choice,
  // the colour and the position to take.
  bool (*pfnGuidePreferences)(COLORREF& cr, int& nPosition, bool& bDelete) = nullptr;
};
SViewShellHooks& KViewShellHooks();
// The main frame's status bar, or null.
class CPaneStatusBar* KGetViewStatusBar();

// The status bar's pane of the id (102 position, 103 image, 105 line and column) with a reference of its own,
// added at the position when the bar has none; null without a status bar.
class VBaseStatusPane* KAcquireStatusPane(UINT nID, int nPosition);
// Gives the reference back (null does nothing).
void KReleaseStatusPane(class VBaseStatusPane* pPane);

// Turns Guides/View on and applies the settings to every drawing view.
void KTurnGuidesOnEverywhere();
// The status bar's position pane: a position "(x, y)" in the drawing's user units, or none (null).
void KShowCursorPosition(const POINT* pUser);
// The main status bar's progress (over pane 104): a percentage shows it and draws the bar at
// once, -1 hides it; nothing without the bar or its progress pane.
void KShowViewProgress(int nPercent);
// The colour of the host (or the platform's table without one).
COLORREF KSysColor(int nIndex);
