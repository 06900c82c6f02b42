#pragma once
// The drawing's commands on the selection, as the selection menu, the Object menu and the
// arrange toolbar send them: whether each is enabled for the current selection, and running it
// as one undoable command (delete, apply transform, group and ungroup, z-order, align,
// distribute and centre on the canvas, same size, mirror, flip and turns, convert to path,
// remove effect).

class CSorvaleDoc;

// True when the id is one of these commands; bEnabled then tells whether it may run now.
bool KSelectionCommandState(CSorvaleDoc& doc, unsigned nId, bool& bEnabled);
// Runs the command when it is enabled; false when it is not one of these, or not enabled.
bool KRunSelectionCommand(CSorvaleDoc& doc, unsigned nId);
