/*
 * Verifies the texts drawn beside pipes and bends: size and angle labels, bend angles, piece
 * counts with lengths, centring offsets and the S-bend length difference. Inputs come from label
 * strings, route row cells, catalog values and the display settings. Several tests change one
 * setting after another in the same environment, so the order of their statements decides what
 * each expectation means.
 */
#include "codes/size_angle_texts.h"

#include <gtest/gtest.h>

#include "codes/element_category.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// With keep set to 1 the angle stays, and with 0 only the size is left. Text before the phi is
// dropped along with blanks inside the size. A fraction written with ^u and ^d becomes one
// user-defined character, with separate ones for 1/2, 1/4 and 5/8, but only when an angle can be
// read after the x.
TEST(FormatSizeAngleText, NominalSizePhiSizeAndAngleFraction) {
  struct Case {
    std::u16string text;
    int32_t keep;
    std::u16string expected;
  } cases[] = {
      {u"φ150x22^u1/^d2ﾟ", 1, u"φ150x22\uE00Aﾟ"},
      {u"φ150x22^u1/^d2ﾟ", 0, u"φ150"},
      {u"DIP φ150x11^u1/^d4ﾟ ", 1, u"φ150x11\uE00Bﾟ"},
      {u"φ75×5^u5/^d8ﾟ", 1, u"φ75×5\uE00Cﾟ"},  // no "x": the angle after "×"
      {u"φ75x45^ﾟ", 1, u"φ75x45^ﾟ"},           // no fraction at 45
      {u"φ75^u1/^d2ﾟ", 1, u"φ75^u1/^d2ﾟ"},     // no readable angle: unchanged
      {u"DIP φ 200 × 4000", 0, u"φ200"},
      {u"SGP 100A x 50A", 1, u"SGP 100A"},
      {u"SGP 100A-A x", 1, u"SGP 100A-A x"},  // "-A": not a nominal size
      {u"  ", 1, u""},
      {u"直管", 0, u"直管"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSizeAngleText(c.text, c.keep), c.expected) << ToUtf8(c.text) << " " << c.keep;
  }
}

// Form 1 returns text and form 0 a number. Letters around the digits are ignored, and nominal 22,
// 11 and 5 expand to 22.5, 11.25 and 5.625. A code without an angle yields 0 in both forms.
TEST(BendAngleText, TextAndNumberForms) {
  testing::TestEnvironment env;
  Settings& s = env.state.settings;
  s.SAKUZU = 1;
  struct Case {
    std::u16string code, text, number;
  } cases[] = {
      {u"U22", u"22^u1/^d2ﾟ", u"22.5"},
      {u"-90", u"90ﾟ", u"90"},
      {u"U11", u"11^u1/^d4ﾟ", u"11.25"},
      {u"B5", u"5^u5/^d8ﾟ", u"5.625"},
      {u"L90", u"90ﾟ", u"90"},
      {u"L45", u"45ﾟ", u"45"},
      {u"45N", u"45ﾟ", u"45"},
      {u"90R", u"90ﾟ", u"90"},
      {u"N45", u"45ﾟ", u"45"},
      {u"SLU22", u"22^u1/^d2ﾟ", u"22.5"},
      {u"UU45", u"45ﾟ", u"45"},
      {u"SS90", u"90ﾟ", u"90"},
      {u"907", u"90ﾟ", u"90"},
      {u"45F", u"45ﾟ", u"45"},
      {u"TS90", u"90ﾟ", u"90"},
      {u"B90GG", u"90ﾟ", u"90"},
      {u"U45M", u"45ﾟ", u"45"},
      {u"R22G", u"22^u1/^d2ﾟ", u"22.5"},
      {u"HM", u"0", u"0"},
      {u"XHM", u"0", u"0"},
      {u"T", u"0", u"0"},
      {u"", u"0", u"0"},
      {u"N", u"0", u"0"},
      {u"-", u"0", u"0"},
      {u"U", u"0", u"0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BendAngleText(env.state, 1, c.code), c.text) << ToUtf8(c.code);
    EXPECT_EQ(BendAngleText(env.state, 0, c.code), c.number) << ToUtf8(c.code);
  }
  s.ANGLE = 1;
  EXPECT_EQ(BendAngleText(env.state, 1, u"U22"), u"22 1/2ﾟ");
  // ANGLE goes back to 0 so that the plain fraction below is due to SAKUZU alone.
  s.ANGLE = 0;
  s.SAKUZU = 3;
  EXPECT_EQ(BendAngleText(env.state, 1, u"U5"), u"5 5/8ﾟ");
  EXPECT_EQ(BendAngleText(env.state, 2, u"U5"), u"5.625");
}

// Each test gets a new fixture, so settings and row edits stay within one test.
class PipeCountTextTest : public ::testing::Test {
 protected:
  // Row 3 holds 4 pieces of 5000: Length1 is the count and Length2 the length of one piece.
  void SetUp() override {
    RouteTable& r = env.state.route;
    r.PipeKind[3] = u"K";
    r.ItemCode[3] = u"1";
    r.Diameter[3] = 150;
    r.Length1[3] = 4;
    r.Length2[3] = 5000;
  }
  std::u16string Text(int32_t type) { return PipeCountText(env.state, type, 3); }
  testing::TestEnvironment env;
};

TEST_F(PipeCountTextTest, CountAndLengthForms) {
  // The count forms apply to this category only, so the test stops here if the row is classified
  // otherwise.
  ASSERT_EQ(RowElementCategory(env.state, 3), u"直管");
  Settings& s = env.state.settings;
  s.SAKUZU = 1;
  // Types 2, 12 and 13 leave one piece out, so 12 gives 3 x 5000 = 15,000, while 3 and 16 give the
  // full 20,000. Types not handled return empty text.
  struct Case {
    int32_t type;
    std::u16string expected;
  } cases[] = {
      {1, u"4 @5,000"}, {2, u"3 @5,000"}, {3, u"=20,000"}, {10, u"5,000"}, {11, u"=5,000"},
      {12, u"=15,000"}, {13, u"N=3"},     {14, u"5,000"},  {15, u"4"},     {16, u"=20,000"},
      {0, u""},         {4, u""},         {9, u""},        {17, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.type), c.expected) << c.type;

  s.HONSUU = 1;
  EXPECT_EQ(Text(1), u"@5,000×4");
  EXPECT_EQ(Text(2), u"@5,000×3");
  s.HONSUU = 0;
  s.KANTYOUKINYU = 1;
  EXPECT_EQ(Text(1), u"");
  EXPECT_EQ(Text(3), u"N=1");
  s.TYOKUKAN = 1;
  EXPECT_EQ(Text(3), u"N=4");
  // KANTYOUKINYU is still 1 and HONSUU is 0, so this shows that style 3 overrides both.
  s.SAKUZU = 3;  // the drawing style forces the count text
  EXPECT_EQ(Text(1), u"@5,000×4");
  EXPECT_EQ(Text(3), u"=20,000");
  s.SUNNPOUHYOUZI = 1;
  s.NAGASAHYOUZI = 1;
  EXPECT_EQ(Text(1), u"@5.00×4");
}

// A single piece, or a row that is not a straight pipe, has no total to show, so type 3 prints the
// bare length without the equals sign.
TEST_F(PipeCountTextTest, OtherRowsShowTheUnitLength) {
  RouteTable& r = env.state.route;
  r.Length1[3] = 1;
  EXPECT_EQ(Text(3), u"5,000");
  r.Length1[3] = 4;
  r.ItemCode[3] = u"2";  // a cut pipe
  EXPECT_NE(RowElementCategory(env.state, 3), u"直管");
  EXPECT_EQ(Text(3), u"5,000");
  r.Length2[3] = 2500.5;
  // Type 14 prints a cut pipe's length as stored, with its decimal and no grouping.
  EXPECT_EQ(Text(14), u"2500.5");
  EXPECT_THROW(PipeCountText(env.state, 1, 507), RuntimeError);
}

TEST(CadTextHalfWidth, CentresByByteWidths) {
  testing::TestEnvironment env;
  // Half-width characters advance (2 + 0.5) / 2 = 1.25 each. Two make 2.5, less the trailing half
  // gap of 0.25, and half of 2.25 is 1.125. The leading $ is not measured, and without it the
  // result is 0.
  EXPECT_DOUBLE_EQ(CadTextHalfWidth(env.state, u"$ab", 2, 0.5), 1.125);
  EXPECT_EQ(CadTextHalfWidth(env.state, u"ab", 2, 0.5), 0);
  EXPECT_EQ(CadTextHalfWidth(env.state, u"", 2, 0.5), 0);
  EXPECT_EQ(CadTextHalfWidth(env.state, u"$", 2, 0.5), 0);
  // Two full-width characters: (2.5 * 2 - 0.5) / 2.
  EXPECT_DOUBLE_EQ(CadTextHalfWidth(env.state, u"$直管", 2, 0.5), 2.25);
  // One of each, ending half-width: (2.5 / 2 + 2.5 - 0.25) / 2.
  EXPECT_DOUBLE_EQ(CadTextHalfWidth(env.state, u"$管A", 2, 0.5), 1.75);
  // With this setting the text needs no $ marker to be measured.
  env.state.settings.JWWVER = 1;
  EXPECT_DOUBLE_EQ(CadTextHalfWidth(env.state, u"ab", 2, 0.5), 1.125);
}

// The result is catalog value 0 minus value 1, here 625 - 600 = 25. In centimetre display it is
// rounded to tens, halves to even.
TEST(SBendLengthDifference, OnlyForSBendsWithABendCode) {
  testing::TestEnvironment env;
  RouteTable& r = env.state.route;
  MasterCatalog& cat = env.state.catalog;
  r.ItemCode[4] = u"SB150";
  r.BendPoint[4] = u"S1";
  r.KindIndex[4] = 2;
  r.ItemIndex[4] = 40;
  r.SizeIndex[4] = 5;
  cat.Value(2, 40, 5, 0) = 625;
  cat.Value(2, 40, 5, 1) = 600;
  EXPECT_EQ(SBendLengthDifference(env.state, 4), 25);
  env.state.settings.NAGASAHYOUZI = 1;
  EXPECT_EQ(SBendLengthDifference(env.state, 4), 20);  // 2.5 rounds to 2
  cat.Value(2, 40, 5, 1) = 616;
  EXPECT_EQ(SBendLengthDifference(env.state, 4), 9);  // below 10: kept
  cat.Value(2, 40, 5, 1) = 700;
  // A negative difference is also below 10, so -75 is kept and not rounded to tens.
  EXPECT_EQ(SBendLengthDifference(env.state, 4), -75);
  for (const char16_t* bend : {u"", u"SF", u"SB", u"SW", u"SU"}) {
    r.BendPoint[4] = bend;
    EXPECT_EQ(SBendLengthDifference(env.state, 4), 0) << ToUtf8(bend);
  }
  // The bend code is restored so that only the item code, lacking the SB prefix, can explain the
  // 0.
  r.BendPoint[4] = u"S1";
  r.ItemCode[4] = u"S150";
  EXPECT_EQ(SBendLengthDifference(env.state, 4), 0);
  // SB150 must be back in place, or the function could return 0 before the index 271 is used and
  // nothing would be thrown.
  r.ItemCode[4] = u"SB150";
  r.ItemIndex[4] = 271;
  EXPECT_THROW(SBendLengthDifference(env.state, 4), RuntimeError);
}

}  // namespace
}  // namespace sayanami
