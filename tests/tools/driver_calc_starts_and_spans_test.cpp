// 測点計算 and IP間計算 on copies of the NS sample (測点間距離 20) with stations
// typed as a user types them: row 1 the gate valve at No.0 (leg 460), row 2
// a liner (60), row 3 a 直管 of 2 × 5,000, row 4 a cut pipe of 3,250, row 5
// the 45° bend at No.0＋13.950 (its first leg 180), row 9 the hydrant at
// No.1＋11.515 (its first leg 185). A calculation either gives the stations
// the lengths give or says why it cannot, and then changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sample_run.h"

namespace {

using sayanami::testing::RunOnSample;
using sayanami::testing::SampleRun;
using sayanami::testing::TypeStation;

// The tables print-route printed, in order: per table the fields of each
// route row.
using RouteTable = std::vector<std::vector<std::string>>;
std::vector<RouteTable> PrintedRoutes(const std::string& out) {
  std::vector<RouteTable> tables;
  std::istringstream in(out);
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Row\t")) {
      tables.emplace_back();
      inTable = true;
      continue;
    }
    std::vector<std::string> fields;
    std::istringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    if (inTable && fields.size() > 10 && std::isdigit(static_cast<unsigned char>(line[0])))
      tables.back().push_back(fields);
    else
      inTable = false;
  }
  return tables;
}

// Columns of print-route.
constexpr size_t kNo = 1, kPlus = 2, kNoTyped = 3, kPlusTyped = 4, kKind = 8, kName = 11;

double StationOf(const std::vector<std::string>& row) {
  return std::stoi(row[kNo]) * 20 + std::stod(row[kPlus]);
}

// Cases 1 and 2: row 3's typed No.0＋1.5 lies on a pipe the walk from row 1
// goes past (its length counts towards the bend). 測点計算 from row 3 used to
// put the bend at 0＋15.450, counting rows 1 and 2 (520) twice; IP間計算 from
// row 3, with the bend typed at 0＋14, cut the pipe of row 4 to 2,320 and
// left the bend at 0＋14.520, its typed station lost. Both are refused with a
// warning that offers row 1, the station row before it, and change nothing:
// the bend keeps 0＋13.950, or its typed 0＋14 with its marks.
TEST(DriverCalcStarts, AStartOnAPassedOverStationIsRefused) {
  struct Case {
    std::string typed, step, result, calculation, bend;
  } cases[] = {
      {TypeStation(3, 0, "1.5"), "recalc-stations 3", "refused, a passed-over start, boxes 1",
       "測点計算", "5\t0\t13.95\t0\t0\t"},
      {TypeStation(5, 0, "14") + TypeStation(3, 0, "1.5"), "ip-division 3",
       "refused, a passed-over start", "IP間計算", "5\t0\t14\t1\t1\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const SampleRun s =
        RunOnSample("NS形配水本管.SNM", c.typed + "print-route " + c.step + " print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_NE(s.run.out.find(c.step + ": " + c.result + "\n"), std::string::npos) << s.run.out;
    EXPECT_EQ(s.boxes,
              "[入力データ　エラー] No 3 に入力された測点( No.0＋1.500 )は測点計算に"
              "使われないため、ここから" +
                  c.calculation +
                  "はできません。No 1 の測点( No.0＋0.000 )から計算してください。\n");
    const std::vector<RouteTable> routes = PrintedRoutes(s.run.out);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0], routes[1]);
    EXPECT_EQ(s.run.out.find("\n5\t"), s.run.out.find("\n" + c.bend)) << s.run.out;
  }
}

// Case 3 and its kin: spans from the bend at 0＋13.950 (row 5) that IP間計算
// cannot divide. Row 9 typed at 0＋10 lies behind it; at 0＋14.1 the 150 mm
// up to it are less than the fittings in it (the bend's second leg 180, the
// liner 60, the hydrant's first leg 185: 425). From row 1 the span ends on
// row 3's typed 0＋1.5, which 測点計算 goes past. Each time a warning names
// both rows, their stations and what is wrong, and the route stays as it was:
// the end row keeps its typed station and its marks. (Row 9's typed 0＋10
// used to be replaced by 1＋11.515 without a word.)
TEST(DriverCalcSpans, ASpanThatCannotBeDividedChangesNothing) {
  const std::string fromBend = "[IP間計算] No 5 の測点( No.0＋13.950 )から No 9 の測点( No.0＋";
  struct Case {
    std::string typed, step, result, box, endRow;
  } cases[] = {
      {TypeStation(9, 0, "10"), "ip-division 5", "refused, not divided",
       fromBend +
           "10.000 )までの距離が 0 以下のため、IP間計算ができません。測点を確認してください。\n",
       "9\t0\t10\t1\t1\t"},
      {TypeStation(9, 0, "14.1"), "ip-division 5", "refused, not divided",
       fromBend + "14.100 )までの距離( 150 )が間の異形管などの長さ( 425 )より短いため、IP間計算が"
                  "できません。測点を確認してください。\n",
       "9\t0\t14.1\t1\t1\t"},
      {TypeStation(3, 0, "1.5"), "ip-division 1", "refused, a passed-over end",
       "[IP間計算] No 3 に入力された測点( No.0＋1.500 )は測点計算に使われないため、No 1 の測点( "
       "No.0＋0.000 )からのIP間計算ができません。No 3 の測点を確認してください。\n",
       "3\t0\t1.5\t1\t1\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + c.step);
    const SampleRun s =
        RunOnSample("NS形配水本管.SNM", c.typed + "print-route " + c.step + " print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_NE(s.run.out.find(c.step + ": " + c.result + "\n"), std::string::npos) << s.run.out;
    EXPECT_EQ(s.boxes, c.box);
    const std::vector<RouteTable> routes = PrintedRoutes(s.run.out);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0], routes[1]);
    EXPECT_NE(s.run.out.rfind("\n" + c.endRow), std::string::npos) << s.run.out;
  }
}

// 測点計算 from a row inside a stretch walks from the stretch's start row,
// so that every start gives the stretch the same stations, 測点間長 and
// running totals. With the station number 6 typed alone on the PE sample's
// row 27, the walk from row 15 used to count on from row 15's station and
// gave the end row 33 No.2＋19.195 where the walk from row 1 gives
// No.4＋19.195.
TEST(DriverCalcStarts, EveryStartInAStretchGivesItsStations) {
  const struct {
    const char* sample;
    std::string typed;
    int from;
  } cases[] = {
      {"ポリエチレン配水管.SNM", "key 53 1 6 Enter 0 ", 15},
      {"ポリエチレン配水管.SNM", "", 27},
      {"NS形配水本管.SNM", "", 19},
      // A slope from row 1 (D45) to the bend on row 5 (U45): the bend pair
      // was looked for back to the cursor row only, so that from row 5 the
      // stretch lost its slope (row 5 at 0＋13.950 instead of 0＋9.864).
      {"NS形配水本管.SNM", "key 9 8 U45 Enter 0 key 1 8 D45 Enter 0 ", 5},
      {"塩ビ配水管.SNM", "", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " from row " + std::to_string(c.from));
    const SampleRun s =
        RunOnSample(c.sample, c.typed + "recalc-stations 1 print-route " + "recalc-stations " +
                                  std::to_string(c.from) + " print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_EQ(s.boxes, "");
    const std::vector<RouteTable> routes = PrintedRoutes(s.run.out);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0], routes[1]);
  }
}

// An end row at the top of the route (9998 typed on row 1, the cut pipe of
// row 4 taken out) ends no stretch: a walk asked to start there starts at
// the stretch after it, row 2, at its typed plus 32.874 (No.1＋12.874); the
// bend, now row 4, 60 + 2 × 5,000 + 180 = 10,240 further: 43.114, No.2＋
// 3.114. Walked from row 1 (測点計算 there, or the 総延長 recalculation),
// row 2 lost its number and the bend stood 10.240 from station 0, with a
// warning that the typed station was not used.
TEST(DriverCalcStarts, AWalkFromAnEndRowAtTheTopStartsAtTheStretchAfterIt) {
  const std::string route = "key 3 2 32.874 Enter 0 delete-row 4 key 1 1 9998 Enter 0 ";
  for (const char* steps :
       {"recalc-stations 2 recalc-stations 1", "recalc-stations 2 total-length 0"}) {
    SCOPED_TRACE(steps);
    const SampleRun s = RunOnSample("NS形配水本管.SNM", route + steps + " print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    // (Typing 9998 on row 1 warns that the row's data goes.)
    EXPECT_EQ(s.boxes.find("使われません"), std::string::npos) << s.boxes;
    const std::vector<RouteTable> routes = PrintedRoutes(s.run.out);
    ASSERT_EQ(routes.size(), 1u);
    ASSERT_GT(routes[0].size(), 4u);
    EXPECT_EQ(routes[0][1][kNo] + "+" + routes[0][1][kPlus], "1+12.874");
    EXPECT_EQ(routes[0][3][kNo] + "+" + routes[0][3][kPlus], "2+3.114");
  }
}

// A division whose pipes would not reach the station it divides to is taken
// back with a warning, and the route stays as it was:
// - PVC sample, row 1 typed at 0＋14: the 1,050 up to the 45° bend at
//   0＋15.050 less its leg leave less than a pipe, so the division took out
//   the pipe row, and the typed station with it; the bend came to 0＋1.050.
// - NS sample, row 39 an existing pipe typed at 3＋10.71 after the valve:
//   the row the division opens after it (75) is longer than the cut pipe
//   left (45), which came out at -30 mm.
TEST(DriverCalcSpans, ADivisionThatWouldMissItsEndStationChangesNothing) {
  const struct {
    const char* sample;
    std::string typed;
    int from;
    std::string box;
  } cases[] = {
      {"塩ビ配水管.SNM", "key 1 2 14 Enter 0 ", 1,
       "[IP間計算] No 1 の測点( No.0＋14.000 )から No 3 の測点( No.0＋15.050 )までに管を割り付けると"
       " No 3 が No.0＋1.050 になり、測点と合わないため、IP間計算ができません。"
       "間の管と異形管の長さを確認してください。\n"},
      {"NS形配水本管.SNM", "key 77 3 X Enter 0 " + TypeStation(39, 3, "10.71"), 39,
       "[IP間計算] No 39 の測点( No.3＋10.710 )から No 41 の測点( No.3＋18.905 )までの距離( 8,195 )"
       "が間の異形管などの長さ( 8,225 )より短いため、IP間計算ができません。測点を確認してください。"
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    const SampleRun s = RunOnSample(
        c.sample, c.typed + "print-route ip-division " + std::to_string(c.from) + " print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_NE(s.run.out.find("refused, not divided\n"), std::string::npos) << s.run.out;
    EXPECT_NE(s.boxes.find(c.box), std::string::npos) << s.boxes;
    const std::vector<RouteTable> routes = PrintedRoutes(s.run.out);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0], routes[1]);
  }
}

// IP間計算 from every station row of the three samples, its end station
// typed 3.333 m further or 1.1115 m nearer (a fraction of a millimetre the
// division rounds away): the division fits the pipes to the two stations,
// and the end row comes back at its typed station to half a millimetre.
// This holds where the division opens polyethylene sockets beside the cut
// pipe (their 170 or 140 come off it, or the span would end that much past
// its station) and where the end row carries a typed station distance (the
// 22½° bend of the NS sample: its station stays typed, or the calculation
// would put it by the distance instead).
TEST(DriverCalcSpans, TheDivisionKeepsTheEndStation) {
  double largest = 0;
  int divisions = 0;
  for (const std::string name : {"NS形配水本管.SNM", "ポリエチレン配水管.SNM", "塩ビ配水管.SNM"}) {
    SCOPED_TRACE(name);
    const SampleRun first = RunOnSample(name, "recalc-stations 1 print-route");
    const RouteTable base = PrintedRoutes(first.run.out).at(0);
    auto carries = [&](size_t i) {
      const auto& f = base[i];
      return f[kNo] != "0" || f[kPlus] != "0" || f[kNoTyped] != "0";
    };
    // Per span: the start row, the end row, the end station typed.
    struct Span {
      size_t start, end;
      int no;
      std::string plus;
      double station;
    };
    std::vector<Span> spans;
    std::string steps;
    for (size_t i = 0; i + 1 < base.size(); ++i) {
      if (!carries(i) || base[i][kKind].empty()) continue;
      size_t e = i + 1;
      while (e + 1 < base.size() && !carries(e) && !base[e][kKind].empty()) ++e;
      if (base[e][kKind].empty()) continue;
      for (const double delta : {3.333, -1.1115}) {
        const double station = std::round((StationOf(base[e]) + delta) * 10000) / 10000;
        const int no = static_cast<int>(station / 20);
        std::ostringstream plus;
        plus << std::round((station - no * 20) * 10000) / 10000;
        // Each span on the document as opened; the one before is not saved.
        if (!spans.empty()) steps += "answers N open DOC ";
        spans.push_back({i + 1, e + 1, no, plus.str(), station});
        steps += "recalc-stations 1 " + TypeStation(static_cast<int>(e + 1), no, plus.str()) +
                 "ip-division " + std::to_string(i + 1) + " print-route ";
      }
    }
    const SampleRun s = RunOnSample(name, steps);
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    const std::vector<RouteTable> after = PrintedRoutes(s.run.out);
    ASSERT_EQ(after.size(), spans.size());
    for (size_t k = 0; k < spans.size(); ++k) {
      const Span& span = spans[k];
      SCOPED_TRACE(std::to_string(span.start) + " to " + std::to_string(span.end) + " at " +
                   span.plus);
      // The division opened and closed rows in the span only: the end row
      // moved by the change of the row count.
      const size_t end = span.end - 1 + after[k].size() - base.size();
      ASSERT_LT(end, after[k].size());
      EXPECT_EQ(after[k][end][kName], base[span.end - 1][kName]);
      const double difference = std::fabs(StationOf(after[k][end]) - span.station);
      EXPECT_LE(difference, 0.0005 + 1e-9);
      largest = std::max(largest, difference);
      ++divisions;
    }
  }
  EXPECT_GT(divisions, 30);
  std::cout << divisions << " divisions, largest difference of the end station: " << largest
            << " m\n";
}

}  // namespace
