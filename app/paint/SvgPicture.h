#pragma once
// Small pictures drawn from our own SVG files in the data folder (toolbar icons, cursors).

#include <cstdint>
#include <string>
#include <vector>

// Renders the drawing of the SVG file (plain or gzip-compressed, at most 1 MiB) into cx x cy
// premultiplied BGRA pixels, 4 bytes each, rows top to bottom. False when the file cannot be
// read or holds no svg element; the pixels are then empty.
bool KRenderSvgFilePicture(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra);
