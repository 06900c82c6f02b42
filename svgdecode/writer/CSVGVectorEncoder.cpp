#include "svgdecode/writer/CSVGVectorEncoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/files/KReplaceFile.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/elements/CVectorSymmetricShape.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"
#include "svgdecode/writer/CCharsetConverter.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CVectorEncoderFacility.h"
#include "svgdecode/writer/GzipCoding.h"
#include "svgdecode/writer/KReplaceFile.h"
#include "svgdecode/writer/KXmlEscape.h"
#include "svgdecode/writer/VEncodeProfile.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/writer/VVectorValueEncoder.h"
#include "svgdecode/writer/ValueEncoders_p.h"
#include "svgdecode/writer/WriterNodes_p.h"
#include "svgdecode/writer/WriterResults.h"

namespace {

constexpr int kStubValueType = 88;
// How much text a file write holds before passing it on: small enough to stay in the cache.
constexpr size_t kFlushBytes = 256 << 10;
constexpr int kStyleText = 8;  // " style=\""
// The file limit when a test has lowered it; 0: the decoder's.
std::atomic<size_t> g_nMaxFileBytes{0};
constexpr size_t kNoStop = static_cast<size_t>(-1);

// Which properties may go into a style attribute: the schema's style properties of elements
// that take one.
bool IsStyleProperty(int nType, int nAttributeId) {
  static const CVectorSVGDescriptor s_schema;
  // Asked for every property of every element: each answer is looked up in the schema's lists
  // once and kept (0: not yet known, 1: yes, -1: no). Writers on several threads may store the
  // same answer at once.
  constexpr int kTypes = 128, kIds = 512;
  static std::atomic<signed char> s_known[kTypes][kIds];
  if (nType < 0 || nType >= kTypes || nAttributeId < 0 || nAttributeId >= kIds)
    return s_schema.IsStyleProperty(nType, nAttributeId);
  std::atomic<signed char>& known = s_known[nType][nAttributeId];
  signed char c = known.load(std::memory_order_relaxed);
  if (c == 0) {
    c = s_schema.IsStyleProperty(nType, nAttributeId) ? 1 : -1;
    known.store(c, std::memory_order_relaxed);
  }
  return c > 0;
}

// The position of the last line feed of the text, or -1.
int LastLineFeed(const CString& str) {
  const void* p = memrchr(str.data(), '\n', str.size());
  return p ? static_cast<int>(static_cast<const char*>(p) - str.data()) : -1;
}

const CEncodeOptions& DefaultOptions() {
  static const CEncodeOptions s_options;
  return s_options;
}

bool IsAnimateTransformValue(int nId) {
  return nId == kAttrBy || nId == kAttrFrom || nId == kAttrTo || nId == kAttrValues;
}

// White space as CString::TrimLeft takes it.
bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Appends from to to and leaves from empty. A from larger than to keeps its buffer when it has
// the room, to's text moved in front of it: a line of path data is not copied again into the
// output.
void AppendTaking(CString& to, CString& from) {
  if (from.size() > to.size() && from.capacity() - from.size() >= to.size()) {
    from.insert(0, to);
    to.swap(from);
  } else {
    to += from;
  }
  from.Empty();
}

void TrimBlanks(CString& s) {
  const size_t nFirst = s.find_first_not_of(' ');
  if (nFirst == std::string::npos) {
    s.clear();
    return;
  }
  s.erase(0, nFirst);
  s.erase(s.find_last_not_of(' ') + 1);
}

// keyTimes has an encoder of its own when it holds its list of numbers; anything else it may
// hold goes by its value type.
std::unique_ptr<VVectorValueEncoder> MakeEncoder(int nAttributeId, VIVectorValue* pValue) {
  std::unique_ptr<VVectorValueEncoder> encoder;
  if (nAttributeId == kAttrKeyTimes) {
    TComPtr<VIVectorListOfNumbersValue> list;
    list.QueryFrom(pValue);
    if (list) encoder.reset(new (std::nothrow) CVectorValueEncoderKeyTimes);
  }
  if (!encoder) encoder.reset(CVectorEncoderFacility::CreateEncoder(pValue->GetValueType(), pValue));
  return encoder;
}

}  // namespace

bool KIsCompressedSvgName(const char* pszPath) {
  if (!pszPath) return false;
  const std::string_view path(pszPath);
  auto EndsWith = [&](std::string_view suffix) {
    return path.size() >= suffix.size() && KCompareNoCase(path.substr(path.size() - suffix.size()), suffix) == 0;
  };
  return EndsWith(".svgz") || EndsWith(".svg.gz");
}

CSVGVectorEncoder::CSVGVectorEncoder(const CEncodeOptions* pOptions) : m_pOptions(pOptions) {}

CSVGVectorEncoder::~CSVGVectorEncoder() = default;

// CSVGVectorEncoder - Entry points
// ============================================================================================

size_t CSVGVectorEncoder::GetMaxFileBytes() {
  const size_t nLowered = g_nMaxFileBytes.load();
  return nLowered != 0 ? nLowered : CXercesSAXDecoder::kMaxFileBytes;
}

void CSVGVectorEncoder::SetMaxFileBytes(size_t nBytes) { g_nMaxFileBytes.store(nBytes); }

int CSVGVectorEncoder::EncodeToFile(const char* pszPath, VIVectorObject* pRoot) {
  int nStreamed = kResultOk;
  if (StreamToFile(pszPath, pRoot, nStreamed)) return nStreamed;
  std::vector<BYTE> bytes;
  std::string_view text;
  int nBuilt = kResultOk;
  const int nResult = EncodeBytes(pRoot, bytes, text, nBuilt, true);
  if (nResult != kResultOk) return nResult;
  if (nBuilt != kResultOk) return nBuilt;
  return KReplaceFile(pszPath, text.data(), text.size());
}

// The limit holds for the inflated text: that is what the reader of a compressed file bounds.
int CSVGVectorEncoder::EncodeToGzipFile(const char* pszPath, VIVectorObject* pRoot) {
  std::vector<BYTE> bytes;
  std::string_view text;
  int nBuilt = kResultOk;
  const int nResult = EncodeBytes(pRoot, bytes, text, nBuilt, true);
  if (nResult != kResultOk) return nResult;
  if (nBuilt != kResultOk) return nBuilt;
  std::vector<BYTE> packed;
  if (KGzipCompressBuffer(reinterpret_cast<const BYTE*>(text.data()), text.size(), packed) != 0)
    return KMakeError(kResultFileWriteFailed);
  return KReplaceFile(pszPath, packed.data(), packed.size());
}

int CSVGVectorEncoder::SaveToFile(const char* pszPath, VIVectorObject* pRoot) {
  return KIsCompressedSvgName(pszPath) ? EncodeToGzipFile(pszPath, pRoot) : EncodeToFile(pszPath, pRoot);
}

int CSVGVectorEncoder::EncodeToArchive(CArchive& archive, VIVectorObject* pRoot) {
  std::vector<BYTE> bytes;
  std::string_view text;
  int nBuilt = kResultOk;
  const int nResult = EncodeBytes(pRoot, bytes, text, nBuilt);
  if (nResult != kResultOk) return nResult;
  try {
    if (!text.empty()) archive.Write(text.data(), static_cast<UINT>(text.size()));
  } catch (const CKException&) {
    return KMakeError(kResultFileException);
  }
  return nBuilt;
}

int CSVGVectorEncoder::EncodeBytes(VIVectorObject* pRoot, std::vector<BYTE>& converted, std::string_view& text,
                                   int& nBuilt, bool bFile) {
  text = std::string_view();
  nBuilt = kResultOk;
  if (!pRoot) return KMakeError(kResultBadArgument);
  // Nothing is written in a character set that cannot be opened.
  const CString strName = KReadEncodeProfileString("Debug", "OutputEncoding");
  if (SetOutputEncoding(strName) != kResultOk) return KMakeError(kResultBadArgument);
  // Built as UTF-8, the text is what a UTF-8 file holds: a build past the limit stops there.
  const bool bUtf8 = m_pConverter->GetName() == "UTF-8";
  m_nStopAt = bFile && bUtf8 ? GetMaxFileBytes() : kNoStop;
  nBuilt = BuildDocument(pRoot, strName);
  m_nStopAt = kNoStop;
  if (m_bTooLarge) return KMakeError(kResultFileTooLarge);

  // The text is built as UTF-8: written in UTF-8, well-formed text goes out as it is, which is
  // what the converter would make of it.
  if (bUtf8 && KFirstInvalidUtf8Byte(m_strOut) == -1) {
    text = m_strOut;
    return bFile && text.size() > GetMaxFileBytes() ? KMakeError(kResultFileTooLarge) : kResultOk;
  }
  const std::u16string wide = KUtf8ToUtf16(m_strOut);
  int nResult = kResultOk;
  try {
    CArchive archive(converted, CArchive::store);
    m_pConverter->SetFromUnicodeCallback(CCharsetConverter::kXmlHex);
    nResult = m_pConverter->WriteConverted(archive, wide.data(), static_cast<int>(wide.size()));
  } catch (const CKException&) {
    nResult = KMakeError(kResultFileException);
  }
  text = std::string_view(reinterpret_cast<const char*>(converted.data()), converted.size());
  if (nResult == kResultOk && bFile && text.size() > GetMaxFileBytes()) return KMakeError(kResultFileTooLarge);
  return nResult;
}

bool CSVGVectorEncoder::StreamToFile(const char* pszPath, VIVectorObject* pRoot, int& nResult) {
  if (!pszPath || !*pszPath || !pRoot) return false;
  const CString strName = KReadEncodeProfileString("Debug", "OutputEncoding");
  if (SetOutputEncoding(strName) != kResultOk || m_pConverter->GetName() != "UTF-8") return false;
  CReplacementFile file;
  if (file.Open(pszPath) != 0) return false;
  m_pSink = &file;
  m_nStopAt = GetMaxFileBytes();
  const int nBuilt = BuildDocument(pRoot, strName);
  FlushOut(true);
  m_pSink = nullptr;
  m_nStopAt = kNoStop;
  // A file the decoder would refuse is not made (the temporary file goes with file).
  if (m_bTooLarge || OutMark() > GetMaxFileBytes()) {
    nResult = KMakeError(kResultFileTooLarge);
    return true;
  }
  // Text that is not well-formed UTF-8 goes through the converter as a whole.
  if (m_bSinkRefused) return false;
  // A document with an element left out is not saved (the temporary file goes with file).
  nResult = nBuilt != kResultOk ? nBuilt : KReplaceFileResult(file.Commit());
  return true;
}

void CSVGVectorEncoder::TruncateOut(size_t nMark) {
  if (nMark >= m_nFlushed) {
    m_strOut.resize(nMark - m_nFlushed);
    return;
  }
  m_strOut.clear();
  if (m_pSink) m_pSink->Truncate(nMark);
  m_nFlushed = nMark;
}

void CSVGVectorEncoder::FlushOut(bool bFinal) {
  if (!m_pSink || m_bSinkRefused || (!bFinal && m_strOut.size() < kFlushBytes)) return;
  std::string_view text(m_strOut);
  int nInvalid = KFirstInvalidUtf8Byte(text);
  if (nInvalid == -2 && !bFinal) {
    // The last character is not complete yet: it goes with the next piece.
    size_t nCut = text.size();
    while (nCut > 0 && (static_cast<unsigned char>(text[nCut - 1]) & 0xC0) == 0x80) --nCut;
    text = text.substr(0, nCut > 0 ? nCut - 1 : 0);
    nInvalid = KFirstInvalidUtf8Byte(text);
  }
  if (nInvalid != -1) {
    m_bSinkRefused = true;
    return;
  }
  m_pSink->Write(text.data(), text.size());
  m_nFlushed += text.size();
  m_strOut.erase(0, text.size());
}

int CSVGVectorEncoder::AppendToFile(const char* pszPath, VIVectorObject* pElement) {
  if (!pszPath || !pElement) return KMakeError(kResultBadArgument);
  std::vector<BYTE> old;
  if (KReadWholeFile(pszPath, old, kGzipMaxInflated) != 0) {
    // A file that cannot be read (or is no regular file) is refused; one that does not exist is
    // started.
    struct stat info {};
    if (stat(pszPath, &info) == 0) return KMakeError(kResultFileWriteFailed);
    old.clear();
  }

  m_strOut.Empty();
  m_nFlushed = 0;
  m_bSinkRefused = false;
  m_bTooLarge = false;
  m_strLine.Empty();
  m_nFirstError = 0;
  m_nInline = 0;
  m_nDepth = 0;
  std::string strPrefix, strSuffix;
  if (old.empty()) {
    // A new file starts as a drawing does: the declaration (the text is UTF-8), the document
    // type unless the options leave it out, and a root in the SVG namespace.
    WriteProlog(CString());
    strPrefix = std::string(m_strOut.c_str()) + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">\n";
  } else {
    // The root's closing tag: the last line that holds "</svg>" alone (trailing white space
    // allowed, any case). Offsets are bytes, so LF, CRLF and CR files work alike.
    const std::string text(old.begin(), old.end());
    size_t nLineStart = 0, nFound = std::string::npos, nFoundEnd = 0;
    bool bFirstLine = true, bFoundFirst = false;
    while (nLineStart < text.size()) {
      size_t nEnd = text.find_first_of("\r\n", nLineStart);
      if (nEnd == std::string::npos) nEnd = text.size();
      size_t nNext = nEnd;
      if (nNext < text.size()) nNext += (text[nNext] == '\r' && nNext + 1 < text.size() && text[nNext + 1] == '\n') ? 2 : 1;
      std::string_view line(text.data() + nLineStart, nEnd - nLineStart);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\f' || line.back() == '\v'))
        line.remove_suffix(1);
      if (KCompareNoCase(line, "</svg>") == 0) {
        nFound = nLineStart;
        nFoundEnd = nNext;
        bFoundFirst = bFirstLine;
      }
      bFirstLine = false;
      nLineStart = nNext;
    }
    if (nFound == std::string::npos || bFoundFirst) return KMakeError(kResultBadArgument);
    strPrefix = text.substr(0, nFound);
    strSuffix = text.substr(nFoundEnd);
  }

  m_strOut = strPrefix;
  m_scope.clear();
  try {
    WriteElement(pElement);
  } catch (const CKException& e) {
    NoteError(e.GetErrorCode());
  }
  m_nDepth = 0;
  m_strOut += "</svg>\n";
  m_strOut += strSuffix;
  if (m_nFirstError != 0) return m_nFirstError;
  return KReplaceFile(pszPath, m_strOut.data(), m_strOut.size());
}

// CSVGVectorEncoder - Document
// ============================================================================================

int CSVGVectorEncoder::BuildDocument(VIVectorObject* pRoot, const CString& strName) {
  m_strOut.Empty();
  m_nFlushed = 0;
  m_bSinkRefused = false;
  m_bTooLarge = false;
  m_strLine.Empty();
  m_nFirstError = 0;
  m_nInline = 0;
  m_nDepth = 0;

  WriteProlog(strName);
  EncodeTree(pRoot);
  return m_nFirstError;
}

void CSVGVectorEncoder::WriteProlog(const CString& strName) {
  WriteXmlDeclaration(strName);
  if (m_pOptions && !m_pOptions->GetOmitDocType()) {
    m_strOut += "<!DOCTYPE svg PUBLIC \"";
    m_strOut += KLoadString(kIdsSvg10PublicId);
    m_strOut += "\"\n\t\"";
    m_strOut += KLoadString(kIdsSvg10SystemId);
    m_strOut += "\">\n";
  }
}

int CSVGVectorEncoder::SetOutputEncoding(const CString& strName) {
  m_pConverter.reset();
  m_strEncodingName = strName;
  // Without a name the text is UTF-8, which a declaration without encoding means.
  m_pConverter.reset(CCharsetConverter::OpenCharsetConverter(strName.IsEmpty() ? "UTF-8" : strName.c_str()));
  return m_pConverter ? kResultOk : KMakeError(kResultBadArgument);
}

void CSVGVectorEncoder::WriteXmlDeclaration(const CString& strName) {
  m_strOut += "<?xml version=\"1.0\"";
  if (!strName.IsEmpty()) {
    m_strOut += " encoding=\"";
    m_strOut += KEscapeXmlAttribute(strName);
    m_strOut += '"';
  }
  m_strOut += "?>\n";
}

void CSVGVectorEncoder::EncodeTree(VIVectorObject* pRoot) {
  m_nDepth = 0;
  m_scope.clear();
  WriteElement(pRoot);
  m_nDepth = 0;
}

void CSVGVectorEncoder::NoteError(int nCode) {
  if (m_nFirstError == 0) m_nFirstError = nCode != 0 ? nCode : KMakeError(kResultFailed);
}

// CSVGVectorEncoder - Elements
// ============================================================================================

// An element that raises is left out whole, so the text stays well formed; the failure is
// reported when the write ends.
template <class TStep>
bool CSVGVectorEncoder::RunElementStep(SOpenElement& element, TStep step) {
  int nError = 0;
  try {
    step();
  } catch (const CKException& e) {
    nError = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    nError = KMakeError(kResultOutOfMemory);
  } catch (const std::exception&) {
    nError = KMakeError(kResultFailed);
  } catch (const KelmErrorCode& nCode) {
    // Element code may throw a bare code.
    nError = nCode;
  }
  if (nError == 0) return true;
  NoteError(nError);
  TruncateOut(element.nOutMark);
  m_strLine = element.strLine;
  m_nDepth = element.nDepth;
  m_nInline = element.nInline;
  m_scope.resize(std::min(m_scope.size(), element.nScopeMark));
  return false;
}

void CSVGVectorEncoder::WriteElement(VIVectorObject* pObject) {
  std::vector<SOpenElement> open;
  VIVectorObject* pNext = pObject;
  for (;;) {
    FlushOut(false);
    if (OutMark() > m_nStopAt) {
      m_bTooLarge = true;
      return;
    }
    if (pNext) {
      SOpenElement element;
      element.object = pNext;
      element.nOutMark = OutMark();
      element.strLine = m_strLine;
      element.nDepth = m_nDepth;
      element.nInline = m_nInline;
      element.nScopeMark = m_scope.size();
      bool bOpen = false;
      if (RunElementStep(element, [&] { bOpen = OpenElement(element); }) && bOpen)
        open.push_back(std::move(element));
      pNext = nullptr;
    }
    if (open.empty()) return;
    SOpenElement& top = open.back();
    if (top.nNext < top.nChildren) {
      TComPtr<VIVectorObject> child;
      if (!RunElementStep(top, [&] { top.object->GetChildAt(child, top.nNext++); })) {
        open.pop_back();
        continue;
      }
      // The list holds the child while it is written.
      pNext = child.Get();
      continue;
    }
    RunElementStep(top, [&] { CloseElement(top); });
    open.pop_back();
  }
}

bool CSVGVectorEncoder::SetElementMode(int nType) {
  switch (nType) {
    case kTypeA: case kTypeAltGlyph: case kTypeAnimate: case kTypeClipPath: case kTypeDefs:
    case kTypeDesc: case kTypeFeDiffuseLighting: case kTypeFeMerge: case kTypeFeSpecularLighting:
    case kTypeFilter: case kTypeG: case kTypeLinearGradient: case kTypeMask: case kTypePattern:
    case kTypeRadialGradient: case kTypeScript: case kTypeSvg: case kTypeSwitch: case kTypeSymbol:
    case kTypeText: case kTypeTextPath: case kTypeTitle: case kTypeTspan:
      m_nElementMode = 2;
      return true;
    case kTypeAnimateTransform:
      m_nElementMode = 11;
      return false;
    default:
      return false;
  }
}

bool CSVGVectorEncoder::OpenElement(SOpenElement& element) {
  if (TComPtr<VIVectorObject> polygon = KSymmetricShapeAsPolygon(element.object.Get())) element.object = polygon;
  VIVectorObject* pObject = element.object.Get();
  if (!pObject) return false;
  const int nType = pObject->GetTypeId();
  const bool bKeepEndTag = SetElementMode(nType);

  // Node kinds that are not elements.
  switch (nType) {
    case kTypeSourceText: {
      CString strText;
      bool bCData = false;
      if (!KGetSourceText(pObject, strText, bCData)) return false;
      // A carriage return cannot stand in a CDATA section (a reader makes it a line feed), and
      // on its own between two sections it would be read as blank text and dropped: such a
      // text is written escaped, as plain character data.
      if (bCData && strText.find('\r') == std::string::npos)
        WriteText(KMakeCDataSection(strText));
      else
        WriteText(KEscapeXmlText(strText));
      return false;
    }
    case kTypeComment: {
      CString strText;
      KGetCommentText(pObject, strText);
      WriteIndent();
      WriteRaw("<!--" + KGuardCommentText(strText) + "-->");
      if (!m_nInline) WriteRaw("\n");
      return false;
    }
    case kTypeProcessingInstruction: {
      CString strText;
      KGetInstructionText(pObject, strText);
      if (strText.IsEmpty()) return false;  // "<??>" is no instruction
      WriteIndent();
      WriteRaw("<?" + KGuardInstructionText(strText) + "?>");
      if (!m_nInline) WriteRaw("\n");
      return false;
    }
    case kTypeDocumentType:
      return false;
    default:
      break;
  }

  CString strTag;
  if (nType == kTypeStub) {
    if (!KGetStubTagName(pObject, strTag)) return false;
  } else if (nType != kTypeSvgDocument) {
    const char* pszTag = GetElementName(nType);
    // The editor's internal objects have no tag and never stand in a document.
    if (!pszTag || pszTag[0] == '#') return false;
    strTag = pszTag;
  }

  const int nChildren = pObject->GetChildCount();
  // An element holding text is written on one line: white space added between its children
  // would become part of the text. So is a text (or a part of one written alone) that holds only
  // elements: spaces between its tspans would separate their words.
  bool bMixed = nType == kTypeText || nType == kTypeTspan || nType == kTypeTextPath;
  for (int i = 0; i < nChildren && !bMixed; ++i) {
    TComPtr<VIVectorObject> child;
    pObject->GetChildAt(child, i);
    bMixed = child && child->GetTypeId() == kTypeSourceText;
  }

  m_strLine = "<" + strTag;
  CEntryList attributes, styles;
  attributes.reserve(16);
  const CEncodeOptions& options = m_pOptions ? *m_pOptions : DefaultOptions();
  CollectProperties(pObject, nType, attributes, styles, options.GetUseCSS());

  // The outermost svg stays flush left; every other element indents one unit deeper.
  const bool bRaised = nType != kTypeSvgDocument && !(nType == kTypeSvg && m_nDepth == 0);
  if (bRaised) ++m_nDepth;
  m_names.clear();
  for (const SEntry& entry : attributes) {
    if (entry.nId == kAttrStyle) WriteStyleAttribute(styles, entry.property.Get());
    else WriteAttribute(entry.property.Get());
  }
  if (nType != kTypeSvgDocument) DeclareNamespaces(nType == kTypeSvg);

  element.strTag = strTag;
  element.nChildren = nChildren;
  element.bMixed = bMixed;
  element.bRaised = bRaised;
  if (nType == kTypeSvgDocument) {
    m_strLine.Empty();
    element.bDocument = true;
    return nChildren > 0;
  }

  if (nChildren > 0 || bKeepEndTag) {
    m_strLine += ">";
    WriteIndent();
    AppendTaking(m_strOut, m_strLine);
    if (!m_nInline && !bMixed) WriteRaw("\n");
    if (bMixed) ++m_nInline;
    if (nChildren > 0) return true;
    CloseElement(element);
    return false;
  }
  m_strLine += "/>";
  WriteIndent();
  AppendTaking(m_strOut, m_strLine);
  if (!m_nInline) WriteRaw("\n");
  if (bRaised && m_nDepth > 0) --m_nDepth;
  m_scope.resize(element.nScopeMark);
  return false;
}

void CSVGVectorEncoder::CloseElement(SOpenElement& element) {
  if (element.bDocument) return;
  if (element.bMixed) --m_nInline;
  if (!element.bMixed) WriteIndent();
  WriteRaw("</" + element.strTag + ">");
  if (!m_nInline) WriteRaw("\n");
  if (element.bRaised && m_nDepth > 0) --m_nDepth;
  m_strLine.Empty();
  m_scope.resize(std::min(m_scope.size(), element.nScopeMark));
}

// CSVGVectorEncoder - Properties
// ============================================================================================

void CSVGVectorEncoder::CollectProperties(VIVectorObject* pObject, int nType, CEntryList& attributes,
                                          CEntryList& styles, int nMode) {
  // An attribute is written once: a later property of the same id (a style declaration after
  // the attribute) takes the earlier one's place. Stub attributes carry their own names.
  auto AddAttribute = [&attributes](const SEntry& entry, bool bFront) {
    if (entry.nId != kAttrStub) {
      for (SEntry& existing : attributes)
        if (existing.nId == entry.nId) {
          existing.property = entry.property;
          return;
        }
    }
    attributes.insert(bFront ? attributes.begin() : attributes.end(), entry);
  };
  bool bStyleMet = false;
  bool bShorthandMet = false;
  // Unknown attributes are told apart by name and text through a set, so that an element of
  // many of them is not compared with each of the others.
  std::unordered_set<std::string> stubsMet;
  // The attribute list, then the declarations of the style attribute; properties that only
  // animations added are not the document's.
  for (int nKind : {0, 1}) {
    const int nCount = pObject->GetPropertyCount(nKind);
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorProperty> property = pObject->GetPropertyAt(i, nKind);
      if (!property) continue;
      const int nId = property->GetId();
      // A style declaration of an SVG property the schema has no id for, kept by its name.
      bool bKeptByName = false, bShorthand = nId == kAttrMarker;
      if (nId == kAttrStub) {
        TComPtr<VIVectorStubValue> stub = KQueryPropertyValue<VIVectorStubValue>(property.Get());
        TComPtr<VIVectorName> name = KQueryPropertyValue<VIVectorName>(property.Get());
        if (stub && name) {
          if (!stubsMet.insert(std::string(name->GetName()) + '\0' + std::string(stub->GetText())).second) continue;
          bKeptByName = nKind == kPropertyKindStyle && IsPropertyKeptByName(name->GetName());
          bShorthand = bKeptByName && IsShorthandKeptByName(name->GetName());
        } else if (IsDuplicateProperty(attributes, styles, property.Get())) {
          continue;
        }
      } else if (IsDuplicateProperty(attributes, styles, property.Get())) {
        continue;
      }
      const bool bCss = bKeptByName || IsStyleProperty(nType, nId);
      const SEntry entry{nId, property};
      if (nId == kAttrStyle && !StyleText(property.Get()).IsEmpty()) {
        // A style attribute kept as text is written in every mode, with any declarations after it.
        AddAttribute(entry, false);
        bStyleMet = true;
        continue;
      }
      // The marker and font shorthands have no attribute form: read from a style, they go back
      // into the style in every mode (one read as an attribute, which other readers ignore,
      // stays one). Where the mode makes declarations attributes, those that follow a shorthand
      // in the element's style go with it, so that which of them wins stays as it was.
      if (bCss && nKind == kPropertyKindStyle && (bShorthand || bShorthandMet)) {
        bShorthandMet = nMode == CEncodeOptions::kUseXml;
        styles.push_back(entry);
        continue;
      }
      if (nMode == CEncodeOptions::kUseXml || nMode == CEncodeOptions::kUseCss) {
        if (bCss) {
          if (nMode == CEncodeOptions::kUseCss) styles.push_back(entry);
          else if (nId != kAttrStyle) AddAttribute(entry, false);
        } else if (nId == kAttrStyle) {
          if (nMode == CEncodeOptions::kUseCss) AddAttribute(entry, false);
        } else {
          AddAttribute(entry, nId == kAttrId);
        }
      } else {
        if (bStyleMet && bCss) {
          styles.push_back(entry);
        } else if (nId == kAttrStyle) {
          if (nMode == CEncodeOptions::kUseXmlAndCss) {
            AddAttribute(entry, false);
            bStyleMet = true;
          }
        } else {
          AddAttribute(entry, nId == kAttrId);
        }
      }
    }
  }
  if (!styles.empty() &&
      std::none_of(attributes.begin(), attributes.end(), [](const SEntry& e) { return e.nId == kAttrStyle; }))
    attributes.push_back(SEntry{kAttrStyle, TComPtr<VIVectorProperty>()});
}

bool CSVGVectorEncoder::IsDuplicateProperty(const CEntryList& attributes, const CEntryList& styles,
                                            VIVectorProperty* pProperty) {
  if (!pProperty) return false;
  const int nId = pProperty->GetId();
  auto Holds = [&](const CEntryList& list) {
    for (const SEntry& entry : list)
      if (entry.nId == nId && entry.property && IsSameValue(entry.property.Get(), pProperty)) return true;
    return false;
  };
  return Holds(attributes) || (!attributes.empty() && Holds(styles));
}

bool CSVGVectorEncoder::IsSameValue(VIVectorProperty* pA, VIVectorProperty* pB) {
  TComPtr<VIVectorValue> a, b;
  pA->GetValue(a);
  pB->GetValue(b);
  if (!a || !b) return false;
  return a->GetValueType() == b->GetValueType() && a->Compare(b.Get()) == 0;
}

bool CSVGVectorEncoder::EncodeValue(VIVectorProperty* pProperty, bool bStyle, CString& out, bool& bAllowsBreak) {
  TComPtr<VIVectorValue> value;
  pProperty->GetValue(value);
  if (!value) return false;
  const int nId = pProperty->GetId();
  std::unique_ptr<VVectorValueEncoder> encoder = MakeEncoder(nId, value.Get());
  if (!encoder) return false;
  const CEncodeOptions& options = m_pOptions ? *m_pOptions : DefaultOptions();
  encoder->SetValue(value.Get());
  encoder->SetOptions(&options);
  encoder->SetIndentLevel(m_nDepth);
  encoder->SetTransformValues(m_nElementMode == 11 && (bStyle || IsAnimateTransformValue(nId)));
  // The value is encoded onto the end of out and escaped there: a value of hundreds of
  // megabytes (path data) is not copied on its way.
  const size_t nStart = out.size();
  const int nResult = encoder->Encode(out);
  bAllowsBreak = encoder->AllowsLineBreak();
  const bool bKeepLineLayout = encoder->LaysOutLines();
  encoder->Reset();
  if (nResult != kResultOk) {
    out.resize(nStart);
    return false;
  }
  if (value->GetValueType() == kStubValueType) return true;  // the whole attribute, escaped by its encoder
  if (nId == kAttrId) {
    CString strId(out.substr(nStart));
    if (EscapeUri(strId) != kResultOk) {
      out.resize(nStart);
      return false;
    }
    out.replace(nStart, std::string::npos, strId);
  }
  KEscapeXmlAttributeFrom(out, nStart, bKeepLineLayout);
  return true;
}

void CSVGVectorEncoder::WriteAttribute(VIVectorProperty* pProperty) {
  if (!pProperty) return;
  TComPtr<VIVectorValue> value;
  pProperty->GetValue(value);
  if (!value) return;
  const bool bStub = value->GetValueType() == kStubValueType;
  const char* pszName = GetAttributeName(pProperty->GetId());
  if (!bStub && (!pszName || pszName[0] == '#')) return;

  CString strPrefix(" ");
  CString strText;
  bool bAllowsBreak = true;
  if (!bStub) {
    strText = pszName;
    strText += "=\"";
  }
  if (!EncodeValue(pProperty, false, strText, bAllowsBreak)) return;
  if (!bStub) strText += '"';
  if (strText.IsEmpty()) return;
  m_names.push_back(bStub ? CString(strText.substr(0, strText.find('=')).c_str()) : CString(pszName));

  const int nColBreak = ColBreak();
  if (nColBreak > 0) {
    // A value longer than a line ends its line.
    const int nLastLf = LastLineFeed(strText);
    if (strText.GetLength() - (nLastLf + 1) > nColBreak) {
      strText += "\n";
      strText += std::string(static_cast<size_t>(m_nDepth + 1), '\t');
      TrimBlanks(strPrefix);
      TrimBlanks(strText);
    }
    // The line breaks in front of an attribute that would pass the column.
    // The length of the line's last row without its leading white space.
    const int nLineLf = LastLineFeed(m_strLine);
    size_t nTail = nLineLf >= 0 ? static_cast<size_t>(nLineLf) : 0;
    while (nTail < m_strLine.size() && IsLineSpace(m_strLine[nTail])) ++nTail;
    const int nTailLength = static_cast<int>(m_strLine.size() - nTail);
    if (nTailLength + strPrefix.GetLength() + strText.GetLength() >= nColBreak && bAllowsBreak) {
      m_strLine += "\n";
      m_strLine += GetIndentString(m_nDepth + 1);
      strPrefix.erase(0, strPrefix.find_first_not_of(' ') == std::string::npos ? strPrefix.size()
                                                                              : strPrefix.find_first_not_of(' '));
    }
  }
  m_strLine += strPrefix;
  AppendTaking(m_strLine, strText);
}

bool CSVGVectorEncoder::WriteStyleProperty(VIVectorProperty* pProperty, CString& out) {
  if (!pProperty) return false;
  TComPtr<VIVectorValue> value;
  pProperty->GetValue(value);
  if (!value) return false;
  const bool bStub = value->GetValueType() == kStubValueType;
  const char* pszName = GetAttributeName(pProperty->GetId());
  if (!bStub && (!pszName || pszName[0] == '#')) return false;
  CString strText;
  if (bStub) {
    // A property kept as text: its name and its text as read (escaped here, the encoder's
    // name="text" form being an attribute's).
    TComPtr<VIVectorName> name = KQueryPropertyValue<VIVectorName>(pProperty);
    TComPtr<VIVectorStubValue> text = KQueryPropertyValue<VIVectorStubValue>(pProperty);
    if (!name || !text || name->GetName().IsEmpty()) return false;
    strText = name->GetName() + ":" + KEscapeXmlAttribute(text->GetText());
  } else {
    CString strValue;
    bool bAllowsBreak = true;
    if (!EncodeValue(pProperty, true, strValue, bAllowsBreak)) return false;
    strText = CString(pszName) + ":" + strValue;
  }
  strText += ';';
  out += strText;
  return true;
}

// The value stays on one line: white space inside it would become part of a style kept as text
// when the file is read again. The attribute as a whole may start a new line.
void CSVGVectorEncoder::WriteStyleAttribute(const CEntryList& styles, VIVectorProperty* pOwnStyle) {
  CString strValue = KEscapeXmlAttribute(StyleText(pOwnStyle));
  while (!strValue.IsEmpty() && (strValue.back() == ';' || strValue.back() == ' ')) strValue.pop_back();
  if (!strValue.IsEmpty() && !styles.empty()) strValue += ';';
  for (const SEntry& entry : styles) WriteStyleProperty(entry.property.Get(), strValue);
  while (!strValue.IsEmpty() && strValue.back() == ';') strValue.pop_back();
  if (strValue.IsEmpty()) return;
  const int nColBreak = ColBreak();
  if (nColBreak > 0 && 2 * m_strLine.GetLength() + kStyleText >= nColBreak) {
    m_strLine += "\n";
    m_strLine += GetIndentString(m_nDepth + 1);
  }
  m_strLine += " style=\"";
  m_strLine += strValue;
  m_strLine += '"';
}

CString CSVGVectorEncoder::StyleText(VIVectorProperty* pStyle) {
  if (!pStyle) return CString();
  TComPtr<VIVectorStubValue> stub = KQueryPropertyValue<VIVectorStubValue>(pStyle);
  if (stub) return stub->GetText();
  TComPtr<VIVectorStringValue> text = KQueryPropertyValue<VIVectorStringValue>(pStyle);
  return text ? text->GetString() : CString();
}

void CSVGVectorEncoder::DeclareNamespaces(bool bSvg) {
  static const char kSvgNamespace[] = "http://www.w3.org/2000/svg";
  static const char kXLinkNamespace[] = "http://www.w3.org/1999/xlink";
  auto PrefixOf = [](const CString& strName) {
    const size_t nColon = strName.find(':');
    return nColon == std::string::npos ? CString() : CString(strName.substr(0, nColon).c_str());
  };
  // The element's own declarations first: they are in scope for its names.
  for (const CString& strName : m_names) {
    if (strName == "xmlns") m_scope.push_back(CString());
    else if (PrefixOf(strName) == "xmlns") m_scope.push_back(CString(strName.substr(6).c_str()));
  }
  auto InScope = [this](const CString& strPrefix) {
    return std::find(m_scope.begin(), m_scope.end(), strPrefix) != m_scope.end();
  };
  auto Declare = [this](const CString& strPrefix, const char* pszUri) {
    m_strLine += " xmlns";
    if (!strPrefix.IsEmpty()) m_strLine += ":" + strPrefix;
    m_strLine += "=\"";
    m_strLine += pszUri;
    m_strLine += '"';
    m_scope.push_back(strPrefix);
  };
  // An svg element outside any default namespace (a drawing made in the editor, or one read
  // without declarations) puts itself and its content in the SVG namespace.
  if (bSvg && !InScope(CString())) Declare(CString(), kSvgNamespace);
  for (const CString& strName : m_names)
    if (PrefixOf(strName) == "xlink" && !InScope("xlink")) Declare("xlink", kXLinkNamespace);
}

// CSVGVectorEncoder - Output
// ============================================================================================

void CSVGVectorEncoder::WriteText(const CString& strText) { m_strOut += strText; }

void CSVGVectorEncoder::WriteRaw(const CString& strText) { m_strOut += strText; }

void CSVGVectorEncoder::WriteIndent() {
  if (!m_nInline) m_strOut += GetIndentString(m_nDepth);
}

CString CSVGVectorEncoder::GetIndentString(int nDepth) const {
  return (m_pOptions ? *m_pOptions : DefaultOptions()).GetIndentString(nDepth);
}

int CSVGVectorEncoder::ColBreak() const { return (m_pOptions ? *m_pOptions : DefaultOptions()).GetColBreak(); }
