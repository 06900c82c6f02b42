// Whether a file changed on disk since it was seen: what a save asks about before it writes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/KFileIdentity.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& strText) { std::ofstream(path, std::ios::binary) << strText; }

// Sets the file's modification time to the given one, to the nanosecond.
void SetModified(const fs::path& path, const timespec& when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec Modified(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}

}  // namespace

TEST(FileIdentity, AChangeBySizeTimeOrAnotherFileIsSeenAndAGoneFileLosesNothing) {
  const fs::path folder = fs::temp_directory_path() / ("sorvale-identity-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "a.svg";
  const timespec kThen{1700000000, 123456789};
  struct SCase {
    const char* pszWhat;
    std::function<void()> change;
    bool bChanged;
  } cases[] = {
      {"left alone", [] {}, false},
      // Same length and same time to the nanosecond: only the inode tells.
      {"another file of the same size and time moved over it",
       [&] {
         Write(folder / "new.svg", "<svg/>12");
         SetModified(folder / "new.svg", kThen);
         fs::rename(folder / "new.svg", file);
       },
       true},
      {"rewritten in place, one nanosecond later",
       [&] {
         Write(file, "<svg/>34");
         SetModified(file, timespec{kThen.tv_sec, kThen.tv_nsec + 1});
       },
       true},
      {"rewritten in place longer, at the same time",
       [&] {
         Write(file, "<svg/>1234");
         SetModified(file, kThen);
       },
       true},
      {"deleted", [&] { fs::remove(file); }, false},
  };
  for (const SCase& c : cases) {
    Write(file, "<svg/>00");
    SetModified(file, kThen);
    const SFileIdentity seen = KGetFileIdentity(file.string());
    ASSERT_TRUE(seen.bExists);
    EXPECT_EQ(seen.nSize, 8);
    EXPECT_EQ(Modified(file).tv_nsec, kThen.tv_nsec);
    c.change();
    EXPECT_EQ(KFileChangedSince(seen, KGetFileIdentity(file.string())), c.bChanged) << c.pszWhat;
  }
  // A drawing never read or saved has nothing to compare with a file that appears.
  Write(file, "<svg/>");
  EXPECT_FALSE(KFileChangedSince(SFileIdentity{}, KGetFileIdentity(file.string())));
  EXPECT_FALSE(KGetFileIdentity((folder / "missing.svg").string()).bExists);
  fs::remove_all(folder);
}
