#include "quantities/cut_schedule/cut_schedule_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "quantities/cut_schedule/cut_schedule_fixture.h"

namespace sayanami {
namespace {

using testing::PieceSpec;
using testing::ScheduleFixture;
using Strings = std::vector<std::string>;

TEST(CutScheduleCollect, PieceRowsByName) {
  using cut_schedule::ClassifyPieceRow;
  using cut_schedule::PieceRow;
  const std::vector<std::pair<std::u16string, PieceRow>> cases = {
      {u"甲切管", PieceRow::First},    {u"ＮＳ形甲切管", PieceRow::First},
      {u"甲切管(E)", PieceRow::First}, {u"受切管", PieceRow::First},
      {u"受切管Ａ", PieceRow::None},   {u"乙切管", PieceRow::Second},
      {u"挿切管", PieceRow::Second},   {u"ＮＳ形乙切管", PieceRow::None},
      {u"乙切管 ", PieceRow::None},    {u"直管", PieceRow::None},
      {u"", PieceRow::None},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(ClassifyPieceRow(name), expected) << ToUtf8(name);
}

// One block: an NS piece, three K pieces of φ150, a K piece of φ75 whose
// quantity rounds to 0, a K piece without a length and two rows that are no
// pieces.
TEST(CutScheduleCollect, CollectsOrdersAndCompactsOneBlock) {
  ScheduleFixture f;
  f.Materials({{
      {u"ＮＳ形甲切管", u"DIP-NS-1 φ150×1,234.13", 2, 3},
      {u"甲切管", u"DIP-K-1 φ150×1,200.1", 1, 3, 3},
      {u"受切管Ａ", u"DIP-K-1 φ150×999", 1, 3},
      {u"乙切管", u"DIP-K-1 φ75×500", 1, 1, 0.5, 75},
      {u"甲切管", u"DIP-K-1 φ150", 1, 3},
      {u"直管", u"DIP-K-1 φ150×4000", 1, 3, 2},
  }});
  f.BuildAll(7);
  // Kind 1 before kind 2; the φ75 line had no rows and is gone; the row
  // without a length was removed.
  EXPECT_EQ(f.s.CutScheduleBlocks(0, 0), 1);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 2);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 1), 4);
  EXPECT_EQ(f.Line(1), "DIP-K-1 φ150×4,000 1 3 1 3 ");
  // A line that moved up when an empty line was removed keeps its number.
  EXPECT_EQ(f.Line(2), "DIP-NS-1 φ150×5,000 2 3 3 4 ");
  EXPECT_TRUE(f.LineBlank(3));
  EXPECT_EQ(f.Pipes(1, 4),
            (Strings{"1200.1 | 0 0 0 0 | 0 R2800 C1", "1200.1 | 0 0 0 0 | 0 R2800 C1",
                     "1200.1 | 0 0 0 0 | 0 R2800 C1", "1234.13 | 0 0 0 0 | 0 R3766 C1"}));
  EXPECT_EQ(f.LineColumn(1, 4), (std::vector<double>{1, 1, 1, 3}));
  EXPECT_TRUE(f.RowBlank(5));
}

TEST(CutScheduleCollect, LinesOfOneKindStandLargerSizeFirst) {
  ScheduleFixture f;
  f.Materials({{
      {u"甲切管", u"DIP-K-1 φ75×1,000.1", 1, 1, 1, 75},
      {u"ＮＳ形甲切管", u"DIP-NS-1 φ150×900.4", 2, 3},
      {u"甲切管", u"DIP-K-1 φ150×1,100.1", 1, 3},
  }});
  cut_schedule::RunPhases(f.state, 1, 4);
  EXPECT_EQ(f.Line(1), "DIP-K-1 φ150×4,000 1 3 3 1 ");
  EXPECT_EQ(f.Line(2), "DIP-K-1 φ75×4,000 1 1 1 2 ");
  EXPECT_EQ(f.Line(3), "DIP-NS-1 φ150×5,000 2 3 2 3 ");
  EXPECT_EQ(f.Pipes(1, 3),
            (Strings{"1100.1 | 0 0 0 0 | 0 R2900 C0", "1000.1 | 0 0 0 0 | 0 R3000 C0",
                     "900.4 | 0 0 0 0 | 0 R4100 C0"}));
}

TEST(CutScheduleCollect, ClassSGxPiecesJoinTheClassOneLine) {
  ScheduleFixture f;
  f.Kind(4, u"GX");
  f.Standard(4, 3, 4000);
  f.Materials({{
      {u"甲切管", u"DIP-GX-S φ150×1,000.3", 4, 3},
      {u"乙切管", u"DIP-GX-S φ150×500.3", 4, 3},
      {u"乙切管", u"DIP-GX-1 φ150×700.38", 4, 3},
  }});
  cut_schedule::RunPhases(f.state, 1, 3);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 1);
  EXPECT_EQ(f.Line(1), "DIP-GX-1 φ150×4,000 4 3 1  ");
  // A GX second piece marked ".38" is kept off the last-piece column.
  EXPECT_EQ(f.Pipes(1, 3), (Strings{"1000.3 | 0 0 0 0 | 0 R0 C0", "0 | 0 0 0 0 | 500.3 R0 C0",
                                    "0 | 0 0 0 700.38 | 0 R0 C0"}));
}

TEST(CutScheduleCollect, LengthsInMillimetresAndMetres) {
  struct Case {
    int16_t sunnpou;
    int16_t nagasa;
    std::u16string size;
    std::string heading;
  };
  const std::vector<Case> cases = {
      {0, 0, u"DIP-K-1 φ150×1,234.13", "φ150×4,000"},
      {1, 0, u"DIP-K-1 φ150×1.23413", "φ150×4.000"},
      {1, 1, u"DIP-K-1 φ150×1.23413", "φ150×4.00"},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.state.settings.SUNNPOUHYOUZI = c.sunnpou;
    f.state.settings.NAGASAHYOUZI = c.nagasa;
    f.Materials({{{u"甲切管", c.size}}});
    cut_schedule::RunPhases(f.state, 1, 3);
    const double piece = f.s.CutSchedule(1, kCutFirstPiece);
    EXPECT_NEAR(piece, 1234.13, 1e-9) << ToUtf8(c.size);
    // Both joint marks survive: K (1) and GX (3) in the hundredths.
    EXPECT_EQ(Int(piece * 100 - Int(piece) * 100 + 0.5), 13) << ToUtf8(c.size);
    EXPECT_EQ(ToUtf8(f.s.CutScheduleLines(1, kLineHeading)), c.heading);
  }
}

// A malformed length raises its run-time error; pieces past the schedule's
// 300 rows, or lines past its 100 (26 diameters in each of 4 blocks), stop
// the build with a message instead of an index error. A size without "φ"
// before its diameter (a steel size such as "TO 1000A×0") has no key and
// builds, after another line as well as first.
TEST(CutScheduleCollect, MalformedPieceSizesAndAFullScheduleEndTheBuild) {
  struct Case {
    std::vector<std::vector<PieceSpec>> blocks;
    int32_t error;
    std::string text;
  };
  std::vector<PieceSpec> sizes;
  for (int32_t size = 1; size <= 26; ++size) {
    const double dia = 50 + 10 * size;
    sizes.push_back({u"甲切管", u"DIP-K-1 φ" + NumberText(dia) + u"×100.1", 1, size, 1, dia});
  }
  const std::vector<Case> cases = {
      {{{{u"甲切管", u"DIP-K-1 φ150×12x"}}}, kErrTypeMismatch, ""},
      {{{{u"甲切管", u"DIP-K-1 φ150×100.1", 1, 3, 301}}},
       kErrCalculationStopped,
       "切管が切管調書に入る本数( 300 本 )より多いため、材料表を作れません。"},
      {{sizes, sizes, sizes, sizes},
       kErrCalculationStopped,
       "切管の管種と口径の組が切管調書に入る数( 100 )より多いため、材料表を作れません。"},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    for (int32_t size = 1; size <= 26; ++size) f.Standard(1, size, 4000);
    f.Materials(c.blocks);
    try {
      for (int32_t g = 1; g <= f.state.materials.MaterialBlockStart[0]; ++g)
        BuildCutPipeSchedule(f.state, g);
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), c.error);
      if (!c.text.empty()) {
        EXPECT_EQ(ToUtf8(e.description()), c.text);
      }
    }
  }
  // As the first piece of a block, a size without "φ" only leaves the key
  // unset. After the line of a "DIP-K-1 φ150" piece it finds no line of its
  // blank key and opens line 2 with the same heading (it raised error 5
  // when looking through line 1).
  {
    ScheduleFixture f;
    f.Materials({{{u"乙切管", u"φ150×100"}}});
    cut_schedule::RunPhases(f.state, 1, 3);
    EXPECT_EQ(f.Line(1), " φ150×4,000 1 3 1  ");
  }
  for (const std::u16string size : {u"DIP-K-1 150×100", u"φ150×100"}) {
    ScheduleFixture f;
    f.Materials({{{u"甲切管", u"DIP-K-1 φ150×100.1"}, {u"乙切管", size}}});
    cut_schedule::RunPhases(f.state, 1, 3);
    EXPECT_EQ(f.Line(1), "DIP-K-1 φ150×4,000 1 3 1  ");
    EXPECT_EQ(f.Line(2), " φ150×4,000 1 3 2  ");
  }
}

TEST(CutScheduleBlocks, NoPiecesSoFarWritesOnlyTheBlockCells) {
  ScheduleFixture f;
  f.Materials({{{u"直管", u"DIP-K-1 φ150×4000"}}, {}});
  f.BuildAll();
  EXPECT_EQ(f.s.CutScheduleBlocks(0, 0), 2);
  for (int32_t g = 1; g <= 31; ++g) {
    EXPECT_EQ(f.s.CutScheduleBlocks(g, 0), 0);
    EXPECT_EQ(f.s.CutScheduleBlocks(g, 1), 0);
  }
  for (int32_t r = 0; r <= 300; ++r) EXPECT_TRUE(f.RowBlank(r)) << r;
  for (int32_t j = 0; j <= 100; ++j) EXPECT_TRUE(f.LineBlank(j)) << j;
}

TEST(CutScheduleBlocks, ABlockWithoutPiecesAfterRowsTakesOneEmptyRow) {
  const std::vector<std::vector<PieceSpec>> blocks = {
      {{u"甲切管", u"DIP-K-1 φ150×1,200.1", 1, 3, 2}},
      {{u"直管", u"DIP-K-1 φ150×4000"}},
      {{u"甲切管", u"DIP-K-1 φ150×900.1"}},
  };
  ScheduleFixture f;
  f.Materials(blocks);
  BuildCutPipeSchedule(f.state, 1);
  cut_schedule::RunPhases(f.state, 2, 3);
  EXPECT_EQ(f.s.CutScheduleBlocks(2, 0), 1);
  EXPECT_EQ(f.s.CutScheduleBlocks(2, 1), 3);

  ScheduleFixture g;
  g.Materials(blocks);
  g.BuildAll();
  EXPECT_EQ(g.s.CutScheduleBlocks(0, 0), 3);
  EXPECT_EQ(g.s.CutScheduleBlocks(2, 0), 1);
  EXPECT_EQ(g.s.CutScheduleBlocks(2, 1), 2);  // the compaction gave the row back
  EXPECT_EQ(g.s.CutScheduleBlocks(3, 0), 2);
  EXPECT_EQ(g.s.CutScheduleBlocks(3, 1), 3);
  EXPECT_EQ(g.Pipe(3), "900.1 | 0 0 0 0 | 0 R3100 C1");
  EXPECT_EQ(g.s.CutSchedule(3, kCutLine), 2);
}

TEST(CutScheduleFaults, StandardLengthsOutsideTheRemainderCodeStillGiveRemainders) {
  for (double standard : {1001.0, 0.0, 2000.0, 9000.0}) {
    ScheduleFixture f;
    f.Standard(1, 3, standard);
    f.Materials({{{u"甲切管", u"DIP-K-1 φ150×300.1"}, {u"甲切管", u"DIP-K-1 φ150×400.1"}}});
    f.BuildAll(7);
    const std::string r1 = "300.1 | 0 0 0 0 | 0 R" + ToUtf8(NumberText(standard - 300)) + " C1";
    const std::string r2 = "400.1 | 0 0 0 0 | 0 R" + ToUtf8(NumberText(standard - 400)) + " C1";
    EXPECT_EQ(f.Pipes(1, 2), (Strings{r1, r2})) << standard;
    EXPECT_EQ(f.LineColumn(0, 3), (std::vector<double>{0, 1, 1, 0})) << standard;
  }
}

// Block 1 empties two rows (its second pieces join the first pipe) and loses
// a line whose piece quantity rounds to 0. What it carries past its end is
// blank, and block 2 comes out as it would on a fresh schedule.
TEST(CutScheduleFaults, RowsAndLinesCarriedPastTheBlockAreBlank) {
  const std::vector<PieceSpec> second = {{u"乙切管", u"DIP-K-1 φ150×700"},
                                         {u"乙切管", u"DIP-K-1 φ150×800"}};
  ScheduleFixture f;
  f.Materials({{{u"甲切管", u"DIP-K-1 φ150×1,000.1"},
                {u"乙切管", u"DIP-K-1 φ150×500"},
                {u"乙切管", u"DIP-K-1 φ150×600"},
                {u"乙切管", u"DIP-K-1 φ75×300", 1, 1, 0.4, 75}},
               second});
  cut_schedule::RunPhases(f.state, 1, 7);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 1);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 1), 1);
  EXPECT_EQ(f.Pipe(1), "1000.1 | 0 0 0 600 | 500 R1900 C1");
  for (int32_t r = 2; r <= 4; ++r) EXPECT_TRUE(f.RowBlank(r)) << r;
  EXPECT_TRUE(f.LineBlank(2));

  cut_schedule::RunPhases(f.state, 2, 7);
  ScheduleFixture fresh;
  fresh.Materials({second});
  fresh.BuildAll(7);
  EXPECT_EQ(f.Pipes(2, 3), fresh.Pipes(1, 2));
  EXPECT_EQ(f.s.CutScheduleBlocks(2, 1) - 1, fresh.s.CutScheduleBlocks(1, 1));
}

// Lines 1 and 3 have the same key and heading (sizes 4 and 2 are both φ150
// of 4 m here); line 2 lies between them.
TEST(CutScheduleFaults, MergedLinesKeepTheirRowsTogether) {
  ScheduleFixture f;
  f.Standard(1, 2, 4000);
  f.Standard(1, 4, 4000);
  f.Materials({{
      {u"甲切管", u"DIP-K-1 φ150×1,100.1", 1, 4},
      {u"甲切管", u"DIP-K-1 φ150×1,200.1", 1, 4},
      {u"甲切管", u"DIP-K-3 φ150×1,300.1", 1, 3},
      {u"甲切管", u"DIP-K-1 φ150×1,400.1", 1, 2},
  }});
  f.BuildAll(7);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 2);
  EXPECT_EQ(f.Line(1), "DIP-K-1 φ150×4,000 1 4 1 3 ");
  EXPECT_EQ(f.Line(2), "DIP-K-3 φ150×4,000 1 3 2 4 ");
  EXPECT_TRUE(f.LineBlank(3));
  // The taken-over row stands before the line's former last row.
  EXPECT_EQ(f.Pipes(1, 4),
            (Strings{"1100.1 | 0 0 0 0 | 0 R2900 C1", "1400.1 | 0 0 0 0 | 0 R2600 C1",
                     "1200.1 | 0 0 0 0 | 0 R2800 C1", "1300.1 | 0 0 0 0 | 0 R2700 C1"}));
  EXPECT_EQ(f.LineColumn(1, 4), (std::vector<double>{1, 1, 1, 2}));
}

// The grouping by line leaves NS pieces a, b, c (first pieces of one line)
// as b, c, a; input order brings them back, also when the sizes are written
// in metres and compared in single precision; length order puts the longest
// first.
TEST(CutScheduleCollect, PiecesOfALineInInputOrLengthOrder) {
  struct Case {
    int16_t sunnpou;
    int16_t order;
    std::vector<std::u16string> lengths;  // a, b, c, then the K piece
    Strings firstPieces;
  };
  const std::vector<Case> cases = {
      {0, 0, {u"1,100.4", u"1,300.4", u"1,200.4", u"900.1"}, {"1100.4", "1300.4", "1200.4"}},
      {1, 0, {u"1.1004", u"1.3004", u"1.2004", u".9001"}, {"1100.4", "1300.4", "1200.4"}},
      {0, 1, {u"1,100.4", u"1,300.4", u"1,200.4", u"900.1"}, {"1300.4", "1200.4", "1100.4"}},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.state.settings.SUNNPOUHYOUZI = c.sunnpou;
    f.state.settings.KIRIKATYOUSYO = c.order;
    f.Materials({{
        {u"ＮＳ形甲切管", u"DIP-NS-1 φ150×" + c.lengths[0], 2, 3},
        {u"ＮＳ形甲切管", u"DIP-NS-1 φ150×" + c.lengths[1], 2, 3},
        {u"ＮＳ形甲切管", u"DIP-NS-1 φ150×" + c.lengths[2], 2, 3},
        {u"甲切管", u"DIP-K-1 φ150×" + c.lengths[3], 1, 3},
    }});
    cut_schedule::RunPhases(f.state, 1, 4);
    Strings firstPieces;
    for (int32_t r = 2; r <= 4; ++r) {
      const double piece = f.s.CutSchedule(r, kCutFirstPiece);
      firstPieces.push_back(ToUtf8(NumberText(RoundHalfEven(piece, 6))));
      EXPECT_EQ(f.s.CutSchedule(r, kCutRemainder), 5000 - Int(piece)) << r;
    }
    EXPECT_EQ(firstPieces, c.firstPieces) << c.sunnpou << " " << c.order;
  }
}

TEST(CutScheduleCollect, OnlyTheFirstOfTwoNeighbouringEmptyLinesIsRemoved) {
  ScheduleFixture f;
  f.Standard(1, 2, 4000);
  f.Materials({{
      {u"甲切管", u"DIP-K-1 φ150×1,000.1", 1, 3},
      {u"甲切管", u"DIP-K-1 φ100×1,000.1", 1, 2, 0.5, 100},
      {u"甲切管", u"DIP-K-1 φ75×1,000.1", 1, 1, 0.4, 75},
  }});
  f.BuildAll(7);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 2);
  EXPECT_EQ(f.Line(2), "DIP-K-1 φ75×4,000 1 1 3 1 ");
  EXPECT_TRUE(f.LineBlank(3));
}

}  // namespace
}  // namespace sayanami
