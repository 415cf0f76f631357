/*
 * Runs the station-length phase on small route tables and checks which road it takes, what it
 * writes and which services it asks for. Rows go into the environment's table first; PassFor then
 * derives the context of one row from that table, and only after that does the phase, the ordinary
 * road or the finishing step run. The trace tells which road and case fired, while the table shows
 * the lengths left behind. Service requests end up in a recorder shared through the state, so a
 * test can count geometry requests without any geometry being computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/station_length_fixture.h"
#include "compute/station_length_steps.h"
#include "support/recording_platform.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::LenRow;
using testing::RecordingServices;

// A test environment whose row recomputation is recorded, not run.
struct EnvStationLengthPhase {
  // The state holds a plain pointer to the recorder inside this same object, and state itself is a
  // reference into env. A copied environment would still refer to the original's state and
  // recorder, so each test builds its own in place.
  EnvStationLengthPhase() { state.services = &services; }
  testing::TestEnvironment env;
  AppState& state = env.state;
  RecordingServices services;

  // Counts only RecalcRow requests in mode 8 for the given row. Other modes, rows and services do
  // not show up here, so tests that must rule them out also check the size of the whole call list.
  int32_t GeometryCalls(int32_t row) const {
    int32_t n = 0;
    for (const auto& c : services.calls)
      n += (c.service == "RecalcRow" && c.mode == 8 && c.row == row);
    return n;
  }
};

// One pipe of 4000: Length1 is the count, Length2 the length of a piece, and the centre length is
// their product. The station lengths stay 0, so a value found there after a run was written by the
// phase.
const LenRow kPipe{
    .kind = u"K", .dia = 100, .code = u"1", .l1 = 1, .l2 = 4000, .cl1 = 4000, .category = 1};

// Case 1 of the first-row road leaves the station length at 0 although the row has a centre length
// of 400. The next test has the same first row with a plain pipe after it, and there the 400 is
// taken over.
TEST(StationRoadChoice, FirstRowBeforeAGateValveMarkedF) {
  EnvStationLengthPhase e;
  testing::SetLenRoute(e.state, {{.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400},
                                 {.kind = u"Z", .dia = 100, .code = u"V", .bend = u"F"}});
  // Set to a value other than 0 so that finding it unchanged afterwards means something; a 0 that
  // stayed 0 would prove nothing.
  e.state.PendingBendAllowance = 25;
  LengthPass p = testing::PassFor(e.state, 1);
  const StationPhaseTrace t = RunStationLengthPhase(p);
  EXPECT_EQ(t.road, StationRoad::FirstRow);
  EXPECT_FALSE(t.ruleAsked);
  EXPECT_EQ(t.firstRowCase, 1);
  EXPECT_FALSE(t.bendPointRan);
  EXPECT_EQ(e.state.route.StationLen1[1], 0);
  EXPECT_EQ(e.state.PendingBendAllowance, 25);  // the bend-point step did not run
  EXPECT_TRUE(e.services.calls.empty());
}

// With no valve marked F ahead, the bend-point step runs and copies the centre length. No
// allowance is set in this test, so the expected station length is the bare 400.
TEST(StationRoadChoice, FirstRowOtherwiseTakesTheBendPointStep) {
  EnvStationLengthPhase e;
  testing::SetLenRoute(e.state, {{.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400}, kPipe});
  LengthPass p = testing::PassFor(e.state, 1);
  const StationPhaseTrace t = RunStationLengthPhase(p);
  EXPECT_EQ(t.road, StationRoad::FirstRow);
  EXPECT_FALSE(t.ruleAsked);
  EXPECT_EQ(t.firstRowCase, 2);
  EXPECT_TRUE(t.bendPointRan);
  EXPECT_EQ(e.state.route.StationLen1[1], 400);
  EXPECT_TRUE(e.services.calls.empty());
}

// The road taken does not prove that rule 2 holds: the code SB on a first row makes the phase ask
// the rule and go down the rule-two road even with the answer 0. The geometry is still requested
// once, and it is the only request.
TEST(StationRoadChoice, FirstRowWithAnSBendTakesTheRuleTwoRoad) {
  EnvStationLengthPhase e;
  testing::SetLenRoute(e.state, {{.kind = u"K", .dia = 100, .code = u"SB", .cl1 = 400}, kPipe});
  LengthPass p = testing::PassFor(e.state, 1);
  const StationPhaseTrace t = RunStationLengthPhase(p);
  EXPECT_TRUE(t.ruleAsked);
  EXPECT_EQ(t.ruleTwo, 0);  // rule 2 does not hold here
  EXPECT_EQ(t.road, StationRoad::RuleTwo);
  EXPECT_EQ(e.GeometryCalls(1), 1);
  EXPECT_EQ(e.services.calls.size(), 1u);
  EXPECT_EQ(e.state.route.StationLen1[1], 400);
}

TEST(StationRoadChoice, RuleTwoAnswerChoosesTheRoad) {
  // Rule 2 holds at a gate valve between a K and an NS line; not along the
  // K line before it.
  EnvStationLengthPhase e;
  testing::SetLenRoute(e.state, {kPipe,
                                 kPipe,
                                 {.kind = u"Z", .dia = 100, .code = u"VN", .l1 = 250, .cl1 = 250},
                                 {.kind = u"NS", .dia = 100, .code = u"1"}});
  // Row 3 is the valve, with K before it and NS after it. Its own Length1 of 250 is also its
  // centre length.
  LengthPass valve = testing::PassFor(e.state, 3);
  const StationPhaseTrace t = RunStationLengthPhase(valve);
  EXPECT_EQ(t.ruleTwo, 2);
  EXPECT_EQ(t.road, StationRoad::RuleTwo);
  EXPECT_EQ(t.firstChainCase, 2);
  EXPECT_EQ(e.GeometryCalls(3), 1);

  // This context is derived after the valve's run, from the table which that run left. The
  // recorder still holds the valve's request as well, so the count below has to be taken for row 2
  // alone.
  LengthPass pipe = testing::PassFor(e.state, 2);
  const StationPhaseTrace t2 = RunStationLengthPhase(pipe);
  EXPECT_EQ(t2.ruleTwo, 0);
  EXPECT_EQ(t2.road, StationRoad::Ordinary);
  EXPECT_EQ(e.GeometryCalls(2), 0);
}

// On the ordinary road the geometry needs both a bend text and no row after. The second and third
// cases each take away one of the two conditions. Case 9 fires in all three, so the case number
// alone does not tell whether the geometry ran.
TEST(StationRoadChoice, RunEndWithABendTextRunsTheGeometryOnce) {
  struct Case {
    const char* what;
    bool bend, rowAfter;
    int32_t calls;
  };
  for (const Case& c :
       {Case{"run end with bend text", true, false, 1}, Case{"no bend text", false, false, 0},
        Case{"not a run end", true, true, 0}}) {
    EnvStationLengthPhase e;
    LenRow last = kPipe;
    if (c.bend) last.bend = u"U22";
    if (c.rowAfter)
      testing::SetLenRoute(e.state, {kPipe, kPipe, last, kPipe});
    else
      testing::SetLenRoute(e.state, {kPipe, kPipe, last});
    LengthPass p = testing::PassFor(e.state, 3);
    const StationPhaseTrace t = RunStationLengthPhase(p);
    EXPECT_EQ(t.road, StationRoad::Ordinary) << c.what;
    EXPECT_EQ(t.ordinaryCase, 9) << c.what;
    EXPECT_EQ(t.geometryRun, c.calls == 1) << c.what;
    EXPECT_EQ(e.GeometryCalls(3), c.calls) << c.what;
    // The total equals the count for row 3, so no other row or service was asked for.
    EXPECT_EQ(e.services.calls.size(), static_cast<size_t>(c.calls)) << c.what;
  }
}

// The ordinary road on its own, row 2 of the rows given.
TEST(OrdinaryStationRoad, Cases) {
  // fired is the expected ordinaryCase and inner the expected ordinaryInner, which is 0 except
  // where case 1 fires. kata is the KATAOTIKAN setting.
  struct Case {
    const char* what;
    std::vector<LenRow> rows;
    int16_t kata;
    int32_t fired, inner;
    double sl1, sl1Before;  // StationLen1 of rows 2 and 1 afterwards
  };
  const LenRow k100{.kind = u"K", .dia = 100, .code = u"1"};
  const LenRow ns100{.kind = u"NS", .dia = 100, .code = u"1"};
  // A fitting row of category 4 with station length 77 and centre length 300.
  auto cat4 = [](std::u16string kind, std::u16string code, double l2) {
    // 77, 300 and 0 are all different, so the result shows whether the old station length was
    // kept, the centre length taken or the field cleared.
    return LenRow{
        .kind = kind, .dia = 100, .code = code, .l2 = l2, .cl1 = 300, .sl1 = 77, .category = 4};
  };
  // Entries that expect case 5, 6 or 7 start row 2 at 77, so their 0 proves a write. In the case 8
  // entry, row 2's centre length 5400 less row 1's Length2 5000 gives 400, which equals row 1's
  // station length, and row 1 goes from 400 to 0. No other entry gives row 1 a station length to
  // begin with.
  const std::vector<Case> cases = {
      {"P before P2 keeps its value",
       {k100, cat4(u"P", u"CA", 40), {.kind = u"P2", .dia = 300, .code = u"1"}},
       0,
       1,
       1,
       77,
       0},
      {"second leg clears", {k100, cat4(u"K", u"CA", 40), ns100}, 0, 1, 2, 0, 0},
      {"ductile collar keeps its value", {k100, cat4(u"K", u"TU", 0), ns100}, 0, 1, 3, 77, 0},
      {"collar before PVC takes its centre length",
       {k100, cat4(u"K", u"TU", 0), {.kind = u"V", .dia = 100, .code = u"1"}},
       0,
       1,
       5,
       300,
       0},
      {"socket after its own joint keeps its value",
       {k100, cat4(u"K", u"CA", 0), ns100},
       0,
       1,
       4,
       77,
       0},
      {"gate valve marked F ahead",
       {k100,
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 500},
        {.kind = u"Z", .dia = 100, .code = u"V", .bend = u"F"}},
       0,
       2,
       0,
       500,
       0},
      {"joint change with a second centre length",
       {k100, {.kind = u"NS", .dia = 100, .code = u"1", .cl1 = 500, .cl2 = 100}, ns100},
       0,
       3,
       0,
       500,
       0},
      {"joint change without one",
       {k100, {.kind = u"NS", .dia = 100, .code = u"1", .cl1 = 500}, ns100},
       0,
       9,
       0,
       0,
       0},
      {"flexible pipe marked F",
       {k100, {.kind = u"Z", .dia = 100, .code = u"J", .bend = u"F", .cl1 = 300}, k100},
       0,
       4,
       0,
       300,
       0},
      {"after a larger reducer, KATAOTIKAN 1",
       {{.kind = u"K", .dia = 150, .code = u"K1"},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 500, .sl1 = 77},
        {.kind = u"K", .dia = 100, .code = u"1"}},
       1,
       5,
       0,
       0,
       0},
      {"reducer from a smaller row, KATAOTIKAN 1",
       {k100,
        {.kind = u"K", .dia = 150, .code = u"K1", .cl1 = 500, .sl1 = 77},
        {.kind = u"K", .dia = 150, .code = u"1"}},
       1,
       6,
       0,
       0,
       0},
      {"after a reducer, next row smaller, KATAOTIKAN 0",
       {{.kind = u"K", .dia = 150, .code = u"K1"},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 500, .sl1 = 77},
        {.kind = u"K", .dia = 75, .code = u"1"}},
       0,
       7,
       0,
       0,
       0},
      {"reducer between equal sizes, KATAOTIKAN 0",
       {k100, {.kind = u"K", .dia = 100, .code = u"K1", .cl1 = 500, .sl1 = 77}, k100},
       0,
       7,
       0,
       0,
       0},
      {"previous station length already inside this one",
       {{.kind = u"K", .dia = 100, .code = u"1", .l2 = 5000, .cl1 = 400, .sl1 = 400},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 5400},
        k100},
       0,
       8,
       0,
       0,
       0},
      {"nothing applies",
       {k100, {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 500, .sl1 = 77}, k100},
       0,
       9,
       0,
       77,
       0},
  };
  for (const Case& c : cases) {
    EnvStationLengthPhase e;
    e.state.settings.KATAOTIKAN = c.kata;
    for (size_t i = 0; i < c.rows.size(); ++i)
      testing::SetLenRow(e.state, static_cast<int32_t>(i + 1), c.rows[i]);
    // The rows come from a vector, which SetLenRoute does not accept, so the count is set by hand.
    // It must be in place before PassFor, which derives the context from the table as it stands.
    e.state.route.RowCount = static_cast<int16_t>(c.rows.size());
    LengthPass p = testing::PassFor(e.state, 2);
    StationPhaseTrace t;
    // Called directly, so the road choice plays no part; the road fills the trace passed to it.
    RunOrdinaryRoad(p, t);
    EXPECT_EQ(t.ordinaryCase, c.fired) << c.what;
    EXPECT_EQ(t.ordinaryInner, c.inner) << c.what;
    EXPECT_EQ(e.state.route.StationLen1[2], c.sl1) << c.what;
    EXPECT_EQ(e.state.route.StationLen1[1], c.sl1Before) << c.what;
    // Each route has three rows, so row 2 is not a run end and no geometry is due.
    EXPECT_TRUE(e.services.calls.empty()) << c.what;
  }
}

TEST(StationPhaseFinish, CutAndRounding) {
  struct Case {
    int16_t cm;  // NAGASAHYOUZI
    double sl1, sl2, cl1, cl2;
    double sl1After, sl2After, cl1After;
  };
  // The cut allows for a small shortfall: 19.9995 is 0.0005 under 20 and counts as 20, but 19.998
  // is 0.002 under and drops to 10.
  const std::vector<Case> cases = {
      {1, 95.5, 10, 2.5, 234.5, 90, 10, 2},
      {1, 9.5, -0.1, 3.5, 0, 9.5, -0.1, 4},
      {1, 19.9995, 19.998, -2.5, 0, 20, 10, -2},
      {0, 95.5, 19.9995, 234.5, 234.5, 95.5, 19.9995, 234},
      {0, 0, 0, 235.5, 0, 0, 0, 236},
      // Small negative lengths round to 0 without a sign, which no saved
      // route could give back: -0.4 -> 0; a 0.0005 leg carried over a 785
      // fitting and taken off again, (785 + 0.0005) - 785 - 0.0005 =
      // -1.2E-14 -> 0.
      {0, 0, 0, -0.4, 0, 0, 0, 0},
      {0, 0, 0, (785 + 0.0005) - 785 - 0.0005, 0, 0, 0, 0},
      {1, 0, 0, -0.4, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EnvStationLengthPhase e;
    e.state.settings.NAGASAHYOUZI = c.cm;
    // Row 1 holds 95.5 in both station lengths, which the cut would turn into 90, so a finish that
    // reached beyond row 2 would show.
    testing::SetLenRoute(e.state,
                         {{.kind = u"K", .dia = 100, .code = u"1", .sl1 = 95.5, .sl2 = 95.5},
                          {.kind = u"K",
                           .dia = 100,
                           .code = u"1",
                           .cl1 = c.cl1,
                           .cl2 = c.cl2,
                           .sl1 = c.sl1,
                           .sl2 = c.sl2}});
    LengthPass p = testing::PassFor(e.state, 2);
    FinishStationPhase(p);
    const RouteTable& t = e.state.route;
    EXPECT_EQ(t.StationLen1[2], c.sl1After) << c.sl1;
    EXPECT_EQ(t.StationLen2[2], c.sl2After) << c.sl2;
    EXPECT_EQ(t.CentreLen1[2], c.cl1After) << c.cl1;
    // The equality check above treats -0.0 and 0.0 as the same, so the sign needs a check of its
    // own.
    EXPECT_EQ(std::signbit(t.CentreLen1[2]), std::signbit(c.cl1After)) << c.cl1;
    EXPECT_EQ(t.CentreLen2[2], c.cl2) << "the second centre length is not rounded";
    EXPECT_EQ(t.StationLen1[1], 95.5) << "only row r is finished";
    EXPECT_EQ(t.StationLen2[1], 95.5);
  }
}

// Station lengths that the rule-2 road writes on row r-1 leave the phase as
// written; only row r is cut.
TEST(StationPhaseFinish, RowsBeforeAreNotCut) {
  EnvStationLengthPhase e;
  // The cut acts only with this setting at 1; with 0 an uncut row 2 would prove nothing.
  e.state.settings.NAGASAHYOUZI = 1;
  testing::SetLenRoute(
      e.state,
      {kPipe,
       {.kind = u"K", .dia = 100, .code = u"1", .l1 = 1, .l2 = 4000, .cl1 = 4321.5, .category = 1},
       {.kind = u"Z", .dia = 100, .code = u"VN", .l1 = 255, .cl1 = 255},
       {.kind = u"NS", .dia = 100, .code = u"1"}});
  LengthPass p = testing::PassFor(e.state, 3);
  const StationPhaseTrace t = RunStationLengthPhase(p);
  // The remaining checks make sense only on this road, so the test stops here if another was
  // taken.
  ASSERT_EQ(t.road, StationRoad::RuleTwo);
  EXPECT_EQ(t.fitting.veto, 0);  // the valve gave row 2 its centre length
  // A cut would have made this 4320. The valve's own 255, in contrast, comes out as 250 below.
  EXPECT_EQ(e.state.route.StationLen1[2], 4321.5);
  EXPECT_EQ(e.state.route.StationLen1[3], 250);
}

}  // namespace
}  // namespace sayanami
