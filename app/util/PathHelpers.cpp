/*
 * Joins and splits path text, leaning on the platform path functions to find separators. The two
 * GetParentFolder overloads are not interchangeable: for "/a/b/" the returning one gives "/a/",
 * while the one with an out parameter gives "/a/b".
 */
#include "app/util/PathHelpers.h"

#include "platform/files/PathFunctions.h"

void AddBackslash(CString& strPath) {
  // An empty path stays empty, since a "/" would turn it into the root; CombinePath with an empty
  // folder thus gives the bare name.
  if (!strPath.IsEmpty()) PathAddTrailingBackslash(strPath);
}

void RemoveBackslash(CString& strPath) { PathStripTrailingBackslash(strPath); }

CString CombinePath(const char* pszFolder, const char* pszName) {
  CString strPath(pszFolder);
  AddBackslash(strPath);
  strPath += pszName ? pszName : "";
  return strPath;
}

CString GetPathDirectory(const char* pszPath) {
  const int nName = PathFileNameOffset(pszPath);
  if (nName <= 0) return CString();  // no "/" at all, or the path ends with one
  return CString(pszPath).Left(nName);
}

CString GetParentFolder(const char* pszPath) {
  CString strPath(pszPath);
  RemoveBackslash(strPath);
  const int nSlash = PathLastBackslash(strPath.c_str());
  if (nSlash < 0) return CString();  // the root (now empty), an empty text or a bare name
  CString strParent = strPath.Left(nSlash);
  strParent += '/';
  return strParent;
}

int MakeAbsolutePath(CString& out, const char* pszPath, const char* pszFolder) {
  const CString strPath(pszPath ? pszPath : "");
  if (pszFolder && *pszFolder && strPath.find(':') == CString::npos && strPath.find('/') == CString::npos)
    out = CombinePath(pszFolder, strPath.c_str());
  else
    out = strPath;
  return 0;
}

void GetParentFolder(CString& out, const char* pszPath) {
  // Copied before out is emptied, because pszPath may point into out's own text.
  const CString strPath(pszPath ? pszPath : "");
  out.Empty();
  if (strPath.IsEmpty()) return;
  if (strPath.back() == '/') {
    out = strPath.Left(strPath.GetLength() - 1);
    return;
  }
  const int nSlash = PathLastBackslash(strPath.c_str());
  // For "/a" the slash is at 0, so out is empty, not "/".
  if (nSlash >= 0) out = strPath.Left(nSlash);
}
