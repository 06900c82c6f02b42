#include "svgdecode/decode/CXercesSAXDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/sax/CFileLoadScope.h"
#include "svgdecode/decode/CXercesSAXConduit_p.h"

CString KGetPathFolder(const CString& strPath) {
  const std::string path(static_cast<const char*>(strPath));
  const size_t nSlash = path.rfind('/');
  if (nSlash == std::string::npos) return CString();
  // The root folder keeps its slash: it has no other name.
  return CString(path.substr(0, nSlash == 0 ? 1 : nSlash).c_str());
}

CString KMakePathAbsolute(const CString& strPath, const CString& strFolder) {
  const std::string path(static_cast<const char*>(strPath));
  const std::string folder(static_cast<const char*>(strFolder));
  if (folder.empty() || path.empty() || path[0] == '/' || path.find(':') != std::string::npos)
    return strPath;
  std::string joined = folder;
  if (joined.back() != '/') joined += '/';
  joined += path;
  return CString(joined.c_str());
}

CXercesSAXDecoder::CXercesSAXDecoder() : m_pConduit(std::make_unique<CXercesSAXConduit>(this)) {}

CXercesSAXDecoder::~CXercesSAXDecoder() = default;

void CXercesSAXDecoder::Abort() { m_pConduit->AbortParse(); }

bool CXercesSAXDecoder::WasAborted() const { return m_pConduit->WasAborted(); }

int CXercesSAXDecoder::ParseFile(const CString& strPath) {
  // Read here as a local file: a path never reaches the parser's URL handling. Its size is
  // checked before anything is read: a document larger than the limit is refused whole.
  std::ifstream file(static_cast<const char*>(strPath), std::ios::binary);
  std::vector<unsigned char> bytes;
  bool bTooLarge = false;
  if (file) {
    // In large blocks into room sized from the file: a byte-by-byte copy costs more than
    // parsing a large file.
    std::error_code ec;
    const auto nSize = std::filesystem::file_size(static_cast<const char*>(strPath), ec);
    bTooLarge = !ec && nSize > kMaxFileBytes;
    if (!ec && nSize > 0 && !bTooLarge) {
      bytes.resize(static_cast<size_t>(nSize));
      file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(nSize));
      bytes.resize(static_cast<size_t>(file.gcount()));
    }
    // The rest of a file that has grown, or of one without a size, in blocks, up to the limit.
    constexpr size_t kBlock = 1 << 20;
    while (!bTooLarge && file && file.peek() != std::char_traits<char>::eof()) {
      if (bytes.size() >= kMaxFileBytes) {
        bTooLarge = true;
        break;
      }
      const size_t nOld = bytes.size();
      bytes.resize(nOld + std::min(kBlock, kMaxFileBytes - nOld));
      file.read(reinterpret_cast<char*>(bytes.data() + nOld), static_cast<std::streamsize>(bytes.size() - nOld));
      bytes.resize(nOld + static_cast<size_t>(file.gcount()));
      if (!file) break;
    }
  }
  if (bTooLarge || !file.eof()) {  // too large, not opened, or a read that failed before the end
    CSAXParseException record;
    record.nSeverity = kSeverityFatal;
    record.nCode = kResultXmlParseErrors;
    record.strMessage = CKWString(bTooLarge ? u"The file is larger than 256 MB: " : u"The file cannot be read: ") +
                        KWStringFromCString(strPath);
    record.strSystemId = KWStringFromCString(strPath);
    FatalError(record);
    m_strFolder = KGetPathFolder(strPath);
    return KMakeError(kResultXmlParseErrors);
  }
  return Parse(bytes.data(), bytes.size(), strPath, strPath);
}

int CXercesSAXDecoder::ParseBuffer(const unsigned char* pBytes, size_t nLength,
                                   const CString& strName) {
  return Parse(pBytes, nLength, strName, CString());
}

int CXercesSAXDecoder::Parse(const unsigned char* pBytes, size_t nLength, const CString& strName,
                             const CString& strSystemId) {
  m_strFolder = KGetPathFolder(strName);
  // A bare file name lies in the working folder; a document without a name has no location.
  if (m_strFolder.IsEmpty() && !strName.IsEmpty()) m_strFolder = ".";
  const CFileLoadScope inLoad(strName, this);
  static const unsigned char s_empty = 0;
  if (!pBytes) nLength = 0;
  const size_t nReferences = static_cast<size_t>(std::count(pBytes, pBytes + nLength, '&'));
  const std::u16string systemId = KUtf8ToUtf16(static_cast<const char*>(strSystemId));
  try {
    xercesc::MemBufInputSource source(nLength ? pBytes : &s_empty, nLength, systemId.c_str(),
                                      false);
    // The parser reads the caller's bytes where they are instead of copying them first.
    source.setCopyBufToStream(false);
    return m_pConduit->ParseSource(source, nReferences,
                                   std::string_view(reinterpret_cast<const char*>(pBytes), nLength));
  } catch (...) {
    return KMakeError(kResultXmlParseErrors);
  }
}

int CXercesSAXDecoder::ResolvePath(CString& strPath) {
  CString strLocal;
  if (int nResult = KFilePathFromUri(strPath, strLocal)) return nResult;
  if (strLocal[0] == '/') {
    strPath = strLocal;
    return kResultOk;
  }
  if (m_strFolder.IsEmpty()) return KMakeError(kResultMalformedValue);
  strPath = m_strFolder;
  if (strPath[strPath.size() - 1] != '/') strPath += "/";
  strPath += strLocal;
  return kResultOk;
}
