#pragma once
// The source editor peer: the toolkit's styled text control with its XML lexer, showing the
// edit model of a VEditModelOwner view. Text replaced in the model is pushed in (no edit);
// every user edit goes back through CEditModel::UserEdit. The margin shows zero-padded line
// numbers, each wheel message goes to the view (which scrolls one line), and Find and Replace
// open the toolkit's find dialog.

class CWnd;
class VWndPeer;
class wxWindow;

// Null for a view that shows no edit model.
VWndPeer* KCreateWxSourceEditor(CWnd* pView, wxWindow* pParent);
