#pragma once
// The web preview peer: a plain panel that loads the web engine's module (dlopen) the first
// time it shows with a request, and then shows the requested file in the module's web view.

class CWnd;
class VWndPeer;
class wxWindow;

// Null for a view that makes no preview request.
VWndPeer* KCreateWxWebPreview(CWnd* pView, wxWindow* pParent);
// Whether the web engine's module has been loaded in this process.
bool KIsWebPreviewModuleLoaded();
