#pragma once
// Writing a file so that it is either replaced whole or left as it was: the bytes go into a new
// file beside the target, which is renamed over the target only after everything was written
// and flushed to disk. A target that is a symbolic link (or a chain of them) is followed: the
// file it names is replaced, in its own folder, and the link stays a link. The work is done by
// the platform's KReplaceFileErrno: a target that is not a regular file (a device, a FIFO, a
// folder) is refused and left alone; a replaced file keeps its mode, owner and group as far as
// the process may set them.

#include <cstddef>

// kResultOk; kResultAccessDenied when the folder or the target refuses writing;
// kResultFileWriteFailed for any other failure, a target that is not a regular file among them. On failure the target is untouched and the
// temporary file is removed.
int KReplaceFile(const char* pszPath, const void* pData, size_t nSize);
// The result KReplaceFile gives for the errno of a failed replacement (0 for kResultOk).
int KReplaceFileResult(int nErrno);
