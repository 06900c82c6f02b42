#pragma once
// What the interaction benchmarks share: the 10 000-element drawing (circles with strokes and
// half-transparent rectangles on a 2000 x 1500 page), the headless program with that drawing
// open in an 800 x 600 tab, and a bare render of the drawing through the render engine.

#include <string>

#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"

// The path of the drawing file, named strName in the temporary folder.
std::string KWriteBenchDrawing(const std::string& strName);

// The program with the drawing open; pView is null when something failed.
struct SBenchProgram {
  CHeadlessHost host;
  CSettingsStore profile;
  CSorvaleApp app;
  CSorvaleView* pView = nullptr;

  explicit SBenchProgram(const std::string& strDrawingName);
  ~SBenchProgram();
  // Dispatches what the queue holds.
  static void Drain();
};

// Renders the view's document into a context over rc (client pixels) at the mapping; false
// when the context cannot be set up.
bool KBareRender(CSorvaleView* pView, const ViewPort& mapping, const RECT& rc);
