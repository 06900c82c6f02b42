/*
 * Forks and executes a command found through PATH, waits for it and reads its cost from the
 * kernel's per-child usage; an empty command, failed fork or failed wait leaves bOk false.
 */
#include "ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

SChildRun RunChildProcess(const std::vector<std::string>& args) {
  SChildRun run;
  if (args.empty()) return run;
  std::vector<char*> argv;
  for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    // The alarm survives exec; its signal ends the child, so WIFEXITED is false and so is bOk.
    alarm(300);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execvp(argv[0], argv.data());
    // Reached only when exec fails; the nonzero code makes bOk false.
    _exit(127);
  }
  int nStatus = 0;
  rusage usage{};
  if (wait4(pid, &nStatus, 0, &usage) != pid) return run;
  run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.dCpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.dPeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.bOk = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
  return run;
}
