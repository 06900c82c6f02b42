#pragma once
// The lines of the System Information list and their clipboard text, without any window: the
// facts are gathered from Linux (sysconf, /proc/meminfo, statvfs, uname) and the memory
// manager; the display facts are left for the caller, which asks the host.

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <vector>

struct SSysInfoFacts {
  std::string strBuildDate;  // as __DATE__ and __TIME__ give them
  std::string strBuildTime;
  bool bReleaseBuild = true;

  unsigned nProcessors = 0;
  std::string strProcessorType;  // the machine name of uname, "x86_64"
  bool bMMX = false;

  // Memory in bytes; 64 bits, so no size wraps.
  unsigned nMemoryLoad = 0;  // percent of the physical memory in use
  std::uint64_t nTotalPhysical = 0;
  std::uint64_t nAvailablePhysical = 0;
  std::uint64_t nTotalPaging = 0;  // the commit limit
  std::uint64_t nAvailablePaging = 0;
  std::uint64_t nManagedMemory = 0;  // the memory manager's blocks
  std::uint64_t nManagedHandles = 0;
  bool bTempFreeKnown = false;
  std::uint64_t nTempFree = 0;  // free to this user on the temporary folder's file system

  int nBitsPerPixel = 0;  // of the screen
  int nDibOutputBpp = 0;
  int nPaletteSize = 0;  // 0: the screen has no palette
  int nScreenWidth = 0;
  int nScreenHeight = 0;

  std::string strSystem;  // uname: "Linux"
  int nMajorVersion = 0;  // from the release, "6.1.0-18" gives 6 and 1
  int nMinorVersion = 0;
  std::string strAdditionalInfo;  // the kernel's version text; no line when empty
};

// Fills every fact but the display ones.
void KGatherSystemFacts(SSysInfoFacts* pFacts);
// Reads the memory figures of /proc/meminfo text (in kB there) into the facts: the memory load,
// the physical memory available, and the paging memory as commit limit and what is left of it.
void KParseMemInfo(const std::string& strMemInfo, SSysInfoFacts* pFacts);

// The list's lines in their order, a tab between label and value, empty lines between groups.
std::vector<CString> BuildSysInfoLines(const SSysInfoFacts& facts);
// Every line, the empty ones too, each followed by CR LF: the text Copy puts on the clipboard.
CString JoinSysInfoLines(const std::vector<CString>& lines);
