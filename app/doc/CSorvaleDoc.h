#pragma once
// The document of a drawing: the object model of one SVG file (its document node and root svg
// element), how it is made empty, read from a file (plain or gzip-compressed, with the list of
// problems the decoder found) and written back, and its content as SVG text for the other
// documents of its frame. It runs the drawing's commands: every edit is one step of its undo
// history, and it holds the selection, the animation manager and the presentation time that
// the commands work with.

#include <functional>
#include <memory>
#include <string>

#include "app/doc/CCoordinatedDocument.h"
#include "app/doc/CHistory.h"
#include "app/doc/CReferrerIndex.h"
#include "platform/ui/core/CCmdUI.h"
#include "geometry/CKRect.h"
#include "render/CShapeBoundsCache.h"
#include "platform/files/KFileIdentity.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"

struct CKPoint;
class CEncodeOptions;
class CVectorAnimationManager;
class VVectorDeformControl;

// Sent to the child frame when a file opened as an empty drawing: wParam the tab to show (1,
// the source), lParam the error collection or 0.
enum : UINT { WM_SHOWSOURCEERRORS = 0x0400 + 141 };

// Command ids of the document's own commands, and the Revert question.
enum : int {
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_EDIT_HISTORY = 32787,
  ID_FILE_REVERT = 32784,
  ID_WINDOW_DUPLICATE = 32795,
  ID_EDIT_EFFECT = 32918,            // the filter editor on the first selected element
  ID_EDIT_EFFECT_SELECTION = 32928,  // the same, from the selection's menu
  ID_APPLY_EFFECT = 32868,           // an effect of the library on the first selected element
  ID_SAVE_EFFECT = 32929,            // the selected element's filter into the effect library
};
enum : UINT { IDS_REVERT_QUESTION = 32781, IDS_UNSAVED_FILTERS = 61511 };

// What the document tells its views about a change (see SetChangeObserver).
enum EDocChange : int {
  kDocChangeDom = 0,       // an element (null: the whole drawing) changed; code 0 properties,
                           // 1 a defs-kind element, 2 inserted, 3 removed
  kDocChangeDocView = 1,   // the drawing's structure changed; code as given
  kDocChangePresTime = 2,  // the presentation time moved
  kDocChangeRefresh = 3,   // the views were refreshed
};

// What UpdateAllViews carries when an element was put into the drawing or taken out of it
// (kDocChangeDom with code 2 or 3): lHint kHintElementPlaced, pHint this record. The views
// drop what they keep of the element and its descendants; the area comes with the refresh.
inline constexpr LPARAM kHintElementPlaced = 0x454C;
class CElementPlacedHint : public CObject {
 public:
  CElementPlacedHint(VIVectorObject* pElement, int nCode) : m_pElement(pElement), m_nCode(nCode) {}
  VIVectorObject* m_pElement;
  int m_nCode;  // 2 put in, 3 taken out
};

// Tells the user once why a save under the path failed: a document that would be larger than
// a file the program opens says so, with the limit, and that the file was left as it was; any
// other code shows its text.
void KReportSaveFailure(const std::string& strPath, int nCode);
// The text of that report: the file, why it was not written (from the errno the write noted,
// else the code's text) and that the drawing stays open to be saved elsewhere.
std::string KSaveFailureText(const std::string& strPath, int nCode);

// The size a drawing's root svg element shows at 100 %, in user units: its width and height,
// 500 for a side it does not give (a drawing sized by its viewBox alone shows 500 by 500).
void KDrawingSize(VIVectorObject* pRoot, double& dWidth, double& dHeight);

// Calls visit on the element and on every element under it, at every depth.
void KVisitSubtree(VIVectorObject* pElement, const std::function<void(VIVectorObject*)>& visit);

class CSorvaleDoc : public CCoordinatedDocument {
  DECLARE_MESSAGE_MAP()

  DECLARE_DYNCREATE(CSorvaleDoc)
 public:
  // An empty drawing: a document node with an svg element under it.
  CSorvaleDoc();
  ~CSorvaleDoc() override;

  // Takes a new document node and caches its root svg element.
  void SetDOMDocument(VIVectorSVGDocument* pDocument);
  virtual int AttachParsedDocument(VIVectorSVGDocument* pDocument);
  // The document node with a new reference, or null.
  TComPtr<VIVectorSVGDocument> GetSvgDocument() const { return m_pDocument; }
  // The root svg element, or null.
  VIVectorObject* GetRoot() const { return m_pRoot.Get(); }
  // The root's width and height in user units; 500 for a side it does not give.
  void GetDocumentSize(double& dWidth, double& dHeight) const;

  static void SetNewImageSize(const CKLength& width, const CKLength& height);
  // What makes the transform-handle control each new document attaches to its selection (the
  // application sets it; without one the selection has no handles).
  static void SetDeformControlFactory(VVectorDeformControl* (*pfnCreate)()) { s_pfnDeformControl = pfnCreate; }

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* pszPathName) override;
  // 0, or the error code (already reported to the user).
  int LoadFile(const char* pszPathName);
  BOOL OnSaveDocument(const char* pszPathName) override;
  // 0, or the writer's error code. A name ending in .svgz or .svg.gz (in any case) writes gzip,
  // one ending in .svg plain text, any other as the file last read or saved; the file is
  // replaced whole or left as it was.
  int SaveFile(const char* pszPathName, bool bClearModified);
  // The file keeps its pictures: references to pictures are written for the file's own folder
  // (relative in or below it, PictureReferences.h), and a drawing given another path (a first
  // save, Save As) refers to them from its new folder.
  void SetPathName(const char* pszPathName, BOOL bAddToMRU = TRUE) override;
  // The folder the drawing's relative picture references are read against: the folder of the
  // file it was read from or last took the path of; empty for a drawing never saved.
  const CString& GetReferenceFolder() const { return m_strReferenceFolder; }
  // Save and Save As: asks for a name when none is given; a failure is reported once with its
  // code and leaves every file as it was and the drawing modified.
  BOOL DoSave(const char* pszPathName, BOOL bReplace) override;
  // Before a save writes under the path. A file another open drawing holds is written only once
  // that drawing's tab is closed, which the user is asked about. A file changed on disk since
  // this drawing read or wrote it (another program, another window) is overwritten only when
  // the user says so; or the drawing is saved under a name asked for through the prompter (Save
  // As: rPath changes and rbReplace becomes true). bChosen: the user picked the name in the file
  // dialog just now, which asked about replacing it. False when the save is not to go on.
  bool ConfirmSaveTarget(std::string& rPath, bool bChosen, bool& rbReplace, CCoordinatedDocument& prompter);
  // The file as it is now becomes the one this drawing last read or wrote, compared at the next
  // save.
  void NoteFileSeen(const std::string& strPath);
  // The options saves and text exports write with: what the source answers (the running
  // application's), or the defaults when it answers null or there is none.
  using EncodeOptionsSource = const CEncodeOptions* (*)();
  static void SetEncodeOptionsSource(EncodeOptionsSource pfn);
  static const CEncodeOptions& GetEncodeOptions();
  // Decoded source text becomes the drawing through a command the shell builds, so that it is
  // one step of the history.
  using UpdateCommandFactory = CCommand* (*)(VIVectorSVGDocument* pContent);
  static void SetUpdateCommandFactory(UpdateCommandFactory pfn);
  // Kind 0: decodes the text (its problems go into the data) and replaces the drawing by it in
  // one undoable step; false when the text does not decode.
  bool ApplyTransferData(VDocTransferData* pData) override;
  // Revert: reloads the file after asking; a reload that replaced the drawing empties the
  // history (its steps name elements that are gone). Enabled while modified, with a path and
  // not loading.
  void OnFileRevert();
  void OnUpdateFileRevert(CCmdUI* pCmdUI);
  // Duplicate: a new untitled window holding a copy of this drawing (modified when it is).
  void OnWindowDuplicate();
  void OnUpdateWindowDuplicate(CCmdUI* pCmdUI);
  void OnCloseDocument() override;
  // Before the coordinated question: when a filter editor opened from this drawing has
  // unsaved changes, asks whether to keep them (Cancel keeps everything open), then closes
  // those editors, applying their filters first on Yes.
  BOOL SaveModified() override;

  // The filter-effect editor sits above the documents: the shell hands its entry points in.
  struct SFilterEditorHooks {
    void (*pfnOpen)(VIVectorObject* pElement, CSorvaleDoc* pDrawing) = nullptr;
    bool (*pfnHasModified)(CSorvaleDoc* pDrawing) = nullptr;
    void (*pfnClose)(CSorvaleDoc* pDrawing, bool bSave) = nullptr;
    // Apply Effect: the chooser over the element, then the chosen filter applied as one step.
    void (*pfnApplyEffect)(VIVectorObject* pElement, CSorvaleDoc* pDrawing) = nullptr;
    // Save Effect: the filter the element uses (or the element, when it is a filter) saved in
    // the effect library.
    void (*pfnSaveEffect)(VIVectorObject* pElement) = nullptr;
  };
  static void SetFilterEditorHooks(const SFilterEditorHooks& hooks);
  // Edit Effect: the filter editor on the first selected element. Enabled with a selection.
  void OnEditEffect();
  void OnUpdateEditEffect(CCmdUI* pCmdUI);
  // Apply Effect: enabled while the first selected element is no gradient, pattern or filter.
  void OnApplyEffect();
  void OnUpdateApplyEffect(CCmdUI* pCmdUI);
  // Save Effect: enabled with exactly one selected element that is a filter or has a filter
  // property.
  void OnSaveEffect();
  void OnUpdateSaveEffect(CCmdUI* pCmdUI);

  VDocTransferData* CreateTransferData(int nKind) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;

  // Runs the command and keeps it in the history. The command belongs to the document from
  // here on (kept or deleted). True when it succeeded or was cancelled (100).
  bool DoCommand(CCommand* pCommand, bool bRefresh = true);
  // Runs the command once without keeping it; true as DoCommand.
  bool DoAction(CCommand* pCommand, bool bRefresh = true);
  // DoCommand and DoAction with the command's own code: 0, its error, or 106 when it was
  // given while the history undoes or redoes (then it is deleted without running). A failing
  // command's recorded changes are undone before it is deleted.
  int RunCommand(CCommand* pCommand, bool bRecord, bool bRefresh);
  // Edit Undo and Redo: walk the history one step, mark the document and refresh. The
  // history's code (101 with nothing to do).
  int OnEditUndo();
  int OnEditRedo();
  bool CanEditUndo() const { return m_pHistory->CanUndo(); }
  bool CanEditRedo() const { return m_pHistory->CanRedo(); }
  // Menu items, keys and buttons of Undo and Redo: enabled while the history can step.
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  // Command History: the chooser (the shell's dialog) answers a history index or -1; the
  // history then walks to it. Enabled while the history can undo or redo.
  using HistoryChooser = int (*)(CHistory& history);
  static void SetHistoryChooser(HistoryChooser pfn);
  void OnEditCommandHistory();
  void OnUpdateEditCommandHistory(CCmdUI* pCmdUI);
  // The path node commands (ids 11027 to 11049, the Node Edit menu and its keys): the handler
  // the tools install runs the command (pCmdUI null) or sets its items' state, and answers
  // whether it knew the id. Without a handler the commands do nothing.
  using NodeCommandHandler = bool (*)(CSorvaleDoc& doc, UINT nID, CCmdUI* pCmdUI);
  static void SetNodeCommandHandler(NodeCommandHandler pfn);
  void OnNodeCommand(UINT nID);
  void OnUpdateNodeCommand(CCmdUI* pCmdUI);
  // Undoes down to the command of the index, itself included, when it is done; redoes up to
  // it when it is undone; then marks the document and tells the views once for the whole
  // drawing. The history's code of the last step (101 for an index out of range).
  int WalkHistoryTo(int nIndex);
  CHistory& GetHistory() { return *m_pHistory; }
  CCommandContext& GetCommandContext() { return m_context; }

  // The element that a point of the drawing (the coordinates the root svg element sits in)
  // hits, as the root's own hit test finds it: the topmost, a group or the top-level element
  // for a hit inside it when bSelectGroup is set; null for none; without a reference. Shapes
  // whose extent, kept from earlier tests, lies clear of the point are passed by untested. What
  // is kept holds as the views' kept extents do: forgotten in every area the commands announce
  // (AddDirtyRect, InvalidateAll) and for every element put in or taken out; all of it dropped
  // for another drawing, while an animation plays and once its time has moved.
  VIVectorObject* HitTest(const CKPoint& point, bool bSelectGroup);
  // How many shapes the hit tests know the extent of (tests).
  size_t GetKnownHitShapeCount() const { return m_hitBounds.GetCount(); }

  // The selection object: its child list holds the selected elements in selection order.
  VIVectorObject* GetSelection() const { return m_pSelection.Get(); }
  int GetSelectionCount() const;
  // Where new content goes: the first g or a at or above the first selected element, else the
  // root svg element; with a reference.
  TComPtr<VIVectorObject> GetSelectionGroup() const;
  CVectorAnimationManager& GetAnimationManager() { return *m_pAnimation; }
  double GetPresentationTime() const { return m_dPresentationTime; }
  void SetPresentationTime(double dSeconds) { m_dPresentationTime = dSeconds; }
  // Whether edits are recorded as animation at the presentation time: while the animations run
  // (the timeline's mode toggle is on), or when set here. Every edit, on the canvas or from a
  // palette, asks this.
  bool IsRecordingAnimation() const;
  void SetRecordingAnimation(bool bRecording) { m_bRecording = bRecording; }
  // Re-applies every animation at the manager's current time.
  bool ReapplyAnimations();

  // Raised while an align, same-size or arrange command runs.
  bool IsBusy() const { return m_nBusy != 0; }
  void RaiseBusy() { ++m_nBusy; }
  void LowerBusy() { --m_nBusy; }

  double GetDocumentWidth() const;
  double GetDocumentHeight() const;

  // Calls visit once with each element that draws the element again through a reference, at
  // any remove (a use of it or of a group holding it, a shape painted with the pattern or
  // gradient it lies in, a path with its marker, one filtered by the filter of its feImage):
  // what a change of it repaints besides its own area. Cheap when nothing in the drawing refers
  // to anything; the first call builds an index that the change notices keep.
  void VisitDrawers(VIVectorObject* pElement, const std::function<void(VIVectorObject*)>& visit) {
    m_referrers.VisitDrawers(m_pRoot.Get(), pElement, visit);
  }
  const CReferrerIndex& GetReferrerIndex() const { return m_referrers; }

  // The pending area to repaint, in drawing coordinates.
  void InvalidateAll();
  void AddDirtyRect(const SKRECT& rect);
  // Updates every view, then clears the pending area; the area stays readable through
  // GetLastRefreshArea until the next refresh.
  void RefreshViews();
  // The drawing area the last refresh repainted (false: it changed nothing drawn), and a count
  // of refreshes that tells listeners of the bus whether this document refreshed since.
  bool GetLastRefreshArea(CKRect& area) const {
    area = m_lastRefreshRect;
    return m_bLastRefreshDirty;
  }
  unsigned GetRefreshSerial() const { return m_nRefreshSerial; }
  // A count of the change notices this document sent (every kind below, refreshes included):
  // what was read of the drawing still holds while it stays the same.
  unsigned GetChangeSerial() const { return m_nChangeSerial; }
  // The same count without the refreshes that changed nothing drawn.
  unsigned GetDrawingSerial() const { return m_nDrawingSerial; }
  // Change notices for the views and, on the notification bus, the palettes and panes.
  void BroadcastDomChange(VIVectorObject* pElement, int nKind);
  void BroadcastDocViewChange(int nCode);
  void BroadcastPresTimeChange(double dSeconds);
  // Sees every change notice the document sends, before the bus does (tests).
  using ChangeObserver = std::function<void(EDocChange, VIVectorObject*, int)>;
  void SetChangeObserver(ChangeObserver observer) { m_observer = std::move(observer); }

  // Notes the render limits (bits) a render of the drawing reached; answers those not noted
  // before, which are the ones still to report.
  int NoteRenderLimits(int nLimits) {
    const int nNew = nLimits & ~m_nRenderLimitsNoted;
    m_nRenderLimitsNoted |= nLimits;
    return nNew;
  }

  bool IsCompressed() const { return m_bCompressed; }
  bool IsLoading() const { return m_nLoading != 0; }
  // True while any drawing is being read: the main window's close is then put off, and sent
  // again once the last read has ended.
  static bool DeferCloseWhileReading();
  bool IsDirty() const { return m_bDirty; }
  const CKRect& GetDirtyRect() const { return m_dirtyRect; }
  // The temporary file the last compressed open inflated into (gone by now).
  const std::string& GetLastTempPath() const { return m_strLastTempPath; }

 private:
  // Reports the code with the application's name as caption and answers it.
  static int Report(int nCode);
  // Gives the root svg element a width and height in user units.
  void SetRootSize(double dWidth, double dHeight);
  // The one road by which change notices reach the views.
  void NotifyViews(EDocChange nWhat, VIVectorObject* pElement, int nCode);
  // Sets the modified flag after a history step.
  void MarkFromHistory();
  // What hit tests keep of the shapes in the pending area is found afresh: called wherever an
  // area leaves the pending one (refreshed, or set aside while a command runs) and before a
  // hit test reads what is kept.
  void ForgetPendingHitBounds();
  // One step back or forward through the history, then the mark and the views.
  int StepHistory(bool bRedo);
  // Runs a command, an undo or a redo of it, and keeps the drawing area it announced with the
  // command.
  int RunAndNoteArea(CCommand& command, const std::function<int()>& run);

  static VVectorDeformControl* (*s_pfnDeformControl)();
  std::unique_ptr<CHistory> m_pHistory;
  CCommandContext m_context;
  TComPtr<VIVectorSVGDocument> m_pDocument;
  TComPtr<VIVectorObject> m_pSelection;
  std::unique_ptr<CVectorAnimationManager> m_pAnimation;
  double m_dPresentationTime = 0.0;
  bool m_bRecording = false;
  TComPtr<VIVectorObject> m_pRoot;
  int m_nBusy = 0;
  // The history's change count when the drawing was last opened or saved, and whether it has
  // been changed outside the history since.
  int m_nCleanCount = 0;
  bool m_bChangedOutside = false;
  bool m_bMarking = false;
  ChangeObserver m_observer;
  bool m_bDirty = false;
  CKRect m_dirtyRect;
  bool m_bLastRefreshDirty = false;
  CKRect m_lastRefreshRect;
  unsigned m_nRefreshSerial = 0;
  unsigned m_nChangeSerial = 0;
  unsigned m_nDrawingSerial = 0;
  int m_nLoading = 0;
  int m_nRenderLimitsNoted = 0;
  bool m_bCompressed = false;
  CString m_strReferenceFolder;
  std::string m_strLastTempPath;
  // The file as last read or written, and its path: a save compares it with the file on disk.
  std::string m_strSeenPath;
  SFileIdentity m_seenFile;
  // What hit tests found of each shape's extent, and the animation time they found it at.
  CShapeBoundsCache m_hitBounds;
  double m_dHitBoundsTime = 0.0;
  CReferrerIndex m_referrers;
};
