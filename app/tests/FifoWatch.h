#pragma once
// A read that should refuse a FIFO without waiting in its open: run on the calling thread while
// a watcher stands by. Should the read still be going after a few seconds, it waits in the open;
// the watcher then opens the FIFO for writing and closes it again (the reader sees its end), so
// that a failing test ends instead of hanging.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

// True when read returned on its own; false when the watcher had to release it.
inline bool ReturnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& read) {
  std::atomic<bool> bDone{false}, bReleased{false};
  std::thread watcher([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bDone) {
      if (std::chrono::steady_clock::now() > until) {
        // Only a reader that has the FIFO open lets this open succeed.
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          bReleased = true;
          close(fd);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // The watcher ends however the read ends, also by an exception.
  struct SJoin {
    std::atomic<bool>& bDone;
    std::thread& watcher;
    ~SJoin() {
      bDone = true;
      watcher.join();
    }
  };
  {
    const SJoin join{bDone, watcher};
    read();
  }
  return !bReleased;
}
