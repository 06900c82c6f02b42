// The preview window, which asks its parent to draw it, and the palette of a packed DIB.

#include <gtest/gtest.h>

#include <cstring>

#include "app/paint/CPreview.h"
#include "platform/BitmapInfo.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace PreviewTest_cpp {

namespace {

// Counts the paint requests of its preview.
class CPreviewParent : public CWnd {
 public:
  int m_nPreviewPaints = 0;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    // The request is answered here without the base class and nothing is drawn, so the counter is
    // its only effect.
    if (nMsg == WM_PREVIEW_PAINT) {
      ++m_nPreviewPaints;
      return 0;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
  }
};

// Builds a packed DIB of a header and a colour table, with no pixels. The table's size is given
// apart from the bit depth and used count, so a header can promise more colours than the block
// holds. The caller frees the handle.
HGLOBAL MakeDib(WORD nBits, DWORD nUsed, int nTableBytes) {
  const std::uint32_t nSize = sizeof(BITMAPINFOHEADER) + static_cast<std::uint32_t>(nTableBytes);
  HGLOBAL h = KML_GlobalAlloc(GHND, nSize, __FILE__, __LINE__);
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = nBits;
  header.biClrUsed = nUsed;
  std::memcpy(p, &header, sizeof header);
  // Entry k gets blue k, green 100 and red 200 + k, cut to a byte. The fourth byte keeps the zero
  // that GHND gave it.
  for (int i = 0; i + 3 < nTableBytes; i += 4) {
    p[sizeof header + i] = static_cast<std::uint8_t>(i / 4);          // blue
    p[sizeof header + i + 1] = 100;                                    // green
    p[sizeof header + i + 2] = static_cast<std::uint8_t>(200 + i / 4);  // red
  }
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  return h;
}

// A used count of 0 means the full 2, 16 or 256 colours, and a larger count than the depth allows
// is capped, as 40 becomes 16 at 4 bits. Depths of 24 and 32 give an empty palette rather than
// none. At 8 bits the table needs 1024 bytes, so 1020 is refused.
TEST(DibPaletteTest, CountsColoursByBitsAndUsedCount) {
  const struct {
    WORD nBits;
    DWORD nUsed;
    int nTableBytes;
    int nEntries;  // -1: no palette
  } cases[] = {
      {24, 0, 0, 0}, {32, 7, 0, 0}, {8, 0, 1024, 256}, {4, 5, 64, 5}, {4, 40, 64, 16}, {1, 0, 8, 2},
      {8, 0, 1020, -1},  // the table runs past the block
      {4, 0, 0, -1},
  };
  for (const auto& c : cases) {
    HGLOBAL h = MakeDib(c.nBits, c.nUsed, c.nTableBytes);
    std::unique_ptr<SLogPalette> palette = BuildLogPaletteFromDIB(h);
    std::unique_ptr<CPalette> gdi = PaletteFromDIB(h);
    if (c.nEntries < 0) {
      EXPECT_FALSE(palette) << c.nBits << "/" << c.nUsed;
      EXPECT_FALSE(gdi);
    } else {
      ASSERT_TRUE(palette) << c.nBits << "/" << c.nUsed;
      EXPECT_EQ(0x300, palette->palVersion);
      EXPECT_EQ(static_cast<size_t>(c.nEntries), palette->entries.size()) << c.nBits << "/" << c.nUsed;
      ASSERT_TRUE(gdi);
      EXPECT_EQ(c.nEntries, gdi->GetEntryCount());
    }
    // Both builders must release their lock on the block, also when they refuse it.
    EXPECT_EQ(0, KML_GetLockCount(h));
    KML_GlobalFree(h, __FILE__, __LINE__);
  }
  HGLOBAL h = MakeDib(4, 3, 12);
  std::unique_ptr<SLogPalette> palette = BuildLogPaletteFromDIB(h);
  ASSERT_TRUE(palette);
  // Entry 2 starts 8 bytes into the table, which holds 2, 100, 202 there. The table stores blue
  // first, so red and blue change places.
  EXPECT_EQ(202, palette->entries[2].peRed);
  EXPECT_EQ(100, palette->entries[2].peGreen);
  EXPECT_EQ(2, palette->entries[2].peBlue);
  EXPECT_EQ(0, palette->entries[2].peFlags);
  KML_GlobalFree(h, __FILE__, __LINE__);
  EXPECT_FALSE(BuildLogPaletteFromDIB(nullptr));
}

TEST(PreviewWindowTest, EnabledAgainItAsksItsParentToPaintAtOnce) {
  CHeadlessHost host;
  // The message queue outlives a single test, so it is emptied at both ends to keep stray messages
  // from being counted.
  KResetMessageQueue();
  CPreviewParent parent;
  ASSERT_TRUE(parent.Create(nullptr, RECT{100, 100, 400, 300}, 1, "", EPeerKind::kTopLevel));
  CWnd placeholder;
  ASSERT_TRUE(placeholder.Create(&parent, RECT{10, 10, 70, 32}, 1250, ""));
  CPreview preview;
  // The preview takes the place of the control with this ID, so the placeholder must exist first.
  ASSERT_TRUE(preview.CreateOverDlgItem(1250, &parent));
  parent.ShowWindow(SW_SHOW);
  preview.UpdateWindow();
  // Drops the requests caused by showing the window.
  parent.m_nPreviewPaints = 0;
  preview.EnableWindow(FALSE);
  EXPECT_EQ(0, parent.m_nPreviewPaints);
  preview.EnableWindow(TRUE);
  // No UpdateWindow comes between, so enabling must paint by itself.
  EXPECT_EQ(1, parent.m_nPreviewPaints);
  preview.Invalidate();
  preview.UpdateWindow();
  EXPECT_EQ(2, parent.m_nPreviewPaints);
  parent.DestroyWindow();
  KResetMessageQueue();
}

}  // namespace

}  // namespace PreviewTest_cpp
