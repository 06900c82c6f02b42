#include "platform/ui/wx/CWxSourceEditor.h"

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CEditModel.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <gtk/gtk.h>
#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>

#include <algorithm>

static_assert(kEditorStyleCount == wxSTC_STYLE_MAX + 1, "the settings reader bounds the styles by the editor's count");

namespace {

// The line-number margin: numbers on white, then a one-pixel black line; 40 px in all.
constexpr int kNumberMargin = 0, kLineMargin = 1, kMarginWidth = 40;

wxColour ColourOf(unsigned cr) { return wxColour(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF); }

// The styled editor. A click never scrolls it: the toolkit's editor brings the caret's line
// wholly into view as the button goes up, and a click on the last, partly shown line then moved
// the text a line up under the pointer, so that the second click of a double-click fell on the
// next line and selected from the word through it. Typing still brings the caret into view.
// Its scroll bars take room of their own beside the text: the toolkit's overlay bars, laid over
// the text, show over the partly shown line at the first click and take the second.
class CSourceStc : public wxStyledTextCtrl {
 public:
  CSourceStc(wxWindow* pParent, const wxSize& size) : wxStyledTextCtrl(pParent, wxID_ANY, wxPoint(0, 0), size) {
    if (GTK_IS_SCROLLED_WINDOW(m_widget)) gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(m_widget), FALSE);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      const int nFirst = GetFirstVisibleLine();
      OnMouseLeftUp(event);
      if (GetFirstVisibleLine() != nFirst) SetFirstVisibleLine(nFirst);
    });
  }
};

// Where the editor goes in its parent. The editor itself is made inside it when its view is
// first shown or searched: a drawing's start does not pay for an editor whose tab is not chosen.
// The keyboard the holder is given goes on to the editor.
class CStcHolder : public wxWindow {
 public:
  explicit CStcHolder(wxWindow* pParent) : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      if (m_pStc) m_pStc->SetSize(GetClientSize());
    });
  }
  void SetFocus() override {
    if (m_pStc) m_pStc->SetFocus();
    else wxWindow::SetFocus();
  }
  wxStyledTextCtrl* m_pStc = nullptr;
};

class CWxSourceEditorPeer : public CWxPeerBase {
 public:
  CWxSourceEditorPeer(CWnd* pView, wxWindow* pParent)
      : m_pView(pView), m_pOwner(dynamic_cast<VEditModelOwner*>(pView)), m_pHolder(new CStcHolder(pParent)) {
    // A holder painted before its editor is made (shown by the toolkit rather than by its view)
    // makes it then.
    m_pHolder->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      event.Skip();
      Fill();
    });
  }
  ~CWxSourceEditorPeer() override {
    m_pView = nullptr;
    if (m_pFindDialog) m_pFindDialog->Destroy();
    m_pHolder->Destroy();
  }

  wxWindow* GetWindow() const override { return m_pHolder; }
  void SetTitle(const std::string&) override {}
  void SetRect(const RECT& rc) override {
    m_pHolder->SetSize(rc.left, rc.top, std::max(1, static_cast<int>(rc.right - rc.left)), std::max(1, static_cast<int>(rc.bottom - rc.top)));
  }
  // The view is shown as it is made and hidden again when its tab is not the chosen one: the
  // editor is made once the view stays shown, before the toolkit next paints.
  void Show(bool bShow) override {
    m_pHolder->Show(bShow);
    if (bShow && !m_pStc)
      m_pHolder->CallAfter([this] {
        if (m_pHolder->IsShown()) MakeEditor();
      });
  }

  // The model was replaced, scrolled, or the margin or styles changed.
  void ModelChanged() override {
    CEditModel* pModel = Model();
    if (!pModel || !m_bFilled) return;
    ApplyStyles();
    const bool bNumbers = m_pOwner->AreLineNumbersShown();
    m_pStc->SetMarginWidth(kNumberMargin, bNumbers ? kMarginWidth - 1 : 0);
    m_pStc->SetMarginWidth(kLineMargin, bNumbers ? 1 : 0);
    if (pModel->GetVersion() != m_nVersion) {
      m_nVersion = pModel->GetVersion();
      m_bPushing = true;
      m_pStc->SetTextRaw(pModel->GetText().c_str());
      m_pStc->EmptyUndoBuffer();
      m_pStc->SetSavePoint();
      m_bPushing = false;
      m_nMarginLines = -1;
    }
    if (m_pStc->GetFirstVisibleLine() != pModel->GetFirstVisibleLine())
      m_pStc->SetFirstVisibleLine(pModel->GetFirstVisibleLine());
    if (pModel->GetCaretRequest() != m_nCaretRequest) {
      m_nCaretRequest = pModel->GetCaretRequest();
      const int nLine = std::min(pModel->GetCaretLine(), m_pStc->GetLineCount()) - 1;
      const int nStart = m_pStc->PositionFromLine(nLine);
      int nPos = nStart;
      // Characters, not bytes, and never past the line's end.
      for (int n = 1; n < pModel->GetCaretColumn() && nPos < m_pStc->GetLineEndPosition(nLine); ++n)
        nPos = m_pStc->PositionAfter(nPos);
      m_pStc->GotoPos(nPos);
      m_pStc->EnsureCaretVisible();
    }
    UpdateMargin();
  }

  // Undo, Redo, the clipboard and Select All do what the editor's own keys do; Find and Replace
  // open the find dialog.
  bool RunCommand(UINT nID) override {
    if (nID != kTextCmdFind && nID != kTextCmdReplace) {
      if (!CanRunCommand(nID)) return false;
      switch (nID) {
        case kTextCmdUndo: m_pStc->Undo(); break;
        case kTextCmdRedo: m_pStc->Redo(); break;
        case kTextCmdCut: m_pStc->Cut(); break;
        case kTextCmdCopy: m_pStc->Copy(); break;
        case kTextCmdPaste: m_pStc->Paste(); break;
        case kTextCmdClear: m_pStc->Clear(); break;
        case kTextCmdSelectAll: m_pStc->SelectAll(); break;
        default: return false;
      }
      return true;
    }
    Fill();
    if (m_pFindDialog) m_pFindDialog->Destroy();
    m_findData.SetFindString(m_pStc->GetSelectedText().IsEmpty() ? m_findData.GetFindString() : m_pStc->GetSelectedText());
    m_pFindDialog = new wxFindReplaceDialog(wxGetTopLevelParent(m_pStc), &m_findData, nID == kTextCmdFind ? "Find" : "Replace",
                                            nID == kTextCmdFind ? 0 : wxFR_REPLACEDIALOG);
    m_pFindDialog->Bind(wxEVT_FIND, &CWxSourceEditorPeer::OnFind, this);
    m_pFindDialog->Bind(wxEVT_FIND_NEXT, &CWxSourceEditorPeer::OnFind, this);
    m_pFindDialog->Bind(wxEVT_FIND_REPLACE, &CWxSourceEditorPeer::OnReplace, this);
    m_pFindDialog->Bind(wxEVT_FIND_REPLACE_ALL, &CWxSourceEditorPeer::OnReplaceAll, this);
    m_pFindDialog->Bind(wxEVT_FIND_CLOSE, [this](wxFindDialogEvent&) {
      m_pFindDialog->Destroy();
      m_pFindDialog = nullptr;
    });
    m_pFindDialog->Show();
    return true;
  }
  bool CanRunCommand(UINT nID) const override {
    if (nID == kTextCmdFind || nID == kTextCmdReplace) return true;
    if (!m_pStc || !m_bFilled) return false;
    const bool bSelection = m_pStc->GetSelectionStart() != m_pStc->GetSelectionEnd();
    switch (nID) {
      case kTextCmdUndo: return m_pStc->CanUndo();
      case kTextCmdRedo: return m_pStc->CanRedo();
      case kTextCmdCut:
      case kTextCmdClear: return bSelection && !m_pStc->GetReadOnly();
      case kTextCmdCopy: return bSelection;
      case kTextCmdPaste: return m_pStc->CanPaste();
      case kTextCmdSelectAll: return m_pStc->GetLength() > 0;
      default: return false;
    }
  }

 private:
  CEditModel* Model() const { return m_pView && m_pOwner ? m_pOwner->GetEditModel() : nullptr; }

  // The editor, made inside the holder at its size.
  void MakeEditor() {
    if (m_pStc) return;
    m_pStc = new CSourceStc(m_pHolder, m_pHolder->GetClientSize());
    m_pHolder->m_pStc = m_pStc;
    m_pStc->SetLexer(wxSTC_LEX_XML);
    m_pStc->SetWrapMode(wxSTC_WRAP_NONE);
    m_pStc->SetMarginType(kNumberMargin, wxSTC_MARGIN_TEXT);
    m_pStc->SetMarginType(kLineMargin, wxSTC_MARGIN_COLOUR);
    m_pStc->SetMarginBackground(kLineMargin, *wxBLACK);
    m_pStc->SetMarginWidth(2, 0);
    m_pStc->Bind(wxEVT_STC_MODIFIED, &CWxSourceEditorPeer::OnModified, this);
    m_pStc->Bind(wxEVT_STC_UPDATEUI, &CWxSourceEditorPeer::OnUpdateUi, this);
    m_pStc->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      NoteLinesShown();
    });
    m_pStc->Bind(wxEVT_MOUSEWHEEL, &CWxSourceEditorPeer::OnWheel, this);
    m_pStc->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      if (m_pView && ::GetFocus() != m_pView) ::SetFocus(m_pView);
    });
    // The styles and the text wait until the editor is first painted. This handler comes before
    // the editor's own paint.
    m_pStc->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      event.Skip();
      Fill();
    });
    // A holder that has the keyboard hands it on.
    if (wxWindow::FindFocus() == m_pHolder) m_pStc->SetFocus();
  }

  // The styles, the text and the margin of the model, the first time the editor is needed.
  void Fill() {
    if (m_bFilled) return;
    MakeEditor();
    m_bFilled = true;
    // Margin texts take the margin style's font and colours.
    SetMarginStyle();
    ModelChanged();
    NoteLinesShown();
  }

  void ApplyStyles() {
    const SEditorStyles* pStyles = m_pOwner ? m_pOwner->GetEditorStyles() : nullptr;
    if (!pStyles || (pStyles == m_pAppliedStyles && pStyles->nVersion == m_nStylesVersion)) return;
    m_pAppliedStyles = pStyles;
    m_nStylesVersion = pStyles->nVersion;
    wxFontInfo info(pStyles->nSize);
    info.FaceName(KToWx(pStyles->strFace)).Bold(pStyles->bBold).Italic(pStyles->bItalic);
    const wxFont font(info);
    m_pStc->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    m_pStc->SetTabWidth(std::max(1, pStyles->nTabSize));
    // Every style starts from the default; the groups then colour their own.
    for (const SEditorColorGroup& group : pStyles->groups) {
      if (group.bSelection) continue;
      for (int nStyle : group.styles) {
        if (nStyle != wxSTC_STYLE_DEFAULT) continue;
        if (!group.bForeAuto) m_pStc->StyleSetForeground(wxSTC_STYLE_DEFAULT, ColourOf(group.crFore));
        if (!group.bBackAuto) m_pStc->StyleSetBackground(wxSTC_STYLE_DEFAULT, ColourOf(group.crBack));
      }
    }
    m_pStc->StyleClearAll();
    for (const SEditorColorGroup& group : pStyles->groups) {
      if (group.bSelection) {
        m_pStc->SetSelForeground(!group.bForeAuto, ColourOf(group.crFore));
        m_pStc->SetSelBackground(!group.bBackAuto, ColourOf(group.crBack));
        continue;
      }
      for (int nStyle : group.styles) {
        if (nStyle < 0 || nStyle > wxSTC_STYLE_MAX || nStyle == wxSTC_STYLE_DEFAULT) continue;
        if (!group.bForeAuto) m_pStc->StyleSetForeground(nStyle, ColourOf(group.crFore));
        if (!group.bBackAuto) m_pStc->StyleSetBackground(nStyle, ColourOf(group.crBack));
      }
    }
    // The margin keeps its own font and colours.
    SetMarginStyle();
    m_pStc->Colourise(0, -1);
    m_nMarginLines = -1;
  }

  void SetMarginStyle() {
    m_pStc->StyleSetFont(wxSTC_STYLE_LINENUMBER, wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("Arial")));
    m_pStc->StyleSetForeground(wxSTC_STYLE_LINENUMBER, *wxBLACK);
    m_pStc->StyleSetBackground(wxSTC_STYLE_LINENUMBER, *wxWHITE);
  }

  void OnModified(wxStyledTextEvent& event) {
    event.Skip();
    if (m_bPushing || !(event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))) return;
    if (event.GetLinesAdded() != 0) m_nMarginLines = -1;
    if (!m_bBatch) PullText();
  }

  // The editor's text becomes the model's, as the user's edit.
  void PullText() {
    CEditModel* pModel = Model();
    if (!pModel) return;
    const wxCharBuffer text = m_pStc->GetTextRaw();
    pModel->UserEdit(std::string(text.data(), text.length()));
  }

  void OnUpdateUi(wxStyledTextEvent& event) {
    event.Skip();
    if (CEditModel* pModel = Model()) pModel->SetFirstVisibleLine(m_pStc->GetFirstVisibleLine());
    if (m_pView && m_pOwner) {
      const int nPos = m_pStc->GetCurrentPos();
      const int nLine = m_pStc->LineFromPosition(nPos) + 1, nColumn = m_pStc->GetColumn(nPos) + 1;
      // After the editor's own update: the status bar is not drawn from inside the editor's paint.
      // The editor owns the call, so it never outlives this peer.
      m_pStc->CallAfter([this, nLine, nColumn] {
        if (m_pView && m_pOwner) m_pOwner->CaretMoved(nLine, nColumn);
      });
    }
    UpdateMargin();
  }

  // Every wheel message goes to the view, which scrolls one line.
  void OnWheel(wxMouseEvent& event) {
    if (!m_pView) return;
    POINT pt{event.GetX(), event.GetY()};
    ClientToScreen(m_pView, &pt);
    const int nDelta = event.GetWheelRotation() * WHEEL_DELTA / std::max(1, event.GetWheelDelta());
    ::PostMessage(m_pView, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(nDelta))), KPointToLParam(pt.x, pt.y));
  }

  void NoteLinesShown() {
    if (CEditModel* pModel = Model()) pModel->SetLinesShown(std::max(1, m_pStc->LinesOnScreen()));
    UpdateMargin();
  }

  // The margin's texts of the lines on screen: numbers padded to the digits of the line count.
  void UpdateMargin() {
    if (!m_pOwner || !m_pOwner->AreLineNumbersShown()) return;
    const int nCount = m_pStc->GetLineCount();
    const int nFirst = m_pStc->GetFirstVisibleLine();
    const int nLast = std::min(nCount - 1, nFirst + m_pStc->LinesOnScreen() + 1);
    if (nCount == m_nMarginLines && nFirst >= m_nMarginFirst && nLast <= m_nMarginLast) return;
    for (int nLine = nFirst; nLine <= nLast; ++nLine)
      m_pStc->MarginSetText(nLine, CEditModel::PadLineNumber(nLine, nCount));
    m_nMarginLines = nCount;
    m_nMarginFirst = nFirst;
    m_nMarginLast = nLast;
  }

  int SearchFlags() const {
    const int nFlags = m_findData.GetFlags();
    return ((nFlags & wxFR_MATCHCASE) ? wxSTC_FIND_MATCHCASE : 0) | ((nFlags & wxFR_WHOLEWORD) ? wxSTC_FIND_WHOLEWORD : 0);
  }

  // Selects the next match from the caret in the dialog's direction, wrapping once; false
  // when there is none.
  bool FindNext() {
    const wxString strWhat = m_findData.GetFindString();
    if (strWhat.IsEmpty()) return false;
    const bool bDown = (m_findData.GetFlags() & wxFR_DOWN) != 0;
    const int nLength = m_pStc->GetLength();
    int nFound = bDown ? m_pStc->FindText(m_pStc->GetSelectionEnd(), nLength, strWhat, SearchFlags())
                       : m_pStc->FindText(m_pStc->GetSelectionStart(), 0, strWhat, SearchFlags());
    if (nFound < 0)
      nFound = bDown ? m_pStc->FindText(0, nLength, strWhat, SearchFlags()) : m_pStc->FindText(nLength, 0, strWhat, SearchFlags());
    if (nFound < 0) {
      wxBell();
      return false;
    }
    m_pStc->SetSelection(nFound, nFound + static_cast<int>(strWhat.utf8_str().length()));
    m_pStc->EnsureCaretVisible();
    return true;
  }

  void OnFind(wxFindDialogEvent&) { FindNext(); }

  bool SelectionMatches() const {
    const wxString strSelected = m_pStc->GetSelectedText();
    return (m_findData.GetFlags() & wxFR_MATCHCASE) ? strSelected == m_findData.GetFindString()
                                                    : strSelected.CmpNoCase(m_findData.GetFindString()) == 0;
  }

  void OnReplace(wxFindDialogEvent&) {
    if (!m_pStc->GetSelectedText().IsEmpty() && SelectionMatches()) m_pStc->ReplaceSelection(m_findData.GetReplaceString());
    FindNext();
  }

  // Replaces every match in one undoable step.
  void OnReplaceAll(wxFindDialogEvent&) {
    const wxString strWhat = m_findData.GetFindString();
    if (strWhat.IsEmpty()) return;
    // The model takes the text once, after the last replacement.
    m_bBatch = true;
    bool bReplaced = false;
    m_pStc->BeginUndoAction();
    m_pStc->SetSearchFlags(SearchFlags());
    m_pStc->SetTargetStart(0);
    m_pStc->SetTargetEnd(m_pStc->GetLength());
    while (m_pStc->SearchInTarget(strWhat) >= 0) {
      const int nAfter = m_pStc->GetTargetStart() + m_pStc->ReplaceTarget(m_findData.GetReplaceString());
      bReplaced = true;
      m_pStc->SetTargetStart(nAfter);
      m_pStc->SetTargetEnd(m_pStc->GetLength());
    }
    m_pStc->EndUndoAction();
    m_bBatch = false;
    if (bReplaced) PullText();
  }

  CWnd* m_pView;
  VEditModelOwner* m_pOwner;
  CStcHolder* m_pHolder;
  wxStyledTextCtrl* m_pStc = nullptr;  // made when first needed
  unsigned m_nVersion = ~0u;
  unsigned m_nCaretRequest = 0;  // the model's caret request last acted on
  bool m_bPushing = false;
  bool m_bBatch = false;  // edits reach the model at the batch's end
  bool m_bFilled = false;  // the model's styles and text were put in the editor
  const SEditorStyles* m_pAppliedStyles = nullptr;
  unsigned m_nStylesVersion = 0;
  int m_nMarginLines = -1, m_nMarginFirst = 0, m_nMarginLast = -1;
  wxFindReplaceData m_findData{wxFR_DOWN};
  wxFindReplaceDialog* m_pFindDialog = nullptr;
};

}  // namespace

VWndPeer* KCreateWxSourceEditor(CWnd* pView, wxWindow* pParent) {
  if (!dynamic_cast<VEditModelOwner*>(pView)) return nullptr;
  return new CWxSourceEditorPeer(pView, pParent);
}
