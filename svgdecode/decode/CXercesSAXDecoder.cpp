#include "svgdecode/decode/CXercesSAXDecoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/sax/CFileLoadScope.h"
#include "svgdecode/decode/CLongValueFilter.h"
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

namespace {

constexpr size_t kReadBlock = 1 << 16;

// The '&' characters in a block: memchr skips the long stretches without one.
size_t CountReferences(const unsigned char* pBytes, size_t nBytes) {
  size_t nCount = 0;
  const unsigned char* pEnd = pBytes + nBytes;
  while (pBytes < pEnd) {
    const void* pFound = std::memchr(pBytes, '&', static_cast<size_t>(pEnd - pBytes));
    if (!pFound) break;
    ++nCount;
    pBytes = static_cast<const unsigned char*>(pFound) + 1;
  }
  return nCount;
}

// pread until nBytes are read, the file ends or it fails: the count read, or -1.
ssize_t ReadAt(int fd, unsigned char* pTo, size_t nBytes, size_t nOffset) {
  size_t nDone = 0;
  while (nDone < nBytes) {
    const ssize_t n = pread(fd, pTo + nDone, nBytes - nDone, static_cast<off_t>(nOffset + nDone));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    nDone += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(nDone);
}

// A regular file measured before its parse: its length and its count of '&' bytes.
struct SFileMeasure {
  size_t nBytes = 0;
  size_t nReferences = 0;
  bool bTooLarge = false;
  bool bFailed = false;
};

SFileMeasure MeasureFile(int fd, size_t nLimit) {
  SFileMeasure measure;
  std::vector<unsigned char> block(kReadBlock);
  for (;;) {
    const ssize_t n = ReadAt(fd, block.data(), block.size(), measure.nBytes);
    if (n < 0) {
      measure.bFailed = true;
      break;
    }
    if (n == 0) break;
    measure.nReferences += CountReferences(block.data(), static_cast<size_t>(n));
    measure.nBytes += static_cast<size_t>(n);
    if (measure.nBytes > nLimit) {
      measure.bTooLarge = true;
      break;
    }
  }
  return measure;
}

// The bytes of a measured file, read for the parser block by block, so the whole text is never
// held. A file that changes during the parse ends where it passes the measure (its length or
// its count of '&', from which the entity bound was taken), and the parse then fails.
class CFileReader {
 public:
  CFileReader(int fd, const SFileMeasure& measure) : m_fd(fd), m_measure(measure) {}
  size_t Read(unsigned char* pFill, size_t nMax) {
    const size_t nWant = std::min<size_t>(nMax, m_measure.nBytes - m_nPos);
    const ssize_t n = nWant ? ReadAt(m_fd, pFill, nWant, m_nPos) : 0;
    if (n <= 0) return 0;
    m_nReferences += CountReferences(pFill, static_cast<size_t>(n));
    if (m_nReferences > m_measure.nReferences) return 0;
    m_nPos += static_cast<size_t>(n);
    return static_cast<size_t>(n);
  }

 private:
  int m_fd;
  SFileMeasure m_measure;
  size_t m_nPos = 0;
  size_t m_nReferences = 0;
};

// The document as the parser reads it: through the filter that keeps long values out of it.
class CFilteredStream : public xercesc::BinInputStream {
 public:
  explicit CFilteredStream(CLongValueFilter& filter) : m_filter(filter) {}
  XMLFilePos curPos() const override { return m_nPos; }
  XMLSize_t readBytes(XMLByte* const pFill, const XMLSize_t nMax) override {
    const size_t n = m_filter.Read(pFill, nMax);
    m_nPos += n;
    return n;
  }
  const XMLCh* getContentType() const override { return nullptr; }

 private:
  CLongValueFilter& m_filter;
  size_t m_nPos = 0;
};

class CFilteredSource : public xercesc::InputSource {
 public:
  CFilteredSource(CLongValueFilter& filter, const XMLCh* pszSystemId)
      : xercesc::InputSource(pszSystemId), m_filter(filter) {}
  xercesc::BinInputStream* makeStream() const override { return new CFilteredStream(m_filter); }

 private:
  CLongValueFilter& m_filter;
};

// What a measured file holds now, up to its measured length.
std::string ReadMeasuredFile(int fd, size_t nBytes) {
  std::string text(nBytes, '\0');
  const ssize_t n = ReadAt(fd, reinterpret_cast<unsigned char*>(text.data()), nBytes, 0);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

}  // namespace

int CXercesSAXDecoder::ParseFile(const CString& strPath) {
  // Read here as a local file: a path never reaches the parser's URL handling. Only a regular
  // file is read (a FIFO or a device is refused at once, never waited on); its size is checked
  // before anything is read: a document larger than the limit is refused whole.
  const int fd = KOpenRegularFile(static_cast<const char*>(strPath));
  if (fd < 0) {
    const int nError = errno;
    return ReportUnreadFile(strPath, false, KOpenFailureReason(nError).c_str());
  }
  struct stat status {};
  SFileMeasure measure;
  if (fstat(fd, &status) != 0)
    measure.bFailed = true;
  else if (static_cast<unsigned long long>(status.st_size) > kMaxFileBytes)
    measure.bTooLarge = true;
  else
    measure = MeasureFile(fd, kMaxFileBytes);
  int nResult;
  if (measure.bTooLarge || measure.bFailed)
    nResult = ReportUnreadFile(strPath, measure.bTooLarge);
  else
    nResult = ParseOpenFile(fd, measure.nBytes, measure.nReferences, strPath);
  close(fd);
  return nResult;
}

int CXercesSAXDecoder::ReportUnreadFile(const CString& strPath, bool bTooLarge, const char* pszWhy) {
  CSAXParseException record;
  record.nSeverity = kSeverityFatal;
  record.nCode = kResultXmlParseErrors;
  record.strMessage = CKWString(bTooLarge ? u"The file is larger than 256 MB: " : u"The file cannot be read: ") +
                      KWStringFromCString(strPath);
  if (pszWhy && *pszWhy) record.strMessage += KWStringFromCString(CString((std::string(" (") + pszWhy + ")").c_str()));
  record.strSystemId = KWStringFromCString(strPath);
  FatalError(record);
  m_strFolder = KGetPathFolder(strPath);
  return KMakeError(kResultXmlParseErrors);
}

int CXercesSAXDecoder::ParseBuffer(const unsigned char* pBytes, size_t nLength,
                                   const CString& strName) {
  return Parse(pBytes, nLength, strName, CString());
}

int CXercesSAXDecoder::Parse(const unsigned char* pBytes, size_t nLength, const CString& strName,
                             const CString& strSystemId) {
  if (!pBytes) nLength = 0;
  const size_t nReferences = CountReferences(pBytes, nLength);
  return ParseFrom(strName, strSystemId, [&](const XMLCh* pszSystemId) {
    size_t nPos = 0;
    CLongValueFilter filter([&](unsigned char* pFill, size_t nMax) {
      const size_t n = std::min(nMax, nLength - nPos);
      if (n) std::memcpy(pFill, pBytes + nPos, n);
      nPos += n;
      return n;
    }, nLength);
    CFilteredSource source(filter, pszSystemId);
    return m_pConduit->ParseSource(source, nReferences,
                                   std::string_view(reinterpret_cast<const char*>(pBytes), nLength),
                                   {}, &filter);
  });
}

int CXercesSAXDecoder::ParseOpenFile(int fd, size_t nBytes, size_t nReferences, const CString& strPath) {
  SFileMeasure measure;
  measure.nBytes = nBytes;
  measure.nReferences = nReferences;
  return ParseFrom(strPath, strPath, [&](const XMLCh* pszSystemId) {
    CFileReader reader(fd, measure);
    CLongValueFilter filter([&](unsigned char* pFill, size_t nMax) { return reader.Read(pFill, nMax); }, nBytes);
    CFilteredSource source(filter, pszSystemId);
    return m_pConduit->ParseSource(source, nReferences, std::string_view(),
                                   [fd, nBytes] { return ReadMeasuredFile(fd, nBytes); }, &filter);
  });
}

int CXercesSAXDecoder::ParseFrom(const CString& strName, const CString& strSystemId,
                                 const std::function<int(const XMLCh*)>& parse) {
  m_strFolder = KGetPathFolder(strName);
  // A bare file name lies in the working folder; a document without a name has no location.
  if (m_strFolder.IsEmpty() && !strName.IsEmpty()) m_strFolder = ".";
  const CFileLoadScope inLoad(strName, this);
  const std::u16string systemId = KUtf8ToUtf16(static_cast<const char*>(strSystemId));
  try {
    return parse(systemId.c_str());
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
