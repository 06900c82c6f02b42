#pragma once
// Receiver of coverage runs: a brush, or a builder of a run-length mask.

#include <cstdint>

#include "platform/WinTypes.h"

class VSpanReceiver {
 public:
  virtual ~VSpanReceiver() = default;
  // The pixels (x from left, y from top, right and bottom exclusive) that the runs to come lie
  // in; a hint for receivers that can fetch memory early.
  virtual void WillRenderArea(const RECT&) {}
  // A run of length pixels from (x, y) with one coverage value 0..255.
  virtual void RenderSpan(int x, int y, int coverage, int length) = 0;
  // length pixels from (x, y), each with its own coverage (0 leaves the pixel alone). By
  // default every run of equal nonzero coverage goes to RenderSpan, from left to right.
  virtual void RenderCoverageRow(int x, int y, const std::uint8_t* pCoverage, int length);
};
