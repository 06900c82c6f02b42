/*
 * Writes a repeatable SVG drawing and paints an open document straight through the render engine,
 * bypassing the view's own painting. The file is what the headless program opens, and the view it
 * yields supplies the document to render. The render's contexts and world are statics shared by
 * its calls, which must not overlap.
 */
#include "BenchDrawing.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "app/doc/CSorvaleDoc.h"
#include "kgdi/CKGdiContext.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"

std::string KWriteBenchDrawing(const std::string& strName, int nShapes, const std::string& strRootSize) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / strName;
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << strRootSize << ">\n";
  std::mt19937 rng(7);
  // With x below 1950 and sizes below 40, right edges stay under 1990; circles near 0 can still
  // cross the left or top edge.
  std::uniform_real_distribution<double> x(0, 1950), y(0, 1450), r(3, 40);
  for (int i = 0; i < nShapes; ++i) {
    if (i % 2)
      out << "<circle cx=\"" << x(rng) << "\" cy=\"" << y(rng) << "\" r=\"" << r(rng) << "\" fill=\"rgb(" << rng() % 256
          << "," << rng() % 256 << "," << rng() % 256 << ")\" stroke=\"black\"/>\n";
    else
      out << "<rect x=\"" << x(rng) << "\" y=\"" << y(rng) << "\" width=\"" << r(rng) << "\" height=\"" << r(rng)
          << "\" fill=\"rgb(" << rng() % 256 << "," << rng() % 256 << "," << rng() % 256 << ")\" fill-opacity=\"0.6\"/>\n";
  }
  out << "</svg>\n";
  return path.string();
}

bool KBareRender(CSorvaleView* pView, const ViewPort& mapping, const RECT& rc) {
  static CKGdiContext s_composite(keFormatBGR), s_surface(keFormatBGR);
  static CVectorKelmWorld s_world;
  s_surface.SetPixelFormat(KGetDefaultPixelFormat());
  s_composite.SetOrigin(mapping.canvas.left, mapping.canvas.top);
  s_composite.SetSize(mapping.canvas.right - mapping.canvas.left, mapping.canvas.bottom - mapping.canvas.top);
  if (!pView || !pView->GetDocument() || !s_composite.SetupSurface(s_surface, rc, 1.0, -1)) return false;
  CKMatrix3x3 toScreen;
  mapping.GetWorldToScreenMatrix(toScreen);
  CVectorKGDIRenderEngine engine(&s_world, false, &s_surface, false);
  // The world outlives the call, so this push needs its pop, or the next render would start from a
  // stale matrix; the early return above comes before the push.
  s_world.GetMatrixStack().Push(toScreen);
  engine.RenderObjectInRect(KMakeRect(rc.left, rc.top, rc.right, rc.bottom), pView->GetDocument()->GetRoot(), true, nullptr);
  s_world.GetMatrixStack().Pop();
  return true;
}
