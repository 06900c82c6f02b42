/*
 * Starts other programs directly through posix_spawnp and does not wait for them. The browser call
 * only prepares an argument list for the general starter, which first reaps ended children and
 * then records the new one under one lock.
 */
#include "platform/files/KOpenInBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Handlers started earlier; each call reaps those that have ended, so none lingers as a zombie.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> s_started;
  return s_started;
}

void ReapEnded() {
  std::vector<pid_t>& started = Started();
  for (std::size_t i = 0; i < started.size();) {
    pid_t r = waitpid(started[i], nullptr, WNOHANG);
    // After an erase the next entry sits at i, so i stays. An error also drops the entry, as that
    // process can no longer be waited for.
    if (r == started[i] || r < 0)
      started.erase(started.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

}  // namespace

bool KStartProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  static std::mutex s_mutex;
  std::lock_guard<std::mutex> lock(s_mutex);
  ReapEnded();
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  // The pointers refer into args, which must stay unchanged until the spawn.
  for (std::string& strArg : args) pointers.push_back(strArg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0].c_str(), nullptr, nullptr, pointers.data(), environ) != 0) return false;
  Started().push_back(pid);
  return true;
}

bool KOpenInBrowser(const char* pszFile, int /*nShow*/) {
  if (!pszFile || !*pszFile) return false;
  std::string strArgument = pszFile;
  if (strArgument[0] == '-') strArgument = "./" + strArgument;
  return KStartProgram({"xdg-open", strArgument});
}
