#pragma once
// The path node commands of the drawing (the Node Edit menu 174 and its keys, ids 11027 to
// 11049): each runs one undoable node operation on the single selected element, with the
// offsets and factors of the current tool; their items follow the element's answers.

#include "geometry/CKPoint.h"
#include "platform/ui/core/CCmdUI.h"

class CSorvaleDoc;
class CTool2;

// The operation code of a node command id; 0 for another id.
int KNodeCommandOperation(unsigned nID);
// The parameter the command passes with the tool current (null: none). False when the command
// does nothing for want of a tool; bHasPoint false when it passes no parameter.
bool KNodeCommandParameter(unsigned nID, CTool2* pTool, CKPoint& point, bool& bHasPoint);
// Runs one node operation on the document as one step; the document's DoCommand answer.
bool KNodeEditOperation(CSorvaleDoc& doc, int nOperation, const CKPoint* pPoint);
// With exactly one element selected: enabled and checked as its node-edit interface answers,
// disabled without one. Several or no elements leave the item as it is.
void KUpdateNodeOperation(CSorvaleDoc& doc, int nOperation, CCmdUI* pCmdUI);
// The document's handler for the node commands (CSorvaleDoc::SetNodeCommandHandler).
bool KHandleNodeCommand(CSorvaleDoc& doc, UINT nID, CCmdUI* pCmdUI);
