#pragma once
// Opening a file or an address in the user's web browser.

// Starts the desktop's handler for pszFile ("xdg-open", found on PATH) with the file as its one
// argument, never through a shell; true when the handler was started. A relative name that
// starts with "-" is passed as "./name" so that it cannot be read as an option. nShow is the
// window state the caller would like; the handler chooses its own.
bool KOpenInBrowser(const char* pszFile, int nShow);
