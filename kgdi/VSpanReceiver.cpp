/*
 * Splits a coverage row into runs: 0 0 9 9 5 from x = 10 sends coverage 9 at 12, length 2, then 5
 * at 14, length 1.
 */
#include "kgdi/VSpanReceiver.h"

void VSpanReceiver::RenderCoverageRow(int x, int y, const std::uint8_t* pCoverage, int length) {
  for (int i = 0; i < length;) {
    const std::uint8_t c = pCoverage[i];
    int j = i + 1;
    while (j < length && pCoverage[j] == c) ++j;
    if (c) RenderSpan(x + i, y, c, j - i);
    i = j;
  }
}
