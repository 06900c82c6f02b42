#pragma once
// What a save compares to learn whether a file changed on disk since the program read or wrote
// it: the file's device and inode (a file moved over it is another file), its modification time
// to the nanosecond and its size.

#include <cstdint>
#include <string>

struct SFileIdentity {
  bool bExists = false;
  std::uint64_t nDevice = 0;
  std::uint64_t nInode = 0;
  std::int64_t nModifiedNs = 0;  // nanoseconds since the epoch
  std::int64_t nSize = 0;

  bool operator==(const SFileIdentity&) const = default;
};

// The identity of the file the path names (symbolic links followed); bExists false when there
// is none to stat.
SFileIdentity KGetFileIdentity(const std::string& strPath);
// Whether writing over the file now would lose a change made since it was seen: it was seen,
// it still exists and it is another file or has another time or size. A file that is gone
// loses nothing by a save; one never seen (a new drawing) has nothing to compare.
bool KFileChangedSince(const SFileIdentity& seen, const SFileIdentity& now);
