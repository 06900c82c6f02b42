#pragma once
// The files one thread is decoding, outermost first. Every parse of a named document enters its
// file for the length of the parse. A reference in it (an image, a tref) that names a file still
// in that list, or that would nest loads deeper than kMaxDepth, loads nothing more: the outermost
// load reports it once per file (580 with the path, no position). The outermost load also keeps
// the documents decoded for references while it runs, so a file named many times is decoded once
// and nested references cannot multiply the work. Files are told apart by device and inode, so
// another spelling or a link of a file in load is still that file.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;
class VSAXDecoder;

class CFileLoadScope {
 public:
  static constexpr int kMaxDepth = 16;

  // Enters strPath (its file, when it names one) with the decoder that reads it; the first scope
  // of a thread is the outermost load.
  CFileLoadScope(const CString& strPath, VSAXDecoder* pDecoder);
  ~CFileLoadScope();
  CFileLoadScope(const CFileLoadScope&) = delete;
  CFileLoadScope& operator=(const CFileLoadScope&) = delete;

  // 0 when a reference may load strPath now; 580 when the file is in load or the loads nest
  // too deep (reported to the outermost load's decoder, once per file).
  static int CheckReference(const CString& strPath);
  // A document already decoded for strPath during the outermost load, or null.
  static TComPtr<VIVectorObject> FindDecoded(const CString& strPath);
  // Keeps pDocument (with a reference) as strPath's until the outermost load ends.
  static void AddDecoded(const CString& strPath, VIVectorObject* pDocument);
  // How many loads are open on this thread.
  static int GetDepth();
};
