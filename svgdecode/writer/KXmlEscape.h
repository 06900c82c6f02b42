#pragma once
// Escaping that keeps written XML well formed, on UTF-8 text.

#include "platform/CString.h"

// Character data: "&" and "<" become references, and ">" too where it would close "]]>".
// Quotes and other ">" stay as they are.
CString KEscapeXmlText(const CString& strText);
// Attribute values between double quotes: "&", "<" and the double quote.
CString KEscapeXmlAttribute(const CString& strText);
// A CDATA section holding the text; a "]]>" inside is split over two sections.
CString KMakeCDataSection(const CString& strText);
// Comment text that cannot end the comment early: "--" gets a blank between its dashes and a
// final "-" is followed by a blank.
CString KGuardCommentText(const CString& strText);
// Processing-instruction text that cannot end the instruction early ("?>" becomes "? >").
CString KGuardInstructionText(const CString& strText);
