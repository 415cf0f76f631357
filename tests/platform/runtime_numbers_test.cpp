/*
 * Checks the conversions between numbers and text and the rounding beneath them. Fixed cases pin
 * down halves, overflow, odd input and the change to exponent form. NumberText and FifteenDigits
 * are then compared with DecimalText's general and scientific forms over hard cases and thousands
 * of generated doubles, so a faster route to the digits has to give the same result.
 */
#include "platform/runtime_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace sayanami {
namespace {

// Returns the number of the RuntimeError that f raises, or 0 when it raises none. Exceptions of
// other types pass through and fail the test.
int ErrorOf(auto&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(ToInteger, RoundsHalvesToEven) {
  struct Case {
    double in;
    int32_t out;
  };
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. At the ends of the 16-bit
  // range, 32767.4 and -32768.5 still fit because they round inwards.
  for (Case c : {Case{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.5, 0},
                 {1.5, 2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-0.5, 0},
                 {32767.4, 32767},
                 {-32768.5, -32768}}) {
    EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
    EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
  }
  EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
}

TEST(ToInteger, OverflowRaisesError6) {
  EXPECT_EQ(ErrorOf([] { ToInt16(32768); }), kErrOverflow);
  // The range is checked after rounding, not before: the input is below 32768 but its result is
  // not.
  EXPECT_EQ(ErrorOf([] { ToInt16(32767.5); }), kErrOverflow);  // rounds to 32768
  EXPECT_EQ(ErrorOf([] { ToInt16(-32769); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { ToInt32(2147483648.0); }), kErrOverflow);
  // NaN compares false with every limit, so a plain range comparison could let it through; it has
  // to count as overflow.
  EXPECT_EQ(ErrorOf([] { ToInt16(std::nan("")); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedInt16(32768); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedInt32(int64_t{1} << 31); }), kErrOverflow);
  EXPECT_EQ(CheckedInt16(-32768), -32768);
}

TEST(IntFix, FloorAndTruncate) {
  EXPECT_EQ(Int(2.7), 2);
  // Int goes down and Fix goes towards zero, so they differ for negative fractions: -2.3 becomes
  // -3 here, while Fix takes -2.7 to -2.
  EXPECT_EQ(Int(-2.3), -3);
  EXPECT_EQ(Fix(-2.7), -2);
  EXPECT_EQ(Fix(2.7), 2);
}

TEST(RoundHalfEven, ToDecimals) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(1.25, 1), 1.2);
  // As written in decimal, 1.35 and 123.4565 are halfway cases, and the last kept digit ends up
  // even: 1.4 and 123.456.
  EXPECT_EQ(RoundHalfEven(1.35, 1), 1.4);
  EXPECT_EQ(RoundHalfEven(123.4565, 3), 123.456);
  EXPECT_EQ(RoundHalfEven(-0.125, 2), -0.12);
  EXPECT_EQ(RoundHalfEven(12.3456, 0), 12);
}

TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    double value;
  };
  // Reading skips blanks even between digits and stops at the first character that does not fit,
  // so "1 2 3" is 123 and "12,345" is 12. An exponent mark without digits is ignored. &HFFFF is
  // taken as a signed 16-bit number, hence -1, and full-width digits are not read as digits.
  for (Case c : {Case{u"12ab", 12},
                 {u"ab", 0},
                 {u"", 0},
                 {u"  -1.5", -1.5},
                 {u"1 2 3", 123},
                 {u"+7", 7},
                 {u".5", 0.5},
                 {u"1.2.3", 1.2},
                 {u"1e3", 1000},
                 {u"2D2", 200},
                 {u"1e", 1},
                 {u"3E+", 3},
                 {u"&H10", 16},
                 {u"&HFFFF", -1},
                 {u"&O17", 15},
                 {u"12,345", 12},
                 {u"-", 0},
                 {u"45ﾟ", 45},
                 {u"１２", 0},
                 {u"0.1", 0.1},
                 {u"-123.45678901234", -123.45678901234},
                 {u"0.000000000000003", 3e-15},
                 {u"1234567890123456.7", 1234567890123456.7}}) {
    EXPECT_EQ(Val(c.text), c.value);
  }
  // -0.0 equals 0 in a comparison, so the sign bit has to be asked for separately.
  EXPECT_TRUE(std::signbit(Val(u"-0")));
}

TEST(NumberText, FifteenSignificantDigits) {
  struct Case {
    double value;
    const char16_t* text;
  };
  // Rounding to 15 digits hides binary noise, so 0.1 + 0.2 reads 0.3. The exponent form starts
  // below 0.0001 and at 1E+15, where a plain whole number would need 16 digits.
  for (Case c : {Case{1200.1299999999999, u"1200.13"},
                 {0.00001, u"1E-05"},
                 {0.0001, u"0.0001"},
                 {0, u"0"},
                 {-0.0, u"0"},
                 {50, u"50"},
                 {-150, u"-150"},
                 {-0.1, u"-0.1"},
                 {0.1 + 0.2, u"0.3"},
                 {1e15, u"1E+15"},
                 {123456789012345, u"123456789012345"},
                 {2.5e-7, u"2.5E-07"},
                 {791, u"791"},
                 {0.5, u"0.5"}}) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
  // A number that is not negative gets a blank in the sign's place, so " 12" is three characters.
  EXPECT_EQ(SignedNumberText(12), u" 12");
  EXPECT_EQ(SignedNumberText(-3), u"-3");
}

// Whole numbers take a shorter way to their text: the same text as the
// general form, up to the largest whole number of 15 digits and beyond it.
TEST(NumberText, WholeNumbersAsTheGeneralForm) {
  for (double v : {1.0, -1.0, 9.0, 10.0, 99999.0, -123456.0, 1e14, 999999999999999.0,
                   -999999999999999.0, 1e15, -1e15, 1e16, 1234567890123456.0, 1e300}) {
    std::u16string general;
    for (char c : DecimalText(v, std::chars_format::general, 15))
      general += static_cast<char16_t>(c);
    EXPECT_EQ(NumberText(v), general) << v;
  }
}

// The number text and the 15 digits are laid out from the shortest text of a
// value; they must match printf's forms for every double. Hard cases first
// (halves at the 16th digit, carries, the ends of the ranges, subnormals),
// then values of few digits, their neighbours and random bit patterns.
TEST(NumberText, MatchesThePrintfFormsForEveryKindOfValue) {
  std::vector<double> values = {0.5,
                                2.5,
                                0.00015,
                                1200.1299999999999,
                                0.1 + 0.2,
                                9.9999999999999995e-5,
                                0.99999999999999994,
                                999999999999999.5,
                                9999999999999995.0,
                                1234567890123455.0,
                                123456789012345.67,
                                1e21,
                                1e23,
                                1e-100,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                std::nan("")};
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20261212);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double v = 0;
    // Copying the bytes turns random bits into a double without breaking aliasing rules; NaNs,
    // infinities and subnormals can all turn up.
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    const int digits = static_cast<int>(random() % 17) + 1;
    // Keeps at most the wanted 1 to 17 leading digits; a shorter random number is used whole.
    const std::string mantissa = std::to_string(random() % 100000000000000000).substr(0, digits);
    const int exponent = static_cast<int>(random() % 41) - 20;
    const double few = ParseDecimal(mantissa + "e" + std::to_string(exponent));
    // The nearest doubles on both sides differ from the short decimal in the last bit, where wrong
    // rounding would show.
    for (double w : {few, std::nextafter(few, 0.0), std::nextafter(few, 1e300)})
      values.push_back(w);
  }
  for (double v : values) {
    for (double w : {v, -v}) {
      // Zero is handled apart because NumberText writes -0.0 as "0", without the sign that the
      // general form would give.
      const std::string general =
          w == 0 ? std::string("0") : DecimalText(w, std::chars_format::general, 15);
      ASSERT_EQ(NumberText(w), std::u16string(general.begin(), general.end())) << w;
      if (!std::isfinite(w) || w == 0) continue;
      // "d.dddddddddddddde+XX" of the magnitude.
      const std::string e = DecimalText(std::fabs(w), std::chars_format::scientific, 14);
      // In "1.20013000000000e+03" the 14 decimals start at index 2 and the exponent at 17. Putting
      // the leading 1 in front gives the 15 digits 120013000000000, and the exponent is 3.
      std::string digits = e.substr(2, 14);
      digits.insert(digits.begin(), e[0]);
      const SignificantDigits d = FifteenDigits(w);
      ASSERT_EQ(std::string(d.digit, 15), digits) << w;
      ASSERT_EQ(d.exponent, std::stoi(e.substr(17))) << w;
    }
  }
}

// The number of a text is read as strtod reads it, whatever way is taken.
TEST(ParseDecimal, ReadsAsStrtodDoes) {
  struct Case {
    const char* text;
    double value;
  };
  // The last cases probe rounding: slightly more than half the smallest subnormal goes up to it,
  // and 2^53 + 1, which no double can hold, goes to the even 2^53.
  for (Case c : {Case{"12.5", 12.5},
                 {"+3", 3},
                 {"-0.1", -0.1},
                 {".5", 0.5},
                 {"5.", 5},
                 {"1e-400", 0},
                 {"2.4703282292062328e-324", 5e-324},
                 {"00012", 12},
                 {"9007199254740993", 9007199254740992.0}}) {
    EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  }
  // Too large a number gives infinity with its sign and raises no error, unlike the integer
  // conversions above.
  EXPECT_EQ(ParseDecimal("1e400"), HUGE_VAL);
  EXPECT_EQ(ParseDecimal("-1e400"), -HUGE_VAL);
}

}  // namespace
}  // namespace sayanami
