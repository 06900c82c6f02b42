#include "raster/fileformat/FileFormatsStart.h"

#include <memory>

#include "platform/KResult.h"
#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/CKelmFileFmtHook.h"
#include "raster/layer/LayerTables.h"

namespace {

struct SFileFormats {
  CSettingsStore store;  // in memory: every format option takes its default
  CKelmFileFmtHook hook{store, "/", "Sorvale"};
  CFileUtility utility;
};

std::unique_ptr<SFileFormats>& Started() {
  static std::unique_ptr<SFileFormats> s_pStarted;
  return s_pStarted;
}

}  // namespace

int KStartFileFormats() {
  if (int nResult = BuildDivTables()) return nResult;
  if (Started() || CFileUtility::GetCurrent()) return kResultOk;
  auto pFormats = std::make_unique<SFileFormats>();
  int nResult = pFormats->utility.SetFileFmtHook(&pFormats->hook);
  if (nResult == kResultOk)
    nResult = pFormats->utility.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "");
  if (nResult != kResultOk) return nResult;
  Started() = std::move(pFormats);
  return kResultOk;
}

void KStopFileFormats() {
  Started().reset();
  FreeDivTables();
}
