#include "app/view/SelectionCommands.h"

#include <cstring>
#include <map>
#include <set>
#include <strings.h>
#include <vector>

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/commands/CCmdVectorApplyTransform.h"
#include "app/commands/CCmdVectorDeform.h"
#include "app/commands/CCmdVectorGroup.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorShapeAlign.h"
#include "app/commands/CCmdVectorShapeArrange.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/view/ViewPortUserSpace.h"
#include "geometry/CKMatrix3x3.h"
#include "platform/CArchive.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/controls/UiClipboard.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorFilter.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"

namespace {

enum : unsigned {
  kCmdCut = 57635,
  kCmdCopy = 57634,
  kCmdDeleteKeepDefs = 32799,  // Delete as Cut runs it: a defs may go
  kCmdSelectAll = 32823,
  kCmdSelectNone = 32824,
  kCmdNewWindow = 57648,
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
// every selected element. The root svg is never wrapped: the document must keep it as its root.
bool CanGroupInto(CSorvaleDoc& doc, EVObjectType nType) {
  VIVectorObject* pFirst = FirstSelected(doc);
  if (!pFirst) return false;
  TComPtr<VIVectorObject> parent;
  pFirst->GetParent(parent);
  if (!parent || parent->GetTypeId() == kTypeSvgDocument) return false;
  const CVectorSVGDescriptor schema;
  if (!schema.IsChildAllowed(parent->GetTypeId(), nType)) return false;
  // The schema's own rule: the editor's shapes go wherever a path does.
  VIVectorObject* pSelection = doc.GetSelection();
  for (int i = 0; i < pSelection->GetChildCount(); ++i)
    if (!schema.IsChildAllowed(nType, KChildAt(pSelection, i)->GetTypeId())) return false;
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
    case kCmdCut:
      return FirstIsNot(doc, {kTypeSvg, kTypeLinearGradient, kTypeRadialGradient, kTypeFilter, kTypePattern, kTypeDefs});
    case kCmdDeleteKeepDefs:
      return FirstIsNot(doc, {kTypeSvg, kTypeLinearGradient, kTypeRadialGradient, kTypeFilter, kTypePattern});
    case kCmdCopy:
    case kCmdSelectNone: return CheckSelection(doc, 1, false, false);
    case kCmdSelectAll: return true;
    case kCmdEditPaste: return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    case kCmdLink: return CanGroupInto(doc, kTypeA);
    case kCmdNewWindow: return false;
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
    case kCmdCut:
    case kCmdCopy:
    case kCmdDeleteKeepDefs:
    case kCmdSelectAll:
    case kCmdSelectNone:
    case kCmdEditPaste:
    case kCmdLink:
    case kCmdNewWindow:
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
    case kCmdSelectAll:
    case kCmdSelectNone: {
      auto* pSelect = new CCmdVectorShapeSelect(ID_CMD_SELECT);
      pSelect->m_bAll = true;
      pSelect->m_bRemove = nId == kCmdSelectNone;
      return pSelect;
    }
    case kCmdDeleteKeepDefs:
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
  if (nId == kCmdCopy) return KCopySelection(doc);
  if (nId == kCmdCut) return KCopySelection(doc) && KRunSelectionCommand(doc, kCmdDeleteKeepDefs);
  // Paste and Link need the view (the visible area, the dialog).
  if (nId == kCmdEditPaste || nId == kCmdLink || nId == kCmdNewWindow) return false;
  CCmdDocument* pCommand = MakeCommand(doc, nId);
  return pCommand && doc.DoCommand(pCommand, true);
}

// Copy and paste
// ==============

namespace {

using CIdSet = std::set<std::string>;

// Ids compare as the insertion action compares them: without case.
std::string LowerId(const std::string& strId) {
  std::string strOut = strId;
  for (char& c : strOut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return strOut;
}

void CollectIds(VIVectorObject* pElement, CIdSet& ids) {
  if (!pElement) return;
  const std::string strId = CActionVectorStyleUpdate::GetIdText(pElement);
  if (!strId.empty()) ids.insert(LowerId(strId));
  for (int i = 0; i < pElement->GetChildCount(); ++i) CollectIds(KChildAt(pElement, i), ids);
}

VIVectorObject* FindById(VIVectorObject* pElement, const std::string& strId) {
  if (!pElement) return nullptr;
  if (CActionVectorStyleUpdate::GetIdText(pElement) == strId) return pElement;
  for (int i = 0; i < pElement->GetChildCount(); ++i)
    if (VIVectorObject* pFound = FindById(KChildAt(pElement, i), strId)) return pFound;
  return nullptr;
}

bool IsAncestorOf(VIVectorObject* pAncestor, VIVectorObject* pElement) {
  TComPtr<VIVectorObject> up = KHold(pElement);
  while (up) {
    if (up.Get() == pAncestor) return true;
    TComPtr<VIVectorObject> parent;
    up->GetParent(parent);
    up = parent;
  }
  return false;
}

// The same-document references in SVG text: url(#id) and href="#id" (either quote).
std::vector<std::string> ReferencedIds(const std::string& strText) {
  std::vector<std::string> ids;
  auto take = [&](size_t nStart, const char* pszEnd) {
    const size_t nEnd = strText.find_first_of(pszEnd, nStart);
    if (nEnd != std::string::npos && nEnd > nStart) ids.push_back(strText.substr(nStart, nEnd - nStart));
  };
  for (size_t n = strText.find("url(#"); n != std::string::npos; n = strText.find("url(#", n + 1)) take(n + 5, ") '\"");
  for (const char* pszHref : {"href=\"#", "href='#"})
    for (size_t n = strText.find(pszHref); n != std::string::npos; n = strText.find(pszHref, n + 1)) take(n + 7, "'\"");
  return ids;
}

int EncodeText(VIVectorObject* pRoot, const CEncodeOptions& options, std::string& strText) {
  CSVGVectorEncoder encoder(&options);
  std::vector<BYTE> bytes;
  int nResult;
  {
    CArchive archive(bytes, CArchive::store);
    nResult = encoder.EncodeToArchive(archive, pRoot);
  }
  strText.assign(bytes.begin(), bytes.end());
  return nResult;
}

bool IsDefsKind(VIVectorObject* pElement) {
  TComPtr<VIVectorPaintStyle> paint;
  paint.QueryFrom(pElement);
  TComPtr<VIVectorFilter> filter;
  filter.QueryFrom(pElement);
  return paint || filter;
}

// Replaces every same-document reference to an id and the id attribute itself.
void RenameIdInText(std::string& strText, const std::string& strOld, const std::string& strNew) {
  const std::string kPairs[][2] = {
      {"id=\"" + strOld + "\"", "id=\"" + strNew + "\""}, {"id='" + strOld + "'", "id='" + strNew + "'"},
      {"#" + strOld + ")", "#" + strNew + ")"},           {"#" + strOld + "\"", "#" + strNew + "\""},
      {"#" + strOld + "'", "#" + strNew + "'"},
  };
  for (const auto& pair : kPairs)
    for (size_t n = strText.find(pair[0]); n != std::string::npos; n = strText.find(pair[0], n + pair[1].size()))
      strText.replace(n, pair[0].size(), pair[1]);
}

// The root svg element of the text's document; the document is kept in *pDocument, since its
// elements rely on it while they are read.
TComPtr<VIVectorObject> Decode(const std::string& strText, TComPtr<VIVectorSVGDocument>* pDocument) {
  *pDocument = TComPtr<VIVectorSVGDocument>();
  if (strText.empty() ||
      DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), pDocument,
                      false, nullptr, nullptr) != 0 ||
      !*pDocument)
    return TComPtr<VIVectorObject>();
  return (*pDocument)->GetRootSVGElement();
}

// What a pasted root brings as definitions: the children of its defs elements and its
// top-level paint servers and filters.
std::vector<TComPtr<VIVectorObject>> DefinitionsOf(VIVectorObject* pRoot) {
  std::vector<TComPtr<VIVectorObject>> definitions;
  for (int i = 0; i < pRoot->GetChildCount(); ++i) {
    VIVectorObject* pChild = KChildAt(pRoot, i);
    if (!pChild) continue;
    if (pChild->GetTypeId() == kTypeDefs) {
      for (int j = 0; j < pChild->GetChildCount(); ++j)
        if (VIVectorObject* pEntry = KChildAt(pChild, j)) definitions.push_back(KHold(pEntry));
    } else if (IsDefsKind(pChild)) {
      definitions.push_back(KHold(pChild));
    }
  }
  return definitions;
}

// Whether a top-level element of pasted content is drawn where it stands, and so moves with
// the content: definitions and symbols are drawn only where they are used.
bool MovesWithContent(VIVectorObject* pElement) {
  switch (pElement->GetTypeId()) {
    case kTypeLinearGradient:
    case kTypeRadialGradient:
    case kTypePattern:
    case kTypeFilter:
    case kTypeSymbol:
    case kTypeMarker: return false;
    default: return true;
  }
}

// Whether a use names a top-level element of the pasted root that moves with the content (a use
// among them shows its element moved whether it moves itself or its element does).
bool UsesMovedContent(VIVectorObject* pUse, VIVectorObject* pPasted) {
  TComPtr<VIVectorURIValue> href =
      KQueryPropertyValue<VIVectorURIValue>(pUse->FindProperty(kAttrXlinkHref, kPropertyKindAttribute).Get());
  TComPtr<VIVectorUnknown> target;
  if (href) target.Attach(href->GetReference());
  TComPtr<VIVectorObject> element;
  if (target) element.QueryFrom(target.Get());
  if (!element) return false;
  TComPtr<VIVectorObject> parent;
  element->GetParent(parent);
  return parent.Get() == pPasted && MovesWithContent(element.Get());
}

bool IsPastedDefs(VIVectorObject* pPasted, VIVectorObject* pElement) {
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  return parent.Get() == pPasted;
}

// An element of the drawing of the same type and id (without case) that is equal to it.
bool HasEqual(VIVectorObject* pWithin, VIVectorObject* pElement, const std::string& strId) {
  if (!pWithin) return false;
  if (pWithin != pElement && pWithin->GetTypeId() == pElement->GetTypeId() &&
      strcasecmp(CActionVectorStyleUpdate::GetIdText(pWithin).c_str(), strId.c_str()) == 0 &&
      pWithin->CompareObject(pElement) == 0)
    return true;
  for (int i = 0; i < pWithin->GetChildCount(); ++i)
    if (HasEqual(KChildAt(pWithin, i), pElement, strId)) return true;
  return false;
}

// The pasted text with each definition's id that names a different element of the drawing
// renamed (base_1, base_2, ... free in both), references included; the text itself when none
// clashes.
std::string WithClashesRenamed(const std::string& strText, VIVectorObject* pPasted, VIVectorObject* pDrawing) {
  CIdSet drawingIds, taken;
  CollectIds(pDrawing, drawingIds);
  CollectIds(pPasted, taken);
  taken.insert(drawingIds.begin(), drawingIds.end());
  std::string strOut = strText;
  for (const TComPtr<VIVectorObject>& definition : DefinitionsOf(pPasted)) {
    const std::string strId = CActionVectorStyleUpdate::GetIdText(definition.Get());
    if (strId.empty() || !drawingIds.count(LowerId(strId)) || HasEqual(pDrawing, definition.Get(), strId)) continue;
    const std::string strBase = CActionVectorStyleUpdate::BaseOfId(strId);
    std::string strNew;
    for (int n = 1; strNew.empty() || taken.count(LowerId(strNew)); ++n) strNew = strBase + "_" + std::to_string(n);
    taken.insert(LowerId(strNew));
    RenameIdInText(strOut, strId, strNew);
  }
  return strOut;
}

}  // namespace

std::string KSelectionAsSvgText(CSorvaleDoc& doc) {
  VIVectorObject* pSelection = doc.GetSelection();
  if (!pSelection || pSelection->GetChildCount() == 0) return std::string();
  // A root with the namespaces, so that other programs read the text as SVG.
  TComPtr<VIVectorSVGDocument> document;
  TComPtr<VIVectorObject> root = Decode(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>", &document);
  TComPtr<VIVectorViewportGroup> viewport;
  viewport.QueryFrom(root.Get());
  if (!root || !viewport) return std::string();
  viewport->SetWidth(CKLength(doc.GetDocumentWidth(), 0));
  viewport->SetHeight(CKLength(doc.GetDocumentHeight(), 0));
  CIdSet present;
  for (int i = 0; i < pSelection->GetChildCount(); ++i) {
    VIVectorObject* pElement = KChildAt(pSelection, i);
    TComPtr<VIVectorObject> copy = pElement ? pElement->CloneObject() : TComPtr<VIVectorObject>();
    if (!copy) continue;
    copy->SetParent(root.Get());
    root->AppendChild(copy.Get());
    CollectIds(copy.Get(), present);
  }
  // Written with a copy of the user's options: the user's own stay as they are whatever happens.
  CEncodeOptions options = CSorvaleDoc::GetEncodeOptions();
  options.SetUseCSS(CEncodeOptions::kUseXmlAndCss);
  std::string strText;
  if (EncodeText(root.Get(), options, strText) != 0) return std::string();
  // Bring in what the copies refer to, and what that refers to in turn.
  TComPtr<VIVectorObject> defs;
  for (bool bAdded = true; bAdded;) {
    bAdded = false;
    for (const std::string& strId : ReferencedIds(strText)) {
      if (present.count(LowerId(strId))) continue;
      present.insert(LowerId(strId));
      VIVectorObject* pTarget = FindById(doc.GetRoot(), strId);
      if (!pTarget || pTarget == doc.GetRoot()) continue;
      bool bAroundSelection = false;
      for (int i = 0; i < pSelection->GetChildCount() && !bAroundSelection; ++i)
        bAroundSelection = IsAncestorOf(pTarget, KChildAt(pSelection, i));
      if (bAroundSelection) continue;
      TComPtr<VIVectorObject> copy = pTarget->CloneObject();
      if (!copy) continue;
      if (!defs) {
        CreateVectorObject(defs, kTypeDefs);
        if (!defs || root->InsertChildAt(0, defs.Get()) != 0) return std::string();
        defs->SetParent(root.Get());
      }
      copy->SetParent(defs.Get());
      defs->AppendChild(copy.Get());
      CollectIds(copy.Get(), present);
      bAdded = true;
    }
    if (bAdded && EncodeText(root.Get(), options, strText) != 0) return std::string();
  }
  return strText;
}

bool KCopySelection(CSorvaleDoc& doc) {
  const std::string strText = KSelectionAsSvgText(doc);
  if (strText.empty()) return false;
  HGLOBAL hBlock = KML_GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, static_cast<std::uint32_t>(strText.size() + 1),
                                   __FILE__, __LINE__);
  if (!hBlock) return false;
  if (char* pBytes = static_cast<char*>(KML_GlobalLock(hBlock, __FILE__, __LINE__))) {
    std::memcpy(pBytes, strText.data(), strText.size());
    KML_GlobalUnlock(hBlock, __FILE__, __LINE__);
  }
  if (!OpenClipboard(nullptr)) {
    KML_GlobalFree(hBlock, __FILE__, __LINE__);
    return false;
  }
  EmptyClipboard();
  const bool bPlaced = SetClipboardData(CF_TEXT, hBlock) != nullptr;
  if (!bPlaced) KML_GlobalFree(hBlock, __FILE__, __LINE__);
  CloseClipboard();
  return bPlaced;
}

bool KPasteSvgText(CSorvaleDoc& doc, const std::string& strGiven, const CKRect& visible) {
  const std::string strText(strGiven.c_str(), strnlen(strGiven.c_str(), strGiven.size()));
  TComPtr<VIVectorSVGDocument> document;
  TComPtr<VIVectorObject> pasted = Decode(strText, &document);
  if (!pasted || !doc.GetRoot()) return false;
  const std::string strRenamed = WithClashesRenamed(strText, pasted.Get(), doc.GetRoot());
  if (strRenamed != strText) {
    pasted = nullptr;
    pasted = Decode(strRenamed, &document);
  }
  if (!pasted) return false;
  // The content keeps its user units and goes into the group in that group's user units: the
  // offset, in whole units, centres the content's bounds (in its own user units) on the visible
  // area (in the group's).
  const TComPtr<VIVectorObject> group = doc.GetSelectionGroup();
  double dx = 0, dy = 0;
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pasted.Get());
  CKRect bounds;
  if (render && render->GetBounds(bounds, nullptr, 2, 1)) {
    const CKRect content = KWorldRectToUser(pasted.Get(), bounds);
    const CKPoint centre = KWorldToUser(group.Get(), CKPoint{visible.left + (visible.right - visible.left) * 0.5,
                                                             visible.top + (visible.bottom - visible.top) * 0.5});
    dx = static_cast<double>(static_cast<long long>(centre.x)) -
         static_cast<double>(static_cast<long long>(content.left + (content.right - content.left) * 0.5));
    dy = static_cast<double>(static_cast<long long>(centre.y)) -
         static_cast<double>(static_cast<long long>(content.top + (content.bottom - content.top) * 0.5));
  }
  CKMatrix3x3 move;
  move.Translate(dx, dy);
  // Definitions go to defs first, so that the content finds them in the drawing.
  std::vector<TComPtr<VIVectorObject>> definitions = DefinitionsOf(pasted.Get()), content;
  for (int i = 0; i < pasted->GetChildCount(); ++i) {
    VIVectorObject* pChild = KChildAt(pasted.Get(), i);
    if (!pChild || pChild->GetTypeId() == kTypeDefs || IsDefsKind(pChild)) continue;
    content.push_back(KHold(pChild));
  }
  // Every element of the content shifts by the offset, so the content keeps its layout. A use
  // of an element that moves with the content shows it where it moved: moved itself too, it
  // would shift twice.
  for (const TComPtr<VIVectorObject>& element : content) {
    if (!MovesWithContent(element.Get()) || (element->GetTypeId() == kTypeUse && UsesMovedContent(element.Get(), pasted.Get())))
      continue;
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(element.Get());
    if (transformable) transformable->Transform(move, false, nullptr);
  }
  auto* pCreate = new CCmdVectorObjectCreate(ID_CMD_CREATE);
  pCreate->SetParent(group.Get());
  pCreate->m_bInParentSpace = true;
  for (const TComPtr<VIVectorObject>& definition : definitions) {
    const std::string strId = CActionVectorStyleUpdate::GetIdText(definition.Get());
    // Paint servers and filters find their equals themselves; other definitions by id.
    if (!IsDefsKind(definition.Get()) && !strId.empty() && HasEqual(doc.GetRoot(), definition.Get(), strId)) continue;
    pCreate->AddDefinition(definition.Get());
  }
  for (const TComPtr<VIVectorObject>& element : content) pCreate->AddObject(element.Get());
  if (pCreate->GetObjectCount() == 0 && !pCreate->HasDefinitions()) {
    delete pCreate;
    return false;
  }
  const bool bDone = doc.DoCommand(pCreate, true);
  // What stayed out of the drawing (a definition equal to one there) outlives the pasted
  // document in the undo record: it forgets its parent there.
  for (const auto* pList : {&definitions, &content})
    for (const TComPtr<VIVectorObject>& element : *pList) {
      TComPtr<VIVectorObject> parent;
      element->GetParent(parent);
      if (parent && (parent.Get() == pasted.Get() || IsPastedDefs(pasted.Get(), parent.Get()))) element->SetParent(nullptr);
    }
  return bDone;
}

bool KPasteClipboard(CSorvaleDoc& doc, const CKRect& visible) {
  if (!OpenClipboard(nullptr)) return false;
  std::string strText;
  const bool bText = KGetClipboardText(&strText) != FALSE;
  CloseClipboard();
  return bText && KPasteSvgText(doc, strText, visible);
}

bool KLinkSelection(CSorvaleDoc& doc, const std::string& strLink, const std::string& strTarget) {
  if (strLink.empty() || !CanGroupInto(doc, kTypeA)) return false;
  auto* pGroup = WithSelection(new CCmdVectorGroup(ID_CMD_GROUP), doc);
  pGroup->m_bGroup = false;
  pGroup->m_strLink = strLink;
  pGroup->m_strTarget = strTarget;
  return doc.DoCommand(pGroup, true);
}
