#pragma once
// Start-up of the picture formats for a program that reads pictures without a profile of its own
// (the object model's image references, the tools, tests): the layer tables that layered and
// transparent pictures are merged through, and a file utility with every format over an
// in-memory settings store, so LoadImageFileToDIB reads every format here. A file utility that
// is already current (the application's, over its profile) is kept as it is.

// 0, or the first failure: 102 when the tables cannot be made, 101 when the lists do not load.
// Calling it again while started changes nothing.
int KStartFileFormats();
// Takes down what KStartFileFormats made.
void KStopFileFormats();
