// The tool of each tool command. An id whose tool does not exist yet creates nothing.

#include "app/tools/CToolManager.h"
#include "app/tools/CToolShapeSelect.h"

CTool2* KCreateTool(int nToolId, VToolContext* pContext) {
  switch (nToolId) {
    case 3002: return new CToolShapeSelect(pContext);
    default: return nullptr;
  }
}
