// The first packing (lone second pieces onto pipes of their line) and the
// packing pass (pieces shared between lines, pulled within a line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quantities/cut_schedule/cut_schedule_fixture.h"

namespace sayanami {
namespace {

using testing::PieceSpec;
using testing::ScheduleFixture;
using StringsCutSchedulePacking = std::vector<std::string>;

TEST(CutScheduleFirstPacking, ASecondPieceMovesOnlyOntoAnEarlierPipe) {
  ScheduleFixture f;
  f.Materials({{
      {u"乙切管", u"DIP-K-1 φ150×800"},
      {u"甲切管", u"DIP-K-1 φ150×1,200.1"},
      {u"乙切管", u"DIP-K-1 φ150×700"},
  }});
  cut_schedule::RunPhases(f.state, 1, 5);
  // 800 stands before the only pipe and stays a pipe of its own; 700 joins it.
  EXPECT_EQ(f.Pipes(1, 3), (StringsCutSchedulePacking{"0 | 0 0 0 0 | 800 R3200 C1",
                                                      "1200.1 | 0 0 0 0 | 700 R2100 C1",
                                                      "0 | 0 0 0 0 | 0 R0 C0"}));
}

TEST(CutScheduleFirstPacking, LastPiecesIntoFreeSlots) {
  struct Case {
    std::u16string prefix;
    std::u16string piece;
    StringsCutSchedulePacking pipes;  // rows 1 and 3
  };
  const std::vector<Case> cases = {
      // An unmarked last piece of a class-S S50 line stays a last piece.
      {u"DIP-S50-S",
       u"600.05",
       {"1000.1 | 0 0 0 0 | 500.1 R2500 C1", "0 | 0 0 0 0 | 600.05 R3400 C1"}},
      {u"DIP-S50-S",
       u"600.2",
       {"1000.1 | 0 0 0 600.2 | 500.1 R1900 C1", "0 | 0 0 0 0 | 0 R4000 C1"}},
      {u"DIP-K-1",
       u"600.05",
       {"1000.1 | 0 0 0 600.05 | 500.1 R1900 C1", "0 | 0 0 0 0 | 0 R4000 C1"}},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.Materials({{
        {u"甲切管", c.prefix + u" φ150×1,000.1"},
        {u"乙切管", c.prefix + u" φ150×500.1"},
        {u"乙切管", c.prefix + u" φ150×" + c.piece},
    }});
    cut_schedule::RunPhases(f.state, 1, 5);
    EXPECT_EQ((StringsCutSchedulePacking{f.Pipe(1), f.Pipe(3)}), c.pipes)
        << ToUtf8(c.prefix + u" " + c.piece);
  }
}

// Line 1 "DIP-K-1" holds a first piece; line 2 "DIP-K-3" (same heading) a
// pipe with two second pieces.
TEST(CutSchedulePacking, PipesThatFillExactlyOneStandardLengthAreNotMerged) {
  struct Case {
    double last;
    StringsCutSchedulePacking pipes;
  };
  const std::vector<Case> cases = {
      {1500.1, {"1500.1 | 0 0 0 0 | 0 R2500 C1", "0 | 0 0 0 1000 | 1500.1 R1500 C1"}},
      {1499.1, {"1500.1 | 0 0 0 1000 | 1499.1 R1 C1", "0 | 0 0 0 0 | 0 R4000 C1"}},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.SetLine(1, u"DIP-K-1", 1);
    f.SetPipe(1, 1, {1500.1, 0, 0, 0, 0, 0});
    f.SetLine(2, u"DIP-K-3", 2);
    f.SetPipe(2, 2, {0, 0, 0, 0, 1000, c.last});
    f.Pack();
    EXPECT_EQ(f.Pipes(1, 2), c.pipes) << c.last;
  }
}

// A first piece of a K line whose far end is GX goes onto the lone last piece
// of the K-GX line; a piece stored just below its mark still reads as GX.
TEST(CutSchedulePacking, GxMarkReadThroughItsWindow) {
  struct Case {
    double first;
    bool moves;
  };
  const std::vector<Case> cases = {
      {1000.3, true}, {1000.2999999, true}, {1000.1, false}, {1000.4, false}};
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.SetLine(1, u"DIP-K-1", 1);
    f.SetPipe(1, 1, {c.first, 0, 0, 0, 0, 0});
    f.SetLine(2, u"DIP-K-GX-1", 2);
    f.SetPipe(2, 2, {0, 0, 0, 0, 0, 800});
    const StringsCutSchedulePacking before = f.Pipes(1, 2);
    f.Pack();
    const std::string first = ToUtf8(NumberText(c.first));
    const StringsCutSchedulePacking moved = {"0 | 0 0 0 0 | 0 R4000 C1",
                                             first + " | 0 0 0 0 | 800 R2200 C1"};
    EXPECT_EQ(f.Pipes(1, 2), c.moves ? moved : before) << first;
  }
}

// Pulling within a line: a pipe without a first piece gives its last piece
// to the first pipe when that has a free place; with none, the scan goes on.
TEST(CutSchedulePacking, PullingWithinALineEndsWhenTheReceivingPipeIsFull) {
  struct Case {
    std::u16string key;
    std::vector<double> receiver;
    std::vector<double> donor;
    StringsCutSchedulePacking pipes;  // empty: unchanged
  };
  const std::vector<Case> cases = {
      {u"DIP-K-1",
       {1000.1, 0, 100, 100, 100, 100},
       {0, 0, 0, 0, 0, 100},
       {"1000.1 | 100 100 100 100 | 100 R2500 C1", "0 | 0 0 0 0 | 0 R4000 C1"}},
      {u"DIP-K-1", {1000.1, 100, 100, 100, 100, 100}, {0, 0, 0, 0, 0, 100}, {}},
      {u"DIP-GX-1",
       {1000.3, 100.3, 100.3, 100.3, 0, 0},
       {0, 0, 0, 0, 0, 200.38},
       {"1000.3 | 100.3 100.3 100.3 200.38 | 0 R2500 C1", "0 | 0 0 0 0 | 0 R4000 C1"}},
      // Only the last-piece column is free, and a ".38" piece never goes there.
      {u"DIP-GX-1", {1000.3, 100.3, 100.3, 100.3, 100.3, 0}, {0, 0, 0, 0, 0, 200.38}, {}},
  };
  for (const Case& c : cases) {
    ScheduleFixture f;
    f.SetLine(1, c.key, 2);
    f.SetPipe(1, 1, c.receiver);
    f.SetPipe(2, 1, c.donor);
    const StringsCutSchedulePacking before = f.Pipes(1, 2);
    f.Pack();
    EXPECT_EQ(f.Pipes(1, 2), c.pipes.empty() ? before : c.pipes) << ToUtf8(c.key);
  }
}

// A lone last piece of line 2 looks for a pipe of line 1 (a partner in the
// second form); a full pipe is passed over for the next one, and the
// partner's key is rewritten only when the piece moved.
TEST(CutSchedulePacking, LoneLastPiecePassesOverAFullPipe) {
  for (bool secondPipe : {true, false}) {
    ScheduleFixture f;
    const int32_t lastOfLine1 = secondPipe ? 2 : 1;
    f.SetLine(1, u"DIP-NS-K-1", lastOfLine1);
    f.SetPipe(1, 1, {1000.1, 100, 100, 100, 100, 100});
    if (secondPipe) f.SetPipe(2, 1, {900.1, 0, 0, 0, 0, 0});
    f.SetLine(2, u"DIP-K-NS-1", lastOfLine1 + 1);
    f.SetPipe(lastOfLine1 + 1, 2, {0, 0, 0, 0, 0, 300});
    f.Pack();
    if (secondPipe) {
      EXPECT_EQ(f.Pipes(1, 3), (StringsCutSchedulePacking{"1000.1 | 100 100 100 100 | 100 R2500 C1",
                                                          "900.1 | 0 0 0 0 | 300 R2800 C1",
                                                          "0 | 0 0 0 0 | 0 R3700 C1"}));
      EXPECT_EQ(ToUtf8(f.s.CutScheduleLines(1, kLineSizePrefix)), "DIP-NS-1");
    } else {
      EXPECT_EQ(f.Pipes(1, 2), (StringsCutSchedulePacking{"1000.1 | 100 100 100 100 | 100 R2500 C1",
                                                          "0 | 0 0 0 0 | 300 R3700 C1"}));
      EXPECT_EQ(ToUtf8(f.s.CutScheduleLines(1, kLineSizePrefix)), "DIP-NS-K-1");
    }
  }
}

}  // namespace
}  // namespace sayanami
