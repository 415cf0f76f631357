#include "files/field_reader.h"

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

std::u16string FieldReader::ReadText() {
  if (AtEnd()) RaiseError(kErrInputPastEndOfFile);
  const size_t n = text_.size();
  while (pos_ < n && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;

  std::u16string field;
  if (pos_ < n && text_[pos_] == u'"') {
    size_t close = text_.find(u'"', pos_ + 1);
    if (close == std::u16string::npos) close = n;
    field = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < n ? close + 1 : n;
    while (pos_ < n && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
  } else {
    size_t start = pos_;
    while (pos_ < n && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
    field = RTrim(std::u16string_view(text_).substr(start, pos_ - start));
    while (!field.empty() && field.back() == u'\t') field.pop_back();
  }

  // Consume the delimiter: a comma, or one line end.
  if (pos_ < n) {
    if (text_[pos_] == u',') {
      ++pos_;
    } else if (text_[pos_] == u'\r') {
      ++pos_;
      if (pos_ < n && text_[pos_] == u'\n') ++pos_;
    } else if (text_[pos_] == u'\n') {
      ++pos_;
    }
  }
  return field;
}

double FieldReader::ReadNumber() { return Val(ReadText()); }
int16_t FieldReader::ReadInt16() { return ToInt16(ReadNumber()); }
int32_t FieldReader::ReadInt32() { return ToInt32(ReadNumber()); }

double TextToNumber(std::u16string_view text) {
  std::u16string t = Trim(text);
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
  return Val(t);
}

}  // namespace sayanami
