#pragma once
// Start-up and exit of the XML parser. Initialise before the first parse, terminate after the
// last decoder is gone.

// 0 (also when already initialised), or 104 when the parser cannot start.
int InitializeXMLPlatform();
// Does nothing when the parser was not initialised.
void TerminateXMLPlatform();
