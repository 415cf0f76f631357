/*
 * Runs RunBendPointStep on row 2 of a three-row route and checks what it leaves behind: the row's
 * two station lengths, the pending bend allowance and the returned outcome. LoadRows fills the
 * AppState of a new TestEnvironment with a small catalogue and the route. A case's pending
 * allowance goes into that same state before PassFor builds the pass that the step works on. The
 * first test covers rows whose station length is computed, the second rows that carry an entered
 * mark, and the third the lookup of the next catalogue item at its upper limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/station_length_fixture.h"
#include "compute/station_length_steps.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::LenRow;
using Outcome = BendPointOutcome;

constexpr double kW0 = 120;  // next item's first value
constexpr double kW1 = 45;   // next item's second value

// Kind 1 with items 1..4 at size 1; the row under test is item 3, so its
// next item is 4.
void AddCatalog(AppState& s) {
  MasterCatalog& c = s.catalog;
  c.Value(0, 0, 0, 0) = 1;
  // Last item number of kind 1. At 4 the row's next item still belongs to the kind; at 3 the step
  // would read 0 for item 4.
  c.Value(1, 0, 0, 0) = 4;
  c.Value(1, 1, 0, 0) = 1;
  c.Value(1, 1, 1, 0) = 100;
  // Large enough to show up: read in place of item 4, it would turn the SW result 500 - 45 = 455
  // into 500 - 999 = -499.
  c.Value(1, 3, 1, 0) = 999;  // the row's own item: never read
  c.Value(1, 3, 1, 1) = 999;
  // The two values differ so that a result tells which one was used: on the legs 300 and 500, kW1
  // gives 255 or 455 and kW0 gives 180 or 380.
  c.Value(1, 4, 1, 0) = kW0;
  c.Value(1, 4, 1, 1) = kW1;
}

// Row 2 under test between two K pipes (or after `before`).
void LoadRows(AppState& s, const LenRow& row,
              const LenRow& before = {.kind = u"K", .dia = 100, .code = u"1"}) {
  AddCatalog(s);
  testing::SetLenRoute(s, {before, row, {.kind = u"K", .dia = 100, .code = u"1"}});
  // Kind 1, item 3 and size 1 lead the step to item 3 + 1 = 4 at the same kind and size, where
  // AddCatalog put kW0 and kW1.
  s.route.KindIndex[2] = 1;
  s.route.ItemIndex[2] = 3;
  s.route.SizeIndex[2] = 1;
}

// One run of the step: `row` and `pending` go in, while sl1, sl2, pendingAfter and outcome are
// expected afterwards. `what` is printed when a check fails.
struct CaseStationLengthBendPoint {
  const char* what;
  LenRow row;
  double pending;
  double sl1, sl2, pendingAfter;
  Outcome outcome;
};

// These rows set no entered mark, so StationLen1 is worked out from the centre length cl1: 800
// stays 800 where a leg is computed, and becomes 800 - 25 = 775 where the allowance is subtracted.
TEST(BendPointStep, ComputedStationLength) {
  // The sign of dia gives the socket side and so picks the leg: SW takes l2 at 100 and l1 at -100,
  // BW the other way round. HoldKeep and HoldDrop differ in what happens to the pending allowance:
  // the first leaves it as it was, even at 25 or -5, the second sets it to 0.
  const std::vector<CaseStationLengthBendPoint> cases = {
      {"SW, socket left",
       {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"SW", .l1 = 300, .l2 = 500, .cl1 = 800},
       0,
       800,
       500 - kW1,
       0,
       Outcome::FrontPositive},
      {"SW, socket right",
       {.kind = u"K", .dia = -100, .code = u"SB", .bend = u"SW", .l1 = 300, .l2 = 500, .cl1 = 800},
       0,
       800,
       300 - kW1,
       0,
       Outcome::FrontNegative},
      {"BW, socket left",
       {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"BW", .l1 = 300, .l2 = 500, .cl1 = 800},
       0,
       800,
       300 - kW0,
       0,
       Outcome::BackPositive},
      {"BW, socket right",
       {.kind = u"K", .dia = -100, .code = u"SB", .bend = u"BW", .l1 = 300, .l2 = 500, .cl1 = 800},
       0,
       800,
       500 - kW0,
       0,
       Outcome::BackNegative},
      // A pending allowance is dropped, not subtracted, at an FW row.
      {"DFW, socket right",
       {.kind = u"K", .dia = -100, .code = u"SB", .bend = u"DFW", .l1 = 300, .l2 = 500, .cl1 = 800},
       25,
       800,
       300 - kW1,
       0,
       Outcome::FrontNegative},
      {"FW without orientation",
       {.kind = u"K", .dia = 0, .code = u"SB", .bend = u"FW", .l1 = 300, .l2 = 500, .cl1 = 800},
       25,
       775,
       0,
       0,
       Outcome::Subtracted},
      {"allowance on a plain row",
       {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400},
       25,
       375,
       0,
       0,
       Outcome::Subtracted},
      // Its centre length holds the S-bend before it along its length: the
      // allowance comes off (400 - 25), as under SF, SW and SU.
      {"allowance at an S-bend row marked SB",
       {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"SB", .cl1 = 400},
       25,
       375,
       0,
       0,
       Outcome::HoldDrop},
      {"allowance at an S-bend row marked S",
       {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"S", .cl1 = 400},
       25,
       400,
       0,
       25,
       Outcome::HoldKeep},
      {"allowance at an S-bend row marked O",
       {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"O", .cl1 = 400},
       25,
       400,
       0,
       25,
       Outcome::HoldKeep},
      {"nothing pending",
       {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400},
       0,
       400,
       0,
       0,
       Outcome::HoldKeep},
      // A negative allowance is held like none; a front or back mark drops it,
      // except on a gate valve.
      {"negative allowance, F mark",
       {.kind = u"K", .dia = 100, .code = u"1", .bend = u"F", .cl1 = 400},
       -5,
       400,
       0,
       0,
       Outcome::HoldDrop},
      {"negative allowance, F mark on a gate valve",
       {.kind = u"Z", .dia = 100, .code = u"V", .bend = u"F", .cl1 = 400},
       -5,
       400,
       0,
       -5,
       Outcome::HoldKeep},
      // A computed value the row held before is replaced.
      {"old value replaced",
       {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400, .sl1 = 123, .sl2 = 7},
       0,
       400,
       7,
       0,
       Outcome::HoldKeep},
  };
  for (const CaseStationLengthBendPoint& c : cases) {
    // A new environment for each case keeps the allowance and the lengths written by one case out
    // of the next.
    testing::TestEnvironment env;
    AppState& s = env.state;
    LoadRows(s, c.row);
    // The allowance lives in the application state, not in the row, so it has to be set apart from
    // LoadRows.
    s.PendingBendAllowance = c.pending;
    LengthPass p = testing::PassFor(s, 2);
    EXPECT_EQ(RunBendPointStep(p), c.outcome) << c.what;
    EXPECT_EQ(s.route.StationLen1[2], c.sl1) << c.what;
    // Where no leg is computed the step leaves StationLen2 alone: the last case keeps its 7 while
    // StationLen1 goes from 123 to 400.
    EXPECT_EQ(s.route.StationLen2[2], c.sl2) << c.what;
    EXPECT_EQ(s.PendingBendAllowance, c.pendingAfter) << c.what;
    EXPECT_EQ(s.route.StationLen1[1], 0) << c.what << ": no other row is written";
  }
}

// Here the row carries an entered mark. A typed length of 900 survives except on a bend at the
// route start, which takes its centre length 250 and also keeps the allowance pending.
TEST(BendPointStep, EnteredStationLength) {
  // A row without a kind in front of the row under test makes that row the start of the route.
  const LenRow none{};
  const LenRow pipe{.kind = u"K", .dia = 100, .code = u"1"};
  struct EnteredCase {
    const char* what;
    // `before` becomes row 1 and `row` becomes row 2; the result can depend on both.
    LenRow before, row;
    double pending;
    double sl1, pendingAfter;
    Outcome outcome;
  };
  // The first three cases use the same bend and change only the row before it: after an empty row
  // it gets 250, after a K or an X row it keeps 900. The marks 1 and 2 both clear a pending 25,
  // while -1 leaves it.
  const std::vector<EnteredCase> cases = {
      {"bend at the route start takes its centre length",
       none,
       {.kind = u"K",
        .dia = 100,
        .code = u"90",
        .l1 = 250,
        .cl1 = 250,
        .sl1 = 900,
        .category = 3,
        .entered = 1},
       25,
       250,
       25,
       Outcome::EnteredCopy},
      {"bend inside the run keeps its typed value",
       pipe,
       {.kind = u"K",
        .dia = 100,
        .code = u"90",
        .l1 = 250,
        .cl1 = 250,
        .sl1 = 900,
        .category = 3,
        .entered = 1},
       25,
       900,
       0,
       Outcome::EnteredDrop},
      {"bend after an existing pipe keeps its typed value",
       {.kind = u"X", .dia = 100},
       {.kind = u"K",
        .dia = 100,
        .code = u"90",
        .l1 = 250,
        .cl1 = 250,
        .sl1 = 900,
        .category = 3,
        .entered = 1},
       25,
       900,
       0,
       Outcome::EnteredDrop},
      {"straight pipe keeps its typed value",
       none,
       {.kind = u"K",
        .dia = 100,
        .code = u"1",
        .l1 = 2,
        .cl1 = 8000,
        .sl1 = 900,
        .category = 1,
        .entered = 1},
       25,
       900,
       0,
       Outcome::EnteredDrop},
      {"start-row mark drops the allowance too",
       pipe,
       {.kind = u"K", .dia = 100, .code = u"1", .l1 = 2, .cl1 = 8000, .category = 1, .entered = 2},
       25,
       0,
       0,
       Outcome::EnteredDrop},
      {"a negative mark keeps it",
       pipe,
       {.kind = u"K", .dia = 100, .code = u"1", .l1 = 2, .cl1 = 8000, .category = 1, .entered = -1},
       25,
       0,
       25,
       Outcome::EnteredNothing},
      {"nothing pending",
       pipe,
       {.kind = u"K",
        .dia = 100,
        .code = u"1",
        .l1 = 2,
        .cl1 = 8000,
        .sl1 = 900,
        .category = 1,
        .entered = 1},
       0,
       900,
       0,
       Outcome::EnteredNothing},
  };
  for (const EnteredCase& c : cases) {
    testing::TestEnvironment env;
    AppState& s = env.state;
    LoadRows(s, c.row, c.before);
    s.PendingBendAllowance = c.pending;
    LengthPass p = testing::PassFor(s, 2);
    EXPECT_EQ(RunBendPointStep(p), c.outcome) << c.what;
    EXPECT_EQ(s.route.StationLen1[2], c.sl1) << c.what;
    EXPECT_EQ(s.route.StationLen2[2], 0) << c.what;
    // The mark itself must survive, also where the typed length was replaced by the centre length.
    EXPECT_EQ(s.route.StationLenEntered[2], c.row.entered) << c.what;
    EXPECT_EQ(s.PendingBendAllowance, c.pendingAfter) << c.what;
  }
}

// The next item past a kind's last item reads 0, not whatever an earlier
// data set left in the slot; the last slot of the table does not fail.
TEST(BendPointStep, NextItemPastTheKindReadsZero) {
  testing::TestEnvironment env;
  AppState& s = env.state;
  LoadRows(
      s,
      {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"SW", .l1 = 300, .l2 = 500, .cl1 = 800});
  // Item 4 still holds 120 and 45, but they no longer count: the result is 500 - 0 = 500, not 500
  // - 45 = 455.
  s.catalog.Value(1, 0, 0, 0) = 3;  // item 4 is a leftover now
  LengthPass p = testing::PassFor(s, 2);
  RunBendPointStep(p);
  EXPECT_EQ(s.route.StationLen2[2], 500);

  // With the kind full and the row on its last item, the next item would be kMaxItems + 1, beyond
  // the table. The step must take 0 for it without throwing, which again gives 500.
  s.catalog.Value(1, 0, 0, 0) = kMaxItems;
  s.route.ItemIndex[2] = kMaxItems;
  LengthPass last = testing::PassFor(s, 2);
  EXPECT_NO_THROW(RunBendPointStep(last));
  EXPECT_EQ(s.route.StationLen2[2], 500);
}

}  // namespace
}  // namespace sayanami
