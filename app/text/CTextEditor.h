#pragma once
// One in-place edit of a new text: the text type objects made in it, the caret, and the edit's
// undo stack. The editor creates the text under a parent at the point the user clicked, turns
// typed characters and key releases into buffer steps, and repaints what each step changed in
// its view. The drawing's history holds only the creation; every step that changes the text
// marks the drawing modified.

#include <memory>
#include <vector>

#include "app/text/TextCommands.h"
#include "app/text/TextTypeObjects.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/TComPtr.h"

class CSorvaleDoc;
class CSorvaleView;
class VTextEditAnnotation;

// The caret in document units: its baseline point and its rectangle; the view maps both to
// client pixels.
class CTextCaret {
 public:
  void SetPoint(POINT pt) { m_pt = pt; }
  void SetRect(const RECT& rc) { m_rc = rc; }
  void SetView(CSorvaleView* pView) { m_pView = pView; }
  // Everything zero, no view.
  void Clear();
  POINT GetPoint() const { return m_pt; }
  RECT GetRect() const { return m_rc; }
  // In client pixels when a view is attached, else unchanged.
  POINT GetViewPoint() const;
  RECT GetViewRect() const;

 private:
  POINT m_pt{0, 0};
  RECT m_rc{0, 0, 0, 0};
  CSorvaleView* m_pView = nullptr;
};

class CTextEditor {
 public:
  CTextEditor();
  ~CTextEditor();
  CTextEditor(const CTextEditor&) = delete;
  CTextEditor& operator=(const CTextEditor&) = delete;

  // Creates the text at the insertion point under the parent with a copy of the style, through
  // one create step of the view's drawing. 101 without a parent, view or drawing; else the
  // creation's code (the object is dropped on failure).
  int BeginEdit(VIVectorObject* pParent, VIVectorProperties* pStyle);
  // Ends the edit: a text left empty leaves the drawing; the undo stack empties; the caret
  // goes and what it covered is painted again. 0.
  int EndEdit();
  // EndEdit when an edit runs.
  void StopEditing();
  void SetView(CSorvaleView* pView);
  CSorvaleView* GetView() const { return m_pView; }
  // The insertion point and caret from a client point (rounded to whole units).
  void SetCaretPosition(int x, int y);
  // A typed character (UTF-32, or the two halves of a surrogate pair one after another):
  // Backspace removes the character before the caret, Enter and DEL (the Delete key's) do
  // nothing, control characters and those XML cannot hold are refused; any other goes in at
  // the caret.
  void OnChar(UINT nChar);
  // A released key: Left and Right move the caret, Delete removes the character after it.
  int OnKeyDown(UINT nKey);
  // The current text's bounds, or at an empty text a caret-high box at the insertion point.
  RECT GetCaretRect() const;
  POINT GetCaretViewPoint() const { return m_caret.GetViewPoint(); }
  // A text option changed: the edit's style and the text take the property, the characters
  // are laid out again and the caret follows. Consumes no reference.
  void ReloadFromObject(VIVectorProperty* pProperty);
  // A text option was switched off: the edit's style and the text lose the attribute.
  void RemoveStyleProperty(int nAttributeId);
  void DeleteTypeObjects();
  // Hands the caret to the annotation in client pixels (an empty rectangle outside an edit).
  void ShowCaret(VTextEditAnnotation* pAnnotation) const;

  bool IsEditing() const { return m_pCurrent != nullptr; }
  VTextTypeObject* GetCurrentObject() const { return m_pCurrent; }
  int GetCaretIndex() const { return m_nCaretIndex; }
  const CTextCaret& GetCaret() const { return m_caret; }
  const CTextUndo& GetUndo() const { return m_undo; }
  POINT GetInsertionPoint() const { return m_insertion; }

 private:
  // Whether the current text is still a child of the drawing (an undo may have taken it out).
  bool IsTextInDrawing() const;
  // Runs the command; keeps it on the undo stack when it is kept, else deletes it.
  int RunStep(VTextCommand* pCommand);
  // Caret x after the characters before the index.
  LONG CaretXAt(int nIndex) const;
  // Moves the caret to the buffer's caret index and repaints the old and new caret and, after a
  // change, the text from the edited place on (bWhole: all of it); bChanged marks the drawing.
  void UpdateAfterStep(bool bChanged, bool bWhole = false);
  // Re-renders the rectangle (document units) in the view and invalidates the window.
  void Repaint(const RECT& rcWorld) const;
  CSorvaleDoc* GetDocument() const;
  // The caret and what the restyled text covers, painted again.
  void AfterRestyle();

  CSorvaleView* m_pView = nullptr;
  POINT m_insertion{-1, -1};
  POINT m_caretPoint{-1, -1};
  RECT m_caretCell{0, 0, 0, 0};
  RECT m_textBounds{0, 0, 0, 0};
  VIVectorObject* m_pParent = nullptr;
  int m_nCaretIndex = 0;
  VTextTypeObject* m_pCurrent = nullptr;
  std::vector<std::unique_ptr<VTextTypeObject>> m_objects;
  TComPtr<VIVectorProperties> m_pStyle;
  int m_nFontSize = -1;
  CTextUndo m_undo;
  CTextCaret m_caret;
  char16_t m_chHighSurrogate = 0;
};
