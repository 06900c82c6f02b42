#pragma once
// Resource ids of the paint styles, their pickers, the stop bar and the gradient editor
// (app/res/paint-styles.rc.txt).

enum : unsigned {
  IDS_COPY_OF_PREFIX = 3266,           // "Copy_Of_", the name offered for a copied gradient
  IDS_NAME_NOT_UNIQUE = 3267,          // the save dialog refuses a name already in use
  IDS_NEW_GRADIENT_NAME = 15113,       // the name offered for a new gradient
  IDS_TIP_CREATE_GRADIENT = 15116,
  IDS_TIP_COPY_GRADIENT = 15117,
  IDS_TIP_EDIT_GRADIENT = 15118,
  IDS_TIP_DELETE_GRADIENT = 15119,
  IDS_TIP_ADD_STOP = 15120,
  IDS_TIP_DELETE_STOP = 15121,
  IDS_NO_PATTERN_SELECTED = 61469,
  IDD_STOP_ATTRIBUTES = 305,
  IDC_STOP_BAR = 1047,                 // the stop bar's id in its host
  IDB_STOP_MARKER_SELECTED = 462,
  IDB_STOP_MARKER = 1325,
  IDB_STOP_MARKER_MASK = 148,
};
