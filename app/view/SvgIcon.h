#pragma once
// Our SVG icons (data/icons/<id>.svg: toolbar buttons, handle images, cursors) rendered into
// bitmaps.

#include <string>

#include "platform/WinTypes.h"

class CDib32;

// Renders the icon file at its own size into cx x cy pixels of the bitmap at column x, over
// the background colour; false when the file cannot be read or holds no svg element.
bool KRenderSvgIcon(const std::string& strPath, int x, int cx, int cy, COLORREF crBackground, CDib32& out);
