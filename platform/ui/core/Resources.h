#pragma once
// The program's resources, read from our own text format without a toolkit: string tables,
// menus, accelerator tables, toolbars, dialog templates and the build number. One statement per
// line; "//" starts a comment; texts are in double quotes with \n, \t, \" and \\ escapes.
//
//   BUILD 1024
//   STRINGTABLE                      id "text" lines, then END
//   MENU 128                         POPUP "text" ... END, MENUITEM id "text" [GRAYED] [CHECKED],
//                                    MENUITEM SEPARATOR; closed by END
//   ACCELERATORS 128                 key id [CONTROL] [ALT] [SHIFT] lines, then END; a key is a
//                                    quoted letter or digit ("G") or a key name (F1, DELETE, ...)
//   TOOLBAR 128 16 15                BUTTON id and SEPARATOR lines (button width and height), END
//   DIALOG 336 100 96 "Overview"     a dialog template (id, width and height in dialog units,
//     [FONT 8 "face"] [CHILD]        caption); CHILD makes a child dialog (no caption, hidden
//                                    until shown), else a popup with a caption. Then one control
//                                    per line in tab order, closed by END:
//   KIND id "text" x y cx cy [options]   (id -1: a static nobody addresses; units as above)
//     LTEXT CTEXT RTEXT              a static text (left, centred, right)
//     FRAME                          a static frame, also the placeholder a class is created over
//                                    (etched, gray, white, ownerdraw, notify, sunken)
//     ICON                           a static that shows the icon the program gives it (its
//                                    text is not shown)
//     CUSTOM                         a placeholder without style bits of its own, for a class
//                                    made over it that reads its own (showing its text until then)
//     EDITTEXT                       an edit (multiline, readonly, password, number, autohscroll,
//                                    autovscroll, wantreturn, uppercase, lowercase, center, right)
//     PUSHBUTTON DEFPUSHBUTTON CHECKBOX AUTOCHECKBOX AUTO3STATE RADIOBUTTON AUTORADIOBUTTON
//     GROUPBOX                       buttons (ownerdraw, pushlike, lefttext, multiline, flat, bitmap)
//     COMBOBOX                       a drop-down combo (dropdownlist, simple, sort, autohscroll,
//                                    ownerdrawfixed, hasstrings); the height includes the list
//     LISTBOX                        a list that notifies (nonotify, sort, tabstops, multiplesel,
//                                    extendedsel, nointegralheight, ownerdrawfixed, hasstrings)
//   Any control: disabled, hidden, group, tabstop, notabstop, border, noborder, vscroll, hscroll.
//   Texts start a group; edits, buttons (not radios nor group boxes), combos and lists are tab
//   stops; edits and lists have a border. The FONT is kept but not used:
//   dialog units come from the GUI font (CDialogTemplate.h).

#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

class CMenu;

// Accelerator flags (virtual-key codes always).
enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct SAccel {
  BYTE fVirt = FVIRTKEY;
  WORD key = 0;  // a virtual-key code
  WORD cmd = 0;
};

struct SToolbarResource {
  int cx = 16;
  int cy = 15;
  std::vector<UINT> buttons;  // command ids; 0 is a separator
};

// Parses the text and adds what it holds to the program's resources (strings to the string
// table); a later definition with the same id replaces the earlier one. False, with the line
// and the reason in *pstrError, when the text does not parse; nothing is added then.
bool KLoadResourceText(const std::string& strText, std::string* pstrError = nullptr);

const CMenu* KFindResourceMenu(UINT nID);
const std::vector<SAccel>* KFindResourceAccelerators(UINT nID);
const SToolbarResource* KFindResourceToolbar(UINT nID);
// The BUILD value; 0 when none was given.
int KGetResourceBuild();

// The virtual-key code of a key name of the format ("F1", "DELETE", "G"); 0 for none.
WORD KVirtualKeyFromName(const std::string& strName);
// The text a menu shows for the accelerator ("Ctrl+Alt+G").
std::string KAcceleratorText(const SAccel& accel);
