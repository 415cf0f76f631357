/*
 * Drives RecalcRunningTotals over small hand-built route tables and checks the running lengths it
 * leaves in the centre, station and plan total columns. A test fills rows through
 * LoadRunningTotals, sets by hand any other column or setting it depends on, runs Walk, and reads
 * the totals back, often as a slice from Column. Settings must be in place before Walk, because
 * the mode in SOUENTYOU decides which total columns are written and whether a change of pipe kind
 * restarts the sum. Walk hands back the row where the calculation stopped, or CalcAbortCode when a
 * row lacked a length it needs. Each run gets its own TestEnvironment, so no totals, settings or
 * recorded message boxes pass from one case to the next.
 */
#include "compute/running_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/recalc_row.h"
#include "compute/running_totals_walk.h"
#include "platform/errors.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// One input row for LoadRunningTotals, limited to the columns that most cases vary. Lengths left
// at 0 stand for lengths nobody entered, which is what the missing-length cases rely on.
struct RowRunningTotals {
  std::u16string kind;
  double diameter = 0;
  std::u16string code;
  double L1 = 0, L2 = 0;
  std::u16string bend = u"";
};

// Lets a table literal stop after the last value that matters: a row given without L1 and L2 is a
// row without lengths, and one given without a bend has empty bend text.
RowRunningTotals RRunningTotals(std::u16string kind, double diameter, std::u16string code,
                                double L1 = 0, double L2 = 0, std::u16string bend = u"") {
  return RowRunningTotals{std::move(kind), diameter, std::move(code), L1, L2, std::move(bend)};
}

// Rows 1..n; RowCount becomes n.
void LoadRunningTotals(AppState& state, const std::vector<RowRunningTotals>& rows) {
  // Writes the six input columns and RowCount, nothing else. Station lengths, categories, typed
  // marks and old totals keep what they had, so a test may set those before or after loading.
  RouteTable& t = state.route;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Vector index 0 goes to table row 1. Row 0 stays untouched because the walk uses it as the
    // row before the first one.
    const int32_t r = static_cast<int32_t>(i + 1);
    t.PipeKind[r] = rows[i].kind;
    t.Diameter[r] = rows[i].diameter;
    t.ItemCode[r] = rows[i].code;
    t.Length1[r] = rows[i].L1;
    t.Length2[r] = rows[i].L2;
    t.BendPoint[r] = rows[i].bend;
  }
  t.RowCount = static_cast<int16_t>(rows.size());
}

// Both ends are included, so Column(c, 1, 3) gives three values. Returning a vector lets one
// EXPECT_EQ compare a whole stretch and print it on failure.
std::vector<double> Column(const RouteColumn<double>& c, int32_t first, int32_t last) {
  std::vector<double> v;
  for (int32_t r = first; r <= last; ++r) v.push_back(c[r]);
  return v;
}

// RecalcRunningTotals moves the row it is given by reference, so a local copy takes the change and
// is returned as the stopping place. The status is handed out separately because the returned row
// alone cannot always tell an abort from a normal end.
int32_t Walk(AppState& state, int32_t from, CalcStatus* status = nullptr) {
  int32_t row = from;
  const CalcStatus s = RecalcRunningTotals(state, row);
  if (status) *status = s;
  return row;
}

// Tail of the missing-length message; the expected text puts "No " and the row number in front of
// it.
const std::u16string kMissingLength = u"　の長さが入力されていません。";

// --- The walk -------------------------------------------------------------

TEST(RunningTotals, EmptyTableStopsAtRowOne) {
  for (int16_t mode : {0, 1, 4}) {
    testing::TestEnvironment env;
    RouteTable& t = env.state.route;
    env.state.settings.SOUENTYOU = mode;
    // Nonzero values go into rows 0 and 1 beforehand, so a 0 afterwards proves that the walk wrote
    // it and a remaining 9 proves that it did not.
    t.TotalCentre[0] = 5;
    t.TotalStation[0] = 6;
    t.TotalPlan[0] = 7;
    t.TotalCentre[1] = 9;
    t.TotalStation[1] = 9;
    t.TotalPlan[1] = 9;
    // Starts at the opposite of the expected result, so the check passes only if the walk sets the
    // status.
    CalcStatus status = CalcStatus::Aborted;
    EXPECT_EQ(Walk(env.state, 1, &status), 1);
    EXPECT_EQ(status, CalcStatus::Completed);
    // Row 0 ends no run: its three totals are cleared in every mode.
    EXPECT_EQ(Column(t.TotalCentre, 0, 1), (std::vector<double>{0, 0}));
    EXPECT_EQ(t.TotalStation[0], 0);
    EXPECT_EQ(t.TotalPlan[0], 0);
    // Row 1 gets the totals its mode writes.
    EXPECT_EQ(t.TotalStation[1], mode == 1 ? 0 : 9);
    EXPECT_EQ(t.TotalPlan[1], mode == 4 ? 0 : 9);
    EXPECT_TRUE(env.boxes.shown.empty());
  }
}

TEST(RunningTotals, StraightPipesAndFittingsAccumulate) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  // The row where the walk stops also receives the sum so far, which is why row 5, without any
  // data, is expected to hold 26,550 like row 4.
  LoadRunningTotals(
      env.state,
      {RRunningTotals(u"K", 100, u"1", 3, 4000), RRunningTotals(u"K", 100, u"45", 300, 250),
       RRunningTotals(u"K", 100, u"1", 0, 4000), RRunningTotals(u"K", 100, u"1", 2, 5000)});
  EXPECT_EQ(Walk(env.state, 1), 5);  // row 5 has no kind: the walk stops there
  // 3 × 4000, the bend's two legs, a row without a count adds its length once.
  EXPECT_EQ(Column(t.TotalCentre, 1, 5), (std::vector<double>{12000, 12550, 16550, 26550, 26550}));
  EXPECT_TRUE(env.boxes.shown.empty());
}

// A pipe of the second straight category (steel "2") holds its count of
// pipes on its first line, as a straight pipe does: SP 1 × 6,000, SP 2
// 1 × 6,000, SP 2 2 × 6,000 run up 6,000, 12,000, 24,000, not 12,001 and
// 18,003.
TEST(RunningTotals, SecondStraightPipesCountTheirPipes) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  // Treating L1 as a leg instead of a count would add 1 + 6,000 for row 2 and 2 + 6,000 for row 3,
  // which is where 12,001 and 18,003 come from.
  LoadRunningTotals(env.state, {RRunningTotals(u"SP", 100, u"1", 1, 6000),
                                RRunningTotals(u"SP", 100, u"2", 1, 6000),
                                RRunningTotals(u"SP", 100, u"2", 2, 6000)});
  EXPECT_EQ(Walk(env.state, 1), 4);
  EXPECT_EQ(Column(t.TotalCentre, 1, 3), (std::vector<double>{6000, 12000, 24000}));
}

TEST(RunningTotals, WalkFromALaterRowContinuesTheStoredTotal) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                RRunningTotals(u"K", 100, u"1", 1, 4000),
                                RRunningTotals(u"K", 100, u"1", 1, 4000)});
  // The walk trusts the total stored in the row before its start and does not recompute it: 1,000
  // + 4,000 = 5,000, then 9,000. The 7,777 in the starting row itself is overwritten.
  t.TotalCentre[1] = 1000;  // stale value before the walk's first row
  t.TotalCentre[2] = 7777;
  EXPECT_EQ(Walk(env.state, 2), 4);
  EXPECT_EQ(Column(t.TotalCentre, 1, 3), (std::vector<double>{1000, 5000, 9000}));
}

TEST(RunningTotals, EveryRowWithAKindRunsToTheEnd) {
  testing::TestEnvironment env;
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                RRunningTotals(u"K", 100, u"1", 1, 4000)});
  // RowCount stays 2, so it is the kind on row 3 that keeps the walk going. That row has no
  // lengths and adds 0, leaving the total at 8,000.
  env.state.route.PipeKind[3] = u"K";  // the row after the data is walked too
  EXPECT_EQ(Walk(env.state, 1), 4);
  EXPECT_EQ(env.state.route.TotalCentre[3], 8000);
}

TEST(RunningTotals, ThroughRecalcRowModeSeven) {
  testing::TestEnvironment env;
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 2, 4000)});
  int32_t row = 1;
  // Goes through the general entry point instead of Walk, to check that this mode reaches the same
  // calculation and passes the stopping row back through the reference.
  RecalcRow(env.state, row, RecalcMode::Totals);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(env.state.route.TotalCentre[1], 8000);
}

TEST(RunningTotals, StoredTotalsRoundHalvesToEven) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  // The two rows together pin the rule down: rounding halves up would turn 2.5 into 3, and
  // rounding them down would turn 3.5 into 3.
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"45", 1.25, 1.25),
                                RRunningTotals(u"K", 100, u"45", 0.75, 0.75)});
  Walk(env.state, 1);
  EXPECT_EQ(t.TotalCentre[1], 2);  // 2.5
  EXPECT_EQ(t.TotalCentre[2], 4);  // 2 + 1.5 = 3.5
}

// A U bend, one straight pipe, then the D bend of the same angle, counted by
// their station distance (mode 3 has no kind-change handling).
void LoadSlope(AppState& state, double closingL1) {
  LoadRunningTotals(state, {RRunningTotals(u"K", 100, u"45", 1, 0, u"U45"),
                            RRunningTotals(u"K", 100, u"1", 1, 4000),
                            RRunningTotals(u"K", 100, u"45", closingL1, 0.5, u"D45")});
  // A station distance on the closing row that must not show up in the totals, since a closed
  // slope is projected by its angle instead.
  state.route.StationLen1[3] = 1;
  state.settings.SOUENTYOU = kTotalStationAll;
}

TEST(RunningTotals, ClosedSlopeRoundsHalfUp) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  LoadSlope(env.state, 0.5);
  Walk(env.state, 1);
  // Opening row: its L1. Inside the slope the total follows the stations,
  // whatever the closing row's SL1: the pipe row 1 + 4,000 × cos 45°
  // (2,828.4) = 2,829; the closing row the integer part of (1 + the slope's
  // plan length (4,000 + 0.5) × cos 45° = 2,828.8 → 2,829, + L2 0.5 + 0.5).
  EXPECT_EQ(Column(t.TotalStation, 1, 3), (std::vector<double>{1, 2829, 2831}));
  // The centre total ignores the slope and adds true lengths: 1, then + 4,000 = 4,001, then + 0.5
  // + 0.5 = 4,002.
  EXPECT_EQ(Column(t.TotalCentre, 1, 3), (std::vector<double>{1, 4001, 4002}));
}

TEST(RunningTotals, SlopeClosedWithoutLegKeepsCentreTotal) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  LoadSlope(env.state, 0);
  // Replaces the 0.5 written by LoadSlope, so that the centre sum falls exactly on a half;
  // rounding halves up would give 4,003 here.
  t.Length2[3] = 1.5;
  Walk(env.state, 1);
  EXPECT_EQ(t.TotalCentre[3], 4002);  // 4001 + 1.5 = 4002.5, halves to even
  // Without a leg of its own the closing row still closes on the slope's
  // plan length (4,000 × cos 45° = 2,828.4 → 2,828): 1 + 2,828 + 1.5 + 0.5.
  EXPECT_EQ(t.TotalStation[3], 2831);
}

TEST(RunningTotals, BendCodesWithoutAngleDoNotStopTheWalk) {
  // "UF" and "DB" have no number after their letter: they count as angle 0.
  for (const char16_t* bend : {u"UF", u"DB", u"U", u"SF"}) {
    // Each bend text is tried in several modes, since the modes handle slopes and offsets on
    // different paths. Just the stopping row is checked: 5 means that all four rows were walked
    // without an error or an abort.
    for (int16_t mode : {1, 3, 4, 5}) {
      testing::TestEnvironment env;
      env.state.settings.SOUENTYOU = mode;
      LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                    RRunningTotals(u"K", 100, u"45", 300, 300, bend),
                                    RRunningTotals(u"K", 100, u"1", 1, 4000),
                                    RRunningTotals(u"K", 100, u"45", 300, 300, u"D45")});
      EXPECT_EQ(Walk(env.state, 1), 5) << "mode " << mode;
    }
  }
}

TEST(RunningTotals, HugeAngleCountsAsNoAngle) {
  testing::TestEnvironment env;
  env.state.settings.SOUENTYOU = kTotalStationAll;
  // The number after the letter is too large for a 32-bit integer. Reaching row 3 shows that
  // reading it neither throws nor ends the walk.
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"45", 300, 300, u"U99999999999"),
                                RRunningTotals(u"K", 100, u"1", 1, 4000)});
  EXPECT_EQ(Walk(env.state, 1), 3);
}

// --- Missing lengths --------------------------------------------------------

TEST(RunningTotals, TwoRowsWithoutLengthsShowTwoBoxesAndAbort) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  // Eleven good rows of 1,000 come first, so the two rows without lengths land on 12 and 14 and
  // the message has to carry the real row number.
  std::vector<RowRunningTotals> rows(11, RRunningTotals(u"K", 100, u"1", 1, 1000));
  rows.push_back(RRunningTotals(u"K", 100, u"2"));
  rows.push_back(RRunningTotals(u"K", 100, u"1", 1, 1000));
  rows.push_back(RRunningTotals(u"K", 100, u"2"));
  LoadRunningTotals(env.state, rows);
  CalcStatus status = CalcStatus::Completed;
  EXPECT_EQ(Walk(env.state, 1, &status), CalcAbortCode);
  EXPECT_EQ(status, CalcStatus::Aborted);
  // Stops the test here if the count is wrong, because the lines below index both boxes.
  ASSERT_EQ(env.boxes.shown.size(), 2u);
  EXPECT_EQ(env.boxes.shown[0].text, u"No 12" + kMissingLength);
  EXPECT_EQ(env.boxes.shown[1].text, u"No 14" + kMissingLength);
  for (const MessageBoxRequest& box : env.boxes.shown) {
    EXPECT_EQ(box.title, u"入力データ　エラー");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
  }
  // The walk went on past both rows, counting them as zero.
  EXPECT_EQ(Column(t.TotalCentre, 11, 14), (std::vector<double>{11000, 11000, 12000, 12000}));
}

TEST(RunningTotals, RowsThatNeedALength) {
  // The flag tells whether the row asks for a length when both are 0; the label names the case in
  // a failure message.
  struct Case {
    const char* what;
    RowRunningTotals row;
    bool box;
  };
  // Several codes appear twice with different kinds, because the demand for a length hangs on the
  // pair: code 6 needs one on GX but not on K. For FR and TO the kind alone is enough, as code 1
  // on K shows no box.
  const std::vector<Case> cases = {
      {"cut pipe 2", RRunningTotals(u"K", 100, u"2"), true},
      {"cut pipe 3", RRunningTotals(u"K", 100, u"3"), true},
      {"short pipe 4", RRunningTotals(u"K", 100, u"4"), true},
      {"4 on polyethylene", RRunningTotals(u"P", 100, u"4"), false},
      {"4R", RRunningTotals(u"K", 100, u"4R"), true},
      {"4N", RRunningTotals(u"K", 100, u"4N"), true},
      {"branch on ductile", RRunningTotals(u"K", 100, u"U"), true},
      {"branch on PVC", RRunningTotals(u"V", 100, u"U"), false},
      {"flanged branch", RRunningTotals(u"K", 100, u"F"), true},
      {"NF", RRunningTotals(u"K", 100, u"NF"), true},
      {"UM", RRunningTotals(u"K", 100, u"UM"), true},
      {"FM", RRunningTotals(u"K", 100, u"FM"), true},
      {"valve", RRunningTotals(u"Z", 100, u"V"), true},
      {"hydrant", RRunningTotals(u"Z", 100, u"H"), false},
      {"S on PE", RRunningTotals(u"PE", 100, u"S"), true},
      {"S on K", RRunningTotals(u"K", 100, u"S"), false},
      {"DR", RRunningTotals(u"K", 100, u"DR"), true},
      {"FR row", RRunningTotals(u"FR", 100, u"1"), true},
      {"TO row", RRunningTotals(u"TO", 100, u"1"), true},
      {"6 on GX", RRunningTotals(u"GX", 100, u"6"), true},
      {"6 on K", RRunningTotals(u"K", 100, u"6"), false},
      {"7 on NE", RRunningTotals(u"NE", 100, u"7"), true},
      {"7 on NS", RRunningTotals(u"NS", 100, u"7"), false},
      {"straight pipe", RRunningTotals(u"K", 100, u"1"), false},
  };
  for (const Case& c : cases) {
    // L1 stays 0 throughout, so the second pass shows that L2 by itself is enough to satisfy the
    // check.
    for (double L2 : {0.0, 500.0}) {
      testing::TestEnvironment env;
      RowRunningTotals row = c.row;
      row.L2 = L2;
      LoadRunningTotals(env.state, {row});
      CalcStatus status = CalcStatus::Completed;
      const int32_t stop = Walk(env.state, 1, &status);
      const bool expectBox = c.box && L2 == 0;
      EXPECT_EQ(env.boxes.shown.size(), expectBox ? 1u : 0u) << c.what << " L2 " << L2;
      EXPECT_EQ(stop, expectBox ? CalcAbortCode : 2) << c.what;
      if (expectBox) {
        EXPECT_EQ(env.boxes.shown[0].text, u"No 1" + kMissingLength) << c.what;
      }
    }
  }
}

TEST(RunningTotals, NormalStopAtRow502IsNotAnAbort) {
  testing::TestEnvironment env;
  // Fills rows 1 to 501, so a normal walk ends on 502. An abort comes back as 502 too, which
  // leaves the status as the one way to tell them apart.
  std::vector<RowRunningTotals> rows(MaxRowsWithAutomaticRows,
                                     RRunningTotals(u"K", 100, u"1", 1, 1000));
  LoadRunningTotals(env.state, rows);
  CalcStatus status = CalcStatus::Aborted;
  EXPECT_EQ(Walk(env.state, 1, &status), 502);
  EXPECT_EQ(status, CalcStatus::Completed);
  EXPECT_EQ(env.state.route.TotalCentre[501], 501000);

  // Turns the last row into a cut pipe without lengths and walks again: the returned row is the
  // same as before, but the status must now be Aborted.
  env.state.route.Length1[501] = 0;
  env.state.route.Length2[501] = 0;
  env.state.route.ItemCode[501] = u"2";
  EXPECT_EQ(Walk(env.state, 1, &status), 502);
  EXPECT_EQ(status, CalcStatus::Aborted);
}

// --- Run starts, modes ------------------------------------------------------

TEST(RunningTotals, RunStartsRestartAndClearThePreviousRow) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  env.state.settings.SOUENTYOU = kTotalCentreAll;
  LoadRunningTotals(env.state,
                    {RRunningTotals(u"K", 100, u"1", 1, 4000), RRunningTotals(u"", 0, u""),
                     RRunningTotals(u"K", 100, u"1", 1, 4000)});
  // Leftovers on the row without a kind; finding 0 there after the second walk shows that starting
  // a run at row 3 clears all three totals of the row before it.
  t.TotalStation[2] = 55;
  t.TotalPlan[2] = 66;
  // Row 2 has no kind: the walk stops there; a walk from row 3 starts a run.
  EXPECT_EQ(Walk(env.state, 1), 2);
  EXPECT_EQ(Column(t.TotalCentre, 1, 2), (std::vector<double>{4000, 4000}));
  EXPECT_EQ(Walk(env.state, 3), 4);
  EXPECT_EQ(Column(t.TotalCentre, 2, 3), (std::vector<double>{0, 4000}));
  EXPECT_EQ(t.TotalStation[2], 0);
  EXPECT_EQ(t.TotalPlan[2], 0);
}

TEST(RunningTotals, ModeDecidesWhichTotalsAreWritten) {
  for (int16_t mode = 0; mode <= 5; ++mode) {
    testing::TestEnvironment env;
    RouteTable& t = env.state.route;
    env.state.settings.SOUENTYOU = mode;
    LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                  RRunningTotals(u"K", 100, u"1", 2, 4000)});
    // Two different marker values, so a column that the mode should leave alone can be told from
    // one that was written, and station cannot be mistaken for plan.
    for (int32_t r = 1; r <= 2; ++r) {
      t.TotalStation[r] = 11;
      t.TotalPlan[r] = 22;
    }
    Walk(env.state, 1);
    // The centre total is written in all six modes; 1 and 3 add the station column, 4 and 5 the
    // plan column, and 0 and 2 neither.
    const bool station = mode == 1 || mode == 3;
    const bool plan = mode == 4 || mode == 5;
    EXPECT_EQ(Column(t.TotalCentre, 1, 2), (std::vector<double>{4000, 12000})) << mode;
    EXPECT_EQ(Column(t.TotalStation, 1, 2),
              station ? (std::vector<double>{4000, 12000}) : (std::vector<double>{11, 11}))
        << mode;
    EXPECT_EQ(Column(t.TotalPlan, 1, 2),
              plan ? (std::vector<double>{4000, 12000}) : (std::vector<double>{22, 22}))
        << mode;
  }
}

// The unequal legs make the result readable: 200 means L1 alone, 300 means L2 alone, and 500 means
// both. Which leg counts depends on the item code and the bend text together, so B selects L2 on
// GV while S leaves it with both.
TEST(RunningTotals, ValveOrFlexiblePipeOpeningARunCountsOneLeg) {
  struct Case {
    RowRunningTotals row;
    double total;
  };
  const std::vector<Case> cases = {
      {RRunningTotals(u"Z", 100, u"V", 200, 300, u"S"), 200},   // gate valve
      {RRunningTotals(u"Z", 100, u"V", 200, 300), 500},         // no bend text: both legs
      {RRunningTotals(u"Z", 100, u"KJ", 200, 300, u"B"), 300},  // flexible pipe
      {RRunningTotals(u"Z", 100, u"GV", 200, 300, u"B"), 300},  // pressure-reducing valve
      {RRunningTotals(u"Z", 100, u"GV", 200, 300, u"S"), 500},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    LoadRunningTotals(env.state, {c.row, RRunningTotals(u"K", 100, u"1", 1, 4000)});
    Walk(env.state, 1);
    EXPECT_EQ(env.state.route.TotalCentre[1], c.total)
        << std::string(c.row.code.begin(), c.row.code.end());
  }
}

TEST(RunningTotals, TypedStationLengthAddsItsDifference) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  env.state.settings.SOUENTYOU = kTotalStationAll;
  LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                RRunningTotals(u"K", 100, u"45", 300, 300),
                                RRunningTotals(u"K", 100, u"1", 1, 4000)});
  // The typed 650.5 exceeds the computed 600 by 50.5, so row 2 becomes 4,000 + 600 + 50.5 =
  // 4,650.5 and keeps its half. Row 3 adds 4,000 to reach 8,650.5 and is stored as 8,650.
  t.StationLen1[2] = 650.5;
  t.CentreLen1[2] = 600;
  t.StationLenEntered[2] = 1;
  t.StationLenEntered[3] = 1;  // SL1 0 while marked typed: the mark is cleared
  Walk(env.state, 1);
  EXPECT_EQ(Column(t.TotalStation, 1, 3), (std::vector<double>{4000, 4650.5, 8650}));
  EXPECT_EQ(t.StationLenEntered[2], 1);
  EXPECT_EQ(t.StationLenEntered[3], 0);
}

// --- Station and plan totals ------------------------------------------------

TEST(RunningTotals, RunEndingInsideASlopeTakesTheNextStationDistance) {
  for (bool bend : {true, false}) {
    testing::TestEnvironment env;
    RouteTable& t = env.state.route;
    env.state.settings.SOUENTYOU = kTotalStationAll;
    LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"45", 1000, 0, u"U45"),
                                  RRunningTotals(u"K", 100, u"1", 1, 4000, bend ? u"F" : u"")});
    // Row 3 has no kind, so the run ends on row 2 with the slope still open. With bend text on row
    // 2 its step is this distance, 1,000 + 2,500 = 3,500; without it the pipe's own length counts,
    // 1,000 + 4,000 = 5,000.
    t.StationLen1[3] = 2500;
    Walk(env.state, 1);
    EXPECT_EQ(t.TotalStation[1], 1000);
    EXPECT_EQ(t.TotalStation[2], bend ? 3500 : 5000) << bend;
  }
}

TEST(RunningTotals, CollarAfterAPipeClearsThePipeRowsTotal) {
  for (int16_t mode : {2, 3, 5}) {
    testing::TestEnvironment env;
    RouteTable& t = env.state.route;
    env.state.settings.SOUENTYOU = mode;
    LoadRunningTotals(env.state,
                      {RRunningTotals(u"K", 100, u"1", 1, 4000), RRunningTotals(u"K", 100, u"TU")});
    // LoadRunningTotals does not fill the category, so the pipe row is marked here for the collar
    // on row 2 to find.
    t.Category[1] = 1;
    // The mode's own column must end at 0, although the walk has a length of 4,000 for this row;
    // the 77 must survive in columns the mode does not write, and the centre total is kept in each
    // mode.
    t.TotalStation[1] = t.TotalPlan[1] = 77;
    Walk(env.state, 1);
    EXPECT_EQ(t.TotalCentre[1], 4000);
    EXPECT_EQ(t.TotalStation[1], mode == 3 ? 0 : 77) << mode;
    EXPECT_EQ(t.TotalPlan[1], mode == 5 ? 0 : 77) << mode;
  }
}

TEST(RunningTotals, PlanOffsetOpensAndCloses) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  env.state.settings.SOUENTYOU = kTotalPlanAll;
  LoadRunningTotals(
      env.state,
      {RRunningTotals(u"K", 100, u"1", 1, 4000), RRunningTotals(u"K", 100, u"45", 300, 300, u"S45"),
       RRunningTotals(u"K", 100, u"1", 1, 4000), RRunningTotals(u"K", 100, u"45", 300, 300, u"O45"),
       RRunningTotals(u"K", 100, u"1", 1, 4000)});
  // Neither 400 appears in an expected total. The closing row starts again from the kept 4,300,
  // not from the 8,600 of the pipe before it, so the plan total drops to 4,950 and row 5 continues
  // from there.
  t.StationLen1[2] = 400;
  t.StationLen1[4] = 400;
  t.CentreLen1[4] = 350;
  Walk(env.state, 1);
  // Opening: prev + both legs, the sum keeps prev + L1 (4300); closing: the
  // integer part of (4300 + CL1 350 + L2 300 + 0.5).
  EXPECT_EQ(Column(t.TotalPlan, 1, 5), (std::vector<double>{4000, 4600, 8600, 4950, 8950}));
}

// A station row inside a closed slope ends nothing: with or without its
// station number the totals follow the projection (once ended, the closing
// row fell back to its station distance and second leg).
TEST(RunningTotals, StationNumberInsideAClosedSlopeEndsNothing) {
  for (int16_t station : {0, 3}) {
    testing::TestEnvironment env;
    RouteTable& t = env.state.route;
    env.state.settings.SOUENTYOU = kTotalPlanAll;
    LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"45", 1000, 0, u"U45"),
                                  RRunningTotals(u"K", 100, u"1", 1, 4000),
                                  RRunningTotals(u"K", 100, u"45", 500, 0.5, u"D45")});
    t.StationNo[2] = station;
    // Far smaller than the projected step of the closing row, so falling back to this distance
    // would miss the expected 4,183 clearly.
    t.StationLen1[3] = 1;
    Walk(env.state, 1);
    // 1,000 + 4,000 × cos 45° (2,828.4) = 3,828; the closing row the integer
    // part of (1,000 + 4,500 × cos 45° (3,182.0) → 3,182, + 0.5 + 0.5).
    EXPECT_EQ(Column(t.TotalPlan, 1, 2), (std::vector<double>{1000, 3828})) << station;
    EXPECT_EQ(t.TotalPlan[3], 4183) << station;
  }
}

TEST(RunningTotals, ErrorPartWayLeavesTheTotalsAsTheyWere) {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
  env.state.settings.SOUENTYOU = kTotalStationAll;
  // Gives kinds to more rows than a normal walk covers, so that no empty kind ends it before it
  // runs off the table.
  for (int32_t r = 1; r <= 506; ++r) {
    t.PipeKind[r] = u"K";
    t.ItemCode[r] = u"1";
    t.Diameter[r] = 100;
    t.Length1[r] = 1;
    t.Length2[r] = 1000;
  }
  t.StationLen1[3] = 0;
  // A typed mark with a length of 0 is cleared by a walk that succeeds, so the comparison below
  // also proves that marks, and not just totals, are left alone on failure.
  t.StationLenEntered[3] = 1;
  // The open slope is kept in the state outside the table, so it needs its own check that a failed
  // walk does not change it.
  env.state.OpenSlopeBend = u"U5";
  // A row count past the table's rows: the walk runs off the table.
  t.RowCount = 510;
  const RouteTable before = t;
  EXPECT_THROW(Walk(env.state, 1), RuntimeError);
  EXPECT_TRUE(t == before);
  EXPECT_EQ(env.state.OpenSlopeBend, u"U5");
}

// --- Kind changes -----------------------------------------------------------

TEST(RunningTotals, KindChangeRestartsOnlyInByKindModes) {
  // By-kind mode 0 starts again at the NS row and gives 4,000; mode 2 runs straight on to 3 ×
  // 4,000 = 12,000.
  for (int16_t mode : {0, 2}) {
    testing::TestEnvironment env;
    env.state.settings.SOUENTYOU = mode;
    LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                  RRunningTotals(u"K", 100, u"1", 1, 4000),
                                  RRunningTotals(u"NS", 100, u"1", 1, 4000)});
    Walk(env.state, 1);
    EXPECT_EQ(env.state.route.TotalCentre[3], mode == 0 ? 4000 : 12000) << mode;
  }
}

TEST(RunningTotals, PvcKindsTogetherOrApart) {
  // VPTSKANSYUBETU 0: V and TV are one kind and the total runs on; 1: each
  // change of kind restarts it.
  for (int32_t vpts : {0, 1}) {
    for (int16_t mode : {0, 1, 4}) {
      testing::TestEnvironment env;
      env.state.settings.SOUENTYOU = mode;
      env.state.settings.VPTSKANSYUBETU = vpts;
      LoadRunningTotals(env.state, {RRunningTotals(u"V", 75, u"1", 1, 4000),
                                    RRunningTotals(u"TV", 75, u"1", 1, 4000),
                                    RRunningTotals(u"V", 75, u"1", 1, 4000)});
      Walk(env.state, 1);
      const std::vector<double> expected = vpts == 0 ? std::vector<double>{4000, 8000, 12000}
                                                     : std::vector<double>{4000, 4000, 4000};
      EXPECT_EQ(Column(env.state.route.TotalCentre, 1, 3), expected) << vpts << " " << mode;
      // The station and plan columns are compared just in the mode that writes them.
      if (mode == 1) {
        EXPECT_EQ(Column(env.state.route.TotalStation, 1, 3), expected) << vpts;
      }
      if (mode == 4) {
        EXPECT_EQ(Column(env.state.route.TotalPlan, 1, 3), expected) << vpts;
      }
    }
  }
}

// With F as its bend text the valve counts both legs, 200 + 300 = 500. Mode 0 restarts at the
// change from K to Z, while mode 2 adds the 500 to the 4,000 before it.
TEST(RunningTotals, FlangedValveCountsItsOwnLegs) {
  for (int16_t mode : {0, 2}) {
    testing::TestEnvironment env;
    env.state.settings.SOUENTYOU = mode;
    LoadRunningTotals(env.state, {RRunningTotals(u"K", 100, u"1", 1, 4000),
                                  RRunningTotals(u"Z", 100, u"V", 200, 300, u"F"),
                                  RRunningTotals(u"K", 100, u"1", 1, 4000)});
    Walk(env.state, 1);
    EXPECT_EQ(env.state.route.TotalCentre[2], mode == 0 ? 500 : 4500) << mode;
  }
}

TEST(RunningTotals, SlopeThroughASameSizeReducerKeepsTheTotal) {
  for (bool slope : {true, false}) {
    testing::TestEnvironment env;
    env.state.settings.KATAOTIKAN = 1;
    // The slope opens before the reducer and closes after it, and that keeps the sum going across
    // the change from NS to K: 4,000 + 500 + 4,000 = 8,500. Without the bends the same rows
    // restart at row 3 with 4,000.
    LoadRunningTotals(env.state, {RRunningTotals(u"NS", 150, u"1", 1, 4000, slope ? u"U45" : u""),
                                  RRunningTotals(u"NS", 150, u"K1", 300, 200),
                                  RRunningTotals(u"K", 150, u"1", 1, 4000, slope ? u"D45" : u"")});
    Walk(env.state, 1);
    EXPECT_EQ(env.state.route.TotalCentre[3], slope ? 8500 : 4000) << slope;
  }
}

}  // namespace
}  // namespace sayanami
