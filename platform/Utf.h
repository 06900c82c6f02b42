#pragma once
// Conversion between narrow text (UTF-8) and wide text (UTF-16 code units).
// Malformed input never fails: each bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

std::u16string KUtf8ToUtf16(std::string_view text);
std::string KUtf16ToUtf8(std::u16string_view text);
// The UTF-8 form of one code point.
std::string KUtf8Of(char32_t ch);

// The character that starts at i, which moves past it; a malformed sequence gives U+FFFD and
// moves by one byte, an unpaired surrogate gives U+FFFD. i must lie inside the text.
char32_t KUtf8Next(std::string_view text, size_t& i);
char32_t KUtf16Next(std::u16string_view text, size_t& i);

// The number of bytes of the UTF-8 sequence that starts with lead byte c (1 for a stray byte).
int KUtf8SequenceLength(unsigned char c);

// The first byte that breaks UTF-8 (a lead byte no sequence starts with, a continuation byte out
// of place or out of range, which covers overlong forms, surrogates and code points past
// U+10FFFF); -1 when the text is well formed, -2 when only its last sequence is cut short.
int KFirstInvalidUtf8Byte(std::string_view text);

// Text from outside the program (a file name, a line of a list, a value read from a file) made
// safe to quote in a message or on a terminal: control characters (C0, DEL, C1) and the
// characters that reorder text (bidirectional embeddings, overrides and isolates) are written
// as escapes (\t, \n, \r, \xHH, \uHHHH), and each byte that is not part of well-formed UTF-8
// as \xHH; everything else is kept as it is.
std::string KEscapeControls(std::string_view text);
