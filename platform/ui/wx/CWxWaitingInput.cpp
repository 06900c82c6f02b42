// The input waiting on the X display, looked at without taking it: kept apart from the other
// host sources, whose toolkit headers Xlib's macros would rename.
#include "platform/ui/wx/CWxHost.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>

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
