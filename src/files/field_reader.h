// The field reader shared by all data files: the file is one stream of
// fields. A field ends at a comma or a line end (CR LF, CR or LF); blanks and
// tabs before it are skipped; a field that begins with a double quote runs to
// the next double quote and may hold commas and line ends (the quotes are not
// part of it, and what follows the closing quote up to the next comma or line
// end is skipped); an unquoted field loses its trailing blanks. Reading past
// the last field raises error 62.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

class FieldReader {
 public:
  explicit FieldReader(std::u16string text) : text_(std::move(text)) {}

  // Reads the whole file (code page 932); a missing file raises error 53.
  static FieldReader FromFile(std::u16string_view path);

  // True when no field is left.
  bool AtEnd() const { return pos_ >= text_.size(); }

  std::u16string ReadText();
  // As ReadText, a view of the field in the reader's text (valid while the
  // reader lives): no copy for a field that is only looked at.
  std::u16string_view ReadField();
  // A numeric field: its leading number, 0 when it holds none.
  double ReadNumber();
  // A numeric field taken to a whole number (halves to even); error 6 when
  // it does not fit.
  int16_t ReadInt16();
  int32_t ReadInt32();

 private:
  std::u16string text_;
  size_t pos_ = 0;
};

// A text that must be a number as a whole (blanks around it allowed): a
// sign, digits with at most one decimal point, and an optional exponent.
// Anything else, the empty text included, raises error 13 (type mismatch).
double TextToNumber(std::u16string_view text);

}  // namespace sayanami
