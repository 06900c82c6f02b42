/*
 * Finds separators, names and extensions in "/" paths by byte index. The index functions share one
 * scanner that steps from character to character, and the functions that edit or check a path
 * build on them. The two extension functions at the end search plain bytes instead.
 */
#include "platform/files/PathFunctions.h"

#include <sys/stat.h>

#include <cstring>

namespace {

// Bytes of the UTF-8 sequence that starts at p, never past the terminating zero.
int SequenceLength(const char* p) {
  auto c = static_cast<unsigned char>(*p);
  // The lead byte gives the length: 0xC3 means 2, 0xE2 means 3. A stray continuation byte counts
  // as 1, so the scan still advances.
  int n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  for (int i = 1; i < n; ++i)
    if (p[i] == '\0') return i;
  return n;
}

// Index of the last byte c, found by stepping over whole characters; -1 without one.
int LastOf(const char* pszPath, char c) {
  if (!pszPath) return -1;
  int nFound = -1;
  for (int i = 0; pszPath[i];) {
    if (pszPath[i] == c) nFound = i;
    i += SequenceLength(pszPath + i);
  }
  return nFound;
}

}  // namespace

int PathNextBackslash(const char* pszPath, int nStart) {
  if (!pszPath || !*pszPath || nStart < 0) return -1;
  int nLength = static_cast<int>(std::strlen(pszPath));
  // Characters are counted from the start, so a start inside a sequence is not a separator.
  for (int i = 0; i < nLength;) {
    if (i >= nStart && pszPath[i] == '/') return i;
    i += SequenceLength(pszPath + i);
  }
  return -1;
}

int PathLastBackslash(const char* pszPath) { return LastOf(pszPath, '/'); }

int PathFileNameOffset(const char* pszPath) {
  int nSlash = PathLastBackslash(pszPath);
  if (nSlash < 0) return 0;
  // "a/b.txt" gives 2, while "a/" has no name and gives -1.
  if (pszPath[nSlash + 1] == '\0') return -1;
  return nSlash + 1;
}

int PathExtensionOffset(const char* pszPath) {
  int nDot = LastOf(pszPath, '.');
  return nDot < 0 ? -1 : nDot + 1;
}

int PathStripTrailingBackslash(CString& strPath) {
  int nSlash = PathLastBackslash(strPath.c_str());
  if (nSlash < 0 || nSlash != strPath.GetLength() - 1) return 0;
  // One slash goes per call: "a//" becomes "a/", and "/" becomes empty.
  strPath.erase(static_cast<std::size_t>(nSlash));
  return 1;
}

int PathAddTrailingBackslash(CString& strPath) {
  int nSlash = PathLastBackslash(strPath.c_str());
  // An empty path has no slash, so it becomes "/".
  if (nSlash >= 0 && nSlash == strPath.GetLength() - 1) return 0;
  strPath += '/';
  return 1;
}

short PathRootLength(const char* pszPath) {
  if (pszPath && pszPath[0] == '/') return 1;
  return -1;
}

int ExpandLongPathName(const char* pszPath, CString* pstrOut) {
  if (!pszPath || !pstrOut) return 101;
  int nLength = static_cast<int>(std::strlen(pszPath));
  int nRoot = PathRootLength(pszPath);
  // Only "/" itself has a root as long as the path; it has no folders to check.
  if (nRoot == nLength) {
    *pstrOut = pszPath;
    return 0;
  }
  if (nRoot < 0) return 210;
  // Each slash after the root ends a folder to check: "/a/b/c" tests "/a" and "/a/b", but not
  // "/a/b/c". On failure *pstrOut is left untouched.
  for (int nSlash = PathNextBackslash(pszPath, nRoot); nSlash >= 0; nSlash = PathNextBackslash(pszPath, nSlash + 1)) {
    // The scan starts at index 1, so nSlash - 1 is in range.
    if (pszPath[nSlash - 1] == '/') continue;  // an empty component
    std::string strFolder(pszPath, static_cast<std::size_t>(nSlash));
    struct stat st;
    if (stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 210;
  }
  *pstrOut = pszPath;
  return 0;
}

const CString& CopyFileExtension(const char* pszName, CString& strOut) {
  strOut = FileExtensionOf(pszName);
  strOut.TrimRight();
  return strOut;
}

const char* FileExtensionOf(const char* pszName) {
  if (!pszName) return "";
  const char* pDot = std::strrchr(pszName, '.');
  // The result points into pszName and lives only as long as that text; "a.tar.gz" gives "gz".
  return pDot ? pDot + 1 : pszName + std::strlen(pszName);
}
