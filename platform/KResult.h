#pragma once
// Result codes of the whole program (KelmErrorCode) and the exception that carries one.
// This is the only place the numbers appear.

#include <exception>

enum KelmErrorCode : int {
  kResultOk = 0,
  kResultCancelled = 100,
  kResultBadArgument = 101,       // bad argument, index out of range, not found, missing interface
  kResultOutOfMemory = 102,       // out of memory, or a container is full
  kResultFormatUnknown = 103,     // the format of a file could not be determined
  kResultXmlInitFailed = 104,     // the XML parser could not be initialised
  kResultMissingInput = 106,      // a required input image is missing
  kResultFailed = 110,            // operation failed
  kResultFileWriteFailed = 118,   // a file could not be created or written
  kResultFileTooLarge = 119,      // the writer: the text would be larger than a file the decoder reads
  kResultEmptyFile = 201,         // a file to be read is empty
  kResultAccessDenied = 201,      // the writer: creating or writing a file was refused
  kResultXmlParseErrors = 202,    // the XML text had errors; a decoder threw something unexpected
  kResultFileException = 203,     // a file error reached an entry point while writing a stream
  kResultZeroSizedFile = 207,     // an opened file has size 0
  kResultPathNotFound = 210,      // a folder of a path does not exist, or the path has no root
  kResultFileNotFound = 211,      // a file to be read does not exist or cannot be opened
  kResultNoDecoder = 213,         // a file format that no decoder here reads
  kResultDecoderFailure = 571,    // decoder failure (also: unsupported SVG version)
  kResultElementNotAllowed = 572, // element not allowed under its parent or failing its check
  kResultMalformedValue = 573,    // malformed attribute value or text
  kResultUnknownElement = 574,    // element without an element class, or with an unknown name
  kResultNoValueClass = 575,      // no value class for a value type
  kResultTextNotAllowed = 576,    // non-blank text where no text is allowed
  kResultRootNotSvg = 577,        // the document root is not an svg element
  kResultMissingAttribute = 579,  // a required attribute is missing
  kResultUnresolvedReference = 580,
  kResultNotHandled = 650,        // an operation that this implementation does not handle
};

// Every failure passes through here; put a breakpoint on it to find where an error started.
inline int KMakeError(int code) { return code; }

class CKException : public std::exception {
 public:
  explicit CKException(int code) : m_nCode(code) {}
  int GetErrorCode() const { return m_nCode; }
  const char* what() const noexcept override;

 private:
  int m_nCode;
};
