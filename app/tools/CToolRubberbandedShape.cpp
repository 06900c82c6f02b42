#include "app/tools/CToolRubberbandedShape.h"

#include <cmath>
#include <utility>

#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "app/tools/RubberbandGeometry.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewPortUserSpace.h"
#include "app/view/ViewSettings.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/KeyState.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"

namespace {

PFNConfigureRubberband g_pfnConfigure = nullptr;

bool IsKeyDown(int nVirtKey) { return GetKeyState(nVirtKey) < 0; }

// Draws the element in outline under m on the engine's outline DC; a second identical call
// removes it again.
void DrawPreview(CVectorKGDIRenderEngine* pEngine, VIVectorRender* pRender, const CKMatrix3x3& m) {
  CVectorKelmWorld* pWorld = pEngine->GetWorld();
  if (!pWorld) return;
  pWorld->GetMatrixStack().Push(m);
  pRender->RenderInMode(pEngine, 2, 0);
  pWorld->GetMatrixStack().Pop();
}

}  // namespace

void KSetRubberbandConfigureHook(PFNConfigureRubberband pfnConfigure) { g_pfnConfigure = pfnConfigure; }

CToolRubberbandedShape::CToolRubberbandedShape(VToolContext* pContext)
    : CToolVector(pContext, 1), m_pConfiguration(GetRubberbandToolConfiguration()) {
  m_pPositionPane = dynamic_cast<CPositionPane*>(KAcquireStatusPane(kPanePosition, 0));
}

CToolRubberbandedShape::~CToolRubberbandedShape() { KReleaseStatusPane(m_pPositionPane); }

void CToolRubberbandedShape::OnLButtonDown(UINT nFlags, int x, int y) { BeginRubberband(nFlags, x, y, true); }

void CToolRubberbandedShape::OnRButtonDown(UINT nFlags, int x, int y) { BeginRubberband(nFlags, x, y, false); }

void CToolRubberbandedShape::Configure() {
  if (g_pfnConfigure) g_pfnConfigure(m_pConfiguration);
}

CSorvaleView* CToolRubberbandedShape::GetDrawingView() { return dynamic_cast<CSorvaleView*>(GetActiveView()); }

CRubberbandToolConfig& CToolRubberbandedShape::GetDragMode(bool bLeftButton, bool bShift, bool bCtrl) {
  return m_pConfiguration->GetDragMode(bLeftButton, bShift, bCtrl);
}

int CToolRubberbandedShape::BeginRubberband(UINT nFlags, int x, int y, bool bLeftButton) {
  CSorvaleView* pView = GetDrawingView();
  if (!pView) return kResultOk;
  const POINT world = pView->ClientToWorldPoint(x, y);
  TComPtr<VIVectorObject> element = CreateElement(nFlags, world.x, world.y);
  if (!element) return kResultOk;
  // The gesture's insertion parent, let go on every way out.
  m_pParent = m_pContext->GetSelectionGroup(KActiveToolDocument());
  const struct SLetGo {
    TComPtr<VIVectorObject>& parent;
    ~SLetGo() { parent = nullptr; }
  } letGo{m_pParent};
  RECT rc = TrackRubberband(pView, element.Get(), x, y, bLeftButton);
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  if (rc.right - rc.left <= 0 && rc.bottom - rc.top <= 0) return kResultOk;
  const bool bSquare = rc.right - rc.left == rc.bottom - rc.top;
  m_dragWorld = rc;
  MoveIntoUserSpace(element.Get(), m_pParent.Get());
  TComPtr<VIVectorObject> finished = FinishElement(element, bSquare);
  if (!finished) {
    KRefreshActiveDocument();
    return KMakeError(kResultCancelled);
  }
  return InsertElement(finished.Get());
}

TComPtr<VIVectorObject> CToolRubberbandedShape::FinishElement(TComPtr<VIVectorObject> element, bool /*bSquare*/) {
  return element;
}

void CToolRubberbandedShape::MoveIntoUserSpace(VIVectorObject* pElement, VIVectorObject* pParent) {
  CKMatrix3x3 toUser;
  KGetWorldToUserMatrix(pParent, toUser);
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(pElement);
  if (!transformable || toUser.IsIdentity()) return;
  // Not yet in the drawing: a shape without a transform takes the mapping into its geometry
  // where its kind can (a rectangle where the axes stay, a star where the scale is uniform).
  // A shape the fit left a transform (a star or spiral stretched to the drag) takes the mapping
  // into its geometry as well, and keeps its stretch expressed in user units (U F U^-1): its
  // points and its stroke are user units, as every other tool's.
  TComPtr<VIVectorProperty> fit = pElement->FindProperty(kAttrTransform, kPropertyKindAll);
  if (fit) pElement->RemoveProperty(kAttrTransform, kPropertyKindAll);
  transformable->Transform(toUser, false, nullptr);
  if (!fit) return;
  CKMatrix3x3 left;
  transformable->GetTransform(left);
  pElement->RemoveProperty(kAttrTransform, kPropertyKindAll);
  pElement->AddProperty(fit.Get(), kPropertyKindAttribute);
  if (left.IsIdentity()) transformable->ConjugateTransform(toUser, nullptr);
  else transformable->Transform(toUser, false, nullptr);  // its geometry cannot take the mapping
}

int CToolRubberbandedShape::InsertElement(VIVectorObject* pElement) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  auto* pCreate = new CCmdVectorObjectCreate(m_nToolId);
  pCreate->AddObject(pElement);
  // Outside a gesture the element comes in world units, which the create command maps.
  pCreate->SetParent(m_pParent ? m_pParent.Get() : m_pContext->GetSelectionGroup(pDoc).Get());
  pCreate->m_bInParentSpace = m_pParent ? true : false;
  m_pContext->DoCommand(pDoc, pCreate, true);
  return kResultOk;
}

bool CToolRubberbandedShape::IsDragCancelled() {
  if (GetAsyncKeyState(VK_ESCAPE) < 0) return true;
  MSG msg;
  // Menu loops, and the dialog and window messages that end a drag; the timer does not.
  return PeekMessage(&msg, nullptr, 0x211, 0x212, PM_NOREMOVE) || PeekMessage(&msg, nullptr, 0x110, 0x112, PM_NOREMOVE) ||
         PeekMessage(&msg, nullptr, 0x114, 0x121, PM_NOREMOVE);
}

RECT CToolRubberbandedShape::TrackRubberband(CSorvaleView* pView, VIVectorObject* pElement, int x, int y,
                                             bool bLeftButton) {
  const RECT empty{0, 0, 0, 0};
  if (GetCapture()) return empty;
  pView->SetCapture();
  pView->UpdateWindow();

  const POINT anchor{x, y};
  RECT current{x, y, x, y};
  POINT previousPoint = anchor;
  double dAngle = 0;
  bool bDrawn = false;
  bool bMoved = false;
  CKMatrix3x3 previewMatrix;

  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(pElement);
  CVectorKGDIRenderEngine* pEngine = m_pContext->GetRenderEngine(pView);
  if (!pEngine || !render || !transformable) {
    ReleaseCapture();
    return RECT{x, y, x, y};
  }
  CClientDC dc(pView);
  CDC* pSavedDC = pEngine->GetOutlineDC();
  pEngine->SetOutlineDC(&dc);
  auto erase = [&] {
    if (bDrawn) DrawPreview(pEngine, render.Get(), previewMatrix);
    bDrawn = false;
  };
  auto finish = [&](RECT result) {
    erase();
    dc.Flush();
    pEngine->SetOutlineDC(pSavedDC);
    return result;
  };

  while (!IsDragCancelled()) {
    if (GetFocus() != pView) break;
    MSG msg;
    if (GetMessage(&msg) <= 0) break;
    if (msg.message == WM_MOUSEMOVE) {
      POINT point;
      GetCursorPos(&point);
      pView->ScreenToClient(&point);
      const CRubberbandToolConfig& mode = GetDragMode(bLeftButton, IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL));
      const bool bSquare = IsSquareConstrained(mode, CanConstrainToSquare());
      RECT rc = current;
      ComputeDragRect(mode, CanConstrainToSquare(), anchor, point, rc, dAngle);
      if (point.x == previousPoint.x && point.y == previousPoint.y && EqualRect(&rc, &current)) continue;
      erase();
      CKRect target;
      target.left = rc.left;
      target.top = rc.top;
      target.right = rc.right;
      target.bottom = rc.bottom;
      CKMatrix3x3 fit;
      transformable->FitToRect(fit, target, nullptr, 2, bSquare, 0);
      previewMatrix.SetIdentity();
      if (std::abs(dAngle) >= 1e-6) RotationAbout(previewMatrix, anchor.x, anchor.y, dAngle);
      previewMatrix.Multiply(fit);
      DrawPreview(pEngine, render.Get(), previewMatrix);
      dc.Flush();
      bDrawn = true;
      bMoved = true;
      current = rc;
      previousPoint = point;
      if (m_pPositionPane) {
        // In the user units the new element takes.
        const RECT world = pView->ClientToWorldRect(rc);
        const RECT user = KRoundRect(KWorldRectToUser(m_pParent.Get(), KMakeRect(world.left, world.top, world.right, world.bottom)));
        m_pPositionPane->Dispatch(kPaneMsgPosition);
        m_pPositionPane->SetDragRect(user.left, user.top, user.right, user.bottom);
      }
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      // A tap quicker than the loop still cancels.
      break;
    } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
      ReleaseCapture();
      erase();
      const bool bShift = IsKeyDown(VK_SHIFT);
      const CRubberbandToolConfig& mode = GetDragMode(bLeftButton, bShift, IsKeyDown(VK_CONTROL));
      // The shape reaches where the button was let go: a busy program hears only some of the
      // moves before the release (the toolkit drops those that come while it is behind).
      const POINT release{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      if (msg.hwnd == pView && (release.x != previousPoint.x || release.y != previousPoint.y)) {
        ComputeDragRect(mode, CanConstrainToSquare(), anchor, release, current, dAngle);
        bMoved = bMoved || release.x != anchor.x || release.y != anchor.y;
      }
      RECT world = pView->ClientToWorldRect(bMoved ? current : RECT{x, y, x, y});
      GrowEmptyDragRect(world);
      const POINT anchorWorld = pView->ClientToWorldPoint(anchor.x, anchor.y);
      FitElementToDrag(pElement, world, bShift, IsSquareConstrained(mode, CanConstrainToSquare()), dAngle, anchorWorld);
      return finish(world);
    } else if (msg.message != WM_MOUSEWHEEL) {
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == pView) ReleaseCapture();
  return finish(empty);
}
