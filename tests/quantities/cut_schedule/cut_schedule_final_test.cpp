// The last phases of the cut-pipe schedule: moves between lines, the GX
// class split, the removal of emptied pipes and lines, the pipe class of the
// lines and the work counts. Each case sets a block's lines and pipes by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quantities/cut_schedule/cut_schedule_fixture.h"

namespace sayanami {
namespace {

using testing::ScheduleFixture;
using StringsCutScheduleFinal = std::vector<std::string>;
using Pieces = std::vector<double>;

struct LineSpec {
  std::u16string prefix;
  std::vector<Pieces> pipes;
  int32_t kind = 1;  // kind 1 size 3: "φ150×4,000"; kind 2 size 3: "φ150×5,000"
};

// Lines 1, 2, ... of block 1 with their pipes from row 1 on.
void SetBlock(ScheduleFixture& f, const std::vector<LineSpec>& lines) {
  int32_t r = 0;
  int32_t j = 0;
  for (const LineSpec& line : lines) {
    ++j;
    const double standard = line.kind == 2 ? 5000 : 4000;
    for (const Pieces& p : line.pipes) f.SetPipe(++r, j, p, standard);
    f.SetLine(j, line.prefix, r, line.kind, 3);
  }
  f.s.CutScheduleBlocks(1, 1) = static_cast<int16_t>(r);
}

std::vector<std::string> Prefixes(ScheduleFixture& f) {
  std::vector<std::string> p;
  for (int32_t j = 1; j <= f.s.CutScheduleBlocks(1, 0); ++j)
    p.push_back(ToUtf8(f.s.CutScheduleLines(j, kLineSizePrefix)));
  return p;
}

std::vector<int32_t> LastRows(ScheduleFixture& f) {
  cut_schedule::Work w(f.state, 1);
  std::vector<int32_t> rows;
  for (int32_t j = 1; j <= w.LastLine(); ++j) rows.push_back(w.LineLastRow(j));
  return rows;
}

// Every line of block 1 ends at or after the line before it, and the last
// line ends at the block's last row.
void ExpectConsistent(ScheduleFixture& f) {
  const std::vector<int32_t> rows = LastRows(f);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i], rows[i - 1]) << i;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), f.s.CutScheduleBlocks(1, 1));
}

// "F | S2 S3 S4 S5 | S6" of pipes from..to.
StringsCutScheduleFinal PiecesOf(ScheduleFixture& f, int32_t from, int32_t to) {
  StringsCutScheduleFinal out;
  for (int32_t r = from; r <= to; ++r) {
    const std::string p = f.Pipe(r);
    out.push_back(p.substr(0, p.find(" R")));
  }
  return out;
}

void Moves(ScheduleFixture& f) {
  cut_schedule::Work w(f.state, 1);
  cut_schedule::MoveBetweenLines(w);
}
void Split(ScheduleFixture& f) {
  cut_schedule::Work w(f.state, 1);
  cut_schedule::SplitGxLines(w);
}
void Bookkeeping(ScheduleFixture& f) {
  cut_schedule::Work w(f.state, 1);
  cut_schedule::RemoveEmptyRowsAndLines(w);
}

// A ".31" second piece fills the empty last place of a used GX-1 pipe only
// when the line has a GX partner of its heading.
TEST(CutScheduleMoves, GxLinesExchangeOnlyWithAPartnerOfTheirHeading) {
  struct Case {
    int32_t partnerKind;
    StringsCutScheduleFinal pipes;
  };
  const std::vector<Case> cases = {
      {2, {"1000.1 | 0 0 0 0 | 0", "0 | 0 0 0 500.31 | 0"}},  // partner of another heading
      {1, {"1000.1 | 0 0 0 0 | 500.31", "0 | 0 0 0 0 | 0"}},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    SetBlock(f, {{u"DIP-GX-1", {{1000.1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 500.31, 0}}},
                 {u"DIP-GX-S", {{2000.1, 0, 0, 0, 0, 0}}, c.partnerKind}});
    Moves(f);
    EXPECT_EQ(PiecesOf(f, 1, 2), c.pipes) << c.partnerKind;
  }
}

TEST(CutScheduleMoves, ARepeatedLineIsMergedBeforeTheFormerLastRow) {
  ScheduleFixture f;
  SetBlock(f, {{u"DIP-K-1", {{1001, 0, 0, 0, 0, 0}, {1002, 0, 0, 0, 0, 0}}},
               {u"DIP-NS-1", {{1003, 0, 0, 0, 0, 0}}},
               {u"DIP-K-1", {{1004, 0, 0, 0, 0, 0}, {1005, 0, 0, 0, 0, 0}}}});
  Moves(f);
  EXPECT_EQ(PiecesOf(f, 1, 5), (StringsCutScheduleFinal{"1001 | 0 0 0 0 | 0", "1004 | 0 0 0 0 | 0",
                                                        "1005 | 0 0 0 0 | 0", "1002 | 0 0 0 0 | 0",
                                                        "1003 | 0 0 0 0 | 0"}));
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{4, 5, 5}));
  // The emptied line goes with the bookkeeping.
  Bookkeeping(f);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 2);
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(f.LineBlank(3));
}

TEST(CutScheduleMoves, RrvpPipesWithoutAFirstPieceOpenAVpLine) {
  ScheduleFixture f;
  SetBlock(f, {{u"RRVP",
                {{1000, 0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0, 1500},
                 {0, 0, 0, 0, 0, 1200},
                 {900, 0, 0, 0, 0, 0}}},
               {u"DIP-K-1", {{1100.1, 0, 0, 0, 0, 0}}, 2}});
  Moves(f);
  EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{"RRVP", "VP", "DIP-K-1"}));
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{2, 4, 5}));
  EXPECT_EQ(PiecesOf(f, 1, 4),
            (StringsCutScheduleFinal{"1000 | 0 0 0 0 | 0", "900 | 0 0 0 0 | 0",
                                     "0 | 0 0 0 0 | 1500", "0 | 0 0 0 0 | 1200"}));
  ExpectConsistent(f);
}

// The EF line's pipes take the pieces of the other polyethylene lines of its
// heading, each into the highest free place.
TEST(CutScheduleMoves, AnEfLineTakesThePiecesOfOtherPolyethyleneLines) {
  ScheduleFixture f;
  SetBlock(f, {{u"HPPE-EF-1", {{1000, 0, 0, 0, 0, 0}}},
               {u"HPPE-P-1", {{0, 0, 0, 0, 0, 800}, {0, 0, 0, 0, 0, 900}}},
               {u"HPPE-P-1", {{0, 0, 0, 0, 0, 700}}, 2}});
  Moves(f);
  EXPECT_EQ(PiecesOf(f, 1, 4), (StringsCutScheduleFinal{"1000 | 0 0 0 900 | 800", "0 | 0 0 0 0 | 0",
                                                        "0 | 0 0 0 0 | 0", "0 | 0 0 0 0 | 700"}));
  EXPECT_EQ(f.s.CutSchedule(1, kCutRemainder), 1300);
}

TEST(CutScheduleSplit, AOnePipeClassOneLineTakesClassSWhenItsPipeNeedsNoGroove) {
  struct Case {
    double first;
    std::string prefix;
  };
  for (const Case& c :
       std::vector<Case>{{1000.1, "DIP-GX-S"}, {1000.3, "DIP-GX-1"}, {1000.13, "DIP-GX-1"}}) {
    ScheduleFixture f;
    SetBlock(f,
             {{u"DIP-GX-1", {{c.first, 0, 0, 0, 0, 0}}}, {u"DIP-K-1", {{900.1, 0, 0, 0, 0, 0}}}});
    Split(f);
    EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{c.prefix, "DIP-K-1"})) << c.first;
    EXPECT_EQ(PiecesOf(f, 1, 1),
              (StringsCutScheduleFinal{ToUtf8(NumberText(c.first)) + " | 0 0 0 0 | 0"}));
  }
}

// Marked (GX) and unmarked (K) pipes of a class-1 line before the class-S
// line of its heading.
TEST(CutScheduleSplit, UnmarkedPipesFollowTheClassSLinesOwn) {
  ScheduleFixture f;
  SetBlock(f, {{u"DIP-GX-1",
                {{1000.3, 0, 0, 0, 0, 0},
                 {1100.1, 0, 0, 0, 0, 0},
                 {1200.3, 0, 0, 0, 0, 0},
                 {1300.1, 0, 0, 0, 0, 0}}},
               {u"DIP-GX-S", {{1400.1, 0, 0, 0, 0, 0}, {1500.1, 0, 0, 0, 0, 0}}}});
  Split(f);
  EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{"DIP-GX-1", "DIP-GX-S"}));
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{2, 6}));
  EXPECT_EQ(PiecesOf(f, 1, 6),
            (StringsCutScheduleFinal{"1000.3 | 0 0 0 0 | 0", "1200.3 | 0 0 0 0 | 0",
                                     "1400.1 | 0 0 0 0 | 0", "1500.1 | 0 0 0 0 | 0",
                                     "1100.1 | 0 0 0 0 | 0", "1300.1 | 0 0 0 0 | 0"}));
}

TEST(CutScheduleSplit, AClassOneLineWithoutAClassSLineBelowOpensOne) {
  ScheduleFixture f;
  SetBlock(f, {{u"DIP-GX-1",
                {{1000.1, 0, 0, 0, 0, 0}, {1100.3, 0, 0, 0, 0, 0}, {1200.1, 0, 0, 0, 0, 0}}},
               {u"DIP-K-1", {{900.1, 0, 0, 0, 0, 0}}, 2}});
  Split(f);
  EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{"DIP-GX-1", "DIP-GX-S", "DIP-K-1"}));
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 3);
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(PiecesOf(f, 1, 3),
            (StringsCutScheduleFinal{"1100.3 | 0 0 0 0 | 0", "1000.1 | 0 0 0 0 | 0",
                                     "1200.1 | 0 0 0 0 | 0"}));
}

// The two cases the split leaves open end with consistent lines and rows:
// a marked pipe of a class-S line with no class-1 line above stays; an
// unmarked later pipe of the second of two class-1 lines goes to a class-S
// line right after it (the one below, or one opened for it).
TEST(CutScheduleSplit, TheOpenCasesKeepLinesAndRowsConsistent) {
  struct Case {
    std::vector<LineSpec> lines;
    StringsCutScheduleFinal prefixes;
    std::vector<int32_t> lastRows;
    StringsCutScheduleFinal pipes;
  };
  const std::vector<Case> cases = {
      {{{u"DIP-K-1", {{900.1, 0, 0, 0, 0, 0}}, 2},
        {u"DIP-GX-S", {{1000.3, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}}},
       {"DIP-K-1", "DIP-GX-S"},
       {1, 3},
       {"900.1 | 0 0 0 0 | 0", "1000.3 | 0 0 0 0 | 0", "1100.1 | 0 0 0 0 | 0"}},
      {{{u"DIP-GX-1", {{900.3, 0, 0, 0, 0, 0}}},
        {u"DIP-GX-1", {{1000.3, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}},
        {u"DIP-GX-S", {{1200.1, 0, 0, 0, 0, 0}}}},
       {"DIP-GX-1", "DIP-GX-1", "DIP-GX-S"},
       {1, 2, 4},
       {"900.3 | 0 0 0 0 | 0", "1000.3 | 0 0 0 0 | 0", "1200.1 | 0 0 0 0 | 0",
        "1100.1 | 0 0 0 0 | 0"}},
      {{{u"DIP-GX-1", {{900.3, 0, 0, 0, 0, 0}}},
        {u"DIP-GX-1", {{1000.3, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}},
        {u"DIP-K-GX-1", {{1200.13, 0, 0, 0, 0, 0}}}},
       {"DIP-GX-1", "DIP-GX-1", "DIP-GX-S", "DIP-K-GX-1"},
       {1, 2, 3, 4},
       {"900.3 | 0 0 0 0 | 0", "1000.3 | 0 0 0 0 | 0", "1100.1 | 0 0 0 0 | 0",
        "1200.13 | 0 0 0 0 | 0"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    ScheduleFixture f;
    SetBlock(f, c.lines);
    Split(f);
    EXPECT_EQ(Prefixes(f), c.prefixes) << i;
    EXPECT_EQ(LastRows(f), c.lastRows) << i;
    EXPECT_EQ(PiecesOf(f, 1, static_cast<int32_t>(c.pipes.size())), c.pipes) << i;
    ExpectConsistent(f);
  }
}

TEST(CutScheduleBookkeeping, EmptiedPipesAndLinesAreRemovedAndCleared) {
  ScheduleFixture f;
  SetBlock(f, {{u"DIP-K-1", {{1000.1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
               {u"DIP-NS-1", {{0, 0, 0, 0, 0, 0}}},
               {u"DIP-K-3", {{0, 0, 500, 0, 0, 0}}}});
  Bookkeeping(f);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 0), 2);
  EXPECT_EQ(f.s.CutScheduleBlocks(1, 1), 2);
  EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{"DIP-K-1", "DIP-K-3"}));
  EXPECT_EQ(LastRows(f), (std::vector<int32_t>{1, 2}));
  // Second pieces slide up to slot 5; Line is rewritten.
  EXPECT_EQ(PiecesOf(f, 1, 2),
            (StringsCutScheduleFinal{"1000.1 | 0 0 0 0 | 0", "0 | 0 0 0 500 | 0"}));
  EXPECT_EQ(f.LineColumn(1, 2), (std::vector<double>{1, 2}));
  EXPECT_TRUE(f.RowBlank(3));
  EXPECT_TRUE(f.RowBlank(4));
  EXPECT_TRUE(f.LineBlank(3));
}

TEST(CutSchedulePipeClass, ClassOfALineFromTheMarksOfItsPipes) {
  struct Case {
    std::u16string prefix;
    std::vector<Pieces> pipes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {u"DIP-GX-1", {{1000.1, 0, 0, 0, 0, 900.1}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-GX-S"},
      {u"DIP-GX-1", {{1000.1, 0, 0, 0, 0, 900.1}, {1100.3, 0, 0, 0, 0, 0}}, "DIP-GX-1"},
      {u"DIP-K-1", {{1000.1, 0, 0, 0, 0, 900}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-K-3"},
      {u"DIP-K-1", {{1000.13, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-K-1"},
      {u"DIP-NS-3", {{1000.4, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-NS-1"},
      {u"DIP-S50-3", {{1000.4, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-S50-3"},
      {u"DIP-K-3", {{1000.1, 0, 0, 0, 0, 0}, {1100.1, 0, 0, 0, 0, 0}}, "DIP-K-3"},
      {u"DIP-NS-S", {{1000.4, 0, 0, 0, 0, 0}, {1100.4, 0, 0, 0, 0, 0}}, "DIP-NS-S"},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    SetBlock(f, {{c.prefix, c.pipes}});
    cut_schedule::Work w(f.state, 1);
    cut_schedule::SetPipeClasses(w);
    EXPECT_EQ(Prefixes(f), (StringsCutScheduleFinal{c.expected})) << ToUtf8(c.prefix);
  }
}

// "cuts grooves socket spigot" of a single pipe.
TEST(CutScheduleWork, CutsGroovesAndEndRemainders) {
  struct Case {
    std::u16string prefix;
    Pieces pieces;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {u"DIP-K-1", {1000.1, 0, 0, 0, 0, 3000}, "1 0 0 0"},
      {u"DIP-K-1", {0, 500, 600, 700, 800, 0}, "5 0 1 1"},
      {u"DIP-GX-1", {1000.1, 0, 0, 0, 0, 0}, "1 0 0 1"},
      {u"DIP-GX-1", {1000.3, 0, 0, 0, 0, 0}, "1 1 0 1"},
      {u"DIP-GX-1", {1000.1, 0, 0, 0, 500.33, 0}, "3 2 0 1"},
      {u"DIP-GX-1", {1000.1, 0, 0, 0, 500.31, 0}, "3 1 0 1"},
      {u"DIP-GX-1", {1000.1, 0, 0, 0, 500.38, 0}, "3 0 0 1"},
      {u"DIP-GX-1", {1000.1, 0, 0, 0, 0, 500.3}, "2 1 0 0"},
      {u"DIP-K-1", {1000.1, 0, 0, 0, 500.13, 0}, "3 1 0 1"},
      {u"DIP-K-1", {1000.1, 0, 0, 0, 500.1, 0}, "3 0 0 1"},
      {u"DIP-NS-1", {1000.4, 0, 0, 0, 500.44, 600.4}, "3 4 0 0"},
      {u"HPPE-P-1", {0, 0, 0, 0, 0, 1000}, "1 0 0 0"},
      {u"HPPE-EF-1", {0, 0, 0, 0, 0, 1000}, "1 0 1 0"},
      {u"RRVP", {0, 0, 0, 0, 0, 1000}, "1 0 1 0"},
      {u"VP", {0, 0, 0, 0, 0, 1000}, "1 0 0 0"},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    SetBlock(f, {{c.prefix, {c.pieces}}});
    cut_schedule::Work w(f.state, 1);
    cut_schedule::CountWork(w);
    auto n = [&](int32_t col) { return ToUtf8(NumberText(f.s.CutSchedule(1, col))); };
    EXPECT_EQ(n(kCutCuts) + " " + n(kCutGrooves) + " " + n(kCutSocketRemainder) + " " +
                  n(kCutSpigotRemainder),
              c.expected)
        << ToUtf8(c.prefix) << " " << f.Pipe(1);
    EXPECT_EQ(f.s.CutScheduleLines(1, kLineBlock), u"1");
  }
}

// The section-name walk reads the row after the last one and the line after
// the last one; at the ends of the tables those read as empty.
TEST(CutScheduleWork, SectionNamesAtTheEndsOfTheTables) {
  for (int16_t end : {504, 506}) {
    ScheduleFixture f;
    MaterialTable& t = f.state.materials;
    t.MaterialBlockStart[0] = 1;
    t.MaterialBlockStart[1] = 1;
    t.MaterialBlockStart[2] = end;
    t.Name[1] = u"No.1～No.9";
    for (int32_t m = 2; m <= end - 2; ++m) {
      t.Name[m] = u"乙切管";
      t.Unit[m] = u"本";
    }
    for (int32_t j = 1; j <= 100; ++j) {
      f.s.CutScheduleLines(j, kLineBlock) = u"1";
      f.s.CutScheduleLines(j, kLineLastRow) = NumberText(j);
    }
    f.s.CutScheduleBlocks(0, 0) = 1;
    cut_schedule::Work w(f.state, 1);
    cut_schedule::CountWork(w);
    EXPECT_EQ(f.s.CutScheduleLines(1, kLineName), u"No.1～No.9") << end;
  }
}

}  // namespace
}  // namespace sayanami
