#pragma once
// The report a drawing view shows when rendering its drawing reached a limit of the render
// engine (reference depth, instance budget): once per drawing and limit, in the error display
// that lists a file's problems, after the paint that found it.

#include <string>

#include "platform/ui/core/UiTypes.h"

class CSorvaleDoc;

// Posted to the view: wParam the limits to report (bits of CVectorRenderGuard).
enum : UINT { WM_SHOWRENDERLIMITS = 0x0400 + 142 };
// Posted to the view when the user stopped its render with Escape.
enum : UINT { WM_SHOWRENDERSTOPPED = 0x0400 + 143 };

// The lines that say what each limit left out, one per line.
std::string KRenderLimitsDetails(int nLimits);
// Shows the report of the limits for the file.
void KShowRenderLimits(const std::string& strFileName, int nLimits);
// Says that the render was stopped and the drawing is shown in part.
void KShowRenderStopped();
