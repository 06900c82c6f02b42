#pragma once
// The program's own pictures (the splash and About backgrounds) are SVG files of its data
// folder, drawn by the render engine into a bitmap of the drawing's pixel size.

#include <string>

class CDib32;

// Draws the file at its own size (whole pixels, 1 to 4096 on a side) into dib, over black.
// False, with dib left empty, when the file cannot be read or has no size.
bool KRenderSvgArt(const std::string& strPath, CDib32& dib);
