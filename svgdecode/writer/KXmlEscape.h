#pragma once
// Escaping that keeps written XML well formed, on UTF-8 text.

#include <cstddef>
#include <string_view>

#include "platform/CString.h"

// Character data: "&" and "<" become references, and ">" too where it would close "]]>"; a
// carriage return becomes "&#13;", which a reader would otherwise turn into a line feed.
// Quotes and other ">" stay as they are.
CString KEscapeXmlText(const CString& strText);
// Attribute values between double quotes: "&", "<" and the double quote, and tab, line feed
// and carriage return, which a reader would otherwise turn into blanks.
CString KEscapeXmlAttribute(const CString& strText);
// The same, but tabs and line feeds stay: they are line breaks the writer laid out inside a long
// value whose syntax takes them as separators (path data, points).
CString KEscapeXmlLaidOutAttribute(const CString& strText);
// Either escaping of an attribute value, appended to out (runs that need none are copied whole).
void KAppendEscapedXmlAttribute(CString& out, std::string_view text, bool bKeepLineLayout);
// The same escaping of the value that takes up out from nStart on, in place: out stays as it is
// when the value needs none, so that a long value is not copied.
void KEscapeXmlAttributeFrom(CString& out, size_t nStart, bool bKeepLineLayout);
// A CDATA section holding the text; a "]]>" inside is split over two sections. A reader turns a
// carriage return inside into a line feed: such a text needs KEscapeXmlText instead.
CString KMakeCDataSection(const CString& strText);
// Comment text that cannot end the comment early: "--" gets a blank between its dashes and a
// final "-" is followed by a blank.
CString KGuardCommentText(const CString& strText);
// Processing-instruction text that cannot end the instruction early ("?>" becomes "? >").
CString KGuardInstructionText(const CString& strText);
