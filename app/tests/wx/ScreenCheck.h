#pragma once
// What the window tests share: failures printed as they come and counted, and the read-back
// of a window's pixels from the X server.

#include <string>

class CWnd;

// Prints "FAILED: what" and counts it unless bOk.
void Check(bool bOk, const std::string& strWhat);
int CheckFailures();
// Pixels of the window's backing bitmap that differ on the screen (up to nReport of them are
// printed); -1 when the window cannot be read back.
int CountScreenDifferences(CWnd* pWnd, int nReport = 0);
