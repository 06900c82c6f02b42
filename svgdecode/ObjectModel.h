#pragma once
// Start-up and exit of the object model as a whole, in the order its parts depend on: the
// picture formats (KStartFileFormats: image references load pictures while documents decode),
// the XML parser, then the property, value and object factories (with every registered class)
// and the system-colour factory; exit takes them down in reverse order.

// 0, or the first failure: those of KStartFileFormats, 104 when the XML parser cannot start, 102 when a factory cannot be
// made. Calling it again while started changes nothing.
int KStartObjectModel();
void KStopObjectModel();
