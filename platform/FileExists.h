#pragma once
// Whether a file can be read: the question the reference attributes ask before they load an
// image or document that a drawing names.

// True when pszPath names a regular file that can be opened for reading (it is closed again at
// once). False for a null or empty path, a folder, or a file without read permission.
bool DoesFileExist(const char* pszPath);
