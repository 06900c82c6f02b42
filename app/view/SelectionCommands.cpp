#include "app/view/SelectionCommands.h"

#include "app/commands/CCmdVectorApplyTransform.h"
#include "app/commands/CCmdVectorDeform.h"
#include "app/commands/CCmdVectorGroup.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorShapeAlign.h"
#include "app/commands/CCmdVectorShapeArrange.h"
#include "app/doc/CSorvaleDoc.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"

namespace {

enum : unsigned {
  kCmdDelete = 57632,
  kCmdRemoveEffect = 32883,
  kCmdUnlink = 32911,
  kCmdAlignLeft = 33920,
  kCmdAlignRight = 33921,
  kCmdAlignTop = 33918,
  kCmdAlignBottom = 33919,
  kCmdAlignCentreH = 33923,
  kCmdAlignCentreV = 33922,
  kCmdAlignCentreBoth = 32885,
  kCmdAlignTopLeft = 32862,
  kCmdAlignTopRight = 32863,
  kCmdAlignBottomLeft = 32864,
  kCmdAlignBottomRight = 32865,
  kCmdCanvasCentreH = 32873,
  kCmdCanvasCentreV = 32874,
  kCmdCanvasCentreBoth = 32875,
  kCmdDistributeFirst = 33924,  // to 33929: align modes 12 to 17
  kCmdDistributeLast = 33929,
  kCmdSameSizeFirst = 33930,  // to 33932: same-size modes 1 to 3
  kCmdSameSizeLast = 33932,
};

// Align modes of the alignment commands that take them from a table.
struct SAlignEntry {
  unsigned nId;
  int nMode;
};
constexpr SAlignEntry kAlignModes[] = {
    {kCmdAlignLeft, 1},        {kCmdAlignRight, 2},       {kCmdAlignTop, 3},           {kCmdAlignTopLeft, 4},
    {kCmdAlignTopRight, 5},    {kCmdAlignBottom, 6},      {kCmdAlignBottomLeft, 7},    {kCmdAlignBottomRight, 8},
    {kCmdAlignCentreH, 9},     {kCmdAlignCentreV, 10},    {kCmdAlignCentreBoth, 11},   {kCmdCanvasCentreH, 18},
    {kCmdCanvasCentreV, 19},   {kCmdCanvasCentreBoth, 20},
};

int AlignModeOf(unsigned nId) {
  for (const SAlignEntry& e : kAlignModes)
    if (e.nId == nId) return e.nMode;
  if (nId >= kCmdDistributeFirst && nId <= kCmdDistributeLast) return 12 + static_cast<int>(nId - kCmdDistributeFirst);
  return 0;
}

VIVectorObject* FirstSelected(CSorvaleDoc& doc) {
  VIVectorObject* pSelection = doc.GetSelection();
  return pSelection && pSelection->GetChildCount() > 0 ? KChildAt(pSelection, 0) : nullptr;
}

bool FirstIsNot(CSorvaleDoc& doc, std::initializer_list<EVObjectType> types) {
  VIVectorObject* pFirst = FirstSelected(doc);
  if (!pFirst) return false;
  const EVObjectType nType = pFirst->GetTypeId();
  for (EVObjectType t : types)
    if (t == nType) return false;
  return true;
}

bool IsRenderable(VIVectorObject* pElement) {
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pElement);
  return render.Get() != nullptr;
}

// At least nMinimum selected elements; with bRenderOnly only renderable ones count, and with
// bAll one that is not renderable disables.
bool CheckSelection(CSorvaleDoc& doc, int nMinimum, bool bRenderOnly, bool bAll) {
  VIVectorObject* pSelection = doc.GetSelection();
  const int nCount = pSelection ? pSelection->GetChildCount() : 0;
  if (!bRenderOnly) return nCount >= nMinimum;
  int nRenderable = 0;
  for (int i = 0; i < nCount; ++i) {
    if (IsRenderable(KChildAt(pSelection, i))) ++nRenderable;
    else if (bAll) return false;
  }
  return nRenderable >= nMinimum;
}

bool ExactlyOneOf(CSorvaleDoc& doc, EVObjectType nType) {
  VIVectorObject* pSelection = doc.GetSelection();
  return pSelection && pSelection->GetChildCount() == 1 && KChildAt(pSelection, 0)->GetTypeId() == nType;
}

// The schema lets a container of the type sit in the first selected element's parent and hold
// every selected element.
bool CanGroupInto(CSorvaleDoc& doc, EVObjectType nType) {
  VIVectorObject* pFirst = FirstSelected(doc);
  if (!pFirst) return false;
  TComPtr<VIVectorObject> parent;
  pFirst->GetParent(parent);
  if (!parent) return false;
  const CVectorSVGDescriptor schema;
  if (!KListContains(schema.GetChildTypes(parent->GetTypeId()), kTypeListEnd, nType)) return false;
  const int* pInside = schema.GetChildTypes(nType);
  VIVectorObject* pSelection = doc.GetSelection();
  for (int i = 0; i < pSelection->GetChildCount(); ++i)
    if (!KListContains(pInside, kTypeListEnd, KChildAt(pSelection, i)->GetTypeId())) return false;
  return true;
}

// Every selected element that is transformable can bake its transform, and one of them has a
// transform other than the identity.
bool CanApplyTransform(CSorvaleDoc& doc) {
  VIVectorObject* pSelection = doc.GetSelection();
  if (!pSelection || pSelection->GetChildCount() == 0) return false;
  bool bSomeTransform = false;
  for (int i = 0; i < pSelection->GetChildCount(); ++i) {
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(KChildAt(pSelection, i));
    if (!transformable) continue;
    if (!transformable->CanBakeTransform()) return false;
    CKMatrix3x3 m;
    transformable->GetTransform(m);
    if (!m.IsIdentity()) bSomeTransform = true;
  }
  return bSomeTransform;
}

bool CanConvertToPath(CSorvaleDoc& doc) {
  VIVectorObject* pSelection = doc.GetSelection();
  if (!pSelection || pSelection->GetChildCount() != 1) return false;
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(KChildAt(pSelection, 0));
  return transformable && transformable->CanConvertToPath();
}

bool HasEffect(CSorvaleDoc& doc) {
  VIVectorObject* pFirst = FirstSelected(doc);
  return pFirst && pFirst->FindProperty(kAttrFilter, kPropertyKindAll);
}

bool IsEnabled(CSorvaleDoc& doc, unsigned nId) {
  switch (nId) {
    case kCmdDelete:
      return FirstIsNot(doc, {kTypeSvg, kTypeLinearGradient, kTypeRadialGradient, kTypeFilter, kTypePattern, kTypeDefs});
    case ID_CMD_APPLY_TRANSFORM: return CanApplyTransform(doc);
    case ID_CMD_GROUP: return CanGroupInto(doc, kTypeG);
    case ID_CMD_UNGROUP: return ExactlyOneOf(doc, kTypeG);
    case kCmdUnlink: return ExactlyOneOf(doc, kTypeA);
    case ID_CMD_TO_TOP:
    case ID_CMD_MOVE_UP:
    case ID_CMD_MOVE_DOWN:
    case ID_CMD_TO_BOTTOM: return FirstIsNot(doc, {kTypeSvg});
    case ID_CMD_MIRROR:
    case ID_CMD_FLIP:
    case ID_CMD_ROTATE_LEFT:
    case ID_CMD_ROTATE_RIGHT: return CheckSelection(doc, 1, true, false);
    case 32825: return CanConvertToPath(doc);
    case kCmdRemoveEffect: return HasEffect(doc);
    default: break;
  }
  if (nId >= kCmdSameSizeFirst && nId <= kCmdSameSizeLast) return CheckSelection(doc, 2, true, true);
  if (nId >= kCmdDistributeFirst && nId <= kCmdDistributeLast) return CheckSelection(doc, 3, true, true);
  const int nMode = AlignModeOf(nId);
  if (nMode == 0) return false;
  // The corner and canvas modes work on one element; the others need two.
  const bool bOne = (nMode >= 4 && nMode <= 8 && nMode != 6) || nMode >= 18;
  return CheckSelection(doc, bOne ? 1 : 2, true, true);
}

bool IsSelectionCommand(unsigned nId) {
  switch (nId) {
    case kCmdDelete:
    case ID_CMD_APPLY_TRANSFORM:
    case ID_CMD_GROUP:
    case ID_CMD_UNGROUP:
    case kCmdUnlink:
    case ID_CMD_TO_TOP:
    case ID_CMD_MOVE_UP:
    case ID_CMD_MOVE_DOWN:
    case ID_CMD_TO_BOTTOM:
    case ID_CMD_MIRROR:
    case ID_CMD_FLIP:
    case ID_CMD_ROTATE_LEFT:
    case ID_CMD_ROTATE_RIGHT:
    case 32825:
    case kCmdRemoveEffect: return true;
    default: break;
  }
  return (nId >= kCmdSameSizeFirst && nId <= kCmdSameSizeLast) || AlignModeOf(nId) != 0;
}

// A property set that takes the first selected element's effect away.
CCmdDocument* MakeRemoveEffect(CSorvaleDoc& doc) {
  TComPtr<VIVectorProperty> filter;
  CreateVectorProperty(filter, kAttrFilter);
  if (!filter) return nullptr;
  auto* pCommand = new CCmdVectorPropertySet(ID_CMD_PROPERTY_SET);
  pCommand->AddObject(FirstSelected(doc));
  pCommand->AddProperty(filter.Get());
  return pCommand;
}

template <class TCommand>
TCommand* WithSelection(TCommand* pCommand, CSorvaleDoc& doc) {
  pCommand->AddSelection(doc.GetSelection());
  return pCommand;
}

CCmdDocument* MakeCommand(CSorvaleDoc& doc, unsigned nId) {
  switch (nId) {
    case kCmdDelete: return WithSelection(new CCmdVectorObjectDelete(ID_CMD_DELETE), doc);
    case ID_CMD_APPLY_TRANSFORM: return WithSelection(new CCmdVectorApplyTransform(ID_CMD_APPLY_TRANSFORM), doc);
    case ID_CMD_GROUP: return WithSelection(new CCmdVectorGroup(ID_CMD_GROUP), doc);
    case ID_CMD_UNGROUP:
    case kCmdUnlink: return WithSelection(new CCmdVectorUngroup(ID_CMD_UNGROUP), doc);
    case ID_CMD_TO_TOP: return WithSelection(new CCmdVectorShapeToTop(ID_CMD_TO_TOP), doc);
    case ID_CMD_MOVE_UP: return WithSelection(new CCmdVectorShapeMoveUp(ID_CMD_MOVE_UP), doc);
    case ID_CMD_MOVE_DOWN: return WithSelection(new CCmdVectorShapeMoveDown(ID_CMD_MOVE_DOWN), doc);
    case ID_CMD_TO_BOTTOM: return WithSelection(new CCmdVectorShapeToBottom(ID_CMD_TO_BOTTOM), doc);
    case ID_CMD_MIRROR:
    case ID_CMD_FLIP:
    case ID_CMD_ROTATE_LEFT:
    case ID_CMD_ROTATE_RIGHT: {
      auto* pCommand = WithSelection(new CCmdVectorDeform(static_cast<int>(nId)), doc);
      pCommand->m_nFixedOperation = CCmdVectorDeform::kFixedMirror + static_cast<int>(nId - ID_CMD_MIRROR);
      return pCommand;
    }
    case 32825: return WithSelection(new CCmdVectorConvertToCurves(ID_CMD_CONVERT_TO_PATH), doc);
    case kCmdRemoveEffect: return MakeRemoveEffect(doc);
    default: break;
  }
  if (nId >= kCmdSameSizeFirst && nId <= kCmdSameSizeLast) {
    auto* pCommand = WithSelection(new CCmdVectorShapeSameSize(ID_CMD_SAME_SIZE), doc);
    pCommand->m_nMode = 1 + static_cast<int>(nId - kCmdSameSizeFirst);
    return pCommand;
  }
  auto* pCommand = WithSelection(new CCmdVectorShapeAlign(ID_CMD_ALIGN), doc);
  pCommand->m_nMode = AlignModeOf(nId);
  return pCommand;
}

}  // namespace

bool KSelectionCommandState(CSorvaleDoc& doc, unsigned nId, bool& bEnabled) {
  if (!IsSelectionCommand(nId)) return false;
  bEnabled = IsEnabled(doc, nId);
  return true;
}

bool KRunSelectionCommand(CSorvaleDoc& doc, unsigned nId) {
  if (!IsSelectionCommand(nId) || !IsEnabled(doc, nId)) return false;
  CCmdDocument* pCommand = MakeCommand(doc, nId);
  return pCommand && doc.DoCommand(pCommand, true);
}
