#pragma once
// Receiver of coverage runs: a brush, or a builder of a run-length mask.

class VSpanReceiver {
 public:
  virtual ~VSpanReceiver() = default;
  // A run of length pixels from (x, y) with one coverage value 0..255.
  virtual void RenderSpan(int x, int y, int coverage, int length) = 0;
};
