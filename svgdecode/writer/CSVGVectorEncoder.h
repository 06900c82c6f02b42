#pragma once
// Writes an object-model tree as SVG text: the XML declaration, the DOCTYPE line and the tree
// below a root, laid out under the encode options. The whole text goes through one output
// converter, the one the declaration names (UTF-8 when the profile value Debug\OutputEncoding
// names none). Text is built in memory and reaches the archive only at the end; a file written
// in UTF-8 takes the text as it is built, in pieces, into the temporary file that replaces the
// target only when the whole document was written. A failed save leaves nothing half written.
//
// A file is never written larger than the decoder reads (CXercesSAXDecoder::kMaxFileBytes; for
// a compressed file, its inflated text): such a document is refused with kResultFileTooLarge
// and the file stays as it was, so that no save replaces a drawing with one that cannot be
// opened again.
//
// Results: kResultOk; kResultBadArgument for a null root or a character set ICU cannot open;
// kResultFailed when the conversion fails; kResultFileException when the archive fails;
// kResultFileWriteFailed or kResultAccessDenied when a file cannot be written;
// kResultFileTooLarge for a file over the limit; for an element that raised an exception, its
// code (the element is left out whole, the rest is written).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"

class CArchive;
class CCharsetConverter;
class CReplacementFile;
class CEncodeOptions;
class VIVectorObject;
class VIVectorProperty;

class CSVGVectorEncoder {
 public:
  // pOptions may be null (no DOCTYPE line, the record's own values otherwise); not owned.
  explicit CSVGVectorEncoder(const CEncodeOptions* pOptions);
  virtual ~CSVGVectorEncoder();
  CSVGVectorEncoder(const CSVGVectorEncoder&) = delete;
  CSVGVectorEncoder& operator=(const CSVGVectorEncoder&) = delete;

  // Replaces the file with the document's text; the old file stays when anything fails.
  int EncodeToFile(const char* pszPath, VIVectorObject* pRoot);
  // As EncodeToFile, gzip-compressed (.svgz, .svg.gz).
  int EncodeToGzipFile(const char* pszPath, VIVectorObject* pRoot);
  // EncodeToGzipFile for a compressed name (KIsCompressedSvgName), else EncodeToFile.
  int SaveToFile(const char* pszPath, VIVectorObject* pRoot);
  // Writes the document's text into a storing archive.
  int EncodeToArchive(CArchive& archive, VIVectorObject* pRoot);
  // The largest text a file write keeps: the decoder's limit. Tests lower it with
  // SetMaxFileBytes to show a refused save without writing hundreds of megabytes; 0 restores it.
  static size_t GetMaxFileBytes();
  static void SetMaxFileBytes(size_t nBytes);
  // Adds the element to a library file, in front of its closing root tag ("</svg>" alone on a
  // line, any case); an empty or missing file becomes a new library with a 500 x 500 root.
  // kResultBadArgument when the file has no such line (or it is the first one), the file then
  // unchanged.
  int AppendToFile(const char* pszPath, VIVectorObject* pElement);

 private:
  struct SEntry {
    int nId;
    TComPtr<VIVectorProperty> property;  // null for the style attribute made up of the declarations
  };
  using CEntryList = std::vector<SEntry>;
  // An element whose start tag is written and whose children are being written; also what
  // to restore when the element fails.
  struct SOpenElement {
    TComPtr<VIVectorObject> object;
    CString strTag;
    int nChildren = 0;
    int nNext = 0;  // the next child to write
    bool bDocument = false;
    bool bMixed = false;   // holds text: written on one line
    bool bRaised = false;  // raised the depth
    size_t nOutMark = 0;
    CString strLine;
    int nDepth = 0;
    int nInline = 0;
    size_t nScopeMark = 0;  // the namespace prefixes declared before the element
  };

  // The document's bytes in the output character set: text views the writer's own text or, when
  // it had to be converted, converted. Returns the set-up's or the conversion's result; nBuilt
  // is the build's (the code of an element that failed and was left out).
  // bFile: the text is for a file, and a build past the file limit stops (kResultFileTooLarge).
  int EncodeBytes(VIVectorObject* pRoot, std::vector<unsigned char>& converted, std::string_view& text,
                  int& nBuilt, bool bFile = false);
  int BuildDocument(VIVectorObject* pRoot, const CString& strEncodingName);
  // Writes the UTF-8 document straight into the replacement of the file as it is built. False
  // when it cannot (another character set, a file that cannot be made, text that is not well
  // formed UTF-8): the caller then writes it as a whole; otherwise nResult is the save's result.
  bool StreamToFile(const char* pszPath, VIVectorObject* pRoot, int& nResult);
  // The position in the whole text where the next byte goes.
  size_t OutMark() const { return m_nFlushed + m_strOut.size(); }
  // Drops the text after the mark, in the file too when it was passed on already.
  void TruncateOut(size_t nMark);
  // Passes the text built so far on to the file once there is enough of it; bFinal passes all.
  void FlushOut(bool bFinal);
  int SetOutputEncoding(const CString& strName);
  void WriteXmlDeclaration(const CString& strName);
  // The XML declaration and, unless the options omit it, the document type line.
  void WriteProlog(const CString& strName);
  void EncodeTree(VIVectorObject* pRoot);
  // Writes the element and its subtree with a stack of open elements, not one call per level.
  void WriteElement(VIVectorObject* pObject);
  // Writes what comes before the children; true when the element stays open for them.
  bool OpenElement(SOpenElement& element);
  void CloseElement(SOpenElement& element);
  // Runs a step of one element; a failure drops what the element wrote and is noted.
  template <class TStep>
  bool RunElementStep(SOpenElement& element, TStep step);
  bool SetElementMode(int nType);
  void CollectProperties(VIVectorObject* pObject, int nType, CEntryList& attributes, CEntryList& styles,
                         int nMode);
  static bool IsDuplicateProperty(const CEntryList& attributes, const CEntryList& styles,
                                  VIVectorProperty* pProperty);
  static bool IsSameValue(VIVectorProperty* pA, VIVectorProperty* pB);
  void WriteAttribute(VIVectorProperty* pProperty);
  // The declarations, after the text of the element's own style attribute when it was kept as
  // text.
  void WriteStyleAttribute(const CEntryList& styles, VIVectorProperty* pOwnStyle);
  // The text a style property holds when it was kept unread; empty otherwise.
  static CString StyleText(VIVectorProperty* pStyle);
  bool WriteStyleProperty(VIVectorProperty* pProperty, CString& out);
  // The encoded value of a property (escaped for an attribute); false when it is left out.
  bool EncodeValue(VIVectorProperty* pProperty, bool bStyle, CString& strValue, bool& bAllowsBreak);
  // Adds the declaration of the XLink namespace to an element with an "xlink:" name when no
  // written element in scope declares the prefix (a tree made in the editor declares nothing),
  // and of the SVG namespace as the default to an svg element when no default is in scope.
  void DeclareNamespaces(bool bSvg);
  void WriteText(const CString& strText);
  void WriteRaw(const CString& strText);
  void WriteIndent();
  CString GetIndentString(int nDepth) const;
  int ColBreak() const;
  void NoteError(int nCode);

  const CEncodeOptions* m_pOptions;  // not owned
  int m_nDepth = 0;
  CString m_strLine;
  int m_nElementMode = 0;
  std::unique_ptr<CCharsetConverter> m_pConverter;
  CString m_strEncodingName;
  CString m_strOut;  // the text from m_nFlushed on
  size_t m_nFlushed = 0;  // bytes passed on to m_pSink
  CReplacementFile* m_pSink = nullptr;  // takes the text while it is built; not owned
  bool m_bSinkRefused = false;  // the text was not well-formed UTF-8: nothing more is passed on
  int m_nInline = 0;  // inside an element that holds text: nothing may add white space
  int m_nFirstError = 0;
  // The build stops once the text passes this many bytes (a file that would be refused).
  size_t m_nStopAt = static_cast<size_t>(-1);  // none
  bool m_bTooLarge = false;
  std::vector<CString> m_names;   // names of the attributes written on the open start tag
  std::vector<CString> m_scope;   // prefixes declared by the open elements ("" the default)
};

// True for names ending in ".svgz" or ".svg.gz" (any case).
bool KIsCompressedSvgName(const char* pszPath);
