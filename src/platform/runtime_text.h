// String functions over UTF-16 text. Positions are 1-based and count UTF-16
// units, as the program's rules count characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

// The first n units (all of s when n >= its length). n < 0 raises error 5.
std::u16string Left(std::u16string_view s, int64_t n);
// The last n units. n < 0 raises error 5.
std::u16string Right(std::u16string_view s, int64_t n);
// length units from 1-based start (to the end when length < 0 is omitted).
// start < 1 raises error 5; a start past the end gives "".
std::u16string Mid(std::u16string_view s, int64_t start);
std::u16string Mid(std::u16string_view s, int64_t start, int64_t length);
// 1-based position of find in s from start, 0 when absent. An empty find
// answers start (when start is within s, else 0). start < 1 raises error 5.
int32_t InStr(std::u16string_view s, std::u16string_view find);
int32_t InStr(int64_t start, std::u16string_view s, std::u16string_view find);
// 1-based position of the last occurrence, 0 when absent.
int32_t InStrRev(std::u16string_view s, std::u16string_view find);
int32_t Len(std::u16string_view s);

// Trimming removes the half-width space only.
std::u16string Trim(std::u16string_view s);
std::u16string LTrim(std::u16string_view s);
std::u16string RTrim(std::u16string_view s);
// Trim as a view of s, without a copy.
std::u16string_view TrimView(std::u16string_view s);
// Trims half-width and ideographic (U+3000) blanks alike.
std::u16string TrimBlanks(std::u16string_view s);
// Upper-cases ASCII letters only.
std::u16string UCase(std::u16string_view s);
// The narrow (half-width) form of typed text: full-width ASCII to ASCII, the
// ideographic space to a blank, full-width katakana and their punctuation to
// half-width (a voiced kana becomes two characters). Others stay.
std::u16string Narrow(std::u16string_view s);
std::u16string Space(int64_t n);

// UTF-8 at the edges (command line, terminal output, test messages).
std::string ToUtf8(std::u16string_view s);
std::u16string FromUtf8(std::string_view s);

}  // namespace sayanami
