// Native control peers: each mirrors its model (the model is authoritative) and writes the
// user's input into the model first; the model then tells the parent.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/controls/CSliderCtrl.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace {

// The common part: placement, showing, enabling and the focus, which the model hears of.
class CWxControlPeer : public CWxPeerBase {
 public:
  explicit CWxControlPeer(CWnd* pWnd) : m_pWnd(pWnd) {}
  ~CWxControlPeer() override {
    if (m_pWindow) m_pWindow->Destroy();
  }
  wxWindow* GetWindow() const override { return m_pWindow; }
  void SetTitle(const std::string& strTitle) override { ShowText(KToWx(strTitle)); }
  void SetRect(const RECT& rc) override { Place(wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top)); }
  void Show(bool bShow) override { m_pWindow->Show(bShow); }
  void Enable(bool bEnable) override { m_pWindow->Enable(bEnable); }

 protected:
  // The control's template size, given to the toolkit as it makes the control: made at the
  // default size, it asks its widget for its best size, a good part of making it, only to be
  // placed at the template's rectangle at once.
  static wxSize InitialSize(const CWnd* pWnd) {
    RECT rc;
    pWnd->GetWindowRect(&rc);
    return wxSize(std::max<int>(1, rc.right - rc.left), std::max<int>(1, rc.bottom - rc.top));
  }
  void Attach(wxWindow* pWindow) {
    m_pWindow = pWindow;
    // The size it was made at is not a floor: the toolkit would keep it from being made smaller.
    m_pWindow->SetMinSize(wxDefaultSize);
    m_pWindow->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      if (GetFocus() != m_pWnd) ::SetFocus(m_pWnd);
    });
    m_pWindow->Enable(m_pWnd->IsWindowEnabled() != FALSE);
  }
  virtual void ShowText(const wxString& /*text*/) {}
  virtual void Place(const wxRect& rect) { m_pWindow->SetSize(rect); }

  CWnd* m_pWnd;
  wxWindow* m_pWindow = nullptr;
};

// The toolkit's stock picture of a system icon; an empty id for none.
wxArtID ArtOfIcon(HICON hIcon) {
  switch (hIcon ? hIcon->nId : 0) {
    case IDI_ERROR: return wxART_ERROR;
    case IDI_QUESTION: return wxART_QUESTION;
    case IDI_WARNING: return wxART_WARNING;
    case IDI_INFORMATION: return wxART_INFORMATION;
    default: return wxArtID();
  }
}

// Texts, frames, icons and placeholders.
class CWxStaticPeer : public CWxControlPeer {
 public:
  CWxStaticPeer(CStatic* pStatic, wxWindow* pParent) : CWxControlPeer(pStatic), m_pStatic(pStatic) {
    const DWORD dwKind = pStatic->GetStyle() & SS_TYPEMASK;
    if (dwKind == SS_ICON) {
      m_pIcon = new wxStaticBitmap(pParent, wxID_ANY, wxBitmapBundle());
      Attach(m_pIcon);
      ModelChanged();
    } else if (dwKind == SS_ETCHEDFRAME) {
      Attach(new wxStaticBox(pParent, wxID_ANY, wxString()));
    } else if (dwKind >= SS_ICON && dwKind != SS_OWNERDRAW) {
      Attach(new wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, dwKind == SS_BLACKFRAME ? wxBORDER_SIMPLE : wxBORDER_NONE));
    } else {
      const long nAlign = dwKind == SS_CENTER ? wxALIGN_CENTRE_HORIZONTAL : dwKind == SS_RIGHT ? wxALIGN_RIGHT : wxALIGN_LEFT;
      m_pText = new wxStaticText(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pStatic), nAlign | wxST_NO_AUTORESIZE);
      Attach(m_pText);
      m_pText->Bind(wxEVT_LEFT_DOWN, [pStatic](wxMouseEvent& event) {
        event.Skip();
        pStatic->OnUserClick();
      });
    }
  }

 protected:
  // "&&" shows an ampersand and a single one marks the mnemonic, unless SS_NOPREFIX.
  void ShowText(const wxString& text) override {
    if (!m_pText) return;
    if (m_pWnd->GetStyle() & SS_NOPREFIX) m_pText->SetLabelText(text);
    else m_pText->SetLabel(KWxLabelBesideMenuBar(m_pText, text));
  }
  // An icon is drawn at its own size from the control's top-left corner, cut to the control.
  void Place(const wxRect& rect) override {
    if (!m_pIcon) return CWxControlPeer::Place(rect);
    m_rcPlace = rect;
    m_pIcon->SetSize(wxRect(rect.GetPosition(), IconSize()));
    ModelChanged();
  }

 public:
  void ModelChanged() override {
    if (!m_pIcon) return;
    const wxArtID art = ArtOfIcon(m_pStatic->GetIcon());
    const wxSize size = IconSize();
    if (art == m_shownArt && size == m_shownSize) return;
    m_shownArt = art;
    m_shownSize = size;
    m_pIcon->SetBitmap(art.empty() || size.x <= 0 || size.y <= 0 ? wxBitmapBundle()
                                                                  : wxArtProvider::GetBitmapBundle(art, wxART_MESSAGE_BOX, size));
  }

 private:
  static constexpr int kIconEdge = 32;
  wxSize IconSize() const {
    const int nEdge = std::min({kIconEdge, m_rcPlace.GetWidth(), m_rcPlace.GetHeight()});
    return wxSize(nEdge, nEdge);
  }

  CStatic* m_pStatic;
  wxStaticText* m_pText = nullptr;
  wxStaticBitmap* m_pIcon = nullptr;
  wxRect m_rcPlace{0, 0, kIconEdge, kIconEdge};
  wxArtID m_shownArt;
  wxSize m_shownSize;
};

class CWxEditPeer : public CWxControlPeer {
 public:
  CWxEditPeer(CEdit* pEdit, wxWindow* pParent) : CWxControlPeer(pEdit), m_pEdit(pEdit) {
    const DWORD dwStyle = pEdit->GetStyle();
    long nStyle = wxTE_PROCESS_ENTER;
    if (dwStyle & ES_MULTILINE) nStyle = wxTE_MULTILINE;
    if (dwStyle & ES_PASSWORD) nStyle |= wxTE_PASSWORD;
    if ((dwStyle & 0x3) == ES_CENTER) nStyle |= wxTE_CENTRE;
    if ((dwStyle & 0x3) == ES_RIGHT) nStyle |= wxTE_RIGHT;
    if (!(dwStyle & WS_BORDER)) nStyle |= wxBORDER_NONE;
    m_pText = new wxTextCtrl(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pEdit), nStyle);
    Attach(m_pText);
    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (m_bSetting) return;
      long nFrom = 0, nTo = 0;
      m_pText->GetSelection(&nFrom, &nTo);
      m_strShown = m_pText->GetValue().utf8_string();
      m_pEdit->OnUserText(m_strShown, static_cast<int>(nFrom), static_cast<int>(nTo));
    });
    m_pText->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { Key(event, WM_KEYDOWN, KVirtualKeyOf(event.GetKeyCode())); });
    m_pText->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
      const int nChar = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
      // A Ctrl-typed letter is its control character, as the model expects it.
      const int nCode = event.ControlDown() && nChar >= 'A' && nChar <= 'z' ? (nChar & 0x1F) : nChar;
      Key(event, WM_CHAR, nCode);
    });
    // A double-click tells the model, its caret first put where the pointer is (the field
    // selects the word itself).
    m_pText->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
      event.Skip();
      long nChar = 0;
      if (m_pText->HitTest(event.GetPosition(), &nChar) == wxTE_HT_UNKNOWN) return;
      const int nByte = static_cast<int>(m_pText->GetRange(0, nChar).utf8_string().size());
      m_pEdit->OnUserSelection(nByte, nByte);
      ::PostMessage(m_pEdit, WM_LBUTTONDBLCLK, MK_LBUTTON, KPointToLParam(event.GetX(), event.GetY()));
    });
    m_pText->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      long nFrom = 0, nTo = 0;
      m_pText->GetSelection(&nFrom, &nTo);
      m_pEdit->OnUserSelection(static_cast<int>(nFrom), static_cast<int>(nTo));
    });
    ModelChanged();
  }
  void ModelChanged() override {
    m_bSetting = true;
    // Against the text last shown, not the field's: a long text is copied out of the toolkit,
    // and the field keeps "\r\n" as "\n", so it would never compare equal.
    std::string strText = m_pEdit->GetWindowText();
    if (strText != m_strShown) {
      m_pText->ChangeValue(KToWx(strText));
      m_strShown = std::move(strText);
    }
    const bool bReadOnly = (m_pEdit->GetStyle() & ES_READONLY) != 0;
    if (bReadOnly != m_bReadOnly) m_pText->SetEditable(!bReadOnly);
    m_bReadOnly = bReadOnly;
    if (m_pEdit->GetLimitText() != m_nLimit && m_pText->IsSingleLine()) m_pText->SetMaxLength(m_pEdit->GetLimitText());
    m_nLimit = m_pEdit->GetLimitText();
    int nStart = 0, nEnd = 0;
    m_pEdit->GetSel(nStart, nEnd);
    m_pText->SetSelection(nStart, nEnd);
    m_bSetting = false;
  }
  // The model's text is shown from the model, unconverted when it did not change.
  void SetTitle(const std::string& /*strTitle*/) override { ModelChanged(); }

 protected:
  void ShowText(const wxString&) override { ModelChanged(); }

 private:
  // The model hears the key first; the field acts on it only when the model passed it on.
  void Key(wxKeyEvent& event, UINT nMsg, int nCode) {
    if (nCode == 0) {
      event.Skip();
      return;
    }
    if (m_pEdit->OnUserKey(nMsg, static_cast<UINT>(nCode))) event.Skip();
  }

  CEdit* m_pEdit;
  wxTextCtrl* m_pText;
  std::string m_strShown;  // the model's text the field was last given or gave
  bool m_bSetting = false;
  bool m_bReadOnly = false;
  UINT m_nLimit = 0;
};

// The never-shown window that holds the radio buttons' hidden partners.
wxWindow* PartnerHolder() {
  static wxWeakRef<wxFrame> s_pHolder;
  if (!s_pHolder) s_pHolder = new wxFrame(nullptr, wxID_ANY, wxString());
  return s_pHolder;
}

class CWxButtonPeer : public CWxControlPeer {
 public:
  CWxButtonPeer(CButton* pButton, wxWindow* pParent) : CWxControlPeer(pButton), m_pButton(pButton) {
    const DWORD dwKind = pButton->GetStyle() & BS_TYPEMASK;
    switch (dwKind) {
      case BS_GROUPBOX: Attach(new wxStaticBox(pParent, wxID_ANY, wxString())); break;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: {
        const bool b3 = dwKind == BS_3STATE || dwKind == BS_AUTO3STATE;
        m_pCheck = new wxCheckBox(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pButton),
                                  b3 ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER : wxCHK_2STATE);
        Attach(m_pCheck);
        m_pCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Clicked(); });
        break;
      }
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        // The model keeps the group. The toolkit's radio buttons cannot be cleared, only another
        // of their group set: each shows in a group of its own with a hidden partner, set when
        // the model clears the button.
        // The partner lives in a window of its own that never shows, so the dialog's children
        // (its tab order) are the template's alone.
        m_pRadio = new wxRadioButton(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pButton), wxRB_GROUP);
        m_pCleared = new wxRadioButton(PartnerHolder(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_SINGLE);
        gtk_radio_button_join_group(GTK_RADIO_BUTTON(m_pCleared->m_widget), GTK_RADIO_BUTTON(m_pRadio->m_widget));
        Attach(m_pRadio);
        m_pRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Clicked(); });
        break;
      default: {
        auto* pPush = new wxButton(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pButton), wxBU_EXACTFIT);
        Attach(pPush);
        pPush->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Clicked(); });
        if (dwKind == BS_DEFPUSHBUTTON) pPush->SetDefault();
        break;
      }
    }
    ModelChanged();
  }
  ~CWxButtonPeer() override {
    *m_pAlive = false;
    if (m_pCleared) m_pCleared->Destroy();
  }
  void ModelChanged() override {
    if (m_pCheck) m_pCheck->Set3StateValue(static_cast<wxCheckBoxState>(std::clamp(m_pButton->GetCheck(), 0, 2)));
    if (m_pRadio) {
      if (m_pButton->GetCheck() == BST_CHECKED) m_pRadio->SetValue(true);
      else m_pCleared->SetValue(true);
    }
  }

 protected:
  void ShowText(const wxString& text) override { m_pWindow->SetLabel(KWxLabelBesideMenuBar(m_pWindow, text)); }

 private:
  // The toolkit changed its check already; the model decides, and the peer shows its answer.
  // A click that runs a modal loop can see the window closed in it, this peer with it.
  // A click handed out while the program polls for input (the toolkit yields to input alone)
  // is taken once the poll is over: a modal loop run inside the poll would get none of the
  // toolkit's pending events (its lists and grids would stay empty) and spin on them.
  void Clicked() {
    const std::shared_ptr<bool> pAlive = m_pAlive;
    if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
        pLoop && pLoop->IsYielding() && !pLoop->IsEventAllowedInsideYield(wxEVT_CATEGORY_UI)) {
      m_pWindow->CallAfter([this, pAlive] {
        if (*pAlive) Clicked();
      });
      return;
    }
    m_pButton->OnUserClick();
    if (*pAlive && m_pButton->m_hWnd) ModelChanged();
  }

  CButton* m_pButton;
  wxCheckBox* m_pCheck = nullptr;
  wxRadioButton* m_pRadio = nullptr;
  wxWeakRef<wxRadioButton> m_pCleared;  // the hidden partner of m_pRadio
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

// Lists and combos fill their toolkit items lazily: a program adding thousands of items has
// the toolkit's list rebuilt once, when the loop next runs.
class CWxItemsPeer : public CWxControlPeer {
 public:
  using CWxControlPeer::CWxControlPeer;
  void ModelChanged() override {
    if (m_bPending) return;
    m_bPending = true;
    m_pWindow->CallAfter([this] {
      m_bPending = false;
      Sync();
    });
  }

 protected:
  virtual void Sync() = 0;
  bool m_bPending = false;
  bool m_bSetting = false;
};

class CWxComboPeer : public CWxItemsPeer {
 public:
  CWxComboPeer(CComboBox* pCombo, wxWindow* pParent) : CWxItemsPeer(pCombo), m_pCombo(pCombo) {
    if (pCombo->IsDropDownList()) {
      m_pChoice = new wxChoice(pParent, wxID_ANY, wxDefaultPosition, InitialSize(pCombo));
      Attach(m_pChoice);
      m_pChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (!m_bSetting) m_pCombo->OnUserSelect(m_pChoice->GetSelection());
      });
    } else {
      m_pBox = new wxComboBox(pParent, wxID_ANY, wxString(), wxDefaultPosition, InitialSize(pCombo));
      Attach(m_pBox);
      m_pBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (!m_bSetting) m_pCombo->OnUserSelect(m_pBox->GetSelection());
      });
      m_pBox->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_bSetting) m_pCombo->OnUserText(m_pBox->GetValue().utf8_string());
      });
      m_pBox->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { KNotifyParent(m_pCombo, CBN_DROPDOWN); });
      m_pBox->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent&) { KNotifyParent(m_pCombo, CBN_CLOSEUP); });
    }
    Sync();
  }

 protected:
  void ShowText(const wxString&) override { ModelChanged(); }
  // The template's height holds the dropped list: the field keeps its own height.
  void Place(const wxRect& rect) override {
    m_rcPlaced = rect;
    wxRect r = rect;
    r.SetHeight(std::min(rect.GetHeight(), m_pWindow->GetBestSize().GetHeight()));
    m_pWindow->SetSize(r);
  }
  void Sync() override {
    m_bSetting = true;
    wxArrayString items;
    for (int n = 0; n < m_pCombo->GetCount(); ++n) items.Add(KToWx(m_pCombo->GetItems()[n].strText));
    wxItemContainer* pItems = m_pChoice ? static_cast<wxItemContainer*>(m_pChoice) : m_pBox;
    const bool bItemsChanged = pItems->GetStrings() != items;
    if (bItemsChanged) pItems->Set(items);
    const bool bShowedItem = pItems->GetSelection() >= 0;
    if (m_pChoice) m_pChoice->SetSelection(m_pCombo->GetCurSel());
    if (m_pBox) {
      m_pBox->SetSelection(m_pCombo->GetCurSel());
      const wxString text = KToWx(m_pCombo->GetWindowText());
      if (m_pBox->GetValue() != text) m_pBox->ChangeValue(text);
    }
    // A drop list placed while it showed no item got the height of an empty field, too low for
    // a line of text (its descenders were cut): it takes the height its items need.
    if (!m_rcPlaced.IsEmpty() && (bItemsChanged || bShowedItem != (pItems->GetSelection() >= 0))) {
      m_pWindow->InvalidateBestSize();
      Place(m_rcPlaced);
    }
    m_bSetting = false;
  }

 private:
  CComboBox* m_pCombo;
  wxChoice* m_pChoice = nullptr;
  wxComboBox* m_pBox = nullptr;
  wxRect m_rcPlaced;  // the model's rectangle, empty until placed
};

class CWxListPeer : public CWxItemsPeer {
 public:
  CWxListPeer(CListBox* pList, wxWindow* pParent) : CWxItemsPeer(pList), m_pList(pList) {
    const DWORD dwStyle = pList->GetStyle();
    long nStyle = (dwStyle & LBS_EXTENDEDSEL) ? wxLB_EXTENDED : (dwStyle & LBS_MULTIPLESEL) ? wxLB_MULTIPLE : wxLB_SINGLE;
    if (!(dwStyle & WS_BORDER)) nStyle |= wxBORDER_NONE;
    m_pBox = new wxListBox(pParent, wxID_ANY, wxDefaultPosition, InitialSize(pList), 0, nullptr, nStyle);
    Attach(m_pBox);
    m_pBox->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      if (m_bSetting) return;
      wxArrayInt chosen;
      m_pBox->GetSelections(chosen);
      m_pList->OnUserSelect(std::vector<int>(chosen.begin(), chosen.end()), FocusedRow());
    });
    m_pBox->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) { m_pList->OnUserDoubleClick(event.GetSelection()); });
    Sync();
  }

 protected:
  void Sync() override {
    m_bSetting = true;
    wxArrayString items;
    for (int n = 0; n < m_pList->GetCount(); ++n) items.Add(Columns(m_pList->GetItems()[n].strText));
    if (m_pBox->GetStrings() != items) m_pBox->Set(items);
    const std::vector<char>& selected = m_pList->GetSelection();
    for (size_t n = 0; n < selected.size(); ++n)
      if (m_pBox->IsSelected(static_cast<int>(n)) != (selected[n] != 0)) {
        if (selected[n]) m_pBox->SetSelection(static_cast<int>(n));
        else m_pBox->Deselect(static_cast<int>(n));
      }
    if (m_pList->GetCount() > 0) m_pBox->SetFirstItem(std::min(m_pList->GetTopIndex(), m_pList->GetCount() - 1));
    m_bSetting = false;
  }

 private:
  // The row with the keyboard focus: the one the user last clicked or moved to; -1 unknown.
  int FocusedRow() const {
    GtkTreePath* pPath = nullptr;
    if (m_pBox->m_treeview) gtk_tree_view_get_cursor(GTK_TREE_VIEW(m_pBox->m_treeview), &pPath, nullptr);
    if (!pPath) return -1;
    const int nDepth = gtk_tree_path_get_depth(pPath);
    const gint* pIndices = gtk_tree_path_get_indices(pPath);
    const int nRow = nDepth == 1 && pIndices ? pIndices[0] : -1;
    gtk_tree_path_free(pPath);
    return nRow;
  }
  // Tabs become spaces up to the list's next tab stop (LBS_USETABSTOPS), so columns line up.
  wxString Columns(const std::string& strText) const {
    if (!(m_pList->GetStyle() & LBS_USETABSTOPS) || strText.find('\t') == std::string::npos) return KToWx(strText);
    const std::vector<int> stops = m_pList->GetTabStopPixels();
    wxClientDC dc(m_pBox);
    dc.SetFont(m_pBox->GetFont());
    wxString out;
    size_t nStart = 0;
    for (;;) {
      const size_t nTab = strText.find('\t', nStart);
      out += KToWx(strText.substr(nStart, nTab == std::string::npos ? std::string::npos : nTab - nStart));
      if (nTab == std::string::npos) break;
      const int x = dc.GetTextExtent(out).GetWidth();
      const auto it = std::upper_bound(stops.begin(), stops.end(), x);
      const int nStop = it == stops.end() ? x + dc.GetTextExtent(" ").GetWidth() : *it;
      do out += ' '; while (dc.GetTextExtent(out).GetWidth() < nStop);
      nStart = nTab + 1;
    }
    return out;
  }

  CListBox* m_pList;
  wxListBox* m_pBox;
};

// A slider: the toolkit's moves become the model's codes; the release of a drag (or the end of
// any other move) is TB_ENDTRACK.
class CWxSliderPeer : public CWxControlPeer {
 public:
  CWxSliderPeer(CSliderCtrl* pSlider, wxWindow* pParent) : CWxControlPeer(pSlider), m_pSlider(pSlider) {
    long nStyle = pSlider->IsVertical() ? wxSL_VERTICAL : wxSL_HORIZONTAL;
    if (pSlider->GetSliderStyle() & TBS_AUTOTICKS) nStyle |= wxSL_AUTOTICKS;
    m_pBar = new wxSlider(pParent, wxID_ANY, pSlider->GetPos(), pSlider->GetRangeMin(), pSlider->GetRangeMax(),
                          wxDefaultPosition, InitialSize(pSlider), nStyle);
    Attach(m_pBar);
    const struct {
      wxEventTypeTag<wxScrollEvent> type;
      UINT nCode;
    } codes[] = {
        {wxEVT_SCROLL_THUMBTRACK, TB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, TB_THUMBPOSITION},
        {wxEVT_SCROLL_LINEUP, TB_LINEUP},         {wxEVT_SCROLL_LINEDOWN, TB_LINEDOWN},
        {wxEVT_SCROLL_PAGEUP, TB_PAGEUP},         {wxEVT_SCROLL_PAGEDOWN, TB_PAGEDOWN},
        {wxEVT_SCROLL_TOP, TB_TOP},               {wxEVT_SCROLL_BOTTOM, TB_BOTTOM},
        {wxEVT_SCROLL_CHANGED, TB_ENDTRACK},
    };
    for (const auto& code : codes) {
      const UINT nCode = code.nCode;
      m_pBar->Bind(code.type, [this, nCode](wxScrollEvent&) {
        if (!m_bSetting) m_pSlider->OnUserScroll(nCode, m_pBar->GetValue());
      });
    }
    ModelChanged();
  }
  void ModelChanged() override {
    m_bSetting = true;
    if (m_pBar->GetMin() != m_pSlider->GetRangeMin() || m_pBar->GetMax() != m_pSlider->GetRangeMax())
      m_pBar->SetRange(m_pSlider->GetRangeMin(), m_pSlider->GetRangeMax());
    if (m_pBar->GetValue() != m_pSlider->GetPos()) m_pBar->SetValue(m_pSlider->GetPos());
    m_pBar->SetLineSize(m_pSlider->GetLineSize());
    m_pBar->SetPageSize(m_pSlider->GetPageSize());
    m_bSetting = false;
  }

 private:
  CSliderCtrl* m_pSlider;
  wxSlider* m_pBar;
  bool m_bSetting = false;
};

}  // namespace

void CWxPeerBase::SetToolTip(const std::string& strTip) {
  wxWindow* pWindow = GetWindow();
  if (!pWindow) return;
  if (strTip.empty()) pWindow->UnsetToolTip();
  else pWindow->SetToolTip(wxString::FromUTF8(strTip.c_str()));
}

void CWxPeerBase::MoveBefore(VWndPeer* pNext) {
  auto* pNextPeer = dynamic_cast<CWxPeerBase*>(pNext);
  wxWindow* pWindow = GetWindow();
  if (pWindow && pNextPeer && pNextPeer->GetWindow() && pNextPeer->GetWindow()->GetParent() == pWindow->GetParent())
    pWindow->MoveBeforeInTabOrder(pNextPeer->GetWindow());
}

CWxPeerBase* KCreateWxControlPeer(CWnd* pControl, wxWindow* pParent) {
  if (!pParent) return nullptr;
  if (CWxPeerBase* pGrid = KCreateWxGridPeer(pControl, pParent)) return pGrid;
  if (auto* p = dynamic_cast<CEdit*>(pControl)) return new CWxEditPeer(p, pParent);
  if (auto* p = dynamic_cast<CButton*>(pControl)) return new CWxButtonPeer(p, pParent);
  if (auto* p = dynamic_cast<CComboBox*>(pControl)) return new CWxComboPeer(p, pParent);
  if (auto* p = dynamic_cast<CListBox*>(pControl)) return new CWxListPeer(p, pParent);
  if (auto* p = dynamic_cast<CStatic*>(pControl)) return new CWxStaticPeer(p, pParent);
  if (auto* p = dynamic_cast<CSliderCtrl*>(pControl)) return new CWxSliderPeer(p, pParent);
  return nullptr;
}
