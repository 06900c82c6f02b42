#pragma once
// What the window tests share: failures printed as they come and counted, and the read-back
// of a window's pixels from the X server.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CWinApp;
class CWnd;

// Prints "FAILED: what" and counts it unless bOk.
void Check(bool bOk, const std::string& strWhat);
int CheckFailures();
// The window's pixels on the X server over its backing bitmap's size, row by row; empty when
// the window cannot be read back.
std::vector<COLORREF> ReadScreen(CWnd* pWnd);
// Pixels of the window's backing bitmap that differ on the screen (up to nReport of them are
// printed); -1 when the window cannot be read back.
int CountScreenDifferences(CWnd* pWnd, int nReport = 0);

// Runs the application over the wx host with onPresent seeing every window that presents; a
// watchdog fails the program after nSeconds. Removes the folder, prints "NAME passed" when no
// check failed, and answers the exit status (0 or 1).
int RunWindowTest(CWinApp& app, int argc, char** argv, const std::function<void(CWnd*)>& onPresent,
                  const std::string& strName, const std::filesystem::path& folder, int nSeconds = 90);
