#include "svgdecode/decode/CLongValueFilter.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

constexpr size_t kBlock = size_t(1) << 16;
// U+E000, a private-use character, opens every placeholder.
constexpr std::string_view kMark = "\xEE\x80\x80";

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes the parser would take into a value unchanged but for white space.
bool IsPlainValueByte(unsigned char c) {
  return (c >= 0x20 && c < 0x7F && c != '&' && c != '<') || c == '\t' || c == '\n' || c == '\r';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return out;
}

// Characters as the parser counts them in a column (UTF-16 units) of UTF-8 bytes.
int CountColumns(std::string_view bytes) {
  int n = 0;
  for (unsigned char c : bytes)
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  return n;
}

// Line breaks as the parser counts them: CR LF is one, as are a lone CR and a lone LF.
enum class EByte { kPairedLF, kBreak, kOther };
EByte ClassifyByte(unsigned char c, bool& bAfterCR) {
  if (c == '\n' && bAfterCR) {
    bAfterCR = false;
    return EByte::kPairedLF;
  }
  bAfterCR = c == '\r';
  return c == '\r' || c == '\n' ? EByte::kBreak : EByte::kOther;
}

}  // namespace

CLongValueFilter::CLongValueFilter(std::function<size_t(unsigned char*, size_t)> read, size_t nBytes,
                                   size_t nMinLength)
    : m_read(std::move(read)), m_nBytes(nBytes), m_nMinLength(std::max<size_t>(nMinLength, 1)) {
  std::random_device random;
  const unsigned long long nKey = (static_cast<unsigned long long>(random()) << 32) ^ random();
  static const char kHex[] = "0123456789abcdef";
  m_key = kMark;
  for (int i = 60; i >= 0; i -= 4) m_key += kHex[(nKey >> i) & 0xF];
  m_key += ':';
}

size_t CLongValueFilter::Read(unsigned char* pFill, size_t nMax) {
  while (m_nOutPos == m_out.size() && !m_bEnd) {
    m_out.clear();
    m_nOutPos = 0;
    Fill();
  }
  const size_t n = std::min(nMax, m_out.size() - m_nOutPos);
  std::memcpy(pFill, m_out.data() + m_nOutPos, n);
  m_nOutPos += n;
  return n;
}

void CLongValueFilter::Fill() {
  if (!m_block) m_block = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  const unsigned char* block = m_block.get();
  size_t n = m_read(m_block.get(), kBlock);
  m_nRead += n;
  if (m_state == EState::kStart) {
    // The encoding is decided on the first bytes, the XML declaration whole where one starts
    // them: reads that give less are put together first.
    auto bDecided = [&] {
      const std::string_view head(reinterpret_cast<const char*>(block), n);
      return n >= kBlock || (n >= 5 && (head.substr(0, 5) != "<?xml" || head.find("?>") != std::string_view::npos)) ||
             (n >= 1 && n < 5 && std::string_view("<?xml").substr(0, n) != head);
    };
    size_t nMore = n;
    while (nMore && !bDecided()) {
      nMore = m_read(m_block.get() + n, kBlock - n);
      n += nMore;
      m_nRead += nMore;
    }
  }
  if (n == 0) {
    m_bEnd = true;
    // A value the document never closes goes to the parser as it was, to be reported there.
    if (m_state == EState::kValue) Emit(m_value);
    m_value.clear();
    return;
  }
  if (m_state == EState::kStart) {
    m_state = EState::kText;
    m_out.reserve(kBlock);
    if (!IsUtf8(std::string_view(reinterpret_cast<const char*>(block), n)))
      m_state = EState::kOff;
  }
  Scan(block, n);
}

bool CLongValueFilter::IsUtf8(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  // Any zero among the first bytes is UTF-16 or UTF-32; anything before the first '<' but
  // white space is another encoding (or no document).
  for (size_t i = 0; i < std::min<size_t>(head.size(), 4); ++i)
    if (head[i] == 0) return false;
  size_t nFirst = 0;
  while (nFirst < head.size() && IsSpace(static_cast<unsigned char>(head[nFirst]))) ++nFirst;
  if (nFirst >= head.size() || head[nFirst] != '<') return false;
  if (head.substr(0, 5) != "<?xml") return true;
  const size_t nEnd = head.find("?>");
  if (nEnd == std::string_view::npos) return false;
  const std::string_view decl = head.substr(0, nEnd);
  const size_t nEncoding = decl.find("encoding");
  if (nEncoding == std::string_view::npos) return true;
  const size_t nOpen = decl.find_first_of("\"'", nEncoding);
  if (nOpen == std::string_view::npos) return false;
  const size_t nClose = decl.find(decl[nOpen], nOpen + 1);
  if (nClose == std::string_view::npos) return false;
  const std::string name = Lower(decl.substr(nOpen + 1, nClose - nOpen - 1));
  // Only UTF-8: a placeholder's mark is written in UTF-8, which a single-byte encoding would
  // read as other characters (or refuse, in ASCII).
  return name == "utf-8" || name == "utf8";
}

void CLongValueFilter::Emit(std::string_view bytes) {
  m_out.append(bytes);
  for (unsigned char c : bytes) {
    const EByte kind = ClassifyByte(c, m_bAfterCR);
    if (kind == EByte::kBreak) {
      ++m_nLine;
      m_nColumn = 1;
    } else if (kind == EByte::kOther && (c & 0xC0) != 0x80) {
      m_nColumn += c >= 0xF0 ? 2 : 1;
    }
  }
}

void CLongValueFilter::Scan(const unsigned char* p, size_t n) {
  const unsigned char* const pEnd = p + n;
  while (p < pEnd) {
    switch (m_state) {
      case EState::kStart:
      case EState::kOff:
        Emit(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(pEnd - p)));
        p = pEnd;
        continue;
      case EState::kText: {
        const void* pLt = std::memchr(p, '<', static_cast<size_t>(pEnd - p));
        const unsigned char* pStop = pLt ? static_cast<const unsigned char*>(pLt) + 1 : pEnd;
        Emit(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(pStop - p)));
        p = pStop;
        if (pLt) m_state = EState::kMarkup;
        continue;
      }
      case EState::kValue: {
        // A run up to the closing quote, or to the first byte that keeps the value in place.
        const unsigned char* q = p;
        if (m_bPlainValue) {
          while (q < pEnd && *q != m_quote && IsPlainValueByte(*q)) ++q;
          const size_t nRun = static_cast<size_t>(q - p);
          if (m_value.size() < m_nMinLength && m_value.size() + nRun >= m_nMinLength && m_nBytes > m_nRead) {
            // At most the rest of the document: what this block holds from p on, and what is unread.
            m_value.reserve(m_value.size() + static_cast<size_t>(pEnd - p) + (m_nBytes - m_nRead));
          }
          m_value.append(reinterpret_cast<const char*>(p), nRun);
          if (q < pEnd && *q != m_quote) {
            m_bPlainValue = false;
            Emit(m_value);
            m_value.clear();
          }
        } else {
          while (q < pEnd && *q != m_quote) ++q;
          Emit(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p)));
        }
        p = q;
        if (p < pEnd && *p == m_quote) {
          EndValue();
          Emit(std::string_view(reinterpret_cast<const char*>(p), 1));
          ++p;
          m_state = EState::kTag;
        }
        continue;
      }
      default:
        break;
    }
    // The markup states go byte by byte; each byte passes unchanged.
    const unsigned char c = *p++;
    Emit(std::string_view(reinterpret_cast<const char*>(&c), 1));
    switch (m_state) {
      case EState::kMarkup:
        m_markup.clear();
        m_nEndRun = 0;
        if (c == '!') {
          m_state = EState::kBang;
        } else if (c == '?') {
          m_state = EState::kPI;
        } else if (c == '"' || c == '\'') {
          m_state = EState::kTag;  // malformed; the parser says so
        } else {
          m_state = c == '>' ? EState::kText : EState::kTag;
        }
        break;
      case EState::kBang:
        m_markup += static_cast<char>(c);
        if (m_markup[0] == '-') {
          if (m_markup.size() == 2) m_state = m_markup == "--" ? EState::kComment : EState::kText;
        } else if (m_markup[0] == '[') {
          if (m_markup.size() == 7) m_state = m_markup == "[CDATA[" ? EState::kCData : EState::kText;
        } else {
          m_quote = 0;
          m_state = c == '>' ? EState::kText : EState::kDeclaration;
        }
        break;
      case EState::kComment:
      case EState::kCData: {
        const unsigned char chRun = m_state == EState::kComment ? '-' : ']';
        if (c == chRun) {
          m_nEndRun = std::min(m_nEndRun + 1, 2);
        } else {
          if (c == '>' && m_nEndRun == 2) m_state = EState::kText;
          m_nEndRun = 0;
        }
        break;
      }
      case EState::kPI:
        if (c == '>' && m_nEndRun == 1) m_state = EState::kText;
        m_nEndRun = c == '?' ? 1 : 0;
        break;
      case EState::kDeclaration:
        if (m_quote) {
          if (c == m_quote) m_quote = 0;
        } else if (c == '"' || c == '\'') {
          m_quote = static_cast<char>(c);
        } else if (c == '[') {
          m_state = EState::kOff;  // an internal subset
        } else if (c == '>') {
          m_state = EState::kText;
        }
        break;
      case EState::kTag:
        if (c == '"' || c == '\'') {
          m_quote = static_cast<char>(c);
          m_value.clear();
          m_bPlainValue = true;
          m_state = EState::kValue;
        } else if (c == '>') {
          m_state = EState::kText;
        }
        break;
      default:
        break;
    }
  }
}

void CLongValueFilter::EndValue() {
  if (!m_bPlainValue) return;
  if (m_value.size() < m_nMinLength) {
    Emit(m_value);
    m_value.clear();
    return;
  }
  // The parser's normalisation: CR LF, CR, LF and tab each become one space.
  const size_t nRaw = m_value.size();
  size_t nTo = 0;
  int nBreaks = 0;
  size_t nTail = 0;  // characters after the last line break
  bool bAfterCR = false;
  for (size_t i = 0; i < nRaw; ++i) {
    const char c = m_value[i];
    const EByte kind = ClassifyByte(static_cast<unsigned char>(c), bAfterCR);
    if (kind == EByte::kPairedLF) continue;
    if (kind == EByte::kBreak) {
      ++nBreaks;
      nTail = 0;
      m_value[nTo++] = ' ';
      continue;
    }
    m_value[nTo++] = c == '\t' ? ' ' : c;
    ++nTail;
  }
  m_value.resize(nTo);
  std::string placeholder = m_key + std::to_string(m_values.size());
  const int nPlaceholderColumns = CountColumns(placeholder);
  placeholder.append(static_cast<size_t>(nBreaks), '\n');
  Emit(placeholder);
  const size_t nDelta = nBreaks ? nTail : nRaw - static_cast<size_t>(nPlaceholderColumns);
  m_mends.push_back({m_nLine, m_nColumn, static_cast<int>(std::min<size_t>(nDelta, 0x3FFFFFFF))});
  m_values.push_back(CString(std::move(m_value)));
  m_value = std::string();
}

bool CLongValueFilter::Take(std::u16string_view value, CString& strOut) {
  // The key as the parser hands it over: U+E000, then ASCII.
  if (value.size() <= m_key.size() - 2 || value[0] != 0xE000) return false;
  size_t i = 1;
  for (size_t k = kMark.size(); k < m_key.size(); ++k, ++i)
    if (value[i] != static_cast<unsigned char>(m_key[k])) return false;
  size_t nIndex = 0;
  const size_t nDigits = i;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9' && i - nDigits < 12; ++i)
    nIndex = nIndex * 10 + (value[i] - u'0');
  if (i == nDigits) return false;
  for (; i < value.size(); ++i)
    if (value[i] != u' ') return false;
  if (nIndex != m_nTaken || nIndex >= m_values.size()) return false;
  strOut = std::move(m_values[nIndex]);
  m_values[nIndex] = CString();
  ++m_nTaken;
  return true;
}

int CLongValueFilter::AdjustColumn(int nLine, int nColumn) const {
  auto it = std::lower_bound(m_mends.begin(), m_mends.end(), nLine,
                             [](const SMend& mend, int n) { return mend.nLine < n; });
  long long nAdjusted = nColumn;
  for (; it != m_mends.end() && it->nLine == nLine && it->nColumn <= nColumn; ++it) nAdjusted += it->nDelta;
  return static_cast<int>(std::min<long long>(nAdjusted, 0x7FFFFFFF));
}
