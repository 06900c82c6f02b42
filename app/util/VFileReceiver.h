#pragma once
// The receiver of a folder walk: the resource caches and the gradient library list the files
// that a walk finds through it.

#include "platform/CString.h"

class VFileReceiver {
 public:
  virtual ~VFileReceiver() = default;

  // One file found: pszFolder ends with "/". 0 goes on; any other value ends the walk of that
  // folder and is its answer.
  virtual int ReceiveFile(const char* pszFolder, const char* pszName) = 0;

  // Reports the files of pszFolder whose names match pszPattern ("*" and "?" wildcards, ASCII
  // case ignored; "*.*" matches every name), in name order. Hidden files (a name starting with
  // ".") and anything but regular files are skipped; links are followed. With bRecurse the
  // sub-folders are walked afterwards, in name order, each with the same pattern; a folder whose
  // name starts with "." is not entered, and no folder is entered twice in one walk (a link back
  // to an ancestor is not followed again). Answers 0, or the first non-zero answer of
  // ReceiveFile for a file of pszFolder itself, in which case no sub-folder is walked; the
  // answers for sub-folders do not stop the walk.
  int ScanFolder(const char* pszFolder, const char* pszPattern, bool bRecurse);
};
