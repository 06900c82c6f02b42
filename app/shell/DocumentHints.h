#pragma once
// What the application does around the drawing documents' hints on the notification bus.

// Before a whole-document change is delivered: the active drawing re-applies its animations
// when they are running. Installed as the bus's whole-document hook at start-up.
void KReapplyActiveDocumentAnimations();
