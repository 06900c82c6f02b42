#pragma once
// The program's own cursors: data/cursors/<id>.svg drawn at 32 x 32 pixels, each with its hot
// spot listed in data/cursors/hotspots.txt. The application hands KRenderCursorImage to the
// framework as its cursor picture source; standard cursors stay the toolkit's.

#include <string>

#include "platform/ui/core/UiInput.h"

constexpr int kCursorPictureSize = 32;

// The hot spot of the id in the table text (lines "id x y"; blank lines and lines starting
// with '#' are skipped). False when the id is not listed, its line is malformed or the point
// lies outside the picture.
bool KFindCursorHotSpot(const std::string& strTable, UINT nId, POINT& hotSpot);
// The cursor picture of the id from the cursors folder (ending in "/"): false without a
// readable picture file or a hot spot.
bool KRenderCursorImageFrom(const std::string& strFolder, UINT nId, SCursorImage& image);
// The same from the data folder's cursors/.
bool KRenderCursorImage(UINT nId, SCursorImage& image);
