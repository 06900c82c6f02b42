#pragma once
// The C heap at the program's start: room for the start-up's blocks taken in one step, advised
// into huge pages.

// Call first in main, before any other thread runs. True when the heap took the room and the
// advice; false where the C library or the system has neither (the heap then works as before),
// and at once in a sanitised build, whose allocator has none of the C library's settings.
bool KPrepareStartHeap();
// False in a sanitised build: its allocator stands in for the C library's, and the start heap
// stands aside.
bool KStartHeapApplies();
