/*
 * Moves elements between a parent and a g or a container, in both directions, with undo. Both
 * commands save the selection first, relink the children while keeping their relative order, and
 * then announce the change and add the painted area for repainting. Undo depends on what Execute
 * recorded: the old child indices for grouping, and the removed container with its index and child
 * count for ungrouping. Inserting a child and setting its parent are separate steps here, and a
 * move between containers needs both.
 */
#include "app/commands/CCmdVectorGroup.h"

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CVectorActions.h"
#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// A property of the attribute holding a new value of the value type, or null.
template <class TInterface>
TComPtr<VIVectorProperty> NewProperty(int nAttributeId, VectorValueType nValueType, TComPtr<TInterface>& typed) {
  TComPtr<VIVectorValue> value;
  if (CVectorValueFactory* pFactory = GetVectorValueFactory()) value.Attach(pFactory->CreateValue(nValueType));
  typed.QueryFrom(value.Get());
  TComPtr<VIVectorProperty> property;
  // Without a typed value the property stays null, so callers test the property before they write
  // through typed.
  if (!typed) return property;
  CreateVectorProperty(property, nAttributeId);
  if (property) property->SetValue(value.Get());
  return property;
}

void AddBounds(CSorvaleDoc* pDoc, const CKRect& bounds, bool bHas) {
  if (bHas) pDoc->AddDirtyRect(bounds);
}

}  // namespace

int CCmdVectorGroup::Execute(CSorvaleDoc* pDoc) {
  m_indices.clear();
  if (GetObjectCount() == 0) return KMakeError(kResultCancelled);
  // Undo keeps the emptied container, so a later run wraps the elements in the same object; the
  // link address and target are read only when it is created.
  if (!m_pContainer) {
    CreateVectorObject(m_pContainer, m_bGroup ? kTypeG : kTypeA);
    if (!m_pContainer) return KMakeError(kResultOutOfMemory);
    if (!m_bGroup) {
      TComPtr<VIVectorURIValue> uri;
      TComPtr<VIVectorProperty> href = NewProperty(kAttrXlinkHref, CVectorURIValue::kTypeId, uri);
      if (href) {
        uri->Parse(CString(m_strLink.c_str()));
        m_pContainer->AddProperty(href.Get(), kPropertyKindAttribute);
      }
      if (!m_strTarget.empty()) {
        TComPtr<VIVectorStringValue> text;
        TComPtr<VIVectorProperty> target = NewProperty(kAttrTarget, CVectorStringValue::kTypeId, text);
        if (target) {
          text->SetString(CString(m_strTarget.c_str()));
          m_pContainer->AddProperty(target.Get(), kPropertyKindAttribute);
        }
      }
    }
  }
  // CaptureSelection appends to the saved elements, so what an earlier run left must go first.
  m_captured.clear();
  CaptureSelection(pDoc->GetSelection());
  TComPtr<VIVectorObject> first = GetObjectAt(0);
  TComPtr<VIVectorObject> parent;
  first->GetParent(parent);
  if (!parent) {
    m_pContainer = nullptr;
    m_captured.clear();
    return KMakeError(kResultCancelled);
  }
  // The listed elements that are children of the first one's parent.
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    parent->GetChildAt(child, i);
    // Indices are gathered in rising order, which the insert position and Undo both rely on.
    // Listed elements under another parent are not gathered and stay where they are.
    if (child && GetObjectList()->IndexOfChild(child.Get()) >= 0) m_indices.push_back(i);
  }
  if (m_indices.empty()) {
    m_captured.clear();
    return KMakeError(kResultCancelled);
  }
  // The container takes the place of the topmost grouped child, less the grouped ones below it
  // that disappear. For indices 1, 3 and 4 this is 4 - 3 + 1 = 2, right after the old child 2.
  const int nInsert = m_indices.back() - static_cast<int>(m_indices.size()) + 1;
  // Going from the highest index down keeps the remaining indices valid, and inserting at 0 each
  // time restores the original order inside the container.
  for (auto it = m_indices.rbegin(); it != m_indices.rend(); ++it) {
    TComPtr<VIVectorObject> child = parent->DetachChildAt(*it);
    m_pContainer->InsertChildAt(0, child.Get());
    child->SetParent(m_pContainer.Get());
  }
  parent->InsertChildAt(nInsert, m_pContainer.Get());
  m_pContainer->SetParent(parent.Get());
  pDoc->GetSelection()->RemoveAllChildren();
  pDoc->GetSelection()->AppendChild(m_pContainer.Get());
  pDoc->BroadcastDomChange(m_pContainer.Get(), 2);
  pDoc->BroadcastDomChange(nullptr, 0);
  pDoc->BroadcastDocViewChange(0);
  CKRect bounds;
  // AddBounds takes bounds by reference and reads it after KGetPaintedBounds has filled it, so the
  // order of the arguments does not matter.
  AddBounds(pDoc, bounds, KGetPaintedBounds(pDoc, m_pContainer.Get(), bounds));
  return 0;
}

int CCmdVectorGroup::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  if (!m_pContainer) return 0;
  CKRect bounds;
  // Measured while the container still stands in the drawing with its children inside.
  const bool bHas = KGetPaintedBounds(pDoc, m_pContainer.Get(), bounds);
  TComPtr<VIVectorObject> parent;
  m_pContainer->GetParent(parent);
  if (!parent || parent->RemoveChild(m_pContainer.Get()) != 0) return KMakeError(kResultFailed);
  RestoreSelection(pDoc->GetSelection());
  // The lowest index goes first, so each child finds those before it already in place. With 0 and
  // 2 left in the parent, inserting at 1, 3 and 4 rebuilds the order 0 to 4.
  for (int nIndex : m_indices) {
    TComPtr<VIVectorObject> child = m_pContainer->DetachChildAt(0);
    if (!child) break;
    child->SetParent(parent.Get());
    parent->InsertChildAt(nIndex, child.Get());
    pDoc->BroadcastDomChange(child.Get(), 2);
  }
  m_indices.clear();
  pDoc->BroadcastDomChange(m_pContainer.Get(), 3);
  pDoc->BroadcastDomChange(nullptr, 0);
  AddBounds(pDoc, bounds, bHas);
  return 0;
}

int CCmdVectorUngroup::Execute(CSorvaleDoc* pDoc) {
  if (GetObjectCount() != 1) return KMakeError(kResultCancelled);
  TComPtr<VIVectorObject> group = GetObjectAt(0);
  if (group->GetTypeId() != kTypeG && group->GetTypeId() != kTypeA) return KMakeError(kResultCancelled);
  TComPtr<VIVectorObject> parent;
  group->GetParent(parent);
  const int nIndex = parent ? parent->IndexOfChild(group.Get()) : -1;
  if (nIndex < 0) return KMakeError(kResultCancelled);
  CKRect bounds;
  const bool bHas = KGetPaintedBounds(pDoc, group.Get(), bounds);
  m_captured.clear();
  CaptureSelection(pDoc->GetSelection());
  pDoc->GetSelection()->RemoveChild(group.Get());
  // The local holder group keeps the element alive once the parent has let it go.
  parent->RemoveChildAt(nIndex);
  TComPtr<VIVectorTransformableObject> groupTransform;
  groupTransform.QueryFrom(group.Get());
  CKMatrix3x3 t;
  if (groupTransform) groupTransform->GetTransform(t);
  int nResult = 0;
  m_nChildCount = 0;
  // Children are taken from the end and each is inserted at the same index, pushing the later ones
  // up, so their order is kept in the parent and in the selection alike.
  while (group->GetChildCount() > 0) {
    TComPtr<VIVectorObject> child = group->DetachChildAt(group->GetChildCount() - 1);
    TComPtr<VIVectorTransformableObject> childTransform;
    childTransform.QueryFrom(child.Get());
    child->SetParent(parent.Get());
    parent->InsertChildAt(nIndex, child.Get());
    pDoc->GetSelection()->InsertChildAt(0, child.Get());
    ++m_nChildCount;
    if (groupTransform && childTransform && !t.IsIdentity()) {
      // The group's transform now acts from the child's new parent.
      TComPtr<VIVectorProperties> overrides;
      CVectorProperties::Create(overrides);
      CKMatrix3x3 r;
      childTransform->GetTransform(r);
      // A child without a transform of its own just takes on the group's; otherwise the group's
      // matrix is multiplied by the child's and the product replaces the child's transform.
      if (r.IsIdentity()) {
        childTransform->Transform(t, false, overrides.Get());
      } else {
        CKMatrix3x3 combined = t;
        combined.Multiply(r);
        childTransform->SetTransform(combined, overrides.Get());
      }
      nResult = KApplyOverrides(child.Get(), overrides.Get(), *this, pDoc);
    }
  }
  // Kept for Undo, which puts this same object back with its own attributes; only the children's
  // transforms were changed.
  m_pRemoved = group;
  m_nIndex = nIndex;
  pDoc->BroadcastDomChange(group.Get(), 3);
  pDoc->BroadcastDomChange(nullptr, 0);
  AddBounds(pDoc, bounds, bHas);
  return nResult;
}

int CCmdVectorUngroup::Undo() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc || !m_pRemoved) return KMakeError(kResultBadArgument);
  // The children's own attributes first, while they still stand where the ungroup put them.
  const int nResult = CCmdDocument::Undo();
  TComPtr<VIVectorObject> parent;
  // The removed group is asked for its former parent; if it names none, no child is moved back.
  m_pRemoved->GetParent(parent);
  if (parent) {
    // Each detach brings the next child down to m_nIndex, so the index stays fixed while the count
    // runs, and appending keeps the order.
    for (int i = 0; i < m_nChildCount && m_nIndex < parent->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child = parent->DetachChildAt(m_nIndex);
      m_pRemoved->AppendChild(child.Get());
      child->SetParent(m_pRemoved.Get());
    }
    parent->InsertChildAt(m_nIndex, m_pRemoved.Get());
    pDoc->BroadcastDomChange(m_pRemoved.Get(), 2);
  }
  RestoreSelection(pDoc->GetSelection());
  CKRect bounds;
  AddBounds(pDoc, bounds, KGetPaintedBounds(pDoc, m_pRemoved.Get(), bounds));
  m_pRemoved = nullptr;
  pDoc->BroadcastDomChange(nullptr, 0);
  return nResult;
}
