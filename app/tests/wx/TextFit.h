#pragma once
// Whether every text a window shows fits its control, as the toolkit measures it at its font.

#include <set>
#include <string>
#include <vector>

class CWnd;
class wxWindow;

// One line for each control under the window (itself included) whose text the toolkit needs
// more room for than the control has: statics, check and radio boxes, buttons, group boxes,
// drop lists (their longest item) and one-line fields (their text). A hidden control and what
// it holds are passed over, and so are the windows in skip (buttons that show pictures).
std::vector<std::string> ClippedTexts(wxWindow* pRoot, const std::set<wxWindow*>& skip = {});
std::vector<std::string> ClippedTexts(CWnd* pWnd);
// Saves what the X server shows of the window's top-level window as a PNG file in the folder
// named by SORVALE_SHOTS (nothing without it), to look at.
void SaveShot(wxWindow* pWindow, const std::string& strName);
