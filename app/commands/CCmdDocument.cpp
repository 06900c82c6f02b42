/*
 * Holds the command names and the table of commands that can be made from an id.
 * DoRegisteredCommand looks the id up in that table, has the entry's function construct the
 * command, names it from its string and hands it to the document. When the command runs, Do finds
 * the drawing document through the context and passes it to Execute, which each derived command
 * supplies.
 */
#include "app/commands/CCmdDocument.h"

#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorReplace.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"

namespace {

// In entries with a line break, the text before it describes the command and the text after it is
// the short name; the other entries are a name only.
const SStringEntry kCommandStrings[] = {
    {ID_CMD_SELECT, "Select objects\nSelect"},
    {ID_CMD_DEFORM, "Deform"},
    {3014, "Select nodes\nSelect Node"},
    {ID_CMD_CONVERT_TO_PATH, "Convert the selected object to a path\nConvert To Path"},
    {ID_CMD_UPDATE_SOURCE, "Replace the existing base SVG object with another SVG object\nUpdate Source"},
    {IDS_CMD_CREATE_NAME, "Create"},
    {IDS_CMD_PROPERTY_SET_NAME, "Change Properties"},
    {IDS_CMD_DELETE_NAME, "Delete"},
    {IDS_TEXT_CHANGE, "Text Change"},
    {ID_CMD_CHANGE_KEYFRAME_TIME, "Change Keyframe Time"},
    {ID_CMD_STRETCH_ANIMATION, "Stretch Animation"},
    {ID_CMD_GROUP, "Group the selected objects\nGroup"},
    {ID_CMD_UNGROUP, "Ungroup the selected groups\nUngroup"},
    {ID_CMD_TO_TOP, "Move the selection to the top\nMove To Top"},
    {ID_CMD_MOVE_UP, "Move the selection up one step\nMove Up"},
    {ID_CMD_MOVE_DOWN, "Move the selection down one step\nMove Down"},
    {ID_CMD_TO_BOTTOM, "Move the selection to the bottom\nMove To Bottom"},
    {ID_CMD_APPLY_TRANSFORM, "Apply the transform to the geometry\nTransformation"},
    {ID_CMD_ALIGN, "Align the selected objects\nAlign"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
};

// Each pair of class and id becomes a plain function, which is what the registry's function
// pointer can hold. The caller receives a new object.
template <class TCommand, int nId>
CCmdDocument* CreateCommand() {
  return new TCommand(nId);
}

// A string above does not make a command creatable: group and align have names but no entry here,
// so CreateRegisteredCommand answers null for them.
const CCmdInfo kRegistry[] = {
    {ID_CMD_SELECT, "ShapeSelectTool", &CreateCommand<CCmdVectorShapeSelect, ID_CMD_SELECT>},
    {ID_CMD_CREATE, "CmdVectorObjectCreate", &CreateCommand<CCmdVectorObjectCreate, ID_CMD_CREATE>},
    {ID_CMD_DELETE, "CmdVectorObjectDelete", &CreateCommand<CCmdVectorObjectDelete, ID_CMD_DELETE>},
    {ID_CMD_PROPERTY_SET, "CmdVectorPropertySet", &CreateCommand<CCmdVectorPropertySet, ID_CMD_PROPERTY_SET>},
    {ID_CMD_TEXT_UPDATE, "CmdVectorTextObjectUpdate", &CreateCommand<CCmdVectorTextObjectUpdate, ID_CMD_TEXT_UPDATE>},
};

}  // namespace

void KRegisterCommandStrings() {
  // The initializer of a local static runs once, even with several threads, so each later
  // constructor call costs only a check.
  static const bool s_bDone = [] {
    KRegisterStrings(kCommandStrings, static_cast<int>(sizeof(kCommandStrings) / sizeof(kCommandStrings[0])));
    return true;
  }();
  (void)s_bDone;
}

int KCommandNameId(int nCommandId) {
  switch (nCommandId) {
    // These three have separate name strings: 3022 gives 3026, while 3002 falls through to the
    // default and names itself.
    case ID_CMD_CREATE: return IDS_CMD_CREATE_NAME;
    case ID_CMD_PROPERTY_SET: return IDS_CMD_PROPERTY_SET_NAME;
    case ID_CMD_DELETE: return IDS_CMD_DELETE_NAME;
    default: return nCommandId;
  }
}

CCmdDocument::CCmdDocument(int nStringId) {
  // Must come before LoadCommandName below, which would otherwise look for a name not yet in the
  // table.
  KRegisterCommandStrings();
  SetCommandId(nStringId);
  SetStringId(KCommandNameId(nStringId));
  SetName(LoadCommandName(GetStringId()));
}

CSorvaleDoc* CCmdDocument::GetDocument() const {
  CCommandContext* pContext = GetContext();
  // The cast gives null for a document of another class, so Do answers the same error for that as
  // for a missing context.
  return pContext ? dynamic_cast<CSorvaleDoc*>(pContext->GetDocument()) : nullptr;
}

int CCmdDocument::Do() {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return KMakeError(kResultBadArgument);
  return Execute(pDoc);
}

const CCmdInfo* GetCommandRegistry(int& nCount) {
  nCount = static_cast<int>(sizeof(kRegistry) / sizeof(kRegistry[0]));
  return kRegistry;
}

CCmdDocument* CreateRegisteredCommand(int nCommandId) {
  for (const CCmdInfo& info : kRegistry) {
    if (info.nCommandId != nCommandId) continue;
    CCmdDocument* pCommand = info.pfnCreate();
    if (!pCommand) return nullptr;
    // Set again after construction, so that the command carries the id it was asked for whatever
    // its constructor passed to the base.
    pCommand->SetCommandId(info.nCommandId);
    // The registry names a command from its string; the text-change command keeps the name
    // its constructor gave it when its own id has no string.
    const std::string strName = LoadCommandName(pCommand->GetStringId() ? pCommand->GetStringId() : nCommandId);
    if (!strName.empty()) pCommand->SetName(strName);
    return pCommand;
  }
  return nullptr;
}

bool DoRegisteredCommand(CSorvaleDoc& doc, int nCommandId) {
  CCmdDocument* pCommand = CreateRegisteredCommand(nCommandId);
  if (!pCommand) return false;
  // The result is DoCommand's own answer, and the command is not touched after it has been handed
  // over.
  return doc.DoCommand(pCommand, true);
}
