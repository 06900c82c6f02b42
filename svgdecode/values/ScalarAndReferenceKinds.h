#pragma once
// Registration of the flag, stub, preserveAspectRatio, filter input and reference, colour,
// paint and style, transform, string, URI, clip-path, marker and numeric value kinds with the
// value factory.

// Registers their constructors (once; later calls change nothing). The object file registers
// them by itself when it is linked; calling this also makes sure it is linked.
void KRegisterScalarAndReferenceKinds();
