#pragma once
// Whole-image and rectangle operations built from row operations: run an operation over an
// image or from one image into another, tile, convert formats, make filled images, move a
// bitmap and its mask into an image, lay an image over a colour, and the tables and row
// helpers that go with them. Rectangles are right- and bottom-exclusive; rectangles reaching
// outside an image are clipped to it (or refused where two must match).

#include <cstdint>

#include "pixel/BitmapInfo.h"
#include "pixel/CRowIterator.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"
#include "pixel/rowops/CKRowOp.h"

// Runs the operation in place on every row of the image, or of the rectangle clipped to it.
bool ApplyRowOpToImage(CKRowOp& op, CRowIterator& image, const RECT* pRect = nullptr);
// Runs the operation from the source into the destination row by row; false when the two
// rectangles differ in size or one does not lie inside its image.
bool ApplyRowOpImageToImage(CKRowOp& op, CRowIterator& dst, CRowIterator& src, const RECT* pDstRect = nullptr,
                            const RECT* pSrcRect = nullptr);
// Fills the rectangle of the destination with the source repeated in both directions, byte by
// byte; 101 when the images differ in bits per pixel or hold less than a byte per row.
int TileImage(CRowIterator& dst, CRowIterator& src, const RECT* pRect = nullptr);
// Changes the image's pixel format: in place between BGRA and BGRxA, through a new buffer
// between formats of different channel counts, 101 otherwise.
int ConvertImageFormat(CRowIterator& image, KPixelFormat format);
// A new image filled with a colour 0xAABBGGRR, its four channels marked uniform.
int CreateFilledImage(CRowIterator& image, int nWidth, int nHeight, KPixelFormat format, std::uint32_t color);
// Sets blue, green and red of every pixel of a 32-bit image to 0, keeping alpha.
void KeepAlphaOnly(CRowIterator& image);
// Copies a bitmap into the rectangle of a 32-bit image (as straight BGRA) and its 8-bit mask
// into the alpha bytes; without a mask the whole image becomes opaque.
int CopyDibAndMaskToImage(CRowIterator& image, HGLOBAL hDib, HGLOBAL hMask, const RECT* pRect = nullptr);
// A new 24-bit bitmap of the rectangle: the image laid over an opaque colour 0x00BBGGRR.
int CompositeImageOverColorToDib(CRowIterator& image, HGLOBAL* phDib, std::uint32_t color, const RECT* pRect = nullptr);
// The image bounds, intersected with the rectangle when one is given.
void GetClippedImageRect(RECT* pOut, const CRowIterator& image, const RECT* pRect = nullptr);
bool CopyImageRect(CRowIterator& dst, const RECT& dstRect, CRowIterator& src, const RECT& srcRect);

// Scales pixels by a byte: BGRA scales alpha, BGRxA all four bytes; null for other formats.
using FOpacityRow = void (*)(std::uint8_t* pPixels, int nCount, int nOpacity);
FOpacityRow GetOpacityRowFunc(KPixelFormat format);

// One static header with the 256-entry grey palette; the header is copied in when given.
const SBitmapInfo256* MakeGreyBitmapInfo(const BITMAPINFOHEADER* pHeader);

// 256-byte tables: identity, sRGB to linear light and back (rounded half to even); the
// four-fold forms repeat one table for each byte of a BGRA pixel.
const std::uint8_t* GetIdentityTable();
void CopyIdentityTable(std::uint8_t* pBuffer);
const std::uint8_t* GetSrgbToLinearTable();
const std::uint8_t* GetLinearToSrgbTable();
const std::uint8_t* GetSrgbToLinearTable4();
const std::uint8_t* GetLinearToSrgbTable4();
