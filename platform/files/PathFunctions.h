#pragma once
// Small operations on "/" paths held as UTF-8 text. Positions are byte indices; the scans step
// over whole UTF-8 sequences, so a byte inside a multi-byte character is never taken for a
// separator or a dot.

#include "platform/CString.h"

// Index of the first "/" at or after nStart; -1 when there is none or the path is empty.
int PathNextBackslash(const char* pszPath, int nStart);
// Index of the last "/"; -1 when there is none or the path is empty.
int PathLastBackslash(const char* pszPath);
// Index just after the last "/"; 0 without one or for an empty path; -1 when the path ends in "/".
int PathFileNameOffset(const char* pszPath);
// Index just after the last "."; -1 when there is none or the path is empty.
int PathExtensionOffset(const char* pszPath);
// Removes a final "/"; 1 when one was removed, else 0.
int PathStripTrailingBackslash(CString& strPath);
// Appends "/" unless the path already ends in one; 1 when appended, else 0.
int PathAddTrailingBackslash(CString& strPath);
// Length of the path's root: 1 for an absolute path ("/..."), -1 for a relative or empty one.
short PathRootLength(const char* pszPath);
// Checks that every folder of an absolute path exists and writes the path to *pstrOut: 0, or
// 210 when a folder does not exist or the path is not absolute. The last component need not
// exist. Names are kept as given (the file system has no short names to expand).
int ExpandLongPathName(const char* pszPath, CString* pstrOut);

// The text after the last "." of a name (empty without one), trailing blanks removed. These
// two scan bytes as they are.
const CString& CopyFileExtension(const char* pszName, CString& strOut);
// Pointer to the text after the last ".", or to the terminating zero.
const char* FileExtensionOf(const char* pszName);
