#include "compute/ip_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "codes/route_rows_fixture.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/recalc_catalog_fixture.h"
#include "compute/recalc_row.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::SetRoute;

// Ductile rows without catalogue items: the codes give the bend angles.
struct IpRoute {
  testing::TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  void Run(int32_t row, int32_t mode = RecalcMode::IpGeometryFromTop) {
    int32_t r = row;
    RecalcRow(state, r, mode);
    EXPECT_EQ(r, row);
  }
};

// A plane pair: a 45-degree bend opening ("S45", second leg 300), a straight
// run of 2 x 4000 and a 45-degree bend closing ("O45", first leg 250), with
// pipes before and after.
struct PlanePair : IpRoute {
  PlanePair(std::u16string open = u"45", std::u16string close = u"45") {
    SetRoute(state, {{u"K", 100, u"1"},
                     {u"K", 100, open},
                     {u"K", 100, u"1"},
                     {u"K", 100, close},
                     {u"K", 100, u"1"}});
    t.Length1[1] = 1, t.Length2[1] = 4000;
    t.BendPoint[2] = u"S" + open, t.Length2[2] = 300;
    t.Length1[3] = 2, t.Length2[3] = 4000, t.Category[3] = 1;
    t.BendPoint[4] = u"O" + open, t.Length1[4] = 250;
    t.Length1[5] = 1, t.Length2[5] = 4000;
  }
};

TEST(IpGeometry, DegreeFactorIsTheStoredValue) { EXPECT_EQ(DegreeFactor, 0.017453292519943278); }

TEST(IpGeometry, PlanePairByTheLawOfSines) {
  PlanePair f;
  f.t.StationLen1[3] = 5000;  // a straight row between loses its distance
  f.Run(4);
  EXPECT_EQ(f.t.StationLen1[4], 12092);
  EXPECT_EQ(f.t.StationLen1[3], 0);
  EXPECT_EQ(f.t.StationLen2[4], 0);
}

TEST(IpGeometry, PipeRowsBetweenShareTheDistance) {
  PlanePair f;
  f.t.Category[3] = 2;
  f.t.StationLen1[3] = 1;
  f.t.CentreLen1[3] = 8000;
  f.t.CentreLen1[4] = 250;
  f.Run(4);
  // 8000 x 12092 / 8550 = 11314.3; the closing row keeps the rest.
  EXPECT_EQ(f.t.StationLen1[3], 11314);
  EXPECT_EQ(f.t.StationLen1[4], 12092 - 11314);
}

TEST(IpGeometry, ProjectionInsteadOfTheTriangle) {
  // 8550 x cos 45 = 6045.8
  struct Case {
    const char* what;
    std::u16string openCode, closeCode;
    bool emptyBefore, emptyAfter;
    double expected;
  } cases[] = {
      {"closing fitting reversed", u"45", u"-45", false, false, 6046},
      {"opening fitting reversed, equal angles", u"-45", u"45", false, false, 6046},
      {"both reversed", u"-45", u"-45", false, false, 12092},
      {"pair opens at the run's first row", u"45", u"45", true, false, 6046},
      {"pair closes at the run's last row", u"45", u"45", false, true, 6046},
  };
  for (const Case& c : cases) {
    PlanePair f;
    f.t.ItemCode[2] = c.openCode;
    f.t.ItemCode[4] = c.closeCode;
    if (c.emptyBefore) f.t.PipeKind[1].clear();
    if (c.emptyAfter) f.t.PipeKind[5].clear();
    f.Run(4);
    EXPECT_EQ(f.t.StationLen1[4], c.expected) << c.what;
  }
}

TEST(IpGeometry, RightAnglesOnBothBendsStoreTheZeroMarker) {
  PlanePair f(u"90", u"90");
  f.Run(4);
  EXPECT_EQ(f.t.StationLen1[4], ZeroMarker);
}

TEST(IpGeometry, TypedDistanceStays) {
  PlanePair f;
  f.t.StationLenEntered[4] = 1;
  f.t.StationLen1[4] = 12.5;
  f.t.StationLen1[3] = 5000;
  const RouteTable before = f.t;
  f.Run(4);
  EXPECT_TRUE(f.t == before);

  // A typed flag without a distance is cleared and the row recomputed.
  PlanePair g;
  g.t.StationLenEntered[4] = 1;
  g.Run(4);
  EXPECT_EQ(g.t.StationLenEntered[4], 0);
  EXPECT_EQ(g.t.StationLen1[4], 12092);
}

TEST(IpGeometry, CursorLimitsWhereModeEightFindsAPair) {
  struct Case {
    int32_t cursor, mode;
    double expected;
  } cases[] = {
      {4, RecalcMode::IpGeometry, 0},      // the cursor on the row itself
      {5, RecalcMode::IpGeometry, 0},      // a later row
      {3, RecalcMode::IpGeometry, 0},      // after the opening bend
      {2, RecalcMode::IpGeometry, 12092},  // on the opening bend
      {0, RecalcMode::IpGeometry, 12092},  // no row under the cursor
      {4, RecalcMode::IpGeometryFromTop, 12092},
      {5, RecalcMode::IpGeometryFromTop, 12092},
  };
  for (const Case& c : cases) {
    PlanePair f;
    f.env.grid.cursorRow = c.cursor;
    f.Run(4, c.mode);
    EXPECT_EQ(f.t.StationLen1[4], c.expected) << c.cursor << " mode " << c.mode;
  }
}

TEST(IpGeometry, PairNeverReachesAcrossAnEmptyKind) {
  PlanePair f;
  f.t.PipeKind[3].clear();  // the run of row 4 starts at row 4
  f.Run(4);
  EXPECT_EQ(f.t.StationLen1[4], 0);
}

TEST(IpGeometry, FailedPairSearchZeroesTheRowsBetween) {
  // "S45", then another "O45" before the closing "O45": the search stops
  // there, nothing is written to the row, the rows between lose their
  // distances, but a pipe row with a share keeps its distance (the run
  // length is 0, there is nothing to share).
  IpRoute f;
  SetRoute(f.state, {{u"K", 100, u"1"},
                     {u"K", 100, u"45"},
                     {u"K", 100, u"45"},
                     {u"K", 100, u"1"},
                     {u"K", 100, u"1"},
                     {u"K", 100, u"45"},
                     {u"K", 100, u"1"}});
  f.t.BendPoint[2] = u"S45";
  f.t.BendPoint[3] = u"O45";
  f.t.BendPoint[6] = u"O45";
  f.t.StationLen1[4] = 700, f.t.Category[4] = 1, f.t.Length1[4] = 1, f.t.Length2[4] = 4000;
  f.t.StationLen1[5] = 900, f.t.Category[5] = 2, f.t.Length1[5] = 1, f.t.Length2[5] = 4000;
  f.t.StationLen1[6] = 321;
  f.Run(6);
  EXPECT_EQ(f.t.StationLen1[6], 321);
  EXPECT_EQ(f.t.StationLen1[4], 0);
  EXPECT_EQ(f.t.StationLen1[5], 900);
}

// A slope: bend codes "U" and "D" with the angle text "22" on bends whose
// item codes give 90 (opening) and 45 (closing).
struct Slope : IpRoute {
  Slope() {
    SetRoute(state, {{u"K", 100, u"1"},
                     {u"K", 100, u"90"},
                     {u"K", 100, u"1"},
                     {u"K", 100, u"45"},
                     {u"K", 100, u"1"}});
    t.Length1[1] = 1, t.Length2[1] = 4000;
    t.BendPoint[2] = u"U22", t.Length2[2] = 300;
    t.Length1[3] = 2, t.Length2[3] = 4000;
    t.BendPoint[4] = u"D22", t.Length1[4] = 250;
    t.Length1[5] = 1, t.Length2[5] = 4000;
  }
};

TEST(IpGeometry, SlopeProjectsOnTheSmallerAngle) {
  // 90 and 45 are exchanged: 8550 x cos 45.
  Slope f;
  f.Run(4);
  EXPECT_EQ(f.t.StationLen1[4], 6046);

  // A second line on the closing row (the part after a change inside the
  // slope) gives way: the first line takes the whole projection, so that
  // the station walk counts neither part twice.
  Slope g;
  g.t.StationLen1[4] = 8000;
  g.t.StationLen2[4] = 150;
  g.Run(4);
  EXPECT_EQ(g.t.StationLen1[4], 6046);
  EXPECT_EQ(g.t.StationLen2[4], 0);

  // Closed by "U" after a "D": the same projection.
  Slope h;
  h.t.BendPoint[2] = u"D22";
  h.t.BendPoint[4] = u"U22";
  h.Run(4);
  EXPECT_EQ(h.t.StationLen1[4], 6046);

  // An S-bend code on the closing row is no slope pair: the S-bend rule sums
  // the run from row 1 instead (4000 + 300 + 8000 + its second leg 0).
  Slope s;
  s.t.ItemCode[4] = u"SB45";
  s.Run(4);
  EXPECT_EQ(s.t.StationLen1[4], 12300);
}

TEST(IpGeometry, SlopeClosedOnTheRowBeforeTheEndRow) {
  // The row after the last one of a run, without lengths, closes the slope
  // that its previous row ends. Case "U ... D" counts the closing bend's
  // second leg, case "D ... U" the closing bend among the rows between: the
  // same run of 300 + 8000 + 250.
  for (const auto& [open, close] : {std::pair{u"U45", u"D45"}, std::pair{u"D45", u"U45"}}) {
    IpRoute f;
    SetRoute(f.state,
             {{u"K", 100, u"1"}, {u"K", 100, u"45"}, {u"K", 100, u"1"}, {u"K", 100, u"45"}});
    f.t.Length1[1] = 1, f.t.Length2[1] = 4000;
    f.t.BendPoint[2] = open, f.t.Length2[2] = 300;
    f.t.Length1[3] = 2, f.t.Length2[3] = 4000;
    f.t.BendPoint[4] = close, f.t.Length2[4] = 250;
    f.Run(5);
    EXPECT_EQ(f.t.StationLen1[5], 6046) << std::string(open, open + 3);
  }
}

// The end row after an "O" bend without a first leg: where the bend closes
// an offset opened by an "S" of its angle, the end row's distance is the
// S-bend sum (0 here); an "O" that closes nothing leaves it the distance it
// has (taken to 0, the end row repeated the station before it).
TEST(IpGeometry, EndRowAfterAClosingPlaneBendWithoutLeg) {
  for (const bool opened : {true, false}) {
    SCOPED_TRACE(opened);
    IpRoute f;
    SetRoute(f.state,
             {{u"K", 100, u"1"}, {u"K", 100, u"45"}, {u"K", 100, u"1"}, {u"K", 100, u"45"}});
    if (opened) f.t.BendPoint[2] = u"S22";
    f.t.BendPoint[4] = u"O22";
    f.t.StationLen1[5] = 777;
    f.Run(5);
    EXPECT_EQ(f.t.StationLen1[5], opened ? 0 : 777);
  }
}

// S-bend rows: kind K (sizes 100, 150) with the straight pipe "1", the S-bend
// "SB45" (values 100 / 50) and the item after it (values 400 / 250).
struct SBendRoute : IpRoute {
  int32_t k = 0, sBendItem = 0;

  SBendRoute() {
    k = testing::AddKind(state, u"K", {100, 150});
    testing::AddItem(state, k, u"1", 1, {1, 2});
    sBendItem = testing::AddItem(state, k, u"SB45", 3, {1, 2});
    const int32_t next = testing::AddItem(state, k, u"SBX", 3, {1, 2});
    state.catalog.Value(k, next, 1, 0) = 400;
    state.catalog.Value(k, next, 1, 1) = 250;
  }

  // Row r as the S-bend at size 100 with bend code `bend` and its legs.
  void SBend(int32_t r, std::u16string bend, double diameter, double l1, double l2 = 0) {
    t.PipeKind[r] = u"K";
    t.ItemCode[r] = u"SB45";
    t.KindIndex[r] = static_cast<int16_t>(k);
    t.ItemIndex[r] = static_cast<int16_t>(sBendItem);
    t.SizeIndex[r] = 1;
    t.BendPoint[r] = std::move(bend);
    t.Diameter[r] = diameter;
    t.Length1[r] = l1;
    t.Length2[r] = l2;
  }

  void Pipe(int32_t r, double count, double unit) {
    t.PipeKind[r] = u"K";
    t.ItemCode[r] = u"1";
    t.Diameter[r] = 100;
    t.Length1[r] = count;
    t.Length2[r] = unit;
  }
};

TEST(SBendStation, CaseRunsOnDirectedSBendCodesOnly) {
  struct Case {
    std::u16string code, bend;
    bool runs;
  } cases[] = {
      {u"SB45", u"F", true},   {u"SB45", u"UB", true},  {u"SB45", u"FW", true},
      {u"SB45", u"SF", false}, {u"SB45", u"SB", false}, {u"SB45", u"SW", false},
      {u"SB45", u"SU", false}, {u"SB45", u"", false},   {u"45", u"F", false},
  };
  for (const Case& c : cases) {
    SBendRoute f;
    f.t.ItemCode[2] = c.code;
    f.t.BendPoint[2] = c.bend;
    EXPECT_EQ(SBendCaseApplies(f.state, 2), c.runs) << std::string(c.bend.begin(), c.bend.end());
  }
}

TEST(SBendStation, StartRowIsTheNearestRowWithADistanceOfItsOwn) {
  SBendRoute f;
  for (int32_t r = 1; r <= 6; ++r) f.t.PipeKind[r] = u"K";
  f.t.StationLen1[2] = 800, f.t.BendPoint[2] = u"S45";
  f.t.StationLen1[3] = 1200, f.t.BendPoint[3] = u"U";
  f.t.StationLen1[4] = 0;
  f.t.StationLen1[5] = 0;
  EXPECT_EQ(SBendStartRow(f.state, 6), 2);

  f.t.StationLen1[4] = ZeroMarker;  // a typed zero counts
  EXPECT_EQ(SBendStartRow(f.state, 6), 4);
  EXPECT_EQ(SBendStartRow(f.state, 2), 1);
  EXPECT_EQ(SBendStartRow(f.state, 1), 0);

  // A row without a kind (the end of the stretch before a section break)
  // is as far back as the sum reaches.
  f.t.StationLen1[4] = 0;
  f.t.PipeKind[4].clear();
  EXPECT_EQ(SBendStartRow(f.state, 6), 4);
}

TEST(SBendStation, SumsTheRunBackToTheStartRow) {
  SBendRoute f;
  f.Pipe(1, 2, 4000);
  f.SBend(2, u"UF", 100, 300, 200);
  f.t.RowCount = 2;
  f.Run(2);
  EXPECT_EQ(f.t.StationLen1[2], 8300);
  EXPECT_EQ(f.state.PendingBendAllowance, 50);
}

TEST(SBendStation, BendAllowanceFollowsTheFacingSide) {
  struct Case {
    std::u16string bend;
    double diameter, allowance;
  } cases[] = {
      {u"UB", -100, 50}, {u"UF", -100, 0}, {u"UF", 100, 50}, {u"UB", 100, 0},
      {u"F", 100, 50},   {u"FW", 100, 0},  {u"D", 100, 50},
  };
  for (const Case& c : cases) {
    SBendRoute f;
    f.Pipe(1, 1, 4000);
    f.SBend(2, c.bend, c.diameter, 300, 200);
    f.t.RowCount = 2;
    f.state.PendingBendAllowance = 5;
    f.Run(2);
    EXPECT_EQ(f.state.PendingBendAllowance, 5 + c.allowance)
        << std::string(c.bend.begin(), c.bend.end()) << " " << c.diameter;
  }
}

TEST(SBendStation, UpFrontCodeInsideAnOpenSlope) {
  // A slope opened by "D45"; the S-bend "UF" inside it is summed from the
  // bend: its second leg, the pipes and the S-bend's own first leg.
  SBendRoute f;
  f.t.PipeKind[1] = u"K", f.t.ItemCode[1] = u"45", f.t.Diameter[1] = 100;
  f.t.BendPoint[1] = u"D45", f.t.Length2[1] = 300;
  f.Pipe(2, 2, 4000);
  f.SBend(3, u"UF", 100, 300, 200);
  f.t.RowCount = 3;
  f.Run(3);
  EXPECT_EQ(f.t.StationLen1[3], 8600);
}

TEST(SBendStation, AdjustmentsAndWrite) {
  // Without "W" the sum never falls short of the centre length of the row
  // above plus the row's leg: when that row is the start row and has both
  // lengths, its second leg plus the row's leg; else that centre length plus
  // the row's leg.
  struct Case {
    double aboveDistance, expected;
  } cases[] = {
      {500, 130 + 300},  // sum 2 x 130 + 300 = 560, below 900 + 300
      {0, 9000 + 300},   // summed from row 1: 4000 + 260 + 300
  };
  for (const Case& c : cases) {
    SBendRoute a;
    a.Pipe(1, 1, 4000);
    a.Pipe(2, 2, 130);
    a.t.StationLen1[2] = c.aboveDistance;
    a.t.CentreLen1[2] = c.aboveDistance > 0 ? 900 : 9000;
    a.SBend(3, u"F", 100, 300);
    a.t.RowCount = 3;
    a.Run(3);
    EXPECT_EQ(a.t.StationLen1[3], c.expected) << c.aboveDistance;
  }

  // With "W": never below the row's own centre length.
  SBendRoute w;
  w.Pipe(1, 1, 400);
  w.SBend(2, u"FW", 100, 300);
  w.t.CentreLen1[2] = 5000;
  w.t.RowCount = 2;
  w.Run(2);
  EXPECT_EQ(w.t.StationLen1[2], 5000);

  // A sum of 0 leaves the distance, the allowance is still added.
  SBendRoute z;
  z.SBend(1, u"F", 100, 0);
  z.t.StationLen1[1] = 42;
  z.t.RowCount = 1;
  z.Run(1);
  EXPECT_EQ(z.t.StationLen1[1], 42);
  EXPECT_EQ(z.state.PendingBendAllowance, 50);
}

TEST(SBendStation, ValveOfAnotherJointRestartsTheSum) {
  SBendRoute f;
  f.Pipe(1, 1, 4000);
  f.t.PipeKind[2] = u"Z", f.t.ItemCode[2] = u"VN", f.t.Diameter[2] = 100, f.t.Length2[2] = 700;
  f.Pipe(3, 1, 4000);
  f.SBend(4, u"F", 100, 300);
  f.t.RowCount = 4;
  f.Run(4);
  EXPECT_EQ(f.t.StationLen1[4], 4300);
}

TEST(SBendStation, LegReplacedByTheNextItemOnlyWhenThereIsOne) {
  // "FW" facing left: the row's leg is replaced by the second value of the
  // item after the S-bend item, when the row has an item and its kind lists
  // one after it.
  struct Case {
    const char* what;
    int16_t itemIndex;
    bool dropNextItem;
    double expected;
  } cases[] = {
      {"next item", -1, false, 4000 + 250},
      {"no item on the row", 0, false, 4000 + 300},
      {"last item of its kind", -1, true, 4000 + 300},
  };
  for (const Case& c : cases) {
    SBendRoute f;
    f.Pipe(1, 1, 4000);
    f.SBend(2, u"FW", -100, 300);
    if (c.itemIndex == 0) f.t.ItemIndex[2] = 0;
    if (c.dropNextItem) f.state.catalog.Value(f.k, 0, 0, 0) = f.sBendItem;
    f.t.RowCount = 2;
    f.Run(2);
    EXPECT_EQ(f.t.StationLen1[2], c.expected) << c.what;
  }
}

TEST(SBendStation, PairCaseComesFirst) {
  // An "O" code on an S-bend row that closes a plane pair is no S-bend case.
  PlanePair f;
  f.t.ItemCode[4] = u"SB45";
  f.Run(4);
  EXPECT_EQ(f.state.PendingBendAllowance, 0);
  // "SB45" gives no bend angle: 8550 x sin 45 / sin 135.
  EXPECT_EQ(f.t.StationLen1[4], 8550);
}

}  // namespace
}  // namespace sayanami
