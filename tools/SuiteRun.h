#pragma once
// svgtool suite: renders every SVG file of a test suite folder beside its reference PNG, each in
// a child process of this tool (svgtool render) limited to 20 s, compares both over white and
// prints the files that match per area, in total, and the crashes and timeouts apart. Fonts
// resolve through a configuration that holds only the suite's own fonts folder, when it has one.

// pszSelf: this program's path; ppszFlags: --out DIR. Answers the exit status.
int KRunSuite(const char* pszSelf, const char* pszDir, int nFlags, char** ppszFlags);
