#pragma once
// Objects that handle commands and messages through static per-class tables. Each table lists
// {message, notification code, first id, last id, thunk} and links to the base class's table,
// so a derived class handles its own entries and inherits the rest. OnCmdMsg looks a command up
// in the object's own tables; classes that pass commands on (views to their document, frames
// to their active view, the app last) override it.

#include "platform/ui/core/CObject.h"
#include "platform/ui/core/UiTypes.h"

class CCmdTarget;
class CCmdUI;

// Calls the handler of one entry on the target; id is the command id (for ranges) or 0.
using PfnMsgThunk = LRESULT (*)(CCmdTarget* pTarget, UINT nID, WPARAM wParam, LPARAM lParam);

struct SMsgMapEntry {
  UINT nMessage;  // 0 ends the table
  UINT nCode;
  UINT nID;
  UINT nLastID;
  PfnMsgThunk pfn;
};

struct SMsgMap {
  const SMsgMap* (*pfnGetBaseMap)();  // null for the root
  const SMsgMapEntry* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler, when a caller only asks whether one exists.
struct SHandlerInfo {
  CCmdTarget* pTarget = nullptr;
  PfnMsgThunk pfn = nullptr;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  // Handles the command id with notification code nCode: TRUE when a handler ran, or (with
  // pHandlerInfo) exists. pExtra is the CCmdUI of an update request (CN_UPDATE_COMMAND_UI).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo);

  // The first entry for the message (and, for commands, code and id) in this object's tables.
  const SMsgMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

  static const SMsgMap* GetThisMessageMap();
  virtual const SMsgMap* GetMessageMap() const { return GetThisMessageMap(); }
};

#define DECLARE_MESSAGE_MAP()                  \
 protected:                                    \
  static const SMsgMap* GetThisMessageMap();   \
  const SMsgMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const SMsgMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }      \
  const SMsgMap* theClass::GetThisMessageMap() {                                      \
    using ThisClass = theClass;                                                       \
    using TheBaseClass = baseClass;                                                   \
    static const SMsgMapEntry s_entries[] = {
#define END_MESSAGE_MAP()                                                             \
    {0, 0, 0, 0, nullptr}};                                                           \
    static const SMsgMap s_map = {&TheBaseClass::GetThisMessageMap, s_entries};      \
    return &s_map;                                                                    \
  }

// void OnX();
#define ON_COMMAND(id, memberFxn)                                                        \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                 \
   [](CCmdTarget* p, UINT, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(p)->memberFxn(); return 0; }},
// void OnX(UINT nID);
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                          \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast),             \
   [](CCmdTarget* p, UINT nID, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(p)->memberFxn(nID); return 0; }},
// void OnX(CCmdUI* pCmdUI); asked to set the state of the command's items before they show
// and before the command runs.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                              \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* p, UINT, WPARAM, LPARAM l) -> LRESULT {                                \
     static_cast<ThisClass*>(p)->memberFxn(reinterpret_cast<CCmdUI*>(l)); return 0; }},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   [](CCmdTarget* p, UINT, WPARAM, LPARAM l) -> LRESULT {                                \
     static_cast<ThisClass*>(p)->memberFxn(reinterpret_cast<CCmdUI*>(l)); return 0; }},
// void OnX(); a control's notification code on WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn)                                                  \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),    \
   [](CCmdTarget* p, UINT, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(p)->memberFxn(); return 0; }},
// void OnX(UINT nID); a control's notification code on WM_COMMAND, for a range of ids.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                    \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   [](CCmdTarget* p, UINT nID, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(p)->memberFxn(nID); return 0; }},
// LRESULT OnX(WPARAM, LPARAM); a window message.
#define ON_MESSAGE(message, memberFxn)                                                   \
  {static_cast<UINT>(message), 0, 0, 0,                                                   \
   [](CCmdTarget* p, UINT, WPARAM w, LPARAM l) -> LRESULT { return static_cast<ThisClass*>(p)->memberFxn(w, l); }},
