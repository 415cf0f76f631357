#include "files/field_reader.h"

#include <charconv>
#include <system_error>

#include "files/text_file.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {
bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
}  // namespace

FieldReader FieldReader::FromFile(std::u16string_view path) {
  return FieldReader(ReadTextFile(path));
}

std::u16string FieldReader::ReadText() { return std::u16string(ReadField()); }

std::u16string_view FieldReader::ReadField() {
  if (AtEnd()) {
    const int32_t last = LastLine();
    RaiseFileFault(last == 0 ? FileFault::Empty : FileFault::EndsEarly, last);
  }
  const std::u16string_view text = text_;
  const size_t n = text.size();
  while (pos_ < n && (text[pos_] == u' ' || text[pos_] == u'\t')) ++pos_;
  fieldLine_ = line_;

  if (pos_ < n && text[pos_] == u'"') {
    size_t close = text.find(u'"', pos_ + 1);
    if (close == std::u16string_view::npos) close = n;
    start_ = pos_ + 1;
    length_ = close - start_;
    // Line ends inside the quotes belong to the field, and count as lines.
    for (size_t k = start_; k < close; ++k)
      if (text[k] == u'\n' || (text[k] == u'\r' && (k + 1 >= close || text[k + 1] != u'\n')))
        ++line_;
    wholeField_ = close < n;
    pos_ = close < n ? close + 1 : n;
    while (pos_ < n && text[pos_] != u',' && !IsLineEnd(text[pos_])) ++pos_;
  } else {
    start_ = pos_;
    while (pos_ < n && text[pos_] != u',' && !IsLineEnd(text[pos_])) ++pos_;
    // Trailing blanks go, then trailing tabs.
    length_ = pos_ - start_;
    while (length_ > 0 && text[start_ + length_ - 1] == u' ') --length_;
    while (length_ > 0 && text[start_ + length_ - 1] == u'\t') --length_;
    wholeField_ = pos_ < n;
  }

  // Consume the delimiter: a comma, or one line end.
  endedLine_ = pos_ >= n;
  if (pos_ < n) {
    if (text[pos_] == u',') {
      ++pos_;
    } else {
      if (text[pos_] == u'\r' && pos_ + 1 < n && text[pos_ + 1] == u'\n') ++pos_;
      ++pos_;
      ++line_;
      endedLine_ = true;
    }
  }
  return LastField();
}

double FieldReader::ReadNumber() {
  ReadField();
  return LastFieldNumber();
}

int16_t FieldReader::ReadInt16() {
  ReadField();
  return LastFieldInt16();
}

int32_t FieldReader::ReadInt32() {
  ReadField();
  return LastFieldInt32();
}

double FieldReader::LastFieldNumber() const {
  const std::u16string_view field = LastField();
  if (TrimView(field).empty()) return 0;
  try {
    return TextToNumber(field);
  } catch (const RuntimeError& e) {
    RaiseFieldFault(e.number() == kErrOverflow ? FileFault::OutOfRange : FileFault::NotANumber);
  }
}

namespace {

// A number taken to a whole number of a width: one that does not fit is a
// fault of the field.
template <class Int>
Int WholeNumberOfField(const FieldReader& in, double v, Int (*convert)(double)) {
  try {
    return convert(v);
  } catch (const RuntimeError&) {
    in.RaiseFieldFault(FileFault::OutOfRange);
  }
}

}  // namespace

int16_t FieldReader::LastFieldInt16() const {
  return WholeNumberOfField(*this, LastFieldNumber(), &ToInt16);
}

int32_t FieldReader::LastFieldInt32() const {
  return WholeNumberOfField(*this, LastFieldNumber(), &ToInt32);
}

bool FieldReader::OnlyEmptyFieldsLeft() const {
  for (size_t k = pos_; k < text_.size(); ++k) {
    const char16_t c = text_[k];
    if (c != u' ' && c != u'\t' && c != u',' && c != u'\x1A' && !IsLineEnd(c)) return false;
  }
  return true;
}

int32_t FieldReader::LastLine() const {
  size_t end = text_.size();
  while (end > 0 && IsLineEnd(text_[end - 1])) --end;
  if (end == 0) return 0;
  int32_t line = 1;
  for (size_t k = 0; k < end; ++k)
    if (text_[k] == u'\n' || (text_[k] == u'\r' && (k + 1 >= end || text_[k + 1] != u'\n'))) ++line;
  return line;
}

void FieldReader::RaiseFieldFault(FileFault fault) const {
  RaiseFileFault(fault, fieldLine_, TrimView(LastField()));
}

double TextToNumber(std::u16string_view text) {
  const std::u16string_view t = TrimView(text);
  size_t i = 0;
  const size_t n = t.size();
  auto digit = [&](size_t k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
  if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
  size_t digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < n && t[i] == u'.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) RaiseError(kErrTypeMismatch);
  if (i < n && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    if (!digit(i)) RaiseError(kErrTypeMismatch);
    while (digit(i)) ++i;
  }
  if (i != n) RaiseError(kErrTypeMismatch);
  // The text is a number in C syntax but for a "D" exponent: read it so
  // directly. Val takes what this does not read whole (a value out of the
  // double range, a very long text) and gives the same number otherwise.
  char ascii[64];
  if (n <= sizeof ascii) {
    for (size_t k = 0; k < n; ++k) {
      const char c = static_cast<char>(t[k]);
      ascii[k] = c == 'E' || c == 'D' || c == 'd' ? 'e' : c;
    }
    const char* first = ascii;
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, ascii + n, value);
    if (ec == std::errc() && end == ascii + n) return value;
  }
  return Val(t);
}

}  // namespace sayanami
