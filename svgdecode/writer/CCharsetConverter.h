#pragma once
// The output character set of the writer: an ICU converter opened by name that converts wide
// text chunk by chunk straight into an archive. Characters the set cannot hold are handled by
// the from-Unicode callback chosen with SetFromUnicodeCallback.

#include "platform/CString.h"

class CArchive;
struct UConverter;

class CCharsetConverter {
 public:
  // Callback modes for characters the set lacks.
  enum : int {
    kSkip = 0,        // dropped
    kStop = 1,        // the conversion stops with an error
    kSubstitute = 2,  // the set's substitution character (also any unknown mode)
    kXmlHex = 3,      // "&#xE9;"
    kXmlDecimal = 4,  // "&#233;"
  };

  ~CCharsetConverter();
  CCharsetConverter(const CCharsetConverter&) = delete;
  CCharsetConverter& operator=(const CCharsetConverter&) = delete;

  // A converter for the named set (ICU's names and aliases: "UTF-8", "US-ASCII", "ISO-8859-1",
  // ...), or ICU's default converter for null. Null when ICU does not know the name.
  static CCharsetConverter* OpenCharsetConverter(const char* pszName);

  void Close();
  // ICU's status code (0 or a warning below 0 on success).
  int SetFromUnicodeCallback(int nMode);
  // Converts nLength characters (a complete text: no state carries to the next call) and
  // writes the bytes to the archive in chunks of at most 1024 bytes. kResultOk, or
  // kResultFailed when ICU reports an error (what was converted before it is written); archive
  // failures raise as the archive raises them. pnBytes receives the number of bytes written.
  int WriteConverted(CArchive& archive, const char16_t* pText, int nLength, long* pnBytes = nullptr);

  // ICU's canonical name of the open set, or empty.
  CString GetName() const;

  // Start-up marks ICU in use; CleanupIcu releases ICU's global data once, at exit, after every
  // converter is closed. CleanupIcu answers whether it released anything.
  static int MarkIcuInUse();
  static bool CleanupIcu();

 private:
  explicit CCharsetConverter(UConverter* pConverter) : m_pConverter(pConverter) {}

  UConverter* m_pConverter;  // owned
};
