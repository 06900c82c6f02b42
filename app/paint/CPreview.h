#pragma once
// The preview window of the tools' option dialogs, and the palette of a packed DIB's colour
// table.
//
// CPreview is a child window whose picture its parent draws: after each paint it sends the
// parent WM_PREVIEW_PAINT (both parameters 0), and the parent draws the preview into it through
// a device context of its own. Enabled again, it repaints at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CWnd.h"

enum : UINT { WM_PREVIEW_PAINT = 0x5B1 };  // WM_USER + 433

class CPreview : public CWnd {
  DECLARE_DYNAMIC(CPreview)
 public:
  // Takes the place of the parent's item nID (its rectangle, id and tab place); FALSE when
  // there is no such item.
  BOOL CreateOverDlgItem(UINT nID, CWnd* pParent) { return SubclassDlgItem(nID, pParent); }

 protected:
  void OnPaint() override;
  void OnEnable(BOOL bEnable) override;
};

// One colour of a palette.
struct SPaletteEntry {
  std::uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};

// A logical palette: version 0x300 and its colours.
struct SLogPalette {
  std::uint16_t palVersion = 0x300;
  std::vector<SPaletteEntry> entries;
};

// The palette of a packed DIB (header, colour table, pixels): no colours for 9 bits a pixel or
// more; else the used-colour count, at most 2 to the bit count, or 2 to the bit count when the
// count is 0. Null for a bad handle, a header that is not there, or a colour table that runs
// past the block.
std::unique_ptr<SLogPalette> BuildLogPaletteFromDIB(HGLOBAL hDib);

// A palette made from a DIB, owned by the caller.
class CPalette {
 public:
  explicit CPalette(SLogPalette palette) : m_palette(std::move(palette)) {}
  int GetEntryCount() const { return static_cast<int>(m_palette.entries.size()); }
  const SLogPalette& GetLogPalette() const { return m_palette; }

 private:
  SLogPalette m_palette;
};

// Null when BuildLogPaletteFromDIB gives nothing.
std::unique_ptr<CPalette> PaletteFromDIB(HGLOBAL hDib);
