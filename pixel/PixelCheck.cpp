/*
 * Prints the failed condition and its place to stderr, then aborts.
 */
#include "pixel/PixelCheck.h"

#include <cstdio>
#include <cstdlib>

void KPixelCheckFailed(const char* pszCondition, const char* pszFile, int nLine) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", pszFile, nLine, pszCondition);
  std::abort();
}
