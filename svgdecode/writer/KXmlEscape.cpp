/*
 * Rewrites text so that it can stand in a given place of an XML document: character data,
 * attribute values, CDATA, comments and instructions. The attribute functions share one byte table
 * and one appending loop, and differ in whether tabs and line feeds are escaped. Escaping must
 * happen once per text, since a second pass would turn "&amp;" into "&amp;amp;".
 */
#include "svgdecode/writer/KXmlEscape.h"

CString KEscapeXmlText(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    const char c = strText[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      // Looks back in the input, not the output: "a]]>b" becomes "a]]&gt;b", while the ">" of
      // "a>b" stays.
      out += "&lt;";
    } else if (c == '>' && i >= 2 && strText[i - 1] == ']' && strText[i - 2] == ']') {
      out += "&gt;";
    } else if (c == '\r') {
      out += "&#13;";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Which bytes an attribute value escapes: 1 in every value, 2 only outside laid-out lines.
struct SAttributeEscapes {
  unsigned char aKinds[256] = {};
  constexpr SAttributeEscapes() {
    aKinds[static_cast<unsigned char>('&')] = aKinds[static_cast<unsigned char>('<')] = 1;
    aKinds[static_cast<unsigned char>('"')] = aKinds[static_cast<unsigned char>('\r')] = 1;
    aKinds[static_cast<unsigned char>('\n')] = aKinds[static_cast<unsigned char>('\t')] = 2;
  }
};
constexpr SAttributeEscapes kAttributeEscapes;

}  // namespace

void KAppendEscapedXmlAttribute(CString& out, std::string_view text, bool bKeepLineLayout) {
  // The highest kind to escape: 1 leaves tabs and line feeds alone, 2 takes them too.
  const unsigned char nEscaped = bKeepLineLayout ? 1 : 2;
  size_t nRun = 0;  // start of the run not yet appended
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char nKind = kAttributeEscapes.aKinds[static_cast<unsigned char>(text[i])];
    if (nKind == 0 || nKind > nEscaped) continue;
    // Flushes the unescaped bytes before this one; the next run starts after it.
    out.append(text.data() + nRun, i - nRun);
    nRun = i + 1;
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      // Only a tab gets here, the one remaining byte with a nonzero kind.
      default: out += "&#9;"; break;
    }
  }
  out.append(text.data() + nRun, text.size() - nRun);
}

void KEscapeXmlAttributeFrom(CString& out, size_t nStart, bool bKeepLineLayout) {
  const unsigned char nEscaped = bKeepLineLayout ? 1 : 2;
  size_t i = nStart;
  while (i < out.size()) {
    const unsigned char nKind = kAttributeEscapes.aKinds[static_cast<unsigned char>(out[i])];
    if (nKind != 0 && nKind <= nEscaped) break;
    ++i;
  }
  if (i >= out.size()) return;
  // The tail is copied before the cut, because out is both source and destination; the clean part
  // before i stays in place.
  const CString strRest(out.substr(i));
  out.resize(i);
  KAppendEscapedXmlAttribute(out, strRest, bKeepLineLayout);
}

CString KEscapeXmlAttribute(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  KAppendEscapedXmlAttribute(out, strText, false);
  return out;
}

CString KEscapeXmlLaidOutAttribute(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  KAppendEscapedXmlAttribute(out, strText, true);
  return out;
}

CString KMakeCDataSection(const CString& strText) {
  CString out("<![CDATA[");
  size_t nStart = 0;
  // Resuming at the ">" keeps it for the next section: "a]]>b" gives
  // "<![CDATA[a]]]]><![CDATA[>b]]>".
  for (size_t nPos; (nPos = strText.find("]]>", nStart)) != std::string::npos; nStart = nPos + 2) {
    // Close after "]]", reopen before ">".
    out.append(strText, nStart, nPos + 2 - nStart);
    out += "]]><![CDATA[";
  }
  out.append(strText, nStart, std::string::npos);
  out += "]]>";
  return out;
}

CString KGuardCommentText(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  for (const char c : strText) {
    // Compares with the output's last character, so runs of dashes are separated throughout: "---"
    // becomes "- - - ", the final blank coming from the check after the loop.
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    out += c;
  }
  if (!out.empty() && out.back() == '-') out += ' ';
  return out;
}

CString KGuardInstructionText(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  for (const char c : strText) {
    if (c == '>' && !out.empty() && out.back() == '?') out += ' ';
    out += c;
  }
  return out;
}
