#pragma once
// The drawing's commands on the selection, as the selection menu, the Object menu and the
// arrange toolbar send them: whether each is enabled for the current selection, and running it
// as one undoable command (delete, apply transform, group and ungroup, z-order, align,
// distribute and centre on the canvas, same size, mirror, flip and turns, convert to path,
// remove effect, cut, copy, paste, select all and none, link).

#include <string>

#include "geometry/CKRect.h"

class CSorvaleDoc;

// True when the id is one of these commands; bEnabled then tells whether it may run now.
bool KSelectionCommandState(CSorvaleDoc& doc, unsigned nId, bool& bEnabled);
// Runs the command when it is enabled; false when it is not one of these, or not enabled.
bool KRunSelectionCommand(CSorvaleDoc& doc, unsigned nId);

// The view's commands: Paste needs the visible area and Link its dialog, so the view runs them.
enum : unsigned { kCmdEditPaste = 57637, kCmdLink = 32910 };

// The selection as a standalone SVG document: a root svg of the drawing's size holding copies
// of the selected elements in selection order, led by a defs with copies of what they refer to
// (gradients, patterns, markers, filters, clip paths, use targets), written with the user's
// encode options but presentation properties both as attributes and in style. Empty when
// nothing is selected or the writer fails. The drawing is left as it was.
std::string KSelectionAsSvgText(CSorvaleDoc& doc);
// Copy: that text on the clipboard; false when nothing was placed (the clipboard then as it was).
bool KCopySelection(CSorvaleDoc& doc);
// Paste: decodes the text (up to its first zero byte) and inserts its elements in one undoable
// step where new content goes, moved so that their bounds centre on the visible rectangle;
// paint servers, filters and other definitions go to defs, those equal to one in the drawing
// are not added again, and an id that clashes with another element's is renamed with the
// references to it. False when the text is not SVG or holds nothing.
bool KPasteSvgText(CSorvaleDoc& doc, const std::string& strText, const CKRect& visible);
// Paste from the clipboard's text.
bool KPasteClipboard(CSorvaleDoc& doc, const CKRect& visible);
// Link: the selected siblings go into a new a with the address and target; false when the
// address is empty or Link is not enabled.
bool KLinkSelection(CSorvaleDoc& doc, const std::string& strLink, const std::string& strTarget);
