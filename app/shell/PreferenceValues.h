#pragma once
// The values the preference pages and the Guide Preferences dialog edit, without their windows:
// the Source Format page's radio ids and numbers and how they go back into the encode options,
// the grid spacing rule of Rulers and Units, and how a typed guide position is read.

#include "platform/CString.h"

class CEncodeOptions;

// Control ids of the Source Format page.
enum : int {
  IDC_ENCODE_COLBREAK = 1202,
  IDC_ENCODE_COLOR_HEX = 1204,
  IDC_ENCODE_COLOR_NAME = 1205,
  IDC_ENCODE_COLOR_RGB = 1206,
  IDC_ENCODE_SPACES_ONLY = 1208,
  IDC_ENCODE_TABS_AND_SPACES = 1209,
  IDC_ENCODE_TABS = 1210,
  IDC_ENCODE_SPACES = 1211,
  IDC_ENCODE_NEWLINE_LF = 1213,
  IDC_ENCODE_NEWLINE_CRLF = 1214,
  IDC_ENCODE_CSS = 1217,
  IDC_ENCODE_XML = 1218,
  IDC_ENCODE_XML_AND_CSS = 1219,
};

// What the Source Format page shows: the checked radio of each group (0: none) and the three
// numbers.
struct SEncodePageValues {
  int nColorId = 0;
  int nIndentId = 0;
  int nNewlineId = 0;
  int nStylingId = 0;
  int nColBreak = 80;
  int nTabSpacing = 1;
  int nSpacing = 0;

  // A coded field outside its group's values leaves that group's id as it was.
  void FromOptions(const CEncodeOptions& options);
  // Writes all seven fields; a group with no known radio checked gives 0.
  void ToOptions(CEncodeOptions& options) const;
};

// Grid units (ruler unit codes) in which a spacing below 1 is corrected to 1: pixel, point, pica.
int CorrectGridSpacing(int nGridUnits, int nSpacing);

// A typed guide position: the text trimmed at both ends, read as a number and rounded half up;
// anything left over after the number, or no number, gives 100.
int ReadGuidePosition(const CString& strText);
