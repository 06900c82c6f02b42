/*
 * Turns command-line switches into a test run and decodes its drawings one at a time. Parsing
 * gathers the flags and the argument, Prepare expands the argument into a list of paths and a list
 * of errors, and each call of TestNextFile then takes one path and answers its log lines. Prepare
 * has to run before the first test, as an empty file list counts as done. Problems are collected
 * as text, so one bad pattern or drawing does not stop the rest.
 */
#include "app/shell/CSVGTestRun.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/ErrorText.h"
#include "platform/FileExists.h"
#include "platform/Utf.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CCompression.h"
#include "svgdecode/writer/GzipCoding.h"

namespace {

// A list of drawings to test is lines of names; one larger than this is no list.
constexpr size_t kMaxListBytes = size_t(16) << 20;

bool EndsWithNoCase(const std::string& strText, const char* pszEnd) {
  const size_t n = std::strlen(pszEnd);
  // The length test comes first, as a text shorter than the ending would put the pointer before
  // its start. For "a.SVG" and ".svg" the comparison starts at 5 - 4 = 1.
  return strText.size() >= n && strcasecmp(strText.c_str() + strText.size() - n, pszEnd) == 0;
}

std::string Trimmed(const std::string& strLine) {
  const char* kSpace = " \t\r\n\f\v";
  const size_t nFirst = strLine.find_first_not_of(kSpace);
  if (nFirst == std::string::npos) return std::string();
  // In "  a.svg" followed by a carriage return, the first kept character is at 2 and the last at
  // 6, so 5 are copied. Trimming the carriage return lets lists with CRLF line ends work.
  return strLine.substr(nFirst, strLine.find_last_not_of(kSpace) - nFirst + 1);
}

std::string WorkingFolder() {
  std::vector<char> buffer(4096);
  // If the path cannot be had or does not fit the buffer, "." still names the same folder.
  return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

// The names in the folder that match the pattern, sorted; "." and ".." never.
std::vector<std::string> Matches(const std::string& strFolder, const std::string& strPattern) {
  std::vector<std::string> names;
  DIR* pDir = opendir(strFolder.c_str());
  // A folder that cannot be opened looks like one without matches, and Prepare reports both with
  // the same message.
  if (!pDir) return names;
  while (const dirent* pEntry = readdir(pDir)) {
    const std::string strName = pEntry->d_name;
    if (strName == "." || strName == "..") continue;
    // Without FNM_PERIOD, a leading wildcard also matches names that begin with a dot.
    if (fnmatch(strPattern.c_str(), strName.c_str(), FNM_CASEFOLD) == 0) names.push_back(strName);
  }
  closedir(pDir);
  // readdir gives no fixed order; sorting makes runs over the same folder list the files alike.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void CSVGCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast) {
  // For "-pdf out.pdf list.txt", the switch sets the wait, out.pdf ends it and becomes the print
  // file, and list.txt becomes the argument. A switch straight after -pdf ends the wait without a
  // file. Neither -pdf nor its file reaches the base class, while everything else does.
  if (m_bPrintFileNext && !bFlag) {
    m_bPrintFileNext = false;
    m_strPrintFile = pszParam;
    return;
  }
  m_bPrintFileNext = false;
  if (bFlag && strcasecmp(pszParam, "pdf") == 0) {
    m_bPrintFileNext = true;
    return;
  }
  if (bFlag) {
    if (strcasecmp(pszParam, "svg") == 0) {
      m_bTestRun = m_bSvgMode = true;
    } else if (strcasecmp(pszParam, "dib") == 0) {
      m_bTestRun = m_bDibMode = true;
    } else if (strcasecmp(pszParam, "exit") == 0) {
      m_bExit = true;
    }
  } else {
    m_strArgument = pszParam;
  }
  CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

int GetFileNameIndex(const std::string& strPath) {
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? 0 : static_cast<int>(nSlash + 1);
}

void CSVGTestRun::Prepare(const CSVGCommandLineInfo& info) {
  m_bDibMode = info.m_bDibMode;
  m_bSvgMode = info.m_bSvgMode;
  m_bExit = info.m_bExit;
  m_strArgument = info.m_strArgument;
  // The path is not checked here; a drawing that does not exist shows up as a failed test later.
  if (EndsWithNoCase(m_strArgument, ".svg")) {
    m_files.push_back(m_strArgument);
    return;
  }
  // The list is read only when it is a regular file: a FIFO or a device is refused at once.
  std::string strList;
  if (!KReadRegularFile(m_strArgument.c_str(), strList, kMaxListBytes)) {
    // errno must be read before another call can change it.
    m_errors.push_back(KOpenFailureReason(errno));
    return;
  }
  std::istringstream list(strList);
  for (std::string strLine; std::getline(list, strLine);) {
    strLine = Trimmed(strLine);
    if (strLine.empty()) continue;
    const int nName = GetFileNameIndex(strLine);
    std::string strFolder = nName > 0 ? strLine.substr(0, static_cast<size_t>(nName)) : WorkingFolder();
    const std::string strPattern = strLine.substr(static_cast<size_t>(nName));
    if (strFolder.empty() || strFolder.back() != '/') strFolder += '/';
    const std::vector<std::string> names = Matches(strFolder, strPattern);
    // Tested before the "_qlv.svg" names are dropped, so a pattern that matches only those adds
    // neither a file nor an error.
    if (names.empty())
      m_errors.push_back("Input file: '" + KEscapeControls(strFolder + strPattern) + "' does not exist or could not be opened.");
    for (const std::string& strName : names)
      if (!EndsWithNoCase(strName, "_qlv.svg")) m_files.push_back(strFolder + strName);
  }
}

std::string CSVGTestRun::TestFile(const std::string& strPath) {
  CSAXErrorCollection errors;
  TComPtr<VIVectorSVGDocument> document;
  int nResult = 0;
  // A compressed file is inflated first, as File > Open does, to the size a plain file may have.
  int nIsGzip = -1;
  // Zero means yes in both places: the check worked, and the file is gzip data. If the check
  // itself fails, the file goes to the plain decoder, which then gives the reason.
  if (CCompression::IsGzipFile(strPath.c_str(), nIsGzip) == 0 && nIsGzip == 0) {
    std::vector<BYTE> packed, text;
    if (KReadWholeFile(strPath.c_str(), packed, CXercesSAXDecoder::kMaxFileBytes) != 0 ||
        KGzipDecompressBuffer(packed.data(), packed.size(), text, CXercesSAXDecoder::kMaxFileBytes) != 0 || text.empty())
      return "the compressed file cannot be inflated, or inflates to more than the largest drawing that is read";
    nResult = DecodeSVGBuffer(text.data(), static_cast<int>(text.size()), &document, false, &errors, strPath.c_str());
  } else {
    nResult = DecodeSVGFile(strPath.c_str(), &document, false, &errors);
  }
  if (nResult == 0) return std::string();
  // The result code's text is used only when the decoder recorded no problem of its own; otherwise
  // the first recorded one is told.
  if (errors.GetCount() == 0) return KGetErrorText(nResult);
  const CSAXParseException& e = errors.GetAt(0);
  const std::string strMessage = KUtf16ToUtf8(static_cast<const char16_t*>(e.strMessage));
  if (e.nLine < 0) return strMessage;
  return "line " + std::to_string(e.nLine) + ", column " + std::to_string(e.nColumn) + ": " + strMessage;
}

std::vector<std::string> CSVGTestRun::TestNextFile() {
  if (IsDone()) return {};
  // The index moves on before the test, so a file counts as tested whatever the outcome and the
  // run always advances. The path is a reference into the list, which must not change while the
  // file is decoded.
  const std::string& strPath = m_files[m_nNext++];
  const std::string strWhy = TestFile(strPath);
  // The name and the problem's text come from outside: quoted with their controls escaped.
  const std::string strName = KEscapeControls(strPath);
  if (strWhy.empty()) return {"passed: " + strName};
  ++m_nFailed;
  const std::string strShown = KEscapeControls(strWhy);
  std::fprintf(stderr, "sorvale: %s failed the test run: %s\n", strName.c_str(), strShown.c_str());
  return {"FAILED: " + strName, "    " + strShown};
}
