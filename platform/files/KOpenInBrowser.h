#pragma once
// Opening a file or an address in the user's web browser, and starting a program.

#include <string>
#include <vector>

// Starts the desktop's handler for pszFile ("xdg-open", found on PATH) with the file as its one
// argument, never through a shell; true when the handler was started. A relative name that
// starts with "-" is passed as "./name" so that it cannot be read as an option. nShow is the
// window state the caller would like; the handler chooses its own.
bool KOpenInBrowser(const char* pszFile, int nShow);

// Starts the program argv[0] (a path, or a name found on PATH) with the arguments as they
// stand, never through a shell; true when it was started. Ended programs are reaped.
bool KStartProgram(const std::vector<std::string>& argv);
