#pragma once
// The processor clock rate that the raster operators divide their cycle estimates by.

// Processor clock in MHz, measured on the first call and then returned from a static; 0 where
// the processor has no cycle counter that can be read. The measurement sleeps a few
// milliseconds at normal priority; it never busy-waits or raises a priority.
float KGetCpuClock();
