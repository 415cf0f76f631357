/*
 * Runs RunFittingJunctionSteps on short routes and checks both the trace it returns and the
 * station lengths it writes. A route is loaded as rows numbered from 1, and the step computes one
 * row r, usually row 3, but may also change the rows before it. Step 1 first decides whether the
 * previous row keeps its station length; the trace reports the deciding test as `veto`, or 0 if
 * there is none. One case of list 2a or 2b then follows, named by `list`, `listCase` and `inner`.
 * The tests take these two stages in turn and end with an exact comparison of doubles.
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

// Holds one route and its state. `state` refers into `env`, so `env` must stay declared before it,
// and a copy of this struct would still refer to the state of the original.
struct EnvStationLengthFitting {
  testing::TestEnvironment env;
  AppState& state = env.state;

  void Rows(const std::vector<LenRow>& rows) {
    // The vector counts from 0 and the route from 1, so rows[0] becomes row 1.
    for (size_t i = 0; i < rows.size(); ++i)
      testing::SetLenRow(state, static_cast<int32_t>(i + 1), rows[i]);
    // The route ends with the last row given: where a case lists three rows, row 3 has no row
    // after it.
    state.route.RowCount = static_cast<int16_t>(rows.size());
  }
  // Builds a new pass for row r and runs the steps once. `ruleTwo` at 2 switches on test 9 of step
  // 1: a fitting with both legs gives veto 9 with it and veto 0 with 0.
  FittingJunctionTrace Run(int32_t r, int32_t ruleTwo = 2) {
    LengthPass p = testing::PassFor(state, r);
    return RunFittingJunctionSteps(p, ruleTwo);
  }
  double SL1(int32_t r) const { return state.route.StationLen1[r]; }
  double SL2(int32_t r) const { return state.route.StationLen2[r]; }
};

// The initialisers follow the order of LenRow's members, as C++20 requires, and not the order of
// the parameters. A negative dia puts the socket on the right.
LenRow RowStationLengthFitting(std::u16string kind, std::u16string code = u"1", double dia = 100) {
  return {.kind = std::move(kind), .dia = dia, .code = std::move(code)};
}

// Step 1: the test that keeps the previous row's station length; row 3 is
// the row computed, row 2 has centre length 4000 and station length 77.
TEST(FittingJunctionSteps, PreviousRowTests) {
  // Centre and station length differ so that a copy is visible: 77 turns into 4000 only if step 1
  // lets the centre length through.
  auto prev = [](LenRow row) {
    row.cl1 = 4000;
    row.sl1 = 77;
    return row;
  };
  // `rows` are rows 1 to 4 of the route, and `veto` is the number of the test expected to decide,
  // 0 for none.
  struct Case {
    const char* what;
    std::vector<LenRow> rows;
    int32_t ruleTwo;
    int32_t veto;
  };
  LenRow bentPipe = RowStationLengthFitting(u"K", u"90");
  bentPipe.bend = u"U22";
  LenRow valveF = RowStationLengthFitting(u"Z", u"V");
  valveF.bend = u"F";
  LenRow flexF = RowStationLengthFitting(u"Z", u"J");
  flexF.bend = u"F";
  LenRow nsLegs = RowStationLengthFitting(u"NS", u"90");
  nsLegs.l1 = 100;
  nsLegs.l2 = 100;
  LenRow nsLeg1 = RowStationLengthFitting(u"NS", u"90");
  nsLeg1.l1 = 100;
  // The lowest test that holds is the one reported. With K in all four rows, rows 1 to 3 and rows
  // 2 to 4 both show no joint change, and the veto is 1; with NS in row 1 only the second group is
  // left, and the veto is 2.
  const std::vector<Case> cases = {
      {"all thirteen fail",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")),
        RowStationLengthFitting(u"Z", u"VN"), RowStationLengthFitting(u"NS")},
       2,
       0},
      {"no joint change across row r-1",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")),
        RowStationLengthFitting(u"K"), RowStationLengthFitting(u"K")},
       2,
       1},
      {"no joint change across row r",
       {RowStationLengthFitting(u"NS"), prev(RowStationLengthFitting(u"K")),
        RowStationLengthFitting(u"K"), RowStationLengthFitting(u"K")},
       2,
       2},
      {"FR row",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")),
        RowStationLengthFitting(u"FR"), RowStationLengthFitting(u"K")},
       2,
       3},
      {"PVC on all sides",
       {RowStationLengthFitting(u"HV"), prev(RowStationLengthFitting(u"HV")),
        RowStationLengthFitting(u"V"), RowStationLengthFitting(u"HV")},
       2,
       4},
      {"after a flexible pipe",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"Z", u"J")),
        RowStationLengthFitting(u"NS"), RowStationLengthFitting(u"NS")},
       2,
       5},
      {"flexible pipe marked F",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")), flexF,
        RowStationLengthFitting(u"NS")},
       2,
       6},
      {"gate valve with the previous joint",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")),
        RowStationLengthFitting(u"Z", u"V"), RowStationLengthFitting(u"NS")},
       2,
       7},
      {"gate valve V marked F",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")), valveF,
        RowStationLengthFitting(u"NS")},
       2,
       8},
      {"fitting with both legs, rule 2",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")), nsLegs,
        RowStationLengthFitting(u"NS")},
       2,
       9},
      {"the same without rule 2",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K")), nsLegs,
        RowStationLengthFitting(u"NS")},
       0,
       0},
      {"after a reducer",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"K", u"K1")),
        RowStationLengthFitting(u"NS"), RowStationLengthFitting(u"NS")},
       2,
       10},
      {"after a valve fitting",
       {RowStationLengthFitting(u"K"), prev(RowStationLengthFitting(u"Z", u"GV")), nsLeg1,
        RowStationLengthFitting(u"NS")},
       0,
       11},
      {"after a bend with a bend text",
       {RowStationLengthFitting(u"K"), prev(bentPipe), RowStationLengthFitting(u"NS"),
        RowStationLengthFitting(u"NS")},
       2,
       12},
  };
  for (const Case& c : cases) {
    EnvStationLengthFitting e;
    e.Rows(c.rows);
    const FittingJunctionTrace t = e.Run(3, c.ruleTwo);
    EXPECT_EQ(t.veto, c.veto) << c.what;
    // Only without a veto is the length of row 2 settled here. After a veto a list case can still
    // change it, as in the last test, where the veto is 1 and row 2 can end at 0.
    if (c.veto == 0) {
      EXPECT_EQ(e.SL1(2), 4000) << c.what;
    }
  }
  // A run start: the previous row has no joint type.
  EnvStationLengthFitting e;
  e.Rows({{}, RowStationLengthFitting(u"NS", u"90"), RowStationLengthFitting(u"NS")});
  // Row 2 is computed here, so the empty row 1 is the previous row.
  EXPECT_EQ(e.Run(2).veto, 13);
}

// One route with the list case it must reach and the lengths it must leave. `kata` goes into the
// KATAOTIKAN setting, and `inner` is 0 for a list case without numbered branches.
struct ListCase {
  const char* what;
  std::vector<LenRow> rows;
  int16_t kata;
  char list;
  int32_t listCase, inner;
  std::vector<double> sl1, sl2;  // rows 1..3 afterwards
};

TEST(FittingJunctionSteps, Lists) {
  LenRow valveB = RowStationLengthFitting(u"Z", u"V");
  valveB.bend = u"B";
  // Sets both centre lengths, the category and the station length in one go; the last two fall
  // back to 0, so a value set on the row earlier would be lost.
  auto with = [](LenRow row, double cl1, double cl2, int16_t cat = 0, double sl1 = 0) {
    row.cl1 = cl1;
    row.cl2 = cl2;
    row.category = cat;
    row.sl1 = sl1;
    return row;
  };
  LenRow nsCat5 = with(RowStationLengthFitting(u"NS", u"CA"), 420, 120, 5, 420);
  nsCat5.l1 = 120;
  LenRow nsLeg = RowStationLengthFitting(u"NS");
  nsLeg.l1 = 150;
  LenRow faF = RowStationLengthFitting(u"Z", u"FA");
  faF.bend = u"F";
  faF.sl1 = 900;
  // Centre and station length are equal, so row 2 enters the list with 500 whether or not step 1
  // copies one to the other. pipeBeforeFA does the same with 600.
  LenRow valveFA = RowStationLengthFitting(u"Z", u"FA");
  valveFA.cl1 = 500;
  valveFA.sl1 = 500;
  LenRow pipeBeforeFA = RowStationLengthFitting(u"K", u"90");
  pipeBeforeFA.l2 = 250;
  pipeBeforeFA.cl1 = 600;
  pipeBeforeFA.sl1 = 600;
  // The 2a cases give row 2 a second centre length and the 2b cases do not. Lengths may be joined,
  // as in 2a-6 with 400 + 300 = 700, or moved on: in 2a-5 row 2 keeps 400 and its 300 goes to row
  // 3. In 2b-1.2 row 3 gets 1500 - 500 = 1000. In 2b-2 it gets 600 + 250 = 850 in place of 900,
  // and row 2 is cleared. In 2b-4 row 3 takes the centre length 500 of row 2, not its 4000, and
  // its own 300 moves to StationLen2.
  const std::vector<ListCase> cases = {
      {"2a-1: gate valve V after a bend after a valve marked B",
       {valveB, with(RowStationLengthFitting(u"K", u"90"), 300, 200, 3),
        RowStationLengthFitting(u"Z", u"V")},
       0,
       'a',
       1,
       0,
       {0, 300, 0},
       {0, 200, 0}},
      {"2a-2: skipped row with both centre lengths",
       {RowStationLengthFitting(u"K"), with(RowStationLengthFitting(u"X", u""), 300, 200),
        RowStationLengthFitting(u"K", u"90")},
       0,
       'a',
       2,
       0,
       {0, 300, 0},
       {0, 200, 0}},
      {"2a-3: reducer with the socket on the right",
       {with(RowStationLengthFitting(u"NS"), 0, 0, 0, 700),
        with(RowStationLengthFitting(u"K", u"K1", -100), 300, 200),
        RowStationLengthFitting(u"NS", u"90")},
       0,
       'a',
       3,
       0,
       {0, 300, 0},
       {0, 200, 0}},
      {"2a-5: bend before a size and joint change",
       {RowStationLengthFitting(u"K", u"1", 75),
        with(RowStationLengthFitting(u"K", u"90", 75), 400, 300, 3, 77), nsLeg},
       0,
       'a',
       5,
       0,
       {0, 400, 300},
       {0, 0, 150}},
      {"2a-6: joint change after a run of the same joint",
       {RowStationLengthFitting(u"K", u"1", 150),
        with(RowStationLengthFitting(u"K", u"1", 150), 400, 300, 1),
        RowStationLengthFitting(u"NS")},
       0,
       'a',
       6,
       0,
       {0, 700, 0},
       {0, 0, 0}},
      {"2a-7: after a valve marked B",
       {valveB, with(RowStationLengthFitting(u"K", u"90"), 300, 200, 0, 77),
        RowStationLengthFitting(u"K"), RowStationLengthFitting(u"K")},
       0,
       'a',
       7,
       0,
       {0, 77, 0},
       {0, 200, 0}},
      {"2a-8: same joint",
       {RowStationLengthFitting(u"K"), with(RowStationLengthFitting(u"K", u"90"), 400, 300, 3, 77),
        RowStationLengthFitting(u"K", u"90")},
       0,
       'a',
       8,
       0,
       {0, 77, 0},
       {0, 0, 0}},
      {"2a-9: otherwise",
       {RowStationLengthFitting(u"NS"), with(RowStationLengthFitting(u"K"), 0, 300, 1),
        RowStationLengthFitting(u"NS")},
       0,
       'a',
       9,
       0,
       {0, 300, 0},
       {0, 0, 0}},
      {"2b-1.1: after a valve fitting without a bend text",
       {RowStationLengthFitting(u"K"), valveFA, nsCat5},
       0,
       'b',
       1,
       1,
       {0, 0, 420},
       {0, 0, 120}},
      {"2b-1.2: the previous station length taken off",
       {RowStationLengthFitting(u"K"), valveFA, with(RowStationLengthFitting(u"K"), 0, 0, 1, 1500)},
       0,
       'b',
       1,
       2,
       {0, 500, 1000},
       {0, 0, 0}},
      {"2b-2: valve fitting marked F",
       {RowStationLengthFitting(u"K"), pipeBeforeFA, faF, RowStationLengthFitting(u"K")},
       0,
       'b',
       2,
       0,
       {0, 0, 850},
       {0, 0, 0}},
      {"2b-3.2: after a reducer without a first leg, KATAOTIKAN 1",
       {RowStationLengthFitting(u"K"), with(RowStationLengthFitting(u"K", u"K1"), 0, 0, 0, 300),
        with(RowStationLengthFitting(u"NS", u"90"), 400, 150)},
       1,
       'b',
       3,
       2,
       {0, 0, 0},
       {0, 0, 150}},
      {"2b-4: larger row before a joint change",
       {RowStationLengthFitting(u"K", u"1", 150),
        with(RowStationLengthFitting(u"K", u"1", 150), 500, 0, 0, 4000),
        with(RowStationLengthFitting(u"NS", u"90"), 0, 0, 3, 300)},
       0,
       'b',
       4,
       0,
       {0, 0, 500},
       {0, 0, 300}},
  };
  for (const ListCase& c : cases) {
    EnvStationLengthFitting e;
    // The setting must be in place before the run; 2b-3.2 is the one case that sets it to 1.
    e.state.settings.KATAOTIKAN = c.kata;
    e.Rows(c.rows);
    const FittingJunctionTrace t = e.Run(3);
    EXPECT_EQ(t.list, c.list) << c.what;
    EXPECT_EQ(t.listCase, c.listCase) << c.what;
    EXPECT_EQ(t.inner, c.inner) << c.what;
    // All three rows are compared because a case can clear a length further back: 2a-3 sets the
    // 700 of row 1 to 0.
    for (int32_t r = 1; r <= 3; ++r) {
      EXPECT_EQ(e.SL1(r), c.sl1[r - 1]) << c.what << ", StationLen1 of row " << r;
      EXPECT_EQ(e.SL2(r), c.sl2[r - 1]) << c.what << ", StationLen2 of row " << r;
    }
  }
}

// List 2b's last case compares a sum of Doubles exactly.
TEST(FittingJunctionSteps, LastCaseComparesTheSumExactly) {
  // Both runs take the same path to case 6 and differ only in the station length of row 3.
  for (bool exact : {true, false}) {
    EnvStationLengthFitting e;
    LenRow before = RowStationLengthFitting(u"K");
    // Row 2 offers 0.1 + 0.2, which as a double is slightly more than the literal 0.3. If the sum
    // equals the station length of row 3, row 2 is cleared; otherwise it keeps 0.1. A comparison
    // with a tolerance would clear it in both runs.
    before.sl1 = 0.1;
    before.l2 = 0.2;
    LenRow row = RowStationLengthFitting(u"K", u"90");
    row.sl1 = exact ? 0.1 + 0.2 : 0.3;  // one bit apart
    e.Rows({RowStationLengthFitting(u"K"), before, row, RowStationLengthFitting(u"K")});
    const FittingJunctionTrace t = e.Run(3);
    // The veto matters for the result: without it step 1 would replace the 0.1 of row 2 by its
    // centre length before the sum is compared.
    EXPECT_EQ(t.veto, 1);
    EXPECT_EQ(t.list, 'b');
    EXPECT_EQ(t.listCase, 6);
    EXPECT_EQ(e.SL1(2), exact ? 0 : 0.1) << exact;
  }
}

}  // namespace
}  // namespace sayanami
