#pragma once
// A top-down 32-bit device-independent bitmap in one memory-manager block: the surface a
// software device context draws into. A pixel is one DWORD 0x00RRGGBB (blue, green, red and an
// unused byte in memory); drawing leaves the unused byte alone.

#include "platform/BitmapInfo.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class CDib32 {
 public:
  CDib32() = default;
  ~CDib32();
  CDib32(const CDib32&) = delete;
  CDib32& operator=(const CDib32&) = delete;

  // Replaces the pixels by a zero (black) bitmap of the given size. 0; 101 for a size that is
  // not positive or whose pixels exceed 4 GB; 102 when the block cannot be allocated (the
  // bitmap is then empty).
  int Create(int nWidth, int nHeight);
  void Destroy();

  int GetWidth() const { return m_header.biWidth; }
  // Positive, although the header stores the height negated for top-down rows.
  int GetHeight() const { return -m_header.biHeight; }
  bool IsEmpty() const { return m_pBits == nullptr; }
  const BITMAPINFOHEADER& GetHeader() const { return m_header; }

  // Row y from the top; null outside the bitmap.
  DWORD* GetRow(int y);
  const DWORD* GetRow(int y) const;
  DWORD* GetBits() { return m_pBits; }
  const DWORD* GetBits() const { return m_pBits; }

  // The pixel as 0x00BBGGRR; CLR_INVALID outside the bitmap.
  COLORREF GetPixel(int x, int y) const;
  void Fill(COLORREF cr);

  // The pixel word of a colour and back.
  static DWORD PixelFromColor(COLORREF cr);
  static COLORREF ColorFromPixel(DWORD dw);

 private:
  BITMAPINFOHEADER m_header{sizeof(BITMAPINFOHEADER), 0, 0, 1, 32, 0, 0, 0, 0, 0, 0};
  HGLOBAL m_hBits = nullptr;
  DWORD* m_pBits = nullptr;  // locked for the bitmap's lifetime
};
