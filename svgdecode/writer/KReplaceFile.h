#pragma once
// Writing a file so that it is either replaced whole or left as it was: the bytes go into a new
// file beside the target, which is renamed over the target only after everything was written
// and flushed to disk. A target that is a symbolic link (or a chain of them) is followed: the
// file it names is replaced, in its own folder, and the link stays a link.

#include <cstddef>

// kResultOk; kResultAccessDenied when the folder or the target refuses writing;
// kResultFileWriteFailed for any other failure. On failure the target is untouched and the
// temporary file is removed.
int KReplaceFile(const char* pszPath, const void* pData, size_t nSize);
