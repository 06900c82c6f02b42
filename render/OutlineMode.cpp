// CVectorKGDIRenderEngine: outline mode, in which each drawing operation draws the element's
// editable node outline in exclusive-or mode on the outline DC instead of painting pixels.

#include "geometry/CKMatrix3x3.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

int CVectorKGDIRenderEngine::RenderWithMode(VIVectorRender* pObject, int nOption) {
  const bool bOutline = m_bOutline, bOption = m_bOutlineOption;
  m_bOutline = true;
  m_bOutlineOption = nOption != 0;
  const int nResult = Render(pObject, true);
  m_bOutline = bOutline;
  m_bOutlineOption = bOption;
  return nResult;
}

int CVectorKGDIRenderEngine::DrawNodeOutline(CVectorNodeCollection* pNodes, bool bShowHandles, bool bShowNodes) {
  if (!pNodes || !m_pOutlineDC) return 0;
  const CKMatrix3x3* pMatrix = nullptr;
  CKMatrix3x3 current;
  if (m_pWorld && !m_pWorld->GetMatrixStack().IsEmpty()) {
    current = m_pWorld->GetMatrixStack().GetCurrent();
    if (!current.IsIdentity()) pMatrix = &current;
  }
  const std::uint8_t bSaved = pNodes->m_bShowNodes;
  pNodes->m_bShowNodes = bShowNodes ? 1 : 0;
  pNodes->Draw(m_pOutlineDC, bShowHandles, pMatrix);
  pNodes->m_bShowNodes = bSaved;
  return 0;
}

int CVectorKGDIRenderEngine::DrawBoxOutline(const CKRect& box) {
  CVectorNodeCollection nodes;
  const CKPoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  for (const CKPoint& p : corners) {
    auto* pNode = new CDPolylineNode(p, p, p);
    if (nodes.InsertNode(pNode, true, false) != -1) delete pNode;
  }
  if (nodes.GetCount() == 0) return 0;
  nodes.GetNode(0)->m_nType = kNodeTypeStart;
  nodes.GetLastNode()->m_nFlags |= kNodeClosesSubpath;
  return DrawNodeOutline(&nodes, false, false);
}

int CVectorKGDIRenderEngine::DrawBoundsOutline(VIVectorObject* pElement) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  CKRect box;
  if (!render || !render->GetBounds(box, nullptr, 5, 1)) return 0;
  return DrawBoxOutline(box);
}
