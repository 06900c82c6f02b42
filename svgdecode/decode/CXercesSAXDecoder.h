#pragma once
// The parser layer: runs the XML parser over a file or a memory buffer and hands its events to
// this decoder's virtual operations. Nothing above it sees the parser's own types.
// No external entity, DTD or URL is ever read: entities resolve to what ResolveEntity answers
// in memory, or to nothing; entity expansion is bounded.

#include <functional>
#include <memory>

#include "svgdecode/sax/VSAXDecoder.h"

class CXercesSAXConduit;

class CXercesSAXDecoder : public VSAXDecoder {
 public:
  CXercesSAXDecoder();
  ~CXercesSAXDecoder() override;

  void Abort() override;
  // A file larger than kMaxFileBytes is refused (a fatal error) before any of it is read.
  static constexpr size_t kMaxFileBytes = size_t(256) << 20;
  int ParseFile(const CString& strPath) override;
  // The bytes stay the caller's and must live until the parse returns.
  int ParseBuffer(const unsigned char* pBytes, size_t nLength, const CString& strName) override;
  int ResolvePath(CString& strPath) override;

  // True when the last parse was ended by Abort.
  bool WasAborted() const;
  const CString& GetDocumentFolder() const { return m_strFolder; }

 private:
  int Parse(const unsigned char* pBytes, size_t nLength, const CString& strName,
            const CString& strSystemId);
  // A regular file of nBytes holding nReferences '&' bytes, read as the parse goes.
  int ParseOpenFile(int fd, size_t nBytes, size_t nReferences, const CString& strPath);
  // Runs parse with the system id in the parser's characters, the document's folder set and the
  // load announced; anything thrown out of the parse is a failed parse.
  int ParseFrom(const CString& strName, const CString& strSystemId,
                const std::function<int(const char16_t*)>& parse);
  // A fatal error for a file that is too large or cannot be read (pszWhy: why, when known).
  int ReportUnreadFile(const CString& strPath, bool bTooLarge, const char* pszWhy = nullptr);

  CString m_strFolder;
  std::unique_ptr<CXercesSAXConduit> m_pConduit;
};

// The folder part of a path without its trailing "/"; empty when there is none.
CString KGetPathFolder(const CString& strPath);
// strPath itself when it is absolute, has a scheme or strFolder is empty; else strFolder/strPath.
CString KMakePathAbsolute(const CString& strPath, const CString& strFolder);
