#include "codes/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>

#include "model/app_state.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// Rounds the decimal number 0.digits x 10^pointPos (pointPos digits before the
// point) to `decimals` places, halves away from zero, and writes it grouped.
std::u16string FormatDigits(bool negative, std::string_view digits, int pointPos, int decimals) {
  if (decimals < 0) decimals = 0;
  // The digits kept, covering at least one integer digit and all decimals,
  // with a place in front for a carry out of the first.
  const int lead = pointPos < 1 ? 1 - pointPos : 0;
  const int whole = pointPos < 1 ? 1 : pointPos;
  const size_t keep = static_cast<size_t>(whole) + static_cast<size_t>(decimals);
  std::string local;
  char stack[96];
  char* kept = stack;
  if (keep + 1 > sizeof stack) {
    local.resize(keep + 1);
    kept = local.data();
  }
  kept[0] = '0';
  char* const first = kept + 1;
  for (size_t i = 0; i < keep; ++i) {
    const size_t from = i - static_cast<size_t>(lead);
    first[i] = i < static_cast<size_t>(lead) || from >= digits.size() ? '0' : digits[from];
  }
  const size_t next = keep - static_cast<size_t>(lead);
  if (keep >= static_cast<size_t>(lead) && next < digits.size() && digits[next] >= '5') {
    char* c = first + keep;
    while (c != kept && *(c - 1) == '9') *--c = '0';
    if (c != kept) ++*(c - 1);
  }
  // The whole part without leading zeros ("0" for none), then the decimals.
  const char* w = kept;
  const char* const point = first + whole;
  while (w + 1 < point && *w == '0') ++w;
  bool isZero = w + 1 == point && *w == '0';
  for (const char* c = point; isZero && c != point + decimals; ++c) isZero = *c == '0';

  const size_t wholeCount = static_cast<size_t>(point - w);
  std::u16string out;
  out.reserve(1 + wholeCount + wholeCount / 3 + 1 + static_cast<size_t>(decimals));
  if (negative && !isZero) out += u'-';
  for (size_t i = 0; i < wholeCount; ++i) {
    if (i > 0 && (wholeCount - i) % 3 == 0) out += u',';
    out += static_cast<char16_t>(w[i]);
  }
  if (decimals > 0) {
    out += u'.';
    out.append(point, point + decimals);
  }
  return out;
}

// The point position of 15 significant digits: value = 0.digits x
// 10^PointPosition.
int PointPosition(const SignificantDigits& d) { return d.exponent + 1; }

// The code-page-932 code of a character as a signed 16-bit number: a single
// byte is 0..255, a double-byte character lead * 256 + trail (negative); a
// character without a form answers the code of "?".
int32_t AnsiCode(char16_t c) {
  if (c < 0x80) return c;  // ASCII is its own code there
  if (Cp932CharWidth(c) == 0) return '?';
  std::string bytes = EncodeCp932(std::u16string_view(&c, 1));
  if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 2) {
    int32_t code =
        static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
    return code >= 0x8000 ? code - 0x10000 : code;
  }
  return '?';
}

// Drops leading characters whose code is above that of "9": a kind or code
// prefix in half-width letters or katakana.
void StripPrefix(std::u16string_view& s) {
  size_t n = 0;
  while (n < s.size() && AnsiCode(s[n]) > u'9') ++n;
  s.remove_prefix(n);
}

}  // namespace

FixedPoint ToFixedPoint(double value) {
  // Beyond this the scaled value no longer fits 64 bits.
  if (std::isnan(value) || std::fabs(value) > kLargestFixedPointValue) RaiseError(kErrOverflow);
  if (value == 0) return 0;
  FixedPoint exact = 0;
  if (ExactTenThousandths(value, exact)) return exact;
  // Rounded on the value's decimal digits, so that a typed 0.00015 is the
  // half it reads as.
  const SignificantDigits d = FifteenDigits(value);
  const int keep = PointPosition(d) + 4;  // digits up to the fourth decimal
  if (keep < 0) return 0;
  const int kept = std::min(keep, 15);
  FixedPoint result = 0;
  for (int i = 0; i < kept; ++i) result = result * 10 + (d.digit[i] - '0');
  for (int i = 15; i < keep; ++i) result *= 10;
  if (keep < 15) {
    const int first = d.digit[keep] - '0';
    bool beyondHalf = false;
    for (int i = keep + 1; i < 15; ++i) beyondHalf = beyondHalf || d.digit[i] != '0';
    if (first > 5 || (first == 5 && (beyondHalf || (result % 2) != 0))) ++result;
  }
  return value < 0 ? -result : result;
}

double FixedPointToDouble(FixedPoint value) {
  return static_cast<double>(value) / static_cast<double>(kFixedPointScale);
}

double TextToDouble(std::u16string_view text) {
  std::u16string s = Trim(text);
  std::string number;
  size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') number += '-';
    ++i;
  }
  bool anyDigit = false;
  bool lastWasDigit = false;
  while (i < s.size() && ((s[i] >= u'0' && s[i] <= u'9') || (s[i] == u',' && lastWasDigit))) {
    if (s[i] != u',') {
      number += static_cast<char>(s[i]);
      anyDigit = true;
    }
    lastWasDigit = s[i] != u',';
    ++i;
  }
  if (i < s.size() && s[i] == u'.') {
    number += static_cast<char>(s[i++]);
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
      number += static_cast<char>(s[i++]);
      anyDigit = true;
    }
  }
  if (anyDigit && i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exponent += static_cast<char>(s[j++]);
    bool expDigit = false;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
      exponent += static_cast<char>(s[j++]);
      expDigit = true;
    }
    if (expDigit) {
      number += exponent;
      i = j;
    }
  }
  if (!anyDigit || i != s.size()) RaiseError(kErrTypeMismatch);
  // Read without the process locale, so that "." is always the decimal point.
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small a magnitude reads as 0; too large a one overflows.
    if (number.find("e-") != std::string::npos) return 0;
    RaiseError(kErrOverflow);
  }
  if (ec != std::errc() || end != number.data() + number.size()) RaiseError(kErrTypeMismatch);
  return value;
}

FixedPoint TextToFixedPoint(std::u16string_view text) { return ToFixedPoint(TextToDouble(text)); }

std::u16string FormatGrouped(FixedPoint value, int decimals) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so that the most negative value is safe too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // At least five digits: a whole digit and the four decimals.
  char digits[24] = {'0', '0', '0', '0', '0'};
  char* const end = std::to_chars(digits + 4, digits + sizeof digits, magnitude).ptr;
  const int count = static_cast<int>(end - (digits + 4));
  const char* const start = count < 5 ? end - 5 : digits + 4;
  const std::string_view text(start, static_cast<size_t>(end - start));
  return FormatDigits(negative, text, static_cast<int>(text.size()) - 4, decimals);
}

std::u16string FormatGrouped(double value, int decimals) {
  if (!std::isfinite(value)) return NumberText(value);
  if (value == 0) return FormatDigits(false, "0", 1, decimals);
  const SignificantDigits d = FifteenDigits(value);
  return FormatDigits(value < 0, std::string_view(d.digit, 15), PointPosition(d), decimals);
}

std::u16string FormatUngrouped(double value, int decimals) {
  std::u16string text = FormatGrouped(value, decimals);
  std::erase(text, u',');
  return text;
}

int32_t AnsiByteLength(std::u16string_view text) { return Cp932ByteWidth(text); }

std::u16string PadToWidth(int32_t width, std::u16string_view text) {
  int32_t length = AnsiByteLength(text);
  if (width > 0 && length < width) {
    std::u16string padded(static_cast<size_t>(width - length), u' ');
    padded.append(text);
    return padded;
  }
  return std::u16string(text);
}

std::u16string FormatQuantity(const AppState& state, int32_t width, int32_t kind,
                              FixedPoint value) {
  if (value == 0) return PadToWidth(width, u" ");
  const Settings& s = state.settings;
  std::u16string text;
  switch (kind) {
    case 0: text = FormatGrouped(value, 0); break;
    case 1: text = FormatGrouped(value, 3); break;
    case 2: text = FormatGrouped(value, 2); break;
    case 10: {
      if (s.SUNNPOUHYOUZI == 1 && s.NAGASAHYOUZI == 1) {
        // Metres cut to whole centimetres: floor(value / 10) / 100.
        const FixedPoint unit = 10 * kFixedPointScale;
        FixedPoint centimetres = value / unit;
        if (value % unit != 0 && value < 0) --centimetres;
        text = FormatGrouped(centimetres * 100, 2);  // centimetres/100 metres, scaled by 10,000
      } else if (s.SUNNPOUHYOUZI == 1) {
        // Metres to the millimetre: whole millimetres rounded half away from
        // zero, then shown as thousandths of a metre.
        FixedPoint millimetres = value / kFixedPointScale;
        FixedPoint rest = value % kFixedPointScale;
        if (rest >= kFixedPointScale / 2) ++millimetres;
        if (rest <= -kFixedPointScale / 2) --millimetres;
        text = FormatGrouped(millimetres * 10, 3);
      } else {
        text = FormatGrouped(value, 0);
      }
      if (text == u"0") text.clear();
      break;
    }
    default: break;
  }
  return PadToWidth(width, text);
}

FixedPoint ParseCellNumber(std::u16string_view text) {
  // Works on views of the text: the number is read from what is left.
  std::u16string_view s = TrimView(text);
  if (s.empty()) return 0;
  if (s[0] == u'-') s.remove_prefix(1);
  StripPrefix(s);
  if (!s.empty() && s[0] == u'φ') s.remove_prefix(1);
  if (s.size() > 3 && AnsiCode(s[1]) > u'9') {
    s.remove_prefix(1);
    StripPrefix(s);
  }
  size_t cr = s.find(u'\r');
  if (cr != std::u16string_view::npos && s.size() > 14) {
    s = s.substr(0, cr);
    if (s.size() > 14) return 0;
  }
  // Blanks anywhere are passed over by Val; an opening bracket before the
  // number is dropped, and thousands separators read as blanks.
  const size_t start = s.find_first_not_of(u' ');
  if (start != std::u16string_view::npos && s[start] == u'(') s.remove_prefix(start + 1);
  std::u16string longText;
  char16_t shortText[64];
  char16_t* number = shortText;
  if (s.size() > std::size(shortText)) {
    longText.resize(s.size());
    number = longText.data();
  }
  for (size_t i = 0; i < s.size(); ++i) number[i] = s[i] == u',' ? u' ' : s[i];
  return ToFixedPoint(Val(std::u16string_view(number, s.size())));
}

}  // namespace sayanami
