#pragma once
// The program's resources, read from our own text format without a toolkit: string tables,
// menus, accelerator tables, toolbars and the build number. One statement per line; "//"
// starts a comment; texts are in double quotes with \n, \t, \" and \\ escapes.
//
//   BUILD 1024
//   STRINGTABLE                      id "text" lines, then END
//   MENU 128                         POPUP "text" ... END, MENUITEM id "text" [GRAYED] [CHECKED],
//                                    MENUITEM SEPARATOR; closed by END
//   ACCELERATORS 128                 key id [CONTROL] [ALT] [SHIFT] lines, then END; a key is a
//                                    quoted letter or digit ("G") or a key name (F1, DELETE, ...)
//   TOOLBAR 128 16 15                BUTTON id and SEPARATOR lines (button width and height), END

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
