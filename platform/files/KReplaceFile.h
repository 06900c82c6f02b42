#pragma once
// Writing a whole file safely: the bytes go to a new temporary file beside the target, which
// is renamed over the target only when every byte was written. On failure the old file stays
// and no temporary file is left. A new file gets the permissions the process would give it.

#include <cstddef>
#include <string>

bool KReplaceFile(const std::string& strPath, const void* pData, std::size_t nSize);
