#pragma once
// Registration of the flag, stub, preserveAspectRatio, filter input and reference, colour,
// paint and style, transform, string, URI, clip-path, marker and numeric value kinds with the
// value factory.

// Registers their constructors (once; later calls change nothing). CVectorValueFactory::Create
// calls it, so every program that creates the factory has these kinds.
void KRegisterScalarAndReferenceKinds();
