/*
 * Pins down how numbers become display text and how text is read back into numbers. Most values
 * travel as FixedPoint, an integer counting ten-thousandths, and the tests build their expected
 * values with one small helper. Output rounds halves away from zero, whereas conversion into fixed
 * point rounds halves to even, so the two directions must not share a rounding rule. Cell parsing
 * picks a number out of mixed text, while whole-text conversion throws on anything that is not a
 * number.
 */
#include "codes/number_format.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// Scales to ten-thousandths and adds half a unit away from zero before the cast truncates. Without
// the half, a product landing just under a whole number would come out one too low. F(0.125) is
// 1250.
constexpr FixedPoint F(double v) {
  return static_cast<FixedPoint>(v * 10000 + (v < 0 ? -0.5 : 0.5));
}

// Full-width characters count two bytes and half-width ones count one, so three of the former and
// an A make 7.
TEST(AnsiByteLength, CountsCp932Bytes) {
  EXPECT_EQ(AnsiByteLength(u"直管甲A"), 7);
  EXPECT_EQ(AnsiByteLength(u""), 0);
  EXPECT_EQ(AnsiByteLength(u"ｶﾟ"), 2);  // half-width katakana and its mark
  EXPECT_EQ(AnsiByteLength(u"φ×〃Ⅱ　"), 10);
  EXPECT_EQ(AnsiByteLength(u"\uE00A"), 2);  // a user-defined character
}

// The width is in CP932 bytes, not characters: two full-width characters fill 4 of 5, leaving one
// space. A zero or negative width returns the text unchanged.
TEST(PadToWidth, RightAlignsWithoutCutting) {
  struct Case {
    int32_t width;
    std::u16string text, expected;
  } cases[] = {
      {6, u"12", u"    12"}, {2, u"1234", u"1234"},  {0, u"12", u"12"},
      {-3, u"12", u"12"},    {5, u"甲切", u" 甲切"}, {4, u"甲切", u"甲切"},
  };
  for (const Case& c : cases) EXPECT_EQ(PadToWidth(c.width, c.text), c.expected) << c.width;
}

// Rounding happens before grouping, so 999.9996 carries into a new group and gains a comma. A
// negative value that rounds to zero loses its minus sign.
TEST(FormatGrouped, PatternsRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    std::u16string expected;
  } cases[] = {
      {1234567, 0, u"1,234,567"},
      {0.125, 2, u"0.13"},
      {-0.125, 2, u"-0.13"},
      {2.5, 0, u"3"},
      {-2.5, 0, u"-3"},
      {999.9996, 3, u"1,000.000"},
      {-0.4, 0, u"0"},
      {12.5, 2, u"12.50"},
      {123, 0, u"123"},
      {1234, 0, u"1,234"},
      {0.0005, 3, u"0.001"},
      {100000, 2, u"100,000.00"},
  };
  for (const Case& c : cases) {
    // The fixed-point and double overloads must agree on every case.
    EXPECT_EQ(FormatGrouped(F(c.value), c.decimals), c.expected) << c.value;
    EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.expected) << c.value;
  }
  // A double is taken to 15 significant digits first.
  EXPECT_EQ(FormatGrouped(2.675, 2), u"2.68");
  EXPECT_EQ(FormatGrouped(1200.1299999999999, 2), u"1,200.13");
  EXPECT_EQ(FormatGrouped(1.5e20, 0), u"150,000,000,000,000,000,000");
  // The lowest value stands for -922337203685477.5808 and rounds to ...478. Its magnitude does not
  // fit a signed 64-bit integer, so simply negating it would overflow.
  EXPECT_EQ(FormatGrouped(INT64_MIN, 0), u"-922,337,203,685,478");
}

// The second argument is the minimum width and the third the kind of format. A value that shows as
// zero is left blank at that width, and even width 0 yields one space. The settings are changed
// step by step, so each expectation depends on the assignments above it.
TEST(FormatQuantity, KindsAndDisplayUnits) {
  testing::TestEnvironment env;
  Settings& s = env.state.settings;
  EXPECT_EQ(FormatQuantity(env.state, 8, 0, F(1234567)), u"1,234,567");
  EXPECT_EQ(FormatQuantity(env.state, 0, 2, F(0.125)), u"0.13");
  EXPECT_EQ(FormatQuantity(env.state, 8, 1, F(1.5)), u"   1.500");
  EXPECT_EQ(FormatQuantity(env.state, 5, 10, F(0.4)), u"     ");
  EXPECT_EQ(FormatQuantity(env.state, 4, 3, F(7)), u"    ");
  EXPECT_EQ(FormatQuantity(env.state, 3, 0, 0), u"   ");
  EXPECT_EQ(FormatQuantity(env.state, 0, 0, 0), u" ");
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12345)), u"12,345");
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(-0.5)), u"-1");
  s.SUNNPOUHYOUZI = 1;
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12345)), u"12.345");
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12345.5)), u"12.346");
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(0.4)), u"0.000");
  s.NAGASAHYOUZI = 1;
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12345)), u"12.34");
  // Centimetres are floored: 12349.9 is 1234.99 cm, kept as 1234 and shown as 12.34.
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12349.9)), u"12.34");
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(-5)), u"-0.01");  // floor, not truncation
  s.SUNNPOUHYOUZI = 0;  // centimetres alone change nothing here
  EXPECT_EQ(FormatQuantity(env.state, 0, 10, F(12345)), u"12,345");
}

// Leading text is skipped, and commas and blanks between digits are ignored. A minus at the very
// start is dropped, but one after a letter counts, so A-5 is -5. Text without digits gives 0.
TEST(ParseCellNumber, ReadsTheNumberOfACell) {
  struct Case {
    std::u16string text;
    double expected;
  } cases[] = {
      {u"φ150", 150},
      {u"-75", 75},
      {u"NS 300", 300},
      {u"(1,500)", 1500},
      {u"", 0},
      {u"ABC", 0},
      {u"A-5", -5},
      {u"  12.5  ", 12.5},
      {u"ｶﾅ100", 100},
      {u"直管", 0},
      {u"K150M", 150},
      {u"1 500", 1500},
      {u"1,234,567", 1234567},
      {u"0.00005", 0},
      {u"0.00015", 0.0002},
      {u"U22", 22},
      {u"12\r\n345678901234", 12},
      {u"123456789012345\r\n1", 0},
      {u"5A", 5},
      {u"φ 75", 75},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCellNumber(c.text), F(c.expected)) << ToUtf8(c.text);
  // A number too large for fixed point throws instead of being clamped.
  EXPECT_THROW(ParseCellNumber(u"12345678901234567890"), RuntimeError);
}

TEST(FixedPoint, WholeTextConversion) {
  EXPECT_EQ(TextToFixedPoint(u" 1,500.25 "), F(1500.25));
  EXPECT_EQ(TextToFixedPoint(u"-3"), F(-3));
  EXPECT_EQ(TextToFixedPoint(u"1E-05"), 0);
  EXPECT_EQ(TextToFixedPoint(u"2.5E3"), F(2500));
  // The double form keeps every decimal (the metre length of a cut piece
  // carries a second joint mark in its fifth decimal).
  EXPECT_EQ(TextToDouble(u"1.23413"), 1.23413);
  EXPECT_EQ(TextToDouble(u"1,234.13"), 1234.13);
  EXPECT_EQ(TextToDouble(u"+7"), 7);
  // Too small a number quietly becomes 0, while too large a one throws.
  EXPECT_EQ(TextToDouble(u"1E-400"), 0);
  EXPECT_THROW(TextToDouble(u"1E400"), RuntimeError);
  for (const char16_t* bad : {u"", u"A100", u"12x", u",5", u"1.2.3", u"+-3", u"--3"}) {
    EXPECT_THROW(TextToDouble(bad), RuntimeError) << ToUtf8(bad);
    try {
      TextToFixedPoint(bad);
      // Reached only if nothing was thrown. The try block is needed because EXPECT_THROW checks
      // the type but not the error number.
      ADD_FAILURE() << ToUtf8(bad);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch);
    }
  }
  EXPECT_EQ(ToFixedPoint(0.00005), 0);  // halves to even
  EXPECT_EQ(ToFixedPoint(0.00025), 2);
  // Scaled by 10000 this is 1e19, beyond the 64-bit limit of about 9.22e18. The next line stays
  // just inside it.
  EXPECT_THROW(ToFixedPoint(1e15), RuntimeError);
  EXPECT_EQ(ToFixedPoint(-922337203685477.0), -9223372036854770000);
  EXPECT_EQ(ToFixedPoint(-1.00005), -10000);
  EXPECT_EQ(ToFixedPoint(2.00015), 20002);
  EXPECT_EQ(ToFixedPoint(0.000051), 1);
  EXPECT_EQ(ToFixedPoint(0.00004), 0);
  EXPECT_EQ(ToFixedPoint(0.9999951), 10000);
}

TEST(SwapVariants, ExchangesValues) {
  std::u16string a = u"甲", b = u"乙";
  SwapVariants(a, b);
  EXPECT_EQ(a, u"乙");
  EXPECT_EQ(b, u"甲");
  double x = 1, y = 2;
  SwapVariants(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace sayanami
