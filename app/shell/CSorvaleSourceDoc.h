#pragma once
// The XML text of a drawing, the frame's second document, and the view that edits it. The
// text arrives from the drawing when the source tab is shown (lone carriage returns become
// line feeds); the user's first edit marks the file modified and makes the text the current
// content, which the drawing parses when its tab is shown again. Edits that bring the text back
// to what the drawing gave (a letter typed and erased, an undo) give the content back to the
// drawing with its modified state: nothing is applied or recorded. Saving from here writes the
// text as typed.

#include <string>

#include "app/doc/CCoordinatedDocument.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CEditModel.h"
#include "platform/ui/core/CView.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CChildFrame;

// Commands of the source view.
enum : UINT { ID_VIEW_LINE_NUMBERS = 11056, ID_EDIT_FIND = 57636, ID_EDIT_REPLACE = 57641, ID_EDIT_SELECT_ALL_ELEMENTS = 32823 };

class CSorvaleSourceDoc : public CCoordinatedDocument {
  DECLARE_DYNCREATE(CSorvaleSourceDoc)
 public:
  CSorvaleSourceDoc();

  CEditModel& GetEditModel() { return m_model; }
  BOOL OnNewDocument() override;
  // Writes the text as it stands: replaced whole or not at all, gzip-compressed under a
  // compressed name. FALSE when it could not be written (SaveText gives the code).
  BOOL OnSaveDocument(const char* pszPathName) override;
  int SaveText(const char* pszPathName);
  BOOL DoSave(const char* pszPathName, BOOL bReplace) override;
  VDocTransferData* CreateTransferData(int nKind) override;
  bool ApplyTransferData(VDocTransferData* pData) override;
  // The root svg element to export: the drawing's while the text is unchanged, else one parsed
  // from the text; null when it does not decode.
  TComPtr<VIVectorObject> ParseRootElement();
  CChildFrame* GetFrame() const;
  void SetModifiedFlag(BOOL bModified = TRUE) override;

 private:
  // Called after each user edit of the text.
  void OnUserEdit();

  CEditModel m_model;
  // The text as the drawing last gave it, the document that held the content then (compared,
  // never dereferenced) and whether the documents were modified then; m_bHasGiven false once a
  // save from here made the given text differ from the file.
  std::string m_strGiven;
  CCoordinatedDocument* m_pGivenHolder = nullptr;
  bool m_bGivenModified = false;
  bool m_bHasGiven = false;
};

class CSorvaleSourceView : public CView, public VEditModelOwner {
  DECLARE_DYNCREATE(CSorvaleSourceView)
 public:
  // The status bar's line and column pane is taken here and handed back by the destructor.
  CSorvaleSourceView();
  ~CSorvaleSourceView() override;
  CSorvaleSourceDoc* GetDocument() const;
  CEditModel* GetEditModel() override;
  // Shows the caret's place in the line and column pane while this view is the active one.
  void CaretMoved(int nLine, int nColumn) override;
  // The line and column pane shows this view's caret while the view is active, and is empty
  // (no width) while another view is: the canvas shows no source position.
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  bool AreLineNumbersShown() const override { return m_bLineNumbers; }
  const SEditorStyles* GetEditorStyles() const override;
  const char* GetNativePeerName() const override { return kSourceEditorPeerName; }
  void OnDraw(CDC* pDC) override;
  // Any update shows the model's text again.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  // Lines the window shows (as the editor measured them, else at 16 px a line).
  int GetVisibleLineCount() const;

 protected:
  void OnLineNumbers();
  void OnUpdateLineNumbers(CCmdUI* pCmdUI);
  void OnUpdateSave(CCmdUI* pCmdUI);
  // The editor's own commands (kTextCmd, VUiHost.h): Undo and Redo of its typing, the clipboard,
  // Find and Replace; each enabled while the editor can carry it out. The drawing's Select All
  // selects the whole text here.
  void OnEditorCommand(UINT nID);
  void OnUpdateEditorCommand(CCmdUI* pCmdUI);
  void OnSelectAll() { OnEditorCommand(kTextCmdSelectAll); }
  void OnUpdateSelectAll(CCmdUI* pCmdUI);

 private:
  bool m_bLineNumbers = true;
  bool m_bActive = false;
  int m_nCaretLine = 1, m_nCaretColumn = 1;
  class VBaseStatusPane* m_pColumnLinePane = nullptr;
  DECLARE_MESSAGE_MAP()
};
