#pragma once
// Reading a picture for the image tool, and the image element built from it. A file is read
// once, as a raster image (24 bits) or, failing that, as an SVG document, so that the new
// element draws at once without reading the file again.
//
// Natural sizes: a raster image has its pixel size in user units. An SVG document has the width
// and height of its root svg element (a missing one counts as 100 %): two absolute lengths as
// they are; two relative lengths of the same unit (em, ex or %) as 100 wide and 100 x (width /
// height) high; any other pair, or a side that is not above 0, as 100 x 100.

#include <string>

#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/TComPtr.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VIVectorObject.h"

enum : unsigned {
  kIdsImageImportFilter = 32938,  // the open dialog's filter
  kIdsImageImportTitle = 32939,   // its title
  kIdsImageImportFailed = 32940,  // the path and the reason a picture was not imported
};

// A drag narrower or lower than this (world units) places the picture at its natural size.
constexpr double kImageNaturalSizeBelow = 10.0;

// 0 with the loaded object (an embedded raster image, type 106, or an SVG document node, type
// 75) in out; 211 when the file cannot be opened for reading; 202 when neither reader could
// read it. pnReason, when given, receives the code that says why: 211, the SVG reader's code
// when the raster reader did not know the format, else the raster reader's.
int LoadImageFile(const char* pszPath, TComPtr<VIVectorObject>& out, int* pnReason = nullptr);
// 0, or the picture loader's code; out is unchanged on failure.
int LoadRasterImage(const char* pszPath, TComPtr<VIVectorObject>& out);
// 0, or the SVG decoder's code (no problem list is shown); out is unchanged on failure.
int LoadSvgImage(const char* pszPath, TComPtr<VIVectorObject>& out);
// Sizes in user units (0 first). 101 for no object, another kind of object, or a raster image
// without its picture; else the picture query's code.
int GetNaturalImageSize(VIVectorObject* pObject, CKLength& width, CKLength& height);
// The size a root svg element gives as a picture; 0.
int GetSvgRootSize(VIVectorObject* pRoot, CKLength& width, CKLength& height);

// The image element for a finished drag: the placeholder's x, y, width, height and transform
// (not its style), an xlink:href of the path that holds the loaded object, and the natural size
// (in user units) when the drag (world units, normalised; without one, the placeholder) is
// narrower or lower than 10. One reference, or null when no element can be made.
TComPtr<VIVectorObject> MakeImageElement(VIVectorObject* pPlaceholder, const std::string& strPath,
                                         VIVectorObject* pLoaded, const CKRect* pDrag = nullptr);

// The message that tells the user why a picture could not be imported.
std::string ImageImportFailureText(const std::string& strPath, int nReason);
