#pragma once
// A self-drawn popup showing a picture (a packed device-independent bitmap) over a caption,
// in the tooltip colours, placed beside the pointer on the monitor nearest to it.

#include <string>
#include <vector>

#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CWnd.h"

class CDibToolTip : public CWnd {
  DECLARE_DYNAMIC(CDibToolTip)
 public:
  // Room around the picture, and below the pointer.
  static constexpr int kMargin = 9;      // the picture's width plus this is the popup's
  static constexpr int kBelowCursor = 19;
  static constexpr int kAboveCursor = 93;

  ~CDibToolTip() override;
  // The hidden popup, owned by pOwner.
  BOOL Create(CWnd* pOwner);
  using CWnd::Create;

  // Takes the packed bitmap (null: none) and frees the one held before.
  void SetDibHandle(HGLOBAL hDib);
  HGLOBAL GetDibHandle() const { return m_hDib; }
  void SetString(const std::string& strText) { m_strText = strText; }
  const std::string& GetString() const { return m_strText; }

  // Where the popup of a picture of cxPicture x cyPicture goes for the cursor (screen
  // pixels): below it, or above when it would pass the monitor's bottom; never past the
  // monitor's right edge. The monitor is the one nearest to the cursor.
  static RECT PlaceNear(POINT ptCursor, SIZE sizePicture, int nTextHeight, const std::vector<RECT>& monitors);
  // Measures the caption, places the popup near the cursor on the host's monitors and shows
  // it on top without taking the focus.
  void ShowNear(POINT ptCursor);
  void Hide();

 protected:
  void OnPaint() override;

 private:
  SIZE PictureSize() const;
  CWnd* m_pOwner = nullptr;
  HGLOBAL m_hDib = nullptr;
  std::string m_strText;
};
