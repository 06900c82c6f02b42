// CVectorKGDIRenderEngine: outline mode, in which each drawing operation draws the element's
// editable node outline in exclusive-or mode on the outline DC instead of painting pixels.

#include <algorithm>
#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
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

namespace {

// The box of the list's anchors and curve control points in its own space (an arc's bulge
// past its ends is left out); false for an empty list.
bool NodeBox(const CVectorNodeCollection& nodes, CKRect& box) {
  bool bAny = false;
  auto add = [&](const CKPoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (!bAny) box = SKRECT{.top = p.y, .left = p.x, .right = p.x, .bottom = p.y};
    box = SKRECT{.top = std::min(box.top, p.y), .left = std::min(box.left, p.x), .right = std::max(box.right, p.x),
                 .bottom = std::max(box.bottom, p.y)};
    bAny = true;
  };
  for (int i = 0; i < nodes.GetCount(); ++i) {
    const CDPolylineNode* pNode = nodes.GetAt(i);
    add(pNode->m_ptAnchor);
    if (pNode->m_nType == kNodeTypeArc) continue;
    add(pNode->m_ptIncoming);
    add(pNode->m_ptOutgoing);
  }
  return bAny;
}

// The number of device pixels the box covers under the matrix, cut to the surface when the
// context has one.
double ShownPixels(const CKRect& box, const CKMatrix3x3* pMatrix, CDC* pDC) {
  CKPoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (CKPoint& p : corners) {
    if (pMatrix) pMatrix->TransformPoint(p);
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  if (const CDib32* pSurface = pDC->GetSurface(); pSurface && !pSurface->IsEmpty()) {
    l = std::max(l, -1.0);
    t = std::max(t, -1.0);
    r = std::min(r, pSurface->GetWidth() + 1.0);
    b = std::min(b, pSurface->GetHeight() + 1.0);
  }
  if (!(r >= l && b >= t)) return 0;
  return (std::floor(r - l) + 1) * (std::floor(b - t) + 1);
}

// The closed rectangle from left, top to right, bottom as a node list.
void MakeBoxNodes(const CKRect& box, CVectorNodeCollection& nodes) {
  const CKPoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  for (const CKPoint& p : corners) {
    auto* pNode = new CDPolylineNode(p, p, p);
    if (nodes.InsertNode(pNode, true, false) != -1) delete pNode;
  }
  if (nodes.GetCount() == 0) return;
  nodes.GetNode(0)->m_nType = kNodeTypeStart;
  nodes.GetLastNode()->m_nFlags |= kNodeClosesSubpath;
}

}  // namespace

int CVectorKGDIRenderEngine::DrawNodeOutline(CVectorNodeCollection* pNodes, bool bShowHandles, bool bShowNodes) {
  if (!pNodes || !m_pOutlineDC) return 0;
  const CKMatrix3x3* pMatrix = nullptr;
  CKMatrix3x3 current;
  if (m_pWorld && !m_pWorld->GetMatrixStack().IsEmpty()) {
    current = m_pWorld->GetMatrixStack().GetCurrent();
    if (!current.IsIdentity()) pMatrix = &current;
  }
  // A list with more nodes than the pixels its box shows on the device is outlined by that box:
  // its exact outline would cover the whole box (the exclusive-or would invert the painted
  // shape there) and recording it costs memory for every node.
  CKRect box;
  if (pNodes->GetCount() > kDenseOutlineMinimum && NodeBox(*pNodes, box) &&
      pNodes->GetCount() > ShownPixels(box, pMatrix, m_pOutlineDC)) {
    CVectorNodeCollection boxNodes;
    MakeBoxNodes(box, boxNodes);
    boxNodes.m_bShowNodes = 0;
    boxNodes.Draw(m_pOutlineDC, false, pMatrix);
    return 0;
  }
  const std::uint8_t bSaved = pNodes->m_bShowNodes;
  pNodes->m_bShowNodes = bShowNodes ? 1 : 0;
  pNodes->Draw(m_pOutlineDC, bShowHandles, pMatrix);
  pNodes->m_bShowNodes = bSaved;
  return 0;
}

int CVectorKGDIRenderEngine::DrawBoxOutline(const CKRect& box) {
  CVectorNodeCollection nodes;
  MakeBoxNodes(box, nodes);
  if (nodes.GetCount() == 0) return 0;
  return DrawNodeOutline(&nodes, false, false);
}

int CVectorKGDIRenderEngine::DrawBoundsOutline(VIVectorObject* pElement) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  CKRect box;
  if (!render || !render->GetBounds(box, nullptr, 5, 1)) return 0;
  return DrawBoxOutline(box);
}
