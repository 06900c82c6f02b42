#include "platform/ui/wx/CWxHost.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/KeyState.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxInput.h"

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/rawbmp.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>

namespace {

wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

// What every peer of this host gives: the toolkit window that shows the model window, and the
// one its children go into.
class CWxPeerBase : public VWndPeer {
 public:
  virtual wxWindow* GetWindow() const = 0;
  virtual wxWindow* GetContainer() const { return GetWindow(); }
};

CWxPeerBase* PeerOf(CWnd* pWnd) { return pWnd ? dynamic_cast<CWxPeerBase*>(pWnd->GetPeer()) : nullptr; }

// A self-painting window: paints copy the model's backing bitmap; nothing else draws.
class CWxCanvas : public wxWindow {
 public:
  CWxCanvas(wxWindow* pParent, CWnd* pWnd)
      : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
        m_pWnd(pWnd) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWxCanvas::OnPaint, this);
    KBindCanvasInput(this, &m_pWnd);
  }
  CWnd* m_pWnd;  // null once the model window is gone

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    CDib32* pDib = m_pWnd ? m_pWnd->GetBackingDib() : nullptr;
    if (!pDib || pDib->IsEmpty()) return;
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

// The main window: a frame whose client is the notebook of child pages.
class CWxMainFrame : public wxFrame {
 public:
  explicit CWxMainFrame(CWnd* pWnd) : wxFrame(nullptr, wxID_ANY, wxString()), m_pWnd(pWnd) {
    m_pNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ALL_TABS);
    SetSize(FromDIP(wxSize(1024, 768)));
    Bind(wxEVT_CLOSE_WINDOW, &CWxMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CWxMainFrame::OnMenu, this);
    m_pNotebook->Bind(wxEVT_SIZE, &CWxMainFrame::OnNotebookSize, this);
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CWxMainFrame::OnPageClose, this);
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CWxMainFrame::OnPageChanged, this);
  }
  wxAuiNotebook* GetNotebook() const { return m_pNotebook; }
  // The model window of a page, or null.
  CWnd* ModelOfPage(wxWindow* pPage) const {
    for (const auto& [pPanel, pWnd] : m_pages)
      if (pPanel == pPage) return pWnd;
    return nullptr;
  }
  void AddPage(wxWindow* pPanel, CWnd* pWnd) {
    m_pages.emplace_back(pPanel, pWnd);
    m_pNotebook->AddPage(pPanel, wxString(), false);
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

  CWnd* m_pWnd;  // null once the model window is gone
  // The toolkit takes menu ids below 0x7FFF only: item k has toolkit id k + 1.
  std::vector<UINT> m_commandIds;

 private:
  void OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    if (m_pWnd) ::PostMessage(m_pWnd, WM_CLOSE);
    else Destroy();
  }
  void OnMenu(wxCommandEvent& event) {
    const int nIndex = event.GetId() - 1;
    if (m_pWnd && nIndex >= 0 && nIndex < static_cast<int>(m_commandIds.size()))
      ::PostMessage(m_pWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_commandIds[static_cast<size_t>(nIndex)]), 0));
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
    const int nPage = event.GetSelection();
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pWnd);
    if (!pFrame || nPage < 0) return;
    if (CWnd* pChild = ModelOfPage(m_pNotebook->GetPage(static_cast<size_t>(nPage)))) pFrame->MDIActivate(pChild);
  }

  wxAuiNotebook* m_pNotebook;
  std::vector<std::pair<wxWindow*, CWnd*>> m_pages;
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
  void Show(bool bShow) override { m_pFrame->Show(bShow); }
  void ShowCmd(int nCmdShow) override {
    switch (nCmdShow) {
      case SW_HIDE: m_pFrame->Hide(); break;
      case SW_SHOWMAXIMIZED: m_pFrame->Maximize(true); m_pFrame->Show(true); break;
      case SW_SHOWMINIMIZED: m_pFrame->Iconize(true); m_pFrame->Show(true); break;
      default: m_pFrame->Show(true); break;
    }
    // Showing lays the pages out: the model takes their size now, before its first paint.
    if (nCmdShow != SW_HIDE) m_pFrame->UpdateModelSize();
  }
  void SetMenu(const CMenu& menu) override {
    auto* pBar = new wxMenuBar;
    m_pFrame->m_commandIds.clear();
    for (const SMenuItem& popup : menu.GetItems()) {
      auto* pMenu = new wxMenu;
      Fill(pMenu, popup.subItems, m_pFrame->m_commandIds);
      pBar->Append(pMenu, ToWx(popup.strText));
    }
    m_pFrame->SetMenuBar(pBar);
  }

 private:
  static void Fill(wxMenu* pMenu, const std::vector<SMenuItem>& items, std::vector<UINT>& ids) {
    for (const SMenuItem& item : items) {
      if (!item.subItems.empty()) {
        auto* pSub = new wxMenu;
        Fill(pSub, item.subItems, ids);
        pMenu->AppendSubMenu(pSub, ToWx(item.strText));
      } else if (item.nID == 0) {
        pMenu->AppendSeparator();
      } else {
        ids.push_back(item.nID);
        pMenu->Append(static_cast<int>(ids.size()), ToWx(item.strText));
      }
    }
  }

  CWxMainFrame* m_pFrame;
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
  void SetTitle(const std::string& strTitle) override {
    const int nIndex = m_pFrame->GetNotebook()->GetPageIndex(m_pPanel);
    if (nIndex != wxNOT_FOUND) m_pFrame->GetNotebook()->SetPageText(static_cast<size_t>(nIndex), ToWx(strTitle));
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

namespace {
std::function<void(CWnd*, const RECT&)>& PresentObserver() {
  static std::function<void(CWnd*, const RECT&)> s_fn;
  return s_fn;
}
}  // namespace

void CWxHost::SetPresentObserver(std::function<void(CWnd*, const RECT&)> fn) { PresentObserver() = std::move(fn); }

CWxHost::CWxHost() : m_pPrevious(KGetUiHost()) { KSetUiHost(this); }

CWxHost::~CWxHost() { KSetUiHost(m_pPrevious); }

wxWindow* CWxHost::GetNativeWindow(CWnd* pWnd) {
  CWxPeerBase* pPeer = PeerOf(pWnd);
  return pPeer ? pPeer->GetWindow() : nullptr;
}

VWndPeer* CWxHost::CreatePeer(CWnd* pWnd, EPeerKind kind) {
  CWnd* pParent = pWnd->GetParent();
  CWxPeerBase* pParentPeer = PeerOf(pParent);
  switch (kind) {
    case EPeerKind::kTopLevel:
      if (!pParent) return new CWxFramePeer(pWnd);
      if (auto* pFramePeer = dynamic_cast<CWxFramePeer*>(pParentPeer);
          pFramePeer && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return new CWxPagePeer(pFramePeer->GetFrame(), pWnd);
      return pParentPeer ? new CWxPanelPeer(pParentPeer->GetContainer()) : nullptr;
    case EPeerKind::kSelfPainted:
      return pParentPeer ? new CWxCanvasPeer(pParentPeer->GetContainer(), pWnd) : nullptr;
    case EPeerKind::kNativeControl:
      return nullptr;
  }
  return nullptr;
}

void CWxHost::Present(CWnd* pWnd, const RECT& rc) {
  wxWindow* pWindow = GetNativeWindow(pWnd);
  if (!pWindow) return;
  pWindow->RefreshRect(wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), false);
  pWindow->Update();
  if (PresentObserver()) PresentObserver()(pWnd, rc);
}

// Runs the toolkit until the framework's queue holds something: pending toolkit events first,
// idle work when there are none, and a blocking wait only when idle work is done.
BOOL CWxHost::WaitMessage() {
  wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  if (!pLoop || !wxTheApp) return FALSE;
  struct SWaiting {
    int& n;
    explicit SWaiting(int& r) : n(r) { ++n; }
    ~SWaiting() { --n; }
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

int CWxHost::GetDpi() { return wxGetDisplayPPI().GetWidth() > 0 ? wxGetDisplayPPI().GetWidth() : 96; }

// The toolkit numbers its system colours as the classic table does.
COLORREF CWxHost::GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= wxSYS_COLOUR_MAX) return 0;
  const wxColour c = wxSystemSettings::GetColour(static_cast<wxSystemColour>(nIndex));
  return RGB(c.Red(), c.Green(), c.Blue());
}

int CWxHost::MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) {
  long nStyle = wxCENTRE;
  switch (nType & 0xF) {
    case MB_OKCANCEL: nStyle |= wxOK | wxCANCEL; break;
    case MB_YESNO: nStyle |= wxYES_NO; break;
    case MB_YESNOCANCEL: nStyle |= wxYES_NO | wxCANCEL; break;
    default: nStyle |= wxOK; break;
  }
  if ((nType & 0xF0) == MB_ICONEXCLAMATION) nStyle |= wxICON_EXCLAMATION;
  wxWindow* pParent = GetNativeWindow(pOwner);
  switch (wxMessageBox(ToWx(strText), ToWx(strCaption), nStyle, pParent ? wxGetTopLevelParent(pParent) : nullptr)) {
    case wxCANCEL: return IDCANCEL;
    case wxYES: return IDYES;
    case wxNO: return IDNO;
    default: return IDOK;
  }
}

BOOL CWxHost::FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) {
  // "*.*" means every file; the toolkit's patterns would need a dot.
  std::string strFilter = request.strFilter;
  for (size_t n = strFilter.find("|*.*"); n != std::string::npos; n = strFilter.find("|*.*", n + 2))
    if (n + 4 == strFilter.size() || strFilter[n + 4] == '|') strFilter.replace(n, 4, "|*");
  long nStyle = request.bOpen ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  if (request.bOpen && request.bMultiSelect) nStyle |= wxFD_MULTIPLE;
  wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, ToWx(request.strTitle), ToWx(request.strInitialPath),
                      wxString(), ToWx(strFilter), nStyle);
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  wxArrayString chosen;
  if (nStyle & wxFD_MULTIPLE) dialog.GetPaths(chosen);
  else chosen.Add(dialog.GetPath());
  paths.clear();
  for (const wxString& s : chosen) paths.push_back(s.utf8_string());
  return paths.empty() ? FALSE : TRUE;
}
