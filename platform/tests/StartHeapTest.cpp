#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/memory/StartHeap.h"

namespace {

// The "VmFlags:" line of the mapping that holds the address; empty when no mapping does.
std::string FlagsOfMappingAt(const void* p) {
  const auto n = reinterpret_cast<std::uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  std::string strLine;
  bool bHolds = false;
  while (std::getline(smaps, strLine)) {
    unsigned long nLow = 0, nHigh = 0;
    char cDash = 0;
    if (std::sscanf(strLine.c_str(), "%lx%c%lx ", &nLow, &cDash, &nHigh) == 3 && cDash == '-') {
      bHolds = nLow <= n && n < nHigh;
      continue;
    }
    if (bHolds && strLine.rfind("VmFlags:", 0) == 0) return strLine + " ";
  }
  return {};
}

}  // namespace

// Run in a fresh process of its own: the heap's settings last for the process.
TEST(StartHeapDeathTest, TheStartUpsBlocksComeFromTheRoomAdvisedIntoHugePages) {
  struct stat info {};
  if (stat("/sys/kernel/mm/transparent_hugepage", &info) != 0) GTEST_SKIP() << "the kernel has no huge pages";
  if (!KStartHeapApplies()) GTEST_SKIP() << "the start heap stands aside under the sanitizers' allocator";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!KPrepareStartHeap()) std::_Exit(2);
        // A window's image of a few megabytes and 4 MB of small blocks, as the start-up makes:
        // the blocks freed before may hold the first of them, the room holds the rest.
        auto* volatile pImage = static_cast<char*>(std::malloc(3 << 20));
        void* volatile pSmall = nullptr;
        for (int i = 0; i < 4096; ++i) pSmall = std::malloc(1000);
        const bool bImage = FlagsOfMappingAt(pImage + (3 << 20) - 1).find(" hg ") != std::string::npos;
        const bool bSmall = FlagsOfMappingAt(pSmall).find(" hg ") != std::string::npos;
        std::_Exit(bImage && bSmall ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
