// The System Information lines from given facts, the memory figures of /proc/meminfo text, the
// clipboard text, and the facts of the machine the test runs on.

#include "app/shell/SysInfoText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace SysInfoTextTest_cpp {

namespace {

// 64 bits wide, so that products such as 100 * 1024 * kMB do not wrap.
constexpr std::uint64_t kMB = 1u << 20;

// A complete set of facts with several figures placed at the edges of units; the second test
// changes only some of them.
SSysInfoFacts SampleFacts() {
  SSysInfoFacts f;
  f.strBuildDate = "Dec 14 2026";
  f.strBuildTime = "19:30:00";
  f.bReleaseBuild = true;
  f.nProcessors = 8;
  f.strProcessorType = "x86_64";
  f.bMMX = true;
  f.nMemoryLoad = 37;
  f.nTotalPhysical = 512 * kMB;
  f.nAvailablePhysical = 1023 * 1024;
  f.nTotalPaging = 6 * 1024 * kMB;
  // Less than one KB, which is listed as 0KB.
  f.nAvailablePaging = 500;
  // One byte short of 1 MB: it stays in KB and is cut, not rounded, to 1023KB.
  f.nManagedMemory = 1024 * 1024 - 1;
  f.nManagedHandles = 12;
  f.bTempFreeKnown = true;
  f.nTempFree = std::uint64_t{100} * 1024 * kMB;  // 100 GiB
  // Listed as 16777216 colours, which is 2 to the power 24 and not 32. With 8 bits the second test
  // expects 256.
  f.nBitsPerPixel = 32;
  f.nDibOutputBpp = 24;
  f.nPaletteSize = 0;
  f.nScreenWidth = 1920;
  f.nScreenHeight = 1080;
  f.strSystem = "Linux";
  f.nMajorVersion = 6;
  f.nMinorVersion = 1;
  f.strAdditionalInfo = "#1 SMP";
  return f;
}

// Matches a complete line, with its tab and unit, not a part of one.
bool Contains(const std::vector<CString>& lines, const char* pszLine) {
  return std::find(lines.begin(), lines.end(), CString(pszLine)) != lines.end();
}

}  // namespace

TEST(SysInfoText, ListsTheGroupsInOrderWithSizesIn64Bits) {
  const std::vector<CString> expected = {
      "Sorvale Build Information:",
      " Build Date\tDec 14 2026 @ 19:30:00",
      " Build Mode\tRelease",
      "",
      "Hardware Configuration:",
      " Processors\t8",
      " Processor Type\tx86_64",
      " MMX Support\tYes",
      "",
      "Memory / Drive Status:",
      " Memory Load Index\t37 pcnt.",
      " Total Physical Memory\t512MB",  // the 640 KB added do not reach 513
      " Available Physical Memory\t1023KB",
      " Total Paging Memory\t6144MB",
      " Available Paging Memory\t0KB",
      " Total Managed Memory\t1023KB",
      " Total Handles:\t12",
      " Temp Drive Free Space\t102400MB",  // past 4 GiB, where 32 bits would wrap
      "",
      "Video Driver Information:",
      " Bits Per Pixel\t32",
      " Number of Colors\t16777216",
      " DIB Output\t24BPP",
      " Palette Size\tNon-Paletted",
      " Resolution\t1920 x 1080",
      "",
      "Operating System Information:",
      " Operating System\tLinux",
      " Version\t6.1",
      " Additional Info\t#1 SMP",
  };
  // Compares the complete list, so a moved group or a lost blank line fails too.
  EXPECT_EQ(BuildSysInfoLines(SampleFacts()), expected);
}

TEST(SysInfoText, OptionalLinesAndOtherUnits) {
  SSysInfoFacts f = SampleFacts();
  f.bTempFreeKnown = false;
  f.strAdditionalInfo.clear();
  f.nPaletteSize = 256;
  f.nBitsPerPixel = 8;
  f.nManagedMemory = 5 * kMB;
  // 640 KB are 655360 bytes. This value alone would be cut to 16383MB; with them added it passes
  // 16 GiB by one byte and shows 16384MB.
  f.nTotalPhysical = std::uint64_t{16} * 1024 * kMB - 0xA0000 + 1;  // reaches the next MB only with 640 KB added
  f.bReleaseBuild = false;
  f.bMMX = false;
  const std::vector<CString> lines = BuildSysInfoLines(f);
  // Searches for part of the label, so the line is found whatever figure it carries.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const CString& s) { return s.Find("Temp Drive") >= 0; }), 0);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const CString& s) { return s.Find("Additional") >= 0; }), 0);
  // Without the additional information the version ends the list, with no blank line after it.
  EXPECT_EQ(lines.back(), CString(" Version\t6.1"));
  for (const char* pszLine : {" Palette Size\t256", " Number of Colors\t256", " Total Managed Memory\t5MB",
                              " Total Physical Memory\t16384MB", " Build Mode\tDebug", " MMX Support\tNo"})
    EXPECT_TRUE(Contains(lines, pszLine)) << pszLine;
}

TEST(SysInfoText, CopyEndsEveryLineWithCrLfEmptyOnesToo) {
  EXPECT_EQ(JoinSysInfoLines({"Header:", " A\t1", "", "Next:"}), CString("Header:\r\n A\t1\r\n\r\nNext:\r\n"));
  // No lines give an empty text, not a lone line end.
  EXPECT_EQ(JoinSysInfoLines({}), CString(""));
  const std::vector<CString> lines = BuildSysInfoLines(SampleFacts());
  const CString strText = JoinSysInfoLines(lines);
  int nLineEnds = 0;
  // Steps over the pair just found, so each line end counts once; the empty lines must have theirs
  // as well.
  for (int i = strText.Find("\r\n"); i >= 0; i = strText.Find("\r\n", i + 2)) ++nLineEnds;
  EXPECT_EQ(nLineEnds, static_cast<int>(lines.size()));
}

TEST(SysInfoText, ReadsMemoryFiguresFromMemInfo) {
  SSysInfoFacts f;
  // The text also holds a line without a unit, HugePages_Total, which must not disturb the other
  // figures.
  KParseMemInfo(
      "MemTotal:        1048576 kB\nMemFree:          100000 kB\nMemAvailable:     262144 kB\n"
      "HugePages_Total:       0\nCommitLimit:     2097152 kB\nCommitted_AS:    3000000 kB\n",
      &f);
  EXPECT_EQ(f.nTotalPhysical, 1024 * kMB);
  EXPECT_EQ(f.nAvailablePhysical, 256 * kMB);
  // 1048576 - 262144 = 786432 kB are in use, which is 75 percent of the total. MemFree, also
  // present, would have given about 90.
  EXPECT_EQ(f.nMemoryLoad, 75u);
  EXPECT_EQ(f.nTotalPaging, 2048 * kMB);
  EXPECT_EQ(f.nAvailablePaging, 0u);  // more committed than the limit leaves none, not a wrapped figure

  SSysInfoFacts old;  // without MemAvailable the free memory counts as available
  KParseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\n", &old);
  EXPECT_EQ(old.nAvailablePhysical, 1024u * 1024);
  EXPECT_EQ(old.nMemoryLoad, 50u);
}

TEST(SysInfoText, GathersTheFactsOfThisMachine) {
  SSysInfoFacts f;
  KGatherSystemFacts(&f);
  // Only bounds that hold on different machines are checked here, since the figures themselves
  // vary.
  EXPECT_GE(f.nProcessors, 1u);
  EXPECT_GT(f.nTotalPhysical, 0u);
  EXPECT_LE(f.nAvailablePhysical, f.nTotalPhysical);
  EXPECT_LE(f.nMemoryLoad, 100u);
  EXPECT_EQ(f.strSystem, "Linux");
  EXPECT_FALSE(f.strProcessorType.empty());
  EXPECT_GT(f.nMajorVersion, 0);
  EXPECT_TRUE(f.bTempFreeKnown);
  EXPECT_TRUE(Contains(BuildSysInfoLines(f), " Operating System\tLinux"));
}

}  // namespace SysInfoTextTest_cpp
