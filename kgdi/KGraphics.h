#pragma once
// Process-wide start-up, shutdown and settings of the drawing library.

// Hands the callback to the row operations, which ask it for four settings by id 3, 1, 2, 0,
// and builds the shared unpremultiply table. 0, or 101 when the callback is missing or any
// answer is 0.
using KGraphicsCallback = int (*)(int id);
int KGraphicsStartup(KGraphicsCallback pfnCallback);
// Frees the scan converter's shared row cache; 0.
int KGraphicsShutdown();

// The rule new surfaces take: 0 non-zero winding (at start), 1 even-odd. Answers the previous.
int KSetDefaultFillRule(int rule);
int KGetDefaultFillRule();
// The anti-aliasing factor surfaces hand to the scan converter: 3.
int KGetDefaultSubsamples();
// An outline whose device box has a side whose half is below this (0.25) is not drawn.
double KGetMinimumMaskExtent();
double KGetSmallMaskExtent();
