// The one conversion between the program's UTF-16 text and code page 932,
// in which every file is read and written and display widths are counted.
#pragma once

#include <string>
#include <string_view>

namespace sayanami {

// Bytes of one UTF-16 unit in code page 932: 1 or 2, 0 when it has no form
// there (surrogates included).
int Cp932CharWidth(char16_t c);
bool IsCp932Encodable(std::u16string_view text);

// Display width: the byte count of the text in code page 932. A character
// without a form there counts 1, as it is written "?".
int Cp932ByteWidth(std::u16string_view text);

// Encodes text; a character without a form in code page 932 is written "?".
std::string EncodeCp932(std::u16string_view text);
// As EncodeCp932, appending the bytes to out.
void AppendCp932(std::string& out, std::u16string_view text);

// Decodes bytes; an invalid or incomplete byte sequence yields U+FFFD for its
// lead byte and decoding goes on with the next byte.
std::u16string DecodeCp932(std::string_view bytes);

}  // namespace sayanami
