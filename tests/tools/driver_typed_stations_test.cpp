// Stations typed on rows that are not bends, on copies of the samples (測点間距離
// 20). NS sample: row 25 the 90° bend at No.5＋1.235; row 29 a gate valve
// 12,810 further on by its pipe-centre lengths (No.5＋14.045) with no
// station of its own; row 31 a 直管 and row 32 the reducer; row 33 the liner
// after it at No.5＋19.860, 18,625 from the bend; row 37 the end at
// No.6＋13.655. PVC sample: row 12 a tee at No.2＋17.815, row 14 the 乙切管
// before the reducer (No.3＋10.000 by its lengths), rows 16 and 19 at
// No.3＋13.605 and No.4＋3.975.
//
// A typed station counts where the walk stops (a row with a station or a
// station distance of its own) and on a gate valve, tee or branch,
// which the length pass then measures to: the station its lengths give
// moves nothing, one d further moves every later station by d. On any other
// row it is not used: warning 262 names it and the next station row, and
// nothing moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/sample_run.h"

namespace {

using sayanami::testing::PrintedRouteRow;
using sayanami::testing::RunOnSample;
using sayanami::testing::SampleRun;
using sayanami::testing::TypeStation;

// A row's station as print-route shows it: "No+Plus".
std::string StationOf(const std::string& out, int row) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  return f.size() > 2 ? f[1] + "+" + f[2] : "(no row)";
}

// Column 19 of print-route: StationLen1 (測点間長).
std::string StationLenOf(const std::string& out, int row) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  return f.size() > 18 ? f[18] : "(no row)";
}

std::string PassedOver(const std::string& row, const std::string& typed, const std::string& next,
                       const std::string& station) {
  return "[入力データ　エラー] No " + row + " に入力された測点( No." + typed +
         " )は測点計算に使われません。次の測点は No " + next + " の No." + station +
         " です、確認してください。\n";
}

// NS sample: existing pipes (「X」) inserted as rows 29 and 30 before the
// gate valve, which becomes row 31: the first with 長さ 0 typed, the second
// with its kind and diameter alone; neither has a length nor a count.
const std::string kTwoExistingBeforeValve =
    "insert-row 29 key 57 3 X Enter 0 key 58 6 0 Enter 0 "
    "insert-row 30 key 59 3 X Enter 0 key 59 4 150 Enter 0 ";

struct StationCase {
  const char* what;
  const char* sample;
  std::string typed;
  // Route rows and the stations 測点計算 gives them.
  std::vector<std::pair<int, std::string>> stations;
  std::string boxes;
};

// Cases 1 to 5, and a station number typed alone on a bend, a tee, an air
// valve and the gate valve: each row shows what 測点計算 gives it, and a
// typed station that is not used is named once with the true next station
// row.
TEST(DriverTypedStations, EachTypedStationMovesWhatItShould) {
  const StationCase cases[] = {
      {"valve at its own station",
       "NS形配水本管.SNM",
       TypeStation(29, 5, "14.045"),
       {{25, "5+1.235"}, {29, "5+14.045"}, {33, "5+19.86"}, {37, "6+13.655"}},
       ""},
      {"valve 1 m further",
       "NS形配水本管.SNM",
       TypeStation(29, 5, "15.045"),
       {{25, "5+1.235"}, {29, "5+15.045"}, {33, "6+0.86"}, {37, "6+14.655"}},
       ""},
      {"PVC 乙切管 before the reducer",
       "塩ビ配水管.SNM",
       TypeStation(14, 3, "10"),
       {{12, "2+17.815"}, {14, "3+10"}, {16, "3+13.605"}, {19, "4+3.975"}},
       PassedOver("14", "3＋10.000", "16", "3＋13.605")},
      {"number alone on the 直管 before the reducer",
       "NS形配水本管.SNM",
       TypeStation(31, 5),
       {{29, "0+0"}, {31, "5+0"}, {33, "5+19.86"}, {37, "6+13.655"}},
       PassedOver("31", "5＋0.000", "33", "5＋19.860")},
      {"number alone after the reducer",
       "NS形配水本管.SNM",
       TypeStation(33, 5),
       {{33, "5+19.86"}, {37, "6+13.655"}},
       ""},
      {"a liner between the bend and the valve",
       "NS形配水本管.SNM",
       TypeStation(26, 5, "2"),
       {{26, "5+2"}, {33, "5+19.86"}},
       PassedOver("26", "5＋2.000", "33", "5＋19.860")},
      {"number alone on the bend",
       "NS形配水本管.SNM",
       TypeStation(25, 5),
       {{25, "5+1.235"}, {33, "5+19.86"}},
       ""},
      {"another number alone on the bend",
       "NS形配水本管.SNM",
       TypeStation(25, 6),
       {{25, "6+1.235"}, {33, "6+19.86"}, {37, "7+13.655"}},
       ""},
      {"number alone on the tee",
       "NS形配水本管.SNM",
       TypeStation(19, 3),
       {{19, "3+10.29"}, {22, "4+10.72"}},
       ""},
      {"number alone on the air valve",
       "NS形配水本管.SNM",
       TypeStation(22, 4),
       {{22, "4+10.72"}, {25, "5+1.235"}},
       ""},
      {"number alone on the gate valve",
       "NS形配水本管.SNM",
       TypeStation(29, 5),
       {{29, "5+14.045"}, {33, "5+19.86"}},
       ""},
      // Rows the random sessions found: the valve right after an existing
      // pipe (row 28, the 甲切管, made X, without a length) stands at that
      // pipe's station, 0 from it: No.5＋1.235 + 270 + 60 + 10,000 =
      // No.5＋11.565, the liner after the reducer 5,815 on, No.5＋17.38; a
      // saddle tapping (分岐) as the last row before a section break keeps
      // its distance, which the end row used to take over.
      {"the valve right after an existing pipe",
       "NS形配水本管.SNM",
       "key 55 3 X Enter 0 " + TypeStation(29, 5, "11.565"),
       {{28, "5+11.565"}, {29, "5+11.565"}, {33, "5+17.38"}},
       ""},
      // Two existing pipes without a length inserted before the valve: the
      // first stands 12,810 past the bend, No.5＋14.045, the second with it.
      // The valve stands where they end, 0 on; the liner after the reducer
      // 460 + 60 + 5,000 + 295 = 5,815 past it, No.5＋19.86. Typed 1.234 m
      // further, the liner moves as far, to No.6＋1.094. (The valve, whose
      // plus the walk took from the lengthless pipe that has none, was named
      // unused.)
      {"the valve after two existing pipes, at its own station",
       "NS形配水本管.SNM",
       kTwoExistingBeforeValve + TypeStation(31, 5, "14.045"),
       {{29, "5+14.045"}, {31, "5+14.045"}, {35, "5+19.86"}},
       ""},
      {"the valve after two existing pipes, 1.234 m further",
       "NS形配水本管.SNM",
       kTwoExistingBeforeValve + TypeStation(31, 5, "15.279"),
       {{29, "5+14.045"}, {31, "5+15.279"}, {35, "6+1.094"}},
       ""},
      {"a branch before a section break",
       "塩ビ配水管.SNM",
       "key 7 1 9998 Enter 0 key 5 5 U Enter 0 " + TypeStation(3, 0, "16.87"),
       {{3, "0+16.87"}, {4, "0+16.87"}},
       "[鞘並図の自動作図] この欄のデータが削除されます。\n"},
      // A stretch after a section row (9998) that starts at a typed No.1:
      // the gate valve 12,540 past it, which the walk gives no station,
      // shows none (it showed No.-1: one interval below the anchor).
      {"number alone starting the stretch after a section",
       "NS形配水本管.SNM",
       "key 49 1 9998 Enter 0 key 51 1 1 Enter 0 recalc-stations 26 ",
       {{26, "1+0"}, {29, "0+0"}, {33, "1+18.355"}, {37, "2+12.15"}},
       "[鞘並図の自動作図] この欄のデータが削除されます。\n"},
  };
  for (const StationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun s = RunOnSample(c.sample, c.typed + "recalc-stations 1 print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    for (const auto& [row, station] : c.stations)
      EXPECT_EQ(StationOf(s.run.out, row), station) << "row " << row;
    EXPECT_EQ(s.boxes, c.boxes);
  }
}

// The length pass measures to the valve with a typed station: its 測点間長 is
// the 12,810 from the bend, and the liner after the reducer counts its
// 5,815 from the valve (18,625 from the bend without it).
TEST(DriverTypedStations, TheLengthPassMeasuresToATypedValve) {
  const SampleRun typed = RunOnSample(
      "NS形配水本管.SNM", TypeStation(29, 5, "14.045") + "recalc-stations 1 print-route");
  ASSERT_EQ(typed.run.exitCode, 0) << typed.run.out;
  EXPECT_EQ(StationLenOf(typed.run.out, 29), "12810");
  EXPECT_EQ(StationLenOf(typed.run.out, 33), "5815");
  const SampleRun plain = RunOnSample("NS形配水本管.SNM", "recalc-stations 1 print-route");
  ASSERT_EQ(plain.run.exitCode, 0) << plain.run.out;
  EXPECT_EQ(StationLenOf(plain.run.out, 29), "0");
  EXPECT_EQ(StationLenOf(plain.run.out, 33), "18625");
}

// Case 6: IP間計算 from the bend to the valve typed at its own station divides
// the 12,810 less the bend's leg (270) and the liner (60): 2 × 5,000 and a
// cut pipe of 2,480, as the route has them; the valve keeps its typed
// station and the rows after it theirs. To the PVC 乙切管, whose typed
// station the walk does not use, it refuses with the true stations and no
// other box.
TEST(DriverTypedStations, IpDivisionToATypedValveDividesAndKeepsTheStations) {
  const SampleRun s =
      RunOnSample("NS形配水本管.SNM", TypeStation(29, 5, "14.045") + "ip-division 25 print-route");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
  EXPECT_NE(s.run.out.find("ip-division 25: rows "), std::string::npos) << s.run.out;
  EXPECT_EQ(s.boxes, "");
  const std::vector<std::string> pipes = PrintedRouteRow(s.run.out, 27);
  const std::vector<std::string> cut = PrintedRouteRow(s.run.out, 28);
  ASSERT_GT(cut.size(), 16u);
  EXPECT_EQ(pipes[10] + " " + pipes[14] + " " + pipes[15], "1 2 5000");
  EXPECT_EQ(cut[10] + " " + cut[15], "2 2480");
  EXPECT_EQ(StationOf(s.run.out, 29), "5+14.045");
  const std::vector<std::string> valve = PrintedRouteRow(s.run.out, 29);
  EXPECT_EQ(valve[3] + valve[4], "11");
  EXPECT_EQ(StationOf(s.run.out, 33), "5+19.86");
  EXPECT_EQ(StationOf(s.run.out, 37), "6+13.655");

  const SampleRun pvc =
      RunOnSample("塩ビ配水管.SNM", TypeStation(14, 3, "10") + "ip-division 12 print-route");
  ASSERT_EQ(pvc.run.exitCode, 0) << pvc.run.out;
  EXPECT_NE(pvc.run.out.find("ip-division 12: refused, a passed-over end"), std::string::npos)
      << pvc.run.out;
  EXPECT_EQ(pvc.boxes,
            "[IP間計算] No 14 に入力された測点( No.3＋10.000 )は測点計算に使われないため、No 12 "
            "の測点( No.2＋17.815 )からのIP間計算ができません。No 14 の測点を確認してください。\n");
}

// Case 5 in the drawing: the liner after the reducer with its number typed
// alone is labelled with the station the grid shows, marked typed (it read
// 「No.1＋99.86」).
TEST(DriverTypedStations, TheDrawingLabelsTheStationTheGridShows) {
  const SampleRun s =
      RunOnSample("NS形配水本管.SNM", TypeStation(33, 5) + "recalc-stations 1 convert OUT");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
  EXPECT_NE(s.drawing.find("\"No.5＋19.86*\r\n"), std::string::npos);
  EXPECT_EQ(s.drawing.find("99.86"), std::string::npos);
}

// An S-bend leg item (乙字管脚長) before an end whose 測点間長 is typed 0:
// the walk does not move at the leg item (the end takes the distance from
// the bend, and 0 was typed for it), so the leg item is no station row and
// carries none. NS φ75 from No.3＋0: pipe 2 × 4,000, 45° bend (legs 150),
// the liner (2) and the leg item W300 (500 | 500) the bend brings, the end.
// The bend at 8,000 + 150 = No.3＋8.15, the end 0 after it, No.3＋8.15;
// with the bend typed 1.234 m further, both at No.3＋9.384. The leg item
// read No.3＋0, 8.15 m before the bend, and the drawing's span from it to
// the end showed the 8.15 m again.
TEST(DriverTypedStations, AnSBendLegItemTheWalkDoesNotMoveAtCarriesNoStation) {
  const std::string route =
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
      " new key 1 3 NS Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 key 1 6 2 Enter 0 " +
      TypeStation(1, 3, "0") +
      "key 3 3 NS Enter 0 key 3 4 75 Enter 0 key 3 5 45 Enter 0"
      " key 5 3 NS Enter 0 key 5 4 75 Enter 0 key 5 5 1 Enter 0 key 5 6 2 Enter 0"
      " key 7 3 NS Enter 0 key 7 4 75 Enter 0 key 7 5 W300 Enter 0 recalc-stations 1"
      " key 10 10 0 Enter 0 recalc-stations 1 ";
  const struct {
    std::string typed;
    const char* bend;
  } cases[] = {{"", "3+8.15"}, {"9.384", "3+9.384"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : "typed " + c.typed);
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        route + (c.typed.empty() ? "" : TypeStation(2, 3, c.typed) + "recalc-stations 1 ") +
        "print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintedRouteRow(run.out, 4)[10], "W300") << run.out;
    EXPECT_EQ(StationLenOf(run.out, 5), "-0.1") << run.out;
    EXPECT_EQ(StationOf(run.out, 2), c.bend);
    EXPECT_EQ(StationOf(run.out, 4), "0+0");
    EXPECT_EQ(StationOf(run.out, 5), c.bend);
  }
}

}  // namespace

// A stretch of existing pipe (X, 2,827) that ends at an end row, then a
// stretch NS φ1000 of a reducer (its second length 470) and a tee (710 and
// 710): the second stretch counts from its own first row, as it would
// alone. The tee stands 470 + 710 = 1,180 past the reducer at No.0＋1.180,
// the end row 710 further at No.0＋1.890; the tee's station typed as its
// lengths give it moves nothing. The pipe-centre length of the reducer used
// to take off the end row's 2,827 of the stretch before: the tee stood at
// -1,647 by its lengths, the walk put it at 0 and the end row at 0.710.
// (The first 測点計算 of a new route asks whether the input is done and
// stops; the second runs.)
TEST(DriverTypedStations, AStretchAfterAnExistingPipeCountsFromItsOwnFirstRow) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 3 3 X Enter 0 key 3 6 2827 Enter 0 key 5 3 X Enter 0"
                            " key 9 3 NS Enter 0 key 9 4 1000 Enter 0 key 9 5 SU800 Enter 0"
                            " key 11 3 NS Enter 0 key 11 4 1000 Enter 0 key 11 5 T700 Enter 0"
                            " recalc-stations 2 recalc-stations 5 ";
  for (const std::string& typed : {std::string(), TypeStation(6, 0, "1.18")}) {
    SCOPED_TRACE(typed.empty() ? "as the lengths give" : "the tee's station typed");
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        route + typed + (typed.empty() ? "" : "recalc-stations 5 ") + "print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 4), "0+2.827");
    EXPECT_EQ(StationOf(run.out, 5), "0+0");
    EXPECT_EQ(StationOf(run.out, 6), "0+1.18");
    EXPECT_EQ(StationOf(run.out, 7), "0+1.89");
    EXPECT_EQ(StationLenOf(run.out, 6), "1180");
  }
}

// A typed 測点間長 on the NS sample's row 12 (the 22° bend, 15,400 typed,
// 15,395 by its lengths) after the route before it changed. The hydrant
// (row 9) stands at No.1＋11.515 = 31.515 m; no calculation changes the
// typed distance, and the later stations move by its difference from the
// lengths.
// - Row 11 made an existing pipe (「X」): it stands 185 + 60 = 245 past the
//   hydrant (No.1＋11.760), the bend its typed distance further (15,400:
//   47.160 m; 100: 31.860 m); the tee (row 19) 23,375 past the bend, the air
//   valve (row 22) 20,430 past the tee. The bend took its 150 of legs and
//   stood at No.1＋11.910.
// - Row 12 made a pipe (code 1, one 5,000) or a cut pipe of 3,000: no station
//   row; the tee's lengths run from the hydrant, 185 + 60 + 3 × 5,000 = 15,245
//   up to row 12 (its pipe-centre length) and 43,470 in all (41,470 with the
//   cut pipe); the typed 15,400 moves the tee 155 further: 31.515 + 43.470 +
//   0.155 = 75.140 m (73.140 m). Typed as the lengths give (15,245) it moves
//   nothing: 74.985 m, and stays typed. The walk added the whole typed
//   distance on top of the lengths (No.4＋10.385).
TEST(DriverTypedStations, ATypedStationDistanceStaysWhenTheRowsBeforeItChange) {
  struct DistanceCase {
    const char* what;
    std::string steps;
    std::string row12Distance;
    std::vector<std::pair<int, std::string>> stations;
  };
  const DistanceCase cases[] = {
      {"the bend after an existing pipe",
       "key 21 3 X Enter 0 ",
       "15400",
       {{11, "1+11.76"}, {12, "2+7.16"}, {19, "3+10.535"}, {22, "4+10.965"}}},
      {"the bend after an existing pipe, 100 typed",
       "key 21 3 X Enter 0 key 23 10 100 Enter 0 ",
       "100",
       {{11, "1+11.76"}, {12, "1+11.86"}, {19, "2+15.235"}, {22, "3+15.665"}}},
      {"a pipe in the bend's place",
       "key 23 5 1 Enter 0 ",
       "15400",
       {{12, "0+0"}, {19, "3+15.14"}, {22, "4+15.57"}}},
      {"a cut pipe in the bend's place",
       "key 23 5 2 Enter 0 key 24 6 3000 Enter 0 ",
       "15400",
       {{12, "0+0"}, {19, "3+13.14"}, {22, "4+13.57"}}},
      {"a pipe in the bend's place, typed as the lengths give",
       "key 23 5 1 Enter 0 key 23 10 15245 Enter 0 ",
       "15245",
       {{12, "0+0"}, {19, "3+14.985"}, {22, "4+15.415"}}},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun s = RunOnSample("NS形配水本管.SNM",
                                    c.steps + "recalc-stations 1 recalc-stations 1 print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    const std::vector<std::string> row12 = PrintedRouteRow(s.run.out, 12);
    ASSERT_GT(row12.size(), 20u);
    EXPECT_EQ(row12[18] + " " + row12[20], c.row12Distance + " 1");
    for (const auto& [row, station] : c.stations)
      EXPECT_EQ(StationOf(s.run.out, row), station) << "row " << row;
  }
}

// A 測点間長 typed on the stretch's first row, which has no station before
// it: an S5 φ50 45° bend (legs 120 | 120) at No.6 whose code becomes the
// short pipe 4, keeping the legs. The end counts the row's whole
// pipe-centre length, 120 + 120 = 240, from its start: No.6＋0.24, with the
// distance untyped or typed (the walk counted the first leg again once a
// distance was typed: No.6＋0.36).
TEST(DriverTypedStations, ADistanceTypedOnTheFirstRowCountsItsFirstLegOnce) {
  const std::string route =
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
      " new key 3 1 6 Enter 0 key 3 3 S5 Enter 0 key 3 4 50 Enter 0 key 3 5 45 Enter 0"
      " key 5 1 9999 Enter 0 delete-row 1 key 1 5 4 Enter 0 ";
  for (const char* typed : {"", "key 1 10 10859 Enter 0 ", "key 1 10 240 Enter 0 "}) {
    SCOPED_TRACE(typed);
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        route + typed + "recalc-stations 1 recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 1), "6+0");
    EXPECT_EQ(StationOf(run.out, 2), "6+0.24");
  }
}

// A station typed on a pipe row whose 測点間長 is typed stands for the
// pipe's start, where the typed distance ends. NS sample: the air valve
// (row 22, legs 185 | 185) at No.4＋10.720 = 90.720 m, the liner (60), the
// pipe 2 × 5,000 (row 24, its start 185 + 60 = 245 on), the 90° bend (row
// 25, 270 | 270) 245 + 10,000 + 270 = 10,515 past the valve, the end (row
// 37) 32.420 m past the bend (No.5＋1.235 → No.6＋13.655). 36,885 typed on
// the pipe puts its start at 127.605 and the bend 10,270 on, 137.875
// (No.6＋17.875), the end 170.295 (No.8＋10.295).
// - Its station typed at that start, No.6＋7.605, moves nothing.
// - No.6＋2.944, 4.661 m before it: the bend 122.944 + 10.270 = 133.214
//   (No.6＋13.214), the end 165.634 (No.8＋5.634).
// - The same inside a slope, 「D45」 on the 45° bend (row 5, No.0＋13.950) and
//   「U45」 on the 90° bend: the pipe's start 76,765 (the valve's point along
//   the slope) + 245 = 77,010 → 54,454.3 → 54,454, the bend 87,280 →
//   61,716.3 → 61,716: 7,262 past the typed start (10,270 × cos 45°),
//   130.206 (No.6＋10.206); the end 32.420 on, 162.626 (No.8＋2.626).
// - The pipe after the tee (row 21, 4 × 5,000; the tee at No.3＋10.290,
//   70.290 m, its start 245 on) with 19,061 typed and the number 17 alone:
//   its start 89.351 keeps its plus (No.17＋9.351), and the air valve
//   counts 20,430 − 245 = 20,185 on from there, 349.351 + 20.185 = 369.536
//   (No.18＋9.536).
// The walk took the typed station for the point the next row counts from,
// 245 before the pipe's start: the bend 245 further (No.6＋18.120,
// No.6＋13.459), and 173 past its projection inside the slope; row 21 read
// No.17＋9.106.
TEST(DriverTypedStations, AStationTypedOnAPipeWithATypedDistanceStandsAtItsStart) {
  const std::string slope = "key 9 8 D45 Enter 0 key 49 8 U45 Enter 0 ";
  const struct {
    const char* what;
    std::string steps;
    std::vector<std::pair<int, std::string>> stations;
  } cases[] = {
      {"at its start",
       TypeStation(24, 6, "7.605") + "key 47 10 36885 Enter 0 ",
       {{24, "6+7.605"}, {25, "6+17.875"}, {37, "8+10.295"}}},
      {"4.661 m before it",
       TypeStation(24, 6, "2.944") + "key 47 10 36885 Enter 0 ",
       {{24, "6+2.944"}, {25, "6+13.214"}, {37, "8+5.634"}}},
      {"inside a slope",
       TypeStation(24, 6, "2.944") + "key 47 10 36885 Enter 0 " + slope,
       {{24, "6+2.944"}, {25, "6+10.206"}, {37, "8+2.626"}}},
      {"its number alone",
       TypeStation(21, 17) + "key 41 10 19061 Enter 0 ",
       {{21, "17+9.351"}, {22, "18+9.536"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun s = RunOnSample("NS形配水本管.SNM", c.steps + "recalc-stations 1 print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_EQ(s.boxes, "");
    for (const auto& [row, station] : c.stations)
      EXPECT_EQ(StationOf(s.run.out, row), station) << "row " << row;
  }
}

// A station typed on the row after an S-bend that faces the other way (its
// diameter negative after the flexible pipes) moves the later stations by
// its difference from the lengths. K φ75 from No.0: W500 (745 | 740), two Z
// KJUS (0 | 690), the S-bend SB150 (320 | 320) with 曲点 UB, the cross +75
// (165 | 165), the end. The S-bend stands at 745 + 740 + 690 + 690 + 320 =
// No.0＋3.185, the cross 320 + 165 on at No.0＋3.670 and the end 165 past
// it, No.0＋3.835. Typed as its lengths give, the end stays at No.0＋3.835;
// typed 1.234 further, No.0＋4.904, the end moves as far, to No.0＋5.069.
// (The walk had left the S-bend's second leg and the cross's first leg
// out: the cross had no station and the end stood at No.0＋3.350.)
TEST(DriverTypedStations, ARowTheNextStationCountsOverTakesItsRunUp) {
  const std::string route =
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
      " new key 3 1 0 Enter 0 key 3 3 K Enter 0 key 3 4 75 Enter 0 key 3 5 W500 Enter 0"
      " key 5 3 Z Enter 0 key 5 4 75 Enter 0 key 5 5 KJUS Enter 0"
      " key 7 3 Z Enter 0 key 7 4 75 Enter 0 key 7 5 KJUS Enter 0"
      " key 9 3 K Enter 0 key 9 4 75 Enter 0 key 9 5 SB150 Enter 0"
      " key 11 3 K Enter 0 key 11 4 75 Enter 0 key 11 5 +75 Enter 0 key 9 8 UB Enter 0"
      " recalc-stations 2 ";
  const struct {
    std::string typed;
    const char* end;
  } cases[] = {{"", "0+3.835"}, {"3.67", "0+3.835"}, {"4.904", "0+5.069"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : "typed " + c.typed);
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        route + (c.typed.empty() ? "" : TypeStation(6, 0, c.typed) + "recalc-stations 2 ") +
        "print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 5), "0+3.185");
    EXPECT_EQ(StationOf(run.out, 6), "0+" + (c.typed.empty() ? "3.67" : c.typed));
    EXPECT_EQ(StationOf(run.out, 7), c.end);
  }
}

// A pipe of another kind after a fitting carries the station where the kind
// changes, and the row after it counts from there, typed or not: V φ250
// hydrant H (legs 225) from No.0, then a Z pipe 1 × 5,000. The pipe stands
// at 225 + 225 = No.0＋0.45 and the end 5,000 on at No.0＋5.45; its number
// typed alone or its station typed as the lengths give moves nothing, and
// typed 1.234 m further (1.684) moves the end by as much, to 6.684 (the
// end counted the hydrant's second leg again: 5.675 and 6.909).
TEST(DriverTypedStations, APipeWhereTheKindChangesCarriesTheStationTheNextRowCountsFrom) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 1 0 Enter 0 key 1 3 V Enter 0 key 1 4 250 Enter 0"
                            " key 1 5 H Enter 0 key 3 3 Z Enter 0 key 3 4 250 Enter 0"
                            " key 3 5 1 Enter 0 recalc-stations 1 ";
  const struct {
    const char* what;
    std::string typed;
    const char* pipe;
    const char* end;
  } cases[] = {
      {"as the lengths give", "", "0+0.45", "0+5.45"},
      {"number alone", TypeStation(2, 0) + "recalc-stations 1 ", "0+0.45", "0+5.45"},
      {"typed as the lengths give", TypeStation(2, 0, "0.45") + "recalc-stations 1 ", "0+0.45",
       "0+5.45"},
      {"typed further", TypeStation(2, 0, "1.684") + "recalc-stations 1 ", "0+1.684", "0+6.684"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(route + c.typed + "print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 2), c.pipe);
    EXPECT_EQ(StationOf(run.out, 3), c.end);
  }
}

// A station typed on a row the walk passes after a change of joint, which
// the length pass counts the next row's distance over (catalogue 鞘並図2,
// φ600, from No.0): FR pipe 1 × 4,000, the KF tee T150 (legs 335 | 335),
// FR pipe 1 × 4,000, the NS liner R (80), the NS tee FT75 (300 | 300), the
// end. The first tee stands at No.0＋4.335; the second 335 + 4,000 + 80 +
// 300 = 4,715 past it, No.0＋9.050, and the end 300 on, No.0＋9.350. The
// pipe after the first tee runs up to 4.335 + 0.335 = No.0＋4.670, the
// liner 4,000 further to No.0＋8.335. Neither row is one the walk stops at:
// their typed station, at the run-up or 1.234 m further, is named unused
// and moves nothing. The length pass counted the FT75 from the typed row
// (4,380 from the pipe, 380 from the liner) and the walk put it at
// No.0＋8.715 and No.0＋4.715.
TEST(DriverTypedStations, AnUnusedStationAfterAChangeOfJointMovesNothing) {
  namespace fs = std::filesystem;
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder folder;
  const fs::path boxes = folder.path() / "boxes.txt";
  const std::string route =
      "load-data " + sayanami::testing::Quoted(data.path()) +
      " new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok key 1 1 0 Enter 0"
      " key 1 3 FR Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0"
      " key 3 3 KF Enter 0 key 3 4 600 Enter 0 key 3 5 T150 Enter 0"
      " key 5 3 FR Enter 0 key 5 4 600 Enter 0 key 5 5 1 Enter 0"
      " key 7 3 NS Enter 0 key 7 4 600 Enter 0 key 7 5 R Enter 0"
      " key 9 3 NS Enter 0 key 9 4 600 Enter 0 key 9 5 FT75 Enter 0"
      " recalc-stations 1 recalc-stations 1 ";
  const struct {
    int row;
    std::string plus;
    std::string named;
  } cases[] = {{3, "4.67", "0＋4.670"},
               {3, "5.904", "0＋5.904"},
               {4, "8.335", "0＋8.335"},
               {4, "9.569", "0＋9.569"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " typed " + c.plus);
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        route + TypeStation(c.row, 0, c.plus) + "recalc-stations 1 print-route", boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 2), "0+4.335");
    EXPECT_EQ(StationOf(run.out, c.row), "0+" + c.plus);
    EXPECT_EQ(StationOf(run.out, 5), "0+9.05");
    EXPECT_EQ(StationOf(run.out, 6), "0+9.35");
    EXPECT_EQ(StationLenOf(run.out, 5), "4715");
    const std::string shown = sayanami::testing::ReadBytes(boxes);
    EXPECT_NE(shown.find(PassedOver(std::to_string(c.row), c.named, "5", "0＋9.050")),
              std::string::npos)
        << shown;
  }
}

// A gate valve with 曲点 B (the bend point at its back end) before a bend:
// F φ100 pipe 1 × 4,000 from No.0, the Z strainer ST (300), the Z valve V
// (190) with B, the SW 90° bend (legs 200 | 200), the end. The valve shows
// its back end, 4,000 + 300 + 190 = No.0＋4.490, the bend 200 on at
// No.0＋4.690, the end 200 further at No.0＋4.890. Its station typed as
// shown (or its number alone) moves nothing; typed 1.234 m further,
// No.0＋5.724, the bend and the end move as far, to No.0＋5.924 and
// No.0＋6.124. The walk took the typed station for the valve's start
// (No.0＋4.300) and moved the later rows 0.19 further.
TEST(DriverTypedStations, AValveWithItsBendPointAtItsBackStandsThere) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 1 0 Enter 0 key 1 3 F Enter 0 key 1 4 100 Enter 0"
                            " key 1 5 1 Enter 0 key 1 6 1 Enter 0"
                            " key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 ST Enter 0"
                            " key 5 3 Z Enter 0 key 5 4 100 Enter 0 key 5 5 V Enter 0"
                            " key 7 3 SW Enter 0 key 7 4 100 Enter 0 key 7 5 90 Enter 0"
                            " key 5 8 B Enter 0 recalc-stations 1 recalc-stations 1 ";
  const struct {
    std::string typed;
    std::vector<std::string> stations;  // rows 3 to 5
  } cases[] = {{"", {"0+4.49", "0+4.69", "0+4.89"}},
               {TypeStation(3, 0), {"0+4.49", "0+4.69", "0+4.89"}},
               {TypeStation(3, 0, "4.49"), {"0+4.49", "0+4.69", "0+4.89"}},
               {TypeStation(3, 0, "5.724"), {"0+5.724", "0+5.924", "0+6.124"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : c.typed);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(route + c.typed + "recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 1), "0+0");
    for (int row = 3; row <= 5; ++row)
      EXPECT_EQ(StationOf(run.out, row), c.stations[static_cast<size_t>(row - 3)]) << "row " << row;
  }
}

// A gate valve with 曲点 B stands at its back end also where the route got
// its lengths before the code was typed: NC φ100 pipe 1 × 5,500 from No.0
// on row 4, the Z flange adapter FA (230), the Z valve V (190), the NC 45°
// bend (legs 110 | 110), the end, with 9999 typed on row 9 and then B on
// the valve. The valve at 5,500 + 230 + 190 = No.0＋5.920, the bend 110 on
// at No.0＋6.030, the end 110 further at No.0＋6.140. Its station typed as
// shown (or its number alone) moves nothing; typed 1.234 m further,
// No.0＋7.154, the bend and the end move as far, to No.0＋7.264 and
// No.0＋7.374. The valve kept the distance to its start measured before its
// code (5,730): it showed No.0＋5.730, and that typed moved the later rows
// 0.19 back.
TEST(DriverTypedStations, AValveWithItsBendPointTypedLastStandsAtItsBack) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 7 3 NC Enter 0 key 7 4 100 Enter 0 key 7 5 1 Enter 0"
                            " key 9 3 Z Enter 0 key 9 4 100 Enter 0 key 9 5 FA Enter 0"
                            " key 11 3 Z Enter 0 key 11 4 100 Enter 0 key 11 5 V Enter 0"
                            " key 13 3 NC Enter 0 key 13 4 100 Enter 0 key 13 5 45 Enter 0"
                            " key 17 1 9999 Enter 0 key 11 8 B Enter 0"
                            " recalc-stations 4 recalc-stations 4 ";
  const struct {
    std::string typed;
    std::vector<std::string> stations;  // rows 6 to 8
  } cases[] = {{"", {"0+5.92", "0+6.03", "0+6.14"}},
               {TypeStation(6, 0), {"0+5.92", "0+6.03", "0+6.14"}},
               {TypeStation(6, 0, "5.92"), {"0+5.92", "0+6.03", "0+6.14"}},
               {TypeStation(6, 0, "7.154"), {"0+7.154", "0+7.264", "0+7.374"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : c.typed);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(route + c.typed + "recalc-stations 4 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (int row = 6; row <= 8; ++row)
      EXPECT_EQ(StationOf(run.out, row), c.stations[static_cast<size_t>(row - 6)]) << "row " << row;
  }
}

// A gate valve with 曲点 B right after a change of joint stands at that
// change, its start: F φ800 reducer K500 (510) from No.0, the Z valve V φ500
// (350) with B, the SP air valve A (legs 300 | 300), the end. The valve at
// No.0＋0.510, the air valve 350 + 300 on at No.0＋1.160, the end 300
// further at No.0＋1.460. Its station typed as shown (or its number alone)
// moves nothing; typed 1.234 m further, No.0＋1.744, the air valve and the
// end move as far, to No.0＋2.394 and No.0＋2.694. The walk took the typed
// station for the valve's back end: its number alone showed No.0＋0.860,
// the station as shown pulled the later rows 0.35 back, and 1.744 moved
// them 0.884.
TEST(DriverTypedStations, AValveAtAChangeOfJointStandsAtItsStartWithItsBendPointAtItsBack) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 1 0 Enter 0 key 1 2 0 Enter 0"
                            " key 1 3 F Enter 0 key 1 4 800 Enter 0 key 1 5 K500 Enter 0"
                            " key 3 3 Z Enter 0 key 3 4 500 Enter 0 key 3 5 V Enter 0"
                            " key 5 3 SP Enter 0 key 5 4 500 Enter 0 key 5 5 A Enter 0"
                            " key 3 8 B Enter 0 recalc-stations 1 ";
  const struct {
    std::string typed;
    std::vector<std::string> stations;  // rows 2 to 4
  } cases[] = {{"", {"0+0.51", "0+1.16", "0+1.46"}},
               {TypeStation(2, 0), {"0+0.51", "0+1.16", "0+1.46"}},
               {TypeStation(2, 0, "0.51"), {"0+0.51", "0+1.16", "0+1.46"}},
               {TypeStation(2, 0, "1.744"), {"0+1.744", "0+2.394", "0+2.694"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : c.typed);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(route + c.typed + "recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (int row = 2; row <= 4; ++row)
      EXPECT_EQ(StationOf(run.out, row), c.stations[static_cast<size_t>(row - 2)]) << "row " << row;
  }
}

// A station typed on a tee right before a pipe that ends at a change of
// kind (the next row carries two station distances, and the pipe takes the
// station between them). T φ1100 from No.0: the tee FT75 (legs 425 | 425),
// the tee T150 (460 | 460), the pipe 1 × 6,000, the K hydrant HS (435 |
// 435), the end. The T150 stands at 425 + 425 + 460 = No.0＋1.310, the
// pipe's end at 1.310 + 0.460 + 6.000 = No.0＋7.770, the hydrant 435 on
// at No.0＋8.205, the end at No.0＋8.640. The station its lengths give,
// or its number alone, moves nothing; 1.234 m further moves the pipe's end,
// the hydrant and the end as far. The pipe took the tee's station.
TEST(DriverTypedStations, ATeeBeforeAChangeOfKindLeavesThePipeAfterItsEnd) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 1 0 Enter 0 key 1 2 0 Enter 0"
                            " key 1 3 T Enter 0 key 1 4 1100 Enter 0 key 1 5 FT75 Enter 0"
                            " key 3 3 T Enter 0 key 3 4 1100 Enter 0 key 3 5 T150 Enter 0"
                            " key 5 3 T Enter 0 key 5 4 1100 Enter 0 key 5 5 1 Enter 0"
                            " key 5 6 1 Enter 0"
                            " key 7 3 K Enter 0 key 7 4 1100 Enter 0 key 7 5 HS Enter 0"
                            " recalc-stations 1 ";
  const struct {
    std::string typed;
    std::vector<std::string> stations;  // rows 2 to 5
  } cases[] = {{"", {"0+1.31", "0+7.77", "0+8.205", "0+8.64"}},
               {TypeStation(2, 0), {"0+1.31", "0+7.77", "0+8.205", "0+8.64"}},
               {TypeStation(2, 0, "1.31"), {"0+1.31", "0+7.77", "0+8.205", "0+8.64"}},
               {TypeStation(2, 0, "2.544"), {"0+2.544", "0+9.004", "0+9.439", "0+9.874"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : c.typed);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(route + c.typed + "recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (int row = 2; row <= 5; ++row)
      EXPECT_EQ(StationOf(run.out, row), c.stations[static_cast<size_t>(row - 2)]) << "row " << row;
  }
}

// A station typed on a valve that stands at its start (no first leg, no
// bend code): the row after it counts the valve's own length from there.
// Each route starts with No.0 on row 1, then 測点計算 from row 1.
//  - K φ500 pipe 1 × 6,000, the valve VK (670), a 90° bend (legs 745), the
//    end: valve 6.000, bend 6,000 + 670 + 745 = 7.415, end 8.160. The walk
//    took the typed station for the valve's end and pulled the later rows
//    0.670 back.
//  - Two GV (690 each), a tee T75 (legs 225), a tee T300 (legs 335), the
//    end: the second GV at 0.690, T75 0.690 + 690 + 225 = 1.605, T300
//    1.605 + 225 + 335 = 2.165, end 2.500.
//  - A PE tee T50 (legs 110 | 110) standing at No.0 by its start, the
//    socket, a pipe 5,000, the socket (105), the valve VP (380) with 曲点 S,
//    the end: valve 110 + 110 + 5,000 + 105 = 5.325, end 5.705. The end
//    counted its distance from the tee over the typed valve, 10.920.
//  - A PE tee T25 (legs 100 | 100) at No.0 by its start, a 90° bend (140 |
//    140), the valve VP (380), the EF socket PS a pipe brings (kind P at
//    φ50: 0 | 105), the pipe 5,000, the end: bend 100 + 100 + 140 = 0.340,
//    valve 140 on at 0.480, end 380 + 105 + 5,000 on at 5.965 (the socket
//    and the pipe carry no station). A 曲点 U90 on the bend that no row
//    closes changes nothing. The bend's second leg counted nowhere: the end
//    stood at 5.720, and the valve's station as its lengths give moved it to
//    5.860; with the socket's 105 the valve lost its station (0+0).
// Typed as its lengths give, nothing moves; typed 1.234 further, the
// later rows move as far.
TEST(DriverTypedStations, AValveAtItsStartCountsItsLengthOnToTheNextRow) {
  const std::string data = "load-data " + std::string(SAYANAMI_DATA_DIR) + " new ";
  const std::string start = "key 1 1 0 Enter 0 key 1 2 0 Enter 0 ";
  const std::string kValveBeforeBend =
      "key 1 3 K Enter 0 key 1 4 500 Enter 0 key 1 5 1 Enter 0 key 1 6 1 Enter 0 " + start +
      "key 3 3 Z Enter 0 key 3 4 500 Enter 0 key 3 5 VK Enter 0"
      " key 5 3 T Enter 0 key 5 4 500 Enter 0 key 5 5 90 Enter 0 recalc-stations 1 ";
  const std::string kTwoValvesBeforeTees =
      "key 1 3 Z Enter 0 key 1 4 300 Enter 0 key 1 5 GV Enter 0 " + start +
      "key 3 3 Z Enter 0 key 3 4 300 Enter 0 key 3 5 GV Enter 0"
      " key 5 3 F Enter 0 key 5 4 300 Enter 0 key 5 5 T75 Enter 0"
      " key 7 3 F Enter 0 key 7 4 300 Enter 0 key 7 5 T300 Enter 0 recalc-stations 1 ";
  const std::string kValveWithSAtTheEnd =
      "key 1 3 P4 Enter 0 key 1 4 50 Enter 0 key 1 5 T50 Enter 0 " + start +
      "key 3 3 P4 Enter 0 key 3 4 50 Enter 0 key 3 5 1 Enter 0"
      " key 7 3 Z Enter 0 key 7 4 50 Enter 0 key 7 5 VP Enter 0 key 9 8 S Enter 0"
      " recalc-stations 1 ";
  const std::string kValveAfterBendBeforeSocket =
      "key 1 3 P4 Enter 0 key 1 4 50 Enter 0 key 1 5 T25 Enter 0 " + start +
      "key 3 3 P4 Enter 0 key 3 4 50 Enter 0 key 3 5 90 Enter 0"
      " key 5 3 Z Enter 0 key 5 4 50 Enter 0 key 5 5 VP Enter 0"
      " key 7 3 P4 Enter 0 key 7 4 50 Enter 0 key 7 5 1 Enter 0 recalc-stations 1 ";
  const std::string kSameWithAnUnclosedSlope =
      kValveAfterBendBeforeSocket + "key 3 8 U90 Enter 0 recalc-stations 1 ";
  // φ250 from No.0: the 90° bend (legs 370 | 370), the gate valve VK (520,
  // no first leg), the tee T75 (210 | 210), the end. The valve stands 370 +
  // 370 = 740 on, the tee 520 + 210 = 730 further (1.470), the end 210 on
  // (1.680); a typed 1.974 moves both by 1.234.
  const std::string kValveAfterBendBeforeTee =
      "key 1 3 T Enter 0 key 1 4 250 Enter 0 key 1 5 90 Enter 0 " + start +
      "key 3 3 Z Enter 0 key 3 4 250 Enter 0 key 3 5 VK Enter 0"
      " key 5 3 T Enter 0 key 5 4 250 Enter 0 key 5 5 T75 Enter 0 recalc-stations 1 ";
  const struct {
    const std::string& route;
    int valve;
    std::string typed;
    std::vector<std::string> stations;  // from the valve's row to the end
  } cases[] = {
      {kValveBeforeBend, 2, "", {"0+6", "0+7.415", "0+8.16"}},
      {kValveBeforeBend, 2, "6", {"0+6", "0+7.415", "0+8.16"}},
      {kValveBeforeBend, 2, "7.234", {"0+7.234", "0+8.649", "0+9.394"}},
      {kTwoValvesBeforeTees, 2, "", {"0+0.69", "0+1.605", "0+2.165", "0+2.5"}},
      {kTwoValvesBeforeTees, 2, "0.69", {"0+0.69", "0+1.605", "0+2.165", "0+2.5"}},
      {kTwoValvesBeforeTees, 2, "1.924", {"0+1.924", "0+2.839", "0+3.399", "0+3.734"}},
      {kValveWithSAtTheEnd, 5, "5.325", {"0+5.325", "0+5.705"}},
      {kValveWithSAtTheEnd, 5, "6.559", {"0+6.559", "0+6.939"}},
      {kValveAfterBendBeforeSocket, 3, "", {"0+0.48", "0+0", "0+0", "0+5.965"}},
      {kValveAfterBendBeforeSocket, 3, "0.48", {"0+0.48", "0+0", "0+0", "0+5.965"}},
      {kValveAfterBendBeforeSocket, 3, "1.714", {"0+1.714", "0+0", "0+0", "0+7.199"}},
      {kSameWithAnUnclosedSlope, 3, "", {"0+0.48", "0+0", "0+0", "0+5.965"}},
      {kSameWithAnUnclosedSlope, 3, "0.48", {"0+0.48", "0+0", "0+0", "0+5.965"}},
      {kValveAfterBendBeforeTee, 2, "", {"0+0.74", "0+1.47", "0+1.68"}},
      {kValveAfterBendBeforeTee, 2, "1.974", {"0+1.974", "0+2.704", "0+2.914"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.valve) + " typed " + c.typed);
    const std::string typed =
        c.typed.empty() ? "" : TypeStation(c.valve, 0, c.typed) + "recalc-stations 1 ";
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver(data + c.route + typed + "print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (size_t i = 0; i < c.stations.size(); ++i) {
      const int row = c.valve + static_cast<int>(i);
      EXPECT_EQ(StationOf(run.out, row), c.stations[i]) << "row " << row;
    }
  }
}

// A branch (PE φ40 Y20, legs 80 | 80) between the collars it brings (D,
// 0 | 125), then a reducing collar (N13, 0 | 130) to the end: the collar
// after the branch carries no station of its own, whether the branch's
// station is typed or not. Pipe 5,000 from No.0; the branch at 5,000 + 125 +
// 80 = No.0＋5.205, the end 80 + 125 + 130 = 335 further, No.0＋5.54. Typed
// 1.234 m further, the branch stands at No.0＋6.439 and the end at
// No.0＋6.774, and the run label's station side grows by the same 1.234 m:
// 5.540 + 1.234 = 6.774. The collar took the branch's station once it was
// typed (the stretch's run label could then lose the branch's 80).
TEST(DriverTypedStations, TheCollarAfterABranchWithATypedStationCarriesNone) {
  const struct {
    std::string typed;
    const char* branch;
    const char* end;
    const char* label;
  } cases[] = {{"", "0+5.205", "0+5.54", "L=5.540ｍ\r\n"},
               {"6.439", "0+6.439", "0+6.774", "L=6.774ｍ(L'=5.540ｍ)\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : "typed " + c.typed);
    const sayanami::testing::TempFolder out;
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new " + TypeStation(1, 0) +
        "key 1 3 PE Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0"
        " key 3 3 PE Enter 0 key 3 4 40 Enter 0 key 3 5 Y20 Enter 0"
        " key 7 3 PE Enter 0 key 7 4 40 Enter 0 key 7 5 N13 Enter 0"
        " recalc-stations 1 recalc-stations 1 " +
        (c.typed.empty() ? "" : TypeStation(3, 0, c.typed) + "recalc-stations 1 ") + "save-as " +
        sayanami::testing::Quoted(out.path() / "route.SNM") + " convert " +
        sayanami::testing::Quoted(out.path()) + "/ print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintedRouteRow(run.out, 3)[10], "Y20") << run.out;
    EXPECT_EQ(PrintedRouteRow(run.out, 4)[10], "D");
    EXPECT_EQ(StationOf(run.out, 3), c.branch);
    EXPECT_EQ(StationOf(run.out, 4), "0+0");
    EXPECT_EQ(StationOf(run.out, 6), c.end);
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    EXPECT_NE(drawing.find(c.label), std::string::npos) << drawing;
  }
}

// An S-bend under DF where the kind changes to it: K φ300 pipe 1 × 6,000
// from No.0, the K leg item W500 (800 | 795), the T S-bend SB150 (375 | 375)
// under DF, the end. The leg item at 6,000 + 800 = No.0＋6.800; the walk
// counts both the S-bend's distances at it, 795 + 375, to No.0＋7.970; the
// end 375 further, No.0＋8.345. The stretch's one run label shows its
// pipe-centre length, 6,000 + 800 + 795 + 780 (the S-bend along the pipe) =
// 8,375, beside its plan length 8,345: the span over the S-bend shows 1,170
// with its pipe-centre length 795 + 375 + 30 = (1,200) beside it, and the
// label L=8.345ｍ(L'=8.375ｍ). Typed at No.0＋9.999, 2.029 m further, the
// end moves as far (No.0＋10.374) and so does the label's station side:
// 8.345 + 2.029 = 10.374. (The span showed no pipe-centre length, and the
// label L=8.375ｍ, L=10.404ｍ(L'=8.375ｍ) typed, 30 over the plan length.)
TEST(DriverTypedStations, AnSBendAtAChangeOfKindCarriesItsTypedShiftIntoTheRunLabel) {
  const struct {
    std::string typed;
    const char* sBend;
    const char* end;
    const char* label;
  } cases[] = {{"", "0+7.97", "0+8.345", "L=8.345ｍ(L'=8.375ｍ)\r\n"},
               {"9.999", "0+9.999", "0+10.374", "L=10.374ｍ(L'=8.375ｍ)\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.empty() ? "as the lengths give" : "typed " + c.typed);
    const sayanami::testing::TempFolder out;
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new " + TypeStation(1, 0) +
        "key 1 3 K Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0"
        " key 3 3 K Enter 0 key 3 4 300 Enter 0 key 3 5 W500 Enter 0"
        " key 5 3 T Enter 0 key 5 4 300 Enter 0 key 5 5 SB150 Enter 0 key 5 8 DF Enter 0"
        " recalc-stations 1 recalc-stations 1 " +
        (c.typed.empty() ? "" : TypeStation(3, 0, c.typed) + "recalc-stations 1 ") + "save-as " +
        sayanami::testing::Quoted(out.path() / "route.SNM") + " convert " +
        sayanami::testing::Quoted(out.path()) + "/ print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 2), "0+6.8");
    EXPECT_EQ(StationOf(run.out, 3), c.sBend);
    EXPECT_EQ(StationOf(run.out, 4), c.end);
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    EXPECT_NE(drawing.find(c.label), std::string::npos) << drawing;
  }
}

// A station typed further on a row whose run is drawn so that a span or a
// run alone could lose the typed shift; untyped, then typed 1.234 m further:
// - valves: Z φ150 gate valves VE (460 each) on rows 1 and 2 from No.1,
//   the NS S-bend SB200 (840) on row 3, the end. Row 3 stands at
//   No.1＋0.920 (460 + 460), the end at No.1＋1.760; the second valve shows
//   no station, and the valves' run label is L=0.920ｍ. Typed at
//   No.1＋2.154, the span from the second valve to row 3 shows
//   460 + 1,234 = 1,694 with (460) beside it, and the label
//   L=2.154ｍ(L'=0.920ｍ).
// - S-bends: K φ300 pipe 1 × 6,000 from No.0, the K leg item W500
//   (800 | 795), the T S-bend SB150 (pipe-centre 780; 375 | 375) under DF,
//   the T S-bend SB500 (1,695), the end. Row 3 stands at 6,000 + 800 + 795
//   + 375 = No.0＋7.970, the end 375 + 1,695 further, No.0＋10.040. The T
//   run's label shows its pipe-centre total 780 + 1,695 = 2,475 beside its
//   plan length 2,475 − 30 (SB150 along the pipe, 780, less its plan, 375
//   + 375): L=2.445ｍ(L'=2.475ｍ), the span over SB150 1,170 with
//   795 + 375 + 30 = (1,200) beside it; with the K run's L=7.595ｍ the
//   labels add up to the plan length 10,040. Typed at No.0＋9.204 its
//   station side grows by 1,234: L=3.679ｍ(L'=2.475ｍ), the span over SB150
//   1,170 + 1,234 = 2,404 with (1,200) beside it. (The span showed (1,170),
//   or nothing untyped, and the label 30 more: L=2.475ｍ, L=3.709ｍ.)
// - kinds: K φ75 pipe 1 × 4,000 from No.0, the K S-bend SB200 (380 | 380
//   in plan, 40 more along the pipe) under UB, a T pipe 1 × 4,000, the end.
//   The T pipe stands at 4,000 + 380 + 380 = No.0＋4.760, the end at
//   No.0＋8.760. Typed at No.0＋5.994, the span from No.0 to the change of
//   kind shows 5,994 beside the K run's pipe-centre length 4,000 + 420 +
//   380 = (4,800), and its label L=5.994ｍ(L'=4.800ｍ): with the T run's
//   L=4.000ｍ the labels add up to the plan length 9,994.
// - kinds after a tee: the same after a K flanged tee FT75 (165 | 165) that
//   begins the stretch, the T pipe typed on row 4: the pipe stands at
//   165 + 165 + 4,000 + 380 + 380 = No.0＋5.09, typed No.0＋6.324 (1,234
//   further), the end at No.0＋10.324. The span from the tee's point
//   (No.0＋0.165) to the change of kind shows 6,159 beside the pipe-centre
//   length 165 + 4,000 + 420 + 380 = (4,965), and the K run's label its
//   total 330 + 4,000 + 800 = 5,130 with 5,130 − 40 + 1,234 = 6,324 beside
//   it, L=6.324ｍ(L'=5.130ｍ): with L=4.000ｍ the labels add up to 10,324.
//   (The pipe without a station distance of its own before the S-bend left
//   the rise out: (4,925) and L=6.364ｍ.)
// - valves after a hydrant: T φ900 pipe 1 × 6,000 from No.0, the flanged
//   tee FT75 (375 | 375), the hydrant tee HD (375 | 375), two K gate
//   valves VK (0 | 910), a T pipe 1 × 6,000. The tee stands at No.0＋6.375,
//   the hydrant at No.0＋7.125, its end at 7.500; the first valve typed at
//   No.0＋8.734 (1,234 further), the second at 9.644, the pipe at 10.554,
//   the end at No.0＋16.554. With the plan length chosen the span from the
//   hydrant to the valve shows 8.734 − 7.125 = 1,609 with the hydrant's
//   second leg (375) beside it, and the T run's label its plan length
//   beside its total 6,000 + 750 + 750: L=8.734ｍ(L'=7.500ｍ); with the
//   valves' L=1.820ｍ and the pipe's L=6.000ｍ the labels add up to 16,554.
//   (The valve's flag read its station only once the valves' run began:
//   the span showed 1,609 alone and the label L=7.500ｍ.)
// - a reducer: SP φ600 pipe 1 × 6,000 from No.1, the reducer K450R with
//   its length typed, 12.34: the end at 6,000 + 12.34 = No.1＋6.012, the
//   reducer without a station of its own, and the one run's label its plan
//   length L=6.012ｍ. Typed at No.1＋7.234 (1,234 further) the end is at
//   No.1＋7.246 and the label L=7.246ｍ(L'=6.012ｍ). (Untyped the span
//   showed the pipe's 6,000 twice beside it, (12,012), and the label
//   L=0.012ｍ(L'=6.012ｍ).)
// - a short pipe after a tee: SW φ80 pipe 1 × 6,000 from No.0, the tee T80
//   (130 | 130), an NC pipe of item 2 (1 × 5,500) typed at No.0＋7.494,
//   1,234 further than 6,000 + 260. IP間計算 from it lays one 5,500 pipe
//   after it and leaves it a short pipe with 1 in its first length, 0 in
//   its second: it stands 130 + 1 = 131 past the tee's point No.0＋6.13,
//   the end at 7.494 + 5.5 = No.0＋12.994. The span from the tee's point
//   shows 7.494 − 6.13 = 1,364 with (131) beside it, and the tee's run
//   label its total 260 with 1,364 − 131 = 1,233 more:
//   L=1.493ｍ(L'=0.260ｍ); with L=6.000ｍ and the NC run's 1 + 5,500,
//   L=5.501ｍ, the labels add up to 12,994. (The label read the flag as
//   if the short pipe's run put a mark at its start and lost the 1,233:
//   L=0.260ｍ.)
// With the plan length chosen for the spans the valves' typed shift reaches
// their label all the same: the span shows 1,694 with (460) beside it and
// the label L=2.154ｍ(L'=0.920ｍ), so the labels still add up to No.1＋2.994
// less No.1 = 0.920 + 1.234 + 0.840.
TEST(DriverTypedStations, ATypedShiftReachesTheRunLabelOfItsRow) {
  const std::string valves = TypeStation(1, 1) +
                             "key 1 3 Z Enter 0 key 1 4 150 Enter 0 key 1 5 VE Enter 0"
                             " key 3 3 Z Enter 0 key 3 4 150 Enter 0 key 3 5 VE Enter 0"
                             " key 5 3 NS Enter 0 key 5 4 150 Enter 0 key 5 5 SB200 Enter 0 ";
  const std::string sBends =
      TypeStation(1, 0) +
      "key 1 3 K Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0"
      " key 3 3 K Enter 0 key 3 4 300 Enter 0 key 3 5 W500 Enter 0"
      " key 5 3 T Enter 0 key 5 4 300 Enter 0 key 5 5 SB150 Enter 0 key 5 8 DF Enter 0"
      " key 7 3 T Enter 0 key 7 4 300 Enter 0 key 7 5 SB500 Enter 0 ";
  const std::string kinds = TypeStation(1, 0) +
                            "key 1 3 K Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0"
                            " key 3 3 K Enter 0 key 3 4 75 Enter 0 key 3 5 SB200 Enter 0"
                            " key 3 8 UB Enter 0"
                            " key 5 3 T Enter 0 key 5 4 75 Enter 0 key 5 5 1 Enter 0 ";
  const std::string kindsAfterTee =
      TypeStation(1, 0) +
      "key 1 3 K Enter 0 key 1 4 75 Enter 0 key 1 5 FT75 Enter 0"
      " key 3 3 K Enter 0 key 3 4 75 Enter 0 key 3 5 1 Enter 0"
      " key 5 3 K Enter 0 key 5 4 75 Enter 0 key 5 5 SB200 Enter 0 key 5 8 UB Enter 0"
      " key 7 3 T Enter 0 key 7 4 75 Enter 0 key 7 5 1 Enter 0 ";
  const std::string valvesAfterHydrant =
      TypeStation(1, 0) +
      "key 1 3 T Enter 0 key 1 4 900 Enter 0 key 1 5 1 Enter 0"
      " key 3 3 T Enter 0 key 3 4 900 Enter 0 key 3 5 FT75 Enter 0"
      " key 5 3 T Enter 0 key 5 4 900 Enter 0 key 5 5 HD Enter 0"
      " key 7 3 Z Enter 0 key 7 4 900 Enter 0 key 7 5 VK Enter 0"
      " key 9 3 Z Enter 0 key 9 4 900 Enter 0 key 9 5 VK Enter 0"
      " key 11 3 T Enter 0 key 11 4 900 Enter 0 key 11 5 1 Enter 0 ";
  const std::string reducer = TypeStation(1, 1) +
                              "key 1 3 SP Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0"
                              " key 3 3 SP Enter 0 key 3 4 600 Enter 0 key 3 5 K450R Enter 0"
                              " key 3 6 12.34 Enter 0 ";
  const std::string shortPipe = TypeStation(1, 0) +
                                "key 1 3 SW Enter 0 key 1 4 80 Enter 0 key 1 5 1 Enter 0"
                                " key 3 3 SP Enter 0 key 3 4 80 Enter 0 key 3 5 T80 Enter 0"
                                " key 5 3 NC Enter 0 key 5 4 80 Enter 0 key 5 5 2 Enter 0 ";
  // 鞘並図2.DAT: NS φ900 pipe 1 × 6,000 from No.0, a TO φ900 pipe 1 × 4,000,
  // the reducer US600 (520). Typed at No.0＋8.00 (2,000 past its lengths),
  // the TO pipe's span shows 8,000 beside its (6,000); the end stands
  // 4,000 + 520 on, No.0＋12.52, and its span 4,520 has the same pipe beside
  // it: no second value, L=4.520ｍ, and the labels add up to 8,000 + 4,520.
  // (The end's centre length runs on from No.0 through the TO pipe: the
  // span showed (10,520) beside 4,520 and took the 6,000 off its label.)
  const std::string afterTo = "settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok " +
                              TypeStation(1, 0) +
                              "key 1 3 NS Enter 0 key 1 4 900 Enter 0 key 1 5 1 Enter 0"
                              " key 3 3 TO Enter 0 key 3 4 900 Enter 0 key 3 5 1 Enter 0"
                              " key 5 3 NS Enter 0 key 5 4 900 Enter 0 key 5 5 US600 Enter 0 ";
  const struct {
    const std::string* route;
    int no;
    std::string typed;
    int endRow;
    const char* row3;
    const char* end;
    const char* span;
    const char* label;
    const char* setting;
    // The row typed, whose station `row3` is.
    int typedRow = 3;
    // Commands after the typed station's calculation.
    const char* after = "";
  } cases[] = {
      {&valves, 1, "", 4, "1+0.92", "1+1.76", nullptr, "L=0.920ｍ\r\n", ""},
      {&valves, 1, "2.154", 4, "1+2.154", "1+2.994", "\"1,694\r\n", "L=2.154ｍ(L'=0.920ｍ)\r\n",
       ""},
      {&valves, 1, "2.154", 4, "1+2.154", "1+2.994", "\"(460)\r\n", "L=2.154ｍ(L'=0.920ｍ)\r\n",
       "set SUNNPOUTI 1 "},
      {&sBends, 0, "", 5, "0+7.97", "0+10.04", "\"(1,200)\r\n", "L=2.445ｍ(L'=2.475ｍ)\r\n", ""},
      {&sBends, 0, "9.204", 5, "0+9.204", "0+11.274", "\"(1,200)\r\n", "L=3.679ｍ(L'=2.475ｍ)\r\n",
       ""},
      {&kinds, 0, "5.994", 4, "0+5.994", "0+9.994", "\"(4,800)\r\n", "L=5.994ｍ(L'=4.800ｍ)\r\n",
       ""},
      {&kindsAfterTee, 0, "6.324", 5, "0+6.324", "0+10.324", "\"(4,965)\r\n",
       "L=6.324ｍ(L'=5.130ｍ)\r\n", "", 4},
      {&valvesAfterHydrant, 0, "8.734", 7, "0+8.734", "0+16.554", "\"(375)\r\n",
       "L=8.734ｍ(L'=7.500ｍ)\r\n", "set SUNNPOUTI 1 ", 4},
      {&reducer, 1, "", 3, "1+0", "1+6.012", nullptr, "\"L=6.012ｍ\r\n", "", 1},
      {&reducer, 1, "7.234", 3, "1+7.234", "1+7.246", nullptr, "L=7.246ｍ(L'=6.012ｍ)\r\n", "", 2},
      {&shortPipe, 0, "7.494", 5, "0+7.494", "0+12.994", "\"(131)\r\n", "L=1.493ｍ(L'=0.260ｍ)\r\n",
       "", 3, "ip-division 3 recalc-stations 1 "},
      {&afterTo, 0, "8", 4, "0+8", "0+12.52", "\"(6,000)\r\n", "L=4.520ｍ\r\n", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.route == &valves               ? "valves, "
                  : c.route == &kinds              ? "kinds, "
                  : c.route == &kindsAfterTee      ? "kinds after a tee, "
                  : c.route == &valvesAfterHydrant ? "valves after a hydrant, "
                  : c.route == &reducer            ? "a reducer, "
                  : c.route == &shortPipe          ? "a short pipe after a tee, "
                  : c.route == &afterTo            ? "after a TO pipe, "
                                                   : "S-bends, ") +
                 (c.typed.empty() ? std::string("as the lengths give") : "typed " + c.typed) +
                 (*c.setting ? std::string(", ") + c.setting : std::string()));
    const sayanami::testing::TempFolder out;
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new " + *c.route +
        "recalc-stations 1 recalc-stations 1 " +
        (c.typed.empty() ? "" : TypeStation(c.typedRow, c.no, c.typed) + "recalc-stations 1 ") +
        c.after + c.setting + "save-as " + sayanami::testing::Quoted(out.path() / "route.SNM") +
        " convert " + sayanami::testing::Quoted(out.path()) + "/ print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, c.typedRow), c.row3);
    EXPECT_EQ(StationOf(run.out, c.endRow), c.end);
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    if (c.span) {
      EXPECT_NE(drawing.find(c.span), std::string::npos) << drawing;
    }
    EXPECT_NE(drawing.find(c.label), std::string::npos) << drawing;
  }
}

// A long pipe with its station and 測点間長 typed between pipes of its own
// kind (stations every 50 m): PE φ25 from No.0, a 直管 1 × 5,000, then the
// 長尺直管 1 × 6,000 with the number 5 and 13,363 typed. The long pipe
// stands the typed 13.363 past No.0 on its number, No.5＋13.363, and the
// end its 6,000 further, No.5＋19.363: the span from No.0 shows 269,363 with
// the pipes' 11,000 beside it, and the run label L=269.363ｍ(L'=11.000ｍ).
// With another 直管 of 5,000 after it the end stands at No.5＋24.363. With
// the end's plus typed as 12.5 it stands at No.5＋12.50: the span shows
// 262,500 beside the same (11,000) and the label L=262.500ｍ. (The walk
// took the long pipe for a station row, moved by the whole 13,363 and then
// by the end's pipe-centre length from No.0 once more: No.5＋24.363 and
// No.5＋29.363; the typed end put (16,000) beside its span.)
TEST(DriverTypedStations, ALongPipeWithATypedDistanceMovesTheLaterStationsByItsDifference) {
  const std::string pipes = "key 1 3 PE Enter 0 key 1 4 25 Enter 0 key 1 5 1 Enter 0 " +
                            TypeStation(2, 5) +
                            "key 3 3 PE Enter 0 key 3 4 25 Enter 0 key 3 5 5 Enter 0 ";
  const struct {
    const char* what;
    std::string after;  // rows after the long pipe
    std::string typed;  // after the distance is typed
    int endRow;
    const char* end;
    const char* span;  // nullptr: not looked at
    const char* label;
  } cases[] = {
      {"the end after it", "", "", 3, "5+19.363", "\"(11,000)\r\n", "L=269.363ｍ(L'=11.000ｍ)\r\n"},
      {"a pipe after it", "key 5 3 PE Enter 0 key 5 4 25 Enter 0 key 5 5 1 Enter 0 ", "", 4,
       "5+24.363", nullptr, nullptr},
      {"the end's plus typed", "", "key 5 2 12.5 Enter 0 recalc-stations 1 ", 3, "5+12.5",
       "\"(11,000)\r\n", "L=262.500ｍ(L'=11.000ｍ)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::TempFolder out;
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + std::string(SAYANAMI_DATA_DIR) + " new " + pipes + c.after +
        "recalc-stations 1 key 3 10 13363 Enter 0 recalc-stations 1 " + c.typed + "save-as " +
        sayanami::testing::Quoted(out.path() / "route.SNM") + " convert " +
        sayanami::testing::Quoted(out.path()) + "/ print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(StationOf(run.out, 2), "5+13.363");
    EXPECT_EQ(StationOf(run.out, c.endRow), c.end);
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    if (c.span) {
      EXPECT_NE(drawing.find(c.span), std::string::npos) << drawing;
    }
    if (c.label) {
      EXPECT_NE(drawing.find(c.label), std::string::npos) << drawing;
    }
  }
}
