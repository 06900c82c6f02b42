#pragma once
// The window tests of one area as cases of one GoogleTest program. Each test is a function of
// its own, `int NameWindowTest(int argc, char** argv)` (what was its program's main), that starts
// its own toolkit application and returns 0 when it passed, 77 when it was skipped and anything
// else when it failed. The build generates one SORVALE_WINDOW_CASE line per test.

#include <gtest/gtest.h>

// Runs one test function as the case named pszCase (Suite.Name) with the arguments left after
// GoogleTest took its own; at most one case per process (each starts its own application).
void KRunWindowCase(int (*fnTest)(int, char**), const char* pszCase);

#define SORVALE_WINDOW_CASE(fn)       \
  int fn(int argc, char** argv);      \
  TEST(Window, fn) { KRunWindowCase(&fn, "Window." #fn); }

// The same for a test function kept in a namespace of its own, ns::fn.
#define SORVALE_WINDOW_CASE_IN(ns, fn)             \
  namespace ns {                                   \
  int fn(int argc, char** argv);                   \
  }                                                \
  TEST(Window, fn) { KRunWindowCase(&ns::fn, "Window." #fn); }
