#pragma once
// Registration of the animation, timing, filter-primitive, font and text, conditional-processing
// and animation-target value kinds with the value factory.

// Registers their constructors (once; later calls change nothing). CVectorValueFactory::Create
// calls it, so every program that creates the factory has these kinds.
void KRegisterKeywordAndTimingKinds();
