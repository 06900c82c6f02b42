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

// The device rectangle outlines are cut to: the surface with a pixel to spare on each side, or
// no cut when the context has no surface.
struct SDeviceCut {
  bool bCut = false;
  double l = 0, t = 0, r = 0, b = 0;
};

SDeviceCut DeviceCut(CDC* pDC) {
  const CDib32* pSurface = pDC->GetSurface();
  if (!pSurface || pSurface->IsEmpty()) return {};
  return SDeviceCut{true, -1.0, -1.0, pSurface->GetWidth() + 1.0, pSurface->GetHeight() + 1.0};
}

// The number of device pixels the box covers under the matrix, cut to the device.
double ShownPixels(const CKRect& box, const CKMatrix3x3* pMatrix, const SDeviceCut& cut) {
  CKPoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (CKPoint& p : corners) {
    if (pMatrix) pMatrix->TransformPoint(p);
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  if (cut.bCut) {
    l = std::max(l, cut.l);
    t = std::max(t, cut.t);
    r = std::min(r, cut.r);
    b = std::min(b, cut.b);
  }
  if (!(r >= l && b >= t)) return 0;
  return (std::floor(r - l) + 1) * (std::floor(b - t) + 1);
}

// Whether the outline's segments that reach the device are longer in device pixels, together,
// than dLimit: each segment counts the length of its control polygon (an arc its chord times
// pi / 2), at most the device's half perimeter. Stops counting once past the limit.
bool OutlineLongerThan(const CVectorNodeCollection& nodes, const CKMatrix3x3* pMatrix, const SDeviceCut& cut,
                       double dLimit) {
  const double dMostPerSegment = cut.bCut ? (cut.r - cut.l) + (cut.b - cut.t) : INFINITY;
  auto device = [pMatrix](CKPoint p) {
    if (pMatrix) pMatrix->TransformPoint(p);
    return p;
  };
  double dLength = 0;
  CKPoint previous{}, previousOut{};
  for (int i = 0; i < nodes.GetCount(); ++i) {
    const CDPolylineNode* pNode = nodes.GetAt(i);
    const CKPoint anchor = device(pNode->m_ptAnchor);
    const CKPoint out = device(pNode->m_ptOutgoing);
    if (i > 0 && pNode->m_nType != kNodeTypeStart) {
      CKPoint polygon[4] = {previous, previous, anchor, anchor};
      int nPoints = 2;
      double dFactor = 1.0;
      if (pNode->m_nType == kNodeTypeArc) {
        dFactor = 1.5707963267948966;
      } else if (pNode->m_nType == kNodeTypeQuadratic) {
        polygon[1] = device(pNode->m_ptIncoming);
        nPoints = 3;
      } else {
        polygon[1] = previousOut;
        polygon[2] = device(pNode->m_ptIncoming);
        nPoints = 4;
      }
      polygon[nPoints - 1] = anchor;
      double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY, dSegment = 0;
      for (int k = 0; k < nPoints; ++k) {
        l = std::min(l, polygon[k].x);
        t = std::min(t, polygon[k].y);
        r = std::max(r, polygon[k].x);
        b = std::max(b, polygon[k].y);
        if (k > 0) dSegment += std::hypot(polygon[k].x - polygon[k - 1].x, polygon[k].y - polygon[k - 1].y);
      }
      const bool bShown = !cut.bCut || (r >= cut.l && l <= cut.r && b >= cut.t && t <= cut.b);
      if (bShown && std::isfinite(dSegment)) dLength += std::min(dSegment * dFactor, dMostPerSegment);
      if (dLength > dLimit) return true;
    }
    previous = anchor;
    previousOut = out;
  }
  return false;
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
  // A list with more nodes than the pixels its box shows on the device, or whose outline on the
  // device is longer than that box has pixels, is outlined by that box: its exact outline would
  // cover the box (the exclusive-or would invert the painted shape there, however large the
  // window) and recording it costs memory for every node.
  CKRect box;
  const SDeviceCut cut = DeviceCut(m_pOutlineDC);
  const auto dense = [&] {
    if (pNodes->GetCount() <= kDenseOutlineMinimum || !NodeBox(*pNodes, box)) return false;
    const double dShown = ShownPixels(box, pMatrix, cut);
    return pNodes->GetCount() > dShown || OutlineLongerThan(*pNodes, pMatrix, cut, dShown);
  };
  if (dense()) {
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
