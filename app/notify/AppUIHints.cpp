/*
 * Keeps one process-wide list of hint listeners and walks it for each hint sent. The typed
 * Broadcast functions build a hint on the stack and pass it to BroadcastAppUIHint, which hands it
 * to each live listener's dispatch and from there to the handler for its type. The list, its
 * nesting count and its hole flag are shared by construction, destruction and broadcasting, so a
 * change to one has to respect the others. The hook and the broadcaster kept here are plain
 * pointers that are not owned.
 */
#include "app/notify/AppUIHints.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Listeners in registration order. A listener that leaves while a broadcast runs leaves a
// null slot behind, so that no walk steps over a removed entry or calls a destroyed listener;
// the slots are dropped once the outermost broadcast has ended.
struct SListenerList {
  std::vector<VAppUIListener*> slots;
  // Depth of broadcasts now running. A hint sent from inside a handler makes it 2; the inner call
  // brings it back to 1 and Compact returns early, so the outer walk's indexes stay valid.
  int nBroadcasts = 0;
  bool bHoles = false;

  void Compact() {
    if (nBroadcasts > 0 || !bHoles) return;
    std::erase(slots, nullptr);
    bHoles = false;
    if (slots.empty()) slots.shrink_to_fit();  // an empty list keeps no memory
  }
};

SListenerList& Listeners() {
  // Built on first use, so a listener constructed during static initialisation in another file
  // already finds the list.
  static SListenerList s_list;
  return s_list;
}

VBroadcaster* g_pBroadcaster = nullptr;
KWholeDocumentChangeHook g_pfnWholeDocumentChange = nullptr;

}  // namespace

VAppUIListener::VAppUIListener() { Listeners().slots.push_back(this); }

VAppUIListener::~VAppUIListener() {
  SListenerList& list = Listeners();
  auto it = std::find(list.slots.begin(), list.slots.end(), this);
  if (it == list.slots.end()) return;
  // Erasing here would shift later listeners down one place, and the running walk would skip the
  // next one.
  if (list.nBroadcasts > 0) {
    *it = nullptr;
    list.bHoles = true;
  } else {
    list.slots.erase(it);
    if (list.slots.empty()) list.slots.shrink_to_fit();
  }
}

void VAppUIListener::OnAppUIHintDispatch(const CAppUIHint& hint) {
  // The casts are unchecked: m_nType alone decides the class, so a hint carrying one of these
  // numbers must be of the matching class.
  switch (hint.m_nType) {
    case kHintNewTool: OnNewTool(static_cast<const CUIHintNewTool&>(hint)); break;
    case kHintDocViewChange: OnDocViewChange(static_cast<const CUIHintDocViewChange&>(hint)); break;
    case kHintDOMChange: OnDOMChange(static_cast<const CUIHintDOMChange&>(hint)); break;
    case kHintZoomChange: OnZoomChange(static_cast<const CUIHintZoomChange&>(hint)); break;
    case kHintDocFocusChange: OnDocFocusChange(static_cast<const CUIHintDocFocusChange&>(hint)); break;
    case kHintPresTimeChange: OnPresTimeChange(static_cast<const CUIHintPresTimeChange&>(hint)); break;
    default: OnAppUIHint(hint); break;
  }
}

int KAppUIListenerCount() {
  const std::vector<VAppUIListener*>& slots = Listeners().slots;
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](VAppUIListener* p) { return p != nullptr; }));
}

void BroadcastAppUIHint(const CAppUIHint& hint) {
  SListenerList& list = Listeners();
  // Raised before the walk, which goes by index and reads the size again each time because a
  // registration may reallocate the vector.
  ++list.nBroadcasts;
  // Listeners registered during the walk are reached too, as they join the tail.
  for (size_t n = 0; n < list.slots.size(); ++n)
    if (VAppUIListener* pListener = list.slots[n]) pListener->OnAppUIHintDispatch(hint);
  --list.nBroadcasts;
  list.Compact();
}

void BroadcastNewTool(int nToolID, void* pTool) { BroadcastAppUIHint(CUIHintNewTool(nToolID, pTool)); }

void BroadcastDocViewChange(int nCode, void* pObject) { BroadcastAppUIHint(CUIHintDocViewChange(nCode, pObject)); }

void BroadcastDomChange(VIVectorObject* pElement, int nKind) {
  if (!pElement && g_pfnWholeDocumentChange) g_pfnWholeDocumentChange();
  BroadcastAppUIHint(CUIHintDOMChange(pElement, nKind));
}

void KSetWholeDocumentChangeHook(KWholeDocumentChangeHook pfnHook) { g_pfnWholeDocumentChange = pfnHook; }

void BroadcastZoomChange(CView* pView, double dZoom) { BroadcastAppUIHint(CUIHintZoomChange(pView, dZoom)); }

void BroadcastDocFocusChange(CDocument* pDoc, bool bActivated, bool bClosing) {
  BroadcastAppUIHint(CUIHintDocFocusChange(pDoc, bActivated, bClosing));
}

void BroadcastPresTimeChange(CDocument* pDoc, double dTime) { BroadcastAppUIHint(CUIHintPresTimeChange(pDoc, dTime)); }

VBroadcaster* KGetAppBroadcaster() { return g_pBroadcaster; }

void KSetAppBroadcaster(VBroadcaster* pBroadcaster) { g_pBroadcaster = pBroadcaster; }
