#pragma once
// Checks of preconditions that cost too much to test in every release call (row bounds and
// the like). On in every build unless SORVALE_NO_CHECKS is defined (release builds).

[[noreturn]] void KPixelCheckFailed(const char* pszCondition, const char* pszFile, int nLine);

#if defined(SORVALE_NO_CHECKS)
#define KPIXEL_CHECK(cond) ((void)0)
#else
#define KPIXEL_CHECK(cond) ((cond) ? (void)0 : KPixelCheckFailed(#cond, __FILE__, __LINE__))
#endif
