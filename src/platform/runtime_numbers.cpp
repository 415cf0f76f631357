#include "platform/runtime_numbers.h"

#include <locale.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/errors.h"

namespace sayanami {

namespace {
// Round to the nearest whole number, halves to even, independent of the
// current floating-point rounding mode.
double RoundEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(r - v) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

template <class T>
T ToInteger(double v) {
  if (std::isnan(v)) RaiseError(kErrOverflow);
  double r = RoundEven(v);
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max()))
    RaiseError(kErrOverflow);
  return static_cast<T>(r);
}
}  // namespace

int16_t ToInt16(double v) { return ToInteger<int16_t>(v); }
int32_t ToInt32(double v) { return ToInteger<int32_t>(v); }

int16_t CheckedInt16(int64_t v) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    RaiseError(kErrOverflow);
  return static_cast<int16_t>(v);
}

int32_t CheckedInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    RaiseError(kErrOverflow);
  return static_cast<int32_t>(v);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

double RoundHalfEven(double v, int decimals) {
  if (decimals <= 0) return RoundEven(v);
  // Powers of ten up to 10^22 are exact doubles, the values pow gives.
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double scale = decimals <= 22 ? kExactPowers[decimals] : std::pow(10.0, decimals);
  double scaled = v * scale;
  if (!std::isfinite(scaled)) return v;
  return RoundEven(scaled) / scale;
}

namespace {
bool IsValBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Val of the common texts: a sign, at most 15 digits with a decimal point
// among them, and no exponent. The digits as a whole number and the power of
// ten are exact doubles, so their quotient is correctly rounded: the number
// strtod reads. Anything else (a radix prefix, an exponent, more digits)
// answers false.
bool PlainDecimal(std::u16string_view text, double& value) {
  size_t i = 0;
  const size_t n = text.size();
  auto next = [&] {
    while (i < n && IsValBlank(text[i])) ++i;
    return i < n ? text[i] : u'\0';
  };
  char16_t c = next();
  if (c == u'&') return false;
  const bool negative = c == u'-';
  if (c == u'+' || c == u'-') {
    ++i;
    c = next();
  }
  int64_t digits = 0;
  int count = 0;
  int decimals = 0;
  for (; c >= u'0' && c <= u'9'; ++i, c = next()) {
    digits = digits * 10 + (c - u'0');
    ++count;
    if (count > 15) return false;
  }
  if (c == u'.') {
    ++i;
    for (c = next(); c >= u'0' && c <= u'9'; ++i, c = next()) {
      digits = digits * 10 + (c - u'0');
      ++decimals;
      if (++count > 15) return false;
    }
  }
  if (c == u'E' || c == u'e' || c == u'D' || c == u'd') return false;
  static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (count == 0) {
    value = 0.0;
  } else {
    const double magnitude = static_cast<double>(digits) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
  }
  return true;
}
}  // namespace

double Val(std::u16string_view text) {
  double plain = 0;
  if (PlainDecimal(text, plain)) return plain;
  // Keep only what the number may be read from: blanks, tabs and line feeds
  // are dropped wherever they stand.
  std::string s;
  for (char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
    if (c >= 0x80) {
      s += '\x01';
      continue;
    }  // stops the number
    s += static_cast<char>(c);
  }
  size_t i = 0;
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    bool hex = s[1] == 'H' || s[1] == 'h';
    uint64_t value = 0;
    size_t digits = 0;
    for (i = 2; i < s.size() && digits < 16; ++i) {
      char c = s[i];
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        break;
      if (!hex && d > 7) break;
      value = value * (hex ? 16 : 8) + static_cast<uint64_t>(d);
      ++digits;
    }
    // Radix literals are 16-bit when they fit, else 32-bit, as two's complement.
    if (value <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(value));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
  }
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool anyDigit = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    number += s[i++];
    anyDigit = true;
  }
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      number += s[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    bool expDigit = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      exponent += s[j++];
      expDigit = true;
    }
    if (expDigit) number += exponent;
  }
  double v = ParseDecimal(number);
  if (std::isinf(v)) RaiseError(kErrOverflow);
  return v;
}

std::u16string NumberText(double v) {
  if (v == 0.0) return u"0";  // also "-0"
  char16_t buf[32];
  char16_t* out = buf;
  if (std::fabs(v) < 1e15 && std::trunc(v) == v) {
    // A whole number of at most 15 digits is written as its digits in the
    // general form: the integer conversion gives the same text, much faster.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(v)).ptr;
    out = std::copy(static_cast<const char*>(digits), end, out);
  } else if (!std::isfinite(v)) {
    const std::string text = DecimalText(v, std::chars_format::general, 15);
    out = std::copy(text.begin(), text.end(), out);
  } else {
    // "%.15G" laid out from the 15 digits: trailing zeros dropped, the
    // exponent form below 1E-04 and from 1E+15 with at least two exponent
    // digits.
    const SignificantDigits d = FifteenDigits(v);
    int count = 15;
    while (d.digit[count - 1] == '0') --count;
    const int x = d.exponent;
    if (v < 0) *out++ = u'-';
    if (x < -4 || x >= 15) {
      *out++ = static_cast<char16_t>(d.digit[0]);
      if (count > 1) *out++ = u'.';
      out = std::copy(d.digit + 1, d.digit + count, out);
      *out++ = u'E';
      *out++ = x < 0 ? u'-' : u'+';
      const int e = x < 0 ? -x : x;
      if (e >= 100) *out++ = static_cast<char16_t>(u'0' + e / 100);
      *out++ = static_cast<char16_t>(u'0' + e / 10 % 10);
      *out++ = static_cast<char16_t>(u'0' + e % 10);
    } else if (x >= 0) {
      for (int i = 0; i <= x; ++i) *out++ = i < count ? static_cast<char16_t>(d.digit[i]) : u'0';
      if (count > x + 1) {
        *out++ = u'.';
        out = std::copy(d.digit + x + 1, d.digit + count, out);
      }
    } else {
      *out++ = u'0';
      *out++ = u'.';
      out = std::fill_n(out, -x - 1, u'0');
      out = std::copy(d.digit, d.digit + count, out);
    }
  }
  return std::u16string(buf, out);
}

std::u16string SignedNumberText(double v) {
  std::u16string text = NumberText(v);
  if (text.empty() || text[0] != u'-') text.insert(text.begin(), u' ');
  return text;
}

double ParseDecimal(const std::string& ascii) {
  // from_chars reads the same syntax without a locale and rounds as strtod
  // does; a text it does not take whole (a leading "+", a value out of the
  // double range) is left to strtod.
  double value = 0;
  const char* const last = ascii.data() + ascii.size();
  const auto [end, ec] = std::from_chars(ascii.data(), last, value);
  if (ec == std::errc() && end == last) return value;
  // The "C" locale object is made once and never changed.
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return ::strtod_l(ascii.c_str(), nullptr, cLocale);
}

std::string DecimalText(double v, std::chars_format format, int precision) {
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  std::string text(buf, result.ptr);
  if (format == std::chars_format::general)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool ExactTenThousandths(double v, int64_t& scaled) {
  // A whole number below 2^53 divides correctly rounded: the quotient is the
  // double nearest to it. Being v, the number lies within half a unit in the
  // last place of v, nearer than any other of 15 significant digits.
  const double nearest = std::round(v * 10000.0);
  if (!(std::fabs(nearest) < 1e15) || nearest / 10000.0 != v) return false;
  scaled = static_cast<int64_t>(nearest);
  return true;
}

SignificantDigits FifteenDigits(double v) {
  SignificantDigits d;
  const double magnitude = std::fabs(v);
  char text[32];
  char* const textEnd = text + sizeof text;
  int64_t scaled = 0;
  if (ExactTenThousandths(magnitude, scaled)) {
    // Most lengths and sizes: the digits of the whole number of
    // ten-thousandths.
    const char* const end = std::to_chars(text, textEnd, scaled).ptr;
    std::fill(std::copy(static_cast<const char*>(text), end, d.digit), d.digit + 15, '0');
    d.exponent = static_cast<int>(end - text) - 5;
    return d;
  }
  if (magnitude >= std::numeric_limits<double>::min()) {
    // The shortest text that reads back as v ("d.ddde+XX", at most 17
    // digits, fast to make) is within half a unit in the last place of v,
    // and among texts of its length the nearest to v. So no 15-digit
    // halfway point lies between it and v, and its digits rounded to 15 are
    // the exact value's, unless it ends on such a point itself (16 digits,
    // the last a 5). That case, and the subnormal range, whose spacing is
    // coarser, take printf's way.
    const char* const end =
        std::to_chars(text, textEnd, magnitude, std::chars_format::scientific).ptr;
    char digits[17];
    int count = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 2, end, exponent);
    d.exponent = p[1] == '-' ? -exponent : exponent;
    if (count <= 15) {
      std::fill(std::copy(digits, digits + count, d.digit), d.digit + 15, '0');
      return d;
    }
    if (count > 16 || digits[15] != '5') {
      std::copy(digits, digits + 15, d.digit);
      if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && d.digit[i] == '9') d.digit[i--] = '0';
        if (i >= 0) {
          ++d.digit[i];
        } else {
          d.digit[0] = '1';
          ++d.exponent;
        }
      }
      return d;
    }
  }
  const char* const end =
      std::to_chars(text, textEnd, magnitude, std::chars_format::scientific, 14).ptr;
  d.digit[0] = text[0];
  std::copy(text + 2, text + 16, d.digit + 1);
  int exponent = 0;
  std::from_chars(text + 18, end, exponent);
  d.exponent = text[17] == '-' ? -exponent : exponent;
  return d;
}

}  // namespace sayanami
