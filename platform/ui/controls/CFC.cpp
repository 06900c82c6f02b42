/*
 * Draws a sunken colour well, lets the user change its paint and reports the change to the parent.
 * Clicks, Space and Return all go through one edit path: the shown style's editor runs, and only
 * when it answers true is the well redrawn and WM_COMMAND sent. The solid style's editor runs a
 * popup of swatches below the well and turns to the host's colour dialog for any other colour.
 * Styles must be registered before there is anything to show or edit, and the well keeps bare
 * pointers to them, so they must stay alive while it uses them.
 */
#include "platform/ui/controls/CFC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/KeyState.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlPopup.h"
#include "platform/ui/core/PopupAnchor.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CFC, CWnd)

namespace {

// The 24 colours of the popup, six to a row.
constexpr COLORREF kPalette[24] = {
    RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(128, 128, 128), RGB(192, 192, 192), RGB(224, 224, 224), RGB(255, 255, 255),
    RGB(128, 0, 0),     RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(128, 128, 0),   RGB(255, 255, 128),
    RGB(0, 128, 0),     RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(128, 255, 128), RGB(128, 255, 255),
    RGB(0, 0, 128),     RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255),   RGB(128, 128, 255), RGB(255, 128, 192),
};
// Client pixels. From one cell to the next is kCell + kGap = 20.
constexpr int kColumns = 6, kRows = 4, kCell = 18, kGap = 2, kMargin = 4, kOtherHeight = 22;
// These share one int with the palette indices 0 to 23: kOther follows the last swatch, and the
// negative values can't be mistaken for a cell.
constexpr int kOther = 24, kCancelled = -1, kPending = -2;

// The popup of the solid style: a grid of 24 swatches and an "Other..." row below. It holds
// the capture while open; a click outside it or Escape cancels. The keyboard's cell, framed,
// starts at the current colour: the arrow keys, Home and End move it ("Other..." below the last
// row), Return or Space chooses it.
class CColorPopup : public CWnd {
 public:
  // A current colour that is not in the palette leaves m_nHot at -1: no cell is framed, and Return
  // or Space does nothing until a key has moved to a cell.
  explicit CColorPopup(COLORREF crCurrent) : m_crCurrent(crCurrent) {
    for (int i = 0; i < 24 && m_nHot < 0; ++i)
      if (kPalette[i] == crCurrent) m_nHot = i;
  }

  // The cell index chosen, kOther, or kCancelled.
  int Run(CWnd* pAnchor) {
    RECT rcAnchor;
    pAnchor->GetClientRect(&rcAnchor);
    POINT pt{0, rcAnchor.bottom};
    pAnchor->ClientToScreen(&pt);
    // The last column has no gap after it, hence the final - kGap: 2 * 4 + 6 * 20 - 2 = 126 wide.
    // The height is 2 * 4 + 4 * 20 + 22 = 110.
    const int cx = 2 * kMargin + kColumns * (kCell + kGap) - kGap;
    const int cy = 2 * kMargin + kRows * (kCell + kGap) + kOtherHeight;
    KSetPopupAnchor(this, pAnchor);
    if (!Create(nullptr, RECT{pt.x, pt.y, pt.x + cx, pt.y + cy}, 0, "", EPeerKind::kPopup)) return kCancelled;
    // The handlers don't close the popup themselves; they only set m_nResult, and this condition
    // ends the loop once it is no longer kPending.
    KRunPopup(this, [](CWnd* p) { return static_cast<CColorPopup*>(p)->m_nResult != kPending; });
    return m_nResult == kPending ? kCancelled : m_nResult;
  }

  // Painting and hit testing both take their rectangles from here, so what is drawn is what can be
  // clicked. Cell 8 is column 2, row 1: x = 4 + 2 * 20 = 44, y = 4 + 20 = 24, giving (44, 24, 62,
  // 42). kOther spans all the columns below the swatches, from (4, 84) to (122, 104).
  static RECT CellRect(int nCell) {
    if (nCell == kOther) {
      const int nTop = kMargin + kRows * (kCell + kGap);
      return RECT{kMargin, nTop, kMargin + kColumns * (kCell + kGap) - kGap, nTop + kOtherHeight - 2};
    }
    const int x = kMargin + (nCell % kColumns) * (kCell + kGap), y = kMargin + (nCell / kColumns) * (kCell + kGap);
    return RECT{x, y, x + kCell, y + kCell};
  }

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    for (int i = 0; i < 24; ++i) {
      RECT rcCell = CellRect(i);
      const bool bCurrent = kPalette[i] == m_crCurrent;
      dc.Draw3dRect(&rcCell, bCurrent ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW),
                    bCurrent ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNHIGHLIGHT));
      // Shrunk by one pixel so that the fill keeps the border just drawn.
      InflateRect(&rcCell, -1, -1);
      dc.FillSolidRect(&rcCell, kPalette[i]);
    }
    const RECT rcOther = CellRect(kOther);
    dc.Draw3dRect(&rcOther, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    KDrawTextCentred(&dc, "Other...", rcOther, GetSysColor(COLOR_BTNTEXT));
    if (m_nHot >= 0) {
      RECT rcHot = CellRect(m_nHot);
      // One pixel outside the cell, in the gap, so the frame doesn't cover the border that marks
      // the current colour.
      InflateRect(&rcHot, 1, 1);
      dc.Draw3dRect(&rcHot, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
    }
  }
  void OnLButtonDown(UINT /*nFlags*/, POINT pt) override {
    RECT rcClient;
    GetClientRect(&rcClient);
    // With the capture held, presses outside the popup arrive here too, with points outside the
    // client area.
    if (!PtInRect(&rcClient, pt)) {
      m_nResult = kCancelled;
      return;
    }
    // Runs up to and including kOther. A press on a gap or margin matches no cell and leaves the
    // popup open.
    for (int i = 0; i <= kOther; ++i) {
      const RECT rc = CellRect(i);
      if (PtInRect(&rc, pt)) {
        m_nResult = i;
        return;
      }
    }
  }
  void OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) override {
    if (nChar == VK_ESCAPE) {
      m_nResult = kCancelled;
    } else if (nChar == VK_RETURN || nChar == VK_SPACE) {
      if (m_nHot >= 0) m_nResult = m_nHot;
    } else if (const int nHot = KMoveGridCell(m_nHot, nChar, kColumns, kOther + 1); nHot != m_nHot) {
      m_nHot = nHot;
      Invalidate();
    }
  }
  void OnCaptureChanged(CWnd* /*pWnd*/) override {
    // Only a pending popup is cancelled, so a choice already made survives losing the capture
    // afterwards.
    if (m_nResult == kPending) m_nResult = kCancelled;
  }

 private:
  COLORREF m_crCurrent;
  int m_nResult = kPending;
  int m_nHot = -1;  // the keyboard's cell
};

}  // namespace

// The well
// =============================================================================================

BOOL CFC::Create(CWnd* pParent, const RECT& rect, UINT nID) {
  return CWnd::Create(pParent, rect, nID, "", EPeerKind::kSelfPainted);
}

// Styles keep the order of registration, and m_nCurrent is an index into that order. Null is
// refused here, which lets the rest of the code take a current index to mean a usable style. If
// two styles share an id, SelectStyle finds the first.
void CFC::Register(int nStyleId, CFCStyle* pStyle, UINT nTipId) {
  if (!pStyle) return;
  m_styles.push_back({nStyleId, pStyle, nTipId});
  pStyle->Attach(this);
  if (m_nCurrent < 0) m_nCurrent = 0;
  Invalidate();
}

BOOL CFC::SelectStyle(int nStyleId) {
  for (size_t i = 0; i < m_styles.size(); ++i) {
    if (m_styles[i].nId == nStyleId) {
      m_nCurrent = static_cast<int>(i);
      Invalidate();
      return TRUE;
    }
  }
  return FALSE;
}

void CFC::LoadSettings(const char* pszSection, int nStyleId) {
  if (!pszSection || !*pszSection) return;
  for (const SEntry& entry : m_styles)
    if (nStyleId == -1 || entry.nId == nStyleId) entry.pStyle->LoadSettings(pszSection);
  // The shown style's own id is the default, so a profile without "Style" changes nothing. A
  // stored id that no style is registered under makes SelectStyle answer FALSE and also keeps the
  // selection.
  if (CWinApp* pApp = AfxGetApp(); pApp && m_nCurrent >= 0)
    SelectStyle(pApp->GetProfileInt(pszSection, "Style", m_styles[m_nCurrent].nId));
  Invalidate();
}

void CFC::SaveSettings(const char* pszSection, int nStyleId) {
  if (!pszSection || !*pszSection) return;
  for (const SEntry& entry : m_styles)
    if (nStyleId == -1 || entry.nId == nStyleId) entry.pStyle->SaveSettings(pszSection);
  if (CWinApp* pApp = AfxGetApp(); pApp && m_nCurrent >= 0) pApp->WriteProfileInt(pszSection, "Style", m_styles[m_nCurrent].nId);
}

void CFC::SetData(COLORREF cr) {
  if (CFCStyle* pStyle = GetStyle()) pStyle->SetData(&cr);
  Invalidate();
}

// Answers 0 (black) when there is no style or when the style writes no record, as with
// CFCStyleCustom.
COLORREF CFC::GetData() const {
  COLORREF cr = 0;
  if (CFCStyle* pStyle = GetStyle()) pStyle->GetData(&cr);
  return cr;
}

// The constructor and destructor are defined here because the header only forward-declares
// CToolTipCtrl, and unique_ptr needs the complete type to delete it.
CFC::CFC() = default;

CFC::~CFC() {
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
}

void CFC::EnableToolTips(BOOL bEnable) {
  m_bToolTips = bEnable != FALSE;
  // The tooltip is made once, on the first enabling call while the well has a window; later calls
  // only switch it on or off. Its text is a callback, so WindowProc is asked each time and the tip
  // follows the current paint.
  if (m_bToolTips && !m_pToolTip && m_hWnd) {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    RECT rc;
    GetClientRect(&rc);
    if (m_pToolTip->Create(this)) m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rc, 1);
  }
  if (m_pToolTip) m_pToolTip->Activate(bEnable);
}

BOOL CFC::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// The tooltip asks the well for its text.
LRESULT CFC::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_NEEDTEXT) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
    const std::string strText = GetToolTipText();
    // Cut to the fixed buffer, keeping one byte for the terminator.
    const size_t nLength = std::min(strText.size(), sizeof pInfo->szText - 1);
    std::memcpy(pInfo->szText, strText.c_str(), nLength);
    pInfo->szText[nLength] = '\0';
    return 1;
  }
  // Makes the dialog code treat the well as a push button that is not the default one.
  if (nMsg == WM_GETDLGCODE) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return CWnd::WindowProc(nMsg, wParam, lParam);
}

std::string CFC::GetToolTipText() const {
  CFCStyle* pStyle = GetStyle();
  if (!m_bToolTips || !pStyle) return {};
  std::string strText = pStyle->GetDescription();
  // A non-null style implies m_nCurrent >= 0, so the index is valid here.
  if (strText.empty()) strText = KLoadString(m_styles[m_nCurrent].nTipId);
  return strText;
}

// False means no style, a dismissed editor or an unchanged paint, and then nothing is sent. The
// style holds its new paint before the message goes out, so the parent can call GetData while
// handling it.
bool CFC::Edit(bool bAlternate) {
  CFCStyle* pStyle = GetStyle();
  if (!pStyle) return false;
  if (!(bAlternate ? pStyle->EditStyleAlternate() : pStyle->EditStyle())) return false;
  Invalidate();
  if (m_hWnd && GetParent()) GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0), reinterpret_cast<LPARAM>(this));
  return true;
}

void CFC::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  InflateRect(&rc, -1, -1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
  InflateRect(&rc, -1, -1);
  // Two one-pixel frames are drawn by now, so the style gets the well less 2 pixels on each side:
  // 36 x 16 of a 40 x 20 well.
  if (CFCStyle* pStyle = GetStyle()) pStyle->Draw(&dc, rc);
  else dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // CWnd:: is needed because CFC::GetStyle hides the window-style getter and answers the paint
  // style instead.
  if ((CWnd::GetStyle() & WS_TABSTOP) && ::GetFocus() == this) {
    // A black and a white ring, seen on any colour.
    dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    InflateRect(&rc, -1, -1);
    dc.Draw3dRect(&rc, RGB(255, 255, 255), RGB(255, 255, 255));
  }
}

void CFC::OnLButtonDown(UINT /*nFlags*/, POINT /*pt*/) { Edit(false); }

void CFC::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar == VK_SPACE || nChar == VK_RETURN) && IsWindowEnabled()) Edit(false);
  else CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFC::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  Invalidate();
}

void CFC::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate();
}
void CFC::OnRButtonDown(UINT /*nFlags*/, POINT /*pt*/) { Edit(true); }

// The solid style
// =============================================================================================

const COLORREF* CFCStyleSolid24::GetPaletteColors() { return kPalette; }

void CFCStyleSolid24::LoadSettings(std::string strSection) {
  // The present colour is the default, so it stays when the profile has none.
  if (CWinApp* pApp = AfxGetApp())
    m_cr = static_cast<COLORREF>(pApp->GetProfileInt(strSection.c_str(), "Color", static_cast<int>(m_cr)));
}

void CFCStyleSolid24::SaveSettings(std::string strSection) {
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(strSection.c_str(), "Color", static_cast<int>(m_cr));
}

void CFCStyleSolid24::Draw(CDC* pDC, const RECT& rc) { pDC->FillSolidRect(&rc, m_cr); }

// Picking the colour already set answers false, so the parent hears only of real changes.
bool CFCStyleSolid24::EditStyle() {
  if (!m_pControl || !m_pControl->m_hWnd) return false;
  CColorPopup popup(m_cr);
  const int nChoice = popup.Run(m_pControl);
  if (nChoice == kOther) return ChooseOther();
  if (nChoice < 0 || kPalette[nChoice] == m_cr) return false;
  m_cr = kPalette[nChoice];
  return true;
}

bool CFCStyleSolid24::EditStyleAlternate() { return ChooseOther(); }

// The dialog works on a copy, so m_cr is untouched unless the host reports a choice. No host, a
// cancel and the same colour all answer false.
bool CFCStyleSolid24::ChooseOther() {
  VUiHost* pHost = KGetUiHost();
  COLORREF cr = m_cr;
  if (!pHost || !pHost->ChooseColor(m_pControl, &cr) || cr == m_cr) return false;
  m_cr = cr;
  return true;
}

std::string CFCStyleSolid24::GetDescription() {
  char sz[40];
  // The longest text, "RGB(255, 255, 255)", is 18 characters and fits. It is never empty, so a
  // well showing this style doesn't fall back to the registered string.
  std::snprintf(sz, sizeof sz, "RGB(%d, %d, %d)", GetRValue(m_cr), GetGValue(m_cr), GetBValue(m_cr));
  return sz;
}

void CFCStyleSolid24::GetData(void* pData) {
  if (pData) *static_cast<COLORREF*>(pData) = m_cr;
}

void CFCStyleSolid24::SetData(const void* pData) {
  if (pData) m_cr = *static_cast<const COLORREF*>(pData);
}

// The picture style
// =============================================================================================

void CFCStyleCustom::Draw(CDC* pDC, const RECT& rc) {
  // The face is filled first: it surrounds the picture, and is all that shows when no bitmap has
  // the id.
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // Centred by halving the spare room: a 16-pixel picture in 36 pixels starts 10 in. A larger
  // picture gets a negative offset and sticks out evenly on both sides.
  if (const SCtlPicture* pPicture = KFindControlBitmap(m_nBitmapId))
    KDrawPicture(pDC, *pPicture, rc.left + (rc.right - rc.left - pPicture->cx) / 2,
                 rc.top + (rc.bottom - rc.top - pPicture->cy) / 2, false);
}
