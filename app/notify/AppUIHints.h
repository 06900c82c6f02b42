#pragma once
// The application's notification bus: typed hints broadcast synchronously to every listener
// (palettes, panes, dialogs), so that they follow the current tool, document and view without
// holding pointers to them. Listeners register themselves when constructed and leave when
// destroyed. A broadcast reaches the listeners in registration order, oldest first; a listener
// may destroy itself or any other listener while it handles a hint: a destroyed listener is
// not called, the rest are. Broadcasts may nest. User-interface thread only.
//
// The numeric event broadcaster of the application (VBroadcaster, VListener) is declared here
// too, so that documents and views reach it without the shell.

#include "svgdecode/core/VListener.h"

class CDocument;
class CView;
class VIVectorObject;

enum UIHintType : int {
  kHintNewTool = 1,
  kHintDocViewChange = 2,
  kHintDOMChange = 3,
  kHintZoomChange = 4,
  kHintDocFocusChange = 5,
  kHintPresTimeChange = 6,
};

// What a DOM change did: 0 properties changed (the whole document replaced or reloaded when the
// element is null), 1 style or class, 2 element inserted, 3 element removed.
enum DOMChangeKind : int { kDomPropertiesChanged = 0, kDomStyleChanged = 1, kDomInserted = 2, kDomRemoved = 3 };

class CAppUIHint {
 public:
  explicit CAppUIHint(int nType) : m_nType(nType) {}
  virtual ~CAppUIHint() = default;
  int m_nType;
};

class CUIHintNewTool : public CAppUIHint {
 public:
  CUIHintNewTool(int nToolID, void* pTool) : CAppUIHint(kHintNewTool), m_nToolID(nToolID), m_pTool(pTool) {}
  int m_nToolID;
  void* m_pTool;  // the tool object, not owned
};

class CUIHintDocViewChange : public CAppUIHint {
 public:
  CUIHintDocViewChange(int nCode, void* pObject) : CAppUIHint(kHintDocViewChange), m_nCode(nCode), m_pObject(pObject) {}
  int m_nCode;
  void* m_pObject;  // the document the sending command ran on
};

class CUIHintDOMChange : public CAppUIHint {
 public:
  CUIHintDOMChange(VIVectorObject* pElement, int nKind) : CAppUIHint(kHintDOMChange), m_pElement(pElement), m_nKind(nKind) {}
  VIVectorObject* m_pElement;  // null: the whole document
  int m_nKind;                    // DOMChangeKind
};

class CUIHintZoomChange : public CAppUIHint {
 public:
  CUIHintZoomChange(CView* pView, double dZoom) : CAppUIHint(kHintZoomChange), m_pView(pView), m_dZoom(dZoom) {}
  CView* m_pView;
  double m_dZoom;  // pixels per world unit along x; 1.0 is 100 %
};

class CUIHintDocFocusChange : public CAppUIHint {
 public:
  CUIHintDocFocusChange(CDocument* pDoc, bool bActivated, bool bClosing)
      : CAppUIHint(kHintDocFocusChange), m_pDoc(pDoc), m_bActivated(bActivated), m_bClosing(bClosing) {}
  CDocument* m_pDoc;  // may be null
  bool m_bActivated;
  bool m_bClosing;
};

class CUIHintPresTimeChange : public CAppUIHint {
 public:
  CUIHintPresTimeChange(CDocument* pDoc, double dTime) : CAppUIHint(kHintPresTimeChange), m_pDoc(pDoc), m_dTime(dTime) {}
  CDocument* m_pDoc;
  double m_dTime;  // seconds
};

// A receiver of hints; override the hints of interest (the others do nothing).
class VAppUIListener {
 public:
  // Registers the listener at the tail of the list.
  VAppUIListener();
  VAppUIListener(const VAppUIListener&) = delete;
  VAppUIListener& operator=(const VAppUIListener&) = delete;
  // Removes the first registration of the listener.
  virtual ~VAppUIListener();
  virtual void OnAppUIHint(const CAppUIHint& /*hint*/) {}
  virtual void OnNewTool(const CUIHintNewTool& /*hint*/) {}
  virtual void OnDocViewChange(const CUIHintDocViewChange& /*hint*/) {}
  virtual void OnDOMChange(const CUIHintDOMChange& /*hint*/) {}
  virtual void OnZoomChange(const CUIHintZoomChange& /*hint*/) {}
  virtual void OnDocFocusChange(const CUIHintDocFocusChange& /*hint*/) {}
  virtual void OnPresTimeChange(const CUIHintPresTimeChange& /*hint*/) {}

  // Calls the operation of the hint's type (OnAppUIHint for an unknown type).
  void OnAppUIHintDispatch(const CAppUIHint& hint);
};

// How many listeners are registered (a listener registered twice counts twice).
int KAppUIListenerCount();

void BroadcastNewTool(int nToolID, void* pTool);
void BroadcastDocViewChange(int nCode, void* pObject);
// Before a change of the whole document (null element) is delivered, the whole-document hook
// runs: the application re-applies the active drawing's running animations there, so that
// listeners that read the tree again see its animated state.
void BroadcastDomChange(VIVectorObject* pElement, int nKind);
void BroadcastZoomChange(CView* pView, double dZoom);
void BroadcastDocFocusChange(CDocument* pDoc, bool bActivated, bool bClosing);
void BroadcastPresTimeChange(CDocument* pDoc, double dTime);
void BroadcastAppUIHint(const CAppUIHint& hint);

using KWholeDocumentChangeHook = void (*)();
// Null: none.
void KSetWholeDocumentChangeHook(KWholeDocumentChangeHook pfnHook);

// The application's numeric events to VListener objects (code 2: a drawing document goes
// away; code 3: a drawing document's content changed). Listeners are called from the last
// registered to the first; a listener may remove itself or another while it is called: a
// removed listener is not called, every other registered one is called once.
class VBroadcaster {
 public:
  virtual ~VBroadcaster() = default;
  // Appends the listener (the same one may be added twice); answers false.
  virtual bool AddListener(VListener* pListener) = 0;
  // Removes the latest registration of the listener; false when it is not registered.
  virtual bool RemoveListener(VListener* pListener) = 0;
  virtual void Broadcast(int nCode, int nData) = 0;
};

// The application's broadcaster; null while there is none.
VBroadcaster* KGetAppBroadcaster();
void KSetAppBroadcaster(VBroadcaster* pBroadcaster);

// The event codes.
enum : int { kBroadcastDocClosing = 2, kBroadcastDocChanged = 3 };
