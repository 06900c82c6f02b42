#pragma once
// Facts about the screen that layout and unit conversion depend on.

// Pixels per inch of the screen; 96 until the application reports the display's value.
int KGetScreenDpi();

// Sets the screen resolution; values below 1 restore the default of 96.
void KSetScreenDpi(int nDpi);
