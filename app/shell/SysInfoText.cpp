/*
 * Collects facts about the build, processor, memory, temporary disk and system in one struct,
 * turns such a struct into label and value lines, and joins the lines into clipboard text.
 * Gathering leaves the display fields alone, so the caller sets them before the lines are built.
 * Building first registers the texts the string table lacks, because the labels and formats are
 * loaded from there by id. The meminfo parser works on plain text and falls back on the physical
 * total already in the struct.
 */
#include "app/shell/SysInfoText.h"

#include "platform/StringTable.h"
#include "platform/memory/KMemoryManager.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The casts to unsigned long for %lu and the shift of 1ul by up to 63 bits in BuildSysInfoLines
// rely on this width.
static_assert(sizeof(unsigned long) == 8, "the size formats take 64-bit unsigned long");

// These numbers are the keys into the string table. Changing one cuts its line off from a text the
// application registered under the old number.
enum : unsigned {
  kIdsYes = 1478,
  kIdsNo = 1479,
  kIdsBuildHeader = 15032,
  kIdsBuildDate = 15033,
  kIdsBuildMode = 15034,
  kIdsDebug = 15035,
  kIdsRelease = 15036,
  kIdsMemoryHeader = 15038,
  kIdsMemoryLoad = 15039,
  kIdsMB = 15040,
  kIdsKB = 15041,
  kIdsTotalPhysical = 15042,
  kIdsAvailablePhysical = 15043,
  kIdsTotalPaging = 15044,
  kIdsAvailablePaging = 15045,
  kIdsTempFree = 15046,
  kIdsVideoHeader = 15047,
  kIdsBitsPerPixel = 15048,
  kIdsColors = 15049,
  kIdsNonPaletted = 15050,
  kIdsPaletteSize = 15051,
  kIdsResolution = 15052,
  kIdsSystemHeader = 15053,
  kIdsSystem = 15054,
  kIdsVersion = 15058,
  kIdsAdditionalInfo = 15059,
  kIdsDibOutput = 15060,
  kIdsProcessors = 15065,
  kIdsProcessorType = 15066,
  kIdsMMX = 15075,
  kIdsHardwareHeader = 15076,
  kIdsManagedMemory = 15077,
  kIdsManagedHandles = 15078,
};

// The conversions in each text have to match what BuildSysInfoLines passes, in type and order: %lu
// takes an unsigned long, and the %s after it the unit. The same holds for a text the application
// registers under one of these ids.
const SStringEntry kSysInfoStrings[] = {
    {kIdsYes, "Yes"},
    {kIdsNo, "No"},
    {kIdsBuildHeader, "Sorvale Build Information:"},
    {kIdsBuildDate, " Build Date\t%s @ %s"},
    {kIdsBuildMode, " Build Mode\t%s"},
    {kIdsDebug, "Debug"},
    {kIdsRelease, "Release"},
    {kIdsMemoryHeader, "Memory / Drive Status:"},
    {kIdsMemoryLoad, " Memory Load Index\t%lu pcnt."},
    {kIdsMB, "MB"},
    {kIdsKB, "KB"},
    {kIdsTotalPhysical, " Total Physical Memory\t%lu%s"},
    {kIdsAvailablePhysical, " Available Physical Memory\t%lu%s"},
    {kIdsTotalPaging, " Total Paging Memory\t%lu%s"},
    {kIdsAvailablePaging, " Available Paging Memory\t%lu%s"},
    {kIdsTempFree, " Temp Drive Free Space\t%lu%s"},
    {kIdsVideoHeader, "Video Driver Information:"},
    {kIdsBitsPerPixel, " Bits Per Pixel\t%i"},
    {kIdsColors, " Number of Colors\t%lu"},
    {kIdsNonPaletted, " Palette Size\tNon-Paletted"},
    {kIdsPaletteSize, " Palette Size\t%i"},
    {kIdsResolution, " Resolution\t%i x %i"},
    {kIdsSystemHeader, "Operating System Information:"},
    {kIdsSystem, " Operating System\t"},
    {kIdsVersion, " Version\t%i.%i"},
    {kIdsAdditionalInfo, " Additional Info\t%s"},
    {kIdsDibOutput, " DIB Output\t%iBPP"},
    {kIdsProcessors, " Processors\t%u"},
    {kIdsProcessorType, " Processor Type\t%s"},
    {kIdsMMX, " MMX Support\t%s"},
    {kIdsHardwareHeader, "Hardware Configuration:"},
    {kIdsManagedMemory, " Total Managed Memory\t%lu%s"},
    {kIdsManagedHandles, " Total Handles:\t%lu"},
};

// The texts above, for every id the string table does not hold yet (the application's own
// table, registered first, wins).
void RegisterMissingStrings() {
  // The initialiser of a local static runs once, on the first call, so later calls cost nothing. A
  // table registered after that first call is not taken into account here.
  static const bool s_bRegistered = [] {
    for (const SStringEntry& row : kSysInfoStrings) {
      std::string strText;
      // Rows are registered one at a time, so an id that already has a text keeps it while its
      // neighbours are filled in.
      if (!KLoadString(row.nId, strText)) KRegisterStrings(&row, 1);
    }
    return true;
  }();
  (void)s_bRegistered;
}

// The size formats ("...%lu%s") are string-table texts, so they are filled through a variadic
// call that the compiler cannot check against a literal.
CString FormatText(unsigned nId, ...) {
  // The format is held in a local string so that its characters stay valid through vsnprintf.
  // Arguments pass unconverted: callers give c_str() for text and cast numbers to the type the
  // format names.
  const std::string strFormat = KLoadString(nId);
  va_list args;
  va_start(args, nId);
  // A result longer than 511 characters is cut; vsnprintf still ends it with a zero.
  char szBuffer[512];
  std::vsnprintf(szBuffer, sizeof(szBuffer), strFormat.c_str(), args);
  va_end(args);
  return CString(szBuffer);
}

// Bytes as MB from 1 MB on (nAdded added first), else as KB.
CString FormatMegabytes(unsigned nId, std::uint64_t nBytes, std::uint64_t nAdded = 0) {
  // The choice of unit looks at nBytes alone, and the KB form leaves nAdded out. With 0xA0000
  // added, 1,572,864 bytes become 2,228,224 and show as 2 MB, where without it they would show as
  // 1 MB.
  if (nBytes >= (1u << 20))
    return FormatText(nId, static_cast<unsigned long>((nBytes + nAdded) >> 20), KLoadString(kIdsMB).c_str());
  return FormatText(nId, static_cast<unsigned long>(nBytes / 1024), KLoadString(kIdsKB).c_str());
}

// Bytes as MB when the kilobytes reach 1024, else as KB.
CString FormatKilobytes(unsigned nId, std::uint64_t nBytes) {
  // Fractions are dropped: 1,048,575 bytes show as 1023 KB, and 1,048,576 as 1 MB.
  const std::uint64_t nKilo = nBytes / 1024;
  if (nKilo >= 1024) return FormatText(nId, static_cast<unsigned long>(nKilo / 1024), KLoadString(kIdsMB).c_str());
  return FormatText(nId, static_cast<unsigned long>(nKilo), KLoadString(kIdsKB).c_str());
}

// The processor is asked only in x86 builds; builds for other processors answer no.
bool HasMMX() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  return false;
#endif
}

// An empty TMPDIR counts as unset, since an empty path names no folder to measure.
std::string TempFolder() {
  const char* pszTemp = std::getenv("TMPDIR");
  return pszTemp && *pszTemp ? pszTemp : "/tmp";
}

}  // namespace

void KParseMemInfo(const std::string& strMemInfo, SSysInfoFacts* pFacts) {
  std::uint64_t nTotal = 0, nFree = 0, nAvailable = 0, nCommitLimit = 0, nCommitted = 0;
  bool bAvailable = false;
  std::istringstream in(strMemInfo);
  std::string strName;
  std::uint64_t nKilo = 0;
  // Each round takes a name with its colon and a number, then drops the rest of the line.
  // "MemTotal: 16384 kB" gives 16,777,216 bytes. Names not listed are passed over, and reading
  // ends at the end of the text or at the first entry whose second word is not a number.
  while (in >> strName >> nKilo) {
    if (strName == "MemTotal:") nTotal = nKilo * 1024;
    else if (strName == "MemFree:") nFree = nKilo * 1024;
    else if (strName == "MemAvailable:") nAvailable = nKilo * 1024, bAvailable = true;
    else if (strName == "CommitLimit:") nCommitLimit = nKilo * 1024;
    else if (strName == "Committed_AS:") nCommitted = nKilo * 1024;
    in.ignore(256, '\n');  // the unit
  }
  // A flag decides this, not a zero value, so a reported MemAvailable of 0 is kept.
  if (!bAvailable) nAvailable = nFree;  // kernels before 3.14
  // Without a MemTotal entry, the total the caller put there beforehand stays and serves for the
  // load below.
  if (nTotal > 0) pFacts->nTotalPhysical = nTotal;
  pFacts->nAvailablePhysical = nAvailable;
  const std::uint64_t nPhysical = pFacts->nTotalPhysical;
  // The comparison keeps the unsigned subtraction from wrapping and the divisor from being 0. With
  // 16 GB in all and 4 GB available the load is 75.
  pFacts->nMemoryLoad = nPhysical > nAvailable ? static_cast<unsigned>((nPhysical - nAvailable) * 100 / nPhysical) : 0;
  pFacts->nTotalPaging = nCommitLimit;
  // Linux can commit more than the limit when overcommit is allowed; the rest is then 0 instead of
  // a wrapped, huge number.
  pFacts->nAvailablePaging = nCommitLimit > nCommitted ? nCommitLimit - nCommitted : 0;
}

void KGatherSystemFacts(SSysInfoFacts* pFacts) {
  // Both macros give the moment this source file was compiled, so a build that does not recompile
  // it keeps the older date.
  pFacts->strBuildDate = __DATE__;
  pFacts->strBuildTime = __TIME__;
#ifdef NDEBUG
  pFacts->bReleaseBuild = true;
#else
  pFacts->bReleaseBuild = false;
#endif

  // sysconf gives -1 on failure, which would turn into a huge unsigned count; 1 is used instead.
  const long nProcessors = sysconf(_SC_NPROCESSORS_ONLN);
  pFacts->nProcessors = nProcessors > 0 ? static_cast<unsigned>(nProcessors) : 1;
  pFacts->bMMX = HasMMX();
  const long nPages = sysconf(_SC_PHYS_PAGES), nPageSize = sysconf(_SC_PAGESIZE);
  // This has to come before KParseMemInfo, which replaces the total only when the text names one.
  if (nPages > 0 && nPageSize > 0)
    pFacts->nTotalPhysical = static_cast<std::uint64_t>(nPages) * static_cast<std::uint64_t>(nPageSize);
  std::ifstream memInfo("/proc/meminfo");
  std::stringstream text;
  text << memInfo.rdbuf();
  KParseMemInfo(text.str(), pFacts);

  std::size_t nBlocks = 0;
  // The return value is the memory in use, and the block count comes back through the pointer, so
  // the handles are set after the call.
  pFacts->nManagedMemory = KML_Report_Usage(&nBlocks);
  pFacts->nManagedHandles = nBlocks;

  struct statvfs disk{};
  pFacts->bTempFreeKnown = statvfs(TempFolder().c_str(), &disk) == 0;
  // f_bavail counts blocks of f_frsize bytes, and the cast makes the product 64 bits wide.
  if (pFacts->bTempFreeKnown) pFacts->nTempFree = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;

  struct utsname name{};
  if (uname(&name) == 0) {
    pFacts->strSystem = name.sysname;
    pFacts->strProcessorType = name.machine;
    pFacts->strAdditionalInfo = name.version;
    // When fewer than two numbers are read, the minor version is set to 0, so none stays from an
    // earlier use of the struct.
    if (std::sscanf(name.release, "%i.%i", &pFacts->nMajorVersion, &pFacts->nMinorVersion) < 2)
      pFacts->nMinorVersion = 0;
  }
}

// The groups come in a fixed order: build, hardware, memory, video, system. The About test checks
// the first line and the empty line at index 3, so a line added to the build group shows up there.
std::vector<CString> BuildSysInfoLines(const SSysInfoFacts& f) {
  RegisterMissingStrings();
  std::vector<CString> lines;
  lines.push_back(KLoadString(kIdsBuildHeader));
  lines.push_back(FormatText(kIdsBuildDate, f.strBuildDate.c_str(), f.strBuildTime.c_str()));
  lines.push_back(FormatText(kIdsBuildMode, KLoadString(f.bReleaseBuild ? kIdsRelease : kIdsDebug).c_str()));
  lines.emplace_back();

  lines.push_back(KLoadString(kIdsHardwareHeader));
  lines.push_back(FormatText(kIdsProcessors, f.nProcessors));
  lines.push_back(FormatText(kIdsProcessorType, f.strProcessorType.c_str()));
  lines.push_back(FormatText(kIdsMMX, KLoadString(f.bMMX ? kIdsYes : kIdsNo).c_str()));
  lines.emplace_back();

  lines.push_back(KLoadString(kIdsMemoryHeader));
  // The cast is needed because the text takes %lu while the field is a plain unsigned, and a
  // variadic call does not widen it.
  lines.push_back(FormatText(kIdsMemoryLoad, static_cast<unsigned long>(f.nMemoryLoad)));
  // 640 KB are added to the physical total before it is shown in MB.
  lines.push_back(FormatMegabytes(kIdsTotalPhysical, f.nTotalPhysical, 0xA0000));
  lines.push_back(FormatMegabytes(kIdsAvailablePhysical, f.nAvailablePhysical));
  lines.push_back(FormatMegabytes(kIdsTotalPaging, f.nTotalPaging));
  lines.push_back(FormatMegabytes(kIdsAvailablePaging, f.nAvailablePaging));
  lines.push_back(FormatKilobytes(kIdsManagedMemory, f.nManagedMemory));
  lines.push_back(FormatText(kIdsManagedHandles, static_cast<unsigned long>(f.nManagedHandles)));
  // When the file system could not be asked, the line is left out instead of showing 0.
  if (f.bTempFreeKnown) lines.push_back(FormatMegabytes(kIdsTempFree, f.nTempFree));
  lines.emplace_back();

  lines.push_back(KLoadString(kIdsVideoHeader));
  lines.push_back(FormatText(kIdsBitsPerPixel, f.nBitsPerPixel));
  // 32 bits per pixel hold 24 bits of colour.
  const int nColorBits = f.nBitsPerPixel == 32 ? 24 : f.nBitsPerPixel;
  // Depths of 24 and 32 both give 16,777,216 colours, and 8 gives 256. A depth outside 0 to 63
  // gives 0, as shifting by it would be undefined.
  const unsigned long nColors = nColorBits >= 0 && nColorBits < 64 ? 1ul << nColorBits : 0;
  lines.push_back(FormatText(kIdsColors, nColors));
  lines.push_back(FormatText(kIdsDibOutput, f.nDibOutputBpp));
  // The text for a screen without a palette has no conversion to fill, so it is loaded as it
  // stands.
  lines.push_back(f.nPaletteSize == 0 ? CString(KLoadString(kIdsNonPaletted)) : FormatText(kIdsPaletteSize, f.nPaletteSize));
  lines.push_back(FormatText(kIdsResolution, f.nScreenWidth, f.nScreenHeight));
  lines.emplace_back();

  lines.push_back(KLoadString(kIdsSystemHeader));
  // The system name is appended, not formatted in, because this label carries no %s.
  lines.push_back(CString(KLoadString(kIdsSystem) + f.strSystem));
  lines.push_back(FormatText(kIdsVersion, f.nMajorVersion, f.nMinorVersion));
  if (!f.strAdditionalInfo.empty()) lines.push_back(FormatText(kIdsAdditionalInfo, f.strAdditionalInfo.c_str()));
  return lines;
}

// No lines give an empty text, and an empty line adds just its CR LF.
CString JoinSysInfoLines(const std::vector<CString>& lines) {
  CString strText;
  for (const CString& strLine : lines) {
    strText += strLine;
    strText += "\r\n";
  }
  return strText;
}
