// Stations around an S-bend (乙字管) on new routes typed row by row: each row
// moves the station by the plan distance its lengths give, wherever the
// S-bend stands. φ150 unless said: NS pipe 5,000, liner R 60 (the row a pipe
// after an S-bend brings), VN 460 (its second leg), SB300 1,100 along the
// pipe and 1,040 in plan (its legs 520 and 520) under F, B, FW, BW, D and U;
// under SF, SB, SW and SU it counts 1,100 (what pipe / SB300 / liner / pipe
// gives on its own). Row 1 is typed No.0＋0.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

using sayanami::testing::Quoted;

// One typed row: 管種, 口径, 名称 (empty: none typed), the pipe count or
// first length (empty: none typed), the 曲点 code, how many automatic rows typing the code opened
// before it (a liner before a pipe after an S-bend), and a length typed on
// its second line, and a plus typed on No.0 (empty: no station typed).
struct SBendTypedRow {
  const char* kind;
  const char* size;
  const char* code;
  const char* count = "";
  const char* bend = "";
  int32_t movedBy = 0;
  const char* length2 = "";
  const char* plus = "";
};

std::string SBendKey(int32_t line, int32_t column, const std::string& text) {
  return " key " + std::to_string(line) + " " + std::to_string(column) + " " + text + " Enter 0";
}

// The keys that type the rows from row 1 on (route row r on grid line 2r-1).
std::string TypeSBendRows(const std::vector<SBendTypedRow>& rows) {
  std::string keys;
  int32_t row = 1;
  for (const SBendTypedRow& typed : rows) {
    keys += SBendKey(2 * row - 1, 3, typed.kind) + SBendKey(2 * row - 1, 4, typed.size);
    if (*typed.code != '\0') keys += SBendKey(2 * row - 1, 5, typed.code);
    row += typed.movedBy;
    if (*typed.count != '\0') keys += SBendKey(2 * row - 1, 6, typed.count);
    if (*typed.bend != '\0') keys += SBendKey(2 * row - 1, 8, typed.bend);
    if (*typed.length2 != '\0') keys += SBendKey(2 * row, 6, typed.length2);
    if (row == 1) keys += SBendKey(1, 1, "0") + SBendKey(1, 2, "0");
    if (*typed.plus != '\0')
      keys += SBendKey(2 * row - 1, 1, "0") + SBendKey(2 * row - 1, 2, typed.plus);
    ++row;
  }
  return keys;
}

// "No+plus" of every row print-route printed; index 0 is row 1.
std::vector<std::string> SBendRouteStations(const std::string& out) {
  return sayanami::testing::PrintedStations(out);
}

struct SBendStationCase {
  const char* what;
  std::vector<SBendTypedRow> rows;
  // The row and the station it must get.
  int32_t sBendRow;
  const char* sBendStation;
  int32_t endRow;
  const char* endStation;
};

const SBendTypedRow kSBendTestPipe{"NS", "150", "1", "1"};
const SBendTypedRow kSBendTestPipeAfter{"NS", "150", "1", "1", "", 1};
const SBendTypedRow kSBendTestValve{"Z", "150", "VN"};

SBendTypedRow SBend(const char* bend) { return {"NS", "150", "SB300", "", bend}; }

// after: steps between the calculation and the print; expect: a text their
// output must hold; catalogue: the DATAFILE to switch to (empty: the default).
void RunSBendCases(const std::vector<SBendStationCase>& cases, const std::string& after = "",
                   const std::string& expect = "", const std::string& catalogue = "") {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const std::string settings =
      catalogue.empty() ? ""
                        : " settings-open settings-text DATAFILE " + catalogue + " settings-ok";
  for (const SBendStationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new" +
                                                  settings + TypeSBendRows(c.rows) +
                                                  " recalc-stations 1" + after + " print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find(expect), std::string::npos) << run.out;
    // Only the question whether the input is over (a new route): no warning.
    EXPECT_NE(run.out.find(", boxes 1\n"), std::string::npos) << run.out;
    const std::vector<std::string> stations = SBendRouteStations(run.out);
    ASSERT_GE(stations.size(), static_cast<size_t>(c.endRow)) << run.out;
    if (c.sBendRow > 0) {
      EXPECT_EQ(stations[c.sBendRow - 1], c.sBendStation) << run.out;
    }
    EXPECT_EQ(stations[c.endRow - 1], c.endStation) << run.out;
  }
}

// Pipe / VN / SB300 / (liner) / pipe. The valve stands at 5.000; the S-bend's
// bend point 460 + 520 on, at 5.980; the end 520 + 60 + 5,000 after it:
// 5,000 + 460 + 1,040 + 60 + 5,000 = 11,560. Under SW the S-bend counts 1,100:
// 11,620.
TEST(DriverSBendStations, AfterAValveTheSBendCountsFromTheValve) {
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"F", "B", "FW", "BW"})
    cases.push_back({bend,
                     {kSBendTestPipe, kSBendTestValve, SBend(bend), kSBendTestPipeAfter},
                     3,
                     "0+5.98",
                     6,
                     "0+11.56"});
  cases.push_back({"SW",
                   {kSBendTestPipe, kSBendTestValve, SBend("SW"), kSBendTestPipeAfter},
                   3,
                   "0+5.98",
                   6,
                   "0+11.62"});
  // Behind an existing pipe of 2,000 in place of the valve: the S-bend at
  // 5,000 + 2,000 + 520 = 7,520, the end at 7,520 + 520 + 60 + 5,000 =
  // 13,100, under B as under F.
  cases.push_back(
      {"B behind an existing pipe",
       {kSBendTestPipe, {"X", "150", "", "", "", 0, "2000"}, SBend("B"), kSBendTestPipeAfter},
       3,
       "0+7.52",
       6,
       "0+13.1"});
  cases.push_back(
      {"F behind an existing pipe",
       {kSBendTestPipe, {"X", "150", "", "", "", 0, "2000"}, SBend("F"), kSBendTestPipeAfter},
       3,
       "0+7.52",
       6,
       "0+13.1"});
  RunSBendCases(cases);
}

// Behind an existing pipe of 2,000 the S-bend counts as behind any other
// pipe, under every code. Its bend point: 5,000 + 2,000 + 520 = 7,520 (SB:
// first leg 580, 7,580; SU, D and U stand at the S-bend's start, 7,000). The
// end: 7,000 + 1,040 + 60 + 5,000 = 13,100 under the plan codes, 7,000 +
// 1,100 + 60 + 5,000 = 13,160 under SF, SB, SW and SU. As the last row, D
// ends at 7,000 + 1,040 = 8,040.
TEST(DriverSBendStations, BehindAnExistingPipeEveryCodeCountsTheSBendOnce) {
  const SBendTypedRow existing{"X", "150", "", "", "", 0, "2000"};
  struct Expected {
    const char* bend;
    const char* sBend;
    const char* end;
  };
  std::vector<SBendStationCase> cases;
  for (const Expected& e :
       {Expected{"FW", "0+7.52", "0+13.1"}, Expected{"DFW", "0+7.52", "0+13.1"},
        Expected{"DF", "0+7.52", "0+13.1"}, Expected{"UB", "0+7.52", "0+13.1"},
        Expected{"SF", "0+7.52", "0+13.16"}, Expected{"SW", "0+7.52", "0+13.16"},
        Expected{"SB", "0+7.58", "0+13.16"}, Expected{"SU", "0+7", "0+13.16"},
        Expected{"D", "0+7", "0+13.1"}, Expected{"U", "0+7", "0+13.1"}})
    cases.push_back({e.bend,
                     {kSBendTestPipe, existing, SBend(e.bend), kSBendTestPipeAfter},
                     3,
                     e.sBend,
                     6,
                     e.end});
  cases.push_back(
      {"D as the last row", {kSBendTestPipe, existing, SBend("D")}, 3, "0+7", 4, "0+8.04"});
  // BW as the last row: at 7,520, the end at 7,520 + 520 = 8,040.
  cases.push_back(
      {"BW as the last row", {kSBendTestPipe, existing, SBend("BW")}, 3, "0+7.52", 4, "0+8.04"});
  // An existing pipe without a length adds nothing: the S-bend at 5,000 +
  // 520 = 5,520, the end at 11,100 (as the last row 6,040).
  const SBendTypedRow noLength{"X", "150", ""};
  for (const char* bend : {"F", "B", "BW"}) {
    cases.push_back({bend,
                     {kSBendTestPipe, noLength, SBend(bend), kSBendTestPipeAfter},
                     3,
                     "0+5.52",
                     6,
                     "0+11.1"});
    cases.push_back({bend, {kSBendTestPipe, noLength, SBend(bend)}, 3, "0+5.52", 4, "0+6.04"});
  }
  RunSBendCases(cases);
}

// A station typed on a slope S-bend stands for the S-bend's far end, where
// its distance from the station before ends (5,000 + 1,040 = 6,040 untyped):
// pipe / SB300 D at No.0＋7.000 / (liner) / 2 pipes ends at 7,000 + 60 +
// 10,000 = 17,060, with one pipe after it at 7,000 + 60 + 5,000 = 12,060.
TEST(DriverSBendStations, AStationTypedOnASlopeSBendCountsOnFromIt) {
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"D", "U"}) {
    const SBendTypedRow typed{"NS", "150", "SB300", "", bend, 0, "", "7"};
    cases.push_back(
        {bend, {kSBendTestPipe, typed, {"NS", "150", "1", "2", "", 1}}, 2, "0+7", 5, "0+17.06"});
    cases.push_back({bend, {kSBendTestPipe, typed, kSBendTestPipeAfter}, 2, "0+7", 5, "0+12.06"});
  }
  RunSBendCases(cases);
}

// An S-bend leg item counts both its legs once (φ150: W150 340 + 335, W300
// 520 + 520, W600 885 + 880). As the last row, as between two pipes, it
// carries no station: W300 ends at 5,000 + 520 + 520 = 6,040, W150 at 5,675,
// W600 at 6,765. Alone in its stretch, from No.0: 340 + 335 = 675; a 45°
// bend (legs 180) after it stands at 675 + 180 = 855, the end at 1,035.
// After SB300 under D starting the stretch (1,040 in plan): 1,040 + 520 +
// 520 = 2,080.
// Behind an existing pipe of 2,000 it stands at 7,340, the end at 7,675. (A
// pipe after it meets its socket: the joint check refuses.)
// After a K φ250 reducer K100 (365) that starts the stretch, K φ100 W150
// (325 + 325) stands at 365 + 325 = 690, the end at 690 + 325 = 1,015 (the
// leg item's first leg was lost: the end was at 690).
TEST(DriverSBendStations, AnSBendLegItemAsTheLastRowCountsItsLegsOnce) {
  const SBendTypedRow existing{"X", "150", "", "", "", 0, "2000"};
  RunSBendCases({
      {"W300", {kSBendTestPipe, {"NS", "150", "W300"}}, 2, "0+0", 3, "0+6.04"},
      {"W150 alone", {{"NS", "150", "W150"}}, 0, "", 2, "0+0.675"},
      {"W300 after SB300 D", {SBend("D"), {"NS", "150", "W300"}}, 0, "", 3, "0+2.08"},
      {"W150 first, a 45° bend after it",
       {{"NS", "150", "W150"}, {"NS", "150", "45"}},
       2,
       "0+0.855",
       3,
       "0+1.035"},
      {"W150", {kSBendTestPipe, {"NS", "150", "W150"}}, 0, "", 3, "0+5.675"},
      {"W600", {kSBendTestPipe, {"NS", "150", "W600"}}, 0, "", 3, "0+6.765"},
      {"K W300", {{"K", "150", "1", "1"}, {"K", "150", "W300"}}, 0, "", 3, "0+6.04"},
      {"K W150 after a reducer",
       {{"K", "250", "K100"}, {"K", "100", "W150"}},
       2,
       "0+0.69",
       3,
       "0+1.015"},
      {"W150 behind an existing pipe",
       {kSBendTestPipe, existing, {"NS", "150", "W150"}},
       3,
       "0+7.34",
       4,
       "0+7.675"},
      // KF φ600 pipe 6,000 / SB600 SW (995 | 1,115, 2,110 along) / pipe
      // 6,000 / W500 (875 | 870): the leg item carries no station (it stood
      // at the S-bend's point plus its welded 120, 0+7.115); the end at
      // 6,000 + 2,110 + 6,000 + 1,745 = 15,855.
      {"W500 after a pipe after SB600 SW",
       {{"KF", "600", "1", "1"},
        {"KF", "600", "SB600", "", "SW"},
        {"KF", "600", "1", "1"},
        {"KF", "600", "W500"}},
       4,
       "0+0",
       5,
       "0+15.855"},
  });
}

// Where the stretch gives an S-bend leg item a station (after a valve or
// an S-bend of another joint), it stands at its point, its first leg past
// its start, and counts both legs once. A φ300 pipe 6,000 / Z VK (550) /
// A W400 (legs 680 and 675): at 6,000 + 550 + 680 = 7,230, the end 675 on,
// 7,905 (its first leg was lost: 7,225). T φ250 pipe 5,000 / T SB600
// (1,935) / K W400 (665 and 665): at 5,000 + 1,935 + 665 = 7,600, the end
// at 8,265.
TEST(DriverSBendStations, AnSBendLegItemAfterAChangeOfJointStandsAtItsPoint) {
  RunSBendCases({
      {"A W400 after a valve",
       {{"A", "300", "1", "1"}, {"Z", "300", "VK"}, {"A", "300", "W400"}},
       3,
       "0+7.23",
       4,
       "0+7.905"},
      {"K W400 after a T S-bend",
       {{"T", "250", "1", "1"}, {"T", "250", "SB600"}, {"K", "250", "W400"}},
       3,
       "0+7.6",
       4,
       "0+8.265"},
  });
}

// After an S-bend under DF, counted in plan, an S-bend under a code that
// counts along it (SF, SB, SW, SU) counts from the first one's plan length:
// K φ500 pipe 6,000 / SB600 DF (legs 970 and 970, 1,940 in plan; 2,060
// along) / SB600. The second S-bend starts at 6,000 + 1,940 = 7,940; it
// stands 970 on under SF (8,910), 1,090 on under SB and SW (9,030), at its
// start under SU (7,940); the end at 7,940 + 2,060 = 10,000 (each 120 too
// far: the first one's extra length along was dropped).
TEST(DriverSBendStations, AfterAnSBendInPlanTheAlongCodesCountItsPlanLength) {
  struct Expected {
    const char* bend;
    const char* sBend;
  };
  std::vector<SBendStationCase> cases;
  for (const Expected& e : {Expected{"SF", "0+8.91"}, Expected{"SB", "0+9.03"},
                            Expected{"SW", "0+9.03"}, Expected{"SU", "0+7.94"}})
    cases.push_back({e.bend,
                     {{"K", "500", "1", "1"},
                      {"K", "500", "SB600", "", "DF"},
                      {"K", "500", "SB600", "", e.bend}},
                     3,
                     e.sBend,
                     4,
                     "0+10"});
  RunSBendCases(cases);
}

// An S-bend that starts a stretch after a section break (9998), typed
// No.7, as its last row: the stretch counts from the S-bend alone, 1,040
// in plan under U, D and F (No.7＋1.040), 1,100 under SF (No.7＋1.100), as
// on row 1. (The pipe of 5,000 before the break was counted: No.7＋5.000.)
TEST(DriverSBendStations, AnSBendStartingAStretchAfterABreakCountsAlone) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  struct Expected {
    const char* bend;
    const char* end;
  };
  for (const Expected& e : {Expected{"U", "7+1.04"}, Expected{"D", "7+1.04"},
                            Expected{"F", "7+1.04"}, Expected{"SF", "7+1.1"}}) {
    SCOPED_TRACE(e.bend);
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(data.path()) + " new" + SBendKey(1, 1, "0") + SBendKey(1, 3, "NS") +
        SBendKey(1, 4, "150") + SBendKey(1, 5, "1") + SBendKey(3, 1, "9998") + SBendKey(5, 1, "7") +
        SBendKey(5, 3, "NS") + SBendKey(5, 4, "150") + SBendKey(5, 5, "SB300") +
        SBendKey(5, 8, e.bend) + " recalc-stations 1 recalc-stations 3 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> stations = SBendRouteStations(run.out);
    ASSERT_GE(stations.size(), 4u) << run.out;
    EXPECT_EQ(stations[2], "7+0") << run.out;
    EXPECT_EQ(stations[3], e.end) << run.out;
  }
}

// Inside a closed slope (45° bends 「U45」 and 「D45」, legs 180) the S-bend's
// whole length is projected with the pipe: pipe × 2 / U45 / (liner) / pipe ×
// 2 / SB300 / (liner) / pipe × 2 / D45 / (liner) / pipe. The opening bend at
// 10,180; to the closing bend 180 + 60 + 10,000 + 1,100 + 60 + 10,000 + 180 =
// 21,580 under SW and SF, × cos 45° = 15,259.4 → 15,259 (No.0＋25.439); the
// end 180 + 60 + 5,000 further (No.0＋30.679). Under F, 1,040: 21,520 →
// 15,217.0 (No.0＋25.397, the end No.0＋30.637).
TEST(DriverSBendStations, InsideAClosedSlopeTheSBendIsProjectedWhole) {
  std::vector<SBendStationCase> cases;
  struct Expected {
    const char* bend;
    const char* closing;
    const char* end;
  };
  for (const Expected& e :
       {Expected{"SW", "0+25.439", "0+30.679"}, Expected{"SF", "0+25.439", "0+30.679"},
        Expected{"F", "0+25.397", "0+30.637"}})
    cases.push_back({e.bend,
                     {{"NS", "150", "1", "2"},
                      {"NS", "150", "45", "", "U45"},
                      {"NS", "150", "1", "2", "", 1},
                      SBend(e.bend),
                      {"NS", "150", "1", "2", "", 1},
                      {"NS", "150", "45", "", "D45"},
                      {"NS", "150", "1", "1", "", 1}},
                     8,
                     e.closing,
                     11,
                     e.end});
  RunSBendCases(cases);
}

// Typing an S-bend's lengths as they stand changes no station: K φ150
// SB150 under FW, legs 340 and 335 typed, between pipes of 5,000 ends at
// 5,000 + 340 + 335 + 5,000 = 10,675; K φ75 SB150 under UF, 320 and 320,
// between pipes of 4,000 at 8,640. The second length typed is the S-bend's
// own and counts once.
TEST(DriverSBendStations, TypedLengthsCountAsTheCataloguesOnes) {
  RunSBendCases(
      {{"K 150 FW",
        {{"K", "150", "1", "1"},
         {"K", "150", "SB150", "340", "FW", 0, "335"},
         {"K", "150", "1", "1"}},
        0,
        "",
        4,
        "0+10.675"},
       {"K 75 UF",
        {{"K", "75", "1", "1"}, {"K", "75", "SB150", "320", "UF", 0, "320"}, {"K", "75", "1", "1"}},
        0,
        "",
        4,
        "0+8.64"}});
}

// After a reducer the S-bend counts as after a pipe, under every code: K
// φ150 reducer K75 (310) / K φ75 SB150 (legs 320 and 320; SF 320 and 350, SB
// 350 and 320, SW 320 and 350, SU and the slope codes its length from its
// start: 670, D and U 640) / pipe 4,000. Its station at the end of its first
// leg, 310 + 320 = 630 (SB: 660; SU, D and U at its start, 310); the end at
// 310 + 640 + 4,000 = 4,950 under the plan codes, 310 + 670 + 4,000 = 4,980
// under SF, SB, SW and SU. D as the last row ends at 310 + 640 = 950.
TEST(DriverSBendStations, AfterAReducerTheSBendCountsOnce) {
  const SBendTypedRow reducer{"K", "150", "K75"};
  const SBendTypedRow pipe{"K", "75", "1", "1"};
  struct Expected {
    const char* bend;
    const char* sBend;
    const char* end;
  };
  std::vector<SBendStationCase> cases;
  for (const Expected& e : {Expected{"F", "0+0.63", "0+4.95"}, Expected{"B", "0+0.63", "0+4.95"},
                            Expected{"DF", "0+0.63", "0+4.95"}, Expected{"FW", "0+0.63", "0+4.95"},
                            Expected{"BW", "0+0.63", "0+4.95"}, Expected{"SF", "0+0.63", "0+4.98"},
                            Expected{"SB", "0+0.66", "0+4.98"}, Expected{"SW", "0+0.63", "0+4.98"},
                            Expected{"SU", "0+0.31", "0+4.98"}, Expected{"D", "0+0.31", "0+4.95"},
                            Expected{"U", "0+0.31", "0+4.95"}})
    cases.push_back(
        {e.bend, {reducer, {"K", "75", "SB150", "", e.bend}, pipe}, 2, e.sBend, 4, e.end});
  cases.push_back(
      {"D as the last row", {reducer, {"K", "75", "SB150", "", "D"}}, 2, "0+0.31", 3, "0+0.95"});
  RunSBendCases(cases);
}

// A pipe after a reducer, between an S-bend under SF and one under F, stands
// at the size change, its start: T φ600 SB150 SF (legs 450 and 480) / K500
// (370) / φ500 乙切管 1,234 / SB150 F (legs 425 and 425). The pipe at 450 +
// 480 + 370 = 1,300 (it had its plus cleared: No.0＋0, no station), the
// S-bend 1,300 + 1,234 + 425 = 2,959.
TEST(DriverSBendStations, APipeAfterAReducerBetweenSBendsStandsAtTheSizeChange) {
  RunSBendCases({{"SF, reducer, pipe, F",
                  {{"T", "600", "SB150", "", "SF"},
                   {"T", "600", "K500"},
                   {"T", "500", "3", "1234"},
                   {"T", "500", "SB150", "", "F"}},
                  3,
                  "0+1.3",
                  4,
                  "0+2.959"}});
}

// An S-bend without a code that starts the stretch counts its 1,100 along
// the pipe before the next S-bend: SB300 / SB300 F stands at 1,100 + 520 =
// 1,620, the end at 2,140 (under SF 1,100 + 1,100 = 2,200); with a pipe
// after it, 1,100 + 1,040 + 60 + 5,000 = 7,200. Two S-bends under F, the
// first starting the stretch: the second at 520 + 520 + 520 = 1,560, the end
// at 1,040 + 1,040 = 2,080.
TEST(DriverSBendStations, AnSBendStartingTheStretchCountsBeforeTheNext) {
  const SBendTypedRow plain{"NS", "150", "SB300"};
  RunSBendCases({{"F", {plain, SBend("F")}, 2, "0+1.62", 3, "0+2.14"},
                 {"F, F", {SBend("F"), SBend("F")}, 2, "0+1.56", 3, "0+2.08"},
                 {"SF", {plain, SBend("SF")}, 2, "0+1.62", 3, "0+2.2"},
                 {"F, pipe", {plain, SBend("F"), kSBendTestPipeAfter}, 2, "0+1.62", 5, "0+7.2"}});
}

// A row after an S-bend counts its own legs under every bend code. Two
// S-bends: the second's bend point 520 + 520 after the first's (5,520 +
// 1,040 = 6,560), the end 520 + 60 + 5,000 after it: 12,140. A 45° bend
// (legs 180) after the S-bend: at 5,520 + 520 + 180 = 6,220, the end 180 +
// 60 + 5,000 on: 11,460. A 90° bend (legs 270): 6,310 and 11,640.
TEST(DriverSBendStations, TheRowAfterAnSBendCountsItsOwnLegs) {
  const SBendTypedRow bend45{"NS", "150", "45"};
  const SBendTypedRow bend90{"NS", "150", "90"};
  std::vector<SBendStationCase> cases;
  struct Pair {
    const char* what;
    const char* first;
    const char* second;
  };
  for (const Pair& pair : {Pair{"B, B", "B", "B"}, Pair{"B, F", "B", "F"}, Pair{"F, B", "F", "B"},
                           Pair{"B, BW", "B", "BW"}, Pair{"F, F", "F", "F"}})
    cases.push_back({pair.what,
                     {kSBendTestPipe, SBend(pair.first), SBend(pair.second), kSBendTestPipeAfter},
                     3,
                     "0+6.56",
                     6,
                     "0+12.14"});
  for (const char* bend : {"B", "F", "FW", "BW"})
    cases.push_back({bend,
                     {kSBendTestPipe, SBend(bend), bend45, kSBendTestPipeAfter},
                     3,
                     "0+6.22",
                     6,
                     "0+11.46"});
  for (const char* bend : {"B", "F"})
    cases.push_back({bend,
                     {kSBendTestPipe, SBend(bend), bend90, kSBendTestPipeAfter},
                     3,
                     "0+6.31",
                     6,
                     "0+11.64"});
  RunSBendCases(cases);
}

// After a change of joint at a tee the S-bend under SU, which has no first
// leg, stands where the tee's second leg ends, and the bend after it counts
// from there, its own first leg included: NE φ150 UT (500), T pipe 1 × 5,000,
// the tee +150 (225 | 225) at 500 + 5,000 + 225 = 5.725, the K SB150 (705)
// 225 on at 5.950, the K U45 (180 | 180) 705 + 180 = 885 further at 6.835,
// the end 180 on at 7.015.
TEST(DriverSBendStations, AfterATeeAtAChangeOfJointTheBendCountsFromTheSBend) {
  RunSBendCases({{"SU after +150",
                  {{"NE", "150", "UT"},
                   {"T", "150", "1"},
                   {"T", "150", "+150"},
                   {"K", "150", "SB150", "", "SU"},
                   {"K", "150", "U45"}},
                  5,
                  "0+6.835",
                  6,
                  "0+7.015"}});
}

// As the stretch's last row after the valve the S-bend counts from the
// valve at 5,000 too: F and FW at 5,000 + 460 + 520 = 5,980, the end 520
// further (6,500); SF at 5,980, the end 580 further (6,560); SB at 5,000 +
// 460 + 580 = 6,040 and SW at 6,040 (its first leg and the welded 60, as it
// stands after a pipe), the end at 6,560.
TEST(DriverSBendStations, AsTheLastRowAfterAValveTheSBendCountsFromTheValve) {
  struct Expected {
    const char* bend;
    const char* sBend;
    const char* end;
  };
  std::vector<SBendStationCase> cases;
  for (const Expected& e : {Expected{"F", "0+5.98", "0+6.5"}, Expected{"FW", "0+5.98", "0+6.5"},
                            Expected{"SF", "0+5.98", "0+6.56"}, Expected{"SB", "0+6.04", "0+6.56"},
                            Expected{"SW", "0+6.04", "0+6.56"}})
    cases.push_back(
        {e.bend, {kSBendTestPipe, kSBendTestValve, SBend(e.bend)}, 3, e.sBend, 4, e.end});
  RunSBendCases(cases);
}

// Before a gate valve: K φ200 pipe 5,000 / SB150 (730 along, 700 in plan;
// legs 350 and 350, SF 350 and 380, SB 380 and 350) / VK (490) / pipe. The
// S-bend stands at its bend point, 5,350 (SB 5,380; SU at its start, 5,000;
// D none); the end at 5,000 + 700 + 490 + 5,000 = 11,190 under the plan
// codes, 11,220 under SF, SB, SW and SU. With the valve as the last row it
// stands at 5,700 (5,730), the end at 6,190 (6,220).
TEST(DriverSBendStations, BeforeAValveTheSBendCountsOnce) {
  const SBendTypedRow pipe{"K", "200", "1", "1"};
  const SBendTypedRow valve{"Z", "200", "VK"};
  struct Expected {
    const char* bend;
    const char* sBend;
    const char* valve;
    const char* end;
    const char* endAfterPipe;
  };
  std::vector<SBendStationCase> cases;
  for (const Expected& e : {Expected{"F", "0+5.35", "0+5.7", "0+6.19", "0+11.19"},
                            Expected{"BW", "0+5.35", "0+5.7", "0+6.19", "0+11.19"},
                            Expected{"D", "0+0", "0+5.7", "0+6.19", "0+11.19"},
                            Expected{"SF", "0+5.35", "0+5.73", "0+6.22", "0+11.22"},
                            Expected{"SB", "0+5.38", "0+5.73", "0+6.22", "0+11.22"},
                            Expected{"SW", "0+5.35", "0+5.73", "0+6.22", "0+11.22"},
                            Expected{"SU", "0+5", "0+5.73", "0+6.22", "0+11.22"}}) {
    const SBendTypedRow sBend{"K", "200", "SB150", "", e.bend};
    cases.push_back({e.bend, {pipe, sBend, valve}, 3, e.valve, 4, e.end});
    cases.push_back({e.bend, {pipe, sBend, valve, pipe}, 2, e.sBend, 5, e.endAfterPipe});
  }
  RunSBendCases(cases);
}

// Before a reducer as the stretch's last row: PVC (HV) φ300 pipe 5,000 / SB
// (1,360 along, 1,320 in plan; under F legs 680 and 640) / reducer K250
// (310). The S-bend at its bend point, 5,680; the end at 5,000 + 1,320 + 310
// = 6,630 under F, 5,000 + 1,360 + 310 = 6,670 under SF and SW.
TEST(DriverSBendStations, BeforeAReducerTheSBendCountsOnce) {
  const SBendTypedRow pipe{"HV", "300", "1", "1"};
  const SBendTypedRow reducer{"HV", "300", "K250"};
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"F", "SF", "SW"})
    cases.push_back({bend,
                     {pipe, {"HV", "300", "SB", "", bend}, reducer},
                     2,
                     "0+5.68",
                     4,
                     *bend == 'F' ? "0+6.63" : "0+6.67"});
  RunSBendCases(cases);
}

// IP間計算 from the valve: the span runs to the S-bend's station, 980 mm, and
// the fittings in it take all of it (the valve's 460 and the S-bend's first
// leg 520): no pipe is laid and no row comes in.
TEST(DriverSBendStations, IpDivisionFromTheValveLaysNoPipe) {
  RunSBendCases({{"ip-division 2",
                  {kSBendTestPipe, kSBendTestValve, SBend("F"), kSBendTestPipeAfter},
                  3,
                  "0+5.98",
                  6,
                  "0+11.56"}},
                " ip-division 2", "ip-division 2: rows 5\n");
}

// The S-bend as the stretch's last row, after a pipe: the end is the pipe
// and the S-bend, 5,000 + 1,040 = 6,040 under F, B, FW and BW, 5,000 + 1,100
// = 6,100 under SF, SB, SW and SU. The other kinds: PVC φ150 pipe 4,000 and
// SB 1,030 / 990 (4,990); polyethylene pipe 5,000, the PS row 235 it brings
// before the S-bend and SB300 1,100 / 1,040 (6,275); GX and K as NS.
TEST(DriverSBendStations, AsTheStretchsLastRowTheSBendKeepsThePipeBeforeIt) {
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"F", "B", "FW", "BW"})
    cases.push_back({bend, {kSBendTestPipe, SBend(bend)}, 0, "", 3, "0+6.04"});
  for (const char* bend : {"SF", "SB", "SW", "SU"})
    cases.push_back({bend, {kSBendTestPipe, SBend(bend)}, 0, "", 3, "0+6.1"});
  // F: the S-bend's station at its bend point, 5,000 + 520.
  cases.push_back({"F station", {kSBendTestPipe, SBend("F")}, 2, "0+5.52", 3, "0+6.04"});
  cases.push_back(
      {"PVC F", {{"V", "150", "1", "1"}, {"V", "150", "SB", "", "F"}}, 0, "", 3, "0+4.99"});
  cases.push_back(
      {"PVC SF", {{"V", "150", "1", "1"}, {"V", "150", "SB", "", "SF"}}, 0, "", 3, "0+5.03"});
  cases.push_back(
      {"PE F", {{"P", "150", "1", "1"}, {"P", "150", "SB300", "", "F", 1}}, 0, "", 4, "0+6.275"});
  cases.push_back(
      {"PE SU", {{"P", "150", "1", "1"}, {"P", "150", "SB300", "", "SU", 1}}, 0, "", 4, "0+6.335"});
  for (const char* kind : {"GX", "K"}) {
    cases.push_back(
        {kind, {{kind, "150", "1", "1"}, {kind, "150", "SB300", "", "B"}}, 0, "", 3, "0+6.04"});
    cases.push_back(
        {kind, {{kind, "150", "1", "1"}, {kind, "150", "SB300", "", "SF"}}, 0, "", 3, "0+6.1"});
  }
  RunSBendCases(cases);
}

// A slope S-bend as the stretch's first row: SB300 D / (liner) / pipe ends at
// 1,040 + 60 + 5,000 = 6,100, the same with U.
TEST(DriverSBendStations, ASlopeSBendFirstCountsOnce) {
  RunSBendCases({{"D", {SBend("D"), kSBendTestPipeAfter}, 0, "", 4, "0+6.1"},
                 {"U", {SBend("U"), kSBendTestPipeAfter}, 0, "", 4, "0+6.1"}});
}

// A station number typed alone on a gate valve after a slope S-bend that
// starts the stretch: the valve stands where its lengths put it, 1,040 (the
// S-bend in plan) past No.0, and the end 460 further, 1,500, as without the
// number. (The valve counted the S-bend along the pipe, 1,100: 1.1 and
// 1.56.)
TEST(DriverSBendStations, ANumberTypedOnAValveAfterASlopeSBendMovesNothing) {
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"U", "D"})
    cases.push_back({bend, {SBend(bend), kSBendTestValve}, 2, "0+1.04", 3, "0+1.5"});
  RunSBendCases(cases, " key 3 1 0 Enter 0 recalc-stations 1");
}

// Welded at its back (BW, UBW), an S-bend ending the stretch counts what it
// counts between two pipes. PVC (HV) φ300: pipe 5,000, SB 1,360 along; under
// BW its legs read 660 and 660 (its leg item W 680 and 660), so between two
// pipes it stands 660 past its start and adds 1,320. As the last row after
// the pipe: at 5,000 + 660 = 5,660, the end at 5,000 + 1,320 = 6,320 (it
// stood at its catalogue leg 680, 5,680, and ended at 6,340). After an
// S-bend without a code (1,360): at 5,000 + 1,360 + 660 = 7,020, the end at
// 7,020 + 660 = 7,680 (7,040 and 7,700).
TEST(DriverSBendStations, WeldedAtItsBackAnSBendEndingTheStretchCountsAsBetweenPipes) {
  const SBendTypedRow pipe{"HV", "300", "1", "1"};
  const SBendTypedRow plain{"HV", "300", "SB"};
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"BW", "UBW"}) {
    const SBendTypedRow sBend{"HV", "300", "SB", "", bend};
    cases.push_back({bend, {pipe, sBend}, 2, "0+5.66", 3, "0+6.32"});
    cases.push_back({bend, {pipe, plain, sBend}, 3, "0+7.02", 4, "0+7.68"});
  }
  RunSBendCases(cases);
}

// Where the joint changes to a welded S-bend it is laid reversed, and its
// weld at the back (BW, UBW) then lies at its front, as under FW: it keeps
// its first leg. Catalogue 鞘並図2.DAT, φ200: TO pipe 4,000, TO 11° bend
// (legs 140), K SB150 (730 along; legs 350 | 350), K pipe 5,000, K 90° bend
// (legs 320). TO pipe / 11° / SB150 / K pipe: the bend at 4,000 + 140 =
// 4,140, the S-bend 140 + 350 on at 4,630, the end 350 + 5,000 further at
// 9,980, under BW and UBW as under FW. With SB150 UBW / SB150 / 90° after
// the bend: the 90° bend 350 + 730 + 320 past the S-bend at 6,030. (The
// S-bend lost its first leg, 4,280, the end 1,250 in all, 8,730; the 90°
// bend stood at 4,780.)
TEST(DriverSBendStations, AReversedSBendWeldedAtItsBackKeepsItsFirstLeg) {
  const SBendTypedRow toPipe{"TO", "200", "1", "1"};
  const SBendTypedRow toBend{"TO", "200", "11"};
  const SBendTypedRow kPipe{"K", "200", "1", "1"};
  auto sBend = [](const char* bend) { return SBendTypedRow{"K", "200", "SB150", "", bend}; };
  struct Case {
    const char* what;
    std::vector<SBendTypedRow> rows;
    std::vector<std::string> stations;  // rows 2 on, "" where none is checked
  };
  const Case cases[] = {
      {"BW", {toPipe, toBend, sBend("BW"), kPipe}, {"0+4.14", "0+4.63", "", "0+9.98"}},
      {"UBW", {toPipe, toBend, sBend("UBW"), kPipe}, {"0+4.14", "0+4.63", "", "0+9.98"}},
      {"FW", {toPipe, toBend, sBend("FW"), kPipe}, {"0+4.14", "0+4.63", "", "0+9.98"}},
      {"UBW, SB150, 90°",
       {toPipe, toBend, sBend("UBW"), {"K", "200", "SB150"}, {"K", "200", "90"}},
       {"0+4.14", "0+4.63", "", "0+6.03"}},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(data.path()) +
        " new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok" +
        TypeSBendRows(c.rows) + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> stations = SBendRouteStations(run.out);
    ASSERT_GT(stations.size(), c.stations.size()) << run.out;
    for (size_t i = 0; i < c.stations.size(); ++i) {
      if (c.stations[i].empty()) continue;
      EXPECT_EQ(stations[i + 1], c.stations[i]) << "row " << i + 2;
    }
  }
}

// Where the joint changes from a flange or TO pipe to the S-bend, the
// S-bend's distance keeps its first leg: no second distance counts it.
// Catalogue 鞘並図2.DAT, φ250: FR pipe 4,000, TO pipe 4,000, T SB400 (legs
// 665 | 665, 1,330 in plan), T pipe 5,000. The S-bend at its bend point,
// 4,000 + 665 = 4,665; as the last row the end at 4,000 + 1,330 = 5,330,
// with a T pipe after it at 5,330 + 5,000 = 10,330, under BW and UBW as
// under F. (The first leg was lost: the end at 4,665, and 9,665 with the
// pipe; under BW it counted twice: the S-bend at 5,330, the end at 10,995.)
TEST(DriverSBendStations, AfterAFlangeOrToPipeTheSBendKeepsItsFirstLeg) {
  std::vector<SBendStationCase> cases;
  for (const char* kind : {"FR", "TO"}) {
    for (const char* bend : {"F", "B", "DF", "BW", "UBW"}) {
      const SBendTypedRow pipe{kind, "250", "1", "1"};
      const SBendTypedRow sBend{"T", "250", "SB400", "", bend};
      cases.push_back({bend, {pipe, sBend}, 2, "0+4.665", 3, "0+5.33"});
      cases.push_back({bend, {pipe, sBend, {"T", "250", "1", "1"}}, 2, "0+4.665", 4, "0+10.33"});
    }
  }
  RunSBendCases(cases, "", "", "鞘並図2.DAT");
}

// A slope S-bend after a pipe of another material: the kind changes at its
// start, where the T run after it starts again. FR or TO φ400 pipe 4,000 /
// T SB150 D or U (830 along, 800 in plan) / T pipe 6,000: the S-bend at
// 4,000, the end 800 + 6,000 on at 10,800. (The S-bend was passed with no
// station and its run up to it lost: the end at 6,800.)
TEST(DriverSBendStations, AfterAFlangeOrToPipeASlopeSBendStandsAtItsStart) {
  std::vector<SBendStationCase> cases;
  for (const char* kind : {"FR", "TO"}) {
    for (const char* bend : {"D", "U"}) {
      const std::vector<SBendTypedRow> rows = {
          {kind, "400", "1", "1"}, {"T", "400", "SB150", "", bend}, {"T", "400", "1", "1"}};
      cases.push_back({bend, rows, 2, "0+4", 4, "0+10.8"});
    }
  }
  RunSBendCases(cases, "", "", "鞘並図2.DAT");
}

// An S-bend before a tee of another kind stands at its start, where the
// slope S-bend before it left its plan length: T φ500 pipe 6,000 / SB500 U
// (1,795 along, 1,695 in plan) / pipe 6,000 / SB300 (1,275) / K T150 (310 |
// 310): the SB300 at 6,000 + 1,695 + 6,000 = 13,695, the tee 1,275 + 310 on
// at 15,280. (The SB300 stood at its far end, 14,970.)
TEST(DriverSBendStations, AfterASlopeSBendTheSBendBeforeATeeStandsAtItsStart) {
  const std::vector<SBendTypedRow> rows = {{"T", "500", "1", "1"},
                                           {"T", "500", "SB500", "", "U"},
                                           {"T", "500", "1", "1"},
                                           {"T", "500", "SB300"},
                                           {"K", "500", "T150"}};
  RunSBendCases({{"SB300 then T150", rows, 4, "0+13.695", 5, "0+15.28"}});
}

// P3 φ100 takes an EF socket (PS, kind P, 170) before each S-bend and pipe;
// the socket is the same joint, no change of kind. Welded at its back (BW,
// UBW) as at its front (FW), SB150 stands at its first leg and counts its
// legs 325 | 325 (680 along, the welded 30 in the rest): pipe 5,000 / PS /
// SB150 at 5,000 + 170 + 325 = 5,495; cap PC 350 after it ends at 5,495 +
// 325 + 350 = 6,170; PS and a pipe 5,000 after it end at 5,495 + 325 + 170 +
// 5,000 = 10,990. (It stood at its far end, 5,820, and each end 325 further.)
TEST(DriverSBendStations, AWeldedSBendAfterItsSocketCountsItsFirstLegOnce) {
  const SBendTypedRow pipe{"P3", "100", "1", "1"};
  const SBendTypedRow cap{"P3", "100", "PC"};
  const SBendTypedRow pipeAfter{"P3", "100", "1", "1", "", 1};
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"FW", "BW", "UBW"}) {
    const SBendTypedRow sBend{"P3", "100", "SB150", "", bend, 1};
    cases.push_back({bend, {pipe, sBend, cap}, 3, "0+5.495", 5, "0+6.17"});
    cases.push_back({bend, {pipe, sBend, pipeAfter}, 3, "0+5.495", 6, "0+10.99"});
  }
  RunSBendCases(cases);
}

}  // namespace

// Before a change of kind the S-bend is no station row: the row where the
// kind changes, at the S-bend's far end, is, and the S-bend's distance up
// to its bend point counts. K φ400 pipe 6,000 / SB150 DF (legs 400 | 400) /
// T pipe 6,000: the T pipe at 6,000 + 400 + 400 = 6,800, the end 6,000 on
// at 12,800. T φ75 pipe 4,000 / SB600 DF (865 | 860) / K pipe 4,000: 4,000 +
// 865 + 860 = 5,725, the end at 9,725. K φ200 pipe 5,000 / SB500 DFW (775 |
// 770) / T pipe 5,000: 5,000 + 775 + 770 = 6,545, the end at 11,545.
TEST(DriverSBendStations, BeforeAChangeOfKindTheSBendCountsUpToIt) {
  auto route = [](const char* before, const char* after, const char* size, const char* code,
                  const char* bend) {
    return std::vector<SBendTypedRow>{
        {before, size, "1", "1"}, {before, size, code, "", bend}, {after, size, "1", "1"}};
  };
  RunSBendCases({{"K to T", route("K", "T", "400", "SB150", "DF"), 3, "0+6.8", 4, "0+12.8"},
                 {"T to K", route("T", "K", "75", "SB600", "DF"), 3, "0+5.725", 4, "0+9.725"},
                 {"DFW", route("K", "T", "200", "SB500", "DFW"), 3, "0+6.545", 4, "0+11.545"}});
}

// Where the kind changes to an S-bend after a pipe that carries a station
// (the change from A to K at its start) the S-bend stands at its bend point,
// its first leg past the pipe, under the codes no bend geometry measures as
// under F. A φ300 90 (495 | 495) / A SB200 (0 | 915) / K pipe 6,000 / T
// SB300 / T 90 (495 | 495): the K pipe at 495 + 495 + 915 = 1,905. Under SB
// the S-bend's legs are 620 | 555: at 1,905 + 6,000 + 620 = 8,525, the bend
// 555 + 495 on at 9,575, the end at 10,070; under SF 560 | 615: at 8,465,
// the bend 615 + 495 on at 9,575 too (both lost the first leg: 7,905). V
// φ100 SB under DFW (460 | 420) welded to its leg item (W 460 | 440) after a
// HV pipe 4,000: at 4,000 + 460 = 4,460, the leg item's 440 and a pipe
// 4,000 on at 8,900 (its welded allowance, 420 - 440, is none). As the
// stretch's last row after a HV cut pipe 1,780 it stands there too: at
// 1,780 + 460 = 2,240, the end the leg item's 440 on at 2,680 under DFW and
// FW; under SW (460 | 460) its allowance 460 - 440 = 20 as well, the end at
// 2,700 = 1,780 + 920 along. (It stood at 1,780, the end at 2,220.) Under
// BW and UBW (440 | 440, welded at its back, 880 in plan as between two
// pipes) it stands at 1,780 + 440 = 2,220, the end 440 on at 2,660 (it
// stood at 1,780, the end at 2,240).
TEST(DriverSBendStations, WhereTheKindChangesToItTheSBendStandsAtItsBendPoint) {
  const std::vector<SBendTypedRow> before = {
      {"A", "300", "90"}, {"A", "300", "SB200"}, {"K", "300", "1", "1"}};
  std::vector<SBendTypedRow> underSB = before, underSF = before;
  underSB.push_back({"T", "300", "SB300", "", "SB"});
  underSF.push_back({"T", "300", "SB300", "", "SF"});
  for (auto* rows : {&underSB, &underSF}) rows->push_back({"T", "300", "90"});
  RunSBendCases({{"SB", underSB, 4, "0+8.525", 6, "0+10.07"},
                 {"SF", underSF, 4, "0+8.465", 6, "0+10.07"},
                 {"DFW",
                  {{"HV", "100", "1", "1"}, {"V", "100", "SB", "", "DFW"}, {"V", "100", "1", "1"}},
                  2,
                  "0+4.46",
                  4,
                  "0+8.9"}});
  const SBendTypedRow cutPipe{"HV", "100", "2", "", "", 0, "1780"};
  RunSBendCases({{"DFW last", {cutPipe, {"V", "100", "SB", "", "DFW"}}, 2, "0+2.24", 3, "0+2.68"},
                 {"FW last", {cutPipe, {"V", "100", "SB", "", "FW"}}, 2, "0+2.24", 3, "0+2.68"},
                 {"SW last", {cutPipe, {"V", "100", "SB", "", "SW"}}, 2, "0+2.24", 3, "0+2.7"},
                 {"BW last", {cutPipe, {"V", "100", "SB", "", "BW"}}, 2, "0+2.22", 3, "0+2.66"},
                 {"UBW last", {cutPipe, {"V", "100", "SB", "", "UBW"}}, 2, "0+2.22", 3, "0+2.66"}});
}

// After a tee where the kind changes, the welded S-bend counts from the tee
// and stands at its bend point: A φ350 pipe 6,000 / T350 (375 | 375) / T
// SB150 SW (390 | 415, the welded 30 in the second) / T A (235 | 235): the
// tee at 6,375, the S-bend at 6,375 + 375 + 390 = 7,140, the A 415 + 235 on
// at 7,790, the end at 8,025. With a T pipe 6,000 after the S-bend the end
// is 7,140 + 415 + 6,000 = 13,555.
TEST(DriverSBendStations, AfterATeeAtAChangeOfKindTheWeldedSBendCountsFromTheTee) {
  const std::vector<SBendTypedRow> rows = {
      {"A", "350", "1", "1"}, {"A", "350", "T350"}, {"T", "350", "SB150", "", "SW"}};
  std::vector<SBendTypedRow> fitting = rows, pipe = rows;
  fitting.push_back({"T", "350", "A"});
  pipe.push_back({"T", "350", "1", "1"});
  RunSBendCases({{"A after", fitting, 3, "0+7.14", 5, "0+8.025"},
                 {"pipe after", pipe, 3, "0+7.14", 5, "0+13.555"}});
}

// After the hydrant tee the S-bend faces the other way (its diameter is
// negative) and counts as it does forward. PVC (HV) φ100: HF75 (185 | 185),
// SB 920 along and 880 in plan, its leg item W 460 | 440, the hydrant bend HB
// (310). Under B the S-bend's legs read 440 | 440: it stands at 185 + 185 +
// 440 = 0.810, the end 440 + 310 on at 1.560. Under UBW, welded at the side
// that faces the tee, it stands 440 on at 0.810 and counts its leg item's
// other leg after it, 460 (as FW does forward: 460 + 440 = 900 in all); the
// end is at 0.810 + 460 + 310 = 1.580. The row after it had counted from
// the start of the stretch less the S-bend's catalogue length (both ends at
// 0.810).
TEST(DriverSBendStations, FacingTheOtherWayTheSBendCountsItsLegsOnce) {
  std::vector<SBendStationCase> cases;
  for (const auto& [bend, end] : {std::pair{"B", "0+1.56"}, std::pair{"UBW", "0+1.58"}})
    cases.push_back({bend,
                     {{"HV", "100", "HF75"}, {"HV", "100", "SB", "", bend}, {"HV", "100", "HB"}},
                     2,
                     "0+0.81",
                     4,
                     end});
  RunSBendCases(cases);
}

namespace {

// An S-bend of another joint ending the stretch right after its first row:
// the end's 管芯長 counts from the S-bend's point, as its 測点間長 does (it
// held the stretch's whole pipe-centre length, 4,420, so the drawing's last
// span and the run's label took a difference of about 4 m). TSVP (TV) φ40
// pipe 4,000 / HI-TSVP (HTV) SB 420 along (its leg item W 210 | 200): the
// pipe-centre length after the S-bend's point is 4,000 + 420 less its
// station distance. SW and SF: at 4,000 + 210, 210 on; SB: at 4,000 + 220
// (420 - 200), 200 on; SU: at its start, the whole 420 on.
TEST(DriverSBendStations, EndingTheStretchAfterItsFirstRowTheEndCountsFromTheSBend) {
  constexpr int kStationLen1 = 18;
  constexpr int kCentreLen1 = 25;
  const struct {
    const char* bend;
    const char* sBendStation;
    const char* endStation;
    const char* after;
  } cases[] = {{"SW", "0+4.21", "0+4.42", "210"},
               {"SF", "0+4.21", "0+4.42", "210"},
               {"SB", "0+4.22", "0+4.42", "200"},
               {"SU", "0+4", "0+4.42", "420"}};
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bend);
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(data.path()) + " new" +
        TypeSBendRows({{"TV", "40", "1", "1"}, {"HTV", "40", "SB", "", c.bend}}) +
        " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> stations = SBendRouteStations(run.out);
    ASSERT_GE(stations.size(), 3u) << run.out;
    EXPECT_EQ(stations[1], c.sBendStation) << run.out;
    EXPECT_EQ(stations[2], c.endStation) << run.out;
    EXPECT_EQ(sayanami::testing::PrintedRouteField(run.out, 3, kStationLen1), c.after) << run.out;
    EXPECT_EQ(sayanami::testing::PrintedRouteField(run.out, 3, kCentreLen1), c.after) << run.out;
  }
}

}  // namespace

// A reducer that starts the stretch with only its No.0 typed stays the
// stretch's start in every calculation: K φ250 K100 (365) / K φ100 W150
// (325 + 325) ends at 365 + 325 + 325 = 1,015, the leg item at 365 + 325 =
// 690, the reducer at 0, however often it runs (the reducer went to -325
// and the end to 365; a second run moved everything 365 on).
TEST(DriverSBendStations, AReducerStartingTheStretchWithItsNumberTypedStaysItsStart) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const auto run = sayanami::testing::RunDriver(
      "load-data " + Quoted(data.path()) + " new" + SBendKey(1, 1, "0") + SBendKey(1, 3, "K") +
      SBendKey(1, 4, "250") + SBendKey(1, 5, "K100") + SBendKey(3, 3, "K") + SBendKey(3, 4, "100") +
      SBendKey(3, 5, "W150") + " recalc-stations 1 recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> stations = SBendRouteStations(run.out);
  EXPECT_EQ(stations, (std::vector<std::string>{"0+0", "0+0.69", "0+1.015"})) << run.out;
}

// An S-bend with a 曲点 code right before a flange pipe (FR) is no station
// row, yet its distance up to its bend point counts: the FR pipe counts only
// from there on. Catalogue 鞘並図2.DAT, φ350: T pipe 6,000, T SB200 (legs
// 450 | 450), FR pipe 4,000. The end at 6,000 + 450 + 450 + 4,000 = 10,900.
// (The run up to the bend point, 6,000 + 450, was lost: the end at 4,450.)
TEST(DriverSBendStations, BeforeAFlangePipeTheSBendCountsUpToItsBendPoint) {
  RunSBendCases({{"F",
                  {{"T", "350", "1", "1"}, {"T", "350", "SB200", "", "F"}, {"FR", "350", "1", "1"}},
                  0,
                  "",
                  4,
                  "0+10.9"}},
                "", "", "鞘並図2.DAT");
}

// NS φ150: pipe 5,000 (No.0) / U22 (150 | 150) / 90° (270 | 270) / SB200
// under SU (0 | 840) / a fitting / pipe 5,000. After the 90° bend the S-bend
// faces back and stands at its far end: 5,150 at the U22, 5,570 at the 90°,
// 5,570 + 270 + 840 = 6,680 at the S-bend. The fitting after it stands its
// own first leg on, the end its second leg and the pipe after that:
// 90° 6,680 + 270 = 6,950, end 6,950 + 270 + 5,000 = 12,220; 45° (180 | 180)
// 6,860 and 12,040; T75 (185 | 185) 6,865 and 12,050. A valve VN (0 | 460)
// carries no station, as after any bend: end 6,680 + 460 + 5,000 = 12,140.
// A reducing valve GV (0 | 420) neither; the pipe after it stands at its
// end, 6,680 + 420 = 7,100, the end at 12,100.
TEST(DriverSBendStations, FacingBackUnderSUTheFittingAfterCountsItsOwnFirstLeg) {
  const struct {
    SBendTypedRow fitting;
    const char* fittingStation;
    const char* pipeStation;
    const char* endStation;
  } cases[] = {
      {{"NS", "150", "90"}, "0+6.95", "0+0", "0+12.22"},
      {{"NS", "150", "45"}, "0+6.86", "0+0", "0+12.04"},
      {{"NS", "150", "T75"}, "0+6.865", "0+0", "0+12.05"},
      {{"Z", "150", "VN"}, "0+0", "0+0", "0+12.14"},
      {{"Z", "150", "GV"}, "0+0", "0+7.1", "0+12.1"},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fitting.code);
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new" +
                                                  TypeSBendRows({kSBendTestPipe,
                                                                 {"NS", "150", "U22"},
                                                                 {"NS", "150", "90"},
                                                                 {"NS", "150", "SB200", "", "SU"},
                                                                 c.fitting,
                                                                 kSBendTestPipe}) +
                                                  " answers Y recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> expected = {
        "0+0", "0+5.15", "0+5.57", "0+6.68", c.fittingStation, c.pipeStation, c.endStation};
    EXPECT_EQ(SBendRouteStations(run.out), expected) << run.out;
  }
}

// An S-bend K φ75 SB200 under UB as a stretch of its own: 760 in plan (its
// legs 380 and 380: 200 / tan 22.5° + 37.5 + 240 = 760.3 → 760) and 800
// along the pipe (760 + 200 × tan 11.25° = 799.8 → 800). Its span shows the
// plan leg 380 with the length along the pipe (420) beside it, and the run
// label the plan length with the pipe-centre length, L=0.760ｍ(L'=0.800ｍ):
// typed No.0, on row 1 as on row 2 after an empty row, and in millimetres
// as in metres.
TEST(DriverSBendStations, AnSBendAloneShowsItsPlanLengthInItsRunLabel) {
  const struct {
    int32_t line;
    const char* metres;
    const char* second;
  } cases[] = {{1, "0", "(420)"}, {3, "0", "(420)"}, {1, "1", "(0.420)"}, {3, "1", "(0.420)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ", metres " + c.metres);
    const sayanami::testing::TempFolder out;
    const auto run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new" + SBendKey(c.line, 3, "K") +
        SBendKey(c.line, 4, "75") + SBendKey(c.line, 5, "SB200") + SBendKey(c.line, 8, "UB") +
        SBendKey(c.line, 1, "0") + SBendKey(c.line, 2, "0") + " recalc-stations " +
        std::to_string((c.line + 1) / 2) + " recalc-stations " + std::to_string((c.line + 1) / 2) +
        " save-as " + Quoted(out.path() / "route.SNM") + " set SUNNPOUHYOUZI " + c.metres +
        " convert " + Quoted(out.path()) + "/");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    EXPECT_NE(drawing.find(std::string("\"") + c.second + "\r\n"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\"L=0.760ｍ(L'=0.800ｍ)\r\n"), std::string::npos) << drawing;
  }
}

namespace {

// The drawing of a new route typed from `rows` after two 測点計算 from row 1
// (the first ends the input; `typed` steps between them), saved, `settings`
// steps applied and converted; empty where the driver failed.
std::string DrawSBendRows(const std::vector<SBendTypedRow>& rows, const std::string& typed = "",
                          const std::string& settings = "") {
  const sayanami::testing::TempFolder out;
  const auto run = sayanami::testing::RunDriver(
      "load-data " + std::string(SAYANAMI_DATA_DIR) + " new" + TypeSBendRows(rows) +
      " recalc-stations 1" + typed + " recalc-stations 1 save-as " +
      Quoted(out.path() / "route.SNM") + settings + " convert " + Quoted(out.path()) + "/");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  if (run.exitCode != 0) return "";
  return sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
}

// Whether the drawing holds `text` as a whole text, or at the end of one (a
// run label may follow its material name in one text).
bool HoldsText(const std::string& drawing, const std::string& text) {
  return drawing.find("\"" + text + "\r\n") != std::string::npos ||
         drawing.find(" " + text + "\r\n") != std::string::npos;
}

// The drawing of `rows` holds each of `texts` as a whole text.
void ExpectSBendDrawingShows(const std::vector<SBendTypedRow>& rows,
                             const std::vector<const char*>& texts) {
  const std::string drawing = DrawSBendRows(rows);
  ASSERT_FALSE(drawing.empty());
  for (const char* text : texts)
    EXPECT_NE(drawing.find(std::string("\"") + text + "\r\n"), std::string::npos) << text << "\n"
                                                                                  << drawing;
}

}  // namespace

// After a flange gate valve (Z φ300 V, 270) an S-bend GX φ300 SB400 (legs
// 680 and 675, 1,355 in plan, 1,435 along the pipe: 80 more) at the change
// of joint, drawn as the stretch: stations No.0, No.0＋0.95 (270 + 680) at
// its point and No.0＋1.625 (+ 675) at the end. Under B, DB and UB the
// span from the valve to its point holds the S-bend's rise: 950 in plan,
// 950 + 80 = 1,030 along the pipe; the run label shows the plan length
// with the pipe-centre total (270 + 1,435 = 1,705): L=1.625ｍ(L'=1.705ｍ).
TEST(DriverSBendStations, AfterAValveTheSBendsSpanShowsItsRiseInTheRunLabel) {
  for (const char* bend : {"B", "DB", "UB"}) {
    SCOPED_TRACE(bend);
    const std::string drawing =
        DrawSBendRows({{"Z", "300", "V"}, {"GX", "300", "SB400", "", bend}});
    ASSERT_FALSE(drawing.empty());
    EXPECT_NE(drawing.find("\"No.0＋1.625\r\n"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\"(1,030)\r\n"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\"L=1.625ｍ(L'=1.705ｍ)\r\n"), std::string::npos) << drawing;
  }
}

// A flange gate valve under UB (Z φ400 V, 310), then an S-bend K φ400
// SB400 under DF (legs 705 and 700: 1,405 in plan, 1,485 along the pipe)
// and a 90° bend (legs 620 and 620): the valve's run ends at the S-bend's
// point, No.0＋1.015 (310 + 705), where the pipe kind changes. The span
// after it starts and ends at that point and holds no pipe-centre length,
// so the K run's label carries only the S-bend's 80: its plan length
// 705 + 700 + 620 + 620 = 2,645 with its total 1,485 + 1,240 = 2,725, and
// the labels add up to the stretch, 310 + 2,645 = 2,955 (No.0＋2.955).
TEST(DriverSBendStations, AtAChangeOfKindAtItsPointTheSBendsRunCarriesOnlyItsRise) {
  const std::string drawing = DrawSBendRows(
      {{"Z", "400", "V", "", "UB"}, {"K", "400", "SB400", "", "DF"}, {"K", "400", "90"}});
  ASSERT_FALSE(drawing.empty());
  EXPECT_NE(drawing.find("\"No.0＋2.955\r\n"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("\"L=0.310ｍ\r\n"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("\"L=2.645ｍ(L'=2.725ｍ)\r\n"), std::string::npos) << drawing;
}

// A pipe of another joint, then an S-bend under B, DB or UB and a pipe: the
// pipe's run ends at the S-bend's point, where the kind changes, and the
// span after it (both flags at that point, over the first leg) shows the
// S-bend's rise beside its 0, which the S-bend's run label carries. The
// labels add up to the stretch. (The rise went to no label: the S-bend's
// run showed its pipe-centre total alone.)
TEST(DriverSBendStations, AfterAPipeOfAnotherJointTheSBendsRunCarriesItsRise) {
  const struct {
    const char* what;
    std::vector<SBendTypedRow> rows;
    std::vector<const char*> texts;
  } cases[] = {
      // T φ350 pipe 6,000, K φ350 SB150 under UB (legs 390 and 385: 775 in
      // plan, 805 along the pipe, 30 more), K pipe 6,000: the point at
      // No.0＋6.39, the end at 6.39 + 0.385 + 6.000 = 12.775. The T run
      // L=6.000ｍ, the K run 385 + 390 + 6,000 = 6,775 in plan with
      // 805 + 6,000 = 6,805: 6,000 + 6,775 = 12,775.
      {"T pipe / K SB150 UB / K pipe",
       {{"T", "350", "1", "1"}, {"K", "350", "SB150", "", "UB"}, {"K", "350", "1", "1"}},
       {"No.0＋6.39", "No.0＋12.775", "(30)", "L=6.000ｍ", "L=6.775ｍ(L'=6.805ｍ)"}},
      // K φ200 pipe 5,000, T φ200 SB150 under DB (legs 350 and 350: 700 in
      // plan, 730 along the pipe), T pipe 5,000: the point at No.0＋5.35,
      // the end at 10.70; L=5.000ｍ and L=5.700ｍ(L'=5.730ｍ).
      {"K pipe / T SB150 DB / T pipe",
       {{"K", "200", "1", "1"}, {"T", "200", "SB150", "", "DB"}, {"T", "200", "1", "1"}},
       {"No.0＋5.35", "No.0＋10.70", "(30)", "L=5.000ｍ", "L=5.700ｍ(L'=5.730ｍ)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSBendDrawingShows(c.rows, c.texts);
  }
}

// A station typed on an S-bend under SB or SF where the kind changes to it,
// at the station the walk gives it, moves no label: A φ300 90 / A SB200 /
// K pipe 6,000 / T SB300 / T 90, the S-bend typed No.0＋8.525 under SB
// (1,905 + 6,000 + 620), No.0＋8.465 under SF (+ 560). The T run, SB300 and
// the 90° bend, 620 + 555 + 495 + 495 = 2,165 (560 + 615 + 495 + 495 under
// SF), shows that alone. (The S-bend's second distance, its first leg, was
// taken for a typed offset: L=2.785ｍ(L'=2.165ｍ).)
TEST(DriverSBendStations, AStationTypedWhereTheWalkPutsAnSBendAtAChangeOfKindMovesNoLabel) {
  const struct {
    const char* bend;
    const char* plus;
  } cases[] = {{"SB", "8.525"}, {"SF", "8.465"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bend);
    const std::string drawing = DrawSBendRows({{"A", "300", "90"},
                                               {"A", "300", "SB200"},
                                               {"K", "300", "1", "1"},
                                               {"T", "300", "SB300", "", c.bend, 0, "", c.plus},
                                               {"T", "300", "90"}});
    ASSERT_FALSE(drawing.empty());
    EXPECT_NE(drawing.find("\"L=2.165ｍ\r\n"), std::string::npos) << drawing;
  }
}

// An S-bend that stands at no flag of its own (the walk gives it no station
// after the typed ones): the span over it shows its rise along the pipe, so
// that the run label carries it.
TEST(DriverSBendStations, AnSBendWithoutAFlagOfItsOwnShowsItsRiseOnTheSpanOverIt) {
  const struct {
    const char* what;
    std::vector<SBendTypedRow> rows;
    std::string typed;
    std::vector<const char*> texts;
  } cases[] = {
      // HV φ300 pipe 5,000 from No.2 (typed), T250 (legs 345 and 345) typed
      // at No.2＋5.345 (5,000 + 345), SB under UF facing back (−300; legs
      // 640 and 680: 1,320 in plan, 1,360 along the pipe, 40 more): the end
      // at 5.345 + 0.345 + 1.320 = No.2＋7.01. The span from the tee to the
      // end shows 345 + 1,320 = 1,665 with 345 + 1,360 = 1,705 beside it,
      // the label the plan length with the total 5,000 + 690 + 1,360 =
      // 7,050: L=7.010ｍ(L'=7.050ｍ). (The span showed 1,665 alone and the
      // label 7.050.)
      {"HV pipe / T250 / SB UF",
       {{"HV", "300", "1", "1"}, {"HV", "300", "T250"}, {"HV", "-300", "SB", "", "UF"}},
       SBendKey(1, 1, "2") + SBendKey(3, 1, "2") + SBendKey(3, 2, "5.345"),
       {"No.2＋7.01", "1,665", "(1,705)", "L=7.010ｍ(L'=7.050ｍ)"}},
      // K φ300 pipe 6,000 from No.3 (typed), FT100 (legs 235 and 235) typed
      // at No.3＋6.235, pipe 6,000, SB600 under DF (legs 920 and 920: 1,840
      // in plan, 1,960 along the pipe, the 120 more in its second leg): the
      // end at 6.235 + 0.235 + 6 + 1.84 = No.3＋14.31. The span from the
      // FT100 to the end shows 235 + 6,000 + 1,840 = 8,075 with 8,195 beside
      // it, the label the total 6,000 + 470 + 6,000 + 1,960 = 14,430:
      // L=14.310ｍ(L'=14.430ｍ). (The span showed the second leg's (1,040)
      // beside 8,075 and the label 7,035 too much, L=21.345ｍ.)
      {"K pipe / FT100 / pipe / SB600 DF",
       {{"K", "300", "1", "1"},
        {"K", "300", "FT100"},
        {"K", "300", "1", "1"},
        {"K", "300", "SB600", "", "DF"}},
       SBendKey(1, 1, "3") + SBendKey(3, 1, "3") + SBendKey(3, 2, "6.235"),
       {"No.3＋14.31", "8,075", "(8,195)", "L=14.310ｍ(L'=14.430ｍ)"}},
      // So too where the S-bend's second leg ends at a socket without a
      // station distance of its own, whose flag shows the socket's station
      // at its far end: TV φ40 SB under UF (legs 210 and 190 in plan, 210
      // and 210 along the pipe) from No.0, the socket RS (0 | 70), the tee
      // T15 (85 | 85). The S-bend's point stands at No.0＋0.21, the socket
      // at 0.21 + 0.19 + 0.07 = No.0＋0.47. The span from the point to the
      // socket's flag shows 0.47 − 0.21 = 260 with the second leg's (210)
      // beside it, the span over the socket 0 with its own (70), and the
      // run label its total 420 + 70 = 490 beside the plan length 470:
      // L=0.470ｍ(L'=0.490ｍ). (The first span showed (210) beside no
      // length, the second (280), the leg again, and the label
      // L=0.210ｍ.)
      {"TV SB UF / RS / T15",
       {{"TV", "40", "SB", "", "UF"}, {"TV", "40", "RS"}, {"G", "40", "T15"}},
       "",
       {"No.0＋0.47", "260", "(70)", "L=0.470ｍ(L'=0.490ｍ)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drawing = DrawSBendRows(c.rows, c.typed);
    ASSERT_FALSE(drawing.empty());
    for (const std::string text : c.texts)
      EXPECT_TRUE(HoldsText(drawing, text)) << text << "\n" << drawing;
  }
}

// An S-bend followed by a flange fitting of kind Z, whose run begins at the
// fitting's start: the S-bend's span ends there, and its run label shows its
// own plan length with its pipe-centre length; the fitting's run shows its
// own legs. The labels add up to the stretch.
TEST(DriverSBendStations, BeforeAFlangeFittingTheSBendsRunEndsAtTheFittingsStart) {
  const struct {
    const char* what;
    std::vector<SBendTypedRow> rows;
    std::vector<const char*> texts;
  } cases[] = {
      // NS φ600 SB300 under DF (legs 635 and 630: 1,265 in plan, 1,325
      // along the pipe), then Z F45 (legs 470 and 470): the S-bend's point
      // at No.0＋0.635, the F45's start at 1.265 (+ 630), its point at 1.735
      // (+ 470), the end at 2.205 (+ 470). The span from the S-bend's point
      // to the F45's start shows 630 with 690 along the pipe (630 + 60),
      // the S-bend's run L=1.265ｍ(L'=1.325ｍ), the F45's L=0.940ｍ
      // (470 + 470): 1,265 + 940 = 2,205.
      {"NS SB300 DF / Z F45",
       {{"NS", "600", "SB300", "", "DF"}, {"Z", "600", "F45"}},
       {"No.0＋1.265", "No.0＋2.205", "630", "(690)", "L=1.265ｍ(L'=1.325ｍ)", "L=0.940ｍ"}},
      // NS φ600 pipe 6,000, SB300 with no code (0 | 1,325), Z F45 (470 |
      // 470): the S-bend's station is its far end, 7.325, where the kind
      // changes; its flag at its start reads 6.00 (7.325 − 1.325), so the
      // span before it carries nothing: L=7.325ｍ and L=0.940ｍ, the end at
      // 7.325 + 470 + 470 = 8.265. (Its flag read 7.325 and the pipe's
      // label took 1,325 more, L=8.650ｍ.)
      {"NS pipe / SB300 / Z F45",
       {{"NS", "600", "1", "1"}, {"NS", "600", "SB300"}, {"Z", "600", "F45"}},
       {"No.0＋6.00", "No.0＋7.325", "No.0＋8.265", "L=7.325ｍ", "L=0.940ｍ"}},
      // The same after a 90° bend (870 | 870) that begins the stretch: the
      // S-bend's start at 870 + 870 = No.0＋1.74, its end 3.065, the end
      // 4.005: L=3.065ｍ and L=0.940ｍ.
      {"NS 90 / SB300 / Z F45",
       {{"NS", "600", "90"}, {"NS", "600", "SB300"}, {"Z", "600", "F45"}},
       {"No.0＋1.74", "No.0＋3.065", "No.0＋4.005", "L=3.065ｍ", "L=0.940ｍ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSBendDrawingShows(c.rows, c.texts);
  }
}

// An S-bend under D in an A φ75 run that ends at a gate valve Z φ75 VK
// (0 | 420), where the kind changes: the run's label carries the S-bend's
// rise, and the labels add up to the stretch. SB150: 640 in plan, 670
// along the pipe (640 + 150 × tan 11.25° = 669.8 → 670).
TEST(DriverSBendStations, BeforeAGateValveTheRunLabelCarriesTheSBendsRise) {
  const struct {
    const char* what;
    std::vector<SBendTypedRow> rows;
    const char* settings;
    std::vector<const char*> texts;
  } cases[] = {
      // The S-bend opens the stretch, then a pipe of 4,000: the valve at
      // No.0＋4.64 (640 + 4,000), the end at No.0＋5.06 (+ 420). The span to
      // the valve shows 4,640 with 670 + 4,000 = 4,670 beside it; the A run
      // L=4.640ｍ(L'=4.670ｍ), the valve's L=0.420ｍ: 4,640 + 420 = 5,060.
      // (The span showed 4,640 alone and the label L=4.670ｍ.)
      {"A SB150 D / A pipe / Z VK",
       {{"A", "75", "SB150", "", "D"}, {"A", "75", "1", "1"}, {"Z", "75", "VK"}},
       "",
       {"No.0＋5.06", "4,640", "(4,670)", "L=4.640ｍ(L'=4.670ｍ)", "L=0.420ｍ"}},
      // A cut pipe of 1,234 first, the pipe-centre length the main value:
      // the valve at No.0＋1.874 (1,234 + 640), the end at No.0＋2.294. The
      // A run L=1.904ｍ(L'=1.874ｍ) (1,234 + 670 along the pipe), the
      // valve's L=0.420ｍ: 1,874 + 420 = 2,294. (The span at the valve's
      // point, both flags there, showed (0) beside the 1,904 the span
      // before measured: L=0.420ｍ(L'=-1.484ｍ).)
      {"A cut pipe / A SB150 D / Z VK, pipe-centre length first",
       {{"A", "75", "2", "", "", 0, "1234"}, {"A", "75", "SB150", "", "D"}, {"Z", "75", "VK"}},
       " set SAKUZU 3",
       {"No.0＋2.294", "(1,874)", "L=1.904ｍ(L'=1.874ｍ)", "L=0.420ｍ"}},
      // The valve under S right after the S-bend, with no station of its
      // own: the end at No.0＋1.06 (640 + 420), the one span from the start
      // 1,060 with 670 + 420 = 1,090 beside it, L=1.060ｍ(L'=1.090ｍ). (The
      // span showed the valve's 420 alone beside it: L=1.730ｍ(L'=1.090ｍ).)
      {"A SB150 D / Z VK S",
       {{"A", "75", "SB150", "", "D"}, {"Z", "75", "VK", "", "S"}},
       "",
       {"No.0＋1.06", "(1,090)", "L=1.060ｍ(L'=1.090ｍ)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drawing = DrawSBendRows(c.rows, "", c.settings);
    ASSERT_FALSE(drawing.empty());
    for (const std::string text : c.texts)
      EXPECT_TRUE(HoldsText(drawing, text)) << text << "\n" << drawing;
  }
}

// A fitting that starts the stretch without a typed station, before an
// S-bend: the span from 工事始点 (the fitting's start) to the S-bend's point
// takes the fitting's first leg in, along the pipe as in plan. HPPE φ100
// W300 (legs 510 and 505), the sleeve PS (170) typing the S-bend adds, SB150
// under DB (legs 325 and 325, 30 more along the pipe, which its first leg's
// span holds): the S-bend's point at 510 + 505 + 170 + 325 = No.0＋1.51, the
// end at 1.835 (+ 325). The span shows 1,510 with 1,540 beside it, the run
// label L=1.835ｍ(L'=1.865ｍ) (1,835 + 30). (The span's pipe-centre length
// left the first leg out, 1,030, and the label showed 2.345.)
TEST(DriverSBendStations, AfterAFittingStartingTheStretchTheSBendsSpanTakesItsFirstLegIn) {
  const struct {
    const char* what;
    std::string keys;
    std::vector<const char*> texts;
  } cases[] = {
      {"P W300 / SB150 DB",
       SBendKey(1, 3, "P") + SBendKey(1, 4, "100") + SBendKey(1, 5, "W300") + SBendKey(3, 3, "P") +
           SBendKey(3, 4, "100") + SBendKey(3, 5, "SB150") + SBendKey(5, 8, "DB"),
       {"No.0＋1.51", "No.0＋1.835", "1,510", "(1,540)", "L=1.835ｍ(L'=1.865ｍ)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::TempFolder out;
    const auto run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new" + c.keys +
        " recalc-stations 1 recalc-stations 1 save-as " + Quoted(out.path() / "route.SNM") +
        " convert " + Quoted(out.path()) + "/");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    for (const char* text : c.texts)
      EXPECT_NE(drawing.find(std::string("\"") + text + "\r\n"), std::string::npos) << text << "\n"
                                                                                    << drawing;
  }
}

// A stretch that begins with an S-bend, then a pipe and a gate valve: the
// valve counts from the pipe's station. A φ75 SB150 (670 along the pipe, 640
// in plan; legs 320 | 320) under D, U or F / pipe 4,000 or 甲切管 1,234 / Z
// VK (420). The pipe stands at 640; the valve at 640 + 4,000 = 4.640 (cut
// pipe: 640 + 1,234 = 1.874), the end 420 on at 5.060 (2.294). (The valve
// counted from the S-bend's start again: 5.280 and 2.514 under D and U.)
TEST(DriverSBendStations, AfterAnSBendBeginningTheStretchTheValveCountsFromThePipe) {
  const SBendTypedRow pipe{"A", "75", "1", "1"};
  const SBendTypedRow cutPipe{"A", "75", "2", "", "", 0, "1234"};
  const SBendTypedRow valve{"Z", "75", "VK"};
  std::vector<SBendStationCase> cases;
  for (const char* bend : {"D", "U", "F"}) {
    const SBendTypedRow sBend{"A", "75", "SB150", "", bend};
    cases.push_back({bend, {sBend, pipe, valve}, 3, "0+4.64", 4, "0+5.06"});
    cases.push_back({bend, {sBend, cutPipe, valve}, 3, "0+1.874", 4, "0+2.294"});
  }
  RunSBendCases(cases);
}
