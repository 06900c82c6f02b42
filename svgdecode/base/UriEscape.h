#pragma once
// White space in URI references: the check, and escaping to and from "%hh"; the local file
// that a file reference names.

#include "platform/CString.h"

// True when the text is not empty and holds none of space, LF, CR, FF and tab.
bool CheckUriText(const CString& text);

// Replaces each "%hh" (two hexadecimal digits) by the byte it names. 0, or 573 with the text
// unchanged when CheckUriText fails, an escape is cut short, its digits are not hexadecimal or
// it names the byte 0.
int UnescapeUri(CString& text);

// Replaces each space, LF, CR, FF and tab by "%" and two lower-case hexadecimal digits.
// 0, or 573 for an empty text.
int EscapeUri(CString& text);

// The URI reference that names a local file: the path with "%", "#", "?" and every byte that
// cannot stand in a URI reference (controls, space, DEL and " < > \ ^ ` { | }) written as "%hh"
// (upper-case digits; bytes above 127 stay, as an IRI keeps them), so KFilePathFromUri gives
// the path back. A
// relative path whose first segment holds ":" starts with "./" (it would read as a scheme).
CString KUriFromFilePath(const CString& strPath);

// The local file a URI reference names: the text itself, or the path of a file: URL (no host or
// "localhost"), with its "%hh" escapes replaced. 0, or 573 for another scheme (http:, data:, …),
// another host, an empty path or a malformed escape. A relative path stays relative.
int KFilePathFromUri(const CString& strUri, CString& strPath);

// The path by which a document in strFolder names the file strPath (both absolute): relative to
// the folder when the file lies in or below it, else strPath as it is. An empty folder (a
// document not saved yet) or a relative strPath keeps strPath.
CString KPathFromFolder(const CString& strPath, const CString& strFolder);
