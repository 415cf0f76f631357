/*
 * Runs the rule-two road by itself on small route tables, without the road choice before it or the
 * cut to tens after it. Rows fills the table, then Road derives the context of one row and runs
 * the road, so Rows has to come first. The road works through two chains of cases that can write
 * the row's own station lengths and those of the row before; the trace gives the case that fired
 * in each, 0 meaning none. A probe in place of the services records the single geometry request
 * expected per run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/station_length_fixture.h"
#include "compute/station_length_steps.h"
#include "support/recording_platform.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::LenRow;

// Records the row recomputation calls and what the row's station length was
// when the bend geometry was asked for.
class GeometryProbe : public testing::RecordingServices {
 public:
  // The call is recorded first, then the station length is read at that very moment. The road may
  // still change the row afterwards, so the final table could not show what the geometry would
  // have seen.
  void RecalcRow(AppState& state, int32_t& row, int32_t mode) override {
    RecordingServices::RecalcRow(state, row, mode);
    if (mode == 8) stationLenAtGeometry.push_back(state.route.StationLen1[row]);
  }
  // One entry per mode 8 request, in the order of the calls; empty until one is made.
  std::vector<double> stationLenAtGeometry;
};

struct EnvStationLengthRuleTwo {
  EnvStationLengthRuleTwo() { state.services = &probe; }
  testing::TestEnvironment env;
  AppState& state = env.state;
  GeometryProbe probe;

  // Rows are stored from 1 on, and table rows beyond the given ones are not cleared, so each route
  // gets a fresh environment.
  void Rows(const std::vector<LenRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
      testing::SetLenRow(state, static_cast<int32_t>(i + 1), rows[i]);
    state.route.RowCount = static_cast<int16_t>(rows.size());
  }
  // The answer to rule 2 is handed in and not worked out from the rows; 2 is what the phase gets
  // where the rule holds.
  StationPhaseTrace Road(int32_t r, int32_t ruleTwo = 2) {
    LengthPass p = testing::PassFor(state, r);
    StationPhaseTrace t;
    RunRuleTwoRoad(p, ruleTwo, t);
    return t;
  }
  // The bend geometry ran exactly once, for row r, and nothing else was asked.
  bool GeometryOnce(int32_t r) const {
    // The size is tested first, so an empty list is never indexed.
    return probe.calls.size() == 1 &&
           probe.calls[0] == testing::RecordingServices::Call{"RecalcRow", 8, r};
  }
};

// A neighbour without lengths: a station length that appears on it was written by the road.
const LenRow kK{.kind = u"K", .dia = 100, .code = u"1"};
// Stands for a skipped row in the cases below. It has no size, code or lengths, but its kind is
// not empty, so SetLenRow gives it KindStatus 0.
const LenRow kX{.kind = u"X"};

TEST(RuleTwoRoad, BranchAfterABendRowTakesThePreviousStationLength) {
  EnvStationLengthRuleTwo e;
  // 1234 differs from both centre lengths, 4000 and 300, so wherever it turns up it must have come
  // from row 1's station length.
  e.Rows({{.kind = u"K", .dia = 100, .code = u"1", .bend = u"U22", .cl1 = 4000, .sl1 = 1234},
          {.kind = u"", .dia = 100, .code = u"U", .cl1 = 300},
          kK});
  const StationPhaseTrace t = e.Road(2);
  EXPECT_EQ(t.firstChainCase, 1);
  // An assertion that stops the test, because the next check reads the first probe entry, which
  // exists only if the request was made.
  ASSERT_TRUE(e.GeometryOnce(2));
  EXPECT_EQ(e.probe.stationLenAtGeometry[0], 1234);  // not the centre length, before the geometry
  // The second chain then moves it over from the pipe before.
  EXPECT_EQ(t.secondChainCase, 1);
  EXPECT_EQ(t.secondChainInner, 3);
  EXPECT_EQ(e.state.route.StationLen1[2], 1234);
  EXPECT_EQ(e.state.route.StationLen1[1], 0);
}

// The same rows with 999 marked as entered on the branch. The first chain now takes no case, so
// the typed value survives. The second chain still clears row 1, but through its inner case 2
// where the test above went through 3.
TEST(RuleTwoRoad, BranchWithATypedStationLengthKeepsIt) {
  EnvStationLengthRuleTwo e;
  e.Rows({{.kind = u"K", .dia = 100, .code = u"1", .bend = u"U22", .cl1 = 4000, .sl1 = 1234},
          {.kind = u"", .dia = 100, .code = u"U", .cl1 = 300, .sl1 = 999, .entered = 1},
          kK});
  const StationPhaseTrace t = e.Road(2);
  EXPECT_EQ(t.firstChainCase, 0);
  EXPECT_EQ(t.secondChainCase, 1);
  EXPECT_EQ(t.secondChainInner, 2);
  EXPECT_EQ(e.state.route.StationLen1[2], 999);
  EXPECT_EQ(e.state.route.StationLen1[1], 0);
  EXPECT_TRUE(e.GeometryOnce(2));
}

// Second chain case 5: the centre length of the row after a skipped row
// counts only when it rounds to a whole millimetre other than 0.
TEST(RuleTwoRoad, RowAfterASkippedRowTakesItsCentreLength) {
  // 0.5 is the half that rounds to the even 0, so it does not count; 0.6 rounds to 1 and does. The
  // road runs for row 3, yet the value it decides on here belongs to row 2.
  for (double cl : {0.5, 0.6}) {
    EnvStationLengthRuleTwo e;
    e.Rows({kX,
            {.kind = u"K", .dia = 100, .code = u"1", .cl1 = cl},
            {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400}});
    const StationPhaseTrace t = e.Road(3);
    EXPECT_EQ(t.secondChainCase, cl == 0.5 ? 0 : 5) << cl;
    // Rounding serves only as the test: the length is stored as 0.6, not as 1.
    EXPECT_EQ(e.state.route.StationLen1[2], cl == 0.5 ? 0 : 0.6) << cl;
    EXPECT_EQ(e.state.route.StationLen1[3], 400) << cl;
    EXPECT_TRUE(e.GeometryOnce(3)) << cl;
  }
}

// Expected results for one run on row r with KATAOTIKAN set to kata. sl1 may be shorter than rows,
// and rows past its end are not checked, as in the UFW entry, which lists one of its two.
struct CaseStationLengthRuleTwo {
  const char* what;
  std::vector<LenRow> rows;
  int32_t r;
  int16_t kata;
  int32_t first, firstInner, second;
  std::vector<double> sl1;  // StationLen1 of rows 1.. afterwards
  double sl2;               // StationLen2(r) afterwards
};

// Several first-chain entries turn on whether the centre length runs on into the next row. After
// the pressure-reducing valve, 4200 + 4000 = 8200 is the next row's centre length, so row 3 gets
// no station length. The fitting without a first leg has 500 + 300 = 800 and also ends at 0, but
// the reducer after a smaller row has the same sum and keeps 500.
TEST(RuleTwoRoad, Cases) {
  // Both marked S-bends have legs 300 and 500 and a centre length of 800. UFW puts the second leg,
  // 500, into StationLen2, DF the first, 300; StationLen1 is 800 in both.
  const std::vector<CaseStationLengthRuleTwo> cases = {
      {"reducer whose length counts on this side",
       {kK,
        {.kind = u"K", .dia = 100, .code = u"K1", .cl1 = 300, .category = 5},
        {.kind = u"NS", .dia = 75, .code = u"1"}},
       2,
       1,
       3,
       0,
       0,
       {0, 300, 0},
       0},
      {"row after a reducer, KATAOTIKAN 1, same size",
       {kK,
        {.kind = u"K", .dia = 100, .code = u"K1", .sl1 = 500},
        {.kind = u"K",
         .dia = 100,
         .code = u"90",
         .l1 = 250,
         .cl1 = 600,
         .cl2 = 250,
         .category = 3}},
       3,
       1,
       4,
       0,
       0,
       {0, 0, 600},
       250},
      {"row without code after a gate valve takes its second leg",
       {kK,
        {.kind = u"Z", .dia = 100, .code = u"V", .l1 = 200, .l2 = 180},
        {.kind = u"K", .dia = 100, .code = u"", .cl1 = 400}},
       3,
       0,
       6,
       8,
       0,
       {0, 0, 180},
       0},
      {"row after a gate valve marked O",
       {kK,
        {.kind = u"Z", .dia = 100, .code = u"V", .bend = u"O"},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400}},
       3,
       0,
       7,
       0,
       0,
       {0, 0, 0},
       0},
      {"row without code after a gate valve marked B",
       {kK,
        {.kind = u"Z", .dia = 100, .code = u"V", .bend = u"B", .l2 = 180},
        {.kind = u"K", .dia = 100, .code = u"", .cl1 = 400}},
       3,
       0,
       11,
       0,
       0,
       {0, 0, 180},
       0},
      {"typed station length at a joint change is overwritten",
       {kK,
        {.kind = u"NS",
         .dia = 100,
         .code = u"1",
         .cl1 = 500,
         .cl2 = 100,
         .sl1 = 999,
         .category = 1,
         .entered = 1}},
       2,
       0,
       12,
       0,
       0,
       {0, 500},
       0},
      {"after a pressure-reducing valve",
       {kK,
        {.kind = u"Z", .dia = 100, .code = u"GV"},
        {.kind = u"K", .dia = 100, .code = u"1", .l1 = 1, .l2 = 4000, .cl1 = 4200, .category = 1},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 8200}},
       3,
       0,
       16,
       0,
       0,
       {0, 0, 0, 0},
       0},
      {"fitting without a first leg whose centre length runs on",
       {kK,
        {.kind = u"K", .dia = 100, .code = u"90", .l2 = 300, .cl1 = 500},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 800}},
       2,
       0,
       17,
       0,
       0,
       {0, 0, 0},
       0},
      {"the same at a reducer from a smaller row, KATAOTIKAN 0",
       {{.kind = u"K", .dia = 75, .code = u"1"},
        {.kind = u"K", .dia = 100, .code = u"K1", .l2 = 300, .cl1 = 500},
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 800}},
       2,
       0,
       17,
       0,
       0,
       {0, 500, 0},
       0},
      {"S-bend marked UFW at a run start",
       {{.kind = u"K", .dia = 100, .code = u"SB", .bend = u"UFW", .l1 = 300, .l2 = 500, .cl1 = 800},
        kK},
       1,
       0,
       0,
       0,
       2,
       {800},
       500},
      {"S-bend marked DF after a K row",
       {{.kind = u"K", .dia = 100, .code = u"1", .sl1 = 800},
        {.kind = u"NS",
         .dia = 100,
         .code = u"SB",
         .bend = u"DF",
         .l1 = 300,
         .l2 = 500,
         .cl1 = 800}},
       2,
       0,
       0,
       0,
       2,
       {0, 800},
       300},
      // The slope S-bend stands where the skipped row ends: its distance is
      // the centre length carried to it, 800; the skipped row keeps its own.
      {"slope S-bend after a skipped row",
       {kK, kX, {.kind = u"K", .dia = 100, .code = u"SB", .bend = u"U", .l2 = 500, .cl1 = 800}},
       3,
       0,
       0,
       0,
       3,
       {0, 0, 800},
       0},
      {"after two skipped rows",
       {kX, {.kind = u"X", .sl1 = 77}, {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 400}},
       3,
       0,
       0,
       0,
       4,
       {0, 0, 400},
       0},
      {"gate valve marked F with a second station length",
       {kK,
        {.kind = u"K", .dia = 100, .code = u"1", .cl1 = 4000, .sl1 = 4000},
        {.kind = u"Z",
         .dia = 100,
         .code = u"VK",
         .bend = u"F",
         .l1 = 200,
         .l2 = 200,
         .cl1 = 200,
         .cl2 = 200},
        kK},
       3,
       0,
       2,
       0,
       6,
       {0, 0, 200, 0},
       200},
  };
  for (const CaseStationLengthRuleTwo& c : cases) {
    EnvStationLengthRuleTwo e;
    // Set before Road, since the context is derived and the road run inside that call.
    e.state.settings.KATAOTIKAN = c.kata;
    e.Rows(c.rows);
    const StationPhaseTrace t = e.Road(c.r);
    EXPECT_EQ(t.firstChainCase, c.first) << c.what;
    EXPECT_EQ(t.firstChainInner, c.firstInner) << c.what;
    EXPECT_EQ(t.secondChainCase, c.second) << c.what;
    // The list counts from 0 and the table from 1, hence the shift by one.
    for (size_t i = 0; i < c.sl1.size(); ++i)
      EXPECT_EQ(e.state.route.StationLen1[static_cast<int32_t>(i + 1)], c.sl1[i])
          << c.what << ", row " << i + 1;
    EXPECT_EQ(e.state.route.StationLen2[c.r], c.sl2) << c.what;
    // Whichever cases fire, the geometry is requested once, for row r, and nothing else is asked
    // for.
    EXPECT_TRUE(e.GeometryOnce(c.r)) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
