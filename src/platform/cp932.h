// The one conversion between the program's UTF-16 text and code page 932,
// in which every file is read and written and display widths are counted.
#pragma once

#include <string>
#include <string_view>

#include "platform/errors.h"

namespace sayanami {

// Bytes of one UTF-16 unit in code page 932: 1 or 2, 0 when it has no form
// there (surrogates included).
int Cp932CharWidth(char16_t c);
bool IsCp932Encodable(std::u16string_view text);

// The characters of text that code page 932 has no form for, each once, in
// the order they first occur; a surrogate pair is one character. Empty when
// a file can hold the whole text.
std::u16string Cp932Unmappable(std::u16string_view text);

// The characters of a typed text that no document line should hold: those
// Cp932Unmappable finds, and the control characters U+0000 to U+001F and
// U+007F, which no key types and no cell shows (a paste brings them: a line
// break, a tab). Each once, in the order they first occur.
std::u16string UnsavableCharacters(std::u16string_view text);

// The characters as a message names them: one blank between two of them; a
// character that shows nothing to tell it by, by its code ("U+000B",
// "U+00A0", "U+FEFF"): a control character, a blank other than U+0020, a
// line or paragraph separator, a zero-width or formatting character.
std::u16string ListedCharacters(std::u16string_view characters);

// The text as a file in code page 932 gives it back: a character that the
// code page holds only as a look-alike is replaced by the one read back
// (¥ \, 〜 ～, − －, ‖ ∥, — ―, ¢ ￠, £ ￡, ¬ ￢, ‾ ~). Characters without a
// form stay as they are.
std::u16string Cp932ReadBack(std::u16string_view text);

// Raised by a write that meets characters without a form in code page 932:
// the file is not written, and the caller names the characters.
class UnmappableTextError : public RuntimeError {
 public:
  explicit UnmappableTextError(std::u16string characters);
  // Each character once, in the order met.
  const std::u16string& characters() const { return characters_; }

 private:
  std::u16string characters_;
};

// Display width: the byte count of the text in code page 932. A character
// without a form there counts 1.
int Cp932ByteWidth(std::u16string_view text);

// Encodes text. A character without a form in code page 932 raises
// UnmappableTextError naming every such character of the text.
std::string EncodeCp932(std::u16string_view text);
// Appends the bytes of text to out. A character without a form is appended
// as "?" and added to `unmappable` (once), so that the caller, which must
// refuse the whole, can say which characters it met.
void AppendCp932(std::string& out, std::u16string_view text, std::u16string& unmappable);

// Decodes bytes; an invalid or incomplete byte sequence yields U+FFFD for its
// lead byte and decoding goes on with the next byte.
std::u16string DecodeCp932(std::string_view bytes);

}  // namespace sayanami
