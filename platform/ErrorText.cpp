/*
 * Translates result codes into sentences for the user and into short texts for exceptions.
 * KGetErrorText searches a fixed table and makes up a numbered text for codes it lacks, so it has
 * an answer for any int. The what() method is separate and does not consult the table.
 */
#include "platform/ErrorText.h"

#include <cstdio>

#include "platform/KResult.h"

namespace {

struct SErrorText {
  int nCode;
  const char* pszText;
};

// Searched from the top, so if a code were listed twice the first entry would win. The order is
// otherwise free, and a new code needs just one more line.
constexpr SErrorText kErrorTexts[] = {
    {kResultOk, "The operation completed successfully."},
    {kResultCancelled, "The operation was cancelled."},
    {kResultBadArgument, "An argument was not valid, or the item was not found."},
    {kResultOutOfMemory, "There is not enough memory to complete the operation."},
    {kResultFormatUnknown, "The file format could not be determined."},
    {kResultXmlInitFailed, "The XML parser could not be initialised."},
    {kResultFailed, "The operation failed."},
    {kResultFileWriteFailed, "The file could not be written."},
    {kResultFileTooLarge, "The document was not written: it would be larger than the largest file that can be opened."},
    // 201 is an empty file to a reader and a refused write to the writer.
    {kResultEmptyFile, "The file is empty, or access to it was denied."},
    {kResultXmlParseErrors, "The document contains XML errors."},
    {kResultFileException, "The document could not be written: a file error occurred."},
    {kResultZeroSizedFile, "The file has a size of zero bytes."},
    {kResultPathNotFound, "A folder of the path does not exist."},
    {kResultFileNotFound, "The file does not exist or cannot be opened."},
    {kResultNoDecoder, "Files of this format cannot be read."},
    {kResultDecoderFailure, "The document could not be decoded."},
    {kResultElementNotAllowed, "An element is not allowed here."},
    {kResultMalformedValue, "An attribute value is malformed."},
    {kResultUnknownElement, "An element is unknown."},
    {kResultNoValueClass, "A value has no value class."},
    {kResultTextNotAllowed, "Text is not allowed here."},
    {kResultRootNotSvg, "The document root is not an SVG element."},
    {kResultMissingAttribute, "A required attribute is missing."},
    {kResultUnresolvedReference, "A reference could not be resolved."},
    {kResultNotHandled, "The operation is not handled."},
};

}  // namespace

std::string KGetErrorText(int code) {
  for (const SErrorText& e : kErrorTexts)
    if (e.nCode == code) return e.pszText;
  // Large enough for any int: the longest result, "Error -2147483648.", takes 18 characters and a
  // terminator.
  char buf[64];
  std::snprintf(buf, sizeof buf, "Error %d.", code);
  return buf;
}

// Returns string literals, so the pointer stays valid after the exception is gone and nothing here
// can throw. Codes without a case share the general text; passing the code to KGetErrorText gives
// the detailed one.
const char* CKException::what() const noexcept {
  // A static text per code keeps what() free of allocation after the first call for a code.
  switch (m_nCode) {
    case kResultOutOfMemory: return "out of memory";
    case kResultBadArgument: return "bad argument";
    default: return "Sorvale error";
  }
}
