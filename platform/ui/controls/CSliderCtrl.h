#pragma once
// The slider (track bar): a thumb on a horizontal or vertical track over a range of integer
// positions. The toolkit shows it natively; the model keeps the range and the position. The
// parent hears every move the user makes as WM_HSCROLL or WM_VSCROLL (the code in the low word
// of wParam, the position in the high word, the slider in lParam): TB_THUMBTRACK while the
// thumb is dragged, TB_THUMBPOSITION when it is let go, the line, page and end codes for keys
// and clicks on the track, and TB_ENDTRACK once the move is over (at the button's release for
// a drag). Positions set by the program are told to nobody.

#include "platform/ui/core/CWnd.h"

// The codes the parent hears.
enum : UINT {
  TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4,
  TB_THUMBTRACK = 5, TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8,
};
// Slider styles (the low word of the window style).
enum : DWORD { TBS_HORZ = 0x0, TBS_VERT = 0x2, TBS_AUTOTICKS = 0x1, TBS_NOTICKS = 0x10 };

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }
  // dwStyle holds the window styles and the TBS_ ones.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Takes the place of the parent's item nID (its rectangle, shown and enabled state) with the
  // slider styles given. FALSE when there is no such item.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent, DWORD dwSliderStyle);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent) override { return SubclassDlgItem(nID, pParent, TBS_HORZ); }

  bool IsVertical() const { return (m_dwSliderStyle & TBS_VERT) != 0; }
  DWORD GetSliderStyle() const { return m_dwSliderStyle; }
  // The range; a reversed one is put in order. The position is kept inside it.
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SetRange(nMin, m_nMax, bRedraw); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SetRange(m_nMin, nMax, bRedraw); }
  void GetRange(int& nMin, int& nMax) const { nMin = m_nMin; nMax = m_nMax; }
  int GetRangeMin() const { return m_nMin; }
  int GetRangeMax() const { return m_nMax; }
  // Clamped to the range.
  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  // The steps of the line and page codes (keys and track clicks); answers the old one.
  int SetLineSize(int nSize);
  int GetLineSize() const { return m_nLineSize; }
  int SetPageSize(int nSize);
  int GetPageSize() const { return m_nPageSize; }

  // The user moved the thumb (the peer calls this): the position, clamped, becomes the
  // slider's and the parent hears the code. TB_ENDTRACK keeps the position.
  void OnUserScroll(UINT nCode, int nPos);

 private:
  void Notify(UINT nCode);
  DWORD m_dwSliderStyle = TBS_HORZ;
  int m_nMin = 0, m_nMax = 100, m_nPos = 0;
  int m_nLineSize = 1, m_nPageSize = 20;
};

class CDataExchange;
// The slider nIDC's position and the value, either way.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
