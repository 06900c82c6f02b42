/*
 * Takes a snapshot of a file's stat data and compares two of them, so a caller keeps the earlier
 * one and takes a fresh one before it overwrites the file.
 */
#include "platform/files/KFileIdentity.h"

#include <sys/stat.h>

SFileIdentity KGetFileIdentity(const std::string& strPath) {
  SFileIdentity identity;
  struct stat st;
  if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0) return identity;
  identity.bExists = true;
  identity.nDevice = static_cast<std::uint64_t>(st.st_dev);
  identity.nInode = static_cast<std::uint64_t>(st.st_ino);
  // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
  identity.nModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  identity.nSize = static_cast<std::int64_t>(st.st_size);
  return identity;
}

bool KFileChangedSince(const SFileIdentity& seen, const SFileIdentity& now) {
  return seen.bExists && now.bExists && !(seen == now);
}
