#include "raster/fileformat/FileFormatsStart.h"

#include <memory>

#include "platform/KResult.h"
#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/CStoreFileFmtHook.h"
#include "raster/layer/LayerTables.h"

namespace {

struct SFileFormats {
  CSettingsStore store;  // in memory: every format option takes its default
  CStoreFileFmtHook hook{store, "/", "Sorvale"};
  CFileUtility utility;
};

// A plain pointer: left alive at exit when nothing stops it, so no destructor at exit runs
// after the file utilities' own list is gone.
SFileFormats* g_pStarted = nullptr;

}  // namespace

int KStartFileFormats() {
  if (int nResult = BuildDivTables()) return nResult;
  if (g_pStarted || CFileUtility::GetCurrent()) return kResultOk;
  auto pFormats = std::make_unique<SFileFormats>();
  int nResult = pFormats->utility.SetFileFmtHook(&pFormats->hook);
  if (nResult == kResultOk)
    nResult = pFormats->utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "");
  if (nResult != kResultOk) return nResult;
  g_pStarted = pFormats.release();
  return kResultOk;
}

void KStopFileFormats() {
  delete g_pStarted;
  g_pStarted = nullptr;
  FreeDivTables();
}
