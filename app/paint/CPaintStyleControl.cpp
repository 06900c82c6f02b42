/*
 * Runs a paint picker built from a frame window and two owner-drawn child buttons. The buttons
 * hold no paint: they send private messages to the picker, whose WindowProc opens the kind menu,
 * starts an editor or draws the current style into the swatch. The menu and the swatch lead to the
 * same end: an optional edit, a redraw, then a notification to the parent. The style objects are
 * members that keep their data while another kind is current, and m_pCurrent points at one of
 * them, or is null for kind 0. The allowed mask must be in place before a kind is set, because
 * SetStyle filters by it.
 */
#include "app/paint/CPaintStyleControl.h"

#include <cstring>

#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/elements/VIVectorFillPattern.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"

IMPLEMENT_DYNAMIC(CPaintStyleControl, CWnd)

namespace {

constexpr UINT kTipNone = 1620, kTipInherit = 1619;

// One line of the kind menu. The kind bit is also the command id, so it must not be 0, which the
// menu returns when nothing is chosen.
struct SKindRow {
  int nKind;
  const char* pszMenu;
};
// The order here is the order in the menu.
constexpr SKindRow kKinds[] = {
    {kPaintNone, "&None"},
    {kPaintInherit, "&Inherit"},
    {kPaintSolid, "Solid &Color..."},
    {kPaintGradient, "&Gradient..."},
    {kPaintPattern, "&Pattern..."},
};

// The arrow glyph, five by five: a downward triangle over a bar.
constexpr const char* kGlyph[5] = {"#####", ".###.", "..#..", ".....", "#####"};

// Null gives an empty name, so a gradient or pattern style without an element gets no text from
// here.
std::string DisplayName(VIVectorObject* pElement) {
  if (!pElement) return {};
  CString strName;
  pElement->GetDisplayName(strName);
  return std::string(strName);
}

}  // namespace

// The arrow button
// =============================================================================================

void CPSCArrowButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
  CDC* pDC = pDrawItem->hDC;
  const RECT& rc = pDrawItem->rcItem;
  const bool bPushed = (pDrawItem->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // Swapping the light and the dark edge makes the raised button look pressed in.
  pDC->Draw3dRect(&rc, GetSysColor(bPushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                  GetSysColor(bPushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
  const bool bEnabled = (pDrawItem->itemState & ODS_DISABLED) == 0;
  const COLORREF crGlyph = GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // Centres the glyph and shifts it one pixel down and right while pushed. With a width of 11, (11
  // - 5) / 2 = 3, so it starts at left + 3, or left + 4 when pushed.
  const int x0 = rc.left + (rc.right - rc.left - 5) / 2 + (bPushed ? 1 : 0);
  const int y0 = rc.top + (rc.bottom - rc.top - 5) / 2 + (bPushed ? 1 : 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (kGlyph[y][x] == '#') pDC->FillSolidRect(x0 + x, y0 + y, 1, 1, crGlyph);
}

// The button stays pushed while the menu, run inside the message, is open.
void CPSCArrowButton::Press(UINT nButtonMessage) {
  if (!IsWindowEnabled()) return;
  SetState(TRUE);
  // Paints the pushed look now; the menu opens inside the SendMessage below, before an ordinary
  // repaint would get its turn.
  UpdateWindow();
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_PSC_ARROWBUTTON, nButtonMessage, 0);
  // The choice made in the menu notifies the owner, which may destroy the window, so the handle is
  // tested again.
  if (m_hWnd) SetState(FALSE);
}

void CPSCArrowButton::OnLButtonDown(UINT /*nFlags*/, POINT /*pt*/) { Press(WM_LBUTTONDOWN); }
void CPSCArrowButton::OnRButtonDown(UINT /*nFlags*/, POINT /*pt*/) { Press(WM_RBUTTONDOWN); }
void CPSCArrowButton::OnLButtonUp(UINT /*nFlags*/, POINT /*pt*/) { SetState(FALSE); }
void CPSCArrowButton::OnRButtonUp(UINT /*nFlags*/, POINT /*pt*/) { SetState(FALSE); }

// The arrow never keeps the focus: it goes on to the swatch.
void CPSCArrowButton::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (CWnd* pParent = GetParent())
    if (CWnd* pStyle = pParent->GetDlgItem(CPaintStyleControl::kStyleId)) pStyle->SetFocus();
}

LRESULT CPSCArrowButton::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // The middle button only shows the push: the picker takes WM_MBUTTONDOWN without opening the
  // menu.
  if (nMsg == WM_MBUTTONDOWN) {
    Press(WM_MBUTTONDOWN);
    return 0;
  }
  if (nMsg == WM_MBUTTONUP) {
    SetState(FALSE);
    return 0;
  }
  return CButton::WindowProc(nMsg, wParam, lParam);
}

// The style button
// =============================================================================================

void CPSCStyleButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
  // The picker draws through the pointer during this call. It must be a send and not a post, since
  // the draw structure is valid only until DrawItem returns.
  if (pDrawItem->itemState & ODS_DISABLED) pDrawItem->hDC->FillSolidRect(&pDrawItem->rcItem, GetSysColor(COLOR_BTNFACE));
  else if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_PSC_STYLEBUTTON, kPscPaintRequest, reinterpret_cast<LPARAM>(pDrawItem));
  // Comes after the paint, which would otherwise cover the dots.
  if (pDrawItem->itemState & ODS_FOCUS) {
    // A dotted rectangle one pixel inside the swatch.
    const RECT& rc = pDrawItem->rcItem;
    const COLORREF cr = GetSysColor(COLOR_BTNTEXT);
    // A step of 2 leaves every other pixel free: for a swatch from 0 to 20, x runs 1, 3, ... 17.
    // Right and bottom are exclusive, so the pixel one inside the edge is at bottom - 2 or right -
    // 2.
    for (int x = rc.left + 1; x < rc.right - 1; x += 2) {
      pDrawItem->hDC->FillSolidRect(x, rc.top + 1, 1, 1, cr);
      pDrawItem->hDC->FillSolidRect(x, rc.bottom - 2, 1, 1, cr);
    }
    for (int y = rc.top + 1; y < rc.bottom - 1; y += 2) {
      pDrawItem->hDC->FillSolidRect(rc.left + 1, y, 1, 1, cr);
      pDrawItem->hDC->FillSolidRect(rc.right - 2, y, 1, 1, cr);
    }
  }
}

void CPSCStyleButton::OnLButtonDown(UINT nFlags, POINT pt) {
  CButton::OnLButtonDown(nFlags, pt);
  // The editor takes the mouse; the button does not wait for a release that goes elsewhere.
  if (GetCapture() == this) ReleaseCapture();
  // The editor runs inside this call, so nothing of the button is touched after it.
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_PSC_STYLEBUTTON, WM_LBUTTONDOWN, 0);
}

void CPSCStyleButton::OnRButtonDown(UINT nFlags, POINT pt) {
  CButton::OnRButtonDown(nFlags, pt);
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_PSC_STYLEBUTTON, WM_RBUTTONDOWN, 0);
}

LRESULT CPSCStyleButton::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_MBUTTONDOWN) {
    if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_PSC_STYLEBUTTON, WM_MBUTTONDOWN, 0);
    return 0;
  }
  return CButton::WindowProc(nMsg, wParam, lParam);
}

// The picker
// =============================================================================================

CPaintStyleControl::CPaintStyleControl() {
  m_none.m_strName = "None";
  m_inherit.m_strName = "Inherit";
  m_solid.SetOwnerWindow(this);
}

CPaintStyleControl::~CPaintStyleControl() {
  // The picker owns the tooltip: its window is destroyed first, then the object behind it.
  if (m_pToolTip) {
    if (m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
    delete m_pToolTip;
  }
}

bool CPaintStyleControl::CreateOver(UINT nID, CWnd* pParent, int nAllowed) {
  // A picker can be attached once: after the subclassing below m_hWnd is set and a further call
  // returns false.
  if (!pParent || !pParent->GetDlgItem(nID) || m_hWnd) return false;
  // The placeholder's rectangle, id and place in the tab order.
  if (!SubclassDlgItem(nID, pParent)) return false;
  // The first argument is removed, the second added: a placeholder that was disabled, hidden or no
  // tab stop becomes a usable control.
  ModifyStyle(WS_DISABLED, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  RECT rcClient;
  GetClientRect(&rcClient);
  // The inset of 2 leaves room for the two rings DrawFrame draws. In a client area 60 wide the
  // arrow takes 47 to 58 and the swatch 2 to 46, with a gap of one pixel between them.
  RECT rcArrow = rcClient;
  InflateRect(&rcArrow, -2, -2);
  rcArrow.left = rcArrow.right - 11;
  if (!m_arrow.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcArrow, this, kArrowId)) return false;
  RECT rcStyle = rcClient;
  InflateRect(&rcStyle, -2, -2);
  rcStyle.right = rcArrow.left - 1;
  if (!m_styleButton.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rcStyle, this, kStyleId)) return false;
  m_none.m_nBitmapId = IDB_PAINT_NONE;
  m_inherit.m_nBitmapId = IDB_PAINT_INHERIT;
  SetAllowedStyles(nAllowed);
  return true;
}

bool CPaintStyleControl::CreateOverDlgItem(UINT nID, const char* pszSettingsName, int nAllowed, CWnd* pParent) {
  if (!CreateOver(nID, pParent, nAllowed)) return false;
  m_strSettings = pszSettingsName ? pszSettingsName : "";
  if (m_strSettings.empty()) return false;
  // Must follow CreateOver, which sets the mask: a stored gradient (8) under a mask of 7 gives 8 &
  // 7 = 0, and the swatch stays empty.
  LoadSettings(nullptr);
  EnableTips();
  return true;
}

bool CPaintStyleControl::CreateColorOverDlgItem(UINT nID, const char* pszSettingsName, bool bTyped, CWnd* pParent) {
  if (!CreateOver(nID, pParent, kPaintInherit | kPaintSolid)) return false;
  m_strSettings = pszSettingsName ? pszSettingsName : "";
  if (m_strSettings.empty()) return false;
  // Decides which values SetFromValue looks for and which solid colour property
  // CreatePaintProperty builds. The kind stays 0 until the owner sets a value, a style or a
  // colour.
  m_bTyped = bTyped;
  EnableTips();
  return true;
}

void CPaintStyleControl::EnableTips() {
  if (!m_pToolTip) {
    m_pToolTip = new CToolTipCtrl;
    if (!m_pToolTip->Create(this)) return;
    // With the callback the text is asked for when the tip is about to show, through TTN_NEEDTEXT
    // in WindowProc, so it follows the current paint without updates here.
    m_pToolTip->AddTool(&m_styleButton, LPSTR_TEXTCALLBACK);
    m_pToolTip->AddTool(&m_arrow, LPSTR_TEXTCALLBACK);
  }
  m_pToolTip->Activate(TRUE);
}

BOOL CPaintStyleControl::PreTranslateMessage(MSG* pMsg) {
  // The tooltip learns of mouse moves over the buttons only from the messages relayed here.
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CPaintStyleControl::SetAllowedStyles(int nMask) {
  m_nAllowed = nMask & kPaintAll;
  // Starts from an empty menu, so a second call does not append the kinds twice. The items sit in
  // one pop-up because that is what RunKindMenu fetches with GetSubMenu(0) and tracks.
  m_menu = CMenu();
  CMenu& popup = m_menu.AppendPopup("_popup_");
  for (const SKindRow& row : kKinds)
    if (m_nAllowed & row.nKind) popup.AppendItem(static_cast<UINT>(row.nKind), row.pszMenu);
}

// Matches single bits only; a combination such as 12 gives null, which SetStyle relies on. The
// pointers stay valid as long as the picker does.
CFCStyle* CPaintStyleControl::StyleOfKind(int nKind) {
  switch (nKind) {
    case kPaintNone: return &m_none;
    case kPaintInherit: return &m_inherit;
    case kPaintSolid: return &m_solid;
    case kPaintGradient: return &m_gradient;
    case kPaintPattern: return &m_pattern;
    default: return nullptr;
  }
}

// A value that is not one of the five kinds shows nothing, as 0 does.
void CPaintStyleControl::SetStyle(int nKind) {
  // A kind outside the mask becomes 0 here. Two bits at once, say 12 under mask 31, pass the mask
  // but have no style and become 0 on the next line.
  nKind &= m_nAllowed;
  if (!StyleOfKind(nKind)) nKind = 0;
  // Nothing is redrawn when the kind stays the same, so a caller that changed a style's data calls
  // RedrawStyle itself.
  if (nKind == m_nKind) return;
  m_nKind = nKind;
  m_pCurrent = StyleOfKind(nKind);
  RedrawStyle();
}

void CPaintStyleControl::SetSolidColor(COLORREF cr) {
  m_solid.SetData(&cr);
  SetStyle(kPaintSolid);
  // Needed when solid was already current: SetStyle then returns early although the colour is new.
  RedrawStyle();
}

void CPaintStyleControl::RedrawStyle() {
  // Only marks the swatch; its DrawItem later asks the picker to draw the current style.
  if (m_styleButton.m_hWnd) m_styleButton.Invalidate();
}

void CPaintStyleControl::NotifyChanged() {
  // An editor may have run before this call, so the window is checked before the parent is looked
  // up.
  if (!m_hWnd) return;
  // lParam carries the picker object's pointer, not a window handle as with standard controls.
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), PSCN_STYLECHANGED),
                         reinterpret_cast<LPARAM>(this));
}

// Settings
// =============================================================================================

void CPaintStyleControl::LoadSettings(const char* pszSection) {
  // The section name is a prefix: with "Fill" the gradient is kept under "FillGradient" and the
  // kind as the number "Style" in "Fill" itself. SaveSettings must use the same suffixes.
  const std::string strSection = pszSection && *pszSection ? pszSection : m_strSettings;
  if (strSection.empty()) return;
  m_none.LoadSettings(strSection + "None");
  m_inherit.LoadSettings(strSection + "Inherit");
  m_solid.LoadSettings(strSection + "Solid24");
  m_gradient.LoadSettings(strSection + "Gradient");
  m_pattern.LoadSettings(strSection + "Pattern");
  CWinApp* pApp = AfxGetApp();
  // Without an application or a stored number the kind is solid. Either way SetStyle applies the
  // mask.
  SetStyle(pApp ? pApp->GetProfileInt(strSection.c_str(), "Style", kPaintSolid) : kPaintSolid);
  RedrawStyle();
}

void CPaintStyleControl::SaveSettings(const char* pszSection) {
  const std::string strSection = pszSection && *pszSection ? pszSection : m_strSettings;
  if (strSection.empty()) return;
  m_none.SaveSettings(strSection + "None");
  m_inherit.SaveSettings(strSection + "Inherit");
  m_solid.SaveSettings(strSection + "Solid24");
  m_gradient.SaveSettings(strSection + "Gradient");
  m_pattern.SaveSettings(strSection + "Pattern");
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(strSection.c_str(), "Style", m_nKind);
}

// Values and properties
// =============================================================================================

void CPaintStyleControl::SetFromValue(VIVectorValue* pValue) {
  // Stays 0 for null and for a value none of the branches knows, so the swatch is then emptied
  // rather than left with the old paint.
  int nKind = 0;
  if (pValue && m_bTyped) {
    // A typed value is either a paint wrapping a colour or a paint server, or a bare keyword,
    // which the else branch handles.
    TComPtr<VIVectorPaintStyleValue> paint;
    paint.QueryFrom(pValue);
    if (paint) {
      if (VIVectorUnknown* pPaint = paint->GetPaint()) {
        TComPtr<VIVectorColorValue> color;
        color.QueryFrom(pPaint);
        TComPtr<VIVectorPaintStyle> server;
        server.QueryFrom(pPaint);
        TComPtr<VIVectorGradient> gradient;
        TComPtr<VIVectorFillPattern> pattern;
        if (server) {
          gradient.QueryFrom(server.Get());
          pattern.QueryFrom(server.Get());
        }
        // The style needs the element itself, so a gradient or pattern counts only when the paint
        // can also be had as an object.
        TComPtr<VIVectorObject> element;
        element.QueryFrom(pPaint);
        if (color) {
          const COLORREF cr = color->GetColor();
          m_solid.SetData(&cr);
          nKind = kPaintSolid;
        } else if (gradient && element) {
          SGradientEntry entry;
          entry.source = element;
          m_gradient.SetData(&entry);
          nKind = kPaintGradient;
        } else if (pattern && element) {
          SPatternStyleData data;
          // A raw pointer; the local element keeps the pattern alive while SetData runs.
          data.pPattern = element.Get();
          m_pattern.SetData(&data);
          nKind = kPaintPattern;
        }
      }
    } else {
      TComPtr<VIVectorNoneValue> none;
      none.QueryFrom(pValue);
      TComPtr<VIVectorInheritValue> inherit;
      inherit.QueryFrom(pValue);
      TComPtr<VIVectorCurrentColorValue> current;
      current.QueryFrom(pValue);
      // currentColor has no kind of its own and is shown as inherit.
      if (none) nKind = kPaintNone;
      else if (inherit || current) nKind = kPaintInherit;
    }
  } else if (pValue) {
    TComPtr<VIVectorColorValue> color;
    color.QueryFrom(pValue);
    TComPtr<VIVectorInheritValue> inherit;
    inherit.QueryFrom(pValue);
    if (color) {
      const COLORREF cr = color->GetColor();
      m_solid.SetData(&cr);
      nKind = kPaintSolid;
    } else if (inherit) {
      nKind = kPaintInherit;
    }
  }
  // The mask applies here too: a gradient in a picker allowing only inherit and solid (mask 6)
  // gives 8 & 6 = 0. The redraw covers a new colour, gradient or pattern of the same kind.
  SetStyle(nKind);
  RedrawStyle();
}

TComPtr<VIVectorProperty> CPaintStyleControl::CreatePaintProperty(int nAttributeId) {
  switch (m_nKind) {
    case kPaintNone: return MakeNoneProperty(nAttributeId);
    case kPaintInherit: return MakeInheritProperty(nAttributeId);
    case kPaintSolid: {
      COLORREF cr = 0;
      m_solid.GetData(&cr);
      return m_bTyped ? MakePaintColorProperty(nAttributeId, cr) : MakeColorProperty(nAttributeId, cr);
    }
    case kPaintGradient: {
      SGradientEntry entry;
      m_gradient.GetData(&entry);
      // A gradient style can be current without holding a gradient, and the pattern below
      // likewise. Callers must therefore expect null for these kinds as well as for kind 0.
      if (!entry.source) return {};
      return MakePaintServerProperty(nAttributeId, entry.source.Get());
    }
    case kPaintPattern: {
      SPatternStyleData data;
      m_pattern.GetData(&data);
      if (!data.pPattern) return {};
      return MakePatternPaintProperty(nAttributeId, data.pPattern);
    }
    default: return {};
  }
}

std::string CPaintStyleControl::GetToolTipText() {
  switch (m_nKind) {
    case kPaintNone: return KLoadString(kTipNone);
    case kPaintInherit: return KLoadString(kTipInherit);
    case kPaintSolid: return m_solid.GetDescription();
    case kPaintGradient: {
      // The name stored with the entry goes first, the element's display name is the fallback.
      const SGradientEntry& entry = m_gradient.Entry();
      if (!entry.strName.IsEmpty()) return std::string(entry.strName);
      return DisplayName(entry.source.Get());
    }
    case kPaintPattern: {
      const SPatternStyleData& data = m_pattern.Data();
      if (!data.strName.IsEmpty()) return std::string(data.strName);
      return DisplayName(data.pPattern);
    }
    default: return {};
  }
}

// User input
// =============================================================================================

bool CPaintStyleControl::EditStyleObject(CFCStyle* pStyle) {
  if (!pStyle) return false;
  // These two have nothing to edit. They report success so that choosing one again, or clicking
  // it, still goes on to the notification.
  if (pStyle == &m_none || pStyle == &m_inherit) return true;
  return pStyle->EditStyle();
}

bool CPaintStyleControl::EditStyleObjectAlternate(CFCStyle* pStyle) {
  if (!pStyle) return false;
  // Only the solid colour has a second editor; the other kinds open their usual one.
  if (pStyle == &m_solid) return m_solid.EditStyleAlternate();
  return pStyle->EditStyle();
}

void CPaintStyleControl::RunKindMenu(bool bRightButton) {
  const CMenu* pPopup = m_menu.GetSubMenu(0);
  if (!pPopup || !m_hWnd) return;
  RECT rcClient;
  GetClientRect(&rcClient);
  // The client area's lower left corner, so the menu drops down below the picker.
  POINT pt{0, rcClient.bottom};
  ClientToScreen(&pt);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. A dismissed
  // menu returns 0, which the test below drops.
  const UINT nFlags = TPM_LEFTALIGN | TPM_RETURNCMD | (bRightButton ? TPM_RIGHTBUTTON : 0u);
  const int nCommand = static_cast<int>(pPopup->TrackPopupMenu(nFlags, pt.x, pt.y, this));
  if (nCommand & m_nAllowed) ChooseStyle(nCommand & m_nAllowed, bRightButton);
}

void CPaintStyleControl::ChooseStyle(int nKind, bool bRightButton) {
  CFCStyle* pStyle = StyleOfKind(nKind);
  if (!pStyle) return;
  // A plain choice of another kind switches to the paint that kind last held, without an editor.
  // With solid current, choosing Gradient switches at once while choosing Solid opens the colour
  // editor. The edit comes before SetStyle, so a cancelled one leaves the current kind in place
  // and the parent untold.
  if ((bRightButton || pStyle == m_pCurrent) && !EditStyleObject(pStyle)) return;
  SetStyle(nKind);
  RedrawStyle();
  NotifyChanged();
}

bool CPaintStyleControl::ClickStyle(bool bAlternate) {
  // With kind 0 the current style is null; both functions return false for it, so a click on an
  // empty swatch does nothing.
  const bool bChanged = bAlternate ? EditStyleObjectAlternate(m_pCurrent) : EditStyleObject(m_pCurrent);
  if (!bChanged) return false;
  RedrawStyle();
  NotifyChanged();
  return true;
}

// Window messages
// =============================================================================================

void CPaintStyleControl::DrawFrame(CDC* pDC) {
  RECT rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // Dark edges at the top left and light ones at the bottom right make the frame look sunken; the
  // second ring deepens it.
  pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  InflateRect(&rc, -1, -1);
  pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
}

void CPaintStyleControl::OnPaint() {
  CPaintDC dc(this);
  DrawFrame(&dc);
}

BOOL CPaintStyleControl::OnEraseBkgnd(CDC* pDC) {
  if (pDC) DrawFrame(pDC);
  // TRUE says the background is done, so the default erasing does not paint over the frame.
  return TRUE;
}

void CPaintStyleControl::OnSetFocus(CWnd* /*pOldWnd*/) {
  // The frame takes no input itself; focus reaching it by tab or by code moves to the swatch.
  if (m_styleButton.m_hWnd) m_styleButton.SetFocus();
}

void CPaintStyleControl::OnEnable(BOOL bEnable) {
  // Disabling a parent does not change its children's own state, and the buttons draw themselves
  // from that state, so it is passed on.
  if (m_arrow.m_hWnd) m_arrow.EnableWindow(bEnable);
  if (m_styleButton.m_hWnd) m_styleButton.EnableWindow(bEnable);
}

LRESULT CPaintStyleControl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    case WM_PSC_ARROWBUTTON:
      if (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN) RunKindMenu(wParam == WM_RBUTTONDOWN);
      return 0;
    case WM_PSC_STYLEBUTTON:
      if (wParam == kPscPaintRequest) {
        auto* pDraw = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // Kind 0 has no style to draw, so the swatch is filled with the face colour.
        if (pDraw && pDraw->hDC && m_pCurrent) m_pCurrent->Draw(pDraw->hDC, pDraw->rcItem);
        else if (pDraw && pDraw->hDC) pDraw->hDC->FillSolidRect(&pDraw->rcItem, GetSysColor(COLOR_BTNFACE));
      } else if (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN) {
        ClickStyle(wParam == WM_RBUTTONDOWN);
      }
      return 0;
    case WM_NOTIFY: {
      auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
      if (!pHeader || pHeader->code != TTN_NEEDTEXT) break;
      auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
      // One byte of the buffer is kept for the terminator written below.
      const std::string strText = KCutUtf8(GetToolTipText(), sizeof pInfo->szText - 1);
      // The buttons were added as tools by window, which this flag marks. Any other request, or a
      // paint without a text, goes on to the parent.
      if ((pInfo->uFlags & TTF_IDISHWND) && !strText.empty()) {
        std::memcpy(pInfo->szText, strText.c_str(), strText.size());
        pInfo->szText[strText.size()] = '\0';
        return 1;
      }
      CWnd* pParent = GetParent();
      if (!pParent) return 0;
      // Replaces the tool's id by the picker's pointer, so a parent with several pickers can tell
      // which one is asking.
      pHeader->idFrom = reinterpret_cast<UINT_PTR>(this);
      return pParent->SendMessage(WM_NOTIFY, wParam, lParam);
    }
    default: break;
  }
  return CWnd::WindowProc(nMsg, wParam, lParam);
}
