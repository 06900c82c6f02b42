#pragma once
// Sending a page image to a printer in horizontal strips of at most 100 source rows. Each strip
// after the first reaches back a few rows into the one before (at least 3 printer rows), so
// that rounding between the image's rows and the printer's leaves no gap. Every strip is given
// a header of exactly the rows it reads, so no strip reads outside the image.

#include <vector>

#include "kgdi/CKDibSurface.h"

class CDC;

struct SPrintStrip {
  int nSourceTop = 0;     // first image row read
  int nSourceBottom = 0;  // last image row read (inclusive)
  int nDestTop = 0;       // first printer row written
  int nDestBottom = 0;    // printer row after the last written
  bool operator==(const SPrintStrip&) const = default;
};

// The strips of an image of nRows rows on a printer nVertRes rows high; none when either is
// below 1.
std::vector<SPrintStrip> KPrintStrips(int nRows, int nVertRes);

// Prints the whole image (info.header, info.pBits; bottom-up, or top-down for a negative
// height) over the printer's nHorzRes x nVertRes page, strip by strip. The first strip the
// printer refuses ends the page: false.
bool KPrintInStrips(CDC* pPrinter, int nHorzRes, int nVertRes, const KBlitInfo& image);

// Lays a premultiplied BGRxA image over white in place, every pixel left opaque (the bytes a
// composite onto a white 24-bit page gives), and describes it as a 32-bit bitmap for
// KPrintInStrips or StretchDIBits. False, touching nothing, for another format or an image
// whose rows are not one block.
bool KFlattenOntoWhite(CRowIterator& image, KBlitInfo& info);
