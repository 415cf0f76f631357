// The category-1 short pipes (T1K, T2K, CV2K, VC2K), the PL and UT pieces,
// the polyethylene end pieces and the drains, drawn through the driver's
// selection at default sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/driver/row_kind_fixture.h"
#include "codes/text_transforms.h"

namespace sayanami {
namespace {

using testing::CirclesWithPens;
using testing::JwcRecordKind;
using testing::RecordsOfKind;
using testing::RowKindFixture;
using testing::KindRowSpec;
using testing::SymbolCall;

constexpr double kYShortPipeEndRows = RowKindFixture::kY;

// The state and spacing values the row leaves for the common piece.
struct Left {
  int32_t state;
  double a, b, c;
};

struct CaseShortPipeEndRows {
  const char* name;
  KindRowSpec row;
  Left left;
  std::vector<SymbolCall> symbols;
  double balloonX;
};

void CheckShortPipeEndRows(const CaseShortPipeEndRows& k, int16_t restraint = 0) {
  SCOPED_TRACE(k.name);
  RowKindFixture f;
  f.Prepare(k.row);
  f.route.Restraint[1] = restraint;
  f.Draw();
  EXPECT_EQ(f.ds.SpacingState, k.left.state);
  EXPECT_EQ(f.ds.GapA, k.left.a);
  EXPECT_NEAR(f.ds.GapB, k.left.b, 1e-12);
  EXPECT_EQ(f.ds.GapC, k.left.c);
  EXPECT_EQ(f.ds.PenX, 100);
  f.ExpectSymbols(k.symbols);
  EXPECT_EQ(f.BalloonX(), k.balloonX);
}

TEST(ShortPipeRows, T1kAndT2k) {
  const std::vector<CaseShortPipeEndRows> cases = {
      {"T1K positive: flag 1, state 1, a 0",
       {u"V", u"T1K", u"VP", 100},
       {1, 0, 4.5, 5},
       {{93, 100.5, 4.5, kYShortPipeEndRows, 1}},
       102.5},
      {"T1K diameter 0 like a negative one",
       {u"P", u"T1K", u"HPPE", 0},
       {3, 0.75, 4.5, 5},
       {{93, 100.5, 4.5, kYShortPipeEndRows, 0}},
       102.5},
      {"T1K on K, negative, right to left",
       {u"K", u"T1K", u"DIP", -100, -1},
       {3, 0.75, 4.5, 5},
       {{93, 99.5, 4.5, kYShortPipeEndRows, 0}},
       97.5},
      {"T2K positive",
       {u"V", u"T2K", u"VP", 100},
       {1, 0, 3, 5},
       {{94, 100, 3, kYShortPipeEndRows, 1}},
       102.5},
      {"T2K negative: 2 ahead",
       {u"K", u"T2K", u"DIP", -100},
       {3, 0.75, 3, 5},
       {{94, 102, 3, kYShortPipeEndRows, 0}},
       102.5},
      {"T2K on NE positive: one shorter",
       {u"NE", u"T2K", u"DIP", 100},
       {1, 0, 3, 5},
       {{94, 100, 2, kYShortPipeEndRows, 1}},
       102.5},
      {"T2K on NE with diameter 0: one shorter, 3 ahead",
       {u"NE", u"T2K", u"DIP", 0},
       {3, 0.75, 3, 5},
       {{94, 103, 2, kYShortPipeEndRows, 0}},
       102.5},
      {"CV2K positive: joint figure at PenX facing forward, state 0",
       {u"K", u"CV2K", u"DIP", 100},
       {0, 0, 3, 5},
       {{94, 100, 3, kYShortPipeEndRows, 1}, {37, 100, 0, kYShortPipeEndRows, 1}},
       102.5},
      {"VC2K negative: joint figure at the far end facing back",
       {u"V", u"VC2K", u"VP", -100},
       {0, 0.75, 3, 5},
       {{94, 102, 3, kYShortPipeEndRows, 0}, {37, 105, 180, kYShortPipeEndRows, 1}},
       102.5},
      {"CV2K positive, right to left: angle 180",
       {u"K", u"CV2K", u"DIP", 100, -1},
       {0, 0, 3, 5},
       {{94, 100, 3, kYShortPipeEndRows, 1}, {37, 100, 180, kYShortPipeEndRows, 1}},
       97.5},
      {"CV2K diameter 0, right to left: angle 0 at the far end",
       {u"K", u"CV2K", u"DIP", 0, -1},
       {0, 0.75, 3, 5},
       {{94, 98, 3, kYShortPipeEndRows, 0}, {37, 95, 0, kYShortPipeEndRows, 1}},
       97.5},
  };
  for (const CaseShortPipeEndRows& k : cases) CheckShortPipeEndRows(k);
}

TEST(ShortPipeRows, T1kJointMarksOverTheShortPipe) {
  // Restraint 6 marks the near end, 5 the far end: the marks span the short
  // pipe from 0.5 on, S9 - 1 long.
  CheckShortPipeEndRows(
      {"near mark",
       {u"V", u"T1K", u"VP", 100},
       {1, 0, 4.5, 5},
       {{93, 100.5, 4.5, kYShortPipeEndRows, 1}, {79, 100.5, 4, kYShortPipeEndRows, 0}},
       102.5},
      6);
  CheckShortPipeEndRows(
      {"far mark, right to left",
       {u"V", u"T1K", u"VP", -100, -1},
       {3, 0.75, 4.5, 5},
       {{93, 99.5, 4.5, kYShortPipeEndRows, 0}, {79, 95.5, -4, kYShortPipeEndRows, 1}},
       97.5},
      5);
}

TEST(EndRows, PlAndUtPieces) {
  const std::vector<CaseShortPipeEndRows> cases = {
      {"PL on GX before a liner: 1.91 + L long at PenX",
       {u"GX", u"PL", u"DIP", 100, 1, u"", u"R"},
       {1, 0, 6.91, 5},
       {{89, 100, 6.91, kYShortPipeEndRows, 1}},
       102.5},
      {"PL on GX, positive, no liner",
       {u"GX", u"PL", u"DIP", 100, 1, u"R", u""},
       {1, 0, 1.91, 5},
       {{89, 100, 1.91, kYShortPipeEndRows, 1}},
       102.5},
      {"PL reversed after a liner starts 0.91 behind PenX",
       {u"GX", u"PL", u"DIP", -100, 1, u"R", u"R"},
       {3, 0.75, 6.91, 5},
       {{89, 99.09, 6.91, kYShortPipeEndRows, 1}},
       102.5},
      {"PL reversed, right to left",
       {u"GX", u"PL", u"DIP", -100, -1},
       {3, 0.75, 1.91, 5},
       {{89, 95.91, 1.91, kYShortPipeEndRows, 1}},
       97.5},
      {"UT on NE reversed: 2.5 long, 3.5 ahead",
       {u"NE", u"UT", u"DIP", -100},
       {3, 0.75, 2.5, 5},
       {{89, 103.5, 2.5, kYShortPipeEndRows, 1}},
       102.5},
      {"UT on NE reversed after a liner",
       {u"NE", u"UT", u"DIP", 0, 1, u"R"},
       {3, 0.75, 7.5, 5},
       {{89, 98.5, 7.5, kYShortPipeEndRows, 1}},
       102.5},
      {"UT on NE positive before a liner",
       {u"NE", u"UT", u"DIP", 100, -1, u"", u"R"},
       {1, 0, 7.5, 5},
       {{89, 100, 7.5, kYShortPipeEndRows, 1}},
       97.5},
  };
  for (const CaseShortPipeEndRows& k : cases) CheckShortPipeEndRows(k);
}

TEST(EndRows, PlLabelIsTheLengthOfBothLengths) {
  RowKindFixture f;
  f.Prepare({u"GX", u"PL", u"DIP", 100});
  f.route.Length1[1] = 120;
  f.route.Length2[1] = 1000;
  f.Draw();
  EXPECT_EQ(f.d.PieceLabel, FormatText(f.state, 11, u"1120"));
  EXPECT_FALSE(f.d.PieceLabel.empty());
}

// The liner size L lengthens the figure beside a liner and places the
// balloon; the common piece stays 5.
TEST(EndRows, PlTakesTheLinerSize) {
  RowKindFixture f;
  f.settings.SAYANAMISUNPOU[10] = 4;
  f.Prepare({u"GX", u"PL", u"DIP", -100, 1, u"R"});
  f.Draw();
  EXPECT_EQ(f.ds.GapC, 5);
  EXPECT_NEAR(f.ds.GapB, 5.91, 1e-12);
  f.ExpectSymbols({{89, 100.09, 5.91, kYShortPipeEndRows, 1}});
  EXPECT_EQ(f.BalloonX(), 102);
}

TEST(EndRows, PeEndPieces) {
  const std::vector<CaseShortPipeEndRows> cases = {
      {"PEU positive: direction 0",
       {u"P", u"PEU", u"HPPE", 100},
       {0, 0.75, 24.25, 25},
       {{53, 100, 0, kYShortPipeEndRows, 1}},
       105},
      {"PEN negative, right to left: direction -1",
       {u"P", u"PEN", u"HPPE", -100, -1},
       {0, 0.75, 24.25, 25},
       {{43, 100, -1, kYShortPipeEndRows, 1}},
       95},
      {"PEN diameter 0",
       {u"P", u"PEN", u"HPPE", 0},
       {0, 0.75, 24.25, 25},
       {{43, 100, 0, kYShortPipeEndRows, 1}},
       105},
  };
  for (const CaseShortPipeEndRows& k : cases) CheckShortPipeEndRows(k);
}

TEST(EndRows, DrainCircleMarkAndLine) {
  struct DrainCase {
    const char* name;
    double dia, xsign;
    SymbolCall line;
    double centre;
  };
  const std::vector<DrainCase> cases = {
      {"positive: the circle c ahead", 100, 1, {11, 100.75, 21.75, kYShortPipeEndRows, 0}, 125},
      {"diameter 0 like a positive one", 0, 1, {11, 100.75, 21.75, kYShortPipeEndRows, 0}, 125},
      {"negative: the circle at PenX", -100, 1, {11, 102.5, 22.5, kYShortPipeEndRows, 0}, 100},
      {"positive, right to left", 100, -1, {11, 99.25, 21.75, kYShortPipeEndRows, 0}, 75},
  };
  for (const DrainCase& k : cases) {
    SCOPED_TRACE(k.name);
    RowKindFixture f;
    f.Prepare({u"K", u"DR", u"DIP", k.dia, k.xsign});
    f.Draw();
    EXPECT_EQ(f.ds.SpacingState, 0);
    EXPECT_EQ(f.ds.GapC, 25);
    f.ExpectSymbols({k.line});
    EXPECT_EQ(f.BalloonX(), 100 + k.xsign * 12.5);
    const auto records = f.Take();
    const auto circles = CirclesWithPens(records);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].xyr, (std::vector<double>{k.centre, kYShortPipeEndRows, 2.5}));
    EXPECT_TRUE(circles[0].statesSinceLastLine.empty());
    EXPECT_EQ(circles[0].layer, u"ly5");
    const auto texts = RecordsOfKind(records, JwcRecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Ｄ");
    EXPECT_EQ(texts[0].numbers[0], k.centre);
    EXPECT_EQ(texts[0].numbers[1], kYShortPipeEndRows);
  }
}

}  // namespace
}  // namespace sayanami
