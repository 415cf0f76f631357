#include "compute/station_calculation.h"

#include <gtest/gtest.h>

#include <vector>

#include "compute/station_route_fixture.h"
#include "compute/station_walk.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::StationRoute;

struct Station {
  int16_t no;
  double plus;
  bool operator==(const Station&) const = default;
};

void PrintTo(const Station& s, std::ostream* os) { *os << s.no << " + " << s.plus; }

Station At(const RouteTable& t, int32_t r) { return {t.StationNo[r], t.PlusStation[r]}; }

TEST(StationArithmetic, RoundsToThreeDecimalsHalvesToEven) {
  EXPECT_EQ(R3(0.0625), 0.062);
  EXPECT_EQ(R3(0.1875), 0.188);
  EXPECT_EQ(R3(-0.0625), -0.062);
  EXPECT_EQ(R3(12.3456), 12.346);
}

TEST(StationCalculation, CountsUpFromAPositiveStation) {
  StationRoute route;
  route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 180000).Pipe(3).Rows(3);
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(At(route.t, 2), (Station{5, 40}));
  EXPECT_TRUE(route.env.boxes.shown.empty());
}

TEST(StationCalculation, NegativeStationsCarryTheirSignInBothColumns) {
  StationRoute route;
  route.Pipe(1).Station(1, -2, -10).Bend(2, 100, 30000).Bend(3, 100, 100000).Pipe(4).Rows(4);
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(At(route.t, 2), (Station{-1, -30}));
  EXPECT_EQ(At(route.t, 3), (Station{0, 20}));
}

TEST(StationCalculation, CountsDownFromASubtractingStartRow) {
  StationRoute route;
  route.Pipe(1).Station(1, 5, 10).Bend(2, 100, 30000).Pipe(3).Rows(3);
  route.t.Subtract[1] = 1;
  route.state.settings.SOKUTENNKAGENN = kStationAsBefore;
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(At(route.t, 2), (Station{4, 30}));
  // Every walked row is marked, and the mode is back to "as before".
  EXPECT_EQ(route.t.Subtract[2], 1);
  EXPECT_EQ(route.t.Subtract[3], 1);
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationAsBefore);
}

TEST(StationCalculation, ExactlyOneIntervalBelowZeroIsMinusOnePlusZero) {
  StationRoute route;
  route.Pipe(1).Station(1, -1, -20).Bend(2, 100, 20000).Pipe(3).Rows(3);
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(At(route.t, 2), (Station{-1, 0}));
}

TEST(StationCalculation, ATypedPlusReanchorsTheRowsAfterIt) {
  StationRoute route;
  route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 30000).Bend(3, 100, 20000).Pipe(4).Rows(4);
  route.t.PlusStation[2] = 5;
  route.t.PlusEntered[2] = 1;
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(At(route.t, 2), (Station{2, 5}));
  EXPECT_EQ(At(route.t, 3), (Station{2, 25}));
}

TEST(StationCalculation, CountUpModeClearsTheSubtractMarks) {
  StationRoute route;
  route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 30000).Pipe(3).Rows(3);
  route.t.Subtract[1] = 1;
  route.t.Subtract[2] = 1;
  route.state.settings.SOKUTENNKAGENN = kStationCountUp;
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(route.t.Subtract[1], 0);
  EXPECT_EQ(route.t.Subtract[2], 0);
  EXPECT_EQ(At(route.t, 2), (Station{2, 40}));
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationAsBefore);
}

TEST(StationCalculation, ATextRowIsSkippedAsStartRow) {
  StationRoute route;
  route.Pipe(2).Station(2, 2, 10).Bend(3, 100, 30000).Pipe(4).Rows(4);
  route.t.KindStatus[1] = 2;
  int32_t row = 1;
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(At(route.t, 3), (Station{2, 40}));
}

TEST(StationCalculation, AStartPastTheDataOnlyFinishes) {
  StationRoute route;
  testing::RecordingServices services;
  route.state.services = &services;
  route.Pipe(1).Pipe(2).Rows(2);
  route.state.settings.SOKUTENNKAGENN = kStationCountDown;
  int32_t row = 3;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationAsBefore);
  ASSERT_EQ(services.calls.size(), 1u);
  EXPECT_EQ(services.calls[0].service, "SetUiState");
  EXPECT_EQ(services.calls[0].mode, 10);
}

TEST(StationCalculation, TheRowAfterTheCountedRowsEndsTheWalkUnchecked) {
  StationRoute route;
  // Row 3 lies past RowCount: its size is never compared.
  route.Pipe(1).Station(1, 0, 0).Pipe(2).Pipe(3, 150).Rows(2);
  route.t.KindStatus[3] = 0;
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_EQ(row, 3);
  EXPECT_TRUE(route.env.boxes.shown.empty());
}

// The row that ends the walk gets the kind status that reading the route
// gives it (1 for a row without kind or name, 2 for a text line, 0 for a
// kind the catalogue holds), so that a text line stays one.
TEST(StationCalculation, TheRowThatEndsTheWalkKeepsTheStatusReadingGivesIt) {
  struct Case {
    const char* what;
    std::u16string kind;
    std::u16string name;
    int16_t status;
  };
  const Case cases[] = {
      {"blank row", u"", u"", 1},
      {"text line", u"", u"区間２", 2},
      {"end row", u"", u"終　了", 1},
      {"kind the catalogue holds, past the count", u"K", u"", 0},
      {"kind the catalogue lacks, past the count", u"Q", u"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StationRoute route;
    // A catalogue of one kind, K.
    route.state.catalog.Value(0, 0, 0, 0) = 1;
    route.state.catalog.ItemCode(1, 0) = u"K";
    route.Pipe(1).Station(1, 0, 0).Pipe(2).Rows(c.kind.empty() ? 4 : 2);
    route.t.PipeKind[3] = c.kind;
    route.t.ItemName[3] = c.name;
    // What an earlier calculation left there.
    route.t.KindStatus[3] = c.status == 1 ? 2 : 1;
    int32_t row = 1;
    EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(route.t.KindStatus[3], c.status);
  }
}

int32_t ErrorNumberOf(StationRoute& route) {
  int32_t row = 1;
  try {
    CalculateStationsAndCheckJoints(route.state, row);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(StationCalculation, AZeroIntervalIsADivisionByZeroBeforeAnyWrite) {
  StationRoute route;
  route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 30000).Pipe(3).Rows(3);
  route.state.settings.LEN = 0;
  route.state.settings.SOKUTENNKAGENN = kStationCountDown;
  EXPECT_EQ(ErrorNumberOf(route), kErrDivisionByZero);
  EXPECT_EQ(route.t.Subtract[1], 0);
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationCountDown);
}

TEST(StationCalculation, AStationNumberPastSixteenBitsIsAnOverflow) {
  StationRoute route;
  route.Pipe(1).Station(1, 32767, 10).Bend(2, 100, 100000).Pipe(3).Rows(3);
  EXPECT_EQ(ErrorNumberOf(route), kErrOverflow);
}

TEST(StationArithmetic, WholeIntervalsAllowAHairBelowAWholeNumber) {
  StationRoute route;
  StationWalk w(route.state, 1);
  w.RunStation = 149.9999995;  // 2.99999999 intervals
  EXPECT_EQ(w.WholeIntervalsRun(), 3);
  w.RunStation = 149.995;  // 2.9999 intervals
  EXPECT_EQ(w.WholeIntervalsRun(), 2);
  w.RunStation = -149.9999995;
  EXPECT_EQ(w.WholeIntervalsRun(), 3);
}

TEST(StationArithmetic, BendLegsComeOffThePreviousPlusByTheirCosine) {
  struct Case {
    double angle;
    double expectedPlus;
  };
  const Case cases[] = {{45, 9.293}, {22.5, 9.076}, {11.25, 9.019}, {5.625, 9.005}};
  for (const Case& c : cases) {
    StationRoute route;
    route.t.Length1[3] = 1000;
    StationWalk w(route.state, 1);
    w.r = 3;
    w.StationSign = 1;
    w.RunStation = 60;
    w.WholeIntervals = 1;
    BendStartPlus(w, c.angle);
    EXPECT_EQ(route.t.PlusStation[2], c.expectedPlus) << c.angle;
  }
  // Counting down the leg is taken the other way; a typed plus stays.
  StationRoute route;
  route.t.Length1[3] = 1000;
  StationWalk w(route.state, 1);
  w.r = 3;
  w.StationSign = -1;
  w.RunStation = 10;
  BendStartPlus(w, 45);
  EXPECT_EQ(route.t.PlusStation[2], 10.707);
  route.t.PlusEntered[2] = 1;
  route.t.PlusStation[2] = 4;
  BendStartPlus(w, 45);
  EXPECT_EQ(route.t.PlusStation[2], 4);
}

TEST(StationArithmetic, WriteStationNoOnTypedRows) {
  StationRoute route;
  StationWalk w(route.state, 1);
  w.r = 2;
  w.StationSign = 1;
  w.AnchorNo = 3;
  w.WholeIntervals = 2;
  // A typed number becomes the anchor.
  route.t.StationNo[2] = 7;
  route.t.StationNoEntered[2] = 1;
  WriteStationNo(w);
  EXPECT_EQ(w.AnchorNo, 7);
  EXPECT_EQ(route.t.StationNo[2], 7);
  // A typed plus alone: the number follows the anchor, the run restarts there.
  route.t.StationNoEntered[2] = 0;
  route.t.PlusEntered[2] = 1;
  route.t.PlusStation[2] = 12.5;
  WriteStationNo(w);
  EXPECT_EQ(route.t.StationNo[2], 9);
  EXPECT_EQ(w.AnchorNo, 9);
  EXPECT_EQ(w.StartPlus, 12.5);
  EXPECT_EQ(w.RunStation, 462.5);
}

TEST(StationArithmetic, NormaliseStationRewritesANumberTypedAlone) {
  StationRoute route;
  StationWalk w(route.state, 1);
  w.r = 2;
  w.StationSign = 1;
  w.AnchorNo = 2;
  w.RunStation = 40;
  route.t.StationNo[2] = 2;
  route.t.StationNoEntered[2] = 1;
  NormaliseStation(w);
  EXPECT_EQ(At(route.t, 2), (Station{2, 40}));
  // A branch on the joint of the row before it starts again at 0 + 0.
  route.t.StationNoEntered[2] = 0;
  route.t.PipeKind[1] = u"K";
  route.t.PipeKind[2] = u"K";
  w.ctx.CatHere = u"分岐";
  NormaliseStation(w);
  EXPECT_EQ(At(route.t, 2), (Station{0, 0}));
}

// Rows 2 and 3 carry bend points (a pair); the bend at row 3 is smaller than
// the pipe before it and has a leg of 1000 mm.
void BendPairRoute(StationRoute& route, const std::u16string& bendCode, double bendSize) {
  route.Pipe(1, 150).Station(1, 0, 0).Pipe(2, 150).Pipe(4, bendSize).Rows(4);
  route.Row(3, u"K", bendSize, bendCode, 3, 20000);
  route.t.Length1[3] = 1000;
  route.t.Length2[3] = 1000;
  route.t.BendPoint[2] = u"B";
  route.t.BendPoint[3] = u"B";
}

TEST(StationCalculation, AClosingBendSetsThePlusBeforeItFromItsLeg) {
  struct Case {
    std::u16string code;
    double size;
    double plusBefore;
  };
  const Case cases[] = {
      {u"45", 100, 19.293},  // 20 m less 1 m times cos 45
      {u"22", 100, 19.076},
      {u"450", 100, 0},  // no 45-degree bend
      {u"45", 150, 0},   // same size as the row before: no bend rule
  };
  for (const Case& c : cases) {
    StationRoute route;
    BendPairRoute(route, c.code, c.size);
    int32_t row = 1;
    CalculateStationsAndCheckJoints(route.state, row);
    EXPECT_EQ(route.t.PlusStation[2], c.plusBefore) << ToUtf8(c.code) << " " << c.size;
  }
}

TEST(StationCalculation, AWeldedBendTakesOffTheNextItemsLegOnlyWhenTheKindListsOne) {
  struct Case {
    int16_t itemCount;
    int16_t item;
    double plus;
  };
  const Case cases[] = {
      {3, 2, 30.6},  // 30 m + 1 m leg - 0.4 m leg of item 3
      {2, 2, 31},    // the slot after the last item holds a leftover: nothing comes off
      {kMaxItems, kMaxItems, 31},  // no slot after the last one at all
  };
  for (const Case& c : cases) {
    StationRoute route;
    route.Pipe(1).Station(1, 0, 0).Bend(2, 100, 30000).Pipe(3).Rows(3);
    route.t.BendPoint[2] = u"BW";
    route.t.Length1[2] = 1000;
    route.t.KindIndex[2] = 1;
    route.t.ItemIndex[2] = c.item;
    route.t.SizeIndex[2] = 1;
    MasterCatalog& catalog = route.state.catalog;
    catalog.Value(0, 0, 0, 0) = 1;
    catalog.Value(1, 0, 0, 0) = c.itemCount;
    if (c.item < kMaxItems) catalog.Value(1, c.item + 1, 1, 0) = 400;
    int32_t row = 1;
    CalculateStationsAndCheckJoints(route.state, row);
    EXPECT_EQ(At(route.t, 2), (Station{0, c.plus})) << c.itemCount << " " << c.item;
  }
}

TEST(StationCalculation, ASectionBreakEndsTheStretchAndRunRowsLoseOldStations) {
  StationRoute route;
  route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 30000).Pipe(3).Pipe(5).Pipe(6).Rows(6);
  route.t.StationNo[3] = 7;  // left by an earlier run
  route.t.PlusStation[3] = 1.5;
  route.t.StationNo[4] = SectionStation;
  route.t.StationNoEntered[4] = 1;
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(route.t.KindStatus[4], 1);
  EXPECT_EQ(route.t.StationNo[4], SectionStation);
  EXPECT_EQ(At(route.t, 3), (Station{0, 0}));
}

// A running station of 0 or less past a positive anchor is measured from the
// anchor, as one above 0 is: exactly at the anchor is the anchor's station,
// a little before it a small negative plus on the anchor's number. Anchors of
// 0 and below count from station 0 as before.
TEST(StationArithmetic, NormaliseStationAtOrBeforeAPositiveAnchor) {
  struct Case {
    double anchor;
    double runStation;
    int16_t no;  // as WriteStationNo left it
    Station expected;
  };
  const Case cases[] = {
      {2, 0, 2, {2, 0}},     {2, -0.5, 2, {2, -0.5}},  {0, 0, 0, {0, 0}},
      {0, -10, 0, {0, -10}}, {-2, -80, -1, {-1, -30}}, {-1, -50, -1, {-1, 0}},
  };
  for (const Case& c : cases) {
    StationRoute route;
    StationWalk w(route.state, 1);
    w.r = 2;
    w.StationSign = 1;
    w.AnchorNo = c.anchor;
    w.RunStation = c.runStation;
    route.t.StationNo[2] = c.no;
    NormaliseStation(w);
    EXPECT_EQ(At(route.t, 2), c.expected) << c.anchor << " " << c.runStation;
  }
}

// A typed station past a whole interval re-anchors the walk at 0 past it; a
// station point right after it with no length of its own is at that station
// and, with a plus of 0, shows none (not its number with a plus of -LEN x it).
TEST(StationCalculation, AStationPointRightAfterATypedStationIsAtThatStation) {
  StationRoute route;
  route.Pipe(1).Station(1, 0, 0).Bend(2, 100, 45180).Bend(3, 100, 12235).Station(3, 2, 0);
  route.Pipe(4).Bend(5, 100, 0).Pipe(6).Rows(6);
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_EQ(At(route.t, 2), (Station{0, 45.18}));
  EXPECT_EQ(At(route.t, 3), (Station{2, 0}));
  EXPECT_EQ(At(route.t, 5), (Station{0, 0}));
}

// The end and section codes are typed, never computed: a run that would
// give a row the station number 9998 or 9999 stops with a message naming
// the row and the number, and leaves the route and the direction setting as
// they were. A run that passes over them onto 10000 or stays below them
// completes. With LEN 50, No. n + 10 and a bend 180 m on is No. n + 3 + 40
// counting up; No. n + 10 and 30 m is No. n - 1 + 30 counting down.
TEST(StationCalculation, StopsRatherThanComputeTheEndOrSectionCode) {
  const struct {
    int16_t start;
    double length;
    bool down;
    int16_t reached;  // 0: completes with `expected` on row 2
    Station expected;
  } cases[] = {{9995, 180000, false, 9998, {}},      {9996, 180000, false, 9999, {}},
               {10000, 30000, true, 9999, {}},       {10001, 30000, true, 0, {10000, 30}},
               {9994, 180000, false, 0, {9997, 40}}, {9997, 180000, false, 0, {10000, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << (c.down ? " down" : " up"));
    StationRoute route;
    route.Pipe(1).Station(1, c.start, 10).Bend(2, 100, c.length).Pipe(3).Rows(3);
    route.t.Subtract[1] = c.down ? 1 : 0;
    route.state.settings.SOKUTENNKAGENN = kStationAsBefore;
    const RouteTable before = route.t;
    int32_t row = 1;
    if (c.reached == 0) {
      EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
      EXPECT_EQ(At(route.t, 2), c.expected);
      continue;
    }
    try {
      CalculateStationsAndCheckJoints(route.state, row);
      ADD_FAILURE() << "no stop";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrCalculationStopped);
      EXPECT_EQ(e.description(), u"No 2 の測点が No." + FromUtf8(std::to_string(c.reached)) +
                                     u" になるため、測点の計算を中止しました。測点 9998 と 9999 "
                                     u"は区切りと終了に使う番号です、確認してください。");
    }
    EXPECT_TRUE(route.t == before);
    EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationAsBefore);
    EXPECT_TRUE(route.env.boxes.shown.empty());
  }
}

// A typed station on a row the walk does not stop at: on a pipe without a
// station distance no rule reads it, so the walk goes past it and lists it
// with the next station point; the typed values stay. On a pipe with a
// station distance the walk reads it, and the rows after count on from the
// typed station, number and plus alike (LEN 50: 3 + 30 and 20 m is 4 + 0); a
// plus typed alone takes its number from the anchor (2 + 30, 45 m past it).
TEST(StationCalculation, ListsTheTypedStationsItGoesPast) {
  const struct {
    double pipeDistance;
    bool noTyped;
    std::vector<PassedOverStation> passedOver;
    Station pipe, bendAfter;
  } cases[] = {{0, true, {{3, 4}}, {3, 30}, {3, 10}},
               {5000, true, {}, {3, 30}, {4, 0}},
               {5000, false, {}, {2, 30}, {3, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pipeDistance << (c.noTyped ? " No typed" : ""));
    StationRoute route;
    route.Pipe(1).Station(1, 2, 10).Bend(2, 100, 30000).Pipe(3, 100, c.pipeDistance);
    route.Station(3, 3, 30).Bend(4, 100, 20000).Pipe(5).Rows(5);
    if (!c.noTyped) {
      route.t.StationNo[3] = 0;
      route.t.StationNoEntered[3] = 0;
    }
    route.state.PassedOverStations = {{1, 2}};  // left by an earlier run
    int32_t row = 1;
    EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
    EXPECT_EQ(route.state.PassedOverStations, c.passedOver);
    EXPECT_EQ(At(route.t, 2), (Station{2, 40}));
    EXPECT_EQ(At(route.t, 3), c.pipe);
    EXPECT_EQ(route.t.StationNoEntered[3], c.noTyped ? 1 : 0);
    EXPECT_EQ(route.t.PlusEntered[3], 1);
    EXPECT_EQ(At(route.t, 4), c.bendAfter);
    EXPECT_TRUE(route.env.boxes.shown.empty());
  }
}

}  // namespace
}  // namespace sayanami
