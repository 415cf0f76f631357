// Vertical slopes (a 曲点 of U or D with its angle) on copies of the samples
// (測点間距離 20). A slope that no later row of its stretch closes takes no
// part in the calculation: every station, 管芯長 and 測点間長 is what it is
// without it, the bend point stays as typed, and the calculation names it
// once. A slope that is closed, and a plane bend left open, count as before.
//
// PVC sample: row 3 its 45° bend at No.0＋15.050 (180 | 180), rows 4 and 5
// 4 × 4,000 and 1,210, row 6 a hydrant (185 | 185) with 管芯長 17,575, rows 7
// and 8 3 × 4,000 and 2,560, row 9 its 22° bend (160 | 160) with 管芯長
// 14,905, row 12 a tee, row 15 the reducer. Row 16 (2 × 4,000) carries
// No.3＋13.605, 15,790 from the tee; rows 17 (乙切管 2,210) and 18 (帽 160)
// count their 管芯長 from row 16 (8,000, then 10,210), and the end, row 19,
// stands 8,000 + 2,210 + 160 = 10,370 further, at No.4＋3.975.
// NS sample: row 5 its 45° bend, row 25 the 90° bend at No.5＋1.235, row 33
// the liner after the reducer 18,625 from the bend at No.5＋19.860, whose
// own 45 starts the 管芯長 of row 34; the end, row 37, stands 45 + 3 × 4,000
// + 1,650 + 100 = 13,795 further, at No.6＋13.655.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sample_run.h"

namespace {
namespace open_slopes {

using sayanami::testing::PrintedRouteRow;
using sayanami::testing::RunOnSample;
using sayanami::testing::SampleRun;

constexpr char kPvc[] = "塩ビ配水管.SNM";
constexpr char kNs[] = "NS形配水本管.SNM";
constexpr char kPe[] = "ポリエチレン配水管.SNM";

// What print-route shows of a row: station "No+Plus", 測点間長 (StationLen1)
// and 管芯長 (CentreLen1).
struct RowValues {
  int row;
  std::string station;
  std::string stationLen;
  std::string centreLen;
};

std::string ValuesOf(const std::string& out, int row) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  if (f.size() < 26) return "(no row " + std::to_string(row) + ")";
  return f[1] + "+" + f[2] + " | " + f[18] + " | " + f[25];
}

std::string BendPointOf(const std::string& out, int row) {
  const std::vector<std::string> f = PrintedRouteRow(out, row);
  return f.size() > 24 ? f[24] : "(no row)";
}

std::string NotClosed(const std::string& row, const std::string& code, const std::string& closing) {
  return "[入力データ　エラー] No " + row + " の曲点( " + code + " )の縦断曲りを閉じる曲点( " +
         closing +
         " )が区間の後ろの行にないため、この曲点は測点計算に使われません、確認してください。\n";
}

// A slope bend point whose closing one stands further on, with another
// slope bend point before it that took its place.
std::string Crossed(const std::string& row, const std::string& code, const std::string& closing,
                    const std::string& between, const std::string& betweenCode) {
  return "[入力データ　エラー] No " + row + " の曲点( " + code + " )の縦断曲りは、閉じる曲点( " +
         closing + " )との間の No " + between + " に曲点( " + betweenCode +
         " )があるため組にならず、この曲点は測点計算に使われません、確認してください。\n";
}

// The rows after the reducer as the samples have them.
const std::vector<RowValues> kPvcEnd = {{16, "3+13.605", "15790", "15790"},
                                        {17, "0+0", "0", "8000"},
                                        {18, "0+0", "0", "10210"},
                                        {19, "4+3.975", "10370", "10370"}};
const std::vector<RowValues> kNsEnd = {
    {33, "5+19.86", "18625", "18625"}, {34, "0+0", "0", "45"}, {37, "6+13.655", "13795", "13795"}};

struct SlopeCase {
  const char* what;
  const char* sample;
  std::string steps;
  // The row typed on and the bend point it keeps.
  int bendRow;
  std::string bendPoint;
  std::vector<RowValues> rows;
  std::string boxes;
};

// The case's steps on its sample: the bend point stays as typed, the rows
// show their values and the boxes shown are the case's.
void ExpectSlopeCase(const SlopeCase& c) {
  SCOPED_TRACE(c.what);
  const SampleRun s = RunOnSample(c.sample, c.steps + " print-route");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
  EXPECT_EQ(BendPointOf(s.run.out, c.bendRow), c.bendPoint);
  for (const RowValues& v : c.rows)
    EXPECT_EQ(ValuesOf(s.run.out, v.row), v.station + " | " + v.stationLen + " | " + v.centreLen)
        << "row " << v.row;
  EXPECT_EQ(s.boxes, c.boxes);
}

TEST(DriverOpenSlopes, ASlopeNoRowClosesChangesNothingAndIsNamed) {
  const SlopeCase cases[] = {
      {"D45 on the PVC 45° bend", kPvc, "key 5 8 D45 Enter 0 recalc-stations 1", 3, "D45", kPvcEnd,
       NotClosed("3", "D45", "U45")},
      {"U45 on it", kPvc, "key 5 8 U45 Enter 0 recalc-stations 1", 3, "U45", kPvcEnd,
       NotClosed("3", "U45", "D45")},
      {"D22 on the PVC 22° bend", kPvc, "key 17 8 D22 Enter 0 recalc-stations 1", 9, "D22", kPvcEnd,
       NotClosed("9", "D22", "U22")},
      {"D45 on the NS 45° bend", kNs, "key 9 8 D45 Enter 0 recalc-stations 1", 5, "D45", kNsEnd,
       NotClosed("5", "D45", "U45")},
      // IP間計算 from the tee to row 16 divides as the route has it, and the
      // calculation after it meets the slope.
      {"IP間計算 after D45 on the PVC 45° bend", kPvc, "key 5 8 D45 Enter 0 ip-division 12", 3,
       "D45", kPvcEnd, NotClosed("3", "D45", "U45")},
      // A stretch whose first station a row without a pipe kind holds (No.6
      // typed on row 1), an NS φ75 22° bend (135 | 135) on row 2 under U45,
      // 測点計算 from the bend: the walk starts at row 1, the bend stands
      // at its point, No.6＋0.135, the end 135 on, and the slope is named
      // all the same (it was not, the calculation starting at row 1).
      {"U45 after a row that holds the stretch's first station",
       kPvc,
       "new key 1 1 6 Enter 0 key 3 3 NS Enter 0 key 3 4 75 Enter 0 key 3 5 U22 Enter 0 "
       "key 3 8 U45 Enter 0 recalc-stations 2",
       2,
       "U45",
       {{2, "6+0.135", "135", "135"}, {3, "6+0.27", "135", "135"}},
       "[新規入力] データ入力を終了しますか？ ( はい = 終了 )\n" + NotClosed("2", "U45", "D45")},
      // A plane bend opened and not closed changes nothing either.
      {"S45 on the PVC 45° bend", kPvc, "key 5 8 S45 Enter 0 recalc-stations 1", 3, "S45", kPvcEnd,
       ""},
      // Closed by U45 on the 22° bend: the slope of the rows between, 180 +
      // 4 × 4,000 + 1,210 + 185 + 185 + 3 × 4,000 + 2,560 + 160 = 32,480 at
      // 45°, projects to 22,967, shared out by 管芯長: the hydrant gets
      // 17,575 × 22,967 / 32,480 = 12,427 (No.1＋7.477), the bend the
      // 10,540 left (No.1＋18.017).
      {"D45 closed by U45 on the 22° bend",
       kPvc,
       "key 5 8 D45 Enter 0 key 17 8 U45 Enter 0 recalc-stations 1",
       9,
       "U45",
       {{6, "1+7.477", "12427", "17575"}, {9, "1+18.017", "10540", "14905"}},
       ""},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

// One rule pairs the slope bend points for every calculation: taken in
// row order, one opens a slope and the next closes it when it is the other
// letter with the same angle, however many rows lie between; a plane code
// changes nothing; a bend point no pair takes is named.
TEST(DriverOpenSlopes, EveryCalculationPairsTheSameBendPoints) {
  const SlopeCase cases[] = {
      // PE: U45 on the 45° bend of row 6, D45 on the 90° bend of row 18, 12
      // rows apart. The pipe between the bend points is 165 + 47,960 + 220
      // = 48,345 (the 管芯長 of rows 9, 15 and 18: 20,510 + 17,305 +
      // 10,530); at 45° its plan length is 34,185. Shared by 管芯長: the
      // hydrant 20,510 × 34,185 / 48,345 = 14,503 (No.0＋18.325 → No.1＋
      // 12.828), the tee 17,305 × 34,185 / 48,345 = 12,236 (No.2＋5.064),
      // the bend the 7,446 left (No.2＋12.51); every later station 48,345 −
      // 34,185 = 14,160 earlier: the end No.4＋19.195 → No.4＋5.035.
      {"a slope twelve rows long",
       kPe,
       "key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 recalc-stations 1",
       18,
       "D45",
       {{9, "1+12.828", "14503", "20510"},
        {15, "2+5.064", "12236", "17305"},
        {18, "2+12.51", "7446", "10530"},
        {33, "4+5.035", "8205", "8205"}},
       ""},
      // PE with "-45" typed over the socket after the reducer (row 24): a
      // reversed 45° bend (140 | 140), which D45 turns forward. Before the
      // slope the reducer (row 23) stands at No.4＋0.54, 13,870 from the
      // 90° bend, and row 24 140 further, at No.4＋0.68, on the second line
      // of its 測点間長. U45 on row 6 and D45 on row 24: the pipe between is
      // 20,510 + 17,305 + 10,530 + 13,870 + 140 = 62,355, at 45° 44,091.6 →
      // 44,092. Each share the difference of two rounded projections: the
      // hydrant 14,503 (No.1＋12.828), the tee 37,815 → 26,739.2 → 26,739,
      // 12,236 (No.2＋5.064), the 90° bend 48,345 → 34,185.1 → 34,185,
      // 7,446 (No.2＋12.51); the reducer's end, 62,215 along the slope,
      // 43,992.6 → 43,993 (No.3＋2.318), 9,808 on the bend's first line,
      // and its leg the 99 left on the second (No.3＋2.417), as the bend
      // shows 13,870 and 140 without the slope; every later station 62,355
      // − 44,092 = 18,263 earlier: the air valve No.4＋11.13 → No.3＋12.867.
      {"a slope over a reducer, closed on the row after it",
       kPe,
       "key 47 5 -45 Enter 0 recalc-stations 1 key 11 8 U45 Enter 0 key 47 8 D45 Enter 0 "
       "recalc-stations 1",
       24,
       "D45",
       {{9, "1+12.828", "14503", "20510"},
        {15, "2+5.064", "12236", "17305"},
        {18, "2+12.51", "7446", "10530"},
        {23, "3+2.318", "0", "13680"},
        {24, "3+2.417", "9808", "13870"},
        {27, "3+12.867", "10450", "10450"}},
       ""},
      // The same with ＋測点 15.958 typed on the opening bend, 2.367 before
      // its No.0＋18.325: every station 2.367 earlier, the bend at
      // No.3＋0.050 and the reducer, 99 before it, in the interval before:
      // No.2＋19.951.
      {"a slope over a reducer that stands in the interval before the bend",
       kPe,
       "key 47 5 -45 Enter 0 recalc-stations 1 key 11 8 U45 Enter 0 key 47 8 D45 Enter 0 "
       "key 11 2 15.958 Enter 0 recalc-stations 1",
       24,
       "D45",
       {{9, "1+10.461", "14503", "20510"},
        {23, "2+19.951", "0", "13680"},
        {24, "3+0.05", "9808", "13870"},
        {27, "3+10.5", "10450", "10450"}},
       ""},
      // PVC: S45 on row 1 before U45 on the 45° bend (row 3) and D45 on the
      // 22° bend (row 9): the slope as without the S45 (the case of
      // ASlopeNoRowClosesChangesNothingAndIsNamed, shorter by 32,480 −
      // 22,967 = 9,513): the bend No.1＋18.017, row 16 No.3＋13.605 − 9.513
      // = No.3＋4.092, rows 17 and 18 count from row 16 (8,000, 10,210), the
      // end 10,370 further at No.3＋14.462.
      {"a plane code before the slope",
       kPvc,
       "key 1 8 S45 Enter 0 key 5 8 U45 Enter 0 key 17 8 D45 Enter 0 recalc-stations 1",
       1,
       "S45",
       {{9, "1+18.017", "10540", "14905"},
        {16, "3+4.092", "15790", "15790"},
        {17, "0+0", "0", "8000"},
        {19, "3+14.462", "10370", "10370"}},
       ""},
      // NS: S45 on row 1, U45 on the 45° bend (row 5), D45 on the 22° bend
      // (row 12), whose 測点間長 15,400 is typed: it keeps it, and the
      // hydrant between stands at its projection, 17,565 × cos 45° =
      // 12,420 after No.0＋13.95 (No.1＋6.37), row 12 15,400 further
      // (No.2＋1.77); every later station 17,565 − 12,420 = 5,145 earlier:
      // the liner after the reducer No.5＋14.715, the end No.6＋8.51.
      {"a plane code before a slope closed on a typed distance",
       kNs,
       "key 1 8 S45 Enter 0 key 9 8 U45 Enter 0 key 23 8 D45 Enter 0 recalc-stations 1",
       12,
       "D45",
       {{9, "1+6.37", "12420", "17565"},
        {12, "2+1.77", "15400", "15395"},
        {33, "5+14.715", "18625", "18625"},
        {37, "6+8.51", "13795", "13795"}},
       ""},
      // PVC with row 4 (4 × 4,000) deleted: D45 on the 45° bend (row 3),
      // U45 on the 22° bend (now row 8), the hydrant (row 5) 1,575 after
      // the bend. The pipe between the bend points is 180 + 1,210 + 185 +
      // 185 + 3 × 4,000 + 2,560 + 160 = 16,480, at 45° 11,653; the hydrant
      // takes 1,575 × 11,653 / 16,480 = 1,114 (No.0＋16.164) and the bend
      // the 10,539 left, though its 管芯長 14,905 is longer than the whole
      // (No.0＋15.05 + 11.653 = No.1＋6.703, not 11.653 further on).
      {"a station row near the opening bend",
       kPvc,
       "delete-row 4 key 5 8 D45 Enter 0 key 15 8 U45 Enter 0 recalc-stations 1",
       8,
       "U45",
       {{5, "0+16.164", "1114", "1575"}, {8, "1+6.703", "10539", "14905"}},
       ""},
      // PVC: D45 on row 1 and on row 3, U45 on row 9: the nearer D45 pairs
      // (the values of the closed case of ASlopeNoRowClosesChangesNothing-
      // AndIsNamed); the D45 of row 1 is named, with the D45 of row 3 that
      // stands between it and the U45 of row 9.
      {"two opening bend points",
       kPvc,
       "key 1 8 D45 Enter 0 key 5 8 D45 Enter 0 key 17 8 U45 Enter 0 recalc-stations 1",
       1,
       "D45",
       {{6, "1+7.477", "12427", "17575"}, {9, "1+18.017", "10540", "14905"}},
       Crossed("1", "D45", "U45", "3", "D45")},
      // NS: D45 on the 45° bend (row 5), D22 on the 22° bend (row 12), U45 on
      // the 90° bend (row 25): crossing slopes, none pairs, nothing moves.
      // The D45 of row 5 has its U45 further on, on row 25, but the D22 of
      // row 12 between them took its place: the warning names it (it used
      // to say that no later row held U45). The D22 and the U45 have no
      // closing bend point after them.
      {"crossing slopes", kNs,
       "key 9 8 D45 Enter 0 key 23 8 D22 Enter 0 key 49 8 U45 Enter 0 recalc-stations 1", 25, "U45",
       kNsEnd,
       Crossed("5", "D45", "U45", "12", "D22") + NotClosed("12", "D22", "U22") +
           NotClosed("25", "U45", "D45")},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

// A tee between the bends typed without one of its legs is a station row in
// the slope as it is without one (No.3＋10.290 without its second leg): it
// stands at its projection, and the next share counts from it. NS: U45 on
// the 22° bend of row 12 (No.2＋6.915, its 測点間長 typed), D45 on the 90°
// bend of row 25; the tee of row 19 (185 | 185) is 23,375 from row 12, the
// air valve of row 22 20,245 from the tee. Without one leg of the tee every
// station after it is 185 nearer: row 25 at No.5＋1.05, so the pipe between
// the bend points is 101,050 − 46,915 = 54,135, at 22.5° (the opening
// fitting's angle) 50,014.2 → 50,014. The tee: 23,375 × cos 22.5° =
// 21,595.7 → 21,596 (No.3＋8.511); the valve (23,375 + 20,245) × cos 22.5°
// = 40,299.6 → 40,300, a share of 18,704 (No.4＋7.215); the bend the 9,714
// left (No.4＋16.929), and the end 54,135 − 50,014 = 4,121 before its
// No.6＋13.47, at No.6＋9.349. Without the first leg instead, the tee is
// 23,190 from row 12: 21,424.8 → 21,425 (No.3＋8.340), the valve 20,430
// from it, a share of 18,875, the same sum and the same later stations.
TEST(DriverOpenSlopes, ATeeWithoutOneLegInsideASlopeKeepsItsStation) {
  const std::string slope = " key 23 8 U45 Enter 0 key 49 8 D45 Enter 0 recalc-stations 1";
  const SlopeCase cases[] = {
      {"the tee without its second leg",
       kNs,
       "key 38 6 0 Enter 0" + slope,
       25,
       "D45",
       {{19, "3+8.511", "21596", "23375"},
        {22, "4+7.215", "18704", "20245"},
        {25, "4+16.929", "9714", "10515"},
        {37, "6+9.349", "13795", "13795"}},
       ""},
      {"the tee without its first leg",
       kNs,
       "key 37 6 0 Enter 0" + slope,
       25,
       "D45",
       {{19, "3+8.34", "21425", "23190"},
        {22, "4+7.215", "18875", "20430"},
        {25, "4+16.929", "9714", "10515"},
        {37, "6+9.349", "13795", "13795"}},
       ""},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

// NS with 6,000 pipes on row 7 (30,000 m where the sample has 3 × 5,000):
// every station from the hydrant (row 9) on stands 5,997 × 5,000 mm =
// 29,985 m = 1,499 intervals + 5 m further than the sample's. U45 on the
// 22° bend of row 12 (No.2＋6.915 → No.1501＋11.915, its 測点間長 typed)
// and D45 on the 90° bend of row 25 (No.5＋1.235 → No.1504＋6.235): the pipe
// between is 54,320, at 22.5° (the opening fitting's angle) 50,185. Shared
// by 管芯長: the tee 23,375 × 50,185 / 54,320 = 21,596 (No.1502＋13.511),
// the air valve 20,430 × 50,185 / 54,320 = 18,875 (No.1503＋12.386), the
// bend the 9,714 left (No.1504＋2.1); the end 54,320 − 50,185 = 4,135
// before No.1505＋18.655, at No.1505＋14.52. U45 typed on the 45° bend of
// row 5 after that: the next slope code, row 12's U45, has the same
// letter, so row 5's is left over and named with the U45 between, and no
// station moves; nor
// does the count or the long pipe between row 5 and the slope.
TEST(DriverOpenSlopes, ALeftOverCodeBeforeALongPipeMovesNoStation) {
  const std::string pipes = "key 13 6 6000 Enter 0 ";
  const std::string slope = "key 23 8 U45 Enter 0 key 49 8 D45 Enter 0 recalc-stations 1";
  const std::vector<RowValues> sloped = {
      {9, "1500+16.515", "30002565", "30002565"}, {12, "1501+11.915", "15400", "15395"},
      {19, "1502+13.511", "21596", "23375"},      {22, "1503+12.386", "18875", "20430"},
      {25, "1504+2.1", "9714", "10515"},          {37, "1505+14.52", "13795", "13795"}};
  const SlopeCase cases[] = {
      {"no slope",
       kNs,
       pipes + "recalc-stations 1",
       5,
       "",
       {{9, "1500+16.515", "30002565", "30002565"},
        {12, "1501+11.915", "15400", "15395"},
        {25, "1504+6.235", "10515", "10515"},
        {37, "1505+18.655", "13795", "13795"}},
       ""},
      {"the slope", kNs, pipes + slope, 25, "D45", sloped, ""},
      {"U45 left over on row 5", kNs, pipes + slope + " key 9 8 U45 Enter 0 recalc-stations 1", 5,
       "U45", sloped, Crossed("5", "U45", "D45", "12", "U45")},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

// PE with "90" typed over the socket after the reducer (row 24): a 90° bend
// (180 | 180) that shows 13,870 from the 90° bend of row 18 to the reducer
// and 180 from the reducer to itself on the second line of its 測点間長.
// The reducer stands at No.4＋0.54, the bend at No.4＋0.72 and the air valve
// its 管芯長 10,490 (180 + 2 × 5,000 + 140 + 170) further: No.4＋11.21, the
// second line counted once. With U45 on row 6 and D45 on the bend: the pipe
// between is 20,510 + 17,305 + 10,530 + 13,870 + 180 = 62,395, at 45°
// 44,119.9 → 44,120; the hydrant, the tee and row 18 take 14,503, 12,236
// and 7,446 as above (No.1＋12.828, No.2＋5.064, No.2＋12.51); the size
// change at the reducer's end, 62,215 along the slope, 43,992.6 → 43,993
// (No.3＋2.318), 9,808 on the bend's first line; its leg the 127 left on the
// second (No.3＋2.445); and the air valve stands 10,490 further, at
// No.3＋12.935, the second line counted once.
TEST(DriverOpenSlopes, TheRowAfterABendAfterAReducerCountsItsSecondLineOnce) {
  const SlopeCase cases[] = {
      {"no slope",
       kPe,
       "key 47 5 90 Enter 0 recalc-stations 1",
       24,
       "",
       {{23, "4+0.54", "0", "13680"},
        {24, "4+0.72", "13870", "13870"},
        {27, "4+11.21", "10490", "10490"}},
       ""},
      {"a slope closed on the bend",
       kPe,
       "key 48 5 -90 Enter 0 recalc-stations 1 key 11 8 U45 Enter 0 key 47 8 D45 Enter 0 "
       "recalc-stations 1",
       24,
       "D45",
       {{9, "1+12.828", "14503", "20510"},
        {15, "2+5.064", "12236", "17305"},
        {18, "2+12.51", "7446", "10530"},
        {23, "3+2.318", "0", "13680"},
        {24, "3+2.445", "9808", "13870"},
        {27, "3+12.935", "10490", "10490"}},
       ""},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

// The drawing flags the stations the slope gives (PE, the slope twelve rows
// long), and keeps the NS reducer's 口径変更 flag after a plane code.
TEST(DriverOpenSlopes, TheDrawingFlagsTheStationsOfTheSlope) {
  const SampleRun pe =
      RunOnSample(kPe, "key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 recalc-stations 1 convert OUT");
  ASSERT_EQ(pe.run.exitCode, 0) << pe.run.out;
  for (const char* flag : {"No.1＋12.828", "No.2＋5.064", "No.2＋12.51", "No.4＋5.035"})
    EXPECT_NE(pe.drawing.find(std::string("\"") + flag + "\r\n"), std::string::npos) << flag;
  const SampleRun ns = RunOnSample(kNs,
                                   "key 1 8 S45 Enter 0 key 9 8 U45 Enter 0 key 23 8 D45 Enter 0 "
                                   "recalc-stations 1 convert OUT");
  ASSERT_EQ(ns.run.exitCode, 0) << ns.run.out;
  EXPECT_NE(ns.drawing.find("\"口径変更\r\n"), std::string::npos);
  // The slope closes on row 12's typed 測点間長: the stations after it stand
  // 5,145 earlier (DriverClosedSlopes).
  EXPECT_NE(ns.drawing.find("\"No.5＋14.715\r\n"), std::string::npos);
}

// The drawing keeps the flag of the NS reducer's station.
TEST(DriverOpenSlopes, TheDrawingKeepsTheStationAfterTheReducer) {
  const SampleRun s = RunOnSample(kNs, "key 9 8 D45 Enter 0 recalc-stations 1 convert OUT");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
  EXPECT_NE(s.drawing.find("\"No.5＋19.86\r\n"), std::string::npos);
  EXPECT_NE(s.drawing.find("\"No.6＋13.655\r\n"), std::string::npos);
}

// NS with the gate valve of row 38 (the second stretch's first row, typed
// No.3＋10.29) an E-kind one, VE (0 | 420): the liner of row 39 counts its
// 管芯長 420 from the valve's start, No.3＋10.71; the 45° bend of row 41
// (150 | 150) 45 + 2 × 4,000 + 150 = 8,195 further, No.3＋18.905; the end,
// row 46, 150 + 45 + 2 × 4,000 + 2,730 + 100 = 11,025 further, No.4＋9.93.
// A plane code on the valve that no pair takes ("S45" with no "O45" after
// it, "O45" with no "S45" before it) changes nothing: the liner kept its 420
// as without it, where it once lost it to the valve's code and every later
// station stood 420 earlier. Closed by "O45" on row 41, the plane bend runs
// from the valve's start: (420 + 45 + 8,000 + 150) × sin 45° / sin 90° =
// 6,091.7, so 6,092 (No.3＋16.382), the end 11,025 further (No.4＋7.407).
// With the slope D45 on row 41 / U45 on the 5° bend of row 42 (125 | 125):
// 150 + 125 = 275 at 45° projects to 194 (No.3＋19.099), the end 125 + 45 +
// 2 × 4,000 + 2,730 + 100 = 11,000 further (No.4＋10.099); S45 on the valve
// changes none of it.
TEST(DriverOpenSlopes, APlaneCodeNoPairTakesOnAStretchsFirstValveLosesNoLength) {
  const std::string valve = "key 75 5 VE Enter 0 ";
  const std::string slope = "key 83 5 -5 Enter 0 key 81 8 D45 Enter 0 key 83 8 U45 Enter 0 ";
  const std::string calc = "recalc-stations 38";
  const std::vector<RowValues> plain = {{39, "3+10.71", "420", "420"},
                                        {41, "3+18.905", "8195", "8195"},
                                        {46, "4+9.93", "11025", "11025"}};
  const std::vector<RowValues> sloped = {{39, "3+10.71", "420", "420"},
                                         {41, "3+18.905", "8195", "8195"},
                                         {42, "3+19.099", "194", "275"},
                                         {47, "4+10.099", "11000", "11000"}};
  const SlopeCase cases[] = {
      {"no code", kNs, valve + calc, 38, "", plain, ""},
      {"S45 on the valve", kNs, valve + "key 75 8 S45 Enter 0 " + calc, 38, "S45", plain, ""},
      {"O45 on the valve", kNs, valve + "key 75 8 O45 Enter 0 " + calc, 38, "O45", plain, ""},
      {"S45 on the valve closed by O45 on row 41",
       kNs,
       valve + "key 75 8 S45 Enter 0 key 81 8 O45 Enter 0 " + calc,
       38,
       "S45",
       {{41, "3+16.382", "6092", "8195"}, {46, "4+7.407", "11025", "11025"}},
       ""},
      {"the slope", kNs, valve + slope + calc, 41, "D45", sloped, ""},
      {"the slope and S45 on the valve", kNs, valve + slope + "key 75 8 S45 Enter 0 " + calc, 38,
       "S45", sloped, ""},
  };
  for (const SlopeCase& c : cases) ExpectSlopeCase(c);
}

}  // namespace open_slopes
}  // namespace
