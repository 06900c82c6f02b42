#pragma once
// Path text helpers on "/" paths, where "/" alone is the root. They step over whole UTF-8
// characters (platform/files/PathFunctions.h), so no byte inside a character is taken for a
// separator. DoesFileExist comes with them from platform/FileExists.h.

#include "platform/CString.h"
#include "platform/FileExists.h"

// Appends "/" unless the path is empty or already ends with one.
void AddBackslash(CString& strPath);
// Removes one trailing "/", when there is one.
void RemoveBackslash(CString& strPath);
// The folder with "/" appended as by AddBackslash, then the name.
CString CombinePath(const char* pszFolder, const char* pszName);
// The text up to and including the last "/"; empty when there is none, and also empty when the
// path ends with "/" (a folder text has no directory part of its own).
CString GetPathDirectory(const char* pszPath);
// The folder above: without its trailing "/", the text before its last "/" with "/" appended
// ("/a/b/" gives "/a/", "/a" gives "/"); empty for the root, an empty text or a single name.
CString GetParentFolder(const char* pszPath);
// out = the folder with "/" appended when missing, then the path, when the folder is not empty
// and the path is a bare name (holds no ":" and no "/"); otherwise the path unchanged.
// Answers 0.
int MakeAbsolutePath(CString& out, const char* pszPath, const char* pszFolder);
// out = the part of the path before its file name without the trailing "/": "/a/b.svg" gives
// "/a", "/a/" gives "/a", a bare name or an empty path gives "".
void GetParentFolder(CString& out, const char* pszPath);
