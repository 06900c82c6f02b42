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
    if (r == started[i] || r < 0)
      started.erase(started.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

}  // namespace

bool KOpenInBrowser(const char* pszFile, int /*nShow*/) {
  if (!pszFile || !*pszFile) return false;
  static std::mutex s_mutex;
  std::lock_guard<std::mutex> lock(s_mutex);
  ReapEnded();
  std::string strArgument = pszFile;
  if (strArgument[0] == '-') strArgument = "./" + strArgument;
  std::string strProgram = "xdg-open";
  char* argv[] = {strProgram.data(), strArgument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, strProgram.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  Started().push_back(pid);
  return true;
}
