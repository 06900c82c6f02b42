#pragma once
// The transform handles' images (our SVG icons 700 to 714), drawn by inversion so that a
// second draw erases them.

#include "platform/WinTypes.h"

class CDC;

enum : UINT {
  kHandleRotateTopLeft = 700, kHandleRotateTopRight = 702, kHandleRotateBottomLeft = 704,
  kHandleRotateBottomRight = 706, kHandleSkewHorizontal = 708, kHandleSkewVertical = 710, kHandleCentre = 712,
  kHandleResize = 714
};

// Inverts the DC's pixels under the image's dark parts at (x, y): 6 x 6 for the resize
// handle, 10 x 10 for the others. An icon that cannot be read inverts its whole square.
void KInvertHandleImage(CDC* pDC, UINT nImage, int x, int y);
