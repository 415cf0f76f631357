// Closed vertical slopes: inside one, every station row stands at the plan
// distance of its pipe-centre distance from the opening bend, cos(the
// slope's angle) times it, rounded once along the slope; a typed 測点間長
// is the user's and stays; gate valves and size changes between the bends
// get their stations; the running totals follow the stations.
//
// New NS φ150 routes (測点間距離 100): R3 is pipe × 2 (No.0), 45° bend
// 「U45」 (180 | 180), liner (60), pipe × 2, hydrant (185 | 185), liner,
// pipe × 4, tee T75 (185 | 185), liner, pipe × 2, 45° bend 「D45」, liner,
// pipe, end. The opening bend stands at 10,000 + 180 = No.0＋10.180.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sample_run.h"

namespace {
namespace closed_slopes {

using sayanami::testing::DataSetCopy;
using sayanami::testing::PrintedRouteRow;
using sayanami::testing::Quoted;
using sayanami::testing::RunDriver;
using sayanami::testing::RunOnSample;
using sayanami::testing::SampleRun;

constexpr char kNs[] = "NS形配水本管.SNM";
constexpr char kPe[] = "ポリエチレン配水管.SNM";
constexpr char kPvc[] = "塩ビ配水管.SNM";

// print-route's station "No+Plus", 測点間長 and, when asked, another column.
std::string StationOf(const std::string& out, int row) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  return f.size() > 18 ? f[1] + "+" + f[2] + " | " + f[18] : "(no row)";
}

std::string Field(const std::string& out, int row, size_t field) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  return f.size() > field ? f[field] : "(no row)";
}
constexpr size_t kTotalStation = 22;
constexpr size_t kTotalPlan = 23;

// The keys that type a row: kind, size and code; a count; a bend point.
std::string Row(int row, const std::string& code, const std::string& size = "150",
                const std::string& kind = "NS") {
  const std::string l = std::to_string(2 * row - 1);
  return "key " + l + " 3 " + kind + " Enter 0 key " + l + " 4 " + size + " Enter 0 key " + l +
         " 5 " + code + " Enter 0 ";
}
std::string Count(int row, int count) {
  return "key " + std::to_string(2 * row - 1) + " 6 " + std::to_string(count) + " Enter 0 ";
}
std::string Bend(int row, const std::string& bend) {
  return "key " + std::to_string(2 * row - 1) + " 8 " + bend + " Enter 0 ";
}

// A pipe typed after a fitting brings its liner: the pipe is the row after.
const std::string kR3 = "new " + Row(1, "1") + Count(1, 2) + Row(2, "45") + Bend(2, "U45") +
                        Row(3, "1") + Count(4, 2) + Row(5, "H") + Row(6, "1") + Count(7, 4) +
                        Row(8, "T75") + Row(9, "1") + Count(10, 2) + Row(11, "45") +
                        Bend(11, "D45") + Row(12, "1") + Count(13, 1);

// `steps` on a new route in a copy of the bundled data set.
std::string RunNew(const std::string& steps) {
  const DataSetCopy data(SAYANAMI_DATA_DIR);
  const auto run = RunDriver("load-data " + Quoted(data.path()) + " " + steps);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return run.out;
}

struct Expected {
  int row;
  std::string station;  // "No+Plus | 測点間長"
};

void ExpectStations(const std::string& out, const std::vector<Expected>& rows) {
  for (const Expected& e : rows) EXPECT_EQ(StationOf(out, e.row), e.station) << "row " << e.row;
}

// Case 9: each share is the difference of two rounded projections, so the
// shares add up to the slope's plan length. Hydrant: 10,180's bend, then
// 180 + 60 + 10,000 + 185 = 10,425 × cos 45° = 7,371.6 → 7,372 (No.0＋
// 17.552); tee: 10,425 + 185 + 60 + 20,000 + 185 = 30,855 → 21,817.9 →
// 21,818, a share of 14,446 (No.0＋31.998); closing bend: 30,855 + 185 +
// 60 + 10,000 + 180 = 41,280 → 29,189.4 → 29,189, 7,371 left (No.0＋
// 39.369); the end 180 + 60 + 5,000 further (No.0＋44.609). Rounded one by
// one (7,372 + 14,446 + 7,372 by 管芯長) they came to 29,190.
TEST(DriverClosedSlopes, SharesRoundTheRunningProjection) {
  const std::string out = RunNew(kR3 + "answers Y recalc-stations 1 print-route");
  ExpectStations(out, {{2, "0+10.18 | 10180"},
                       {5, "0+17.552 | 7372"},
                       {8, "0+31.998 | 14446"},
                       {11, "0+39.369 | 7371"},
                       {14, "0+44.609 | 5240"}});
}

// The opening bend's own distance lies before the slope: GX φ300 reducer
// K150 (0 | 370), S-bend SB150 (0 | 705, No.0＋0.370), 22° bend 「D45」
// (150 | 150) 705 + 150 = 855 on (No.0＋1.225, as without the slope), 90°
// bend 「U45」 (270 | 270): 150 + 270 = 420 projected by the opening bend's
// 22.5°, 388.03 → 388 (No.0＋1.613); the end 270 on (No.0＋1.883). (The
// reducer's 370 was counted again up to the opening bend: No.0＋1.595.)
TEST(DriverClosedSlopes, TheOpeningBendsDistanceLiesBeforeTheSlope) {
  const std::string out =
      RunNew("new " + Row(1, "K150", "300", "GX") + Row(2, "SB150", "150", "GX") +
             Row(3, "22", "150", "GX") + Bend(3, "D45") + Row(4, "90", "150", "GX") +
             Bend(4, "U45") + "recalc-stations 1 print-route");
  ExpectStations(
      out, {{2, "0+0.37 | 370"}, {3, "0+1.225 | 855"}, {4, "0+1.613 | 388"}, {5, "0+1.883 | 270"}});
}

// Case 2: NS sample, 「U45」 on the 45° bend (row 5, No.0＋13.950) and 「D45」
// on the 90° bend (row 25); row 12 (22° bend) has its 測点間長 15,400 typed.
// The hydrant (row 9) is 17,565 along the slope: 12,420.4 → 12,420
// (No.1＋6.370); row 12 keeps its 15,400 (No.2＋1.770) in place of its
// share, 17,565 + 15,395 = 32,960 → 23,306; the tee (row 19) 32,960 +
// 23,375 = 56,335 → 39,834.6 → 39,835, a share of 16,529 (No.2＋18.299);
// the air valve (row 22) 76,765 → 54,281.1 → 54,281, 14,446 (No.3＋
// 12.745); the closing bend 87,280 → 61,716.3 → 61,716, 7,435 (No.4＋
// 0.180). Taking both codes back gives the sample's stations again.
TEST(DriverClosedSlopes, ATypedDistanceInsideASlopeStays) {
  const std::string slope = "key 9 8 U45 Enter 0 key 49 8 D45 Enter 0 recalc-stations 1 ";
  const SampleRun s = RunOnSample(kNs, slope + "print-route");
  ExpectStations(s.run.out, {{9, "1+6.37 | 12420"},
                             {12, "2+1.77 | 15400"},
                             {19, "2+18.299 | 16529"},
                             {22, "3+12.745 | 14446"},
                             {25, "4+0.18 | 7435"}});
  const SampleRun back = RunOnSample(
      kNs, slope + "key 9 8 '' Enter 0 key 49 8 '' Enter 0 recalc-stations 1 print-route");
  ExpectStations(back.run.out, {{9, "1+11.515 | 17565"},
                                {12, "2+6.915 | 15400"},
                                {25, "5+1.235 | 10515"},
                                {37, "6+13.655 | 13795"}});
}

// A 測点間長 typed too short to move the station (0.0004 mm, 1e-9 mm) on
// row 12 inside the slope of case 2 (「U45」 row 5, 「D45」 row 25) stands,
// as one of 0, at the hydrant's station before it, No.1＋6.370; the tee
// counts its share from row 12's point, 56,335 → 39,835 less 32,960 →
// 23,306, 16,529 on: 13.950 + 12.420 + 16.529 = No.2＋2.899. (Such a
// distance left row 12 on its whole interval, No.1＋0.)
TEST(DriverClosedSlopes, ATypedDistanceTooShortToMoveTheStationStandsAtTheOneBefore) {
  for (const char* typed : {"0", "0.0004", "1e-9"}) {
    SCOPED_TRACE(typed);
    const SampleRun s = RunOnSample(kNs, "key 23 10 " + std::string(typed) +
                                             " Enter 1 key 9 8 U45 Enter 0 key 49 8 D45 Enter 0 "
                                             "recalc-stations 1 print-route");
    EXPECT_EQ(Field(s.run.out, 12, 1) + "+" + Field(s.run.out, 12, 2), "1+6.37");
    ExpectStations(s.run.out, {{9, "1+6.37 | 12420"}, {19, "2+2.899 | 16529"}});
  }
}

// Row 12 made an S-bend SB300 (0 | 1,100) without a bend point: the walk
// passes over it, and its typed 15,400 moves nothing (without the slope the
// tee stands at the hydrant's No.1＋11.515 + 39,570 of pipe, No.3＋11.085),
// so inside the slope too every station row is its projection: the tee
// 17,565 + 185 + 60 + 15,000 + 1,100 + 60 + 10,000 + 1,100 + 60 + 10,000 +
// 1,820 + 185 = 57,135 → 40,400.5 → 40,401, a share of 27,981 (No.2＋
// 14.351); the air valve 57,135 + 185 + 60 + 20,000 + 185 = 77,565 →
// 54,846.7 → 54,847, 14,446 (No.3＋8.797); the closing bend 88,080 →
// 62,282.0 → 62,282, 7,435 (No.3＋16.232). (The S-bend took 15,400 as its
// share and the walk then passed over it: the tee stood at No.2＋3.571, the
// pipe before the S-bend lost.)
TEST(DriverClosedSlopes, ATypedDistanceOnAnSBendTheWalkPassesOverMovesNothing) {
  const std::string sBend = "key 23 5 SB300 Enter 0 recalc-stations 1 ";
  const SampleRun flat = RunOnSample(kNs, sBend + "print-route");
  ExpectStations(flat.run.out, {{9, "1+11.515 | 17565"}, {19, "3+11.085 | 39570"}});
  const SampleRun s = RunOnSample(
      kNs, sBend + "key 9 8 U45 Enter 0 key 49 8 D45 Enter 0 recalc-stations 1 print-route");
  ExpectStations(s.run.out, {{9, "1+6.37 | 12420"},
                             {12, "0+0 | 15400"},
                             {19, "2+14.351 | 27981"},
                             {22, "3+8.797 | 14446"},
                             {25, "3+16.232 | 7435"}});
}

// Case 3: 「U45」 on row 5 and 「D45」 on row 12, whose 測点間長 15,400 is
// typed: it keeps it, and the hydrant between still stands at its
// projection, 17,565 × cos 45° = 12,420 after No.0＋13.950 (No.1＋6.370);
// row 12 15,400 further (No.2＋1.770); every later station 17,565 − 12,420
// = 5,145 earlier: the liner after the reducer No.5＋19.860 → No.5＋14.715,
// the end No.6＋13.655 → No.6＋8.510.
TEST(DriverClosedSlopes, ASlopeClosingOnATypedDistanceProjectsTheRowsBetween) {
  const SampleRun s =
      RunOnSample(kNs, "key 9 8 U45 Enter 0 key 23 8 D45 Enter 0 recalc-stations 1 print-route");
  ExpectStations(s.run.out, {{9, "1+6.37 | 12420"},
                             {12, "2+1.77 | 15400"},
                             {33, "5+14.715 | 18625"},
                             {37, "6+8.51 | 13795"}});
}

// Case 4: R3 with pipe × 2, gate valve VN (0 | 460) and pipe × 2 in place of
// the pipe × 4. The valve stands 185 + 60 + 10,000 = 10,245 after the
// hydrant, 20,670 along the slope: 14,616.0 → 14,616, a share of 7,244
// (No.0＋24.796); the tee 20,670 + 460 + 60 + 10,000 + 185 = 31,375 →
// 22,185.5 → 22,185, 7,569 (No.0＋32.365). Its ＋測点 typed at 24.796
// moves nothing. With 測点間距離 20 the same stations lie past the first
// interval: the valve No.1＋4.796, the tee No.1＋12.365 (as a row the walk
// passes, the valve showed none there, and the tee 14,813 after the
// hydrant).
TEST(DriverClosedSlopes, AGateValveInsideASlopeGetsItsStation) {
  const std::string route = "new " + Row(1, "1") + Count(1, 2) + Row(2, "45") + Bend(2, "U45") +
                            Row(3, "1") + Count(4, 2) + Row(5, "H") + Row(6, "1") + Count(7, 2) +
                            Row(8, "VN", "150", "Z") + Row(9, "1") + Count(10, 2) + Row(11, "T75") +
                            Row(12, "1") + Count(13, 2) + Row(14, "45") + Bend(14, "D45") +
                            Row(15, "1") + Count(16, 1);
  const std::vector<Expected> expected = {{5, "0+17.552 | 7372"},
                                          {8, "0+24.796 | 7244"},
                                          {11, "0+32.365 | 7569"},
                                          {14, "0+39.737 | 7372"},
                                          {17, "0+44.977 | 5240"}};
  ExpectStations(RunNew(route + "answers Y recalc-stations 1 print-route"), expected);
  ExpectStations(RunNew(route + "answers Y recalc-stations 1 key 15 2 24.796 Enter 0 "
                                "recalc-stations 1 print-route"),
                 expected);
  ExpectStations(RunNew("set LEN 20 " + route + "answers Y recalc-stations 1 print-route"),
                 {{5, "0+17.552 | 7372"},
                  {8, "1+4.796 | 7244"},
                  {11, "1+12.365 | 7569"},
                  {14, "1+19.737 | 7372"},
                  {17, "2+4.977 | 5240"}});
}

// NS sample, 「D45」 on the 45° bend (row 5) and 「U45」 on row 33 made a
// bend -22 (140 | 140) right after the reducer. The gate valve of row 29,
// which the walk passes over without the slope, gets its share inside it:
// 87,280 (the 90° bend, No.4＋0.180) + 270 + 60 + 10,000 + 2,480 = 100,090
// → 70,774.3 → 70,774, 9,058 (No.4＋9.238; the typed 15,400 of row 12 puts
// every station after it 15,400 − 10,886 = 4,514 further). The pipe
// before the reducer keeps no station (it took the valve's, No.4＋5.988,
// and IP間計算 from the 90° bend was refused for it); the size change
// 105,905 → 74,886.2 → 74,886 (No.4＋13.350). IP間計算 from the 90° bend
// and from the valve lays the pipes that are there.
TEST(DriverClosedSlopes, AGateValveTheWalkPassesOverTakesItsShareInsideASlope) {
  const std::string slope =
      "key 65 5 -22 Enter 0 key 9 8 D45 Enter 0 key 65 8 U45 Enter 0 recalc-stations 1 ";
  const SampleRun s = RunOnSample(kNs, slope + "print-route");
  ExpectStations(s.run.out, {{29, "4+9.238 | 9058"}, {31, "0+0 | 0"}, {32, "4+13.35 | 0"}});
  for (const char* from : {"25", "29"}) {
    SCOPED_TRACE(from);
    const SampleRun divided =
        RunOnSample(kNs, slope + "ip-division " + std::string(from) + " print-route");
    EXPECT_EQ(divided.boxes, "");
    for (int row = 25; row <= 33; ++row)
      EXPECT_EQ(PrintedRouteRow(divided.run.out, row), PrintedRouteRow(s.run.out, row))
          << "row " << row;
  }
}

// The same slope with two existing pipes of no length opened before that
// gate valve (rows 29 and 30, the valve row 31) and the bend of row 35 an
// 11° one: the first existing pipe takes the valve's share, 100,090 →
// 70,774, 9,058 (No.4＋9.238); the valve stands 0 further, at No.4＋9.238
// too (it copied the plus of the existing pipe before it, which carries
// none: No.4＋0.000, and IP間計算 from it was refused for No.5＋2.588); the
// size change 100,090 + 460 + 60 + 5,000 + 295 = 105,905 → 74,886
// (No.4＋13.350). IP間計算 from the valve lays the pipe that is there.
TEST(DriverClosedSlopes, AGateValveAfterExistingPipesStandsAtTheirStationInsideASlope) {
  const std::string slope =
      "key 65 5 11 Enter 0 insert-row 29 key 57 3 X Enter 0 insert-row 30 key 59 3 X Enter 0 "
      "key 9 8 D45 Enter 0 key 69 8 U45 Enter 0 recalc-stations 1 ";
  const SampleRun s = RunOnSample(kNs, slope + "print-route");
  ExpectStations(s.run.out, {{29, "4+9.238 | 9058"}, {31, "4+9.238 | -0.1"}, {34, "4+13.35 | 0"}});
  const SampleRun divided = RunOnSample(kNs, slope + "ip-division 31 print-route");
  EXPECT_EQ(divided.boxes, "");
  for (int row = 29; row <= 35; ++row)
    EXPECT_EQ(PrintedRouteRow(divided.run.out, row), PrintedRouteRow(s.run.out, row))
        << "row " << row;
}

// A gate valve marked 「B」 stands at its end, with the slope as without it.
// Steel φ1000 from row 2: pipe (6,000), 45° bend 「D45」 (670 | 670, No.0＋
// 6.670), gate valves (0 | 550) and 「B」 (0 | 550), 90° bend 「U45」 (1,550
// | 1,550). Without the slope the valves stand at 6.670 + 0.670 = 7.340 and
// at the second one's end, 7.340 + 0.550 + 0.550 = 8.440. With it the first
// 670 → 473.8 → 474 (No.0＋7.144), the second 670 + 1,100 = 1,770 →
// 1,251.6 → 1,252, a share of 778 (No.0＋7.922; at its start it stood
// 1,220 → 863, 389 short), the closing bend 3,320 → 2,347.6 → 2,348, 1,096
// left (No.0＋9.018).
TEST(DriverClosedSlopes, AGateValveMarkedBStandsAtItsEndInsideASlope) {
  const std::string route = "new " + Row(2, "1", "1000", "SW") + Row(3, "45", "1000", "SW") +
                            Row(4, "V", "1000", "Z") + Row(5, "V", "1000", "Z") +
                            Row(6, "90", "1000", "SW") + Bend(5, "B");
  ExpectStations(RunNew(route + "recalc-stations 2 print-route"),
                 {{4, "0+7.34 | 670"}, {5, "0+8.44 | 0"}});
  ExpectStations(
      RunNew(route + Bend(3, "D45") + Bend(6, "U45") + "recalc-stations 2 print-route"),
      {{3, "0+6.67 | 6670"}, {4, "0+7.144 | 474"}, {5, "0+7.922 | 778"}, {6, "0+9.018 | 1096"}});
}

// A gate valve marked 「B」 whose distance the length pass measures to its
// start stands there inside a slope too. P2 φ500 from row 1: 90° bend (745
// | 745), 5° bend (270 | 270, No.0＋1.760), pipe (4,000), tee T1 (0 |
// 1,000), Z valve V 「B」 (0 | 350), F 45° bend (405 | 405). Without the
// slope the valve stands at its start, 1.760 + 0.270 + 4.000 + 1.000 =
// No.0＋7.030. 「U45」 on the 5° bend and 「D45」 on the 45° one project by
// 5.625°, cos 0.995185: the tee 4,270 → 4,249.4 → 4,249 (No.0＋6.009), the
// valve 5,270 → 5,244.6 → 5,245 (No.0＋7.005), the closing bend 5,270 +
// 350 + 405 = 6,025 → 5,996.0 → 5,996 (No.0＋7.756). (Taken at its end,
// 5,620 → 5,593, it stood at No.0＋7.353.)
TEST(DriverClosedSlopes, AGateValveMarkedBWithADistanceToItsStartStandsThereInsideASlope) {
  const std::string route = "new " + Row(1, "90", "500", "P2") + Row(2, "5", "500", "P2") +
                            Row(3, "1", "500", "P2") + Row(4, "T1", "500", "P2") +
                            Row(5, "V", "500", "Z") + Row(6, "45", "500", "F") + Bend(5, "B") +
                            "answers Y recalc-stations 1 ";
  const std::string flat = RunNew(route + "recalc-stations 1 print-route");
  EXPECT_EQ(Field(flat, 5, 1) + "+" + Field(flat, 5, 2), "0+7.03");
  const std::string out =
      RunNew(route + Bend(2, "U45") + Bend(6, "D45") + "recalc-stations 1 print-route");
  EXPECT_EQ(Field(out, 2, 1) + "+" + Field(out, 2, 2), "0+1.76");
  EXPECT_EQ(Field(out, 4, 1) + "+" + Field(out, 4, 2), "0+6.009");
  EXPECT_EQ(Field(out, 5, 1) + "+" + Field(out, 5, 2), "0+7.005");
  EXPECT_EQ(Field(out, 6, 1) + "+" + Field(out, 6, 2), "0+7.756");
}

// Case 5: 「U45」 bend (No.0＋10.180), liner, pipe × 2, reducer US100 (0 |
// 295), φ100 liner (45), pipe × 2 (4,000), 「D45」 bend (160 | 160). The size
// changes 180 + 60 + 10,000 + 295 = 10,535 along the slope: 7,449.4 →
// 7,449 (No.0＋17.629, on the liner after the reducer); the closing bend
// 10,535 + 45 + 8,000 + 160 = 18,740 → 13,251.2 → 13,251, 5,802 left
// (No.0＋23.431). With the bend right after the reducer: the size change
// at the reducer's end, 10,535 → 7,449 as above (No.0＋17.629), on the
// bend's first line, and the bend 10,535 + 160 = 10,695 → 7,562.5 → 7,563,
// its leg's 114 on the second (No.0＋17.743), as the bend shows 10,535 and
// 160 without the slope. (The leg projected on its own, 160 × cos 45° =
// 113, put the reducer 1 mm off, at No.0＋17.630.) At 90°
// (bends 270 | 270 and 220 | 220) the plan distance is 0: the size change
// and the closing bend stand at the opening bend's No.0＋10.270, also with
// the bend right after the reducer (the reducer had no station then).
TEST(DriverClosedSlopes, ASizeChangeInsideASlopeGetsItsStation) {
  auto route = [](const std::string& angle, bool pipeBetween) {
    std::string keys = "new " + Row(1, "1") + Count(1, 2) + Row(2, angle) + Bend(2, "U" + angle) +
                       Row(3, "1") + Count(4, 2) + Row(5, "US100");
    if (pipeBetween)
      return keys + Row(6, "1", "100") + Count(7, 2) + Row(8, angle, "100") + Bend(8, "D" + angle) +
             Row(9, "1", "100") + Count(10, 1);
    return keys + Row(6, angle, "100") + Bend(6, "D" + angle) + Row(7, "1", "100") + Count(8, 1);
  };
  const std::string calc = "answers Y recalc-stations 1 print-route";
  const std::string between = RunNew(route("45", true) + calc);
  ExpectStations(between, {{6, "0+17.629 | 7449"}, {8, "0+23.431 | 5802"}});
  const std::string beforeBend = RunNew(route("45", false) + calc);
  EXPECT_EQ(Field(beforeBend, 5, 1) + "+" + Field(beforeBend, 5, 2), "0+17.629");
  ExpectStations(beforeBend, {{6, "0+17.743 | 7449"}});
  EXPECT_EQ(Field(beforeBend, 6, 19), "114");
  const std::string right = RunNew(route("90", true) + calc);
  ExpectStations(right, {{2, "0+10.27 | 10270"}, {6, "0+10.27 | -0.1"}, {8, "0+10.27 | -0.1"}});
  const std::string rightBeforeBend = RunNew(route("90", false) + calc);
  EXPECT_EQ(Field(rightBeforeBend, 5, 1) + "+" + Field(rightBeforeBend, 5, 2), "0+10.27");
  ExpectStations(rightBeforeBend, {{6, "0+10.27 | -0.1"}});
}

// Every row that carries a station outside a slope carries one inside it,
// at the plan distance of its point (what the station stands for outside
// the slope) from the opening bend, the running projection rounded once
// (cos 45° = 0.70711). "station | 測点間長 | its second line".
// - PE, 「U45」 on the 45° bend (row 6, No.0＋18.325) and 「D45」 on the 90°
//   bend (row 18), the pipe row 8 made an existing pipe with its 4,000
//   typed (a pipe row made X keeps no length of its own): its point 165 +
//   4 × 5,000 = 20,165 → 14,258.8 → 14,259 (No.1＋12.584); the hydrant
//   after it, whose first leg the row shows on its second line, its start
//   24,165 → 17,087.2 → 17,087 (2,828 on the first line), its point + 175 =
//   24,340 → 17,211.0 → 17,211 (124 on the second, No.1＋15.536); the tee
//   24,340 + 175 + 170 + 15,000 + 170 + 1,480 + 170 + 140 = 41,645 →
//   29,447.46 → 29,447, 12,236 (No.2＋7.772).
// - NS, 「D45」 on the 45° bend (row 5, No.0＋13.950) and 「U45」 on the 90°
//   bend (row 25), the hydrant of row 9 typed NE, a change of joint at its
//   start and end: the joint 180 + 60 + 15,000 + 2,140 = 17,380 → 12,289.5
//   → 12,290 (No.1＋6.240, on row 8); the hydrant's point 17,565 → 12,420
//   (130 on its second line, No.1＋6.370); the liner after it 17,750 →
//   12,551.1 → 12,551, 131 (No.1＋6.501). With 17,000 typed as the
//   hydrant's 測点間長 it takes the place of the share to the joint, and
//   the leg after it is still projected: the hydrant 13.950 + 17.000 +
//   0.130 = No.1＋11.080, the joint 130 before it (No.1＋10.950), the liner
//   131 after it (No.1＋11.211), the 22° bend its typed 15,400 further
//   (No.2＋6.611).
// - PVC, 「D45」 on the 45° bend (row 3, No.0＋15.050) and 「U45」 on the 22°
//   bend (row 9), the hydrant's second leg 0: it stays a station row (No.1＋
//   12.625 without the slope), 180 + 16,000 + 1,210 + 185 = 17,575 →
//   12,427.4 → 12,427 (No.1＋7.477); the bend 17,575 + 12,000 + 2,560 +
//   160 = 32,295 → 22,836 (No.1＋17.886).
// - PE as in the first case without the existing pipe, 7,707 typed as the
//   測点間長 of the pipe row 17 (its cell takes one once the row holds a
//   number: 21 entered with Ctrl+Enter, which the calculation clears). On
//   a row that takes no share the typed distance takes the place of the
//   one from the station row before to the pipe's start, as outside a
//   slope (the bend No.2＋16.140 + 7.707 − 0.310 + 10.530 = No.3＋14.067
//   without the slope): the tee 12,236 (No.2＋5.064, its point 37,815
//   along the slope); the pipe's start 37,815 + 140 + 170 = 38,125 →
//   26,958.45 → 26,958; the bend 34,185 − 26,958 = 7,227 after the typed
//   7.707 (No.2＋19.998); the end No.4＋5.035 + 7.707 − (7,446 − 7,227 =
//   0.219, the share the bend had without the typed distance) =
//   No.4＋12.523. (Counted whole on top of the shares, the pipe's own
//   share ran twice.) NS, 「D45」 on row 5 and 「U45」 on row 25, the 22°
//   bend of row 12 made pipe 1 × 5,000 (Ctrl+Enter), which keeps its typed
//   15,400: the hydrant 17,565 → 12,420 (No.1＋6.370); the pipe's start
//   17,565 + 185 + 60 + 15,000 = 32,810 → 23,200.2 → 23,200; the tee
//   32,810 + 5,000 + 60 + 10,000 + 1,100 + 60 + 10,000 + 1,820 + 185 =
//   61,035 → 43,158.2 → 43,158, 19,958 after the typed 15.400 (No.3＋
//   1.728; it stood 10.780 m further).
// - NS, 「D45」 on the 45° bend (row 5) and 「U45」 on the 90° bend (row 25),
//   the liner of row 16 made an existing pipe of 5,000 before pipe 2 ×
//   5,000 and a cut of 1,820: the hydrant 17,565 → 12,420 (No.1＋6.370),
//   the 22° bend its typed 15,400 further (No.2＋1.770) at 17,565 + 185 +
//   60 + 15,000 + 150 = 32,960 → 23,306; the existing pipe's start 32,960 +
//   150 + 60 + 10,000 + 1,100 = 44,270 → 31,304, 7,998 (No.2＋9.768); its
//   end, on the pipe row after it, 49,270 → 34,839, 3,535 (No.2＋13.303);
//   the tee 49,270 + 10,000 + 1,820 + 185 = 61,275 → 43,328, 8,489
//   (No.3＋1.792).
// - PE as in the first case without the existing pipe, the EF socket of
//   row 11 made an S-bend leg item W300 (510 | 505), a station row between
//   two sockets (No.1＋19.690 without the slope): the hydrant 20,510 →
//   14,503 (No.1＋12.828); the leg item's point 20,510 + 175 + 170 + 510 =
//   21,365 → 15,107.3 → 15,107, 604 (No.1＋13.432); the tee 21,365 + 505 +
//   170 + 1,480 + 170 + 140 = 23,830 → 16,850.4 → 16,850, 1,743 (No.1＋
//   15.175).
// - NS, 「D45」 on row 5 and 「U45」 on row 25, 「BW」 on the S-bend SB300 of
//   row 15 (520 | 520), a station row (No.2＋17.645 without the slope): the
//   22° bend's point 32,960 → 23,306 (No.2＋1.770 by its typed 15,400); the
//   S-bend's 32,960 + 150 + 60 + 10,000 + 520 = 43,690 → 30,893.5 →
//   30,893, 7,587 (No.2＋9.357); the tee 43,690 + 520 + 60 + 10,000 +
//   1,820 + 185 = 56,275 → 39,792.4 → 39,792, 8,899 (No.2＋18.256).
// - PVC, 「D45」 on row 3 and 「U45」 on the 22° bend (row 9) made HV, a
//   change of joint at the closing bend: its start keeps its station on
//   the row before, 17,575 + 185 + 12,000 + 2,560 = 32,320 → 22,853.6 →
//   22,854, 10,427 (No.1＋17.904), and its second line runs on to its
//   point, 32,480 → 22,966.8 → 22,967, 113 (No.1＋18.017).
// - NS, 「D45」 on row 5 and 「U45」 on row 37 made a bend 11 (130 | 130),
//   the liner after the reducer made a tee AFT100 (175 | 175), which shows
//   its first leg on its second line, after the size change (No.6＋0.035
//   without the slope, 175 after it): the gate valve 100,090 → 70,774
//   (No.4＋9.238, every station after row 12 4,514 further by its typed
//   15,400); the size change 105,905 → 74,886.2 → 74,886, 4,112 (No.4＋
//   13.350); the tee's point 106,080 → 75,009.9 → 75,010, 124 on its
//   second line (No.4＋13.474; unprojected, 175, it stood 51 mm off); the
//   bend 106,080 + 175 + 45 + 12,000 + 1,650 + 130 = 120,080 → 84,909.4 →
//   84,909, 9,899 (No.5＋3.373).
// - NS, 「D45」 on row 5 and 「U45」 on row 25, 「U」 on the S-bend SB300 of
//   row 15 (0 | 1,040): the walk passes over it, and the tee counts its
//   23,315 from the 22° bend (No.3＋10.230 without the slope): 32,960 +
//   150 + 60 + 10,000 + 1,040 + 60 + 10,000 + 1,820 + 185 = 56,275 →
//   39,792.4 → 39,792, 16,486 after the bend's 23,306 (No.2＋18.256).
//   (The S-bend's share broke the tee's: No.2＋11.036, 7,220 short.)
// - NS, 「D45」 on row 5 and 「U45」 on row 25, the liner of row 16 with
//   ＋0.643 and 4,000 typed: outside the slope it stands at No.2＋0.643 and
//   the tee counts its 23,375 from the 22° bend (No.3＋4.018), so inside:
//   56,335 → 39,834.9 → 39,835, 16,529 after the bend's 23,306, from the
//   liner's No.2＋0.643 (No.2＋17.172; measured from the liner's start,
//   8,531, it stood at No.2＋9.174).
// - NS, 「D45」 on row 5 and 「U45」 on row 25, code 2 typed on the 22° bend
//   of row 12, a cut keeping its legs 150 | 150 and its 15,400, which the
//   walk takes as a station row: the tee counts its 38,770 from the
//   hydrant (185 + 60 + 15,000 + 300 + 60 + 10,000 + 1,100 + 60 + 10,000 +
//   1,820 + 185; No.4＋5.685, 15,400 after No.1＋11.515 and 38,770 on),
//   17,565 + 38,770 = 56,335 → 39,834.9 → 39,835, 27,415 after the hydrant's 12,420:
//   13.950 + 12.420 + 15.400 + 27.415 = No.3＋9.185 (measured from the cut's
//   start it stood at No.2＋18.405).
// - PE, 「U45」 on the 45° bend (row 6, No.0＋18.325) and 「D45」 on row 24
//   made an 11° bend (115 | 115) right after the reducer K75 (0 | 190),
//   the pipe row 19 made 7 × 5,000 and the cut of row 21 3,050: the bend
//   of row 18 at 165 + 20,000 + 170 + 175 + 175 + 170 + 15,000 + 170 +
//   1,480 + 170 + 140 + 140 + 170 + 10,000 + 220 = 48,345 → 34,185
//   (No.2＋12.510); the size change, the reducer's end, 48,345 + 220 +
//   35,000 + 170 + 3,050 + 170 + 190 = 87,145 → 61,620.8 → 61,621, 27,436
//   (No.3＋19.946); the bend's point 87,260 → 61,702.1 → 61,702, 81 on its
//   second line (No.4＋0.027, in the next interval); the air valve after
//   the slope 115 + 10,000 + 140 + 170 = 10,425 on (No.4＋10.452). (The
//   pipe after the bend counted the bend's second line again: No.4＋10.533.)
// - PVC, 「D45」 on row 3 (No.0＋15.050) and 「U45」 on the 22° bend (row
//   9) made the cut of row 5 HV, a change of kind between the bends: it
//   stands at its start, 180 + 4 × 4,000 = 16,180 → 11,441.1 → 11,441
//   (No.1＋6.491; it had none, and the labels split the run there
//   unprojected); the hydrant 16,180 + 1,210 + 185 = 17,575 → 12,427.3 →
//   12,427, 986 further (No.1＋7.477).
TEST(DriverClosedSlopes, EveryStationRowInsideASlopeKeepsItsStation) {
  const struct {
    const char* what;
    const char* sample;
    std::string steps;
    std::vector<Expected> rows;
  } cases[] = {
      {"an existing pipe",
       kPe,
       "key 15 3 X Enter 0 key 16 6 4000 Enter 0 key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 ",
       {{8, "1+12.584 | 14259 | 0"}, {9, "1+15.536 | 2828 | 124"}, {15, "2+7.772 | 12236 | 0"}}},
      {"a change of joint",
       kNs,
       "key 18 3 NE Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{8, "1+6.24 | 0 | 0"}, {9, "1+6.37 | 12290 | 130"}, {10, "1+6.501 | 131 | 0"}}},
      {"a change of joint with a typed distance",
       kNs,
       "key 18 3 NE Enter 0 key 17 10 17000 Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{8, "1+10.95 | 0 | 0"},
        {9, "1+11.08 | 17000 | 130"},
        {10, "1+11.211 | 131 | 0"},
        {12, "2+6.611 | 15400 | 0"}}},
      {"a hydrant without its second leg",
       kPvc,
       "key 12 6 0 Enter 0 key 5 8 D45 Enter 0 key 17 8 U45 Enter 0 ",
       {{6, "1+7.477 | 12427 | 0"}, {9, "1+17.886 | 10409 | 0"}}},
      {"a distance typed on a pipe",
       kPe,
       "key 33 1 21 Enter 2 key 33 10 7707 Enter 0 key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 ",
       {{15, "2+5.064 | 12236 | 0"},
        {17, "0+0 | 7707 | 0"},
        {18, "2+19.998 | 7227 | 0"},
        {33, "4+12.523 | 8205 | 0"}}},
      {"a distance typed on a pipe that was a bend",
       kNs,
       "key 23 5 1 Enter 2 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{9, "1+6.37 | 12420 | 0"}, {12, "0+0 | 15400 | 0"}, {19, "3+1.728 | 19958 | 0"}}},
      {"an existing pipe before its pipes and a cut",
       kNs,
       "key 31 3 X Enter 0 key 32 6 5000 Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{16, "2+9.768 | 7998 | 0"}, {17, "2+13.303 | 3535 | 0"}, {19, "3+1.792 | 8489 | 0"}}},
      {"an S-bend leg item",
       kPe,
       "key 21 5 W300 Enter 0 key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 ",
       {{9, "1+12.828 | 14503 | 0"}, {11, "1+13.432 | 604 | 0"}, {15, "1+15.175 | 1743 | 0"}}},
      {"an S-bend with its bend point",
       kNs,
       "key 30 8 BW Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{15, "2+9.357 | 7587 | 0"}, {19, "2+18.256 | 8899 | 0"}}},
      {"a change of joint at the closing bend",
       kPvc,
       "key 17 3 HV Enter 0 key 5 8 D45 Enter 0 key 17 8 U45 Enter 0 ",
       {{8, "1+17.904 | 0 | 0"}, {9, "1+18.017 | 10427 | 113"}}},
      {"a change of kind between the bends",
       kPvc,
       "key 9 3 HV Enter 0 key 5 8 D45 Enter 0 key 17 8 U45 Enter 0 ",
       {{5, "1+6.491 | 11441 | 0"}, {6, "1+7.477 | 986 | 0"}}},
      {"a tee right after a reducer",
       kNs,
       "key 65 5 AFT100 Enter 0 key 73 5 11 Enter 0 key 9 8 D45 Enter 0 key 73 8 U45 Enter 0 ",
       {{29, "4+9.238 | 9058 | 0"}, {33, "4+13.474 | 4112 | 124"}, {37, "5+3.373 | 9899 | 0"}}},
      {"an S-bend marked U the walk passes over",
       kNs,
       "key 29 8 U Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{12, "2+1.77 | 15400 | 0"}, {19, "2+18.256 | 16486 | 0"}}},
      {"a liner with a typed station and distance",
       kNs,
       "key 31 2 0.643 Enter 0 key 32 10 4000 Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{16, "2+0.643 | 4000 | 0"}, {19, "2+17.172 | 16529 | 0"}}},
      {"a typed distance on a cut the walk takes as a station row",
       kNs,
       "key 24 5 2 Enter 0 key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ",
       {{12, "2+1.77 | 15400 | 0"}, {19, "3+9.185 | 27415 | 0"}}},
      {"a closing bend right after a reducer, in the next interval",
       kPe,
       "key 47 5 11 Enter 0 key 37 6 7 Enter 0 key 41 6 3050 Enter 0 key 11 8 U45 Enter 0 "
       "key 47 8 D45 Enter 0 ",
       {{18, "2+12.51 | 7446 | 0"},
        {23, "3+19.946 | 0 | 0"},
        {24, "4+0.027 | 27436 | 81"},
        {27, "4+10.452 | 10425 | 0"}}},
      // Existing pipes of 1 mm and of none around the pipes after the tee:
      // the tee (No.2＋18.299) stands 55,335 from the opening bend, 39,127.8
      // → 39,128 in plan; the first existing pipe at its end, 55,520 →
      // 39,258.6 → 39,259, a share of 131 (No.2＋18.430); the pipes at its
      // 1 mm further, 55,521 → 39,259.3 → 39,259, a share of 0: No.2＋18.430
      // too (they carried none); the second 20,000 on, 75,521 → 53,401.6 →
      // 53,402, a share of 14,143 (No.3＋12.573).
      {"a pipe 1 mm past an existing pipe",
       kNs,
       "key 39 3 X Enter 0 key 40 6 1 Enter 0 key 43 3 X Enter 0 key 9 8 D45 Enter 0 "
       "key 49 8 U45 Enter 0 ",
       {{20, "2+18.43 | 131 | 0"}, {21, "2+18.43 | -0.1 | 0"}, {22, "3+12.573 | 14143 | 0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun s = RunOnSample(c.sample, c.steps + "recalc-stations 1 print-route");
    for (const Expected& e : c.rows)
      EXPECT_EQ(StationOf(s.run.out, e.row) + " | " + Field(s.run.out, e.row, 19), e.station)
          << "row " << e.row;
  }
}

// A pipe of another joint inside a slope: K φ1350, pipe (6,000), 5° bend
// 「U45」 (525 | 525, No.0＋6.525), a T pipe (6,000), 5° bend 「D45」. The T
// pipe's station stands at its end, on its second line after the joint at
// its start, as without the slope (525 | 6,000, No.0＋13.050). The slope is
// projected by the bend's 5.625°, cos 0.995185: the joint 525 → 522.47 →
// 522, the pipe's end 6,525 → 6,493.6 → 6,494, 5,972 on the second line
// (No.0＋13.019; taken at the pipe's start it stood at No.0＋7.047); the
// closing bend 7,050 → 7,016.05 → 7,016, 522 further (No.0＋13.541).
TEST(DriverClosedSlopes, APipeOfAnotherJointStandsAtItsEndInsideASlope) {
  const std::string route = "new " + Row(1, "1", "1350", "K") + Row(2, "5", "1350", "K") +
                            Bend(2, "U45") + Row(3, "1", "1350", "T") + Row(4, "5", "1350", "K") +
                            Bend(4, "D45");
  const std::string out = RunNew(route + "answers Y recalc-stations 1 print-route");
  ExpectStations(out, {{2, "0+6.525 | 6525"}, {3, "0+13.019 | 522"}, {4, "0+13.541 | 522"}});
  EXPECT_EQ(Field(out, 3, 19), "5972");
}

// A pipe of another joint right before the closing bend: 鞘並図2, T φ600
// 90° bend (870 | 870), T 5° bend 「D45」 (300 | 300, No.0＋2.040), FR 90°
// bend (870 | 870), FR double-spigot pipe (1,000), K 90° bend 「U45」 (870 |
// 870). Without the slope the pipe keeps no station and the K bend
// measures 870 + 1,000 + 870 = 2,740 on one line (No.0＋5.950). So with
// it, by the 5.625°, cos 0.995185: the FR bend 300 + 870 = 1,170 →
// 1,164.4 → 1,164 (No.0＋3.204); the K bend 1,170 + 2,740 = 3,910 →
// 3,891.2 → 3,891, 2,727 on one line (No.0＋5.931), the pipe no station
// (it stood at its end, 1,170 + 1,870 = 3,040 → 3,025.4 → 3,025, No.0＋
// 5.065, and IP間計算 from the FR bend to it was refused for No.0＋6.061).
// IP間計算 from the FR bend keeps the pipe and the K bend's station.
TEST(DriverClosedSlopes, APipeOfAnotherJointBeforeTheClosingBendKeepsNoStation) {
  const std::string route = "new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok " +
                            Row(1, "90", "600", "T") + Row(2, "5", "600", "T") + Bend(2, "D45") +
                            Row(3, "90", "600", "FR") + Row(4, "SS", "600", "FR") +
                            Row(5, "90", "600", "K") + Bend(5, "U45");
  const std::string out = RunNew(route + "answers Y recalc-stations 1 print-route");
  ExpectStations(
      out, {{2, "0+2.04 | 1170"}, {3, "0+3.204 | 1164"}, {4, "0+0 | 0"}, {5, "0+5.931 | 2727"}});
  EXPECT_EQ(Field(out, 5, 19), "0");
  const std::string divided =
      RunNew(route + "answers Y recalc-stations 1 ip-division 3 print-route");
  EXPECT_EQ(Field(divided, 4, 15), "1000");
  ExpectStations(divided, {{5, "0+5.931 | 2727"}});
}

// IP間計算 from a station row of a slope whose pipes fit changes nothing,
// neither the stations: K φ500 cut pipe 1,237, 22.5° bend U22 「D45」 (345 |
// 345, No.0＋1.582), S-bend SB300 (0 | 1,275), T 11° bend 「U45」 (295 |
// 295), end. Projected by cos 22.5° = 0.923880: the S-bend 345 → 318.7 →
// 319 (No.0＋1.901); the closing bend 345 + 1,275 + 295 = 1,915 → 1,769.2
// → 1,769, a share of 1,450 as 1,178 | 272 (No.0＋3.351); the end 295
// further (No.0＋3.646). (The pass after the division measured the rows
// from the span's start on, without the slope before them: the S-bend went
// to No.0＋3.079, its distance into the closing bend's.)
TEST(DriverClosedSlopes, ADivisionInsideAFittingSlopeKeepsItsStations) {
  const std::string route =
      "new key 3 3 K Enter 0 key 3 4 500 Enter 0 key 3 5 2 Enter 0 key 4 6 1237 Enter 0 "
      "key 5 3 K Enter 0 key 5 4 500 Enter 0 key 5 5 U22 Enter 0 key 7 3 K Enter 0 key 7 4 500 "
      "Enter 0 key 7 5 SB300 Enter 0 key 9 3 T Enter 0 key 9 4 500 Enter 0 key 9 5 11 Enter 0 " +
      Bend(3, "D45") + Bend(5, "U45") + "recalc-stations 2 ";
  const std::vector<Expected> stations = {
      {3, "0+1.582 | 1582"}, {4, "0+1.901 | 319"}, {5, "0+3.351 | 1178"}, {6, "0+3.646 | 295"}};
  ExpectStations(RunNew(route + "print-route"), stations);
  for (const char* from : {"5", "4", "3"}) {
    SCOPED_TRACE(std::string("ip-division ") + from);
    const std::string out = RunNew(route + "ip-division " + from + " print-route");
    EXPECT_NE(out.find(std::string("ip-division ") + from + ": rows 5"), std::string::npos) << out;
    ExpectStations(out, stations);
  }
}

// IP間計算 inside a slope up to a pipe row of another length changes
// nothing: that row holds its pipe count in its first length, no leg. RP
// φ50 tee T (125 | 125) at No.0, 45° bend 「U45」 (90 | 90), pipe 「1」 2 ×
// 4,000, pipe 「5」 1 × 500, 90° bend 「D45」 (135 | 135), end. The opening
// bend stands at 125 + 125 + 90 = No.0＋0.34; the pipe 「5」 at its start,
// 90 + 8,000 = 8,090 × cos 45° = 5,720.5 → 5,720 (No.0＋6.06); the closing
// bend 8,090 + 500 + 135 = 8,725 → 6,169.5 → 6,170, a share of 450
// (No.0＋6.51); the end 135 further (No.0＋6.645). (From the opening bend the
// count 1 was taken for a leg of 1 mm: the pipes were laid anew as 4,000 and
// a cut of 3,998, the pipe 「5」 at No.0＋6.059.)
TEST(DriverClosedSlopes, ADivisionUpToAPipeOfAnotherLengthInsideASlopeKeepsItsPipes) {
  const std::string route = "new " + Row(1, "T", "50", "RP") + Row(2, "45", "50", "RP") +
                            Row(3, "1", "50", "RP") + Count(3, 2) + Row(4, "5", "50", "RP") +
                            Row(5, "90", "50", "RP") + Bend(2, "U45") + Bend(5, "D45") +
                            "recalc-stations 1 ";
  const std::vector<Expected> stations = {
      {2, "0+0.34 | 215"}, {4, "0+6.06 | 5720"}, {5, "0+6.51 | 450"}, {6, "0+6.645 | 135"}};
  ExpectStations(RunNew(route + "print-route"), stations);
  for (const char* from : {"4", "2"}) {
    SCOPED_TRACE(std::string("ip-division ") + from);
    const std::string out = RunNew(route + "ip-division " + from + " print-route");
    EXPECT_NE(out.find(std::string("ip-division ") + from + ": rows 5"), std::string::npos) << out;
    EXPECT_EQ(Field(out, 3, 14) + " x " + Field(out, 3, 15), "2 x 4000");
    ExpectStations(out, stations);
  }
}

// A change of joint right after the closing bend: K φ1600 pipe (1 ×
// 6,000), K 11° bend 「U45」 (675 | 675, No.0＋6.675), T 45° bend 「D45」
// (1,180 | 1,180), whose start is a joint (its first line runs to it, the
// second to its point), K hydrant HS (560 | 560). Projected by the opening
// bend's 11.25°, cos 0.980785: the joint 675 → 662.03 → 662, the bend's
// point 675 + 1,180 = 1,855 → 1,819.36 → 1,819, 1,157 on the second line
// (No.0＋8.494); the hydrant 1,180 + 560 further (No.0＋10.234). (The
// hydrant's row took the bend back to its centre lengths, 675 | 1,180:
// No.0＋8.530, the hydrant No.0＋10.270.)
TEST(DriverClosedSlopes, AChangeOfJointAfterTheClosingBendKeepsItProjected) {
  const std::string route = "new " + Row(1, "1", "1600", "K") + Row(2, "11", "1600", "K") +
                            Bend(2, "U45") + Row(3, "U45", "1600", "T") + Bend(3, "D45") +
                            Row(4, "HS", "1600", "K");
  const std::string out = RunNew(route + "recalc-stations 1 print-route");
  ExpectStations(out, {{2, "0+6.675 | 6675"}, {3, "0+8.494 | 662"}, {4, "0+10.234 | 1180"}});
  EXPECT_EQ(Field(out, 3, 19), "1157");
}

// A steel pipe with a station of its own inside a slope: SP φ125 90° bend
// (240 | 240), 45N bend 「U45」 (95 | 95, No.0＋0.575), NC pipe (1 × 5,500),
// NC pipe of code 2 (1 × 5,500, a station at its start, No.0＋6.170
// without the slope), G 90° bend 「D45」 (240 | 240), a change of joint.
// The pipe of code 2 keeps its station, at its start: 95 + 5,500 = 5,595
// → 3,956.3 → 3,956 (No.0＋4.531; it lost it to the change of joint at its
// end, No.0＋8.421). The closing bend: 5,595 + 5,500 + 240 = 11,335 →
// 8,015.06 → 8,015 (No.0＋8.590); its start 11,095 → 7,845.3 → 7,845, so
// 3,889 on the first line, 170 on the second (the pipe counted as 1 +
// 5,500 made it No.0＋8.591).
TEST(DriverClosedSlopes, ASteelPipeWithAStationOfItsOwnKeepsItInsideASlope) {
  const std::string route = "new " + Row(1, "90", "125", "SP") + Row(2, "45N", "125", "SP") +
                            Bend(2, "U45") + Row(3, "1", "125", "NC") + Row(4, "2", "125", "NC") +
                            Row(5, "90", "125", "G") + Bend(5, "D45");
  const std::string out = RunNew(route + "recalc-stations 1 print-route");
  ExpectStations(
      out, {{3, "0+0.642 | 67"}, {4, "0+4.531 | 3889"}, {5, "0+8.59 | 3889"}, {6, "0+8.83 | 240"}});
  EXPECT_EQ(Field(out, 5, 19), "170");
}

// The same route without the slope codes: the closing bend counts from the
// station of the pipe of code 2 (No.0＋6.170, its start), 5,500 to the
// joint on its first line and its leg 240 on the second: No.0＋11.910.
// (Counted from the first NC pipe's start, 11,000, it stood at No.0＋
// 17.410, the pipe of code 2 twice.)
TEST(DriverClosedSlopes, AfterASteelPipeWithAStationOfItsOwnAChangeOfJointCountsFromIt) {
  const std::string out = RunNew("new " + Row(1, "90", "125", "SP") + Row(2, "45N", "125", "SP") +
                                 Row(3, "1", "125", "NC") + Row(4, "2", "125", "NC") +
                                 Row(5, "90", "125", "G") + "recalc-stations 1 print-route");
  ExpectStations(out, {{4, "0+6.17 | 5500"}, {5, "0+11.91 | 5500"}, {6, "0+12.15 | 240"}});
  EXPECT_EQ(Field(out, 5, 19), "240");
}

// A hydrant right after a gate valve inside a slope shows its first leg on
// its second line, as without the slope. NE φ150: pipe (5,000), 45° bend
// 「U45」 (180 | 180, No.0＋5.180), gate valve VPU (0 | 540), hydrants AHS
// (185 | 185) twice, 90° bend 「D45」 (270 | 270). Along the slope (cos 45°
// = 0.70711): the valve 180 → 127.3 → 127 (No.0＋5.307); the first
// hydrant's start 720 → 509.1 → 509, 382 on the first line, its point 905
// → 639.9 → 640, 131 on the second (No.0＋5.820); the second hydrant 1,275
// → 901.6 → 902, 262 (No.0＋6.082); the closing bend 1,730 → 1,223.3 →
// 1,223, 321 (No.0＋6.403); the end 270 on (No.0＋6.673). (The leg counted
// unprojected on top, 185, put every station after the valve 185 mm off.)
TEST(DriverClosedSlopes, AFittingAfterAGateValveInsideASlopeProjectsItsLeg) {
  const std::string out = RunNew(
      "new " + Row(1, "1", "150", "NE") + Row(2, "45", "150", "NE") + Bend(2, "U45") +
      Row(3, "VPU", "150", "Z") + Row(4, "AHS", "150", "NE") + Row(5, "AHS", "150", "NE") +
      Row(6, "90", "150", "NE") + Bend(6, "D45") + "answers Y recalc-stations 1 print-route");
  ExpectStations(out, {{2, "0+5.18 | 5180"},
                       {3, "0+5.307 | 127"},
                       {4, "0+5.82 | 382"},
                       {5, "0+6.082 | 262"},
                       {6, "0+6.403 | 321"},
                       {7, "0+6.673 | 270"}});
  EXPECT_EQ(Field(out, 4, 19), "131");
}

// Below station 0: PE sample, its first row's ＋測点 typed -32,768 (No.-1638
// −8 at 測点間距離 20), 「U45」 on the 45° bend (row 6) and 「D45」 on the 90°
// bend (row 18). The socket before the reducer (row 22), which has no
// distance of its own, carries no station, as above station 0 (it was
// left on the whole interval No.-1635＋0, and IP間計算 from the closing
// bend took it for the span's end: 15,490 to lay in place of 13,870, a
// pipe more and a cut of 100 for 3,120). The closing bend: the opening
// at −32,768 + 18.325 = −32,749.675, + 48,345 along the slope → 34,185.1
// → 34,185, −32,715.490 (No.-1635 −15.490); the size change 220 + 10,000
// + 170 + 3,120 + 170 + 190 = 13,870 further, −32,701.620 (No.-1635
// −1.620). IP間計算 from the closing bend keeps its 2 pipes and the cut of
// 3,120.
TEST(DriverClosedSlopes, BelowStationZeroASpanFromTheClosingBendKeepsItsPipes) {
  const std::string steps =
      "key 1 2 -32768 Enter 0 key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 recalc-stations 1 ";
  const SampleRun s = RunOnSample(kPe, steps + "print-route");
  ExpectStations(s.run.out,
                 {{18, "-1635+-15.49 | 7446"}, {22, "0+0 | 0"}, {24, "-1635+-1.62 | 13870"}});
  const SampleRun divided = RunOnSample(kPe, steps + "ip-division 18 print-route");
  EXPECT_EQ(Field(divided.run.out, 19, 14) + " x " + Field(divided.run.out, 19, 15), "2 x 5000");
  EXPECT_EQ(Field(divided.run.out, 21, 15), "3120");
  ExpectStations(divided.run.out, {{24, "-1635+-1.62 | 13870"}});
}

// Case 6: PE sample, 「U45」 on the 45° bend (row 6, No.0＋18.325, total
// 18,160 + 165 = 18,325) and 「D45」 on the 90° bend (row 18). Inside the
// slope each total is the opening's plus the plan distance to the row's
// end: the hydrant (row 9) 165 + 20,000 + 170 + 175 + 175 = 20,685 →
// 14,626.5 → 14,627, 32,952; the tee (row 15) 37,955 → 26,838.4 →
// 26,838, 45,163; the closing bend 48,345 → 34,185.2 → 34,185, + its
// second leg 220: 52,730; then on by the lengths, row 23 52,730 + 10,000
// + 170 + 3,120 + 170 + 190 = 66,380. The same in 測点管種別 and 平面管種別,
// and no total falls along the run.
TEST(DriverClosedSlopes, TotalsFollowTheStationsInsideASlope) {
  for (const auto& [mode, field] : {std::pair{"1", kTotalStation}, std::pair{"4", kTotalPlan}}) {
    SCOPED_TRACE(mode);
    const SampleRun s = RunOnSample(kPe, std::string("set SOUENTYOU ") + mode +
                                             " key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 "
                                             "recalc-stations 1 total-length 0 print-route");
    EXPECT_EQ(Field(s.run.out, 6, field), "18325");
    EXPECT_EQ(Field(s.run.out, 9, field), "32952");
    EXPECT_EQ(Field(s.run.out, 15, field), "45163");
    EXPECT_EQ(Field(s.run.out, 18, field), "52730");
    EXPECT_EQ(Field(s.run.out, 23, field), "66380");
    double before = 0;
    for (int r = 1; r <= 23; ++r) {
      const double total = std::stod(Field(s.run.out, r, field));
      EXPECT_GE(total, before) << "row " << r;
      before = total;
    }
  }
}

// A short existing pipe inside a slope: KF φ800 90° bend (1,120 | 1,120),
// 45° bend 「U45」 (650 | 650, No.0＋2.890), existing pipe of 1 mm, 11°
// bend (400 | 400), 11° bend 「D45」. The existing pipe's start: 650 →
// 459.6 → 460 (No.0＋3.350); the bend after it 651 → 460.3 → 460 on its
// first line (0), and its leg 1,051 → 743.2 → 743, 283 on its second line
// (No.0＋3.633; the walk dropped that leg: No.0＋3.350); the closing bend
// 1,851 → 1,308.9 → 1,309, 566 on (No.0＋4.199); the end 400 on.
TEST(DriverClosedSlopes, ARowRightAfterAShortExistingPipeStandsItsLegOn) {
  const std::string out = RunNew("new " + Row(1, "90", "800", "KF") + Row(2, "45", "800", "KF") +
                                 "key 5 3 X Enter 0 key 5 4 800 Enter 0 " + Count(3, 1) +
                                 Row(4, "11", "800", "KF") + Row(5, "11", "800", "KF") +
                                 Bend(2, "U45") + Bend(5, "D45") + "recalc-stations 1 print-route");
  ExpectStations(out, {{2, "0+2.89 | 1770"},
                       {3, "0+3.35 | 460"},
                       {4, "0+3.633 | -0.1"},
                       {5, "0+4.199 | 566"},
                       {6, "0+4.599 | 400"}});
}

}  // namespace closed_slopes
}  // namespace
