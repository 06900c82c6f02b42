#pragma once
// The caption under which comments, processing instructions and character data are listed:
// the start of the text on one line.

#include "platform/CString.h"

// At most the first 64 characters, "\r\n" as one line break, each tab, LF, CR and FF shown as
// a bullet, and more than 32 characters cut to 29 and "...". Characters are UTF-8 sequences,
// never split. An empty result gives the text of strEmpty.
CString KMakeNodeCaption(const CString& strText, const CString& strEmpty);
