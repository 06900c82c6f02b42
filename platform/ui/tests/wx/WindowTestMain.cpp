// The main of a window-test program: GoogleTest picks the case (CTest runs each case in a process
// of its own through --gtest_filter); the arguments GoogleTest leaves go to the test function.
// The program's status is 77 (skipped, for CTest) when every case run skipped.

#include "WindowTestMain.h"

#include <cstdlib>
#include <vector>

namespace {

int g_argc = 0;
char** g_argv = nullptr;
const char* g_pszRunCase = nullptr;

}  // namespace

void KRunWindowCase(int (*fnTest)(int, char**), const char* pszCase) {
  if (g_pszRunCase) {
    FAIL() << "window test cases run one per process (use --gtest_filter): " << g_pszRunCase
           << " ran in this one already";
  }
  g_pszRunCase = pszCase;
  // A test that starts this program again (a second run of itself) reaches the same case.
  setenv("GTEST_FILTER", pszCase, 1);
  std::vector<char*> args(g_argv, g_argv + g_argc);
  args.push_back(nullptr);
  const int nStatus = fnTest(g_argc, args.data());
  if (nStatus == 77) GTEST_SKIP() << pszCase << " skipped";
  EXPECT_EQ(nStatus, 0) << pszCase << " failed";
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_argc = argc;
  g_argv = argv;
  const int nStatus = RUN_ALL_TESTS();
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  if (nStatus == 0 && unit.skipped_test_count() > 0 && unit.successful_test_count() == 0)
    return 77;
  return nStatus;
}
