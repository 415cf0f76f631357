#include "platform/runtime_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace sayanami {
namespace {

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
  EXPECT_EQ(ErrorOf([] { ToInt16(32767.5); }), kErrOverflow);  // rounds to 32768
  EXPECT_EQ(ErrorOf([] { ToInt16(-32769); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { ToInt32(2147483648.0); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { ToInt16(std::nan("")); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedInt16(32768); }), kErrOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedInt32(int64_t{1} << 31); }), kErrOverflow);
  EXPECT_EQ(CheckedInt16(-32768), -32768);
}

TEST(IntFix, FloorAndTruncate) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.3), -3);
  EXPECT_EQ(Fix(-2.7), -2);
  EXPECT_EQ(Fix(2.7), 2);
}

TEST(RoundHalfEven, ToDecimals) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(1.25, 1), 1.2);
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
                 {u"１２", 0}}) {
    EXPECT_EQ(Val(c.text), c.value);
  }
}

TEST(NumberText, FifteenSignificantDigits) {
  struct Case {
    double value;
    const char16_t* text;
  };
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

}  // namespace
}  // namespace sayanami
