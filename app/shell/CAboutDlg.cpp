/*
 * Shows a picture as the whole dialog, with version texts and two buttons on top. OnCreate loads
 * or makes the art, and OnInitDialog then sizes the dialog from it and moves the buttons to
 * positions read from the string table. Painting is split: CAboutPicture draws the art and texts,
 * while the buttons' faces come from the WM_DRAWITEM handler.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/CSysInfo.h"
#include "app/shell/SvgArt.h"
#include "platform/StringTable.h"
#include "platform/dc/CGdiObject.h"
#include "platform/files/KDataFolder.h"
#include "platform/fonts/LogFont.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/DialogControls.h"

#include <cstdio>

namespace {

constexpr int kArtWidth = 511;
constexpr int kArtHeight = 385;
constexpr COLORREF kTextGrey = RGB(192, 192, 192);

// "x y ..." of a string; false when it does not start with two numbers.
bool ReadPoint(UINT nId, POINT& pt) {
  int x = 0, y = 0;
  // Both numbers must convert; otherwise pt is left untouched and the caller skips the move.
  if (std::sscanf(KLoadString(nId).c_str(), "%d %d", &x, &y) != 2) return false;
  pt = POINT{x, y};
  return true;
}

}  // namespace

// Right-aligns one line in a box given as four numbers in a string: with a right edge of 300 and a
// text 80 wide, drawing starts at x 220. The bottom number must be present but does not affect the
// position. An unreadable box or a failed font draws nothing.
void KDrawVersionText(CDC& dc, const std::string& strText, UINT nBoxId, int nHeight) {
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  if (std::sscanf(KLoadString(nBoxId).c_str(), "%d %d %d %d", &nLeft, &nTop, &nRight, &nBottom) != 4) return;
  LOGFONTA logFont{};
  logFont.lfHeight = nHeight;
  logFont.lfWeight = 400;
  logFont.lfPitchAndFamily = FF_SWISS;
  CFont font;
  if (!font.CreateFontIndirect(&logFont)) return;
  CFont* pOldFont = dc.SelectObject(&font);
  dc.SetTextColor(kTextGrey);
  dc.SetBkMode(TRANSPARENT);
  const SIZE size = dc.GetOutputTextExtent(strText.c_str(), static_cast<int>(strText.size()));
  dc.TextOut(nRight - size.cx, nTop, strText.c_str(), static_cast<int>(strText.size()));
  // The font is a local, so it must leave the context before it is destroyed.
  dc.SelectObject(pOldFont);
}

void CAboutPicture::OnPaint() {
  CPaintDC dc(this);
  // The art goes first, since it would cover the texts.
  if (!m_art.IsEmpty())
    dc.SetDIBitsToDevice(0, 0, m_art.GetWidth(), m_art.GetHeight(), 0, 0, m_art.GetBits(), &m_art.GetHeader());
  KDrawVersionText(dc, KLoadString(15018) + " 1.02", 20255, 24);
  KDrawVersionText(dc, m_strVersion, 20256, 14);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
  ON_BN_CLICKED(IDC_ABOUT_SYSINFO, OnSystemInfo)
END_MESSAGE_MAP()

int CAboutDlg::OnCreate() {
  // When the art cannot be rendered, a picture of fixed size takes its place, so the later size
  // calculations still have a width and height.
  if (!KRenderSvgArt(KGetDataFolder() + "about.svg", m_picture.m_art)) m_picture.m_art.Create(kArtWidth, kArtHeight);
  m_picture.m_strVersion = "1.02";
  const RECT rc{0, 0, m_picture.m_art.GetWidth(), m_picture.m_art.GetHeight()};
  m_picture.Create(this, rc, 0xFFFF, "");
  return CDialog::OnCreate();
}

BOOL CAboutDlg::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  // The dialog takes the picture's size, centred over its owner.
  const int nWidth = m_picture.m_art.GetWidth();
  const int nHeight = m_picture.m_art.GetHeight();
  RECT rcOwner;
  if (m_pOwner)
    m_pOwner->GetWindowRect(&rcOwner);
  else
    GetWindowRect(&rcOwner);
  // An owner from 100 to 900 and a picture 511 wide give (1000 - 511) / 2 = 244.
  const int x = (rcOwner.left + rcOwner.right - nWidth) / 2;
  const int y = (rcOwner.top + rcOwner.bottom - nHeight) / 2;
  MoveWindow(RECT{x, y, x + nWidth, y + nHeight});
  // The buttons keep their size and go to the places the string table gives.
  const struct {
    UINT nButton;
    UINT nPlace;
  } buttons[] = {{IDOK, 20251}, {IDC_ABOUT_SYSINFO, 20252}};
  for (const auto& b : buttons) {
    CWnd* pButton = GetDlgItem(b.nButton);
    POINT pt;
    // A missing button or unreadable place is skipped, and the button keeps its template position.
    if (!pButton || !ReadPoint(b.nPlace, pt)) continue;
    RECT rc;
    pButton->GetWindowRect(&rc);
    pButton->MoveWindow(RECT{pt.x, pt.y, pt.x + rc.right - rc.left, pt.y + rc.bottom - rc.top});
  }
  m_picture.Invalidate();
  return bFocus;
}

// The two buttons: a dark face with a light edge and their caption, lighter while pressed.
LRESULT CAboutDlg::OnDrawItem(WPARAM /*wParam*/, LPARAM lParam) {
  const auto* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!pDraw || !pDraw->hDC || (pDraw->CtlID != IDOK && pDraw->CtlID != IDC_ABOUT_SYSINFO)) return FALSE;
  CDC& dc = *pDraw->hDC;
  const bool bPressed = (pDraw->itemState & ODS_SELECTED) != 0;
  dc.FillSolidRect(&pDraw->rcItem, bPressed ? RGB(0x3a, 0x6a, 0x9a) : RGB(0x12, 0x3a, 0x5c));
  dc.Draw3dRect(&pDraw->rcItem, kTextGrey, RGB(0x06, 0x12, 0x1f));
  const char* pszText = pDraw->CtlID == IDOK ? "OK" : "System Info";
  // The item's device context comes without a font: the caption brings its own, made once
  // (the context may keep it selected).
  static CFont s_font;
  if (!s_font.IsCreated()) {
    LOGFONTA lf{};
    lf.lfHeight = 12;
    lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    s_font.CreateFontIndirect(&lf);
  }
  CFont* pOldFont = dc.SelectObject(&s_font);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  const int nLength = static_cast<int>(std::char_traits<char>::length(pszText));
  const SIZE size = dc.GetOutputTextExtent(pszText, nLength);
  const RECT& rc = pDraw->rcItem;
  dc.TextOut((rc.left + rc.right - size.cx) / 2, (rc.top + rc.bottom - size.cy) / 2, pszText, nLength);
  if (pOldFont) dc.SelectObject(pOldFont);
  // The focus frame lies 2 pixels inside: an 80 wide button gets a 76 wide frame.
  if (pDraw->itemState & ODS_FOCUS) dc.Draw3dRect(rc.left + 2, rc.top + 2, rc.right - rc.left - 4, rc.bottom - rc.top - 4, kTextGrey, kTextGrey);
  return TRUE;
}

// Runs modally over this dialog, so the local object outlives its window.
void CAboutDlg::OnSystemInfo() {
  CSysInfo dialog(this);
  dialog.DoModal();
}
