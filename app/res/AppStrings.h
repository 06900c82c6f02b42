#pragma once
// The application's resources (sorvale.rc.txt: strings, menus, accelerators, toolbars),
// loaded at start-up, and the ids of its resources.

#include <string>

enum : unsigned {
  IDR_MAINFRAME = 128,       // main frame: menu and title "Kelm Sorvale"
  IDR_SVGTYPE = 129,         // drawing template: document strings
  IDR_SOURCE_TAB = 27055,    // a drawing's source tab: its menu and keys
  IDS_COMPRESSED_FILTER = 20259,
  IDS_DRAWINGS_FILTER = 20260,  // plain and compressed drawings together: the open dialog's first
  IDS_EXPORT_TITLE = 20261,     // the export dialog's title
  IDS_APP_TITLE = 57344,     // the application name
  IDS_OPENFILE = 0xF000,     // the open dialog's title
  IDS_ALLFILTER = 0xF002,    // "All Files (*.*)"
  IDP_FAILED_TO_OPEN_DOC = 0xF101,
  ID_APP_EXIT = 0xE141,
};

// Loads the resource text; false, with the reason, when it does not parse.
bool KRegisterAppStrings(std::string* pstrError = nullptr);
