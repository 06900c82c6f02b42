// The host's work with the X display itself: the input waiting there, looked at without taking
// it; the time of the user's last press; the keyboard for the dialogs mapped without a window
// manager. Kept apart from the other host sources, whose toolkit headers Xlib's macros would
// rename.
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>

#include <vector>

namespace {

int g_nXiOpcode = -1;  // the input extension's major opcode; 0 when the server has none

bool IsPress(int nType) { return nType == KeyPress || nType == KeyRelease || nType == ButtonPress || nType == ButtonRelease; }

bool IsXiPress(int nType) {
  return nType == XI_KeyPress || nType == XI_KeyRelease || nType == XI_ButtonPress || nType == XI_ButtonRelease ||
         nType == XI_TouchBegin || nType == XI_TouchEnd;
}

// Looks at each queued event and leaves it there (never a match); notes a press or release.
Bool NotePress(Display* /*pDisplay*/, XEvent* pEvent, XPointer pFound) {
  bool& bFound = *reinterpret_cast<bool*>(pFound);
  if (IsPress(pEvent->type)) bFound = true;
  // The device events of the input extension: their kind is known before their data is read.
  if (pEvent->type == GenericEvent && g_nXiOpcode > 0 && pEvent->xcookie.extension == g_nXiOpcode &&
      IsXiPress(pEvent->xcookie.evtype))
    bFound = true;
  return False;
}

}  // namespace

unsigned KToolkitPressTime(GdkWindow* pWindow) {
  if (!pWindow || !GDK_IS_X11_WINDOW(pWindow)) return GDK_CURRENT_TIME;
  const guint32 nUserTime = gdk_x11_display_get_user_time(gdk_window_get_display(pWindow));
  return nUserTime ? nUserTime : gdk_x11_get_server_time(pWindow);
}

namespace {

// A dialog the program maps takes the keyboard when no window manager gives it out.
gboolean FocusMappedWindow(GSignalInvocationHint*, guint nValues, const GValue* pValues, gpointer) {
  if (nValues < 1) return TRUE;
  auto* pWidget = static_cast<GtkWidget*>(g_value_get_object(&pValues[0]));
  if (!GTK_IS_WINDOW(pWidget) || gtk_window_get_window_type(GTK_WINDOW(pWidget)) != GTK_WINDOW_TOPLEVEL ||
      gtk_window_get_type_hint(GTK_WINDOW(pWidget)) != GDK_WINDOW_TYPE_HINT_DIALOG)
    return TRUE;
  GdkWindow* pWindow = gtk_widget_get_window(pWidget);
  if (!pWindow || !GDK_IS_X11_WINDOW(pWindow)) return TRUE;
  GdkScreen* pScreen = gdk_window_get_screen(pWindow);
  if (gdk_x11_screen_supports_net_wm_hint(pScreen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"))) return TRUE;
  gdk_window_focus(pWindow, GDK_CURRENT_TIME);
  return TRUE;
}

}  // namespace

namespace {

// Raises the toplevel and gives it the keyboard: through the window manager in the name of the
// user's last press (which it takes for a request of the user's); without one, from the server
// at once, whatever focus changes came before.
void ActivateGtkWindow(GtkWidget* pWidget) {
  GdkWindow* pWindow = pWidget ? gtk_widget_get_window(pWidget) : nullptr;
  if (!pWindow || !GTK_IS_WINDOW(pWidget)) return;
  if (GDK_IS_X11_WINDOW(pWindow) &&
      !gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(pWindow), gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"))) {
    gdk_window_focus(pWindow, GDK_CURRENT_TIME);
    return;
  }
  gtk_window_present_with_time(GTK_WINDOW(pWidget), KToolkitPressTime(pWindow));
}

// Asks for the keyboard for the window once it is mapped.
gboolean TakeKeyboardOnMap(GtkWidget* pWidget, GdkEvent*, gpointer) {
  ActivateGtkWindow(pWidget);
  return FALSE;
}

}  // namespace

void KTakeKeyboardWhenMapped(GtkWidget* pWindow) {
  if (GTK_IS_WINDOW(pWindow)) g_signal_connect(pWindow, "map-event", G_CALLBACK(TakeKeyboardOnMap), nullptr);
}

void KActivateToolkitWindow(wxWindow* pTop) { ActivateGtkWindow(pTop ? pTop->GetHandle() : nullptr); }

void KFocusMappedWindows() {
  static bool s_bHooked = false;
  if (s_bHooked) return;
  s_bHooked = true;
  g_signal_add_emission_hook(g_signal_lookup("map-event", GTK_TYPE_WIDGET), 0, &FocusMappedWindow, nullptr, nullptr);
}

namespace {

// Whether the toolkit's queue may hold something the last poll did not see: every event that
// comes from the display passes the filter as the toolkit reads it, whoever runs the toolkit.
bool g_bUnseenEvents = true;

GdkFilterReturn NoteDisplayEvent(GdkXEvent*, GdkEvent*, gpointer) {
  g_bUnseenEvents = true;
  return GDK_FILTER_CONTINUE;
}

}  // namespace

bool KToolkitHasUnseenEvents() {
  GdkDisplay* pGdk = gdk_display_get_default();
  if (!pGdk || !GDK_IS_X11_DISPLAY(pGdk)) return true;
  static bool s_bWatching = false;
  if (!s_bWatching) {
    s_bWatching = true;
    gdk_window_add_filter(nullptr, &NoteDisplayEvent, nullptr);
  }
  // What has reached the connection but not the toolkit yet.
  return g_bUnseenEvents || XEventsQueued(GDK_DISPLAY_XDISPLAY(pGdk), QueuedAfterReading) > 0;
}

void KNoteToolkitEventsSeen(bool bSeen) { g_bUnseenEvents = !bSeen; }

namespace {

// The toolkit events the main loop's polls leave for later (paints, sizes, mapping, pointer
// motion), oldest first. The toolkit's own poll puts them back into its queue at its end, and
// the next poll takes them all out again; they stay here instead, out of the queue, until
// something runs the toolkit's loop for everything: each poll then looks only at what came
// since (the window's first paints at start-up, a drag's motions).
std::vector<GdkEvent*> g_held;
int g_nPolling = 0;  // a poll of the main loop runs: the held events stay out

struct SPolling {
  SPolling() { ++g_nPolling; }
  ~SPolling() { --g_nPolling; }
};

// Puts the held events back ahead of whatever the toolkit has queued since.
void ReturnHeldEvents() {
  if (g_held.empty() || g_nPolling > 0) return;
  GdkDisplay* pDisplay = gdk_display_get_default();
  std::vector<GdkEvent*> events;
  events.swap(g_held);
  while (GdkEvent* pLater = pDisplay ? gdk_display_get_event(pDisplay) : nullptr) events.push_back(pLater);
  for (GdkEvent* pEvent : events) {
    if (pDisplay) gdk_display_put_event(pDisplay, pEvent);
    gdk_event_free(pEvent);
  }
}

// A source that never dispatches, ahead of every other: each turn of the toolkit's loop (or a
// look at whether it has work) outside a poll prepares it first, and it gives the held events
// back then, before the toolkit reads anything new.
gboolean PrepareHeld(GSource*, gint* pnTimeout) {
  *pnTimeout = -1;
  ReturnHeldEvents();
  return FALSE;
}
gboolean CheckHeld(GSource*) { return FALSE; }
gboolean DispatchHeld(GSource*, GSourceFunc, gpointer) { return TRUE; }
GSourceFuncs g_heldSource = {&PrepareHeld, &CheckHeld, &DispatchHeld, nullptr, nullptr, nullptr};

// The categories the toolkit's wx layer sorts an event into for a poll: a property change may
// be the clipboard's as well as a window's.
long CategoriesOf(GdkEventType type) {
  switch (type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_SCROLL:
    case GDK_CLIENT_EVENT:
      return wxEVT_CATEGORY_USER_INPUT;
    case GDK_SELECTION_REQUEST:
    case GDK_SELECTION_NOTIFY:
    case GDK_SELECTION_CLEAR:
    case GDK_OWNER_CHANGE:
      return wxEVT_CATEGORY_CLIPBOARD;
    case GDK_PROPERTY_NOTIFY:
      return wxEVT_CATEGORY_UI | wxEVT_CATEGORY_CLIPBOARD;
    case GDK_PROXIMITY_IN:
    case GDK_PROXIMITY_OUT:
    case GDK_MOTION_NOTIFY:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_VISIBILITY_NOTIFY:
    case GDK_FOCUS_CHANGE:
    case GDK_CONFIGURE:
    case GDK_WINDOW_STATE:
    case GDK_SETTING:
    case GDK_DELETE:
    case GDK_DESTROY:
    case GDK_EXPOSE:
    case GDK_MAP:
    case GDK_UNMAP:
    case GDK_DRAG_ENTER:
    case GDK_DRAG_LEAVE:
    case GDK_DRAG_MOTION:
    case GDK_DRAG_STATUS:
    case GDK_DROP_START:
    case GDK_DROP_FINISHED:
    case GDK_GRAB_BROKEN:
    case GDK_DAMAGE:
      return wxEVT_CATEGORY_UI;
    default:
      return wxEVT_CATEGORY_UNKNOWN;
  }
}

bool IsPointerMove(GdkEventType type) {
  return type == GDK_MOTION_NOTIFY || type == GDK_ENTER_NOTIFY || type == GDK_LEAVE_NOTIFY;
}

bool IsButton(GdkEventType type) {
  return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS || type == GDK_BUTTON_RELEASE ||
         type == GDK_SCROLL;
}

// Hands the pointer's held moves to the toolkit, oldest first; the other held events stay.
void HandOutHeldPointerMoves() {
  std::vector<GdkEvent*> moves;
  std::erase_if(g_held, [&moves](GdkEvent* pEvent) {
    if (!IsPointerMove(pEvent->type)) return false;
    moves.push_back(pEvent);
    return true;
  });
  for (GdkEvent* pEvent : moves) {
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
  }
}

// The poll's event handler: what the poll may handle goes to the toolkit now, the rest is held.
// A button goes after the pointer's moves that came before it, held or not: a busy program
// reads a move and the press or release after it in one poll, and the button handed out first
// would be heard where the pointer was before the move (a drag's release short of where the
// button was let go); the toolkit, which passes on no further moves until the program has
// heard the last one, then drops the moves after it as well.
// What the toolkit delivers while an event the poll handles runs comes from a loop of that
// handler's own (a key can open a dialog): it runs as in any loop, with the held events given
// back to it.
void SortPolledEvent(GdkEvent* pEvent, gpointer pData) {
  const auto* pLoop = static_cast<const wxEventLoopBase*>(pData);
  const long nCategories = CategoriesOf(pEvent->type);
  bool bAllowed = g_nPolling == 0;
  for (long nBit = 1; nBit <= wxEVT_CATEGORY_CLIPBOARD && !bAllowed; nBit <<= 1)
    if ((nCategories & nBit) && pLoop->IsEventAllowedInsideYield(static_cast<wxEventCategory>(nBit))) bAllowed = true;
  if (bAllowed) {
    const int nPolling = g_nPolling;
    g_nPolling = 0;
    if (nPolling > 0 && IsButton(pEvent->type)) HandOutHeldPointerMoves();
    gtk_main_do_event(pEvent);
    g_nPolling = nPolling;
  } else if (pEvent->type != GDK_NOTHING) {
    g_held.push_back(gdk_event_copy(pEvent));
  }
}

}  // namespace

void KYieldHoldingEvents(wxEventLoopBase& loop) {
  static bool s_bSourceAdded = false;
  if (!s_bSourceAdded) {
    s_bSourceAdded = true;
    GSource* pSource = g_source_new(&g_heldSource, sizeof(GSource));
    g_source_set_priority(pSource, G_PRIORITY_HIGH - 100);
    g_source_attach(pSource, nullptr);
    g_source_unref(pSource);
  }
  SPolling polling;
  gdk_event_handler_set(&SortPolledEvent, &loop, nullptr);
  while (loop.Pending()) gtk_main_iteration();
  gdk_event_handler_set(reinterpret_cast<GdkEventFunc>(reinterpret_cast<void (*)()>(&gtk_main_do_event)), nullptr, nullptr);
}

void KReturnHeldEvents() { ReturnHeldEvents(); }

bool KPollPending(const wxEventLoopBase& loop) {
  if (!g_held.empty()) return true;
  SPolling polling;
  return loop.Pending();
}

bool CWxHost::HasWaitingInput() {
  // A loop inside the main one is a modal dialog's, which waits for its user: a long task run
  // from a timer there would keep the dialog from answering.
  if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive(); pLoop && wxTheApp && pLoop != wxTheApp->GetMainLoop())
    return true;
  GdkDisplay* pGdk = gdk_display_get_default();
  if (!pGdk || !GDK_IS_X11_DISPLAY(pGdk)) return false;
  // An event the toolkit has read but not yet delivered.
  if (GdkEvent* pEvent = gdk_display_peek_event(pGdk)) {
    const GdkEventType type = pEvent->type;
    gdk_event_free(pEvent);
    if (type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE || type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE ||
        type == GDK_TOUCH_BEGIN)
      return true;
  }
  Display* pDisplay = GDK_DISPLAY_XDISPLAY(pGdk);
  if (g_nXiOpcode < 0) {
    int nEvent = 0, nError = 0;
    if (!XQueryExtension(pDisplay, "XInputExtension", &g_nXiOpcode, &nEvent, &nError)) g_nXiOpcode = 0;
  }
  // What has reached the connection joins Xlib's queue, where the toolkit reads it later.
  if (XEventsQueued(pDisplay, QueuedAfterReading) == 0) return false;
  bool bFound = false;
  XEvent event;
  XCheckIfEvent(pDisplay, &event, &NotePress, reinterpret_cast<XPointer>(&bFound));
  return bFound;
}
