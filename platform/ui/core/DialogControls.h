#pragma once
// What controls tell their parent and the messages about them: notification codes (the high
// word of WM_COMMAND's wParam, the control's id in the low word, the control in lParam), check
// states and owner drawing.

#include "platform/ui/core/UiTypes.h"

class CDC;

// Edits.
enum : WORD { EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400 };
// Buttons and statics.
enum : WORD { BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7, STN_CLICKED = 0 };
// Combo boxes.
enum : WORD {
  CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
  CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8, CBN_SELENDOK = 9,
};
// List boxes.
enum : WORD { LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5 };
// Answers of list and combo operations that fail.
enum : int { LB_ERR = -1, CB_ERR = -1 };

// Check states of buttons; GetState adds BST_PUSHED and BST_FOCUS.
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8 };

// Owner drawing: the parent gets WM_DRAWITEM (wParam the id, lParam the DRAWITEMSTRUCT) and
// answers TRUE when it drew; otherwise the control's own DrawItem draws.
enum : UINT { ODT_BUTTON = 4, ODT_STATIC = 5 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT { ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10 };
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = ODA_DRAWENTIRE;
  UINT itemState = 0;
  CWnd* hwndItem = nullptr;
  CDC* hDC = nullptr;  // draws into the control's backing bitmap
  RECT rcItem{0, 0, 0, 0};
  std::uintptr_t itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Sends the notification to the control's parent as WM_COMMAND; 0 without a parent. The
// control's own reflect entry for the code (ON_CONTROL_REFLECT_EX) runs first, and when it
// answers TRUE the parent is not told.
LRESULT KNotifyParent(CWnd* pControl, WORD nCode);

// Message-table entries for control notifications: void OnX().
// BOOL OnX(); in a control's own table: it hears its notification before the parent does.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                           \
  {WM_REFLECT_COMMAND, static_cast<UINT>(code), 0, 0xFFFF,                                \
   [](CCmdTarget* p, UINT, WPARAM, LPARAM) -> LRESULT { return static_cast<ThisClass*>(p)->memberFxn(); }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
