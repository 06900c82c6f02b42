#include "StartUpQuiet.h"

#include "platform/settings/CSettingsStore.h"

#include <filesystem>

bool KeepStartUpQuiet() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(KDefaultSettingsPath()).parent_path(), ec);
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  return settings.WriteProfileInt("General", "SSS", 0) && settings.WriteProfileInt("Tip", "StartUp", 1);
}
