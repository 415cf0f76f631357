#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/length_pass.h"
#include "compute/length_route_fixture.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::LengthRoute;
using testing::LengthRow;

const LengthRow kBendRowLengths{u"K", u"45", 150, 0, 0, u"", 3};

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(RowLengthContext, FilteredBendText) {
  struct Case {
    std::u16string bend, code, filtered;
  } cases[] = {
      {u"U11", u"45", u"U11"}, {u"D22", u"45", u"D22"}, {u"U", u"45", u""},
      {u"U", u"SB", u"U"},     {u"D", u"SB1", u"D"},    {u"UF22", u"45", u""},
      {u"DB", u"SB", u""},     {u"UB", u"SB", u""},     {u"SU", u"SB", u""},
      {u"OD", u"45", u""},     {u"S", u"45", u"S"},     {u"O30", u"45", u"O30"},
      {u"FW", u"SB", u"FW"},   {u"F", u"45", u"F"},     {u"B", u"45", u"B"},
      {u"", u"45", u""},
  };
  for (const Case& c : cases) {
    LengthRoute f;
    f.t.BendPoint[2] = c.bend;
    f.t.ItemCode[2] = c.code;
    EXPECT_EQ(FilteredBendText(f.state, 2), c.filtered) << Narrow(c.bend) << " " << Narrow(c.code);
  }
}

TEST(RowLengthContext, RowsBeforeTheRouteAreEmpty) {
  LengthRoute f;
  for (int32_t r = 1; r <= 6; ++r) f.Row(r, {u"K", u"45", 150, 0, 0, u"F", 3});
  f.Row(3, {u"NS", u"1", 100, 1, 4000, u"F"});
  LengthPass p1 = f.Pass(1);
  EXPECT_EQ(p1.J[0], u"K");
  EXPECT_EQ(p1.J[1], u"K");
  EXPECT_EQ(p1.J[-1], u"");
  EXPECT_EQ(p1.J[-2], u"");
  EXPECT_EQ(p1.F[-2], u"");
  EXPECT_EQ(p1.D[-1], 0);
  EXPECT_EQ(p1.C[-2], u"");
  LengthPass p5 = f.Pass(5);
  EXPECT_EQ(p5.J[-2], u"NS");
  EXPECT_EQ(p5.E[-2], u"直管");
  EXPECT_EQ(p5.M[-2], u"DIP");
  EXPECT_EQ(p5.C[-2], u"1");
  EXPECT_EQ(p5.F[-4], u"F");
  EXPECT_EQ(p5.F[-5], u"");  // row 0
  EXPECT_EQ(p5.D[-1], 5);    // row 3 (100) is smaller than row 4 (150)
  EXPECT_EQ(p5.A[0], 150);
}

// Step 2: the end row is blanked and named, and still gets its centre
// length from the rows before it in the same call.
TEST(RowLengthPass, EndRowIsBlankedButStillComputed) {
  struct Case {
    const char* name;
    int16_t station;
    std::u16string kind;
    int16_t kindStatus, stationEntered;
    bool endRow;
  } cases[] = {
      {"station 9999", 9999, u"", 1, 0, true},
      {"station 9999 on a row with a kind", 9999, u"K", 0, 0, true},
      {"section break 9998", 9998, u"", 1, 0, true},
      {"row without kind or typed values", 0, u"", 1, 0, true},
      {"row with a typed station", 0, u"", 1, 1, false},
      {"text row", 0, u"", 2, 0, false},
  };
  for (const Case& c : cases) {
    LengthRoute f(3);
    f.Row(1, kBendRowLengths);
    f.Row(2, {u"K", u"1", 150, 2, 4000});
    f.t.CentreLen1[2] = 100;
    f.Row(3, {c.kind, u"45", 150, 10, 20, u"", 3});
    f.t.KindStatus[3] = c.kindStatus;
    f.t.StationNo[3] = c.station;
    f.t.StationNoEntered[3] = c.stationEntered;
    f.t.TotalPlan[3] = 12.5;
    f.t.PartCode[3] = 7;
    f.t.ItemName[3] = u"曲管";
    f.state.OpenSlopeBend = u"U22";
    ComputeRowLengths(f.state, 3);
    EXPECT_EQ(f.t.ItemName[3] == u"終　了", c.endRow) << c.name;
    if (!c.endRow) continue;
    EXPECT_EQ(f.t.StationNo[3], 0) << c.name;
    EXPECT_EQ(f.t.PipeKind[3], u"") << c.name;
    EXPECT_EQ(f.t.ItemCode[3], u"") << c.name;
    EXPECT_EQ(f.t.Length1[3], 0) << c.name;
    EXPECT_EQ(f.t.TotalPlan[3], 12.5) << c.name;
    EXPECT_EQ(f.t.PartCode[3], 7) << c.name;
    EXPECT_EQ(f.state.OpenSlopeBend, u"") << c.name;
    EXPECT_EQ(f.t.CentreLen1[3], 100 + 2 * 4000) << c.name;
  }
}

// An end row holds no part of a slope, whatever bend text it had.
TEST(RowLengthPass, EndRowWithASlopeTextOpensNoSlope) {
  LengthRoute f(3);
  f.Row(1, kBendRowLengths);
  f.Row(2, kBendRowLengths);
  f.Row(3, {u"K", u"", 150, 0, 0, u"U30"});
  f.t.StationNo[3] = 9999;
  f.state.OpenSlopeBend = u"D45";
  ComputeRowLengths(f.state, 3);
  EXPECT_EQ(f.t.ItemName[3], u"終　了");
  EXPECT_EQ(f.state.OpenSlopeBend, u"");
}

// Step 4: the slope open at a row of a route of nine bends is that of the
// pair whose bends hold the row, however many rows lie between them; what
// was open before the call does not count. A plane or side code before
// the opening bend blocks nothing; of two opening bends the nearer pairs;
// a bend point between the two of a pair leaves them over.
TEST(RowLengthPass, OpenSlope) {
  struct Case {
    const char* name;
    std::u16string bends[9];  // bend texts of rows 1..9
    int32_t row;
    std::u16string after;
  } cases[] = {
      {"inside a slope seven rows long",
       {u"", u"D11", u"", u"", u"", u"", u"", u"", u"U11"},
       6,
       u"D11"},
      {"on its opening bend", {u"", u"", u"", u"", u"", u"U22", u"", u"", u"D22"}, 6, u"U22"},
      {"on its closing bend", {u"", u"", u"", u"", u"D11", u"U11", u"", u"", u""}, 6, u"D11"},
      {"after its closing bend", {u"", u"", u"", u"D11", u"U11", u"", u"", u"", u""}, 6, u""},
      {"a plane code before it",
       {u"", u"S22", u"", u"O22", u"U22", u"", u"", u"D22", u""},
       6,
       u"U22"},
      {"side texts and lone letters",
       {u"D45", u"DF45", u"D", u"UB", u"", u"", u"", u"U45", u""},
       6,
       u"D45"},
      {"no closing bend", {u"", u"", u"", u"", u"", u"U22", u"", u"", u""}, 6, u""},
      {"another angle closes nothing", {u"", u"", u"", u"", u"D11", u"", u"", u"U22", u""}, 6, u""},
      {"the nearer of two opening bends",
       {u"", u"D45", u"", u"D45", u"", u"", u"", u"U45", u""},
       3,
       u""},
      {"a stray bend point inside", {u"D45", u"", u"U22", u"", u"", u"", u"", u"U45", u""}, 6, u""},
  };
  for (const Case& c : cases) {
    LengthRoute f(10);
    for (int32_t r = 1; r <= 9; ++r) f.Row(r, {u"K", u"45", 150, 0, 0, c.bends[r - 1], 3});
    f.Row(10, kBendRowLengths);
    f.state.OpenSlopeBend = u"U5";
    ComputeRowLengths(f.state, c.row);
    EXPECT_EQ(f.state.OpenSlopeBend, c.after) << c.name;
  }
}

// Step 6 and the finish: with lengths shown in centimetres the centre
// lengths of 10 mm or more are cut to whole tens (after adding a ten-
// thousandth of a centimetre); CentreLen1 leaves the pass rounded to a whole
// millimetre, halves to even.
TEST(RowLengthPass, CentreLen1LeavesThePassWhole) {
  struct Case {
    int16_t centimetres;
    double carried, centre1;
  } cases[] = {
      {0, 234.5, 234}, {0, 235.5, 236}, {0, 234.25, 234},
      {1, 9.99, 10},   {1, 234.5, 230}, {1, 19.99995, 20},
  };
  for (const Case& c : cases) {
    LengthRoute f(3);
    f.state.settings.NAGASAHYOUZI = c.centimetres;
    f.Row(1, {u"K", u"45", 150, 0, c.carried, u"", 3});
    f.Row(2, kBendRowLengths);
    f.Row(3, kBendRowLengths);
    ComputeRowLengths(f.state, 2);
    EXPECT_EQ(f.t.CentreLen1[2], c.centre1) << c.centimetres << " " << c.carried;
  }
}

// CentreLen2 here is the W value of an S-bend bent SW: its first catalogue
// value w less both values of the next item (0 and 0).
TEST(RowLengthPass, CentreLen2IsCutToTensInCentimetres) {
  struct Case {
    double w, centimetres0, centimetres1;
  } cases[] = {
      {234.5, 234.5, 230},    {9.99, 9.99, 9.99}, {-25, -25, -25},
      {19.9995, 19.9995, 20}, {10, 10, 10},
  };
  for (const Case& c : cases) {
    for (int16_t cm : {0, 1}) {
      LengthRoute f(3);
      f.state.settings.NAGASAHYOUZI = cm;
      f.Row(1, kBendRowLengths);
      f.Row(2, {u"K", u"SB", 150, 0, 500, u"SW"});
      f.CatalogueItem(2, c.w, 800, 0, 0);
      f.Row(3, kBendRowLengths);
      ComputeRowLengths(f.state, 2);
      EXPECT_EQ(f.t.CentreLen2[2], cm == 1 ? c.centimetres1 : c.centimetres0)
          << c.w << " cm " << cm;
    }
  }
}

// Step 6 in millimetres: after a skipped row the own first length loaded
// into CentreLen1 moves to CentreLen2. In centimetres the move does not run,
// so the display setting changes the result after an "X" row; kept so.
TEST(RowLengthPass, OwnLegAfterASkippedRowMovesToCentreLen2) {
  for (int16_t cm : {0, 1}) {
    LengthRoute f(3);
    f.state.settings.NAGASAHYOUZI = cm;
    f.Row(1, {u"X", u"45", 150, 0, 100, u"", 3});
    f.Row(2, {u"K", u"45", 150, 150, 50, u"", 3});
    f.Row(3, kBendRowLengths);
    ComputeRowLengths(f.state, 2);
    // Chain 1 restarts at Length2(1) = 100; chain 2 adds the own 150.
    EXPECT_EQ(f.t.CentreLen1[2], cm == 0 ? 100 : 250) << cm;
    EXPECT_EQ(f.t.CentreLen2[2], cm == 0 ? 150 : 0) << cm;
  }
}

TEST(RowLengthPass, ResetKeepsATypedStationDistanceOnly) {
  for (int16_t entered : {0, 1}) {
    LengthRoute f(3);
    f.Row(1, {u"K", u"1", 150, 1, 4000});
    f.Row(2, {u"K", u"1", 150, 1, 4000});
    f.Row(3, {u"K", u"1", 150, 1, 4000});
    f.t.StationLenEntered[2] = entered;
    f.t.StationLen1[2] = 555;
    f.t.StationLen2[2] = 66;
    f.t.CentreLen1[2] = 77;
    f.t.CentreLen2[2] = 88;
    ComputeRowLengths(f.state, 2);
    EXPECT_EQ(f.t.StationLen1[2], entered == 1 ? 555 : 0) << entered;
    EXPECT_EQ(f.t.StationLen2[2], 0);
    EXPECT_EQ(f.t.CentreLen1[2], 4000);  // row 1's CentreLen1 0 + 1 x 4000
    EXPECT_EQ(f.t.CentreLen2[2], 0);
  }
}

TEST(RowLengthPass, QuietArgumentIsNotRead) {
  LengthRoute a(3), b(3);
  for (LengthRoute* f : {&a, &b}) {
    f->Row(1, {u"K", u"1", 150, 2, 4000});
    f->Row(2, {u"K", u"45", 150, 100, 200, u"", 3});
    f->Row(3, {u"NS", u"1", 100, 1, 4000});
  }
  for (int32_t r = 1; r <= 4; ++r) {
    ComputeRowLengths(a.state, r, 0);
    ComputeRowLengths(b.state, r, 10);
  }
  EXPECT_TRUE(a.t == b.t);
}

// A ductile route run through the pass row by row, as the callers do: two
// pipes, a 45° bend, a pipe, a gate valve, a pipe, a reducer 150→100, a pipe,
// an S-bend bent F and a last pipe; row 10 is the end row. Lengths are those
// a loaded route carries (catalogue values of the bundled data set); the
// settings are the defaults (mm, reducer counted on the larger side).
//
// Derivation of the centre lengths (CL1; CL2 stays 0 on every row):
//  1  chain 1 case 1 (run start): 0; no later case holds.
//  2  case 2: 0 + 2 x 4000 = 8000; chain 2 adds the own leg 180 -> 8180;
//     the bend is neither a joint nor a size change, so chain 4 does nothing.
//  3  case 11: 8180 + 180 = 8360; chain 3 case 3 (bend before) -> case 16
//     restarts: 8360 - 8180 = 180.
//  4  case 2: 180 + 4000 = 4180; chain 3 step 1 adds the valve's Length1 0.
//  5  case 11: 4180 + 460 = 4640; after the valve the branch ends in case 31.
//  6  case 2: 4640 + 4000 = 8640.
//  7  case 11: 8640 + 295 = 8935; chain 4 case 11 fails on the straight pipe.
//  8  case 2: 8935 + 4000 = 12935; chain 2 adds 320 -> 13255 (no correction
//     for F the right way round); chain 4 case 12 (reducer two rows back,
//     row 6 larger than row 7) restarts: 13255 - 8935 = 4320.
//  9  case 5 (S-bend bent F before it): the S-bend lends its catalogue
//     values: 4320 + 680 - 650 + 330 = 4680; chain 3 case 7, sub-list C3:
//     4680 - 4320 = 360.
// 10  end row, blanked: case 2: 360 + 4000 = 4360; no later case holds.
// Station distances: junction rule 2 holds at rows 2, 7, 8 and 10 (the
// bend, the size change after the reducer, the S-bend with its bend text in
// its own joint, the row after the last one), where the distance takes the
// centre length and no case of the rule-2 road changes it; the bend
// geometry runs there once each. Row 1 takes the first-row road (0); the
// others the ordinary road, where no case applies (case 8 fails on row 3:
// 180 - 180 differs from 8180). The distances sum to the centre lengths'
// run: 8180 + 8935 + 4320 + 4360 = 25795 (without row 8, 4320 short).
TEST(RowLengthPass, RouteOfPipesBendValveReducerAndSBend) {
  LengthRoute f(9);
  testing::RecordingServices services;
  f.state.services = &services;
  f.Row(1, {u"K", u"1", 150, 2, 4000});
  f.Row(2, {u"K", u"45", 150, 180, 180, u"", 3});
  f.Row(3, {u"K", u"1", 150, 1, 4000});
  f.Row(4, {u"Z", u"VK", 150, 0, 460, u"", 5});
  f.Row(5, {u"K", u"1", 150, 1, 4000});
  f.Row(6, {u"K", u"K100", 150, 0, 295, u"", 1});
  f.Row(7, {u"K", u"1", 100, 1, 4000});
  f.Row(8, {u"K", u"SB150", 100, 320, 330, u"F", 4});
  f.CatalogueItem(8, 680, 650, 320, 320);
  f.Row(9, {u"K", u"1", 100, 1, 4000});
  for (int32_t r = 1; r <= 10; ++r) ComputeRowLengths(f.state, r);

  const double centre1[] = {0, 8180, 180, 4180, 4640, 8640, 8935, 4320, 360, 4360};
  const double station1[] = {0, 8180, 0, 0, 0, 0, 8935, 4320, 0, 4360};
  for (int32_t r = 1; r <= 10; ++r) {
    EXPECT_EQ(f.t.CentreLen1[r], centre1[r - 1]) << r;
    EXPECT_EQ(f.t.CentreLen2[r], 0) << r;
    EXPECT_EQ(f.t.StationLen1[r], station1[r - 1]) << r;
    EXPECT_EQ(f.t.StationLen2[r], 0) << r;
  }
  EXPECT_EQ(f.t.ItemName[10], u"終　了");
  // The S-bend's lengths are back after it lent its catalogue values.
  EXPECT_EQ(f.t.Length1[8], 320);
  EXPECT_EQ(f.t.Length2[8], 330);
  using Call = testing::RecordingServices::Call;
  EXPECT_EQ(
      services.calls,
      (std::vector<Call>{
          {"RecalcRow", 8, 2}, {"RecalcRow", 8, 7}, {"RecalcRow", 8, 8}, {"RecalcRow", 8, 10}}));
}

TEST(SharedSteps, DeductPrecedingCentre) {
  struct Case {
    const char* name;
    std::u16string previousBend, ownBend, ownKind;
    double expected;
    // The 曲点 of the pipe before the previous row ("S30" pairs an "O30").
    std::u16string firstBend = u"";
  } cases[] = {
      {"plain", u"", u"", u"K", 700},
      {"previous row FW also takes its second centre length", u"FW", u"", u"K", 650},
      {"previous row DBW", u"DBW", u"BW", u"K", 650},
      {"previous row SW", u"SW", u"", u"K", 650},
      {"own BW takes the next item's first value", u"", u"BW", u"K", 580},
      {"offset before a row without joint undoes the deduction", u"O30", u"", u"", 1000, u"S30"},
      {"offset before a skipped row", u"O30", u"", u"X", 1000, u"S30"},
      {"offset before a jointed row", u"O30", u"", u"K", 700, u"S30"},
      {"an offset code no pair takes is none", u"O30", u"", u"", 700},
  };
  for (const Case& c : cases) {
    LengthRoute f(4);
    f.Row(1, {u"K", u"1", 150, 1, 4000, c.firstBend, 1});
    f.Row(2, {u"K", u"45", 150, 0, 0, c.previousBend, 3});
    f.Row(3, {c.ownKind, u"45", 150, 0, 0, c.ownBend, 3});
    f.CatalogueItem(3, 600, 450, 120, 80);
    f.t.CentreLen1[2] = 300;
    f.t.CentreLen2[2] = 50;
    f.t.CentreLen1[3] = 1000;
    LengthPass p = f.Pass(3);
    DeductPrecedingCentre(p);
    EXPECT_EQ(f.t.CentreLen1[3], c.expected) << c.name;
    EXPECT_EQ(p.PrecedingDeducted, 1) << c.name;
  }
}

TEST(SharedSteps, DeductPrecedingCentrePastTheKindsLastItem) {
  LengthRoute f(3);
  f.Row(1, kBendRowLengths);
  f.Row(2, {u"K", u"45", 150, 0, 0, u"BW", 3});
  f.CatalogueItem(2, 600, 450, 0, 0, kMaxItems);
  f.t.CentreLen1[1] = 300;
  f.t.CentreLen1[2] = 1000;
  LengthPass p = f.Pass(2);
  DeductPrecedingCentre(p);
  EXPECT_EQ(f.t.CentreLen1[2], 700);
}

TEST(SharedSteps, MoveLegToCentreLen2OnlyAfterTheLegWasLoaded) {
  for (int32_t leg : {0, 1, 2}) {
    LengthRoute f(3);
    f.Row(2, {u"K", u"45", 150, 150, 0, u"", 3});
    f.t.CentreLen1[2] = 1000;
    LengthPass p = f.Pass(2);
    p.LegState = leg;
    MoveLegToCentreLen2(p);
    EXPECT_EQ(f.t.CentreLen1[2], leg == 1 ? 850 : 1000) << leg;
    EXPECT_EQ(f.t.CentreLen2[2], leg == 1 ? 150 : 0) << leg;
    EXPECT_EQ(p.LegState, leg == 1 ? 2 : leg) << leg;
  }
}

// Rows 1 and 2 meet at a joint or material change; row 3 is computed. The
// end rule of the material pair decides (11 PVC-ductile, 12 polyethylene-
// ductile, 21 PVC-polyethylene); a PVC-ductile transition socket on row 2
// makes rule 11 answer 0.
TEST(SharedSteps, DeductAtTransition) {
  struct Case {
    const char* name;
    std::u16string kind1, kind2, code2;
    bool deducts;
  } cases[] = {
      {"same joint type", u"K", u"K", u"45", false},
      {"steel and ductile", u"SP", u"K", u"45", false},
      {"ductile joint types", u"NS", u"K", u"45", false},
      {"PVC and ductile", u"V", u"K", u"45", true},
      {"ductile and PVC", u"K", u"V", u"45", true},
      {"PVC and ductile at a transition socket", u"V", u"K", u"VC", false},
      {"polyethylene and ductile", u"P", u"K", u"45", true},
      {"PVC and polyethylene", u"V", u"P", u"45", true},
  };
  for (const Case& c : cases) {
    LengthRoute f(4);
    f.Row(1, {c.kind1, u"45", 150, 0, 0, u"", 3});
    f.Row(2, {c.kind2, c.code2, 150, 0, 0, u"", 3});
    f.Row(3, {c.kind2, u"45", 150, 0, 0, u"", 3});
    f.Row(4, {c.kind2, u"45", 150, 0, 0, u"", 3});
    f.t.CentreLen1[2] = 300;
    f.t.CentreLen1[3] = 1000;
    LengthPass p = f.Pass(3);
    DeductAtTransition(p);
    EXPECT_EQ(f.t.CentreLen1[3], c.deducts ? 700 : 1000) << c.name;
    EXPECT_EQ(p.PrecedingDeducted, c.deducts ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace sayanami
