/*
 * Translates node command ids into operation codes, then either runs the operation or refreshes
 * its menu item. KHandleNodeCommand is the entry point: given a CCmdUI it only updates the item's
 * state, otherwise it takes the parameter from the current tool and passes a command object to the
 * document. The table of ids decides which commands belong here.
 */
#include "app/tools/NodeCommands.h"

#include "app/commands/CCmdVectorNodeEdit.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolNodeEdit.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"

namespace {

struct SNodeCommand {
  unsigned nID;
  int nOperation;
};

// The codes do not follow the ids (11039 gives 6, 11030 gives 7), so a new command needs its own
// entry. No entry may use code 0, which the lookup returns for an id that is not in the table.
constexpr SNodeCommand kNodeCommands[] = {
    {11027, 4},  {11028, 5},  {11039, 6},  {11030, 7},  {11032, 8},  {11040, 9},  {11041, 10}, {11042, 11},
    {11043, 12}, {11029, 13}, {11031, 15}, {11035, 16}, {11033, 17}, {11034, 18}, {11037, 21}, {11038, 22},
    {11036, 23}, {11045, 24}, {11044, 25}, {11046, 28}, {11047, 29}, {11049, 30}, {11048, 31},
};

// The node tool when it is the given tool (the line tool's id counts as the node tool's).
CToolNodeEdit* NodeTool(CTool2* pTool) {
  // The id is tested before the cast; a tool that fails either test gives null, and the callers
  // then use fixed defaults.
  if (!pTool || (pTool->GetToolId() != 3003 && pTool->GetToolId() != 3004)) return nullptr;
  return dynamic_cast<CToolNodeEdit*>(pTool);
}

// Looks at direct children only, not at deeper descendants.
bool HasAnimationChild(VIVectorObject* pElement) {
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    TComPtr<VIVectorAnimation> animation;
    if (child) animation.QueryFrom(child.Get());
    if (animation) return true;
  }
  return false;
}

}  // namespace

int KNodeCommandOperation(unsigned nID) {
  for (const SNodeCommand& c : kNodeCommands)
    if (c.nID == nID) return c.nOperation;
  return 0;
}

bool KNodeCommandParameter(unsigned nID, CTool2* pTool, CKPoint& point, bool& bHasPoint) {
  bHasPoint = false;
  point = CKPoint{0, 0};
  const int nOperation = KNodeCommandOperation(nID);
  // This operation passes an explicit (0, 0), which differs from passing no point at all.
  if (nOperation == kNodeEditDuplicate) {
    bHasPoint = true;
    return true;
  }
  if (nOperation != kNodeEditDuplicateOffset && nOperation != kNodeEditExpand && nOperation != kNodeEditContract)
    return nOperation != 0;
  if (!pTool) return false;
  CToolNodeEdit* pNodeTool = NodeTool(pTool);
  bHasPoint = true;
  if (nOperation == kNodeEditDuplicateOffset) {
    point = pNodeTool ? CKPoint{static_cast<double>(pNodeTool->GetDuplicateOffsetX()),
                                static_cast<double>(pNodeTool->GetDuplicateOffsetY())}
                      : CKPoint{10.0, 10.0};
    return true;
  }
  // The factor is 1 plus or minus the tool's scale: a scale of 0.1 gives 1.1 to expand and 0.9 to
  // contract, the same as the defaults without a node tool.
  double f = 0;
  if (nOperation == kNodeEditExpand) {
    f = pNodeTool ? 1.0 + pNodeTool->GetExpandContractScale() : 1.1;
  } else {
    f = pNodeTool ? 1.0 - pNodeTool->GetExpandContractScale() : 0.9;
    // A full contraction would collapse the nodes into one point.
    if (f == 0.0) f = 0.005;
  }
  point = CKPoint{f, f};
  return true;
}

bool KNodeEditOperation(CSorvaleDoc& doc, int nOperation, const CKPoint* pPoint) {
  auto* pCommand = new CCmdVectorNodeEditOperation(ID_CMD_NODE_OPERATION);
  pCommand->m_nOperation = nOperation;
  if (pPoint) pCommand->SetPoint(pPoint->x, pPoint->y);
  return doc.DoCommand(pCommand, true);
}

void KUpdateNodeOperation(CSorvaleDoc& doc, int nOperation, CCmdUI* pCmdUI) {
  VIVectorObject* pSelection = doc.GetSelection();
  if (!pSelection || pSelection->GetChildCount() != 1) return;
  TComPtr<VIVectorObject> element;
  pSelection->GetChildAt(element, 0);
  if (!element) return;
  // Either a running animation or an animation child makes the element count as animated when its
  // state is asked for.
  const bool bAnimated = doc.GetAnimationManager().IsRunning() || HasAnimationChild(element.Get());
  TComPtr<VIVectorNodeEdit> edit;
  edit.QueryFrom(element.Get());
  if (!edit) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // A refusal also clears the check mark, whereas an element without the interface only has its
  // item disabled.
  if (!edit->CanEditNodes(nOperation)) {
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(0);
    return;
  }
  bool bEnabled = false, bChecked = false;
  edit->GetOperationState(nOperation, bAnimated, &bEnabled, &bChecked, nullptr);
  pCmdUI->Enable(bEnabled ? TRUE : FALSE);
  pCmdUI->SetCheck(bChecked ? 1 : 0);
}

bool KHandleNodeCommand(CSorvaleDoc& doc, UINT nID, CCmdUI* pCmdUI) {
  const int nOperation = KNodeCommandOperation(nID);
  if (nOperation == 0) return false;
  if (pCmdUI) {
    KUpdateNodeOperation(doc, nOperation, pCmdUI);
    return true;
  }
  CKPoint point;
  bool bHasPoint = false;
  // The id counts as handled even if nothing runs; false is kept for ids outside the table.
  if (!KNodeCommandParameter(nID, CToolManager::GetInstance().GetCurrentTool(), point, bHasPoint)) return true;
  KNodeEditOperation(doc, nOperation, bHasPoint ? &point : nullptr);
  return true;
}
