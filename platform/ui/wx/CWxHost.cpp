#include "platform/ui/wx/CWxHost.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/KeyState.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/PopupAnchor.h"
#include "platform/dc/CDC.h"
#include "platform/files/KOpenInBrowser.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/CSizingControlBar.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/WindowPlacement.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/wx/CWxInput.h"
#include "platform/ui/wx/CWxPeer_p.h"
#include "platform/ui/wx/CWxSourceEditor.h"
#include "platform/ui/wx/CWxWebPreview.h"
#include "platform/ui/core/WebPreview.h"
#include "platform/ui/core/CEditModel.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/popupwin.h>
#include <wx/rawbmp.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

wxString ToWx(const std::string& s) { return KToWx(s); }

CWxPeerBase* PeerOf(CWnd* pWnd) { return pWnd ? dynamic_cast<CWxPeerBase*>(pWnd->GetPeer()) : nullptr; }

// A self-painting window: paints copy the model's backing bitmap; nothing else draws.
class CWxCanvas : public wxWindow {
 public:
  CWxCanvas(wxWindow* pParent, CWnd* pWnd)
      : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
        m_pWnd(pWnd) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWxCanvas::OnPaint, this);
    // Buttons, moves, the wheel, keys and focus go to the queue (CWxInput.cpp); leaving ends
    // the window's TrackMouseEvent request.
    KBindCanvasInput(this, &m_pWnd);
    Bind(wxEVT_LEAVE_WINDOW, &CWxCanvas::OnLeave, this);
  }
  CWnd* m_pWnd;  // null once the model window is gone

  // Copies the rectangle of the backing bitmap straight onto the window, outside the
  // toolkit's paint cycle, so that no window under or beside it paints again with it; the
  // shown child windows (scroll bars) are left alone. False when the window cannot be drawn on
  // this way: it is then refreshed through the paint cycle. So it is where a shown sibling
  // overlaps the rectangle (a sheet's page over its tab strip): drawn straight, the bitmap would
  // cover the sibling, which the toolkit has no cause to draw again; its paint cycle leaves out
  // what stands above the window.
  bool PresentNow(const wxRect& rc) {
    CDib32* pDib = m_pWnd ? m_pWnd->GetBackingDib() : nullptr;
    if (!pDib || pDib->IsEmpty() || !IsShownOnScreen() || !GDK_IS_X11_DISPLAY(gdk_display_get_default())) return false;
    if (wxWindow* pParent = GetParent(); pParent && !IsTopLevel()) {
      const wxRect rcInParent(GetPosition() + rc.GetPosition(), rc.GetSize());
      for (const wxWindow* pSibling : pParent->GetChildren())
        if (pSibling != this && pSibling->IsShown() && !pSibling->IsTopLevel() && pSibling->GetRect().Intersects(rcInParent))
          return false;
    }
    wxRegion region(rc);
    for (const wxWindow* pChild : GetChildren())
      if (pChild->IsShown() && !pChild->IsTopLevel()) region.Subtract(pChild->GetRect());
    wxClientDC dc(this);
    auto* pCairo = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
    if (!pCairo) return false;
    PaintWithCairo(pCairo, *pDib, region);
    return true;
  }

 private:
  void OnLeave(wxMouseEvent& event) {
    event.Skip();
    if (m_pWnd) KNotifyMouseLeft(m_pWnd);
  }
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    CDib32* pDib = m_pWnd ? m_pWnd->GetBackingDib() : nullptr;
    if (!pDib || pDib->IsEmpty()) return;
    // The bitmap's pixels (0x00RRGGBB words, rows packed) are already cairo's RGB24 format:
    // the toolkit's cairo context draws them as they are, with no copy of our own.
    if (auto* pCairo = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr)) {
      PaintWithCairo(pCairo, *pDib, GetUpdateRegion());
      return;
    }
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
      const wxRect r = it.GetRect().Intersect(wxRect(0, 0, pDib->GetWidth(), pDib->GetHeight()));
      if (r.IsEmpty()) continue;
      wxBitmap bitmap(r.GetWidth(), r.GetHeight(), 24);
      wxNativePixelData data(bitmap);
      if (!data) continue;
      wxNativePixelData::Iterator row(data);
      for (int y = 0; y < r.GetHeight(); ++y) {
        wxNativePixelData::Iterator p = row;
        const DWORD* pSource = pDib->GetRow(r.GetTop() + y) + r.GetLeft();
        for (int x = 0; x < r.GetWidth(); ++x, ++p) {
          const DWORD dw = pSource[x];
          p.Red() = static_cast<unsigned char>(dw >> 16);
          p.Green() = static_cast<unsigned char>(dw >> 8);
          p.Blue() = static_cast<unsigned char>(dw);
        }
        row.OffsetY(data, 1);
      }
      dc.DrawBitmap(bitmap, r.GetTopLeft());
    }
  }
  static void PaintWithCairo(cairo_t* pCairo, CDib32& dib, const wxRegion& region) {
    const int nWidth = dib.GetWidth(), nHeight = dib.GetHeight();
    cairo_surface_t* pSurface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(dib.GetBits()), CAIRO_FORMAT_RGB24, nWidth, nHeight,
        nWidth * static_cast<int>(sizeof(DWORD)));
    if (cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS) {
      cairo_save(pCairo);
      for (wxRegionIterator it(region); it; ++it) {
        const wxRect r = it.GetRect().Intersect(wxRect(0, 0, nWidth, nHeight));
        if (!r.IsEmpty()) cairo_rectangle(pCairo, r.GetLeft(), r.GetTop(), r.GetWidth(), r.GetHeight());
      }
      cairo_set_source_surface(pCairo, pSurface, 0, 0);
      cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
      cairo_fill(pCairo);
      cairo_restore(pCairo);
    }
    cairo_surface_destroy(pSurface);
  }
};

class CWxCanvasPeer : public CWxPeerBase {
 public:
  CWxCanvasPeer(wxWindow* pParent, CWnd* pWnd) : m_pCanvas(new CWxCanvas(pParent, pWnd)) {}
  ~CWxCanvasPeer() override {
    m_pCanvas->m_pWnd = nullptr;
    m_pCanvas->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pCanvas; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override {
    m_pCanvas->SetSize(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    KPlaceCanvasScrollBars(m_pCanvas);
  }
  void Show(bool bShow) override { m_pCanvas->Show(bShow); }
  void SetScrollBar(int nBar, bool bShown, int nMin, int nMax, int nPage, int nPos) override {
    KSetCanvasScrollBar(m_pCanvas, &m_pCanvas->m_pWnd, nBar, bShown, nMin, nMax, nPage, nPos);
  }

 private:
  CWxCanvas* m_pCanvas;
};

// A popup: a frameless toolkit popup over the application's top window, holding one canvas
// (with its own scroll bars). Its rectangle is measured through its anchor as the anchor shows
// on the screen (without one, through the window that last had input); it opens over the anchor
// when the screen has no room below, and stays inside the screen.
class CWxPopupPeer : public CWxPeerBase {
 public:
  explicit CWxPopupPeer(CWnd* pWnd)
      : m_pWnd(pWnd),
        m_pPopup(new wxPopupWindow(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxBORDER_NONE)),
        m_pCanvas(new CWxCanvas(m_pPopup, pWnd)) {}
  ~CWxPopupPeer() override {
    m_pCanvas->m_pWnd = nullptr;
    m_pPopup->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pCanvas; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override {
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    CWnd* pAnchor = KGetPopupAnchor(m_pWnd);
    wxWindow* pAnchorWindow = pAnchor ? CWxHost::GetNativeWindow(pAnchor) : nullptr;
    wxPoint pt;
    wxRect rcAnchor;
    if (pAnchorWindow && pAnchorWindow->IsShownOnScreen()) {
      POINT client{rc.left, rc.top};
      ::ScreenToClient(pAnchor, &client);
      pt = pAnchorWindow->ClientToScreen(wxPoint(client.x, client.y));
      rcAnchor = wxRect(pAnchorWindow->ClientToScreen(wxPoint(0, 0)), pAnchorWindow->GetClientSize());
    } else {
      pt = KToolkitScreenPoint(rc.left, rc.top);
    }
    const int nDisplay = wxDisplay::GetFromPoint(rcAnchor.IsEmpty() ? pt : rcAnchor.GetTopLeft());
    const wxRect screen = wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetGeometry();
    if (pt.y + cy > screen.GetBottom() + 1 && !rcAnchor.IsEmpty() && rcAnchor.GetTop() - cy >= screen.GetTop())
      pt.y = rcAnchor.GetTop() - cy;
    pt.x = std::max(screen.GetLeft(), std::min(pt.x, screen.GetRight() + 1 - cx));
    pt.y = std::max(screen.GetTop(), std::min(pt.y, screen.GetBottom() + 1 - cy));
    m_pPopup->SetSize(pt.x, pt.y, cx, cy);
    m_pCanvas->SetSize(0, 0, cx, cy);
    KPlaceCanvasScrollBars(m_pCanvas);
  }
  void Show(bool bShow) override { m_pPopup->Show(bShow); }
  void SetScrollBar(int nBar, bool bShown, int nMin, int nMax, int nPage, int nPos) override {
    KSetCanvasScrollBar(m_pCanvas, &m_pCanvas->m_pWnd, nBar, bShown, nMin, nMax, nPage, nPos);
  }

 private:
  CWnd* m_pWnd;
  wxPopupWindow* m_pPopup;
  CWxCanvas* m_pCanvas;
};

// The toolkit key code of a virtual key, and back; 0 for keys the accelerator tables never use.
int VirtualKeyOf(int nWxKey) {
  if (nWxKey >= 'a' && nWxKey <= 'z') return nWxKey - 'a' + 'A';
  if ((nWxKey >= 'A' && nWxKey <= 'Z') || (nWxKey >= '0' && nWxKey <= '9')) return nWxKey;
  if (nWxKey >= WXK_F1 && nWxKey <= WXK_F24) return 0x70 + (nWxKey - WXK_F1);
  switch (nWxKey) {
    case WXK_DELETE: return 0x2E;
    case WXK_INSERT: return 0x2D;
    case WXK_BACK: return 0x08;
    case WXK_TAB: return 0x09;
    case WXK_RETURN: return 0x0D;
    case WXK_ESCAPE: return 0x1B;
    case WXK_SPACE: return 0x20;
    case WXK_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: return 0x22;
    case WXK_END: return 0x23;
    case WXK_HOME: return 0x24;
    case WXK_LEFT: return 0x25;
    case WXK_UP: return 0x26;
    case WXK_RIGHT: return 0x27;
    case WXK_DOWN: return 0x28;
    default: return 0;
  }
}

// The menu label without the accelerator text: keys are the frame's own (the key hook), so
// that the toolkit never runs a command on its own.
wxString MenuLabel(const SMenuItem& item) {
  const size_t nTab = item.strText.find('\t');
  if (nTab == std::string::npos) return ToWx(item.strText);
  // The key shows after the text; a non-breaking separator keeps the toolkit from parsing it.
  return ToWx(item.strText.substr(0, nTab)) + wxString::FromUTF8("  \xE2\x80\x83") + ToWx(item.strText.substr(nTab + 1));
}

// A bitmap of the DIB's pixels.
wxBitmap BitmapOf(const CDib32& dib) {
  wxImage image(dib.GetWidth(), dib.GetHeight(), false);
  // The image's own RGB bytes, row after row, written directly (a call per pixel costs more
  // than the toolbar's whole conversion).
  unsigned char* pOut = image.GetData();
  for (int y = 0; pOut && y < dib.GetHeight(); ++y) {
    const DWORD* pRow = dib.GetRow(y);
    for (int x = 0; x < dib.GetWidth(); ++x) {
      *pOut++ = static_cast<unsigned char>(pRow[x] >> 16);
      *pOut++ = static_cast<unsigned char>(pRow[x] >> 8);
      *pOut++ = static_cast<unsigned char>(pRow[x]);
    }
  }
  return wxBitmap(image);
}

// The notebook of child pages. A page's new title shows with the tab strip's next paint: the
// toolkit's own retitling paints the whole window at once, which at start-up is a whole frame
// drawn before the window's first one.
// The selected page's tab is always in view: the strip scrolls to a selected tab only once it
// has drawn its tabs (before, it takes every tab for visible, and pages selected as a start
// opens several drawings stay scrolled off), so after each of its paints it is looked at again.
class CWxNotebook : public TWxKeptDefaults<wxAuiNotebook> {
 public:
  using TWxKeptDefaults::TWxKeptDefaults;
  // The strip that holds the tabs comes with the first page.
  void WatchTabStrip() {
    wxAuiTabCtrl* pTabs = GetActiveTabCtrl();
    if (!pTabs || pTabs == m_pWatchedTabs) return;
    m_pWatchedTabs = pTabs;
    pTabs->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      event.Skip();
      if (!m_bScrollPosted) {
        m_bScrollPosted = true;
        CallAfter(&CWxNotebook::ScrollToSelection);
      }
    });
  }
  void ScrollToSelection() {
    m_bScrollPosted = false;
    const int nSelection = GetSelection();
    wxAuiTabCtrl* pTabs = nullptr;
    int nTab = 0;
    if (nSelection < 0 || !FindTab(GetPage(static_cast<size_t>(nSelection)), &pTabs, &nTab)) return;
    wxClientDC dc(pTabs);
    if (!pTabs->IsTabVisible(nTab, static_cast<int>(pTabs->GetTabOffset()), &dc, pTabs)) pTabs->MakeTabVisible(nTab, pTabs);
  }
  void SetPageTitle(size_t nIndex, const wxString& text) {
    if (nIndex >= m_tabs.GetPageCount()) return;
    wxAuiNotebookPage& page = m_tabs.GetPage(nIndex);
    page.caption = text;
    wxAuiTabCtrl* pTabs = nullptr;
    int nTab = 0;
    if (!FindTab(page.window, &pTabs, &nTab)) return;
    pTabs->GetPage(static_cast<size_t>(nTab)).caption = text;
    pTabs->Refresh();
  }

 private:
  wxAuiTabCtrl* m_pWatchedTabs = nullptr;
  bool m_bScrollPosted = false;
};

// The main window: a frame whose client is the notebook of child pages, with the control bars
// docked around it.
class CWxMainFrame : public TWxKeptDefaults<wxFrame> {
 public:
  explicit CWxMainFrame(CWnd* pWnd) : TWxKeptDefaults(nullptr, wxID_ANY, wxString()), m_pWnd(pWnd) {
    m_manager.SetManagedWindow(this);
    m_pNotebook = new CWxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ALL_TABS);
    m_manager.AddPane(m_pNotebook, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
    m_manager.Update();
    SetSize(FromDIP(wxSize(1024, 768)));
    Bind(wxEVT_CLOSE_WINDOW, &CWxMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CWxMainFrame::OnMenu, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CWxMainFrame::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, &CWxMainFrame::OnMenuClose, this);
    Bind(wxEVT_CHAR_HOOK, &CWxMainFrame::OnCharHook, this);
    Bind(wxEVT_IDLE, &CWxMainFrame::OnIdleFocus, this);
    g_signal_connect(m_widget, "event", G_CALLBACK(&CWxMainFrame::OnNativeEvent), this);
    m_pNotebook->Bind(wxEVT_SIZE, &CWxMainFrame::OnNotebookSize, this);
    m_manager.Bind(wxEVT_AUI_PANE_CLOSE, &CWxMainFrame::OnPaneClose, this);
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CWxMainFrame::OnPageClose, this);
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CWxMainFrame::OnPageChanged, this);
  }
  ~CWxMainFrame() override {
    if (m_widget) g_signal_handlers_disconnect_by_data(m_widget, this);
    m_manager.UnInit();
  }
  CWxNotebook* GetNotebook() const { return m_pNotebook; }
  wxAuiManager& GetManager() { return m_manager; }
  // The model window of a page, or null.
  CWnd* ModelOfPage(wxWindow* pPage) const {
    for (const auto& [pPanel, pWnd] : m_pages)
      if (pPanel == pPage) return pWnd;
    return nullptr;
  }
  // The notebook selects its first page as it is added, before the child has its view: the
  // child is activated by the model once it is ready, not by that selection.
  void AddPage(wxWindow* pPanel, CWnd* pWnd) {
    m_pages.emplace_back(pPanel, pWnd);
    m_bAddingPage = true;
    m_pNotebook->AddPage(pPanel, wxString(), false);
    m_bAddingPage = false;
    m_pNotebook->WatchTabStrip();
  }
  void RemovePage(wxWindow* pPanel) {
    std::erase_if(m_pages, [pPanel](const auto& entry) { return entry.first == pPanel; });
    const int nIndex = m_pNotebook->GetPageIndex(pPanel);
    if (nIndex != wxNOT_FOUND) m_pNotebook->DeletePage(static_cast<size_t>(nIndex));
  }

  // The model's client area is the area a page gets: a page's size once there is one, else the
  // notebook's less its tab strip. Asked after the notebook has laid its pages out.
  void UpdateModelSize() {
    if (!m_pWnd) return;
    wxSize size = m_pNotebook->GetClientSize();
    size.SetHeight(std::max(0, size.GetHeight() - m_pNotebook->GetTabCtrlHeight()));
    if (m_pNotebook->GetPageCount() > 0) size = m_pNotebook->GetPage(0)->GetClientSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0) m_pWnd->MoveWindow(RECT{0, 0, size.GetWidth(), size.GetHeight()});
  }

  // Mirrors the model's menu into the menu bar. The pop-ups get their items as each is shown
  // (OnPopupShow fills a pop-up again at every show): none are made before a menu first opens.
  void MirrorMenu(const CMenu& menu) {
    auto* pBar = new wxMenuBar;
    m_commandIds.clear();
    m_popups.clear();
    for (int n = 0; n < menu.GetMenuItemCount(); ++n) {
      auto* pMenu = new wxMenu;
      m_popups.push_back(pMenu);
      g_signal_connect(pMenu->m_menu, "show", G_CALLBACK(&CWxMainFrame::OnPopupShow), this);
      KWxTakeMenuLetters(pMenu);
      pBar->Append(pMenu, ToWx(menu.GetItems()[static_cast<size_t>(n)].strText));
    }
    wxMenuBar* pOld = GetMenuBar();
    SetMenuBar(pBar);
    delete pOld;
    // The palettes' controls give up the letters that now open menus.
    const wxAuiPaneInfoArray& panes = m_manager.GetAllPanes();
    for (size_t n = 0; n < panes.GetCount(); ++n)
      if (panes[n].window != m_pNotebook) KWxGiveUpMenuLetters(this, panes[n].window);
  }

  CWnd* m_pWnd;  // null once the model window is gone
  // The toolkit takes menu ids below 0x7FFF only: item k has toolkit id k + 1.
  std::vector<UINT> m_commandIds;

 private:
  // Appends the model items; their toolkit ids index m_commandIds.
  void Fill(wxMenu* pMenu, const CMenu& menu) {
    for (const SMenuItem& item : menu.GetItems()) {
      if (item.IsPopup()) {
        auto* pSub = new wxMenu;
        KWxTakeMenuLetters(pSub);
        Fill(pSub, item.subMenu);
        wxMenuItem* pItem = pMenu->AppendSubMenu(pSub, ToWx(item.strText));
        pItem->Enable((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
      } else if (item.IsSeparator()) {
        pMenu->AppendSeparator();
      } else {
        m_commandIds.push_back(item.nID);
        const int nWxId = static_cast<int>(m_commandIds.size());
        // An item with a check state shows it as a check box, checked or not; the others show
        // their command's image, if any.
        auto* pFrame = dynamic_cast<CFrameWnd*>(m_pWnd);
        const CDib32* pImage = pFrame ? pFrame->GetCommandImage(item.nID) : nullptr;
        const bool bChecked = (item.nFlags & MF_CHECKED) != 0;
        const bool bCheckable = bChecked || item.bCheckable;
        auto* pItem = new wxMenuItem(pMenu, nWxId, MenuLabel(item), wxString(), bCheckable ? wxITEM_CHECK : wxITEM_NORMAL);
        if (pImage && !bCheckable) pItem->SetBitmap(BitmapOf(*pImage));
        pMenu->Append(pItem);
        if (pItem->IsCheckable()) pItem->Check(bChecked);
        pItem->Enable((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
      }
    }
  }
  // The window is active but the keyboard is nowhere it can be used: the last tab closed, a
  // dialog gave it back to a window that is gone or to one that cannot take it (the empty
  // notebook, which the toolkit's wrapper then names as the focus all the same), or the field
  // that held it was disabled or hidden, as a palette's fields are when their drawing closes
  // (the toolkit hands such a widget no key, and so the frame none either). The frame's own area
  // takes it, as at start, so its keys and accelerators work. The native window's own focus
  // widget tells, not the wrapper's.
  void OnIdleFocus(wxIdleEvent& event) {
    event.Skip();
    if (IsActive()) TakeKeyboardIfNowhere();
  }
  // Idle time may come only after the next key (nothing else need wake it once the field that
  // held the keyboard is disabled): a key that reaches the window while the keyboard is nowhere
  // moves it to the frame's area first, and the toolkit then hands the key there. This runs on
  // the window's general event signal, which comes before its key signal, whose first handler
  // (the toolkit wrapper's) would pass the key on at once.
  static gboolean OnNativeEvent(GtkWidget*, GdkEvent* pEvent, gpointer pData) {
    if (pEvent->type == GDK_KEY_PRESS) static_cast<CWxMainFrame*>(pData)->TakeKeyboardIfNowhere();
    return FALSE;
  }
  void TakeKeyboardIfNowhere() {
    if (!m_wxwindow || !m_widget) return;
    GtkWidget* pFocus = gtk_window_get_focus(GTK_WINDOW(m_widget));
    if (pFocus && gtk_widget_is_sensitive(pFocus) && gtk_widget_get_mapped(pFocus)) return;
    gtk_widget_set_can_focus(m_wxwindow, TRUE);
    gtk_widget_grab_focus(m_wxwindow);
  }
  // A top-level pop-up opens: the model updates its items, and the pop-up is filled again. This
  // runs as the toolkit shows the pop-up, before it measures and places it, so the pop-up opens
  // at the size of its items (the toolkit's open event comes after that measuring: a list that
  // grew would open scrolling, its last items hidden).
  static void OnPopupShow(GtkWidget* pGtkMenu, gpointer pData) {
    auto* pThis = static_cast<CWxMainFrame*>(pData);
    auto* pFrame = dynamic_cast<CFrameWnd*>(pThis->m_pWnd);
    if (!pFrame) return;
    for (size_t n = 0; n < pThis->m_popups.size(); ++n) {
      wxMenu* pMenu = pThis->m_popups[n];
      if (pMenu->m_menu != pGtkMenu) continue;
      CMenu* pPopup = pFrame->GetMenu().GetSubMenu(static_cast<int>(n));
      if (!pPopup) return;
      pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup), MAKELPARAM(static_cast<WORD>(n), 0));
      // Ids of items that stay keep their meaning: the list only grows.
      while (pMenu->GetMenuItemCount() > 0) pMenu->Destroy(pMenu->FindItemByPosition(0));
      pThis->Fill(pMenu, *pPopup);
      return;
    }
  }
  // The highlighted item's prompt shows in the status bar until the menu closes.
  void OnMenuHighlight(wxMenuEvent& event) {
    const int nIndex = event.GetMenuId() - 1;
    if (!m_pWnd) return;
    if (nIndex >= 0 && nIndex < static_cast<int>(m_commandIds.size()))
      m_pWnd->SendMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(m_commandIds[static_cast<size_t>(nIndex)]), 0));
    else if (event.GetMenuId() != wxID_NONE)
      m_pWnd->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP));  // an entry that opens a submenu
  }
  void OnMenuClose(wxMenuEvent& event) {
    event.Skip();
    if (m_pWnd) m_pWnd->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF));
  }
  void OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    if (m_pWnd) ::PostMessage(m_pWnd, WM_CLOSE);
    else Destroy();
  }
  void OnMenu(wxCommandEvent& event) {
    const int nIndex = event.GetId() - 1;
    if (m_pWnd && nIndex >= 0 && nIndex < static_cast<int>(m_commandIds.size()))
      ::PostMessage(m_pWnd, WM_GATEDCOMMAND, MAKEWPARAM(static_cast<WORD>(m_commandIds[static_cast<size_t>(nIndex)]), 0));
  }
  // Keys go through the frame's accelerator tables (and its gate) before any window sees them.
  void OnCharHook(wxKeyEvent& event) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pWnd);
    const int nVirtKey = VirtualKeyOf(event.GetKeyCode());
    // Tab in a palette's page goes on to its next control, as in a dialog; Ctrl+PageDown and
    // Ctrl+PageUp switch its pages.
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() && KMoveFocusInDialog(event.ShiftDown()))
      return;
    if (KIsPageSwitchKey(event) && KSwitchPageByKeyboard(event.GetKeyCode() == WXK_PAGEUP)) return;
    // F10 opens the menu bar, wherever the keyboard is in the window.
    if (event.GetKeyCode() == WXK_F10 && event.GetModifiers() == wxMOD_NONE && KWxOpenMenuBar(this)) return;
    // A running text entry takes every key as typed, so letters and Ctrl chords do not pick
    // tools or edit the selection while the user types.
    if (pFrame && nVirtKey != 0 && !KIsTextEntryActive() && KTranslateFrameKey(pFrame, event)) return;
    // Alt with a letter or digit: the menu of that letter, else the palette's own control of
    // that letter while the palette has the keyboard.
    const bool bLetter = (nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9');
    if (bLetter && event.AltDown() && !event.ControlDown() && !event.MetaDown() &&
        KWxActivateMnemonic(this, PaneOf(wxWindow::FindFocus()), nVirtKey))
      return;
    event.Skip();
  }
  // The palette pane a window stands in; null for the drawings' notebook and anything else.
  wxWindow* PaneOf(wxWindow* pWindow) {
    for (; pWindow && pWindow->GetParent(); pWindow = pWindow->GetParent())
      if (pWindow->GetParent() == this) return pWindow != m_pNotebook && m_manager.GetPane(pWindow).IsOk() ? pWindow : nullptr;
    return nullptr;
  }
  // A bar's pane closed by its button: the model hides the bar.
  void OnPaneClose(wxAuiManagerEvent& event) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pWnd);
    wxAuiPaneInfo* pPane = event.GetPane();
    unsigned long nID = 0;
    if (!pFrame || !pPane || !pPane->name.StartsWith("bar") || !pPane->name.Mid(3).ToULong(&nID)) return;
    if (CControlBar* pBar = pFrame->GetControlBar(static_cast<UINT>(nID))) {
      event.Veto();
      pFrame->ShowControlBar(pBar, FALSE, FALSE);
    }
  }
  void OnNotebookSize(wxSizeEvent& event) {
    event.Skip();
    CallAfter(&CWxMainFrame::UpdateModelSize);
  }
  void OnPageClose(wxAuiNotebookEvent& event) {
    event.Veto();
    if (CWnd* pChild = ModelOfPage(m_pNotebook->GetPage(static_cast<size_t>(event.GetSelection()))))
      ::PostMessage(pChild, WM_CLOSE);
  }
  void OnPageChanged(wxAuiNotebookEvent& event) {
    event.Skip();
    if (m_bAddingPage) return;
    const int nPage = event.GetSelection();
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pWnd);
    if (!pFrame || nPage < 0) return;
    if (CWnd* pChild = ModelOfPage(m_pNotebook->GetPage(static_cast<size_t>(nPage)))) pFrame->MDIActivate(pChild);
  }

  wxAuiManager m_manager;
  CWxNotebook* m_pNotebook;
  std::vector<std::pair<wxWindow*, CWnd*>> m_pages;
  std::vector<wxMenu*> m_popups;  // the menu bar's pop-ups, in model order
  bool m_bAddingPage = false;
};

class CWxFramePeer : public CWxPeerBase {
 public:
  explicit CWxFramePeer(CWnd* pWnd) : m_pFrame(new CWxMainFrame(pWnd)) {}
  ~CWxFramePeer() override {
    m_pFrame->m_pWnd = nullptr;
    m_pFrame->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pFrame; }
  wxWindow* GetContainer() const override { return m_pFrame->GetNotebook(); }
  CWxMainFrame* GetFrame() const { return m_pFrame; }
  void SetTitle(const std::string& strTitle) override { m_pFrame->SetTitle(ToWx(strTitle)); }
  // The toolkit places the top-level window; its size comes back through the notebook.
  void SetRect(const RECT&) override {}
  void Show(bool bShow) override {
    if (bShow) RealizeBeforeShow();
    m_pFrame->Show(bShow);
  }
  void ShowCmd(int nCmdShow) override {
    if (nCmdShow != SW_HIDE) RealizeBeforeShow();
    switch (nCmdShow) {
      case SW_HIDE: m_pFrame->Hide(); break;
      case SW_SHOWMAXIMIZED: m_pFrame->Maximize(true); m_pFrame->Show(true); break;
      case SW_SHOWMINIMIZED: m_pFrame->Iconize(true); m_pFrame->Show(true); break;
      default: m_pFrame->Show(true); break;
    }
    // Showing lays the pages out: the model takes their size now, before its first paint.
    if (nCmdShow != SW_HIDE) m_pFrame->UpdateModelSize();
  }
  // A hidden frame keeps the last menu it was given and builds its menu bar as it is first
  // shown: a start that opens a drawing replaces the frame's own menu with the drawing's before
  // the window appears, and only the drawing's is built.
  void SetMenu(const CMenu& menu) override {
    if (!m_pFrame->IsShown()) {
      m_pendingMenu = menu;
      m_bMenuPending = true;
      return;
    }
    m_bMenuPending = false;
    m_pFrame->MirrorMenu(menu);
  }
  bool GetPlacement(RECT& rcNormal, int& nShowCmd) override {
    nShowCmd = m_pFrame->IsMaximized() ? SW_SHOWMAXIMIZED : m_pFrame->IsIconized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    if (nShowCmd == SW_SHOWNORMAL || !m_bHasNormal) m_rcNormal = m_pFrame->GetRect();
    m_bHasNormal = true;
    rcNormal = RECT{m_rcNormal.GetLeft(), m_rcNormal.GetTop(), m_rcNormal.GetRight() + 1, m_rcNormal.GetBottom() + 1};
    return true;
  }
  void SetPlacement(const RECT& rc) override {
    m_rcNormal = wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    m_bHasNormal = true;
    if (!m_pFrame->IsMaximized()) m_pFrame->SetSize(m_rcNormal);
  }
  void AcceptFiles(bool bAccept) override {
    if (bAccept) m_pFrame->SetDropTarget(new CWxFileDrop(m_pFrame));
    else m_pFrame->SetDropTarget(nullptr);
  }

 private:
  // Under a window manager the toolkit would otherwise hold a first show back until the manager
  // reports its decoration, then lay the frame out at 2 x 1 pixels, narrower than the menu bar
  // (a critical warning at every start). Realized first, the frame is laid out at its own size.
  // The menu given while the frame was hidden becomes its menu bar first.
  void RealizeBeforeShow() {
    if (m_bMenuPending) {
      m_bMenuPending = false;
      m_pFrame->MirrorMenu(m_pendingMenu);
      m_pendingMenu = CMenu();
    }
    if (GtkWidget* pWidget = m_pFrame->GetHandle(); pWidget && !gtk_widget_get_realized(pWidget)) gtk_widget_realize(pWidget);
  }

  // Dropped files reach the model frame as WM_DROPFILES, in the order the toolkit gives them.
  class CWxFileDrop : public wxFileDropTarget {
   public:
    explicit CWxFileDrop(CWxMainFrame* pFrame) : m_pFrame(pFrame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
      if (!m_pFrame->m_pWnd) return false;
      std::vector<std::string> paths;
      for (const wxString& name : names) paths.push_back(name.utf8_string());
      m_pFrame->m_pWnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&paths));
      return true;
    }

   private:
    CWxMainFrame* m_pFrame;
  };

  CWxMainFrame* m_pFrame;
  wxRect m_rcNormal;
  bool m_bHasNormal = false;
  CMenu m_pendingMenu;  // the menu the menu bar takes at the first show
  bool m_bMenuPending = false;
};

// The model's place of a bar on a pane of the manager, and back. Toolbars sit in the layer
// outside the palettes'.
int DirectionOf(UINT nSide) {
  switch (nSide) {
    case AFX_IDW_DOCKBAR_LEFT: return wxAUI_DOCK_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return wxAUI_DOCK_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM: return wxAUI_DOCK_BOTTOM;
    default: return wxAUI_DOCK_TOP;
  }
}

UINT SideOf(int nDirection) {
  switch (nDirection) {
    case wxAUI_DOCK_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case wxAUI_DOCK_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    case wxAUI_DOCK_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    default: return AFX_IDW_DOCKBAR_TOP;
  }
}

void ApplyPlace(wxAuiPaneInfo& pane, const CControlBar& bar, int nLayer) {
  const DWORD dwAllowed = bar.GetDockStyle();
  pane.TopDockable((dwAllowed & CBRS_ALIGN_TOP) != 0)
      .BottomDockable((dwAllowed & CBRS_ALIGN_BOTTOM) != 0)
      .LeftDockable((dwAllowed & CBRS_ALIGN_LEFT) != 0)
      .RightDockable((dwAllowed & CBRS_ALIGN_RIGHT) != 0);
  const SBarPlace place = bar.GetPlace();
  if (place.bFloating) {
    pane.Float()
        .FloatingPosition(place.rcFloat.left, place.rcFloat.top)
        .FloatingSize(place.rcFloat.right - place.rcFloat.left, place.rcFloat.bottom - place.rcFloat.top);
  } else if (place.nSide != 0) {
    pane.Dock().Direction(DirectionOf(place.nSide)).Layer(nLayer).Row(place.nRow).Position(place.nPos);
  }
}

// What the user made of the pane (docked elsewhere, floated, closed) goes back into the place.
void ReadPlace(const wxAuiPaneInfo& pane, SBarPlace& place) {
  if (!pane.IsOk() || place.nSide == 0) return;
  place.bShown = pane.IsShown();
  if (pane.IsFloating()) {
    place.bFloating = true;
    place.nSide = AFX_IDW_DOCKBAR_FLOAT;
    const wxPoint pt = pane.window && pane.frame ? pane.frame->GetPosition() : pane.floating_pos;
    const wxSize size = pane.frame ? pane.frame->GetSize() : pane.floating_size;
    if (pt != wxDefaultPosition) place.rcFloat = RECT{pt.x, pt.y, pt.x + std::max(size.x, 1), pt.y + std::max(size.y, 1)};
    return;
  }
  place.bFloating = false;
  place.nSide = SideOf(pane.dock_direction);
  place.nRow = std::clamp(pane.dock_row, 0, 999);
  place.nPos = std::clamp(pane.dock_pos, 0, 999);
}

// The manager's toolbar, which tells which way it runs.
class CWxAuiToolBar : public TWxKeptDefaults<wxAuiToolBar> {
 public:
  explicit CWxAuiToolBar(wxWindow* pParent)
      : TWxKeptDefaults(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE) {}
  wxOrientation GetOrientation() const { return m_orientation; }
  void Turn(int nOrientation) { SetOrientation(nOrientation); }
};

// A toolbar docked in the frame's manager: one tool per button, its image cut from the
// model's strip; clicks and double clicks go to the frame's command gate.
class CWxToolBarPeer : public CWxPeerBase {
 public:
  CWxToolBarPeer(CWxMainFrame* pFrame, CToolBar* pBar) : m_pFrame(pFrame), m_pBar(pBar) {
    m_pToolBar = new CWxAuiToolBar(pFrame);
    m_pToolBar->Bind(wxEVT_TOOL, &CWxToolBarPeer::OnTool, this);
    m_pToolBar->Bind(wxEVT_LEFT_DCLICK, &CWxToolBarPeer::OnDoubleClick, this);
    m_strName = "bar" + std::to_string(pBar->GetDlgCtrlID());
    pFrame->GetManager().AddPane(m_pToolBar, wxAuiPaneInfo().Name(m_strName).ToolbarPane().Top().Row(pBar->GetDlgCtrlID() == 59392 ? 0 : 1));
    pFrame->GetManager().Update();
  }
  ~CWxToolBarPeer() override {
    m_pBar = nullptr;
    m_pFrame->GetManager().DetachPane(m_pToolBar);
    m_pToolBar->Destroy();
    m_pFrame->GetManager().Update();
  }
  wxWindow* GetWindow() const override { return m_pToolBar; }
  void SetTitle(const std::string& strTitle) override {
    m_pFrame->GetManager().GetPane(m_pToolBar).Caption(ToWx(strTitle));
  }
  void SetRect(const RECT&) override {}
  void Show(bool bShow) override {
    m_pFrame->GetManager().GetPane(m_pToolBar).Show(bShow);
    m_pFrame->GetManager().Update();
  }
  // Tools are rebuilt when the buttons or images change; states are set in place.
  void ModelChanged() override {
    if (!m_pBar) return;
    const bool bRebuild = m_nBuiltCount != m_pBar->GetCount() || m_nBuiltImages != m_pBar->GetImages().GetWidth();
    if (bRebuild) Rebuild();
    for (int n = 0; n < m_pBar->GetCount(); ++n) {
      const SToolButton& button = m_pBar->GetButton(n);
      if (!button.nID) continue;
      m_pToolBar->EnableTool(n + 1, (button.nState & TBSTATE_ENABLED) != 0);
      m_pToolBar->ToggleTool(n + 1, (button.nState & TBSTATE_CHECKED) != 0);
    }
    m_pToolBar->Refresh(false);
  }
  wxAuiToolBar* GetToolBar() const { return m_pToolBar; }
  void PlaceChanged() override {
    if (!m_pBar) return;
    wxAuiPaneInfo& pane = m_pFrame->GetManager().GetPane(m_pToolBar);
    ApplyPlace(pane, *m_pBar, 1);
    FitOrientation(pane);
    m_pFrame->GetManager().Update();
  }
  bool QueryPlace(SBarPlace& place) override {
    ReadPlace(m_pFrame->GetManager().GetPane(m_pToolBar), place);
    return true;
  }

 private:
  wxBitmap ButtonBitmap(int nImage) const {
    const CDib32& strip = m_pBar->GetImages();
    const SIZE size = m_pBar->GetButtonSize();
    const wxRect rect(nImage * size.cx, 0, size.cx, size.cy);
    if (strip.IsEmpty() || rect.GetRight() >= strip.GetWidth() || size.cy > strip.GetHeight()) {
      wxImage face(size.cx, size.cy);
      face.SetRGB(wxRect(0, 0, size.cx, size.cy), 0xC0, 0xC0, 0xC0);
      return wxBitmap(face);
    }
    return BitmapOf(strip).GetSubBitmap(rect);
  }
  void Rebuild() {
    m_pToolBar->ClearTools();
    for (int n = 0; n < m_pBar->GetCount(); ++n) {
      const SToolButton& button = m_pBar->GetButton(n);
      if (!button.nID) {
        m_pToolBar->AddSeparator();
        continue;
      }
      const std::string strTip = KLoadTooltip(button.nID);
      m_pToolBar->AddTool(n + 1, ToWx(strTip), ButtonBitmap(button.nImage), ToWx(strTip), wxITEM_CHECK);
      m_pToolBar->SetToolLongHelp(n + 1, ToWx(KLoadPrompt(button.nID)));
    }
    m_pToolBar->Realize();
    m_nBuiltCount = m_pBar->GetCount();
    m_nBuiltImages = m_pBar->GetImages().GetWidth();
    m_pFrame->GetManager().GetPane(m_pToolBar).BestSize(m_pToolBar->GetBestSize());
    m_pFrame->GetManager().Update();
  }
  // A bar docked at a side runs down it, one docked at the top or bottom across. The toolbar
  // turns itself at its next idle time otherwise, and lays out and paints the whole frame once
  // more for it: turned here, before the frame's layout, it is laid out once.
  void FitOrientation(wxAuiPaneInfo& pane) {
    if (!pane.IsOk() || !pane.IsDocked()) return;
    const bool bSide = pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT;
    const int nOrientation = bSide ? wxVERTICAL : wxHORIZONTAL;
    if (m_pToolBar->GetOrientation() == nOrientation) return;
    m_pToolBar->Turn(nOrientation);
    m_pToolBar->Realize();
    pane.best_size = m_pToolBar->GetHintSize(bSide ? wxAUI_DOCK_LEFT : wxAUI_DOCK_TOP);
    pane.floating_size = wxDefaultSize;
  }
  void Post(int nIndex, WORD code) {
    if (!m_pBar || nIndex < 0 || nIndex >= m_pBar->GetCount()) return;
    if (CFrameWnd* pFrame = m_pBar->GetOwnerFrame())
      ::PostMessage(pFrame, WM_GATEDCOMMAND, MAKEWPARAM(static_cast<WORD>(m_pBar->GetItemID(nIndex)), code), 1);
  }
  void OnTool(wxCommandEvent& event) {
    // The model decides the checked state; the toolkit's own toggle is undone at once.
    const int nIndex = event.GetId() - 1;
    if (m_pBar && nIndex >= 0 && nIndex < m_pBar->GetCount())
      m_pToolBar->ToggleTool(event.GetId(), (m_pBar->GetButtonState(nIndex) & TBSTATE_CHECKED) != 0);
    Post(nIndex, 0);
  }
  void OnDoubleClick(wxMouseEvent& event) {
    event.Skip();
    if (wxAuiToolBarItem* pItem = m_pToolBar->FindToolByPosition(event.GetX(), event.GetY())) Post(pItem->GetId() - 1, 5);
  }

  CWxMainFrame* m_pFrame;
  CToolBar* m_pBar;
  CWxAuiToolBar* m_pToolBar;
  std::string m_strName;
  int m_nBuiltCount = -1;
  int m_nBuiltImages = -1;
};

// A sizing bar: a panel that is a pane of the frame's manager named "bar<id>", docked, floated
// and shown as the model says; its size goes back to the model, whose children fill it. A
// pane closed by its button hides the model bar.
class CWxDockingBarPeer : public CWxPeerBase {
 public:
  CWxDockingBarPeer(CWxMainFrame* pFrame, CControlBar* pBar) : m_pFrame(pFrame), m_pBar(pBar) {
    m_pPanel = new wxPanel(pFrame);
    m_strName = "bar" + std::to_string(pBar->GetDlgCtrlID());
    m_bAdded = pFrame->GetManager().AddPane(m_pPanel, wxAuiPaneInfo().Name(m_strName).Hide().Dock().Top().
                                                      MinSize(20, 20).BestSize(FromModel()).FloatingSize(FromModel()));
    m_pPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      const wxSize size = m_pPanel->GetClientSize();
      if (m_pBar && size.x > 0 && size.y > 0) m_pBar->MoveWindow(RECT{0, 0, size.x, size.y});
    });
  }
  ~CWxDockingBarPeer() override {
    m_pBar = nullptr;
    if (m_bAdded) m_pFrame->GetManager().DetachPane(m_pPanel);
    m_pPanel->Destroy();
    if (m_bAdded) m_pFrame->GetManager().Update();
  }
  bool IsAdded() const { return m_bAdded; }
  wxWindow* GetWindow() const override { return m_pPanel; }
  void SetTitle(const std::string& strTitle) override { Pane().Caption(ToWx(strTitle)); }
  void SetRect(const RECT&) override {}
  void Show(bool bShow) override {
    Pane().Show(bShow);
    m_pFrame->GetManager().Update();
  }
  void PlaceChanged() override {
    if (!m_pBar) return;
    auto* pSizing = dynamic_cast<CSizingControlBar*>(m_pBar);
    wxAuiPaneInfo& pane = Pane();
    if (pSizing) pane.MinSize(pSizing->m_szMinVert.cx, pSizing->m_szMinHorz.cy);
    // The bar's size as its dialog made it, until the user sizes the pane.
    if (!m_bSized) pane.BestSize(FromModel());
    m_bSized = true;
    ApplyPlace(pane, *m_pBar, 0);
    m_pFrame->GetManager().Update();
  }
  bool QueryPlace(SBarPlace& place) override {
    ReadPlace(Pane(), place);
    return true;
  }

 private:
  wxAuiPaneInfo& Pane() { return m_pFrame->GetManager().GetPane(m_pPanel); }
  wxSize FromModel() const {
    RECT rc;
    m_pBar->GetWindowRect(&rc);
    return wxSize(std::max(rc.right - rc.left, 20), std::max(rc.bottom - rc.top, 20));
  }

  CWxMainFrame* m_pFrame;
  CControlBar* m_pBar;
  wxPanel* m_pPanel;
  std::string m_strName;
  bool m_bAdded = false;
  bool m_bSized = false;
};

// The frame's status bar: fields follow the model's panes; a gauge shows the progress pane.
class CWxStatusBarPeer : public CWxPeerBase {
 public:
  CWxStatusBarPeer(CWxMainFrame* pFrame, CStatusBar* pBar) : m_pFrame(pFrame), m_pBar(pBar) {
    m_pStatus = new TWxKeptDefaults<wxStatusBar>(pFrame, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP);
    pFrame->SetStatusBar(m_pStatus);
    m_pStatus->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      if (!m_pBar) return;
      const wxSize size = m_pStatus->GetClientSize();
      RECT rc;
      m_pBar->GetWindowRect(&rc);
      if (rc.right - rc.left != size.GetWidth() || rc.bottom - rc.top != size.GetHeight())
        m_pBar->MoveWindow(RECT{0, 0, size.GetWidth(), size.GetHeight()});
      ModelChanged();
    });
  }
  ~CWxStatusBarPeer() override {
    m_pBar = nullptr;
    m_pFrame->SetStatusBar(nullptr);
    m_pStatus->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pStatus; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT&) override {}
  void Show(bool bShow) override {
    m_pStatus->Show(bShow);
    m_pFrame->SendSizeEvent();
  }
  static constexpr int kMinStretchWidth = 40;
  void ModelChanged() override {
    if (!m_pBar) return;
    const int nCount = std::max(1, m_pBar->GetCount());
    std::vector<int> widths(static_cast<size_t>(nCount), -1);
    int nFixed = 0;
    for (int n = 0; n < m_pBar->GetCount(); ++n) {
      UINT nID = 0, nStyle = 0;
      int cx = 0;
      m_pBar->GetPaneInfo(n, nID, nStyle, cx);
      // A fixed pane keeps a width of its own: the toolkit reads a negative width as a share of
      // the stretch, which would move the panes about and draw them with negative extents.
      widths[static_cast<size_t>(n)] = (nStyle & SBPS_STRETCH) ? -1 : std::max(cx, 0) + 2 * CStatusBar::kGap + 8;
      if (!(nStyle & SBPS_STRETCH)) ++nFixed;
    }
    // The fixed panes share what the bar has, the stretching one keeping a little: a pane wider
    // than the bar (a long position text) would leave the others a negative width. Each keeps
    // at least its borders and a pixel: the toolkit takes the borders off a field's width, and a
    // narrower field is a negative rectangle when its text changes.
    const int nBarWidth = m_pStatus->GetClientSize().GetWidth();
    const int nMinField = 2 * m_pStatus->GetBorderX() + 1;
    // A bar not yet laid out has no room for its fields: they are set once it has.
    if (nBarWidth < kMinStretchWidth + nMinField * nCount) return;
    int nRemaining = nBarWidth - kMinStretchWidth - nMinField * nFixed;
    for (int& w : widths) {
      if (w < 0) continue;
      const int nExtra = std::min(std::max(w - nMinField, 0), nRemaining);
      w = nMinField + nExtra;
      nRemaining -= nExtra;
    }
    if (m_pStatus->GetFieldsCount() != nCount) m_pStatus->SetFieldsCount(nCount, widths.data());
    else m_pStatus->SetStatusWidths(nCount, widths.data());
    for (int n = 0; n < m_pBar->GetCount(); ++n) {
      const wxString text = ToWx(m_pBar->GetPaneText(n));
      if (m_pStatus->GetStatusText(n) != text) m_pStatus->SetStatusText(text, n);
    }
    UpdateGauge();
  }

 private:
  void UpdateGauge() {
    auto* pPaneBar = dynamic_cast<CPaneStatusBar*>(m_pBar);
    if (!pPaneBar) return;
    const CPaneStatusBar::SProgress& progress = pPaneBar->GetProgress();
    const int nIndex = m_pBar->CommandToIndex(progress.nPaneID);
    if (!progress.bCreated) return;
    if (!m_pGauge) m_pGauge = new wxGauge(m_pStatus, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    const bool bShow = progress.bVisible && nIndex >= 0;
    if (bShow) {
      wxRect rect;
      if (m_pStatus->GetFieldRect(nIndex, rect)) m_pGauge->SetSize(rect);
      const int nRange = std::max(1, progress.nUpper - progress.nLower);
      const int nValue = std::clamp(progress.nPos - progress.nLower, 0, nRange);
      m_pGauge->SetRange(nRange);
      m_pGauge->SetValue(nValue);
      PaintGaugeNow(rect, nValue, nRange);
    }
    m_pGauge->Show(bShow);
  }

  // Progress is set while the program works inside a paint (a long render), when the toolkit
  // draws nothing until the paint ends: the field is drawn straight onto the bar's window and
  // flushed to the display. The gauge draws over it once the toolkit runs again.
  void PaintGaugeNow(const wxRect& rect, int nValue, int nRange) {
    if (!m_pStatus->IsShownOnScreen() || rect.IsEmpty()) return;
    {
      wxClientDC dc(m_pStatus);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
      dc.DrawRectangle(rect);
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.DrawRectangle(rect.x, rect.y, static_cast<int>(static_cast<long long>(rect.width) * nValue / nRange),
                       rect.height);
    }
    if (GdkDisplay* pDisplay = gdk_display_get_default()) gdk_display_flush(pDisplay);
  }

  CWxMainFrame* m_pFrame;
  CStatusBar* m_pBar;
  wxStatusBar* m_pStatus;
  wxGauge* m_pGauge = nullptr;
};

// A child frame as a page of its main frame's notebook.
class CWxPagePeer : public CWxPeerBase {
 public:
  CWxPagePeer(CWxMainFrame* pFrame, CWnd* pWnd) : m_pFrame(pFrame), m_pWnd(pWnd) {
    m_pPanel = new wxPanel(pFrame->GetNotebook());
    m_pPanel->Bind(wxEVT_SIZE, [pFrame](wxSizeEvent& event) {
      event.Skip();
      pFrame->CallAfter(&CWxMainFrame::UpdateModelSize);
    });
    pFrame->AddPage(m_pPanel, pWnd);
  }
  ~CWxPagePeer() override {
    m_pWnd = nullptr;
    m_pFrame->RemovePage(m_pPanel);
  }
  wxWindow* GetWindow() const override { return m_pPanel; }
  // The label is set once the events waiting now are handled, so that the repaint of the change
  // that retitled the page (a first edit marks the title) comes first. Titles set meanwhile: the
  // last one counts.
  void SetTitle(const std::string& strTitle) override {
    m_pTitle->text = ToWx(strTitle);
    if (m_pTitle->bPosted) return;
    m_pTitle->bPosted = true;
    // The panel's pending calls go with it when the page is deleted.
    m_pPanel->CallAfter([pNotebook = m_pFrame->GetNotebook(), pPanel = m_pPanel, pTitle = m_pTitle] {
      pTitle->bPosted = false;
      const int nIndex = pNotebook->GetPageIndex(pPanel);
      if (nIndex != wxNOT_FOUND) pNotebook->SetPageTitle(static_cast<size_t>(nIndex), pTitle->text);
    });
  }
  // The notebook places its pages.
  void SetRect(const RECT&) override {}
  void Show(bool bShow) override {
    if (!bShow) return;
    const int nIndex = m_pFrame->GetNotebook()->GetPageIndex(m_pPanel);
    if (nIndex != wxNOT_FOUND && m_pFrame->GetNotebook()->GetSelection() != nIndex)
      m_pFrame->GetNotebook()->SetSelection(static_cast<size_t>(nIndex));
  }

 private:
  CWxMainFrame* m_pFrame;
  CWnd* m_pWnd;
  wxPanel* m_pPanel;
  struct STitle {
    wxString text;
    bool bPosted = false;
  };
  std::shared_ptr<STitle> m_pTitle = std::make_shared<STitle>();
};

// A child window without a page: a plain panel in its parent's container.
class CWxPanelPeer : public CWxPeerBase {
 public:
  explicit CWxPanelPeer(wxWindow* pParent) : m_pPanel(new wxPanel(pParent)) {}
  ~CWxPanelPeer() override { m_pPanel->Destroy(); }
  wxWindow* GetWindow() const override { return m_pPanel; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override { m_pPanel->SetSize(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }
  void Show(bool bShow) override { m_pPanel->Show(bShow); }

 private:
  wxPanel* m_pPanel;
};

}  // namespace

bool KTranslateFrameKey(CFrameWnd* pFrame, const wxKeyEvent& event) {
  const int nVirtKey = VirtualKeyOf(event.GetKeyCode());
  if (!pFrame || nVirtKey == 0) return false;
  KSetKeyState(0x10, event.ShiftDown());
  KSetKeyState(0x11, event.ControlDown());
  KSetKeyState(0x12, event.AltDown());
  MSG msg{pFrame, event.AltDown() ? 0x0104u : static_cast<UINT>(WM_KEYDOWN), static_cast<WPARAM>(nVirtKey), 0, 0, {0, 0}};
  const BOOL bTranslated = pFrame->TranslateAccelerator(&msg);
  KSetKeyState(0x10, false);
  KSetKeyState(0x11, false);
  KSetKeyState(0x12, false);
  return bTranslated != FALSE;
}

namespace {
std::function<void(CWnd*, const RECT&)>& PresentObserver() {
  static std::function<void(CWnd*, const RECT&)> s_fn;
  return s_fn;
}
}  // namespace

void CWxHost::SetPresentObserver(std::function<void(CWnd*, const RECT&)> fn) { PresentObserver() = std::move(fn); }

namespace {

// Text widths in the toolkit's default GUI font, as the status bar shows them.
bool MeasureGuiText(const char* pszText, size_t nBytes, SIZE* pSize) {
  wxScreenDC dc;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  wxCoord cx = 0, cy = 0;
  dc.GetTextExtent(wxString::FromUTF8(pszText, nBytes), &cx, &cy);
  pSize->cx = cx;
  pSize->cy = cy;
  return true;
}

}  // namespace

CWxHost::CWxHost() : m_pPrevious(KGetUiHost()) {
  KSetUiHost(this);
  m_pfnPreviousMeasurer = KSetGuiTextMeasurer(&MeasureGuiText);
  KSetUpWxDialogs();
  RegisterNativeView(kSourceEditorPeerName, &KCreateWxSourceEditor);
  RegisterNativeView(kWebPreviewPeerName, &KCreateWxWebPreview);
}

CWxHost::~CWxHost() {
  KReturnHeldEvents();
  KSetGuiTextMeasurer(m_pfnPreviousMeasurer);
  KSetUiHost(m_pPrevious);
}

namespace {

std::map<std::string, CWxHost::FNativeViewFactory>& NativeViewFactories() {
  static std::map<std::string, CWxHost::FNativeViewFactory> factories;
  return factories;
}

}  // namespace

void CWxHost::RegisterNativeView(const std::string& strName, FNativeViewFactory pfnCreate) {
  NativeViewFactories()[strName] = pfnCreate;
}

wxWindow* CWxHost::GetNativeWindow(CWnd* pWnd) {
  CWxPeerBase* pPeer = PeerOf(pWnd);
  return pPeer ? pPeer->GetWindow() : nullptr;
}

VWndPeer* CWxHost::CreatePeer(CWnd* pWnd, EPeerKind kind) {
  CWnd* pParent = pWnd->GetParent();
  CWxPeerBase* pParentPeer = PeerOf(pParent);
  switch (kind) {
    case EPeerKind::kTopLevel:
      if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) && !(pWnd->GetStyle() & WS_CHILD))
        return KCreateWxDialogPeer(pWnd, KWxDialogOwner(static_cast<CDialog*>(pWnd)->GetOwner()));
      if (!pParent) return new CWxFramePeer(pWnd);
      if (auto* pFramePeer = dynamic_cast<CWxFramePeer*>(pParentPeer);
          pFramePeer && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return new CWxPagePeer(pFramePeer->GetFrame(), pWnd);
      if (!pParentPeer) return nullptr;
      {
        auto* pPanel = new CWxPanelPeer(pParentPeer->GetContainer());
        if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) KMarkWxDialogPanel(pPanel->GetWindow());
        return pPanel;
      }
    case EPeerKind::kSelfPainted:
      return pParentPeer ? new CWxCanvasPeer(pParentPeer->GetContainer(), pWnd) : nullptr;
    case EPeerKind::kNativeControl:
      return pParentPeer ? KCreateWxControlPeer(pWnd, pParentPeer->GetContainer()) : nullptr;
    case EPeerKind::kPopup:
      return new CWxPopupPeer(pWnd);
    case EPeerKind::kNativeView: {
      const char* pszName = pWnd->GetNativePeerName();
      if (!pParentPeer || !pszName) return nullptr;
      auto it = NativeViewFactories().find(pszName);
      return it == NativeViewFactories().end() ? nullptr : it->second(pWnd, pParentPeer->GetContainer());
    }
    case EPeerKind::kToolBar:
      if (auto* pFramePeer = dynamic_cast<CWxFramePeer*>(pParentPeer); pFramePeer && dynamic_cast<CToolBar*>(pWnd))
        return new CWxToolBarPeer(pFramePeer->GetFrame(), static_cast<CToolBar*>(pWnd));
      return nullptr;
    case EPeerKind::kStatusBar:
      if (auto* pFramePeer = dynamic_cast<CWxFramePeer*>(pParentPeer); pFramePeer && dynamic_cast<CStatusBar*>(pWnd))
        return new CWxStatusBarPeer(pFramePeer->GetFrame(), static_cast<CStatusBar*>(pWnd));
      return nullptr;
    case EPeerKind::kDockingBar:
      // A pane the manager refuses gives no peer: the bar is not created.
      if (auto* pFramePeer = dynamic_cast<CWxFramePeer*>(pParentPeer); pFramePeer && dynamic_cast<CControlBar*>(pWnd)) {
        auto pPeer = std::make_unique<CWxDockingBarPeer>(pFramePeer->GetFrame(), static_cast<CControlBar*>(pWnd));
        return pPeer->IsAdded() ? pPeer.release() : nullptr;
      }
      return nullptr;
  }
  return nullptr;
}

void CWxHost::Present(CWnd* pWnd, const RECT& rc) {
  wxWindow* pWindow = GetNativeWindow(pWnd);
  if (!pWindow) return;
  const wxRect rect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  auto* pCanvas = dynamic_cast<CWxCanvas*>(pWindow);
  if (pCanvas && pCanvas->PresentNow(rect)) {
    // Sent now, without waiting for the server: the next read of the screen or the next
    // request comes after it anyway.
    gdk_display_flush(gdk_display_get_default());
  } else {
    pWindow->RefreshRect(rect, false);
    // A toolkit control shows nothing the model painted: it draws itself when its peer tells
    // it of a change. Painting it now would wait for the server and paint its whole parent
    // window again (a check box's parent is the palette it stands in).
    if (pCanvas) pWindow->Update();
  }
  if (PresentObserver()) PresentObserver()(pWnd, rc);
}

// Runs the toolkit until the framework's queue holds something: pending toolkit events first,
// idle work when there are none, and a blocking wait only when idle work is done. Before the
// toolkit's main loop runs (a modal dialog while the program starts), a loop of its own is
// active for the wait, since the toolkit dispatches only through an active loop. So it is
// while the active loop yields to a poll for input, as when a key the poll handed out opened a
// dialog: a yielding loop holds back the toolkit's pending calls and its controls' clicks, and
// the dialog's list would stay empty (its rows go in from a pending call) and its buttons dead.
BOOL CWxHost::WaitMessage() {
  if (!wxTheApp) return FALSE;
  wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  std::unique_ptr<wxGUIEventLoop> pOwnLoop;
  std::unique_ptr<wxEventLoopActivator> pActivator;
  if (!pLoop || pLoop->IsYielding()) {
    pOwnLoop = std::make_unique<wxGUIEventLoop>();
    pActivator = std::make_unique<wxEventLoopActivator>(pOwnLoop.get());
    pLoop = pOwnLoop.get();
  }
  // The toolkit runs unfiltered here: what it leaves queued is for the next poll to look at.
  struct SWaiting {
    int& n;
    explicit SWaiting(int& r) : n(r) { ++n; }
    ~SWaiting() {
      --n;
      KNoteToolkitEventsSeen(false);
    }
  } waiting(m_nWaiting);
  for (;;) {
    MSG msg;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    if (pLoop->Pending()) {
      pLoop->Dispatch();
      continue;
    }
    if (wxTheApp->HasPendingEvents()) {
      wxTheApp->ProcessPendingEvents();
      continue;
    }
    if (pLoop->ProcessIdle()) continue;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    // Blocks until the toolkit has an event. Its answer only says whether a toolkit main loop
    // was asked to quit, and none runs here.
    pLoop->Dispatch();
  }
}

BOOL CWxHost::RunDeferredWork() {
  // WaitMessage runs this work itself; a poll inside a task leaves it for later.
  if (m_nWaiting > 0 || !wxTheApp || !wxTheApp->HasPendingEvents()) return FALSE;
  wxTheApp->ProcessPendingEvents();
  return TRUE;
}

std::vector<RECT> CWxHost::GetDisplayRects() {
  std::vector<RECT> displays;
  for (unsigned n = 0; n < wxDisplay::GetCount(); ++n) {
    const wxRect r = wxDisplay(n).GetGeometry();
    const RECT rc{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
    if (wxDisplay(n).IsPrimary()) displays.insert(displays.begin(), rc);
    else displays.push_back(rc);
  }
  if (displays.empty()) return VUiHost::GetDisplayRects();
  return displays;
}

DWORD CWxHost::GetTickCount() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

short CWxHost::GetKeyState(int nVirtKey) { return ::GetKeyState(nVirtKey); }

int CWxHost::GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    case SM_CYSCREEN: return wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    case SM_CXVSCROLL: return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    case SM_CYHSCROLL: return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
    case SM_CXDRAG: return std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X));
    case SM_CYDRAG: return std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y));
    default: return 0;
  }
}

// The resolution the display server states for its screen (its width in pixels over its width in
// millimetres, as the server's -dpi or a resolution set for the screen makes it), rounded; 96
// when it states no size. The toolkit's own figure comes from the monitor's reported size,
// which a virtual or misreporting monitor leaves at a fixed value.
int CWxHost::GetDpi() {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GdkScreen* pScreen = gdk_screen_get_default();
  const int nPixels = pScreen ? gdk_screen_get_width(pScreen) : 0;
  const int nMillimetres = pScreen ? gdk_screen_get_width_mm(pScreen) : 0;
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (nPixels <= 0 || nMillimetres <= 0) return 96;
  return static_cast<int>(std::lround(nPixels * 25.4 / nMillimetres));
}

// The toolkit numbers its system colours as the classic table does.
COLORREF CWxHost::GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= wxSYS_COLOUR_MAX) return 0;
  const wxColour c = wxSystemSettings::GetColour(static_cast<wxSystemColour>(nIndex));
  return RGB(c.Red(), c.Green(), c.Blue());
}

namespace {

// The toolkit's message box shows no picture for its kind: a question, a warning, an error or
// an information gets the theme's icon of that kind, left of its text.
gboolean ShowMessageBoxIcon(GSignalInvocationHint*, guint, const GValue* pParams, gpointer) {
  auto* pWidget = static_cast<GtkWidget*>(g_value_get_object(pParams));
  if (!GTK_IS_MESSAGE_DIALOG(pWidget)) return TRUE;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(pWidget, "message-type", &type, nullptr);
  const char* pszIcon = type == GTK_MESSAGE_QUESTION  ? "dialog-question"
                        : type == GTK_MESSAGE_WARNING ? "dialog-warning"
                        : type == GTK_MESSAGE_ERROR   ? "dialog-error"
                        : type == GTK_MESSAGE_INFO    ? "dialog-information"
                                                      : nullptr;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  if (!pszIcon || gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(pWidget))) return TRUE;
  GtkWidget* pImage = gtk_image_new_from_icon_name(pszIcon, GTK_ICON_SIZE_DIALOG);
  gtk_widget_show(pImage);
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(pWidget), pImage);
  G_GNUC_END_IGNORE_DEPRECATIONS
  // Setting the picture made the box one of no kind.
  g_object_set(pWidget, "message-type", type, nullptr);
  return TRUE;
}

}  // namespace

int CWxHost::MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) {
  static const bool s_bIconsShown = [] {
    const guint nSignal = g_signal_lookup("show", GTK_TYPE_WIDGET);
    return nSignal != 0 && g_signal_add_emission_hook(nSignal, 0, &ShowMessageBoxIcon, nullptr, nullptr) != 0;
  }();
  (void)s_bIconsShown;
  long nStyle = wxCENTRE;
  switch (nType & 0xF) {
    case MB_OKCANCEL: nStyle |= wxOK | wxCANCEL; break;
    case MB_YESNO: nStyle |= wxYES_NO; break;
    case MB_YESNOCANCEL: nStyle |= wxYES_NO | wxCANCEL; break;
    default: nStyle |= wxOK; break;
  }
  // The default button, which Return presses: the second (No) or third (Cancel) where asked.
  if ((nType & MB_DEFBUTTON3) && (nStyle & wxCANCEL)) nStyle |= wxCANCEL_DEFAULT;
  else if ((nType & MB_DEFBUTTON2) && (nStyle & wxNO)) nStyle |= wxNO_DEFAULT;
  switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: nStyle |= wxICON_ERROR; break;
    case MB_ICONQUESTION: nStyle |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: nStyle |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: nStyle |= wxICON_INFORMATION; break;
    // The toolkit's usual icon for the buttons: a question for Yes and No.
    default: nStyle |= (nStyle & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION; break;
  }
  wxMessageDialog dialog(KWxDialogOwner(pOwner), ToWx(strText), ToWx(strCaption), nStyle);
  CWxModalRun run(&dialog);
  switch (dialog.ShowModal()) {
    case wxID_CANCEL: return IDCANCEL;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDOK;
  }
}

namespace {

// The request whose extra field the file dialog being shown carries: the toolkit's creator is a
// plain function.
const SFileDialogRequest* s_pFieldRequest = nullptr;

// The width of the field, in dialog units, that a template gives a name typed in a file dialog.
constexpr int kFieldDialogUnits = 153;

// The labelled field under the file dialog's own controls. Leaving it checks the text: accepted
// text becomes the request's field, refused text takes the focus back.
class CFileDialogField : public wxPanel {
 public:
  explicit CFileDialogField(wxWindow* pParent) : wxPanel(pParent) {
    auto* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(s_pFieldRequest->strFieldLabel)), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    const wxString text = wxString::FromUTF8(*s_pFieldRequest->pstrField);
    m_pText = new wxTextCtrl(this, wxID_ANY, text);
    // The toolkit would give the field the width of a few characters: it is as wide as the
    // text it proposes, and at least as wide as a field of the dialog templates' usual width
    // (in dialog units, so at the field's own font).
    const int nTextWidth = std::max(m_pText->GetTextExtent(text).GetWidth(), m_pText->ConvertDialogToPixels(wxSize(kFieldDialogUnits, 0)).GetWidth());
    m_pText->SetMinSize(wxSize(m_pText->GetSizeFromTextSize(nTextWidth).GetWidth(), -1));
    pSizer->Add(m_pText, 1, wxEXPAND);
    SetSizerAndFit(pSizer);
    m_pText->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      if (!Check()) CallAfter([this] { m_pText->SetFocus(); });
    });
  }
  // Checks the typed text once per change; true when it is accepted.
  bool Check() {
    const std::string strText = m_pText->GetValue().utf8_string();
    if (strText == m_strChecked) return m_bAccepted;
    m_strChecked = strText;
    m_bAccepted = !s_pFieldRequest->checkField || s_pFieldRequest->checkField(strText);
    if (m_bAccepted) *s_pFieldRequest->pstrField = strText;
    return m_bAccepted;
  }
  void Refocus() { m_pText->SetFocus(); }

 private:
  wxTextCtrl* m_pText = nullptr;
  std::string m_strChecked = std::string(1, '\0');
  bool m_bAccepted = false;
};

wxWindow* CreateFileDialogField(wxWindow* pParent) { return new CFileDialogField(pParent); }

// The request's title; without one, the framework's title of an open or a save dialog.
std::string FileDialogTitle(const SFileDialogRequest& request) {
  if (!request.strTitle.empty()) return request.strTitle;
  constexpr unsigned kOpenTitle = 0xF000, kSaveAsTitle = 0xF001;
  std::string strTitle;
  if (KLoadString(request.bOpen ? kOpenTitle : kSaveAsTitle, strTitle) && !strTitle.empty()) return strTitle;
  return request.bOpen ? "Open" : "Save As";
}

}  // namespace

BOOL CWxHost::FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) {
  // "*.*" means every file; the toolkit's patterns would need a dot.
  std::string strFilter = request.strFilter;
  for (size_t n = strFilter.find("|*.*"); n != std::string::npos; n = strFilter.find("|*.*", n + 2))
    if (n + 4 == strFilter.size() || strFilter[n + 4] == '|') strFilter.replace(n, 4, "|*");
  long nStyle = request.bOpen ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  if (request.bOpen && request.bMultiSelect) nStyle |= wxFD_MULTIPLE;
  // A folder opens as it is; a path opens in its folder with its name preset (a bare name: in
  // the working folder).
  std::string strFolder = request.strInitialPath, strName;
  std::error_code ec;
  if (!strFolder.empty() && !std::filesystem::is_directory(strFolder, ec)) {
    const std::filesystem::path path(strFolder);
    strName = path.filename().string();
    strFolder = path.has_parent_path() ? path.parent_path().string() : std::filesystem::current_path(ec).string();
  }
  wxFileDialog dialog(KWxDialogOwner(nullptr), ToWx(FileDialogTitle(request)), ToWx(strFolder), ToWx(strName),
                      ToWx(strFilter), nStyle);
  CWxModalRun run(&dialog);
  if (request.nFilterIndex > 0) dialog.SetFilterIndex(request.nFilterIndex - 1);
  // The toolkit gives the preset name the extension of a filter it shows; the name stays as the
  // caller gave it.
  if (!request.bOpen && !strName.empty()) dialog.SetFilename(ToWx(strName));
  const bool bField = !request.strFieldLabel.empty() && request.pstrField;
  if (bField) {
    s_pFieldRequest = &request;
    dialog.SetExtraControlCreator(CreateFileDialogField);
  }
  // The field is checked again at OK: a refused text shows the dialog again.
  for (;;) {
    const int nAnswer = dialog.ShowModal();
    if (nAnswer != wxID_OK) {
      s_pFieldRequest = nullptr;
      return FALSE;
    }
    auto* pField = bField ? dynamic_cast<CFileDialogField*>(dialog.GetExtraControl()) : nullptr;
    if (!pField || pField->Check()) break;
    // Shown again in the folder it started in (the toolkit would open the working folder),
    // with the file name the user chose.
    const std::string strChosen = std::filesystem::path(dialog.GetPath().utf8_string()).filename().string();
    if (!strFolder.empty()) dialog.SetDirectory(ToWx(strFolder));
    if (!strChosen.empty()) dialog.SetFilename(ToWx(strChosen));
    pField->Refocus();
  }
  s_pFieldRequest = nullptr;
  if (request.pnFilterChosen) *request.pnFilterChosen = dialog.GetFilterIndex() + 1;
  wxArrayString chosen;
  if (nStyle & wxFD_MULTIPLE) dialog.GetPaths(chosen);
  else chosen.Add(dialog.GetPath());
  paths.clear();
  for (const wxString& s : chosen) paths.push_back(s.utf8_string());
  return paths.empty() ? FALSE : TRUE;
}

namespace {

// Runs the pop-up menu at the toolkit screen point until it closes; the toolkit id of the item
// chosen, or 0. The menu opens as a click's pop-up does: the user's last press is its trigger,
// so that letting the button go at once leaves it open and a later click chooses or dismisses;
// holding the button and letting go over an item chooses it. Items report to the menu they are
// in, submenus included.
int RunPopupMenu(wxWindow* pWindow, wxMenu& menu, const std::vector<wxMenu*>& submenus, const wxPoint& ptScreen) {
  int nChosen = 0;
  auto choose = [&nChosen](wxCommandEvent& event) { nChosen = event.GetId(); };
  menu.Bind(wxEVT_MENU, choose);
  for (wxMenu* pSub : submenus) pSub->Bind(wxEVT_MENU, choose);
  wxWindow* pTop = wxGetTopLevelParent(pWindow);
  GtkWidget* pAnchor = pTop ? pTop->m_widget : nullptr;
  GdkWindow* pGdk = pAnchor ? gtk_widget_get_window(pAnchor) : nullptr;
  GtkWidget* pMenu = menu.m_menu;
  if (!pGdk || !pMenu) return 0;
  int xOrigin = 0, yOrigin = 0;
  gdk_window_get_origin(pGdk, &xOrigin, &yOrigin);
  const GdkRectangle rect{ptScreen.x - xOrigin, ptScreen.y - yOrigin, 1, 1};
  GdkEvent* pTrigger = gtk_get_current_event();
  if (!pTrigger) {
    GdkSeat* pSeat = gdk_display_get_default_seat(gdk_window_get_display(pGdk));
    GdkDevice* pPointer = pSeat ? gdk_seat_get_pointer(pSeat) : nullptr;
    pTrigger = gdk_event_new(GDK_BUTTON_PRESS);
    pTrigger->button.window = GDK_WINDOW(g_object_ref(pGdk));
    pTrigger->button.send_event = TRUE;
    pTrigger->button.time = KToolkitPressTime(pGdk);
    pTrigger->button.x_root = ptScreen.x;
    pTrigger->button.y_root = ptScreen.y;
    pTrigger->button.x = rect.x;
    pTrigger->button.y = rect.y;
    // The button still held, if any, is the one whose release the menu waits for.
    const wxMouseState state = wxGetMouseState();
    pTrigger->button.button = state.LeftIsDown() ? 1 : state.RightIsDown() ? 3 : state.MiddleIsDown() ? 2 : 0;
    if (pPointer) gdk_event_set_device(pTrigger, pPointer);
  }
  if (!gtk_menu_get_attach_widget(GTK_MENU(pMenu))) gtk_menu_attach_to_widget(GTK_MENU(pMenu), pAnchor, nullptr);
  bool bOpen = true;
  const gulong nHandler = g_signal_connect(pMenu, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer pData) {
                                             *static_cast<bool*>(pData) = false;
                                           }), &bOpen);
  gtk_widget_show_all(pMenu);
  gtk_menu_popup_at_rect(GTK_MENU(pMenu), pGdk, &rect, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, pTrigger);
  gdk_event_free(pTrigger);
  // A menu that could not take the pointer never showed.
  if (!gtk_widget_get_mapped(gtk_widget_get_toplevel(pMenu))) bOpen = false;
  while (bOpen) gtk_main_iteration();
  g_signal_handler_disconnect(pMenu, nHandler);
  if (gtk_menu_get_attach_widget(GTK_MENU(pMenu)) == pAnchor) gtk_menu_detach(GTK_MENU(pMenu));
  // The chosen item reported itself as the menu closed, in the same toolkit event.
  return nChosen;
}

}  // namespace

UINT CWxHost::TrackPopupMenu(const CMenu& menu, int x, int y, CWnd* pOwner) {
  wxWindow* pWindow = GetNativeWindow(pOwner);
  if (!pWindow && wxTheApp) pWindow = wxTheApp->GetTopWindow();
  if (!pWindow) return 0;
  std::vector<UINT> ids;
  std::vector<wxMenu*> submenus;
  std::function<void(wxMenu*, const CMenu&)> fill = [&](wxMenu* pMenu, const CMenu& model) {
    for (const SMenuItem& item : model.GetItems()) {
      if (item.IsPopup()) {
        auto* pSub = new wxMenu;
        KWxTakeMenuLetters(pSub);
        submenus.push_back(pSub);
        fill(pSub, item.subMenu);
        pMenu->AppendSubMenu(pSub, ToWx(item.strText))->Enable((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
      } else if (item.IsSeparator()) {
        pMenu->AppendSeparator();
      } else {
        ids.push_back(item.nID);
        const bool bCheckable = (item.nFlags & MF_CHECKED) != 0 || item.bCheckable;
        wxMenuItem* pItem = pMenu->Append(static_cast<int>(ids.size()), MenuLabel(item), wxString(), bCheckable ? wxITEM_CHECK : wxITEM_NORMAL);
        if (bCheckable) pItem->Check((item.nFlags & MF_CHECKED) != 0);
        pItem->Enable((item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
      }
    }
  };
  wxMenu popup;
  KWxTakeMenuLetters(&popup);
  fill(&popup, menu);
  // At the point asked for: the framework's screen point on the toolkit's screen, measured
  // through the owner when it is a window inside another (a button the menu drops from).
  wxPoint pt = KToolkitScreenPoint(x, y);
  if (!pWindow->IsTopLevel() && pWindow->IsShownOnScreen()) {
    POINT client{x, y};
    ::ScreenToClient(pOwner, &client);
    pt = pWindow->ClientToScreen(wxPoint(client.x, client.y));
  }
  const int nChosen = RunPopupMenu(pWindow, popup, submenus, pt);
  return nChosen >= 1 && nChosen <= static_cast<int>(ids.size()) ? ids[static_cast<size_t>(nChosen - 1)] : 0;
}

BOOL CWxHost::IsTextControlFocused() {
  wxWindow* pFocus = wxWindow::FindFocus();
  // The source editor is a text entry too, though not a native one.
  return pFocus && dynamic_cast<wxTextEntryBase*>(pFocus) ? TRUE : FALSE;
}

BOOL CWxHost::OpenInBrowser(const std::string& strAddress) { return KOpenInBrowser(strAddress.c_str(), 1) ? TRUE : FALSE; }

BOOL CWxHost::BeginModalDialog(CWnd* pDialog) { return pDialog && KBeginWxModal(pDialog->GetPeer()) ? TRUE : FALSE; }

void CWxHost::EndModalDialog(CWnd* pDialog) {
  if (pDialog) KEndWxModal(pDialog->GetPeer());
}
