#pragma once
// Long attribute values (path data and point lists of millions of numbers) taken out of a
// document's bytes before the XML parser reads them. The parser would hold such a value twice
// as UTF-16 (its scan buffer, grown by doubling, and the attribute's copy), four to six times
// the file's bytes. The filter sits between the file and the parser: a value of at least
// nMinLength bytes of plain ASCII (no '&', no '<') is kept here as UTF-8, normalised as the
// parser would (tab, CR, LF and CR LF each one space), and the parser reads a short
// placeholder in its place. The placeholder keeps the value's line breaks, so lines stay
// right; columns after it on its last line are mended by AdjustColumn.
//
// Only UTF-8 documents are filtered (no byte-order mark of UTF-16 or UTF-32, an encoding
// declaration of UTF-8 or none), since the placeholder is written in UTF-8; from a document
// type declaration with an internal subset on, the bytes pass unchanged, since the subset may
// declare entities and attribute types. Anything the filter does not take reaches the parser
// byte for byte.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CLongValueFilter {
 public:
  static constexpr size_t kDefaultMinLength = size_t(1) << 16;

  // read fills up to n bytes of the document and answers how many; 0 at its end. nBytes, the
  // document's length when known (0 when not), bounds a long value: its room is taken at once,
  // and only the pages its text reaches are ever touched, where growing by doubling would
  // copy it and hold up to three times its length.
  explicit CLongValueFilter(std::function<size_t(unsigned char*, size_t)> read, size_t nBytes = 0,
                            size_t nMinLength = kDefaultMinLength);

  // Up to nMax bytes of the filtered document; 0 at its end.
  size_t Read(unsigned char* pFill, size_t nMax);

  // When the parser's value is a placeholder of this filter, the next one in document order,
  // moves the value it stands for into strOut and answers true.
  bool Take(std::u16string_view value, CString& strOut);

  // A position the parser gives (1-based line and column) as it is in the document's own
  // bytes: columns after a placeholder on its last line grow by what the placeholder left out.
  int AdjustColumn(int nLine, int nColumn) const;

  // Values taken out so far, for tests.
  size_t GetCount() const { return m_values.size(); }

 private:
  enum class EState { kStart, kText, kMarkup, kBang, kComment, kCData, kDeclaration, kPI, kTag,
                      kValue, kOff };
  struct SMend {
    int nLine;    // the parser's line where the placeholder ends
    int nColumn;  // the parser's column after its last character
    int nDelta;   // what the document's columns add from there on
  };

  void Fill();
  // Whether the document's first bytes say UTF-8 (declared, or by default).
  static bool IsUtf8(std::string_view head);
  void Scan(const unsigned char* p, size_t n);
  void Emit(std::string_view bytes);
  void EndValue();

  std::function<size_t(unsigned char*, size_t)> m_read;
  size_t m_nBytes;
  size_t m_nMinLength;
  size_t m_nRead = 0;  // bytes read so far
  bool m_bEnd = false;
  std::unique_ptr<unsigned char[]> m_block;  // what read gives (kBlock bytes, left unwritten)
  EState m_state = EState::kStart;
  std::string m_out;        // filtered bytes not handed out yet
  size_t m_nOutPos = 0;
  std::string m_markup;     // what follows '<' until the kind of markup is known
  int m_nEndRun = 0;        // closing characters of a comment, CDATA section or PI matched
  char m_quote = 0;         // of the value or declaration literal being read
  std::string m_value;      // raw bytes of the value being read
  bool m_bPlainValue = true;  // m_value may still be taken out
  std::string m_key;        // what placeholders start with (a random key per document)
  std::vector<CString> m_values;
  size_t m_nTaken = 0;
  std::vector<SMend> m_mends;
  // Position of the next byte handed to the parser, as the parser counts it.
  int m_nLine = 1;
  int m_nColumn = 1;
  bool m_bAfterCR = false;
};
