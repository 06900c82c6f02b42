#pragma once
// What the interaction benchmarks share: the 10 000-element drawing (circles with strokes and
// half-transparent rectangles on a 2000 x 1500 page), the headless program with that drawing
// open in an 800 x 600 tab, and a bare render of the drawing through the render engine.

#include <string>

#include "HeadlessApp.h"

// The path of the drawing file, named strName in the temporary folder: nShapes shapes, and the
// root's size attributes (a view box shows only part of the page at that size).
std::string KWriteBenchDrawing(const std::string& strName, int nShapes = 10000,
                               const std::string& strRootSize = "width=\"2000\" height=\"1500\"");

// The program with the bench drawing open; pView is null when something failed.
struct SBenchProgram : SHeadlessApp {
  explicit SBenchProgram(const std::string& strDrawingName) : SHeadlessApp(KWriteBenchDrawing(strDrawingName)) {}
};

// Renders the view's document into a context over rc (client pixels) at the mapping; false
// when the context cannot be set up.
bool KBareRender(CSorvaleView* pView, const ViewPort& mapping, const RECT& rc);
