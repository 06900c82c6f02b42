// The tool of each tool command. An id whose tool does not exist yet creates nothing.

#include "app/tools/CToolManager.h"
#include "app/tools/CToolImage.h"
#include "app/tools/CToolNavigation.h"
#include "app/tools/CToolPtToPtShape.h"
#include "app/tools/CToolShapeSelect.h"
#include "app/tools/CToolShapes.h"
#include "app/tools/CToolText.h"

// Maps a tool command's number to a new tool built over the given context, which the caller
// receives as a raw pointer. The numbers have gaps: 2995 to 2999, 3004 and 3008 fall to the
// default and give null, so the result needs a test. On that path the context is neither used nor
// deleted and stays with the caller.
CTool2* KCreateTool(int nToolId, VToolContext* pContext) {
  switch (nToolId) {
    case 2990: return new CToolLine2(pContext);
    case 2991: return new CToolPolygon(pContext);
    case 2992: return new CToolPath(pContext);
    case 2993: return new CToolFreehand(pContext);
    case 2994: return new CToolImage(pContext);
    case 3000: return new CToolHand(pContext);
    case 3001: return new CToolMagnify(pContext);
    case 3002: return new CToolShapeSelect(pContext);
    case 3003: return new CToolNodeEdit(pContext);
    case 3005: return new CToolShape(pContext);
    case 3006: return new CToolRectangle(pContext);
    case 3007: return new CToolEllipse(pContext);
    case 3009: return new CToolSymmetricShape(pContext);
    case 3010: return new CToolSpiral(pContext);
    case 3011: return new CToolText(pContext);
    default: return nullptr;
  }
}
