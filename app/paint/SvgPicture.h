#pragma once
// Small pictures drawn from our own SVG files in the data folder (toolbar icons, cursors).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// Renders the drawing of the SVG file (plain or gzip-compressed, at most 1 MiB) into cx x cy
// premultiplied BGRA pixels, 4 bytes each, rows top to bottom. False when the file cannot be
// read or holds no svg element; the pixels are then empty.
bool KRenderSvgFilePicture(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra);

// Draws an SVG file into cx x cy premultiplied BGRA pixels; false when it cannot.
using KSvgPictureRenderer = bool (*)(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra);
// Registers control bitmap nId as the SVG file drawn at cx x cy over the mask grey, drawn when
// a control first asks for it (start-up draws only the pictures the first window shows);
// false when the file is not there. Every palette's pictures go through it.
bool KRegisterSvgControlBitmap(KSvgPictureRenderer pfnRender, const std::string& strPath, UINT nId, int cx, int cy,
                               COLORREF crMask);
