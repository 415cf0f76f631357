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
  if (AtEnd()) RaiseError(kErrInputPastEndOfFile);
  const std::u16string_view text = text_;
  const size_t n = text.size();
  while (pos_ < n && (text[pos_] == u' ' || text[pos_] == u'\t')) ++pos_;

  std::u16string_view field;
  if (pos_ < n && text[pos_] == u'"') {
    size_t close = text.find(u'"', pos_ + 1);
    if (close == std::u16string_view::npos) close = n;
    field = text.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < n ? close + 1 : n;
    while (pos_ < n && text[pos_] != u',' && !IsLineEnd(text[pos_])) ++pos_;
  } else {
    size_t start = pos_;
    while (pos_ < n && text[pos_] != u',' && !IsLineEnd(text[pos_])) ++pos_;
    // Trailing blanks go, then trailing tabs.
    field = text.substr(start, pos_ - start);
    while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
    while (!field.empty() && field.back() == u'\t') field.remove_suffix(1);
  }

  // Consume the delimiter: a comma, or one line end.
  if (pos_ < n) {
    if (text[pos_] == u',') {
      ++pos_;
    } else if (text[pos_] == u'\r') {
      ++pos_;
      if (pos_ < n && text[pos_] == u'\n') ++pos_;
    } else if (text[pos_] == u'\n') {
      ++pos_;
    }
  }
  return field;
}

double FieldReader::ReadNumber() { return Val(ReadText()); }
int16_t FieldReader::ReadInt16() { return ToInt16(ReadNumber()); }
int32_t FieldReader::ReadInt32() { return ToInt32(ReadNumber()); }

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
