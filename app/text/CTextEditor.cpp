/*
 * Runs the typing of text in a view, keeping its positions in document units and converting them
 * to client units for display. SetView and SetCaretPosition come first, then BeginEdit creates the
 * text object there. Keys become commands or caret moves on the object's buffer, and
 * UpdateAfterStep then reads the caret back, notifies the document and repaints. EndEdit finishes
 * the objects, resets the state and drops the view, so another edit needs SetView again.
 */
#include "app/text/CTextEditor.h"

#include <algorithm>

#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/ViewPort.h"
#include "platform/KResult.h"
#include "platform/KeyState.h"

namespace {

// A virtual-key code, for OnKeyDown only: as a character the same number is a full stop.
constexpr UINT kKeyDelete = 0x2E;

// Both extents must be missing: a rectangle with height but no width still counts as an area.
bool IsEmptyRect(const RECT& rc) { return rc.right <= rc.left && rc.bottom <= rc.top; }

// An empty side is left out, otherwise a zero rectangle would stretch the result to the origin:
// with {50, 80, 51, 100} it would give {0, 0, 51, 100}.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

CKRect ToCKRect(const RECT& rc) { return KMakeRect(rc.left, rc.top, rc.right, rc.bottom); }

}  // namespace

// Drops the view as well; a caret that is to be used further needs SetView again.
void CTextCaret::Clear() {
  m_pt = POINT{0, 0};
  m_rc = RECT{0, 0, 0, 0};
  m_pView = nullptr;
}

POINT CTextCaret::GetViewPoint() const { return m_pView ? m_pView->WorldToClientPoint(m_pt.x, m_pt.y) : m_pt; }

RECT CTextCaret::GetViewRect() const {
  if (!m_pView) return m_rc;
  RECT rc = m_pView->WorldToClientRect(m_rc);
  // The conversion may turn an axis round, so the edges are put back in order.
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

CTextEditor::CTextEditor() = default;

CTextEditor::~CTextEditor() { DeleteTypeObjects(); }

CSorvaleDoc* CTextEditor::GetDocument() const { return m_pView ? m_pView->GetDocument() : nullptr; }

void CTextEditor::SetView(CSorvaleView* pView) {
  m_pView = pView;
  m_caret.SetView(pView);
}

void CTextEditor::SetCaretPosition(int x, int y) {
  if (!m_pView) return;
  const POINT world = m_pView->ClientToWorldPoint(x, y);
  m_insertion = world;
  m_caretPoint = world;
  m_caret.SetPoint(world);
  if (m_pCurrent && m_pCurrent->GetBuffer()) m_pCurrent->GetBuffer()->SetCaretFromPoint(world.x, world.y);
}

int CTextEditor::BeginEdit(VIVectorObject* pParent, VIVectorProperties* pStyle) {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pParent || !pDoc) return KMakeError(kResultBadArgument);
  // Owned locally until Create succeeds: on failure it is destroyed and the editor's state stays
  // as it was.
  auto pObject = std::make_unique<CTextObject>();
  pObject->SetPosition(m_insertion.x, m_insertion.y);
  pObject->SetDocument(pDoc);
  const int nResult = pObject->Create(pStyle, pParent);
  if (nResult != kResultOk) return nResult;
  m_pParent = pParent;
  // A plain pointer to an object that m_objects owns; it stays valid when the vector grows, since
  // only the unique_ptr moves.
  m_pCurrent = pObject.get();
  m_objects.push_back(std::move(pObject));
  m_nFontSize = m_pCurrent->GetFontSize();
  m_pStyle = pStyle;
  m_nCaretIndex = 0;
  UpdateAfterStep(false);
  return kResultOk;
}

// The text object can still hold an element that was taken out of the tree, so its parent is asked
// whether it lists the element.
bool CTextEditor::IsTextInDrawing() const {
  VIVectorObject* pElement = m_pCurrent ? m_pCurrent->GetElement() : nullptr;
  if (!pElement) return false;
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  return parent && parent->IndexOfChild(pElement) >= 0;
}

// Takes ownership of the command. One that is kept goes to the undo history, any other is deleted
// on return; the result of Execute is passed on in both cases.
int CTextEditor::RunStep(VTextCommand* pCommand) {
  std::unique_ptr<VTextCommand> command(pCommand);
  const int nResult = command->Execute();
  if (command->IsKept()) m_undo.Push(command.release());
  return nResult;
}

// Caret index 3 stands at the right edge of cell 2. Index 0 stands at the insertion point, and an
// index beyond the cells at the last cell's right edge.
LONG CTextEditor::CaretXAt(int nIndex) const {
  const CTextBuffer* pBuffer = m_pCurrent ? m_pCurrent->GetBuffer() : nullptr;
  if (!pBuffer || nIndex <= 0 || pBuffer->GetCellCount() == 0) return m_insertion.x;
  return pBuffer->GetCharRect(std::min(nIndex, pBuffer->GetCellCount()) - 1).right;
}

RECT CTextEditor::GetCaretRect() const {
  RECT rc = m_pCurrent ? m_pCurrent->GetBounds() : RECT{0, 0, 0, 0};
  if (rc.right == rc.left && rc.bottom == rc.top && m_pCurrent) {
    // A text without extent gets a bar one unit wide on the baseline: insertion (50, 100) and font
    // size 20 give {50, 80, 51, 100}. EndEdit leaves the size at -1, hence the lower limit of 1.
    const LONG h = std::max(1, m_nFontSize);
    rc = RECT{m_insertion.x, m_insertion.y - h, m_insertion.x + 1, m_insertion.y};
  }
  return rc;
}

void CTextEditor::Repaint(const RECT& rcWorld) const {
  if (!m_pView) return;
  // The text's changes reach the view through the document, which announces where they are.
  if (!IsEmptyRect(rcWorld))
    m_pView->InvalidateViewRect(m_pView->GetViewPort().WorldRectToScreenPadded(ToCKRect(rcWorld)), true);
  m_pView->Invalidate(FALSE);
}

void CTextEditor::UpdateAfterStep(bool bChanged, bool bWhole) {
  // The old places are saved before they are overwritten, because they must be repainted along
  // with the new ones.
  const RECT oldBounds = m_textBounds, oldCaret = m_caretCell;
  // The buffer decides where the caret is after a step; m_nCaretIndex follows it here.
  if (m_pCurrent && m_pCurrent->GetBuffer()) m_nCaretIndex = std::max(0, m_pCurrent->GetBuffer()->GetCaretIndex());
  const LONG h = std::max(1, m_nFontSize);
  const LONG x = CaretXAt(m_nCaretIndex);
  m_caretPoint = POINT{x, m_insertion.y};
  m_caretCell = RECT{x, m_insertion.y - h, x + 1, m_insertion.y};
  m_textBounds = GetCaretRect();
  m_caret.SetPoint(m_caretPoint);
  m_caret.SetRect(m_caretCell);
  if (bChanged)
    if (CSorvaleDoc* pDoc = GetDocument()) {
      pDoc->SetModifiedFlag(TRUE);
      // The palettes that name the text by its characters (the DOM tree, the timeline's tree)
      // show them as they are typed.
      if (m_pCurrent && m_pCurrent->GetElement()) pDoc->BroadcastDomChange(m_pCurrent->GetElement(), kDomPropertiesChanged);
    }
  // A mere caret move repaints just the old and new caret cells. A restyle asks for the whole
  // text, since glyphs before the caret may change too.
  RECT area = Union(oldCaret, m_caretCell);
  if (bWhole) {
    area = Union(area, Union(oldBounds, m_textBounds));
  } else if (bChanged || IsEmptyRect(oldCaret)) {
    // What changed runs from the edited place (less a glyph's overhang) to the text's end.
    const RECT bounds = Union(oldBounds, m_textBounds);
    // With font size 20 and the caret going from 80 to 87, the repaint starts at 70, or at the
    // text's left edge if that lies further right.
    const LONG left = std::min(oldCaret.left, m_caretCell.left) - h / 2;
    area = Union(area, RECT{std::max(bounds.left, left), bounds.top, bounds.right, bounds.bottom});
  }
  Repaint(area);
}

void CTextEditor::OnChar(UINT nChar) {
  if (!m_pCurrent) return;
  CTextBuffer* pBuffer = m_pCurrent->GetBuffer();
  if (!pBuffer) return;
  if (!IsTextInDrawing()) {
    // Something outside the edit took the text away: typing into it would go nowhere.
    StopEditing();
    return;
  }
  char32_t ch = nChar;
  // The first half of a surrogate pair is stored and waits for the second; any other character
  // that follows discards it.
  if (ch >= 0xD800 && ch <= 0xDBFF) {
    m_chHighSurrogate = static_cast<char16_t>(ch);
    return;
  }
  if (ch >= 0xDC00 && ch <= 0xDFFF) {
    if (!m_chHighSurrogate) return;
    // D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    ch = 0x10000 + ((static_cast<char32_t>(m_chHighSurrogate) - 0xD800) << 10) + (ch - 0xDC00);
  }
  m_chHighSurrogate = 0;
  // InsertChar works at the buffer's caret, so it has to match the editor's index before a command
  // runs.
  pBuffer->SetCaretIndex(m_nCaretIndex);
  // Backspace removes the character before the caret: at caret 3 that is index 2, and at 0 there
  // is nothing to remove.
  if (ch == 8) {
    if (m_nCaretIndex <= 0) return;
    auto* pDelete = new CTextDeleteCommand;
    pDelete->SetTarget(m_pCurrent);
    pDelete->SetIndex(m_nCaretIndex - 1);
    // The lengths are compared because DeleteChar reports success even when it removed nothing;
    // only a real removal marks the document modified.
    const int nLength = pBuffer->GetLength();
    RunStep(pDelete);
    UpdateAfterStep(pBuffer->GetLength() != nLength);
    return;
  }
  // The Delete key makes DEL as its character: the key itself acts on its release.
  if (ch == 13 || ch == 127 || !CTextBuffer::IsTextCharacter(ch)) return;
  auto* pInsert = new CTextInsertCommand;
  pInsert->SetTarget(m_pCurrent);
  pInsert->SetChar(ch);
  const int nResult = RunStep(pInsert);
  UpdateAfterStep(nResult == kResultOk);
}

int CTextEditor::OnKeyDown(UINT nKey) {
  if (!m_pCurrent) return kResultOk;
  CTextBuffer* pBuffer = m_pCurrent->GetBuffer();
  if (!pBuffer) return kResultOk;
  const int nLength = pBuffer->GetLength();
  switch (nKey) {
    case VK_LEFT:
      if (m_nCaretIndex <= 0 || m_nCaretIndex > nLength) return kResultOk;
      pBuffer->SetCaretIndex(m_nCaretIndex - 1);
      UpdateAfterStep(false);
      return kResultOk;
    case VK_RIGHT:
      if (m_nCaretIndex < 0) m_nCaretIndex = 0;
      if (m_nCaretIndex >= nLength) return kResultOk;
      pBuffer->SetCaretIndex(m_nCaretIndex + 1);
      UpdateAfterStep(false);
      return kResultOk;
    case kKeyDelete: {
      // Delete takes the character after the caret, so at the end of the text nothing happens.
      if (m_nCaretIndex >= nLength || !IsTextInDrawing()) return kResultOk;
      auto* pDelete = new CTextDeleteCommand;
      pDelete->SetTarget(m_pCurrent);
      pDelete->SetIndex(m_nCaretIndex);
      const int nResult = RunStep(pDelete);
      UpdateAfterStep(pBuffer->GetLength() != nLength);
      return nResult;
    }
    default:
      return kResultOk;
  }
}

void CTextEditor::ReloadFromObject(VIVectorProperty* pProperty) {
  if (!pProperty) return;
  const int nId = pProperty->GetId();
  if (m_pStyle) {
    // The old value under this id goes first, so the new one replaces it in the style.
    m_pStyle->RemoveProperty(nId, kPropertyKindAttribute);
    m_pStyle->AddProperty(pProperty, kPropertyKindAttribute);
  }
  if (!m_pCurrent) return;
  // The text gets its own duplicate, so that the style and the element don't share one property;
  // the original serves only when there is no duplicate.
  TComPtr<VIVectorProperty> copy = pProperty->Duplicate();
  m_pCurrent->ApplyProperty(copy ? copy.Get() : pProperty);
  AfterRestyle();
}

void CTextEditor::RemoveStyleProperty(int nAttributeId) {
  if (m_pStyle) m_pStyle->RemoveProperty(nAttributeId, kPropertyKindAttribute);
  if (!m_pCurrent) return;
  m_pCurrent->RemoveProperty(nAttributeId);
  AfterRestyle();
}

// Callers must have checked m_pCurrent. A restyled text that is still empty does not mark the
// document modified.
void CTextEditor::AfterRestyle() {
  // A size that isn't positive is ignored, as the caret's height comes from the last usable one.
  if (m_pCurrent->GetFontSize() > 0) m_nFontSize = m_pCurrent->GetFontSize();
  const bool bHasText = m_pCurrent->GetBuffer() && m_pCurrent->GetBuffer()->GetLength() > 0;
  UpdateAfterStep(bHasText && IsTextInDrawing(), true);
  if (m_pView) m_pView->UpdateWindow();
}

int CTextEditor::EndEdit() {
  // The area and the document are fetched first: the rectangles are zeroed below, and the document
  // is reached through the view.
  const RECT covered = Union(m_textBounds, m_caretCell);
  CSorvaleDoc* pDoc = GetDocument();
  for (auto& pObject : m_objects) pObject->Finish();
  m_pParent = nullptr;
  m_pCurrent = nullptr;
  m_nCaretIndex = 0;
  m_insertion = m_caretPoint = POINT{-1, -1};
  m_nFontSize = -1;
  m_chHighSurrogate = 0;
  // The commands were given plain pointers to the text objects, so the history is emptied before
  // those objects are destroyed.
  m_undo.Clear();
  m_caretCell = m_textBounds = RECT{0, 0, 0, 0};
  m_caret.Clear();
  m_caret.SetView(m_pView);
  DeleteTypeObjects();
  m_pStyle = nullptr;
  if (pDoc && !IsEmptyRect(covered)) {
    // Every view of the drawing (and the overview) shows the text as it was left.
    const CKRect area = ToCKRect(covered);
    pDoc->AddDirtyRect(area);
    pDoc->RefreshViews();
  }
  // Needs m_pView, which is therefore cleared only afterwards.
  Repaint(covered);
  m_caret.Clear();
  m_pView = nullptr;
  return kResultOk;
}

// Does nothing when no text is being edited, so it can be called repeatedly.
void CTextEditor::StopEditing() {
  if (m_pCurrent) EndEdit();
}

void CTextEditor::DeleteTypeObjects() {
  // Reset before the objects go, so that it never points to a destroyed one.
  m_pCurrent = nullptr;
  m_objects.clear();
}

// Hands over client coordinates. Without a current text the annotation gets a zero rectangle and
// the point (-1, -1).
void CTextEditor::ShowCaret(VTextEditAnnotation* pAnnotation) const {
  if (!pAnnotation) return;
  const RECT rc = m_pCurrent ? m_caret.GetViewRect() : RECT{0, 0, 0, 0};
  pAnnotation->SetTextRect(ToCKRect(rc));
  const POINT pt = m_pCurrent ? m_caret.GetViewPoint() : POINT{-1, -1};
  pAnnotation->SetCaret(pt.x, pt.y);
}
