#pragma once
// The filter-effect editor's document: a working copy of one filter, an element that shows it
// for previews, its own undo history, and a 40 x 40 preview of every named result (each laid
// over white). The view shows the working copy as a diagram and hears every change as a
// CDocCommand hint. The filter reaches the drawing only through Apply Effect (the element's
// filter property set to the working filter, which goes into defs under a unique id) and
// Replace Effect (the working filter takes the old filter's place), each one undoable step
// of the drawing's history.

#include <memory>
#include <vector>

#include "app/doc/CHistory.h"
#include "app/notify/AppUIHints.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CDocument.h"
#include "raster/filter/CKFilterExecutor.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CDocTemplate;
class CFeCommand;
class CPrimitiveSheet;
class CSorvaleDoc;

// Command ids of the editor.
enum : int {
  ID_FE_PRIMITIVE_FIRST = 1124,  // feBlend .. feTurbulence, in the order of kFePrimitiveTypes
  ID_FE_PRIMITIVE_LAST = 1139,
  ID_FE_REPLACE_EFFECT = 32919,
  ID_FE_APPLY_EFFECT = 32926,
  ID_FE_SAVE_EFFECT = 32929,
};

// The hint the document passes to its views.
class CDocCommand : public CObject {
 public:
  enum : int { kSelection = 0, kMoved = 1, kLinkAdded = 2, kNodeAdded = 3, kLinkRemoved = 4, kNodeRemoved = 5,
               kPreviews = 6, kNewCopy = 7 };
  explicit CDocCommand(int nKind) : m_nKind(nKind) {}
  CDocCommand(int nKind, VIVectorObject* pA, VIVectorObject* pB, int nNumber) : m_nKind(nKind), m_nNumber(nNumber) {
    m_pA = pA;
    m_pB = pB;
  }
  CDocCommand(int nKind, VIVectorObject* pA, POINT point) : m_nKind(nKind), m_point(point) { m_pA = pA; }

  int m_nKind;
  TComPtr<VIVectorObject> m_pA, m_pB;
  int m_nNumber = -1;
  POINT m_point{0, 0};
};

struct SFePreview {
  CString strName;
  HGLOBAL hDib = nullptr;  // owned
};

class CCmdUI;

class CFeEditorDoc : public CDocument, public VFilterOutputReceiver, public VAppUIListener {
  DECLARE_MESSAGE_MAP()
  DECLARE_DYNCREATE(CFeEditorDoc)

 public:
  CFeEditorDoc();
  ~CFeEditorDoc() override;

  // Fills a new document: the element's filter (or an empty one) copied as the working filter,
  // previews rendered, history empty, unmodified; the views build the diagram.
  void Load(VIVectorObject* pElement, CSorvaleDoc* pDrawing);
  // The whole drawing changed: when its tree was replaced (Revert, an edit of the source), the
  // editor edits the element at the same place in the new tree, if it is of the same kind (an
  // unchanged editor reads that element's filter afresh; a changed one keeps its work, which
  // Apply and Replace then give to the new tree); without such an element it closes without
  // applying, as it does when the drawing closes.
  void OnDOMChange(const CUIHintDOMChange& hint) override;
  // Whether the element's filter is the one this document edits.
  bool IsEditing(VIVectorObject* pElement);
  void ActivateViews();
  // With bSave the working filter is applied to the drawing first (when modified); then the
  // document closes.
  void CloseEditor(bool bSave);
  // A modified editor applies its filter before its own tab closes when asked to keep it.
  BOOL SaveModified() override;
  // The tab's title shows the mark of a modified editor, whose Apply and Replace are enabled.
  void SetModifiedFlag(BOOL bModified = TRUE) override;

  void RenderPreviews(SIZE size);
  bool ReceiveOutput(CRowIterator* pImage, const CString& strName, int nId) override;
  // The last preview of that name, or null.
  HGLOBAL FindPreview(const CString& strName) const;
  const std::vector<SFePreview>& GetPreviews() const { return m_previews; }

  bool GetInputName(VIVectorObject* pPrimitive, int nIndex, CString& strName) const;
  // The name, or null for "Prim<n>" with n the working filter's child count raised until no
  // result of the working filter uses it.
  void SetResultName(VIVectorObject* pPrimitive, const CString* pName);
  TComPtr<VIVectorObject> NewPrimitiveOfCurrentKind();
  void CreatePrimitiveAt(POINT point);
  // Runs the command; records it on success (marking the document modified unless it is a
  // selection or a move), deletes it otherwise. Answers its result.
  int ExecuteCommand(CFeCommand* pCommand);
  // Closes the open property sheet, then (for a primitive other than a standard input) opens
  // one over the primitive: modeless, its commands in this document's history.
  void OpenProperties(VIVectorObject* pPrimitive);
  // The editors' one open property sheet, or null.
  static CPrimitiveSheet* GetPropertySheet();

  // Change operations of the commands, each followed by its hint.
  void NotifySelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber);
  void NotifyMove(VIVectorObject* pPrimitive, POINT point);
  void AddPrimitive(VIVectorObject* pPrimitive, POINT point);
  void RemovePrimitive(VIVectorObject* pPrimitive);
  void ConnectPrimitives(VIVectorObject* pSource, VIVectorObject* pTarget, int nIndex);
  void DisconnectPrimitives(VIVectorObject* pSource, VIVectorObject* pTarget, int nIndex);
  void PrimitiveChanged();

  // Commands of the editor's menu and toolbar.
  void OnPrimitiveTool(int nId);
  bool IsPrimitiveToolChecked(int nId) const { return m_nCreationTool == nId; }
  int GetCreationTool() const { return m_nCreationTool; }
  // With the keyboard in the property sheet, Undo and Redo stop at a selection: undone or
  // redone, it would close the sheet under the keys. The diagram undoes it.
  bool CanUndo() const;
  bool CanRedo() const;
  void OnEditUndo();
  void OnEditRedo();
  // Apply and Replace are enabled while the document is modified; true when the drawing took
  // the filter.
  bool OnApplyEffect();
  bool OnReplaceEffect();
  // Save Effect: the working filter, named in the Save Effect dialog, into the user's effect
  // library. The document and its history are not touched.
  bool CanSaveEffect() const { return m_pWorkingFilter.Get() != nullptr; }
  void OnSaveEffect();

  CSorvaleDoc* GetDrawingDoc() const { return m_pDrawing; }
  VIVectorObject* GetSourceElement() const { return m_pSourceElement.Get(); }
  VIVectorObject* GetSourceFilter() const { return m_pSourceFilter.Get(); }
  VIVectorObject* GetWorkingFilter() const { return m_pWorkingFilter.Get(); }
  VIVectorObject* GetPreviewElement() const { return m_pPreviewElement.Get(); }
  VIVectorObject* GetStandardInputs() const { return m_pStandardInputs.Get(); }
  CHistory& GetHistory() { return m_history; }
  CCommandContext& GetCommandContext() { return m_context; }

 private:
  void OnPrimitiveToolCommand(UINT nId) { OnPrimitiveTool(static_cast<int>(nId)); }
  void OnUpdatePrimitiveTool(CCmdUI* pCmdUI);
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  void OnApplyEffectCommand() { OnApplyEffect(); }
  void OnReplaceEffectCommand() { OnReplaceEffect(); }
  void OnUpdateCommit(CCmdUI* pCmdUI);
  void OnUpdateSaveEffect(CCmdUI* pCmdUI);
  void CommitWorkingFilter();
  void FreePreviews();
  void Hint(CDocCommand* pHint);

  CSorvaleDoc* m_pDrawing = nullptr;  // not owned
  int m_nCreationTool = 0;
  TComPtr<VIVectorObject> m_pSourceElement, m_pPreviewElement, m_pSourceFilter, m_pWorkingFilter, m_pStandardInputs;
  CCommandContext m_context;
  CHistory m_history;
  std::vector<SFePreview> m_previews;
};

// The editor's document template, stored at start-up; open editors are found through it.
void SetFeEditorDocTemplate(CDocTemplate* pTemplate);
CDocTemplate* GetFeEditorDocTemplate();
// Brings forward the editor already editing the element's filter, or opens a new one.
// Answers the editor document, or null when none could be opened.
CFeEditorDoc* OpenFeEditor(VIVectorObject* pElement, CSorvaleDoc* pDrawing);
// Closes every editor opened from the drawing (applying each modified one first with bSave).
void CloseFeEditorDocuments(CSorvaleDoc* pDrawing, bool bSave);
bool HasModifiedFeEditorDocument(CSorvaleDoc* pDrawing);
