#pragma once
// Window tests read back the program's windows: nothing may open over them at start-up.

// Stores, in the settings file the program reads, that it starts without a splash and without
// the tip of the day. False when the file cannot be written.
bool KeepStartUpQuiet();
