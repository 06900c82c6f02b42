#pragma once
// Writing a flat picture (a packed DIB of the render engine: 24-bit, or 32-bit whose fourth
// byte is ignored) to a file: BMP as a 24-bit bottom-up bitmap, JPEG as a baseline JFIF file.
// The file is replaced whole or left as it was.

#include "platform/memory/KMemoryManager.h"

// 0; 101 for a bitmap that cannot be read; 118 when the file could not be written.
int EncodeFlatBMP(const char* pszPath, HGLOBAL hDib, int nFlags);
// nQuality 1 to 100 (the export uses 70). Codes as EncodeFlatBMP.
int EncodeFlatJPG(const char* pszPath, HGLOBAL hDib, int nQuality);
