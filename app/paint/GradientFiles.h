#pragma once
// Gradient files (".kgd", ".grd") as lists of gradients: reading, writing, removing one
// gradient, and the conversion into an svg root holding one gradient element per gradient.

#include <vector>

#include "app/paint/GradientRecords.h"
#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

// One entry of a file's name list: the gradient's name and its position in the file.
struct SGradientName {
  CString strName;
  int nKind = 1;
  int nIndex = 0;
  int nReserved = 0;
};

// Appends the file's gradients to pList (all of them, or the first named strName ignoring case,
// when one is given) and fills pNames with every gradient's name. A file holding exactly one
// gradient names it after the file (its base name). 0; 340 when some gradients were in a colour
// space not read (the others delivered); 101 an empty path or a file not of the layout; 103
// a mode other than 0; 207 an empty file; 102 out of memory.
int ReadGradientFile(int nMode, const char* pszPath, std::vector<SGradient>* pList, std::vector<SGradientName>* pNames,
                     const char* pszName);
// Replaces the file with the gradients. 101 for an empty path, no gradient, a gradient without
// colour or transparency stops, or more than 65535 gradients or stops of one kind (the file is
// then left as it was); 103 a mode other than 0; 118 the file could not be written.
int WriteGradientFile(int nMode, const char* pszPath, const std::vector<SGradient>& list);
// Removes the first gradient of the name (ignoring case); the file is deleted when none
// remains, untouched when the name is not in it. Errors of reading or writing are returned.
int RemoveGradientFromFile(const char* pszPath, const char* pszName);
// The file's gradients as linear gradient elements (angle 0) in a 500 x 500 svg root. Gradients
// in a colour space not read are left out after telling the user (string 23811). 110 when the
// file cannot be read or a gradient cannot be built, 102 out of memory.
int LoadGradientFileRoot(const char* pszPath, TComPtr<VIVectorObject>& root);
