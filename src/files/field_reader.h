// The field reader shared by all data files: the file is one stream of
// fields. A field ends at a comma or a line end (CR LF, CR or LF); blanks and
// tabs before it are skipped; a field that begins with a double quote runs to
// the next double quote and may hold commas and line ends (the quotes are not
// part of it, and what follows the closing quote up to the next comma or line
// end is skipped); an unquoted field loses its trailing blanks.
//
// What is wrong with a file is raised as a FileReadError (model/error_report.h)
// that names the line: reading past the last field (EndsEarly at the file's
// last line), a number field that holds no number (NotANumber) or one that
// does not fit (OutOfRange).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/error_report.h"

namespace sayanami {

class FieldReader {
 public:
  explicit FieldReader(std::u16string text) : text_(std::move(text)) {}

  // Reads the whole file as ReadTextFile does; a missing file raises error 53.
  static FieldReader FromFile(std::u16string_view path);

  // True when no field is left.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // True when no field that holds anything is left: only blanks, tabs,
  // commas, line ends and end-of-file marks (Ctrl+Z) follow.
  bool OnlyEmptyFieldsLeft() const;

  std::u16string ReadText();
  // As ReadText, a view of the field in the reader's text (valid while the
  // reader lives): no copy for a field that is only looked at.
  std::u16string_view ReadField();
  // A number field: 0 when it is empty or blank, else the number it holds as
  // a whole.
  double ReadNumber();
  // The same taken to a whole number (halves to even) that fits the width.
  int16_t ReadInt16();
  int32_t ReadInt32();
  // The last field read, taken as those take it.
  double LastFieldNumber() const;
  int16_t LastFieldInt16() const;
  int32_t LastFieldInt32() const;

  // The last field read, the line it began on (1 for the first line) and
  // whether it was the last field of its line.
  std::u16string_view LastField() const {
    return std::u16string_view(text_).substr(start_, length_);
  }
  int32_t FieldLine() const { return fieldLine_; }
  bool FieldEndedLine() const { return endedLine_; }
  // Whether the last field read is known to be whole: a comma or a line end
  // followed it, or it was quoted and its closing quote was read. One that
  // ran into the end of the file otherwise may have been cut there.
  bool LastFieldWhole() const { return wholeField_; }
  // The last line of the file that holds more than line ends: where a file
  // cut short ends. 0 for a file without any.
  int32_t LastLine() const;

  // Raises the fault at the last field read, with its line and its text.
  [[noreturn]] void RaiseFieldFault(FileFault fault) const;

 private:
  std::u16string text_;
  size_t pos_ = 0;
  int32_t line_ = 1;
  int32_t fieldLine_ = 0;
  size_t start_ = 0;
  size_t length_ = 0;
  bool endedLine_ = false;
  bool wholeField_ = false;
};

// A text that must be a number as a whole (blanks around it allowed): a
// sign, digits with at most one decimal point, and an optional exponent.
// Anything else, the empty text included, raises error 13 (type mismatch).
double TextToNumber(std::u16string_view text);

}  // namespace sayanami
