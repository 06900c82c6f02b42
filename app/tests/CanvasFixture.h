#pragma once
// Drawing views opened headless with the View settings, tools and overlays reset per test.

#include <string>
#include <vector>

#include "AppFixture.h"

class CanvasTest : public AppTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens a drawing of the size attributes in a client area of cx x cy and paints it.
  CSorvaleView* Open(const std::string& strSize, int cx, int cy);
  // The same with the drawing's whole text.
  CSorvaleView* OpenText(const std::string& strSvg, int cx, int cy);
  // The view's bitmap, pixel by pixel.
  static std::vector<DWORD> Pixels(CWnd* pWnd);
  // How many of the view's pixels, once the queue is drained, differ from those after the
  // whole canvas is rendered and painted again (-1 when the bitmaps are empty or differ in size).
  int StalePixels(CSorvaleView* pView);
};
