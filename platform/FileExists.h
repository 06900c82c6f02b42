#pragma once
// Whether a file can be read: the question the reference attributes ask before they load an
// image or document that a drawing names; and the one way a named file is opened for reading,
// which never waits on a FIFO or a device.

#include <cstddef>
#include <cstdio>
#include <string>

// True when pszPath names a regular file that can be opened for reading (it is closed again at
// once). False for a null or empty path, a folder, or a file without read permission.
bool DoesFileExist(const char* pszPath);

// Opens pszPath for reading when it is a regular file and answers the descriptor (blocking reads,
// close-on-exec). The open itself never blocks: a FIFO with no writer or a device is opened
// without waiting, found not to be a regular file by the descriptor's own status, closed, and
// refused. -1 otherwise, with errno: the open's error, or EINVAL for what is not a regular file.
int KOpenRegularFile(const char* pszPath);
// The same open as a stream for binary reads; null with errno as KOpenRegularFile leaves it.
std::FILE* KOpenRegularFileStream(const char* pszPath);
// The whole of a regular file, opened as KOpenRegularFile opens it, into out; false (out empty)
// with errno when it cannot be opened or read, or holds more than nMaxBytes (EFBIG).
bool KReadRegularFile(const char* pszPath, std::string& out, std::size_t nMaxBytes);
// What an errno left by KOpenRegularFile means, as KUnreadableFileReason words it.
std::string KOpenFailureReason(int nError);
// Why the file cannot be read as a regular file ("not a regular file", or the system's text for
// the open's error); empty when it can.
std::string KUnreadableFileReason(const char* pszPath);
