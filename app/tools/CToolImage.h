#pragma once
// The image tool (2994): drag a rectangle, choose a picture (PNG, JPEG or SVG) in the open
// dialog, and an image element referring to it takes the rectangle's place; a drag narrower or
// lower than 10 units places it at its natural size. A file that cannot be read is reported with
// the reason and inserts nothing. The dialog opens in the folder last chosen (profile value
// Image\ImageImportFolder). The tool zooms like the navigation tools.

#include <string>

#include "app/tools/CToolRubberbandedShape.h"

class CToolImage : public CToolRubberbandedShape, public VNavigationTool {
 public:
  explicit CToolImage(VToolContext* pContext);
  // A rect of 100 x 100 at (0, 0) stands in for the image during the drag.
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;
  TComPtr<VIVectorObject> FinishElement(TComPtr<VIVectorObject> placeholder, bool bSquare) override;
  // 0 with the chosen path, 100 when the dialog was cancelled.
  static int AskImageFile(std::string& strPath);
};
