/*
 * Edits the filter of one drawing element on a private copy and puts the result back into the
 * drawing only on request. Load clones the element and takes the clone's filter as the working
 * filter; commands run through ExecuteCommand, the change operations alter that filter, and hints
 * tell the views what changed. Previews are rendered from the clone after such changes and looked
 * up by result name. Apply and Replace hand the working filter itself to the drawing, after which
 * CommitWorkingFilter goes on with a fresh clone. The property sheet and the template are static,
 * shared by all editor documents.
 */
#include "app/filtereditor/CFeEditorDoc.h"

#include <algorithm>

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/commands/CCmdVectorReplace.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFeDiagram.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/filtereditor/FeCommands.h"
#include "app/paint/CEffectSaveDialog.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/VUiHost.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"

namespace {

// Not owned here. While it is null, EditorDocs finds nothing and OpenFeEditor answers null.
CDocTemplate* s_pTemplate = nullptr;
// The one property sheet of the editors (of the last selected primitive), or null.
CPrimitiveSheet* s_pSheet = nullptr;

void CloseSheet() {
  // The static is cleared before the window is destroyed, so code that runs during the destruction
  // and asks for the sheet finds none instead of a half-dead one.
  CPrimitiveSheet* pSheet = s_pSheet;
  s_pSheet = nullptr;
  if (!pSheet) return;
  if (pSheet->m_hWnd) pSheet->DestroyWindow();
  delete pSheet;
  CFePropertyPage::s_pHistory = nullptr;
}

// The keyboard is in the open property sheet.
bool IsKeyboardInSheet() {
  if (!s_pSheet || !s_pSheet->m_hWnd) return false;
  // The focus is usually on a control deep inside a page, so the parent chain is climbed until the
  // sheet turns up or the chain ends.
  for (CWnd* pWnd = GetFocus(); pWnd; pWnd = pWnd->GetParent())
    if (pWnd == s_pSheet) return true;
  return false;
}

// A selection: undone or redone, it closes the sheet or opens another.
bool IsSelectionStep(const CCommand* pCommand) {
  // A null command also gives a null cast and counts as no selection.
  const auto* pFeCommand = dynamic_cast<const CFeCommand*>(pCommand);
  return pFeCommand && pFeCommand->GetKind() == kFeCmdSelect;
}

// Each name becomes an element of the bare type kTypeFilterPrimitive. That type marks a standard
// input elsewhere: AddPrimitive does not append it to the working filter and OpenProperties opens
// no sheet for it.
constexpr const char* kStandardInputNames[] = {"SourceGraphic", "SourceAlpha", "BackgroundImage",
                                               "BackgroundAlpha", "FillPaint", "StrokePaint"};

TComPtr<VIVectorObject> NewElement(int nType) {
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, static_cast<EVObjectType>(nType));
  return element;
}

// Sets both directions of the tree link, since TopOfTree climbs by parent and then looks the node
// up among the parent's children. Null arguments are ignored, so a result of NewElement can be
// passed in unchecked.
void AppendChild(VIVectorObject* pParent, VIVectorObject* pChild) {
  if (!pParent || !pChild) return;
  pParent->AppendChild(pChild);
  pChild->SetParent(pParent);
}

}  // namespace

// The template creates the document without arguments, so a new one is empty until OpenFeEditor
// calls Load.
IMPLEMENT_DYNCREATE(CFeEditorDoc, CDocument)

BEGIN_MESSAGE_MAP(CFeEditorDoc, CDocument)
  ON_COMMAND_RANGE(ID_FE_PRIMITIVE_FIRST, ID_FE_PRIMITIVE_LAST, OnPrimitiveToolCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FE_PRIMITIVE_FIRST, ID_FE_PRIMITIVE_LAST, OnUpdatePrimitiveTool)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
  ON_COMMAND(ID_FE_APPLY_EFFECT, OnApplyEffectCommand)
  ON_UPDATE_COMMAND_UI(ID_FE_APPLY_EFFECT, OnUpdateCommit)
  ON_COMMAND(ID_FE_REPLACE_EFFECT, OnReplaceEffectCommand)
  ON_UPDATE_COMMAND_UI(ID_FE_REPLACE_EFFECT, OnUpdateCommit)
  ON_COMMAND(ID_FE_SAVE_EFFECT, OnSaveEffect)
  ON_UPDATE_COMMAND_UI(ID_FE_SAVE_EFFECT, OnUpdateSaveEffect)
END_MESSAGE_MAP()

void CFeEditorDoc::OnUpdatePrimitiveTool(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  // m_nCreationTool holds the command id of the chosen tool, not an index; 0 means no tool and
  // checks no button.
  pCmdUI->SetCheck(m_nCreationTool == static_cast<int>(pCmdUI->m_nID) ? 1 : 0);
}
void CFeEditorDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }
void CFeEditorDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }
void CFeEditorDoc::OnUpdateCommit(CCmdUI* pCmdUI) { pCmdUI->Enable(IsModified() && m_pDrawing != nullptr); }
void CFeEditorDoc::OnUpdateSaveEffect(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSaveEffect()); }
void CFeEditorDoc::OnSaveEffect() {
  if (!CanSaveEffect()) return;
  // The library gets the filter in an order it can run; the working copy stays as it is.
  TComPtr<VIVectorObject> filter = m_pWorkingFilter->CloneObject();
  KOrderPrimitives(filter.Get());
  CEffectSaveDialog().SaveEffect(filter.Get());
}

CFeEditorDoc::CFeEditorDoc() {
  m_context.SetDocument(this);
  m_history.SetContext(&m_context);
  // The standard inputs live in a filter of their own, so applying the working filter does not
  // carry them into the drawing.
  m_pStandardInputs = NewElement(kTypeFilter);
  for (const char* pszName : kStandardInputNames) {
    TComPtr<VIVectorObject> input = NewElement(kTypeFilterPrimitive);
    if (!input) continue;
    const CString strName(pszName);
    SetResultName(input.Get(), &strName);
    AppendChild(m_pStandardInputs.Get(), input.Get());
  }
}

// The sheet goes first because it was given a pointer to m_history and a primitive. The preview
// bitmaps are plain global handles that nothing else here frees.
CFeEditorDoc::~CFeEditorDoc() {
  CloseSheet();
  m_history.Clear();
  FreePreviews();
}

void CFeEditorDoc::Hint(CDocCommand* pHint) { UpdateAllViews(nullptr, 0, pHint); }

// Sets up two parallel pairs: source element and filter belong to the drawing, preview element and
// working filter to the clone. Edits go to the second pair only.
void CFeEditorDoc::Load(VIVectorObject* pElement, CSorvaleDoc* pDrawing) {
  m_pDrawing = pDrawing;
  m_pSourceElement = pElement;
  m_pSourceFilter = GetElementFilter(pElement);
  m_pPreviewElement = pElement ? pElement->CloneObject() : TComPtr<VIVectorObject>();
  m_pWorkingFilter = GetElementFilter(m_pPreviewElement.Get());
  // An element without a filter starts with an empty one, attached to the clone alone.
  // m_pSourceFilter stays null, which later makes OnReplaceEffect fall back to OnApplyEffect.
  if (!m_pWorkingFilter) {
    m_pWorkingFilter = NewElement(kTypeFilter);
    if (m_pPreviewElement) SetElementFilter(m_pPreviewElement.Get(), m_pWorkingFilter.Get());
  }
  // Rendered before the views are updated, so they find the new bitmaps when they rebuild.
  RenderPreviews(SIZE{40, 40});
  SetModifiedFlag(FALSE);
  m_history.Clear();
  UpdateAllViews(nullptr, 0, nullptr);
}

namespace {

// The topmost element above pElement (itself without a parent); with pPath the child indices
// that lead from it down to pElement.
TComPtr<VIVectorObject> TopOfTree(VIVectorObject* pElement, std::vector<int>* pPath) {
  TComPtr<VIVectorObject> node;
  node = pElement;
  while (node) {
    TComPtr<VIVectorObject> parent;
    node->GetParent(parent);
    if (!parent) break;
    if (pPath) {
      int nIndex = -1;
      for (int i = 0; i < parent->GetChildCount() && nIndex < 0; ++i)
        if (KChildAt(parent.Get(), i) == node.Get()) nIndex = i;
      // A parent that does not list the node among its children gives no usable path, so the
      // result is null and OnDOMChange leaves the editor as it is.
      if (nIndex < 0) return {};
      // The climb runs upwards but the path is read downwards, so each index goes in front. For
      // child 2 of a group that is child 0 of the document, 2 is inserted first and then 0, giving
      // {0, 2}.
      pPath->insert(pPath->begin(), nIndex);
    }
    node = parent;
  }
  return node;
}

}  // namespace

// Follows the edited element into a new tree when the drawing's tree is replaced. A hint that
// names an element is about a smaller change and is ignored. The element's old child indices are
// replayed from the new top, and whatever stands there with the same type is taken as its
// counterpart.
void CFeEditorDoc::OnDOMChange(const CUIHintDOMChange& hint) {
  if (hint.m_pElement || !m_pDrawing || !m_pSourceElement || !m_pDrawing->GetRoot()) return;
  std::vector<int> path;
  const TComPtr<VIVectorObject> oldTop = TopOfTree(m_pSourceElement.Get(), &path);
  const TComPtr<VIVectorObject> newTop = TopOfTree(m_pDrawing->GetRoot(), nullptr);
  // Only a tree replaced whole moves the editor: an element merely taken out of the drawing
  // has no document above it.
  if (!oldTop || oldTop.Get() == newTop.Get() || oldTop->GetTypeId() != kTypeSvgDocument) return;
  TComPtr<VIVectorObject> counterpart = newTop;
  for (int nIndex : path) {
    // The new tree has fewer children at this level, so the element has no counterpart and the
    // editor closes below.
    if (!counterpart || nIndex >= counterpart->GetChildCount()) {
      counterpart = nullptr;
      break;
    }
    counterpart = KChildAt(counterpart.Get(), nIndex);
  }
  if (!counterpart || counterpart->GetTypeId() != m_pSourceElement->GetTypeId()) {
    // Closed without applying, because the source element now belongs to a tree the drawing has
    // dropped. Closing may delete this document, so nothing may touch a member afterwards.
    CloseEditor(false);
    return;
  }
  if (!IsModified()) {
    OpenProperties(nullptr);  // the sheet edits a primitive of the copy about to go
    Load(counterpart.Get(), m_pDrawing);
    return;
  }
  // With unapplied changes only the source pointers move. The working copy, the history and an
  // open sheet stay, and the next Apply or Replace goes to the new tree.
  m_pSourceElement = counterpart;
  m_pSourceFilter = GetElementFilter(counterpart.Get());
}

// Compares filter objects, not elements, so an element that yields the same filter object finds
// this editor too. An element without a filter matches no editor.
bool CFeEditorDoc::IsEditing(VIVectorObject* pElement) {
  TComPtr<VIVectorObject> filter = GetElementFilter(pElement);
  return filter && filter.Get() == m_pSourceFilter.Get();
}

void CFeEditorDoc::ActivateViews() {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr) pFrame->ActivateFrame();
  }
}

void CFeEditorDoc::CloseEditor(bool bSave) {
  // Applying here replaces the question of SaveModified; with bSave false, unapplied changes are
  // dropped without asking.
  if (bSave && IsModified()) OnApplyEffect();
  OnCloseDocument();
}

void CFeEditorDoc::SetModifiedFlag(BOOL bModified) {
  const bool bWas = IsModified() != FALSE;
  CDocument::SetModifiedFlag(bModified);
  // The frames are refreshed only when the flag really flips, so a run of edits does not update
  // the titles each time.
  if (bWas != (IsModified() != FALSE)) UpdateFrameCounts();
}

BOOL CFeEditorDoc::SaveModified() {
  if (!IsModified()) return TRUE;
  // Without a user interface nobody can answer, so the close is refused and the changes are kept.
  if (!KGetUiHost()) return FALSE;
  // The program's question box: its name as the title, over the main window.
  switch (AfxMessageBox("The filter has changed. Apply the changes to the drawing?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO: return TRUE;
    // A failed apply also refuses the close, so the edits are not lost.
    case IDYES: return OnApplyEffect() ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Previews
// ============================================================================================

void CFeEditorDoc::FreePreviews() {
  for (auto it = m_previews.rbegin(); it != m_previews.rend(); ++it)
    if (it->hDib) KML_GlobalFree(it->hDib, __FILE__, __LINE__);
  m_previews.clear();
}

// The engine renders the whole preview element and passes filter results to ReceiveOutput, which
// fills m_previews. The old bitmaps are freed first, so handles obtained earlier from FindPreview
// are invalid after this call.
void CFeEditorDoc::RenderPreviews(SIZE size) {
  FreePreviews();
  if (!m_pPreviewElement) return;
  CVectorKGDIRenderEngine engine;
  engine.SetFilterOutputReceiver(this);
  CKRect rect;
  rect.left = 0;
  rect.top = 0;
  rect.right = size.cx;
  rect.bottom = size.cy;
  engine.RenderPreviewInRect(rect, m_pPreviewElement.Get(), nullptr, true);
}

bool CFeEditorDoc::ReceiveOutput(CRowIterator* pImage, const CString& strName, int /*nId*/) {
  if (!pImage) return true;
  SFePreview preview;
  // Transparent parts are laid over white. A result of 0 together with a handle counts as success,
  // and m_previews then owns the handle.
  if (CompositeImageOverColorToDib(*pImage, &preview.hDib, 0x00FFFFFF) == 0 && preview.hDib) {
    preview.strName = strName;
    m_previews.push_back(preview);
  } else if (preview.hDib) {
    // The handle was made although the conversion failed; it is not stored, so it must be freed
    // here.
    KML_GlobalFree(preview.hDib, __FILE__, __LINE__);
  }
  return true;
}

HGLOBAL CFeEditorDoc::FindPreview(const CString& strName) const {
  // Searched from the newest entry, so the last image received wins when several share a name.
  for (auto it = m_previews.rbegin(); it != m_previews.rend(); ++it)
    if (it->strName == strName) return it->hDib;
  return nullptr;
}

// Primitives
// ============================================================================================

bool CFeEditorDoc::GetInputName(VIVectorObject* pPrimitive, int nIndex, CString& strName) const {
  return GetPrimitiveInputName(pPrimitive, nIndex, strName);
}

void CFeEditorDoc::SetResultName(VIVectorObject* pPrimitive, const CString* pName) {
  if (!pPrimitive) return;
  CString strName;
  if (pName) {
    strName = *pName;
  } else {
    // The child count first; raised while a result of the working filter already uses it, so
    // that links by name never bind to another node.
    int n = m_pWorkingFilter ? m_pWorkingFilter->GetChildCount() : 0;
    // With Prim0, Prim1 and Prim2 in the filter and Prim0 then removed, two children are left: the
    // count proposes Prim2, which is taken, and the next round settles on Prim3.
    for (bool bTaken = true; bTaken; ++n) {
      strName.Format("Prim%d", n);
      bTaken = false;
      for (int i = 0; m_pWorkingFilter && i < m_pWorkingFilter->GetChildCount() && !bTaken; ++i) {
        TComPtr<VIVectorObject> child;
        m_pWorkingFilter->GetChildAt(child, i);
        CString strOther;
        bTaken = GetResultName(child.Get(), strOther) && strOther == strName;
      }
      if (!bTaken) break;
    }
  }
  // The old name is detached first, so the primitive ends up with one result attribute and not
  // two.
  pPrimitive->DetachProperty(kAttrResult, kPropertyKindAttribute);
  pPrimitive->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrResult, strName).Get(), kPropertyKindAttribute);
}

TComPtr<VIVectorObject> CFeEditorDoc::NewPrimitiveOfCurrentKind() {
  int nType = kTypeFeTurbulence;
  // The command id becomes an index: the first id plus 2 picks kFePrimitiveTypes[2]. The id range
  // must therefore not outgrow the table's 16 entries. With no tool chosen the type stays
  // turbulence.
  if (m_nCreationTool >= ID_FE_PRIMITIVE_FIRST && m_nCreationTool <= ID_FE_PRIMITIVE_LAST)
    nType = kFePrimitiveTypes[m_nCreationTool - ID_FE_PRIMITIVE_FIRST];
  TComPtr<VIVectorObject> primitive = NewElement(nType);
  // A lighting primitive needs a light source child to be complete, so it starts with a distant
  // light.
  if (primitive && (nType == kTypeFeDiffuseLighting || nType == kTypeFeSpecularLighting))
    AppendChild(primitive.Get(), NewElement(kTypeFeDistantLight).Get());
  return primitive;
}

void CFeEditorDoc::CreatePrimitiveAt(POINT point) {
  TComPtr<VIVectorObject> primitive = NewPrimitiveOfCurrentKind();
  if (primitive) {
    // Named before the command runs, so the name is there when the command brings the primitive
    // into the filter, and the primitive itself is not yet in the child count.
    SetResultName(primitive.Get(), nullptr);
    auto* pCommand = new CFeCmdCreate(&m_context);
    pCommand->SetNode(primitive.Get(), point);
    ExecuteCommand(pCommand);
  }
  // A tool serves for one primitive; it is also released when none could be made.
  m_nCreationTool = 0;
}

// Takes ownership of the command in every outcome. A nonzero result of Do means it is deleted and
// neither recorded nor counted as a change.
int CFeEditorDoc::ExecuteCommand(CFeCommand* pCommand) {
  if (!pCommand) return kFeResultCannotRun;
  const int nResult = pCommand->Do();
  if (nResult != 0) {
    delete pCommand;
    return nResult;
  }
  // Asked before the command goes to the history, because a command the history refuses is deleted
  // on the next line.
  const bool bModifies = pCommand->MarksDocumentModified();
  if (!m_history.AddCommand(pCommand)) delete pCommand;
  if (bModifies) SetModifiedFlag(TRUE);
  return 0;
}

// Whatever sheet is open closes first, so a null or a standard input simply leaves no sheet open.
void CFeEditorDoc::OpenProperties(VIVectorObject* pPrimitive) {
  CloseSheet();
  if (!pPrimitive || pPrimitive->GetTypeId() == kTypeFilterPrimitive) return;
  CString strCaption;
  GetResultName(pPrimitive, strCaption);
  auto* pSheet = new CPrimitiveSheet(strCaption.c_str(), pPrimitive, &m_history, nullptr, 0);
  CWinApp* pApp = AfxGetApp();
  // A primitive without pages gets no sheet. s_pSheet is set only after a successful Create, so on
  // failure deleting the object is enough.
  if (pSheet->GetPageCount() == 0 || !pSheet->Create(pApp ? pApp->m_pMainWnd : nullptr)) {
    delete pSheet;
    return;
  }
  pSheet->m_bLive = 1;
  s_pSheet = pSheet;
}

CPrimitiveSheet* CFeEditorDoc::GetPropertySheet() { return s_pSheet; }

// Change operations
// ============================================================================================

void CFeEditorDoc::NotifySelection(VIVectorObject* pA, VIVectorObject* pB, int nNumber) {
  // A selected primitive shows its pages; a selected link hides them, nothing selected closes them.
  if (pB) {
    // Hidden, not destroyed: s_pSheet stays set, so undo and redo still refresh its pages.
    if (s_pSheet && s_pSheet->m_hWnd) s_pSheet->ShowWindow(SW_HIDE);
  } else if (pA || (s_pSheet && s_pSheet->m_hWnd)) {
    OpenProperties(pA);
  }
  CDocCommand hint(CDocCommand::kSelection, pA, pB, nNumber);
  Hint(&hint);
}

// The filter stores no position; the point travels to the views in the hint alone.
void CFeEditorDoc::NotifyMove(VIVectorObject* pPrimitive, POINT point) {
  CDocCommand hint(CDocCommand::kMoved, pPrimitive, point);
  Hint(&hint);
}

void CFeEditorDoc::AddPrimitive(VIVectorObject* pPrimitive, POINT point) {
  // A standard input already has its own parent filter and is not appended, but the hint still
  // goes out so that the views can show its node.
  if (m_pWorkingFilter && pPrimitive && pPrimitive->GetTypeId() != kTypeFilterPrimitive)
    AppendChild(m_pWorkingFilter.Get(), pPrimitive);
  CDocCommand hint(CDocCommand::kNodeAdded, pPrimitive, point);
  Hint(&hint);
}

// Inputs of other primitives that name this result are not changed here. The views hear of the
// removal first and of the new previews last, once the old bitmaps have been replaced.
void CFeEditorDoc::RemovePrimitive(VIVectorObject* pPrimitive) {
  if (m_pWorkingFilter && pPrimitive) m_pWorkingFilter->RemoveChild(pPrimitive);
  CDocCommand hint(CDocCommand::kNodeRemoved, pPrimitive, POINT{0, 0});
  Hint(&hint);
  RenderPreviews(SIZE{40, 40});
  CDocCommand previews(CDocCommand::kPreviews);
  Hint(&previews);
}

void CFeEditorDoc::ConnectPrimitives(VIVectorObject* pSource, VIVectorObject* pTarget, int nIndex) {
  CString strName;
  if (pTarget && GetResultName(pSource, strName)) {
    if (pTarget->GetTypeId() == kTypeFeMerge) {
      // A merge keeps each input in a child node of its own. The new one goes to the end whatever
      // nIndex says; the index is only passed on in the hint.
      TComPtr<VIVectorObject> node = NewElement(kTypeFeMergeNode);
      if (node) {
        SetPrimitiveInput(node.Get(), kAttrIn, strName);
        AppendChild(pTarget, node.Get());
      }
    } else {
      // Index 0 writes the first input attribute, any other index the second.
      SetPrimitiveInput(pTarget, nIndex == 0 ? kAttrIn : kAttrIn2, strName);
    }
  }
  CDocCommand hint(CDocCommand::kLinkAdded, pSource, pTarget, nIndex);
  Hint(&hint);
  RenderPreviews(SIZE{40, 40});
  CDocCommand previews(CDocCommand::kPreviews);
  Hint(&previews);
}

void CFeEditorDoc::DisconnectPrimitives(VIVectorObject* pSource, VIVectorObject* pTarget, int nIndex) {
  if (pTarget) {
    if (pTarget->GetTypeId() == kTypeFeMerge) {
      // Later inputs move down by one: after removing index 1 of three, the former index 2 is
      // index 1. An index out of range removes nothing.
      if (nIndex >= 0 && nIndex < pTarget->GetChildCount()) pTarget->RemoveChildAt(nIndex);
    } else {
      pTarget->DetachProperty(nIndex == 0 ? kAttrIn : kAttrIn2, kPropertyKindAttribute);
    }
  }
  CDocCommand hint(CDocCommand::kLinkRemoved, pSource, pTarget, nIndex);
  Hint(&hint);
  RenderPreviews(SIZE{40, 40});
  CDocCommand previews(CDocCommand::kPreviews);
  Hint(&previews);
}

// Sets the modified flag itself, while the other change operations leave that to ExecuteCommand.
// No structural hint is sent, only the one for new previews.
void CFeEditorDoc::PrimitiveChanged() {
  SetModifiedFlag(TRUE);
  RenderPreviews(SIZE{40, 40});
  CDocCommand previews(CDocCommand::kPreviews);
  Hint(&previews);
}

// Commands
// ============================================================================================

void CFeEditorDoc::OnPrimitiveTool(int nId) { m_nCreationTool = m_nCreationTool == nId ? 0 : nId; }

bool CFeEditorDoc::CanUndo() const {
  // The command at the current index is the next to be undone. A selection step is held back while
  // the keyboard is in the sheet, since undoing it could close the sheet under the user's typing.
  return m_history.CanUndo() && !(IsSelectionStep(m_history.GetCommand(m_history.GetCurrentIndex())) && IsKeyboardInSheet());
}

bool CFeEditorDoc::CanRedo() const {
  // The next command to redo stands one after the current index.
  return m_history.CanRedo() && !(IsSelectionStep(m_history.GetCommand(m_history.GetCurrentIndex() + 1)) && IsKeyboardInSheet());
}

void CFeEditorDoc::OnEditUndo() {
  if (!CanUndo()) return;
  m_history.Undo();
  // The pointer is read again after the undo, because undoing a selection may have closed the
  // sheet or opened another.
  if (s_pSheet) s_pSheet->RefreshPages();
}

void CFeEditorDoc::OnEditRedo() {
  if (!CanRedo()) return;
  m_history.Redo();
  if (s_pSheet) s_pSheet->RefreshPages();
}

// Gives the source element a new filter property through a command of the drawing, whereas
// OnReplaceEffect exchanges the existing filter object for the working one.
bool CFeEditorDoc::OnApplyEffect() {
  if (!IsModified() || !m_pDrawing || !m_pSourceElement) return false;
  // Primitives are stored in the order they were added, while links can be drawn in any order, so
  // one may read a result that stands after it. Sorting puts them in a runnable order before the
  // drawing gets them.
  KOrderPrimitives(m_pWorkingFilter.Get());
  // The drawing keeps a filter in defs under an id of its own (made unique when it goes in).
  if (CActionVectorStyleUpdate::GetIdText(m_pWorkingFilter.Get()).empty())
    m_pWorkingFilter->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrId, "filter").Get(), kPropertyKindAttribute);
  TComPtr<VIVectorProperty> property = MakeFilterProperty(m_pWorkingFilter.Get());
  if (!property) return false;
  auto* pCommand = new CCmdVectorPropertySet(ID_FE_REPLACE_EFFECT);
  pCommand->AddObject(m_pSourceElement.Get());
  pCommand->AddProperty(property.Get());
  // On failure the commit is skipped, so the modified flag and the editor's history remain and the
  // user can try again.
  if (!m_pDrawing->DoCommand(pCommand, true)) return false;
  CommitWorkingFilter();
  return true;
}

bool CFeEditorDoc::OnReplaceEffect() {
  if (!IsModified() || !m_pDrawing) return false;
  // Without a filter to replace, the element gets the working filter as Apply gives it.
  if (!m_pSourceFilter) return OnApplyEffect();
  KOrderPrimitives(m_pWorkingFilter.Get());
  auto* pCommand = new CCmdVectorReplace(3023);
  pCommand->SetObjects(m_pSourceFilter.Get(), m_pWorkingFilter.Get());
  if (!m_pDrawing->DoCommand(pCommand, true)) return false;
  CommitWorkingFilter();
  return true;
}

void CFeEditorDoc::CommitWorkingFilter() {
  m_pSourceFilter = m_pWorkingFilter;
  // The drawing now holds the former working filter, so editing goes on in a clone; otherwise
  // further changes would reach the drawing without a command. The preview element must be given
  // the clone too, or previews would keep showing the old filter.
  m_pWorkingFilter = m_pSourceFilter->CloneObject();
  if (m_pPreviewElement) SetElementFilter(m_pPreviewElement.Get(), m_pWorkingFilter.Get());
  CDocCommand hint(CDocCommand::kNewCopy);
  Hint(&hint);
  // The sheet and the recorded commands refer to primitives of the filter just handed over.
  // Keeping them would let a page edit or an undo change the drawing's filter directly.
  OpenProperties(nullptr);
  m_history.Clear();
  SetModifiedFlag(FALSE);
}

// Application-wide
// ============================================================================================

void SetFeEditorDocTemplate(CDocTemplate* pTemplate) { s_pTemplate = pTemplate; }
CDocTemplate* GetFeEditorDocTemplate() { return s_pTemplate; }

namespace {

// Returns a list of its own, so callers do not walk the template's list, but its pointers go stale
// once a document closes.
std::vector<CFeEditorDoc*> EditorDocs() {
  std::vector<CFeEditorDoc*> docs;
  if (s_pTemplate)
    for (CDocument* p : s_pTemplate->GetDocuments())
      if (auto* d = dynamic_cast<CFeEditorDoc*>(p)) docs.push_back(d);
  return docs;
}

}  // namespace

CFeEditorDoc* OpenFeEditor(VIVectorObject* pElement, CSorvaleDoc* pDrawing) {
  if (!s_pTemplate || !pElement) return nullptr;
  for (CFeEditorDoc* pDoc : EditorDocs()) {
    if (pDoc->IsEditing(pElement)) {
      pDoc->ActivateViews();
      return pDoc;
    }
  }
  // A null path asks the template for a new empty document with a visible frame; Load then fills
  // it.
  auto* pDoc = dynamic_cast<CFeEditorDoc*>(s_pTemplate->OpenDocumentFile(nullptr, TRUE));
  if (pDoc) pDoc->Load(pElement, pDrawing);
  return pDoc;
}

void CloseFeEditorDocuments(CSorvaleDoc* pDrawing, bool bSave) {
  for (bool bClosed = true; bClosed;) {
    bClosed = false;
    for (CFeEditorDoc* pDoc : EditorDocs()) {
      if (pDoc->GetDrawingDoc() != pDrawing) continue;
      pDoc->CloseEditor(bSave);
      bClosed = true;
      // Closing may delete the document and changes the template's list, so the scan starts again
      // with a fresh one. With two editors of this drawing, two rounds close one each and a third
      // finds none and ends the loop.
      break;
    }
  }
}

bool HasModifiedFeEditorDocument(CSorvaleDoc* pDrawing) {
  for (CFeEditorDoc* pDoc : EditorDocs())
    if (pDoc->GetDrawingDoc() == pDrawing && pDoc->IsModified()) return true;
  return false;
}
