#pragma once
// Registration of the animation, timing, filter-primitive, font and text, conditional-processing
// and animation-target value kinds with the value factory.

// Registers their constructors (once; later calls change nothing). The object file registers
// them by itself when it is linked; calling this also makes sure it is linked.
void KRegisterKeywordAndTimingKinds();
