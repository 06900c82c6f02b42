#include "svgdecode/writer/KXmlEscape.h"

CString KEscapeXmlText(const CString& strText) {
  CString out;
  out.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    const char c = strText[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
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

CString EscapeAttribute(const CString& strText, bool bKeepLineLayout) {
  CString out;
  out.reserve(strText.size());
  for (const char c : strText) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '"') out += "&quot;";
    else if (c == '\r') out += "&#13;";
    else if (c == '\n' && !bKeepLineLayout) out += "&#10;";
    else if (c == '\t' && !bKeepLineLayout) out += "&#9;";
    else out += c;
  }
  return out;
}

}  // namespace

CString KEscapeXmlAttribute(const CString& strText) { return EscapeAttribute(strText, false); }

CString KEscapeXmlLaidOutAttribute(const CString& strText) { return EscapeAttribute(strText, true); }

CString KMakeCDataSection(const CString& strText) {
  CString out("<![CDATA[");
  size_t nStart = 0;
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
