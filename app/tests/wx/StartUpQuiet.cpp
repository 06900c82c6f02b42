/*
 * Writes the splash and tip settings, and gives each test process its own folder to hold them.
 */
#include "StartUpQuiet.h"

#include "platform/settings/CSettingsStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

bool KeepStartUpQuiet() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(KDefaultSettingsPath()).parent_path(), ec);
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  // The flags run opposite ways: SSS 0 turns the splash off, StartUp 1 the tip.
  return settings.WriteProfileInt("General", "SSS", 0) && settings.WriteProfileInt("Tip", "StartUp", 1);
}

bool ShowTipAtStartUp(bool bSplash) {
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  // Without bSplash, SSS keeps its stored value.
  return settings.WriteProfileInt("Tip", "StartUp", 0) && (!bSplash || settings.WriteProfileInt("General", "SSS", 1));
}

std::filesystem::path MakeQuietTestFolder(const std::string& strName) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sorvale-" + strName + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Must come before KeepStartUpQuiet(), which would otherwise write into the settings folder used
  // until then.
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  if (KeepStartUpQuiet()) return folder;
  std::fprintf(stderr, "FAILED: cannot store the settings\n");
  return {};
}
