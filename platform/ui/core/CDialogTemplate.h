#pragma once
// A dialog template as the resource text gives it (see Resources.h): the dialog's size and
// caption in dialog units, and its controls in tab order, each with a window class, an id, a
// text, a rectangle in dialog units and its window styles. Dialog units become pixels through
// the dialog base units (KGetDialogBaseUnits): x * cx / 4 and y * cy / 8.

#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

// Window styles of dialogs and controls (WS_VSCROLL and WS_HSCROLL are in CWnd.h).
constexpr DWORD WS_POPUP = 0x80000000; constexpr DWORD WS_CHILD = 0x40000000; constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000; constexpr DWORD WS_CAPTION = 0x00C00000; constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_GROUP = 0x00020000; constexpr DWORD WS_TABSTOP = 0x00010000;
// Edit styles.
constexpr DWORD ES_LEFT = 0x0000; constexpr DWORD ES_CENTER = 0x0001; constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004; constexpr DWORD ES_UPPERCASE = 0x0008; constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020; constexpr DWORD ES_AUTOVSCROLL = 0x0040; constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800; constexpr DWORD ES_WANTRETURN = 0x1000; constexpr DWORD ES_NUMBER = 0x2000;
// Button styles; the low four bits are the kind.
constexpr DWORD BS_PUSHBUTTON = 0x0; constexpr DWORD BS_DEFPUSHBUTTON = 0x1; constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3; constexpr DWORD BS_RADIOBUTTON = 0x4; constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6; constexpr DWORD BS_GROUPBOX = 0x7; constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB; constexpr DWORD BS_TYPEMASK = 0xF; constexpr DWORD BS_LEFTTEXT = 0x20;
constexpr DWORD BS_ICON = 0x40; constexpr DWORD BS_BITMAP = 0x80; constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000; constexpr DWORD BS_FLAT = 0x8000;
// Static styles; the low five bits are the kind.
constexpr DWORD SS_LEFT = 0x0; constexpr DWORD SS_CENTER = 0x1; constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3; constexpr DWORD SS_BLACKRECT = 0x4; constexpr DWORD SS_GRAYRECT = 0x5;
constexpr DWORD SS_WHITERECT = 0x6; constexpr DWORD SS_BLACKFRAME = 0x7; constexpr DWORD SS_GRAYFRAME = 0x8;
constexpr DWORD SS_WHITEFRAME = 0x9; constexpr DWORD SS_OWNERDRAW = 0xD; constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_ETCHEDFRAME = 0x12; constexpr DWORD SS_TYPEMASK = 0x1F; constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100; constexpr DWORD SS_CENTERIMAGE = 0x200; constexpr DWORD SS_SUNKEN = 0x1000;
// Combo box styles; the low two bits are the kind.
constexpr DWORD CBS_SIMPLE = 0x1; constexpr DWORD CBS_DROPDOWN = 0x2; constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10; constexpr DWORD CBS_AUTOHSCROLL = 0x40; constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;
// List box styles.
constexpr DWORD LBS_NOTIFY = 0x1; constexpr DWORD LBS_SORT = 0x2; constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x10; constexpr DWORD LBS_HASSTRINGS = 0x40; constexpr DWORD LBS_USETABSTOPS = 0x80;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100; constexpr DWORD LBS_EXTENDEDSEL = 0x800;

// The id of controls nobody addresses ("-1" in the text).
constexpr UINT IDC_STATIC = 0xFFFF;

// The window classes of template controls.
enum class EDialogControl { kStatic, kEdit, kButton, kComboBox, kListBox };

struct SDialogItem {
  EDialogControl kind = EDialogControl::kStatic;
  UINT nID = 0;
  std::string strText;
  RECT rcUnits{0, 0, 0, 0};  // dialog units
  DWORD dwStyle = 0;
};

struct SDialogTemplate {
  UINT nID = 0;
  SIZE sizeUnits{0, 0};  // dialog units
  std::string strCaption;
  DWORD dwStyle = 0;     // WS_POPUP | WS_CAPTION, or WS_CHILD for a child dialog
  int nPointSize = 0;    // the FONT the text names: kept, but units come from the GUI font
  std::string strFace;
  std::vector<SDialogItem> items;
};

const SDialogTemplate* KFindResourceDialog(UINT nID);

// The dialog base units in pixels: the average width of the GUI font's letters and its height,
// the height held at least at the vertical floor.
SIZE KGetDialogBaseUnits();
// The least vertical base unit (0: none): the host sets it so that its native controls fit
// the heights templates give them. Answers the previous floor.
int KSetDialogUnitFloor(int nMinCy);
// Dialog units to pixels (each edge rounded as x * cx / 4, y * cy / 8).
void KMapDialogRect(RECT* pRect);
