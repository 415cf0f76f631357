#include "compute/station_recalculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/length_route_fixture.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::LengthRoute;
using testing::LengthRow;
using testing::RecordingServices;

// Three ductile rows ending in a straight pipe, then the end row 4 (no kind),
// with the totals and station calculation recorded.
struct DriverRoute : LengthRoute {
  RecordingServices services;

  DriverRoute() : LengthRoute(3) {
    Row(1, {u"K", u"1", 150, 1, 4000});
    Row(2, {u"K", u"45", 150, 0, 0, u"", 3});
    Row(3, {u"K", u"1", 150, 2, 4000});
    state.services = &services;
    state.flags.CadExported = 1;
  }

  int32_t Count(const std::string& service) const {
    int32_t n = 0;
    for (const auto& c : services.calls) n += c.service == service ? 1 : 0;
    return n;
  }
};

TEST(RecalculateStations, StableRouteSettlesInTwoPasses) {
  DriverRoute f;
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 4);  // the end row
  EXPECT_NE(f.t.CentreLen1[4], 0);
  EXPECT_EQ(f.Count("RecalcRunningTotals"), 2);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 2);
  // Both calculations start from the start row, totals first.
  std::vector<RecordingServices::Call> calculations;
  for (const auto& c : f.services.calls)
    if (c.service != "RecalcRow") calculations.push_back(c);
  ASSERT_EQ(calculations.size(), 4u);
  EXPECT_EQ(calculations[0], (RecordingServices::Call{"RecalcRunningTotals", 7, 1}));
  EXPECT_EQ(calculations[1], (RecordingServices::Call{"CalculateStationsAndCheckJoints", 0, 1}));
  EXPECT_EQ(f.state.flags.CadExported, 0);
}

TEST(RecalculateStations, RouteThatNeverSettlesStopsAfterSixPasses) {
  DriverRoute f;
  // The end row is blanked by every pass; what changes is the pipe before it.
  f.services.stationCalculation = [](AppState& s, int32_t&) {
    s.route.Length2[3] += 1;
    return CalcStatus::Completed;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 6);
  EXPECT_EQ(f.state.flags.CadExported, 0);
}

// The stop row's values are compared exactly: a change far below a
// millimetre still counts as not settled.
TEST(RecalculateStations, SettlingIsAnExactComparison) {
  DriverRoute f;
  f.services.stationCalculation = [](AppState& s, int32_t&) {
    s.route.Length2[3] += 1e-7;
    return CalcStatus::Completed;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 6);
}

// The start row keeps the distance it had before the pass when the pass
// leaves it 0, unless the row before it has no kind or is skipped.
TEST(RecalculateStations, StartDistanceCarriedThroughThePasses) {
  struct Case {
    std::u16string kindBefore;
    double after;
  } cases[] = {{u"K", 777}, {u"X", 0}};
  for (const Case& c : cases) {
    DriverRoute f;
    f.t.PipeKind[2] = c.kindBefore;
    f.t.StationLen1[3] = 777;
    int32_t row = 3;
    RecalculateStations(f.state, row);
    EXPECT_EQ(f.t.StationLen1[3], c.after) << std::string(c.kindBefore.begin(), c.kindBefore.end());
  }
}

TEST(RecalculateStations, AbortOfTheTotalsEndsAfterOnePassWithoutStations) {
  DriverRoute f;
  f.services.runningTotals = [](AppState&, int32_t& r) {
    r = CalcAbortCode;
    return CalcStatus::Aborted;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 4);  // the stop row, never the abort code
  EXPECT_EQ(f.Count("RecalcRunningTotals"), 1);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 0);
  EXPECT_EQ(f.state.flags.CadExported, 0);
}

TEST(RecalculateStations, AbortOfTheStationCalculationEndsAfterOnePass) {
  DriverRoute f;
  f.services.stationCalculation = [](AppState&, int32_t& r) {
    r = CalcAbortCode;
    return CalcStatus::Aborted;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(f.Count("RecalcRunningTotals"), 1);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 1);
}

// A walk that ends normally at row 502 is no abort: only the status says so.
TEST(RecalculateStations, TotalsEndingAtRow502AreNoAbort) {
  DriverRoute f;
  f.services.runningTotals = [](AppState&, int32_t& r) {
    r = 502;
    return CalcStatus::Completed;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(f.Count("CalculateStationsAndCheckJoints"), 2);
}

TEST(RecalculateStations, OpenSlopeIsClearedAtTheStartOfEveryPass) {
  // No end row inside the loop (row 4 has a kind and is no blank row), so
  // the stop row RowCount+2 never settles and six passes run. Row 1 opens a
  // slope D30 only when none is open; row 4 closes it for the row after it.
  LengthRoute f(3);
  RecordingServices services;
  f.state.services = &services;
  f.Row(1, {u"K", u"45", 150, 0, 100, u"D30", 3});
  f.Row(2, {u"K", u"45", 150, 0, 100, u"", 3});
  f.Row(3, {u"K", u"45", 150, 0, 100, u"", 3});
  f.Row(4, {u"K", u"45", 150, 0, 100, u"U30", 3});
  f.state.OpenSlopeBend = u"U11";
  std::vector<std::u16string> seen;
  services.runningTotals = [&](AppState& s, int32_t&) {
    seen.push_back(s.OpenSlopeBend);
    s.OpenSlopeBend = u"U11";  // what a walk of the totals might leave
    return CalcStatus::Completed;
  };
  int32_t row = 1;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 5);  // RowCount + 2
  EXPECT_EQ(seen, std::vector<std::u16string>(6, u"D30"));
}

// Without row 4's U30 the slope of row 1 is closed by no row: the passes
// run without it (no slope is open for the totals), the bend point is back
// afterwards, and the slope is listed once however often the stretch is
// calculated.
TEST(RecalculateStations, ASlopeNoRowClosesIsSetAsideForThePasses) {
  LengthRoute f(3);
  RecordingServices services;
  f.state.services = &services;
  f.Row(1, {u"K", u"45", 150, 0, 100, u"D30", 3});
  f.Row(2, {u"K", u"45", 150, 0, 100, u"", 3});
  f.Row(3, {u"K", u"45", 150, 0, 100, u"U45", 3});
  f.Row(4, {u"", u"", 0, 0, 0, u"", 0});
  std::vector<std::u16string> seen;
  services.runningTotals = [&](AppState& s, int32_t&) {
    seen.push_back(s.OpenSlopeBend + u"|" + s.route.BendPoint[1]);
    return CalcStatus::Completed;
  };
  for (int32_t i = 0; i < 2; ++i) {
    int32_t row = 1;
    RecalculateStations(f.state, row);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen, std::vector<std::u16string>(seen.size(), u"|"));
  EXPECT_EQ(f.t.BendPoint[1], u"D30");
  EXPECT_EQ(f.t.BendPoint[3], u"U45");
  EXPECT_EQ(f.state.UnclosedSlopes, (std::vector<UnclosedSlope>{{1, u"D30"}, {3, u"U45"}}));
}

TEST(RecalculateStations, StartRowPastTheDataRunsNoLengthPass) {
  DriverRoute f;
  f.t.CentreLen1[9] = 55;
  int32_t row = 9;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(f.t.CentreLen1[9], 55);
  EXPECT_EQ(f.services.calls[0], (RecordingServices::Call{"RecalcRunningTotals", 7, 9}));
}

TEST(RecalculateStations, StartRowWithoutKindEndsTheLoopAtOnce) {
  DriverRoute f;
  f.t.CentreLen1[4] = 55;
  int32_t row = 4;
  RecalculateStations(f.state, row);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(f.t.ItemName[4], u"終　了");
}

// The start-row mark keeps a blank start row on a bend point from being
// taken as an end row; it is gone after the pass.
TEST(RecalculateStations, BendStartRowIsMarkedWhileItsPassRuns) {
  struct Case {
    std::u16string bend, code;
    int16_t entered;
    bool blanked;
    int16_t enteredAfter;
  } cases[] = {
      {u"", u"", 0, true, 0},     {u"U30", u"", 0, false, 0},  {u"S", u"", 0, false, 0},
      {u"O", u"", 0, false, 0},   {u"U30", u"SB", 0, true, 0},  // S-bend codes are not marked
      {u"F", u"", 0, true, 0},                                  // nor other bend texts
      {u"U30", u"", 1, false, 1},                               // a typed distance is left alone
  };
  for (const Case& c : cases) {
    DriverRoute f;
    f.t.BendPoint[4] = c.bend;
    f.t.ItemCode[4] = c.code;
    f.t.StationLenEntered[4] = c.entered;
    f.t.StationLen1[4] = 300;
    int32_t row = 4;
    RecalculateStations(f.state, row);
    EXPECT_EQ(f.t.ItemName[4] == u"終　了", c.blanked) << std::string(c.bend.begin(), c.bend.end());
    EXPECT_EQ(f.t.StationLenEntered[4], c.enteredAfter);
    EXPECT_EQ(row, 4);
  }
}

}  // namespace
}  // namespace sayanami
