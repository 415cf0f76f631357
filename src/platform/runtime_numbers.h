// Numeric conversions the calculations rely on. Every part of the program uses
// these instead of ad-hoc casts, so that rounding and overflow behave the same
// everywhere.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

// Conversion of a double to a whole number: halves round to even; a result
// outside the target range (or NaN) raises error 6.
int16_t ToInt16(double v);
int32_t ToInt32(double v);
// Integer results that must fit a 16- or 32-bit field; error 6 otherwise.
int16_t CheckedInt16(int64_t v);
int32_t CheckedInt32(int64_t v);

// Int: the largest whole number not above v. Fix: v with its fraction cut off.
double Int(double v);
double Fix(double v);

// Rounds to the given number of decimals, halves to even.
double RoundHalfEven(double v, int decimals = 0);

// The leading number of a text, 0 when there is none. Blanks, tabs and line
// feeds are ignored wherever they stand; a sign, digits, one decimal point and
// an exponent (E or D) are read; "&H" and "&O" read hexadecimal and octal.
double Val(std::u16string_view text);

// A number as text: at most 15 significant digits, no trailing zeros, no
// leading blank, exponent form below 1E-04 and from 1E+15 ("1E-05").
std::u16string NumberText(double v);
// As NumberText, with a blank in the sign place of a number that is not
// negative (" 12", "-3").
std::u16string SignedNumberText(double v);

// Decimal text in the "C" form whatever the process locale (the window sets
// the locale from the environment; a comma locale must never reach a file or
// a reader). Every conversion between numbers and text goes through these.
//
// The number a text in C syntax ("-12.5e3") stands for, as strtod reads it in
// the "C" locale: past the double range it is +-HUGE_VAL, below it 0.
double ParseDecimal(const std::string& ascii);
// The number as printf writes it in the "C" locale with the given precision:
// general gives "%.<precision>G" (upper-case exponent), scientific
// "%.<precision>e".
std::string DecimalText(double v, std::chars_format format, int precision);

// The magnitude of a finite, non-zero number to 15 significant digits, as
// "%.14e" rounds it: |v| ~ d.dddddddddddddd x 10^exponent, digit[0] not '0'.
struct SignificantDigits {
  char digit[15];
  int exponent;
};
SignificantDigits FifteenDigits(double v);

// Whether v is the double nearest to a whole number of ten-thousandths below
// 10^15 of them (12.5, 0.0003, 4000): that number in scaled. Those digits are
// then v's 15 significant ones, as "%.14e" rounds them.
bool ExactTenThousandths(double v, int64_t& scaled);

}  // namespace sayanami
