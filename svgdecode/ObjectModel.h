#pragma once
// Start-up and exit of the object model as a whole, in the order its parts depend on: the XML
// parser first, then the property, value and object factories (with every registered class)
// and the system-colour factory; exit takes them down in reverse and the parser last.

// 0, or the first failure: 104 when the XML parser cannot start, 102 when a factory cannot be
// made. Calling it again while started changes nothing.
int KStartObjectModel();
void KStopObjectModel();
