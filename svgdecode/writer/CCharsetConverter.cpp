/*
 * Converts UTF-16 text to the bytes of a named charset with an ICU converter and sends them to an
 * archive in chunks. The object owns its converter until Close; after that, writing and setting
 * the callback fail and the name is empty. A separate file-wide flag decides whether ICU's global
 * data is released.
 */
#include "svgdecode/writer/CCharsetConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/uclean.h>

#include "platform/CArchive.h"
#include "platform/KResult.h"

namespace {

bool s_bIcuInUse = false;

// Bytes converted per chunk before they go to the archive.
constexpr int kChunkBytes = 1024;

}  // namespace

CCharsetConverter::~CCharsetConverter() { Close(); }

CCharsetConverter* CCharsetConverter::OpenCharsetConverter(const char* pszName) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* pConverter = ucnv_open(pszName, &status);
  if (U_FAILURE(status) || !pConverter) {
    if (pConverter) ucnv_close(pConverter);
    return nullptr;
  }
  return new CCharsetConverter(pConverter);
}

void CCharsetConverter::Close() {
  if (m_pConverter) ucnv_close(m_pConverter);
  // Null makes a second Close, such as the destructor's, do nothing.
  m_pConverter = nullptr;
}

int CCharsetConverter::SetFromUnicodeCallback(int nMode) {
  if (!m_pConverter) return U_ILLEGAL_ARGUMENT_ERROR;
  UConverterFromUCallback pCallback = UCNV_FROM_U_CALLBACK_SUBSTITUTE;
  const void* pContext = nullptr;
  switch (nMode) {
    case kSkip: pCallback = UCNV_FROM_U_CALLBACK_SKIP; break;
    case kStop: pCallback = UCNV_FROM_U_CALLBACK_STOP; break;
    case kXmlHex:
      pCallback = UCNV_FROM_U_CALLBACK_ESCAPE;
      pContext = UCNV_ESCAPE_XML_HEX;
      break;
    case kXmlDecimal:
      pCallback = UCNV_FROM_U_CALLBACK_ESCAPE;
      pContext = UCNV_ESCAPE_XML_DEC;
      break;
    default: break;
  }
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(m_pConverter, pCallback, pContext, nullptr, nullptr, &status);
  return status;
}

int CCharsetConverter::WriteConverted(CArchive& archive, const char16_t* pText, int nLength, long* pnBytes) {
  if (pnBytes) *pnBytes = 0;
  if (!m_pConverter) return KMakeError(kResultFailed);
  if (!pText || nLength <= 0) return kResultOk;
  // Drops state left by an earlier call, so each text is converted from a fresh start.
  ucnv_resetFromUnicode(m_pConverter);
  const UChar* pSource = reinterpret_cast<const UChar*>(pText);
  const UChar* pSourceEnd = pSource + nLength;
  char buffer[kChunkBytes];
  long nTotal = 0;
  UErrorCode status;
  do {
    char* pTarget = buffer;
    // ICU functions return at once when handed a failure code, and the overflow that repeats this
    // loop counts as one.
    status = U_ZERO_ERROR;
    // pSource moves forward, so each pass resumes where the last stopped: 2500 bytes of output go
    // out as 1024, 1024 and 452. Flush is true, so a surrogate pair must not be split between two
    // calls.
    ucnv_fromUnicode(m_pConverter, &pTarget, buffer + kChunkBytes, &pSource, pSourceEnd, nullptr, true,
                     &status);
    const long nChunk = pTarget - buffer;
    if (nChunk > 0) archive.Write(buffer, static_cast<UINT>(nChunk));
    nTotal += nChunk;
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  // Set on failure too, because earlier chunks are already in the archive.
  if (pnBytes) *pnBytes = nTotal;
  return U_FAILURE(status) ? KMakeError(kResultFailed) : kResultOk;
}

CString CCharsetConverter::GetName() const {
  if (!m_pConverter) return CString();
  UErrorCode status = U_ZERO_ERROR;
  const char* pszName = ucnv_getName(m_pConverter, &status);
  return U_SUCCESS(status) && pszName ? CString(pszName) : CString();
}

int CCharsetConverter::MarkIcuInUse() {
  s_bIcuInUse = true;
  return 0;
}

bool CCharsetConverter::CleanupIcu() {
  if (!s_bIcuInUse) return false;
  // ICU requires its open objects, converters included, to be closed before this call.
  u_cleanup();
  s_bIcuInUse = false;
  return true;
}
