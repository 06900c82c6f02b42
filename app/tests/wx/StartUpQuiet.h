#pragma once

#include <filesystem>
#include <string>
// Window tests read back the program's windows: nothing may open over them at start-up.

// Stores, in the settings file the program reads, that it starts without a splash and without
// the tip of the day. False when the file cannot be written.
bool KeepStartUpQuiet();

// A fresh folder sorvale-NAME-PID under the temporary folder, made the program's settings folder
// (XDG_CONFIG_HOME), with the quiet start-up stored there. Empty, after printing why, when the
// settings cannot be written.
std::filesystem::path MakeQuietTestFolder(const std::string& strName);

// Stores in the settings file the program reads that it shows the tip of the day at start, and
// the splash too when bSplash (as a fresh profile does). False when the file cannot be written.
bool ShowTipAtStartUp(bool bSplash);
