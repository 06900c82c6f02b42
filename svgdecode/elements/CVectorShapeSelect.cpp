/*
 * Measures and draws a set of selected elements that keep their own parents in the document, and
 * forwards handle work to an optional deform control. ForEachShown picks the children that can be
 * drawn, and CPlacedChild puts each one's parent transform and style into the engine's world for
 * one call, since the child is reached without walking down through its parents. GetBounds unites
 * the results and caches them under the control's drawing stamp; DrawSelectionHandles feeds them
 * to the control. Without a control the handle methods do nothing or return a fixed value.
 */
#include "svgdecode/elements/CVectorShapeSelect.h"

#include <algorithm>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"

namespace {

// Whether the object lies inside defs, pattern or symbol at any depth (itself included).
bool IsHiddenDefinition(VIVectorObject* pObject) {
  TComPtr<VIVectorObject> current;
  current = pObject;
  // A rect in a g in defs is found on the third step; running out of parents ends the walk with
  // false.
  while (current) {
    const EVObjectType nType = current->GetTypeId();
    if (nType == kTypeDefs || nType == kTypePattern || nType == kTypeSymbol) return true;
    TComPtr<VIVectorObject> parent;
    current->GetParent(parent);
    current = parent;
  }
  return false;
}

// Places a selected object in document space for the duration of one call: its parent's total
// transform (and the extra matrix brought into the parent's space) on the world's matrix
// stack, the parent's inherited style in the world's style table.
class CPlacedChild {
 public:
  CPlacedChild(VVectorRenderEngine* pEngine, VIVectorObject* pChild,
               VIVectorTransformableObject* pTransformable, const CKMatrix3x3* pExtra)
      : m_pWorld(pEngine->GetWorld()) {
    if (!m_pWorld) return;
    TComPtr<VIVectorObject> parent;
    pChild->GetParent(parent);
    CKMatrix3x3 parentTotal;
    if (parent) {
      pTransformable->GetParentTotalTransform(parentTotal, &m_pWorld->GetUnitContext());
      m_pWorld->GetMatrixStack().Push(parentTotal);
      ++m_nPushed;
      // The table is saved before the parent's style is collected into it, or the destructor could
      // not restore it.
      m_savedStyle = m_pWorld->GetStyleTable();
      m_bStyleSaved = true;
      parent->CollectInheritedStyle(m_pWorld->GetStyleTable());
    }
    if (pExtra) {
      CKMatrix3x3 local = *pExtra;
      // The matrix goes on top of the parent's, so it must be expressed in the parent's space:
      // under a parent that scales by 2, a document move of 10 has to become 5.
      pTransformable->ToLocalSpace(parentTotal, local);
      m_pWorld->GetMatrixStack().Push(local);
      ++m_nPushed;
    }
  }
  ~CPlacedChild() {
    if (!m_pWorld) return;
    // Pops exactly what was pushed, 0 to 2 matrices, so the next child starts from the same stack.
    for (int i = 0; i < m_nPushed; ++i) m_pWorld->GetMatrixStack().Pop();
    if (m_bStyleSaved) m_pWorld->GetStyleTable() = m_savedStyle;
  }
  CPlacedChild(const CPlacedChild&) = delete;
  CPlacedChild& operator=(const CPlacedChild&) = delete;

 private:
  CVectorKelmWorld* m_pWorld;
  int m_nPushed = 0;
  bool m_bStyleSaved = false;
  SVectorStyleTable m_savedStyle;
};

// An engine made for the call when none is given, deleted at the end.
class CCallEngine {
 public:
  explicit CCallEngine(VVectorRenderEngine* pEngine) : m_pEngine(pEngine) {
    if (m_pEngine) return;
    if (VVectorRenderEngineFactory* pFactory = GetRenderEngineFactory()) {
      m_pEngine = pFactory->CreateEngine();
      m_bCreated = m_pEngine != nullptr;
    }
  }
  ~CCallEngine() {
    // An engine passed in stays the caller's.
    if (m_bCreated) delete m_pEngine;
  }
  CCallEngine(const CCallEngine&) = delete;
  CCallEngine& operator=(const CCallEngine&) = delete;
  VVectorRenderEngine* Get() const { return m_pEngine; }

 private:
  VVectorRenderEngine* m_pEngine;
  bool m_bCreated = false;
};

}  // namespace

HRESULT CVectorShapeSelect::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorShapeSelect>(this, riid, ppv);
}

VIVectorUnknown* CVectorShapeSelect::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorObject> other;
  other.QueryFrom(pOther);
  // Assigning to itself would make the loop below append to the list it walks.
  if (!other || other.Get() == AsObject()) return this;
  CVectorParentMixin::Assign(pOther);
  for (int i = 0; i < other->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    other->GetChildAt(child, i);
    // The selection takes the same child objects, not clones.
    if (child) AppendChild(child.Get());
  }
  AssignProperties(other.Get());
  return this;
}

// CVectorShapeSelect - Measuring and drawing the selection
// ==========================================================

void CVectorShapeSelect::ForEachShown(
    const std::function<void(VIVectorObject*, VIVectorTransformableObject*, VIVectorRender*)>& fn) {
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    if (!child || IsHiddenDefinition(child.Get())) continue;
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(child.Get());
    TComPtr<VIVectorRender> render;
    render.QueryFrom(child.Get());
    if (transformable && render) fn(child.Get(), transformable.Get(), render.Get());
  }
}

std::vector<const void*> CVectorShapeSelect::SelectedObjects() {
  std::vector<const void*> selected;
  selected.reserve(GetChildCount());
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    // Bare addresses, without a reference, that serve only for comparison; the same objects in
    // another order count as a different selection.
    selected.push_back(child.Get());
  }
  return selected;
}

bool CVectorShapeSelect::GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int /*nMode*/,
                                   int nFlags) {
  bounds = CKRect();
  SDrawingStamp stamp;
  const bool bStamped = m_pControl && m_pControl->ReadDrawingStamp(stamp);
  std::vector<const void*> selected;
  if (bStamped) {
    selected = SelectedObjects();
    const SBoundsCache& c = m_boundsCache;
    // A hit needs the same stamp, flags and objects. An empty result is cached too: bAny is then
    // false and bounds stay at their default.
    if (c.bKnown && c.stamp == stamp && c.nFlags == nFlags && c.selected == selected) {
      if (c.bAny) bounds = c.bounds;
      return c.bAny;
    }
  }
  // Dropped before measuring, so that returning without an engine leaves no old entry valid.
  m_boundsCache.bKnown = false;
  CCallEngine engine(pEngine);
  if (!engine.Get()) return false;
  bool bAny = false;
  ForEachShown([&](VIVectorObject* pChild, VIVectorTransformableObject* pTransformable, VIVectorRender* pRender) {
    CKRect r;
    bool bHas;
    {
      // The inner block restores the world's stack and style as soon as this child is measured.
      CPlacedChild placed(engine.Get(), pChild, pTransformable, nullptr);
      bHas = pRender->GetBounds(r, engine.Get(), 1, nFlags);
    }
    if (!bHas) return;
    // The first rectangle is taken as it is, so the default one never enters the union: (10,
    // 10)-(20, 20) and (15, 5)-(40, 12) give (10, 5)-(40, 20).
    if (!bAny) {
      bounds = r;
    } else {
      bounds.left = std::min(bounds.left, r.left);
      bounds.top = std::min(bounds.top, r.top);
      bounds.right = std::max(bounds.right, r.right);
      bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    bAny = true;
  });
  if (bStamped) m_boundsCache = SBoundsCache{true, stamp, nFlags, std::move(selected), bAny, bounds};
  return bAny;
}

int CVectorShapeSelect::RenderSelection(VVectorRenderEngine* pEngine, int /*nIgnored*/, int nMode,
                                        const CKMatrix3x3* pExtra) {
  if (!pEngine) return kResultOk;
  int nResult = kResultOk;
  ForEachShown([&](VIVectorObject* pChild, VIVectorTransformableObject* pTransformable, VIVectorRender* pRender) {
    CPlacedChild placed(pEngine, pChild, pTransformable, pExtra);
    // Each child overwrites the result, so the last one drawn decides it.
    nResult = pRender->RenderInMode(pEngine, 1, nMode);
  });
  return nResult;
}

bool CVectorShapeSelect::HaveCommonParent() {
  const int nCount = GetChildCount();
  // An empty selection has no common parent, while a single child passes without any comparison.
  if (nCount == 0) return false;
  TComPtr<VIVectorObject> first;
  GetChildAt(first, 0);
  TComPtr<VIVectorObject> firstParent;
  if (first) first->GetParent(firstParent);
  for (int i = 1; i < nCount; ++i) {
    TComPtr<VIVectorObject> child, parent;
    GetChildAt(child, i);
    if (child) child->GetParent(parent);
    if (parent.Get() != firstParent.Get()) return false;
  }
  return true;
}

// CVectorShapeSelect - Handle operations
// ========================================

bool CVectorShapeSelect::SetHandleCursor(VViewPort* pView, POINT pt) {
  return m_pControl && m_pControl->SetHandleCursor(pView, pt, true);
}

void CVectorShapeSelect::DrawSelectionHandles(VViewPort* pView, CDC* pDC, VVectorRenderEngine* pEngine) {
  if (!m_pControl) return;
  CKRect bounds;
  // The control needs its bounds before it draws; with nothing to measure they shrink to the
  // origin and no handles are drawn.
  if (GetBounds(bounds, pEngine, 2, 0)) {
    m_pControl->SetBounds(CKPoint{bounds.left, bounds.top}, CKPoint{bounds.right, bounds.bottom});
    m_pControl->Draw(pView, pDC);
  } else {
    m_pControl->SetBounds(CKPoint{0, 0}, CKPoint{0, 0});
  }
}

int CVectorShapeSelect::TrackHandles(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int nCode,
                                     const CKMatrix3x3* pPreview, CKPoint* pRelease, int* pResult) {
  if (!m_pControl) {
    if (pResult) *pResult = 0;
    return 0;
  }
  // The target is set on every call, before tracking starts.
  m_pControl->SetTarget(this);
  return m_pControl->Track(pView, pEngine, pt, nCode, true, pPreview, pRelease, pResult);
}

int CVectorShapeSelect::HitTestHandle(VViewPort* pView, POINT pt) {
  return m_pControl ? m_pControl->HitTest(pView, pt) : -1;
}

void CVectorShapeSelect::ToggleHandleMode() {
  if (m_pControl) m_pControl->ToggleMode();
}

void CVectorShapeSelect::SetHandleMode(int nMode) {
  if (m_pControl) m_pControl->SetMode(nMode);
}

int CVectorShapeSelect::GetHandleMode() {
  return m_pControl ? m_pControl->GetMode() : 0;
}

void CVectorShapeSelect::SetReferencePoint(double x, double y) {
  if (m_pControl) m_pControl->SetCentre(x, y);
}

void CVectorShapeSelect::ClearReferencePoint() {
  if (m_pControl) m_pControl->ResetCentre();
}

void CVectorShapeSelect::GetReferencePoint(CKPoint& pt) {
  // Without a control pt is left untouched, so the caller must set it beforehand.
  if (m_pControl) m_pControl->GetCentre(pt);
}

void CVectorShapeSelect::GetTrackState(CKDeformOp& op) {
  if (m_pControl) m_pControl->GetDeformOp(op);
}

void CVectorShapeSelect::SetDeformControl(VVectorDeformControl* pControl) {
  // The selection owns the control. Resetting the pointer to the one it already holds would delete
  // the control and keep its dangling address.
  if (pControl == m_pControl.get()) return;
  m_pControl.reset(pControl);
}
