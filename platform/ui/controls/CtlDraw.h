#pragma once
// Drawing shared by the self-drawn controls: the controls' font, centred text, raised and
// sunken edges, and small pictures with a transparent colour, drawn plain or engraved.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/memory/KMemoryManager.h"

// The controls' font (the GUI face at 12 pixels to the em); null when no face can be read.
CFont* KGetControlFont();

// Draws the text in the colour, transparent, centred in the rectangle both ways.
void KDrawTextCentred(CDC* pDC, const std::string& strText, const RECT& rc, COLORREF crText);
// Width and height of the text in the controls' font.
SIZE KMeasureControlText(const std::string& strText);

// A small picture: pixels as COLORREF, row by row from the top; pixels of the transparent
// colour are not drawn.
struct SCtlPicture {
  int cx = 0;
  int cy = 0;
  std::vector<COLORREF> pixels;
  COLORREF crTransparent = CLR_INVALID;
  bool IsEmpty() const { return cx <= 0 || cy <= 0; }
  // A copy of the bitmap's pixels; empty for a bitmap that was not created.
  static SCtlPicture FromDib(const CDib32& dib, COLORREF crTransparent);
  // Premultiplied BGRA pixels (cx x cy, rows from the top) laid over crMask, which becomes the
  // transparent colour: what nothing covers is left out.
  static SCtlPicture FromPremultiplied(int cx, int cy, const std::vector<std::uint8_t>& bgra, COLORREF crMask);
};

// Draws the picture with its top left at (x, y). Engraved: every drawn pixel that is not of
// the button face or highlight colour is drawn in the highlight colour one pixel down and
// right, then in the shadow colour in place.
void KDrawPicture(CDC* pDC, const SCtlPicture& picture, int x, int y, bool bEngraved);

// Control bitmaps by resource id: the application registers the pictures its controls show.
void KSetControlBitmap(UINT nId, const SCtlPicture& picture);
// Registers how the picture of the id is made: the maker runs once, at the first
// KFindControlBitmap of the id, so that pictures no control shows yet cost nothing. A maker
// that fails leaves the id without a picture. An id that has its picture already keeps it
// (controls may hold it); KSetControlBitmap of the id replaces the maker.
void KSetControlBitmapMaker(UINT nId, std::function<bool(SCtlPicture&)> make);
// Null when none is registered under the id (or its maker failed).
const SCtlPicture* KFindControlBitmap(UINT nId);

// The text cut to at most nMaxBytes bytes at a UTF-8 character boundary, so that no character
// is split.
std::string KCutUtf8(const std::string& strText, size_t nMaxBytes);

// Draws a packed DIB block (header, colour table, pixels) into the rectangle, stretched to it;
// false when the block holds no whole bitmap.
bool KDrawPackedDib(CDC* pDC, HGLOBAL hDib, const RECT& rc);
