#pragma once
// The base of the drawing's commands, the registry of commands that can be made from their
// command id, and the names the command strings give them.

#include "app/doc/CHistory.h"

class CSorvaleDoc;
class VIVectorObject;

// Command and string ids of the drawing's commands.
enum : int {
  ID_CMD_SELECT = 3002,
  ID_CMD_DEFORM = 3013,
  ID_CMD_CONVERT_TO_PATH = 3019,
  ID_CMD_UPDATE_SOURCE = 3021,
  ID_CMD_CREATE = 3022,
  ID_CMD_PROPERTY_SET = 3023,
  ID_CMD_DELETE = 3024,
  // The names of the create, property-set and delete commands: their own ids are the
  // properties palette's tab titles.
  IDS_CMD_CREATE_NAME = 3026,
  IDS_CMD_PROPERTY_SET_NAME = 3027,
  IDS_CMD_DELETE_NAME = 3028,
  ID_CMD_TEXT_UPDATE = 3193,
  IDS_TEXT_CHANGE = 3263,
  // The timeline's drags of a bar's ends or key frames, and of a whole bar.
  ID_CMD_CHANGE_KEYFRAME_TIME = 10012,
  ID_CMD_STRETCH_ANIMATION = 10013,
  ID_CMD_GROUP = 32782,
  ID_CMD_UNGROUP = 32783,
  ID_CMD_TO_TOP = 32790,
  ID_CMD_MOVE_UP = 32791,
  ID_CMD_MOVE_DOWN = 32792,
  ID_CMD_TO_BOTTOM = 32793,
  ID_CMD_APPLY_TRANSFORM = 32858,
  ID_CMD_MIRROR = 32876,  // also the arrow-key moves
  ID_CMD_FLIP = 32877,
  ID_CMD_ROTATE_LEFT = 32878,
  ID_CMD_ROTATE_RIGHT = 32879,
  ID_CMD_ALIGN = 33916,
  ID_CMD_SAME_SIZE = 33917,
};

// A command that edits the drawing document. Its constructor takes its command id, which is the
// string id of its name too, but for the commands whose id is a palette tab's title
// (KCommandNameId).
class CCmdDocument : public CCommand {
 public:
  explicit CCmdDocument(int nStringId);
  // Execute with the context's document; 101 without a context or a drawing document.
  int Do() override;
  virtual int Execute(CSorvaleDoc* pDoc) = 0;
  bool MarksDocumentModified() const override { return m_bModifiesDocument; }
  // The context's drawing document, or null.
  CSorvaleDoc* GetDocument() const;

 protected:
  bool m_bModifiesDocument = true;
};

// The string id of the name of the command with the id.
int KCommandNameId(int nCommandId);

// One entry of the registry.
struct CCmdInfo {
  int nCommandId;
  const char* pszName;
  CCmdDocument* (*pfnCreate)();
};
const CCmdInfo* GetCommandRegistry(int& nCount);
// A new command for the id, named from its string; null when no entry has the id.
CCmdDocument* CreateRegisteredCommand(int nCommandId);
// Makes the registered command and runs it through the document's history; false when no
// entry has the id.
bool DoRegisteredCommand(CSorvaleDoc& doc, int nCommandId);

// Adds the command names to the string table (done by every command's constructor).
void KRegisterCommandStrings();
