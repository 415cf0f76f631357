// Every station is the stretch's first station plus the lengths of the rows
// between, for flanged special valves, flexible pipes, gate valves with a
// front, side or back code and existing pipes: new routes typed row by row,
// the first row typed No.0＋0, 測点計算 from row 1. φ150 throughout; by hand
// from the bundled catalogue: flange pipe 4,000, NS pipe 5,000, Z pipe 5,000,
// liner R 60, VN 460, GV 420, CV 210, M 425, ST 400, FA 245, FJ and NEJUU
// 780, the NS 45° bend's legs 180.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::Quoted;

// One typed row: its route row, 管種, 名称, the two lines of 長さ and 曲点
// ("" leaves a cell untyped) and its diameter.
struct TypedRow {
  int32_t row;
  const char* kind;
  const char* code;
  const char* length1;
  const char* length2;
  const char* bend;
  const char* size = "150";
};

std::string DistanceKey(int32_t line, int32_t col, const std::string& text) {
  return " key " + std::to_string(line) + " " + std::to_string(col) + " " + text + " Enter 0";
}

// The key steps that type the rows, the first row's station typed No.0＋0.
std::string TypeRows(const std::vector<TypedRow>& rows) {
  std::string keys;
  for (const TypedRow& r : rows) {
    const int32_t line = 2 * r.row - 1;
    keys += DistanceKey(line, 3, r.kind) + DistanceKey(line, 4, r.size);
    if (*r.code != 0) keys += DistanceKey(line, 5, r.code);
    if (*r.length1 != 0) keys += DistanceKey(line, 6, r.length1);
    if (*r.length2 != 0) keys += DistanceKey(line + 1, 6, r.length2);
    if (*r.bend != 0) keys += DistanceKey(line, 8, r.bend);
    if (r.row == 1) keys += DistanceKey(1, 1, "0") + DistanceKey(1, 2, "0");
  }
  return keys;
}

// The columns print-route printed for each row of its last table, by
// column name; index 0 is row 1.
struct RouteRows {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
  std::string At(int32_t row, const std::string& column) const {
    for (size_t c = 0; c < names.size(); ++c)
      if (names[c] == column && static_cast<size_t>(row - 1) < rows.size() &&
          c < rows[row - 1].size())
        return rows[row - 1][c];
    return "?";
  }
  // "No+plus" of a row.
  std::string Station(int32_t row) const {
    return At(row, "StationNo") + "+" + At(row, "PlusStation");
  }
  int32_t Count() const { return static_cast<int32_t>(rows.size()); }
};

RouteRows ParseRoute(const std::string& out) {
  RouteRows route;
  std::istringstream in(out);
  auto split = [](const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string f; std::getline(cells, f, '\t');) fields.push_back(f);
    return fields;
  };
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Row\t")) {
      table = true;
      route = RouteRows{split(line), {}};
      continue;
    }
    if (table) route.rows.push_back(split(line));
  }
  return route;
}

// The station texts of the drawing's flag labels named `label`, in the
// order drawn: the text line after each label line.
std::vector<std::string> FlagStations(const std::string& drawing, const std::string& label) {
  std::vector<std::string> stations;
  const std::string named = "\"" + label + "\r\n";
  for (size_t at = drawing.find(named); at != std::string::npos;
       at = drawing.find(named, at + named.size())) {
    const size_t open = drawing.find('"', at + named.size());
    if (open == std::string::npos) break;
    const size_t close = drawing.find("\r\n", open);
    stations.push_back(drawing.substr(open + 1, close - open - 1));
  }
  return stations;
}

// setup: steps before the rows are typed (another catalogue).
RouteRows TypeAndCalculate(const std::vector<TypedRow>& rows, const std::string& after = "",
                           const std::string& before = "", const std::string& setup = "") {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new" +
                                                setup + TypeRows(rows) + before +
                                                " recalc-stations 1" + after + " print-route");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return ParseRoute(run.out);
}

struct EndCase {
  const char* what;
  std::vector<TypedRow> rows;
  int32_t endRow;
  const char* endStation;
  const char* before = "";  // steps before 測点計算 (a setting)
};

// Case 1: a flanged special valve of kind Z between flange pipes (1 × 4,000
// before, 2 × 4,000 after) counts everything before it: 4,000 + the valve's
// length + 8,000. Two water meters between three pipes of 4,000:
// 3 × 4,000 + 2 × 425 = 12,850.
TEST(DriverStationDistances, AFlangedSpecialValveKeepsTheLengthBeforeIt) {
  auto valve = [](const char* code) {
    return std::vector<TypedRow>{
        {1, "F", "1", "1", "4000", ""}, {2, "Z", code, "", "", ""}, {3, "F", "1", "2", "4000", ""}};
  };
  const EndCase cases[] = {
      {"GV: 4,000 + 420 + 8,000", valve("GV"), 4, "0+12.42"},
      {"CV: 4,000 + 210 + 8,000", valve("CV"), 4, "0+12.21"},
      {"M: 4,000 + 425 + 8,000", valve("M"), 4, "0+12.425"},
      {"ST: 4,000 + 400 + 8,000", valve("ST"), 4, "0+12.4"},
      {"FA: 4,000 + 245 + 8,000", valve("FA"), 4, "0+12.245"},
      {"FJ: 4,000 + 780 + 8,000", valve("FJ"), 4, "0+12.78"},
      {"two water meters",
       {{1, "F", "1", "1", "4000", ""},
        {2, "Z", "M", "", "", ""},
        {3, "F", "1", "1", "4000", ""},
        {4, "Z", "M", "", "", ""},
        {5, "F", "1", "1", "4000", ""}},
       6,
       "0+12.85"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// Case 2: Z pipe 1 × 5,000 / NEJUU / Z pipe 1 × 5,000: the flexible pipe
// counts once, 5,000 + 780 + 5,000 = 10,780, and the pipe after it stands at
// 5,780. IP間計算 from that pipe finds one standard pipe in the 5,000 mm to
// the end and lays no cut pipe: the route keeps its four rows and the count
// of 1.
TEST(DriverStationDistances, AFlexiblePipeCountsOnce) {
  const std::vector<TypedRow> rows = {{1, "Z", "1", "1", "5000", ""},
                                      {2, "Z", "NEJUU", "", "", ""},
                                      {3, "Z", "1", "1", "5000", ""}};
  const RouteRows route = TypeAndCalculate(rows);
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.Station(3), "0+5.78");
  EXPECT_EQ(route.Station(4), "0+10.78");

  const RouteRows divided = TypeAndCalculate(rows, " ip-division 3");
  ASSERT_EQ(divided.Count(), 4);
  EXPECT_EQ(divided.At(3, "ItemCode"), "1");
  EXPECT_EQ(divided.At(3, "Length1"), "1");
  EXPECT_EQ(divided.Station(4), "0+10.78");
}

// A flexible pipe without a first leg between two bends: T φ800 pipe
// (1 × 4,000, No.0＋0), 90° bend (1,120 | 1,120, No.0＋5.120), flexible
// pipe KJUS (0 | 1,560), T bend. The flexible pipe stands at its start,
// the bend's leg on: No.0＋6.240; the bend after it 1,560 + its first leg
// further: 90° (1,120) No.0＋8.920, 45° (650) No.0＋8.450. With the 90°
// bend its own centre length, 1,560 + 1,120 = 2,680, equals the flexible
// pipe's 1,120 + 1,560 by chance, and the flexible pipe lost its 1,120
// (no station, the bend No.0＋7.800).
TEST(DriverStationDistances, AFlexiblePipeBetweenBendsKeepsTheBendsLeg) {
  const struct {
    const char* bend;
    const char* station;  // the second bend's: 6,240 + 1,560 + its first leg
  } cases[] = {{"90", "0+8.92"}, {"45", "0+8.45"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bend);
    const RouteRows route = TypeAndCalculate({{1, "T", "1", "1", "4000", "", "800"},
                                              {2, "T", "90", "", "", "", "800"},
                                              {3, "Z", "KJUS", "", "", "", "800"},
                                              {4, "T", c.bend, "", "", "", "800"}});
    ASSERT_EQ(route.Count(), 5);
    EXPECT_EQ(route.Station(2), "0+5.12");
    EXPECT_EQ(route.Station(3), "0+6.24");
    EXPECT_EQ(route.Station(4), c.station);
  }
}

TEST(DriverStationDistances, AGateValveWithACodeKeepsItsLengths) {
  for (const char* bend : {"F", "S", "B"}) {
    SCOPED_TRACE(bend);
    const RouteRows last =
        TypeAndCalculate({{1, "NS", "1", "1", "5000", ""}, {2, "Z", "VN", "", "", bend}});
    ASSERT_EQ(last.Count(), 3);
    EXPECT_EQ(last.Station(3), "0+5.46");

    const RouteRows between = TypeAndCalculate({{1, "NS", "1", "1", "5000", ""},
                                                {2, "Z", "VN", "", "", bend},
                                                {3, "NS", "1", "", "", ""},
                                                {4, "NS", "1", "2", "5000", ""}});
    ASSERT_EQ(between.Count(), 5);
    EXPECT_EQ(between.At(3, "ItemCode"), "R");
    EXPECT_EQ(between.Station(5), "0+15.52");
  }
  const RouteRows existing = TypeAndCalculate({{1, "X", "", "0", "3000", ""},
                                               {2, "Z", "VN", "", "", "B"},
                                               {3, "NS", "1", "", "", ""},
                                               {4, "NS", "1", "2", "5000", ""}});
  ASSERT_EQ(existing.Count(), 5);
  EXPECT_EQ(existing.Station(5), "0+13.52");
}

// Case 5: an existing pipe without a length before a 45° bend: NS pipe 1 ×
// 5,000 / X / bend / liner / NS pipe 1 × 5,000: the bend at 5,000 + 180 =
// 5,180 (it stood at 5,000, its first leg taken by nothing), the end at
// 5,180 + 180 + 60 + 5,000 = 10,420.
TEST(DriverStationDistances, AnExistingPipeWithoutALengthLeavesTheBendItsLeg) {
  const RouteRows bend = TypeAndCalculate({{1, "NS", "1", "1", "5000", ""},
                                           {2, "X", "", "", "", ""},
                                           {3, "NS", "45", "", "", ""},
                                           {4, "NS", "1", "", "", ""},
                                           {5, "NS", "1", "1", "5000", ""}});
  ASSERT_EQ(bend.Count(), 6);
  EXPECT_EQ(bend.At(4, "ItemCode"), "R");
  EXPECT_EQ(bend.Station(3), "0+5.18");
  EXPECT_EQ(bend.Station(6), "0+10.42");
}

// Case 5 for the other fittings: NS pipe 1 × 5,000 / X without a length /
// fitting / liner / NS pipe 1 × 5,000. Every fitting stands at its point,
// 5,000 + its first leg, as the bend does: tees T75, cross +75, hydrant H,
// air valve A and flanged tee FT75 (legs 185 and 185) at 5,185, the end at
// 5,185 + 185 + 60 + 5,000 = 10,430; the tee T100 (200 and 200) at 5,200,
// the end at 5,200 + 200 + 60 + 5,000 = 10,460. They stood at 5,000, the
// first leg lost. IP間計算 from the existing pipe then finds no pipe to lay
// in the 185 to the tee and keeps the route as it is.
TEST(DriverStationDistances, AnExistingPipeWithoutALengthLeavesEveryFittingItsLeg) {
  const struct {
    const char* code;
    const char* at;
    const char* end;
  } cases[] = {
      {"T75", "0+5.185", "0+10.43"}, {"+75", "0+5.185", "0+10.43"},  {"H", "0+5.185", "0+10.43"},
      {"A", "0+5.185", "0+10.43"},   {"FT75", "0+5.185", "0+10.43"}, {"T100", "0+5.2", "0+10.46"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::vector<TypedRow> rows = {{1, "NS", "1", "1", "5000", ""},
                                        {2, "X", "", "", "", ""},
                                        {3, "NS", c.code, "", "", ""},
                                        {4, "NS", "1", "", "", ""},
                                        {5, "NS", "1", "1", "5000", ""}};
    const RouteRows route = TypeAndCalculate(rows);
    ASSERT_EQ(route.Count(), 6);
    EXPECT_EQ(route.At(4, "ItemCode"), "R");
    EXPECT_EQ(route.Station(2), "0+5");
    EXPECT_EQ(route.Station(3), c.at);
    EXPECT_EQ(route.Station(6), c.end);
  }
  const RouteRows divided = TypeAndCalculate({{1, "NS", "1", "1", "5000", ""},
                                              {2, "X", "", "", "", ""},
                                              {3, "NS", "T75", "", "", ""},
                                              {4, "NS", "1", "", "", ""},
                                              {5, "NS", "1", "1", "5000", ""}},
                                             " ip-division 2");
  ASSERT_EQ(divided.Count(), 6);
  EXPECT_EQ(divided.Station(3), "0+5.185");
  EXPECT_EQ(divided.Station(6), "0+10.43");
}

// The drawing flags a fitting after an existing pipe with the station the
// grid shows, not a first leg past it: NS pipe 1 × 5,000 / X / fitting /
// liner / NS pipe 1 × 5,000. Without a length: the tee T75 at 5,000 + 185
// (flag 5.185; the pipe's end 5.000, it read 4.815 when the grid put the tee
// at 5.000), the 45° bend at 5,000 + 180 (it read 5.36). With 2,000 on the
// existing pipe: the tee at 5,000 + 2,000 + 185 = 7,185 (it read 7.37).
// SB300 with 曲点 F without a length: 5,000 + 520 = 5,520 (it read 6.04).
TEST(DriverStationDistances, TheDrawingFlagsAFittingAfterAnExistingPipeAtItsStation) {
  const struct {
    const char* what;
    const char* code;
    const char* length;
    const char* bend;
    const char* at;
    const char* wrong;
  } cases[] = {
      {"T75", "T75", "", "", "0+5.185", "No.0＋4.815"},
      {"45°", "45", "", "", "0+5.18", "No.0＋5.36"},
      {"T75 after 2,000", "T75", "2000", "", "0+7.185", "No.0＋7.37"},
      {"SB300 F", "SB300", "", "F", "0+5.52", "No.0＋6.04"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::TempFolder out;
    const RouteRows route = TypeAndCalculate(
        {{1, "NS", "1", "1", "5000", ""},
         {2, "X", "", "0", c.length, ""},
         {3, "NS", c.code, "", "", c.bend},
         {4, "NS", "1", "", "", ""},
         {5, "NS", "1", "1", "5000", ""}},
        " save-as " + Quoted(out.path() / "route.SNM") + " convert " + Quoted(out.path()) + "/");
    ASSERT_EQ(route.Station(3), c.at);
    const std::string drawing =
        sayanami::ToUtf8(sayanami::testing::ReadCp932(out.path() / "ZTEMP.TXT"));
    const std::string flag = "\"No.0＋" + std::string(c.at + 2) + "\r\n";
    EXPECT_NE(drawing.find(flag), std::string::npos) << flag;
    EXPECT_EQ(drawing.find("\"" + std::string(c.wrong) + "\r\n"), std::string::npos);
  }
}

// The PVC sample with its cut pipe before the hydrant (row 5) made an
// existing pipe without a length: the pipe stands at No.1＋11.23 (LEN 20),
// the hydrant (legs 185 and 185) at its point 11.23 + 0.185 = No.1＋11.415,
// the 22° bend (first leg 160) at 11.415 + 0.185 + 3 × 4.000 + 2.560 +
// 0.160 = 26.32 = No.2＋6.32 (it stood at No.2＋6.135, the hydrant at
// No.1＋11.23). With the pipe's 1,210 typed: the hydrant at 11.23 + 1.210 +
// 0.185 = No.1＋12.625. The drawing flags the hydrant with the same station
// (it read No.1＋11.60 and No.1＋12.81, a first leg past it) and the pipe's
// far end where the hydrant's first leg begins: No.1＋11.23, No.1＋12.44.
// IP間計算 from the existing pipe lays nothing in the 185 to the hydrant
// (it was refused: the two stood at the same station); from the hydrant it
// finds the three pipes and the cut pipe of 2,560 in 14,905 - 185 - 160
// and keeps the route's 18 rows.
TEST(DriverStationDistances, TheSampleHydrantAfterAnExistingPipeStandsAtItsPoint) {
  using sayanami::testing::RunOnSample;
  using sayanami::testing::SampleRun;
  const std::string made = "key 9 3 X Enter 0 ";
  const struct {
    const char* what;
    const char* typed;
    const char* hydrant;
    const char* bend;
    const char* hydrantFlag;
    const char* pipeEnd;
  } cases[] = {
      {"without a length", "", "1+11.415", "2+6.32", "No.1＋11.415", "No.1＋11.23"},
      {"with 1,210", "key 10 6 1210 Enter 0 ", "1+12.625", "2+7.53", "No.1＋12.625", "No.1＋12.44"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SampleRun s =
        RunOnSample("塩ビ配水管.SNM", made + c.typed + "recalc-stations 1 convert OUT print-route");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    const RouteRows route = ParseRoute(s.run.out);
    EXPECT_EQ(route.At(5, "PipeKind"), "X");
    EXPECT_EQ(route.Station(5), "1+11.23");
    EXPECT_EQ(route.Station(6), c.hydrant);
    EXPECT_EQ(route.Station(9), c.bend);
    EXPECT_EQ(FlagStations(s.drawing, "φ75 地下式消火栓"), std::vector<std::string>{c.hydrantFlag});
    EXPECT_EQ(FlagStations(s.drawing, "既設管"),
              (std::vector<std::string>{c.pipeEnd, "No.1＋11.23"}));
  }
  for (const std::string from : {"5", "6"}) {
    SCOPED_TRACE("IP間計算 from row " + from);
    const SampleRun divided = RunOnSample(
        "塩ビ配水管.SNM", made + "recalc-stations 1 ip-division " + from + " print-route");
    ASSERT_EQ(divided.run.exitCode, 0) << divided.run.out;
    EXPECT_NE(divided.run.out.find("ip-division " + from + ": rows 18"), std::string::npos)
        << divided.run.out;
    const RouteRows route = ParseRoute(divided.run.out);
    EXPECT_EQ(route.Station(6), "1+11.415");
    EXPECT_EQ(route.At(7, "Length1") + " " + route.At(8, "Length2"), "3 2560");
    EXPECT_EQ(route.Station(9), "2+6.32");
  }
}

// A reducer that starts the stretch, a bend after it, then a pipe: the bend
// stands the reducer's length and its first leg after the reducer's station,
// the end its second leg, the liner and the pipe further; the pipe carries
// no station. LEN 20, the reducer's station typed, so that the bend stands
// in the next interval. From the catalogue: NS φ150 US100 295, NS φ100 45°
// 160 | 160, 90° 220 | 220, liner 45, pipe 4,000; S φ1500 K1100 640, S
// φ1100 90° 1,495 | 1,495, pipe 6,000. The end stood a second leg too far
// (the walk counted it again when the bend's plus started a new interval).
TEST(DriverStationDistances, ABendAfterAReducerThatStartsTheStretchCountsItsLegsOnce) {
  const struct {
    const char* what;
    std::vector<TypedRow> rows;
    const char* plus;
    const char* bend;
    int32_t endRow;
    const char* end;
  } cases[] = {
      // 19.8 + 0.295 + 0.160 = 20.255; + 0.160 + 0.045 + 4.000 = 24.46.
      {"NS 45°",
       {{1, "NS", "US100", "", "", ""},
        {2, "NS", "45", "", "", "", "100"},
        {3, "NS", "1", "", "", "", "100"},
        {4, "NS", "1", "1", "4000", "", "100"}},
       "19.8",
       "1+0.255",
       5,
       "1+4.46"},
      // 19.9 + 0.295 + 0.220 = 20.415; + 0.220 + 0.045 + 4.000 = 24.68.
      {"NS 90°",
       {{1, "NS", "US100", "", "", ""},
        {2, "NS", "90", "", "", "", "100"},
        {3, "NS", "1", "", "", "", "100"},
        {4, "NS", "1", "1", "4000", "", "100"}},
       "19.9",
       "1+0.415",
       5,
       "1+4.68"},
      // 19.5 + 0.640 + 1.495 = 21.635; + 1.495 + 6.000 = 29.13.
      {"S 90°",
       {{1, "S", "K1100", "", "", "", "1500"},
        {2, "S", "90", "", "", "", "1100"},
        {3, "S", "1", "1", "6000", "", "1100"}},
       "19.5",
       "1+1.635",
       4,
       "1+9.13"},
      // In one interval: 5 + 0.295 + 0.220 = 5.515; + 0.220 + 0.045 +
      // 4.000 = 9.78.
      {"NS 90° from No.0＋5",
       {{1, "NS", "US100", "", "", ""},
        {2, "NS", "90", "", "", "", "100"},
        {3, "NS", "1", "", "", "", "100"},
        {4, "NS", "1", "1", "4000", "", "100"}},
       "5",
       "0+5.515",
       5,
       "0+9.78"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows, "", DistanceKey(1, 2, c.plus) + " set LEN 20");
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(2), c.bend);
    for (int32_t r = 3; r < c.endRow; ++r) EXPECT_EQ(route.Station(r), "0+0") << "row " << r;
    EXPECT_EQ(route.Station(c.endRow), c.end);
  }
}

// Case 5: a pipe row whose 管種 is retyped X keeps no pipe count (本数),
// which the walk read as 1 mm: NS pipe 1 × 5,000 / NS pipe 1 × 4,000 made X
// (its 長さ cleared with the count): the end at 5,000 (it stood at 5.001);
// with 長さ 4,000 typed on the existing pipe afterwards, 5,000 + 4,000 =
// 9,000 (it stood at 9.001).
TEST(DriverStationDistances, APipeRowMadeAnExistingPipeKeepsNoCount) {
  const struct {
    const char* what;
    const char* typed;
    const char* length;
    const char* end;
  } cases[] = {
      {"without a length", " key 3 3 X Enter 0", "0", "0+5"},
      {"with 4,000 typed after", " key 3 3 X Enter 0 key 4 6 4000 Enter 0", "4000", "0+9"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const RouteRows made = TypeAndCalculate(
        {{1, "NS", "1", "1", "5000", ""}, {2, "NS", "1", "1", "4000", ""}}, "", k.typed);
    ASSERT_EQ(made.Count(), 3);
    EXPECT_EQ(made.At(2, "PipeKind"), "X");
    EXPECT_EQ(made.At(2, "Length1"), "0");
    EXPECT_EQ(made.At(2, "Length2"), k.length);
    EXPECT_EQ(made.Station(3), k.end);
  }
}

// An existing pipe's length stays in the stations whatever the pipes after
// it: hydrant (185 | 185) / X 5,000 / NS pipe 2 × 5,000 / 甲切管 1,820 /
// hydrant. The pipe row after the existing pipe stands where it ends,
// 370 + 5,000 = 5,370; the hydrant 5,370 + 10,000 + 1,820 + 185 = 17,375.
// (Its pipes less one, 5,000, matched the existing pipe's length, and the
// pipe row's station was dropped with the 5,000: the hydrant stood at
// 12,375.) With 3 pipes: 5,370 + 15,000 + 1,820 + 185 = 22,375.
TEST(DriverStationDistances, AnExistingPipeCountsWhateverThePipesAfterIt) {
  for (const auto& [count, hydrant] : {std::pair{"2", "0+17.375"}, std::pair{"3", "0+22.375"}}) {
    SCOPED_TRACE(count);
    const RouteRows route = TypeAndCalculate({{1, "NS", "H", "", "", ""},
                                              {2, "X", "", "", "5000", ""},
                                              {3, "NS", "1", count, "5000", ""},
                                              {4, "NS", "2", "", "1820", ""},
                                              {5, "NS", "H", "", "", ""}});
    ASSERT_EQ(route.Count(), 6);
    EXPECT_EQ(route.Station(3), "0+5.37");
    EXPECT_EQ(route.Station(5), hydrant);
  }
}

// 総延長 on the station basis through the whole route (測点全) reads the same
// lengths: the end row's running total is the end's distance from the
// stretch's start. A gate valve's F, S or B names where it stands and is no
// bend: its 460 counts. Values as above: 12,420, 10,780, 5,460, 15,520 and
// 10,420.
TEST(DriverStationDistances, TheStationTotalReadsTheSameLengths) {
  const EndCase cases[] = {
      {"GV",
       {{1, "F", "1", "1", "4000", ""}, {2, "Z", "GV", "", "", ""}, {3, "F", "1", "2", "4000", ""}},
       4,
       "12420"},
      {"NEJUU",
       {{1, "Z", "1", "1", "5000", ""},
        {2, "Z", "NEJUU", "", "", ""},
        {3, "Z", "1", "1", "5000", ""}},
       4,
       "10780"},
      {"VN F last", {{1, "NS", "1", "1", "5000", ""}, {2, "Z", "VN", "", "", "F"}}, 3, "5460"},
      {"VN S last", {{1, "NS", "1", "1", "5000", ""}, {2, "Z", "VN", "", "", "S"}}, 3, "5460"},
      {"VN B between",
       {{1, "NS", "1", "1", "5000", ""},
        {2, "Z", "VN", "", "", "B"},
        {3, "NS", "1", "", "", ""},
        {4, "NS", "1", "2", "5000", ""}},
       5,
       "15520"},
      {"X before a bend",
       {{1, "NS", "1", "1", "5000", ""},
        {2, "X", "", "", "", ""},
        {3, "NS", "45", "", "", ""},
        {4, "NS", "1", "", "", ""},
        {5, "NS", "1", "1", "5000", ""}},
       6,
       "10420"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows, "", " set SOUENTYOU 3");
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.At(c.endRow, "TotalStation"), c.endStation);
    EXPECT_EQ(route.At(c.endRow - 1, "TotalStation"), c.endStation);
  }
}

// A reducer before a row whose first leg goes on to its second line (the
// TV W φ16, legs 175 and 165): the size change stands where the W begins,
// at the reducer's end. HTV pipe φ25 1 × 4,000 / HTV K16 (0 and 260) / TV W
// / TV pipe 1 × 4,000: the reducer at 4,000 + 260 = 4,260 (it stood a W's
// leg before: 4.085), the W at its point, its first leg on: 4,260 + 175 =
// 4,435 (its first leg was left out: 4.26).
TEST(DriverStationDistances, AReducerBeforeARowStandingAtItsStartEndsThere) {
  const RouteRows route = TypeAndCalculate({{1, "HTV", "1", "1", "4000", "", "25"},
                                            {2, "HTV", "K16", "", "", "", "25"},
                                            {3, "TV", "W", "", "", "", "16"},
                                            {4, "TV", "1", "1", "4000", "", "16"}});
  ASSERT_EQ(route.Count(), 5);
  EXPECT_EQ(route.Station(2), "0+4.26");
  EXPECT_EQ(route.Station(3), "0+4.435");
}

// A reducer after a gate valve or after a pipe counts once: the valve's
// length runs on through it to the next station, the pipe after it adds its
// own length whatever 曲点 it ends the run with. From the bundled catalogue:
// Z V φ150 210, SS K125R φ150 185, RG K75 φ150 195, RG pipe φ75 4,000.
TEST(DriverStationDistances, AReducerAfterAValveOrBeforeAPipeCountsOnce) {
  const EndCase cases[] = {
      {"V / K125R: 210 + 185",
       {{1, "Z", "V", "", "", ""}, {2, "SS", "K125R", "", "", ""}},
       3,
       "0+0.395"},
      {"pipe / V / K125R: 4,000 + 210 + 185",
       {{1, "SS", "1", "1", "4000", ""}, {2, "Z", "V", "", "", ""}, {3, "SS", "K125R", "", "", ""}},
       4,
       "0+4.395"},
      {"V with SW / K125R: 210 + 185",
       {{1, "Z", "V", "", "", "SW"}, {2, "SS", "K125R", "", "", ""}},
       3,
       "0+0.395"},
      {"K75 / pipe with B: 195 + 4,000",
       {{1, "RG", "K75", "", "", ""}, {2, "RG", "1", "1", "4000", "B", "75"}},
       3,
       "0+4.195"},
      {"K75 / pipe with F: 195 + 4,000",
       {{1, "RG", "K75", "", "", ""}, {2, "RG", "1", "1", "4000", "F", "75"}},
       3,
       "0+4.195"},
      {"K75 / pipe with UBW: 195 + 4,000",
       {{1, "RG", "K75", "", "", ""}, {2, "RG", "1", "1", "4000", "UBW", "75"}},
       3,
       "0+4.195"},
      // Reducers counted on their smaller side, NS φ800 on both sides of
      // SU500 (510) after a pipe 1 × 6,000, a 90° bend (legs 1,120) after
      // it: 6,000 + 510 + 1,120 + 1,120 (the pipe was lost: 0+2.24).
      {"KATAOTIKAN 1, pipe / SU500 of one size / 90: 6,000 + 510 + 2 × 1,120",
       {{1, "NS", "1", "1", "6000", "", "800"},
        {2, "NS", "SU500", "", "", "", "800"},
        {3, "NS", "90", "", "", "", "800"}},
       4,
       "0+8.75",
       " set KATAOTIKAN 1"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows, "", c.before);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// Where the kind changes again after the reducer or pipe that follows a
// gate valve, the valve's length still counts (it was lost: 250 short).
// The first row's station No.5 typed, its plus not. Z V φ250 250, F K150
// φ250 335, F pipe φ250 4,000, SP 90 φ150 legs 275 + 275, SP 90 φ250 legs
// 425 + 425, SP 1N φ150 6,000:
// - V / K150 / SP 90 / SP 1N: 250 + 335 + 275 + 275 + 6,000 = 7,135;
// - V / F pipe / SP 90: 250 + 4,000 + 425 + 425 = 5,100.
TEST(DriverStationDistances, AValveBeforeTwoKindChangesCounts) {
  const struct {
    const char* what;
    std::string keys;
    int32_t endRow;
    const char* endStation;
  } cases[] = {
      {"reducer",
       " key 3 3 F Enter 0 key 3 4 250 Enter 0 key 3 5 K150 Enter 0" +
           TypeRows({{3, "SP", "90", "", "", ""}, {4, "SP", "1N", "", "", ""}}),
       5, "5+7.135"},
      {"pipe",
       TypeRows({{2, "F", "1", "1", "4000", "", "250"}, {3, "SP", "90", "", "", "", "250"}}), 4,
       "5+5.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(data.path()) +
        " new key 1 1 5 Enter 0 key 1 3 Z Enter 0 key 1 4 250 Enter 0 key 1 5 V Enter 0" + c.keys +
        " recalc-stations 1 print-route");
    const RouteRows route = ParseRoute(run.out);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// A pipe of the second straight kind (RG 3: one pipe of 2,000) after a
// pipe, before the end or a bend, counts once. Its first line holds the
// catalogue's count 1, no leg (it was read as 1 mm): RG pipe 1 × 4,000 /
// RG 3 ends at 4,000 + 2,000 = 6,000; with a 90° bend after it (legs 285)
// the bend stands at 6,000 + 285 = 6,285 and the end at 6,570.
TEST(DriverStationDistances, ASecondKindStraightPipeCountsOnce) {
  const RouteRows end =
      TypeAndCalculate({{1, "RG", "1", "1", "4000", ""}, {2, "RG", "3", "", "", ""}});
  ASSERT_EQ(end.Count(), 3);
  EXPECT_EQ(end.Station(3), "0+6");
  const RouteRows bend = TypeAndCalculate(
      {{1, "RG", "1", "1", "4000", ""}, {2, "RG", "3", "", "", ""}, {3, "RG", "90", "", "", ""}});
  ASSERT_EQ(bend.Count(), 4);
  EXPECT_EQ(bend.Station(3), "0+6.285");
  EXPECT_EQ(bend.Station(4), "0+6.57");
  // The short pipe 6 of kind RP (one pipe of 300) is one of them: RP pipe
  // 1 × 4,000 / RP 6 ends at 4,000 + 300 = 4,300.
  const RouteRows shortPipe =
      TypeAndCalculate({{1, "RP", "1", "1", "4000", ""}, {2, "RP", "6", "", "", ""}});
  ASSERT_EQ(shortPipe.Count(), 3);
  EXPECT_EQ(shortPipe.Station(3), "0+4.3");
  // Before a pipe of another kind (SS 1 × 4,000) it marks the change and the
  // pipe counts from it: SS at 4,000 + 2,000 = 6,000, the end at 10,000.
  const RouteRows kindChange = TypeAndCalculate({{1, "RG", "1", "1", "4000", ""},
                                                 {2, "RG", "3", "", "", ""},
                                                 {3, "SS", "1", "1", "4000", ""}});
  ASSERT_EQ(kindChange.Count(), 4);
  EXPECT_EQ(kindChange.Station(3), "0+6");
  EXPECT_EQ(kindChange.Station(4), "0+10");
}

// A pipe of the second straight kind where the kind changes, reversed after
// a double-socket bend (its two lengths exchanged: 5,000 first, its count 1
// second), is one pipe of 5,000 for the stations and the pipe-centre total
// alike: T φ700 U45 (45°, legs 585) / F 2 (one pipe of 5,000): the pipe at 585 + 585
// = 1,170, the end at 6,170; the F run's total is 1 × 5,000 = 5,000. (The
// bend's second leg was lost, the end at 5,585, and the total read 5,001.)
TEST(DriverStationDistances, AReversedSecondKindPipeAtAKindChangeCountsItsOnePipe) {
  const RouteRows route =
      TypeAndCalculate({{1, "T", "U45", "", "", "", "700"}, {2, "F", "2", "", "", "", "700"}});
  ASSERT_EQ(route.Count(), 3);
  EXPECT_EQ(route.At(2, "Diameter"), "-700");
  EXPECT_EQ(route.Station(2), "0+1.17");
  EXPECT_EQ(route.Station(3), "0+6.17");
  EXPECT_EQ(route.At(2, "TotalCentre"), "5000");
}

// A plane offset opened on the last row of a run (S22 on a saddle, no row
// after it to close it) measures no geometry: the row's 測点間長 follows the
// rows before it as without the code. R φ50 pipe 4,000 / saddle U (2,749)
// typed No.0＋5.234: IP間計算 lays 5,234 − 4,000 = 1,234 of pipe before the
// saddle, whose distance is then 4,000 + 1,234 = 5,234, the end 2,749 on at
// 7,983. (It kept the 4,000 from before the pipe was laid.)
TEST(DriverStationDistances, ALoneOffsetCodeOnARunsLastRowKeepsNoOldDistance) {
  const RouteRows route = TypeAndCalculate(
      {{1, "R", "1", "", "", "", "50"}, {2, "R", "U", "", "2749", "S22", "50"}},
      " ip-division 1 recalc-stations 1", " key 3 1 0 Enter 0 key 3 2 5.234 Enter 0");
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.At(2, "Length2"), "1234");
  EXPECT_EQ(route.At(3, "StationLen1"), "5234");
  EXPECT_EQ(route.Station(3), "0+5.234");
  EXPECT_EQ(route.Station(4), "0+7.983");
}

// A bend right after a legless reducer that carries a station of its own
// counts from that station, its first leg on top of the reducer: NS φ800
// pipe 6,000 / SU500 (socket-spigot reducer, 510) / 90° bend at φ800 (legs
// 1,120; the joint check refuses the size, the stations are given all the
// same): the reducer at 6,000, the bend at 6,000 + 510 + 1,120 = 7,630, the
// end at 8,750. (The bend counted the pipe again: 13,630.)
TEST(DriverStationDistances, ABendAfterALeglessReducerWithAStationCountsFromIt) {
  const RouteRows route = TypeAndCalculate({{1, "NS", "1", "", "", "", "800"},
                                            {2, "NS", "SU500", "", "", "", "800"},
                                            {3, "NS", "90", "", "", "", "800"}});
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.Station(2), "0+6");
  EXPECT_EQ(route.Station(3), "0+7.63");
  EXPECT_EQ(route.Station(4), "0+8.75");
}

// A fitting after a legless cap that carries a station, where the joint
// changes (its first leg goes on to the second line), counts from the cap:
// P2 φ1200 90° bend (legs 1,620) from row 14, a cut pipe of 235 that
// IP間計算 lays, a cap S (235), a U tee T900 (legs 860): the bend at 1,620,
// the cap at 1,620 + 1,620 + 235 = 3,475, the tee 235 + 860 on at 4,570, the
// end at 5,430. (The tee counted the bend's leg and the cut pipe again:
// 6,425.)
TEST(DriverStationDistances, ATeeAfterALeglessCapWithAStationCountsFromIt) {
  const RouteRows route = TypeAndCalculate({{14, "P2", "90", "", "", "", "1200"},
                                            {15, "P2", "S", "", "", "", "1200"},
                                            {16, "U", "T900", "", "", "", "1200"}},
                                           " recalc-stations 14 ip-division 1");
  ASSERT_EQ(route.Count(), 18);
  EXPECT_EQ(route.At(15, "Length2"), "235");
  EXPECT_EQ(route.Station(16), "0+3.475");
  EXPECT_EQ(route.Station(17), "0+4.57");
  EXPECT_EQ(route.Station(18), "0+5.43");
}

// A pipe of another kind right after a tee counts from the tee, and the
// rows after it count from it once: T pipe 1 × 5,000 / T T100 (legs 200) /
// K pipe 1 × 5,000: the tee at 5,000 + 200 = 5,200, the K pipe at 5,400, the
// end at 10,400. An offset code that no pair takes (O22 alone on a 45° bend,
// legs 180) changes no distance: as the only row the end is 180 + 180 = 360,
// after an NS pipe 1 × 5,000 the bend stands at 5,180 and the end at 5,360.
TEST(DriverStationDistances, AKindChangeAfterATeeAndALoneOffsetCodeCountOnce) {
  const RouteRows tee = TypeAndCalculate({{1, "T", "1", "1", "5000", ""},
                                          {2, "T", "T100", "", "", ""},
                                          {3, "K", "1", "1", "5000", ""}});
  ASSERT_EQ(tee.Count(), 4);
  EXPECT_EQ(tee.Station(2), "0+5.2");
  EXPECT_EQ(tee.Station(3), "0+5.4");
  EXPECT_EQ(tee.Station(4), "0+10.4");

  const RouteRows alone = TypeAndCalculate({{1, "NS", "45", "", "", "O22"}});
  ASSERT_EQ(alone.Count(), 2);
  EXPECT_EQ(alone.Station(2), "0+0.36");
  const RouteRows after =
      TypeAndCalculate({{1, "NS", "1", "1", "5000", ""}, {2, "NS", "45", "", "", "O22"}});
  ASSERT_EQ(after.Count(), 3);
  EXPECT_EQ(after.Station(2), "0+5.18");
  EXPECT_EQ(after.Station(3), "0+5.36");
}

// A pipe with 曲点 B is no valve: the fitting after it counts its first leg
// up to its own station. K pipe 1 × 5,000 with B / K T100 (legs 200): the
// tee at 5,000 + 200 = 5,200 and the end at 5,400 (the tee stood at 5,000
// and the end at 5,200); NS pipe 1 × 5,000 with B / NS 45 (legs 180): the
// bend at 5,180, the end at 5,360.
TEST(DriverStationDistances, AFittingAfterAPipeWithBKeepsItsFirstLeg) {
  const EndCase cases[] = {
      {"tee", {{1, "K", "1", "1", "5000", "B"}, {2, "K", "T100", "", "", ""}}, 3, "0+5.4"},
      {"bend", {{1, "NS", "1", "1", "5000", "B"}, {2, "NS", "45", "", "", ""}}, 3, "0+5.36"},
  };
  const char* fitting[] = {"0+5.2", "0+5.18"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const EndCase& c = cases[i];
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(2), fitting[i]);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// A gate valve with a code that names nothing of a valve (a slope letter
// without its pair, an S-bend's side or W code) counts as without it: Z V
// (210) as the first row / flange pipe 1 × 4,000: the end at 210 + 4,000 =
// 4,210 (the valve counted twice: 4,420).
TEST(DriverStationDistances, AValveCodeThatNamesNothingCountsAsNone) {
  for (const char* code : {"D", "DFW", "UBW"}) {
    SCOPED_TRACE(code);
    const RouteRows route =
        TypeAndCalculate({{1, "Z", "V", "", "", code}, {2, "F", "1", "1", "4000", ""}});
    ASSERT_EQ(route.Count(), 3);
    EXPECT_EQ(route.Station(3), "0+4.21");
  }
}

// A tee after a reducer that starts the stretch counts its second leg once:
// K K150 φ200 (300) / K T100 φ150 (legs 200) / K pipe 1 × 5,000: the tee at
// 300 + 200 = 500, the end at 500 + 200 + 5,000 = 5,700 (the pipe after the
// tee took its second leg again: 5,900).
TEST(DriverStationDistances, ATeeAfterAReducerThatStartsTheStretchCountsItsLegOnce) {
  const RouteRows route = TypeAndCalculate({{1, "K", "K150", "", "", "", "200"},
                                            {2, "K", "T100", "", "", ""},
                                            {3, "K", "1", "1", "5000", ""}});
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.Station(2), "0+0.5");
  EXPECT_EQ(route.Station(4), "0+5.7");
}

// A valve fitting of kind Z as the stretch's last row, after flange pipe
// 1 × 4,000: the end is 4,000 + its length (CV 210, ST 400, M 425), not the
// stretch's start once more (8.210, 8.400, 8.425).
TEST(DriverStationDistances, AValveFittingThatEndsTheStretchCountsOnce) {
  const EndCase cases[] = {
      {"CV", {{1, "F", "1", "1", "4000", ""}, {2, "Z", "CV", "", "", ""}}, 3, "0+4.21"},
      {"ST", {{1, "F", "1", "1", "4000", ""}, {2, "Z", "ST", "", "", ""}}, 3, "0+4.4"},
      {"M", {{1, "F", "1", "1", "4000", ""}, {2, "Z", "M", "", "", ""}}, 3, "0+4.425"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(2), "0+4");
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// A valve fitting of kind Z where the pipe kind changes keeps its length: NS
// pipe 1 × 5,000 / Z ST (400) / flange pipe 1 × 4,000 ends at 9,400 (it
// lost the 400: 9.000); behind a gate valve that starts the stretch, Z V
// (210) / Z ST / flange pipe 1 × 4,000 ends at 4,610 (it lost both: 4.000);
// a reducing valve between SS pipe and an SW bend keeps the pipe before it
// (it lost the 4,000: 1.210).
TEST(DriverStationDistances, AValveFittingAtAKindChangeKeepsItsLength) {
  const EndCase cases[] = {
      {"NS / ST / F",
       {{1, "NS", "1", "1", "5000", ""},
        {2, "Z", "ST", "", "", ""},
        {3, "F", "1", "1", "4000", ""}},
       4,
       "0+9.4"},
      {"V / ST / F",
       {{1, "Z", "V", "", "", ""}, {2, "Z", "ST", "", "", ""}, {3, "F", "1", "1", "4000", ""}},
       4,
       "0+4.61"},
      // φ200: SS pipe 1 × 4,000, reducing valve GV 510, SW 90 bend legs
      // 350 + 350: 4,000 + 510 + 350 + 350 = 5,210.
      {"SS / GV / SW bend",
       {{1, "SS", "1", "1", "4000", "", "200"},
        {2, "Z", "GV", "", "", "", "200"},
        {3, "SW", "90", "", "", "", "200"}},
       4,
       "0+5.21"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// A station typed where the lengths put the row moves nothing, also on a
// branch collar with an offset code no pair takes: PE pipe φ25 1 × 5,000 /
// PE S (the collar D, 100, comes before it; S 110) with O22, No.0＋5.100
// typed on the S: the end stays at 5,000 + 100 + 110 = 5,210.
TEST(DriverStationDistances, AStationTypedWhereTheLengthsPutItMovesNothing) {
  const RouteRows route =
      TypeAndCalculate({{1, "PE", "1", "1", "5000", "", "25"}, {2, "PE", "S", "", "", "", "25"}},
                       "", " key 5 8 O22 Enter 0 key 5 1 0 Enter 0 key 5 2 5.1 Enter 0");
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.At(2, "ItemCode"), "D");
  EXPECT_EQ(route.Station(3), "0+5.1");
  EXPECT_EQ(route.Station(4), "0+5.21");
}

// A water meter between two steel pipes (SW pipe 1 × 6,000, Z M 425): the
// pipe after the meter counts from it, the end at 6,000 + 425 + 6,000 =
// 12,425 (the end counted from the stretch's start again: 18.425).
TEST(DriverStationDistances, APipeAfterAMeterInASteelRunCountsFromIt) {
  const RouteRows route = TypeAndCalculate({{1, "SW", "1", "1", "6000", ""},
                                            {2, "Z", "M", "", "", ""},
                                            {3, "SW", "1", "1", "6000", ""}});
  ASSERT_EQ(route.Count(), 4);
  EXPECT_EQ(route.Station(4), "0+12.425");
}

// Two valve fittings of kind Z in a row count both, where the walk stops at
// neither: the row after them counted from the first as from a station.
// Water-service catalogue, φ30: SS pipe 1 × 4,000, reducing valve GV 170,
// FA 105, check valve CV 120. Between two pipes: GV / FA 4,000 + 170 + 105 +
// 4,000 = 8,275, CV / GV 4,000 + 120 + 170 + 4,000 = 8,290 (both 4.000);
// GV / FA ending the stretch 4,275 (0.275), starting it 4,275 (4.000). Main
// catalogue, φ150: gaskets RF (3) marked F between flange pipes 1 × 4,000:
// 4,000 + 3 + 3 + 4,000 = 8,006 (4.006), ending the stretch 4,006 (0.006).
// A valve fitting marked B (typed after the rows) is a bend point that keeps
// the pipe before it: water-service φ40, PP pipe 1 × 5,000 / Z FA (0 and
// 120) B / HTV T40 (45 and 45): 5,000 + 120 + 45 + 45 = 5,210 (the pipe was
// lost: 0.210).
TEST(DriverStationDistances, TwoValveFittingsInARowCountBoth) {
  const std::string water =
      " settings-open settings-text DATAFILE " + Quoted("鞘並図給水.DAT") + " settings-ok";
  auto ss = [](int32_t row) { return TypedRow{row, "SS", "1", "1", "4000", "", "30"}; };
  auto z = [](int32_t row, const char* code) { return TypedRow{row, "Z", code, "", "", "", "30"}; };
  auto fp = [](int32_t row) { return TypedRow{row, "F", "1", "1", "4000", ""}; };
  auto rf = [](int32_t row) { return TypedRow{row, "Z", "RF", "", "", "F"}; };
  const struct {
    EndCase c;
    const std::string& setup;
    // Keys typed after the rows.
    std::string before = "";
  } cases[] = {
      {{"SS / GV / FA / SS", {ss(1), z(2, "GV"), z(3, "FA"), ss(4)}, 5, "0+8.275"}, water},
      {{"SS / CV / GV / SS", {ss(1), z(2, "CV"), z(3, "GV"), ss(4)}, 5, "0+8.29"}, water},
      {{"SS / GV / FA", {ss(1), z(2, "GV"), z(3, "FA")}, 4, "0+4.275"}, water},
      {{"GV / FA / SS", {z(1, "GV"), z(2, "FA"), ss(3)}, 4, "0+4.275"}, water},
      {{"F / RF F / RF F / F", {fp(1), rf(2), rf(3), fp(4)}, 5, "0+8.006"}, std::string()},
      {{"F / RF F / RF F", {fp(1), rf(2), rf(3)}, 4, "0+4.006"}, std::string()},
      {{"PP / FA B / HTV T40",
        {{1, "PP", "1", "1", "5000", "", "40"},
         {2, "Z", "FA", "", "", "", "40"},
         {3, "HTV", "T40", "", "", "", "40"}},
        4,
        "0+5.21"},
       water,
       DistanceKey(3, 8, "B")},
  };
  for (const auto& [c, setup, before] : cases) {
    SCOPED_TRACE(c.what);
    const RouteRows route = TypeAndCalculate(c.rows, "", before, setup);
    ASSERT_EQ(route.Count(), c.endRow);
    EXPECT_EQ(route.Station(c.endRow), c.endStation);
  }
}

// A gate valve of kind Z right after a bend, NE φ75 pipe 1 × 4,000 before
// it: the bend stands at 4,000 + its first leg, the valve one second leg
// further, the end the valve's 420 on. 11° bend (legs 125): 4,125, 4,250,
// 4,670; 90° bend (legs 195): 4,195, 4,390, 4,810 (the bend's second leg
// was lost: 4,000, 4,125, 4,545).
TEST(DriverStationDistances, AGateValveRightAfterABendKeepsTheBendsLegs) {
  struct BendCase {
    const char* bend;
    const char* bendStation;
    const char* valveStation;
    const char* endStation;
  };
  const BendCase cases[] = {
      {"11", "0+4.125", "0+4.25", "0+4.67"},
      {"90", "0+4.195", "0+4.39", "0+4.81"},
  };
  for (const BendCase& c : cases) {
    SCOPED_TRACE(c.bend);
    const RouteRows route = TypeAndCalculate({{1, "NE", "1", "1", "4000", "", "75"},
                                              {2, "NE", c.bend, "", "", "", "75"},
                                              {3, "Z", "VN", "", "", "", "75"}});
    ASSERT_EQ(route.Count(), 4);
    EXPECT_EQ(route.Station(2), c.bendStation);
    EXPECT_EQ(route.Station(3), c.valveStation);
    EXPECT_EQ(route.Station(4), c.endStation);
  }
}

// A flange adapter of kind Z after a bend of the other kind, pipes after it
// (second catalogue, φ250): flange pipe 1 × 4,000 / TO 90° bend (legs 370)
// / Z FAS (325) / flange pipe 2 × 4,000. The bend stands at 4,370, the end
// at 4,370 + 370 + 325 + 8,000 = 13,065 (the 695 after the bend was lost:
// 12.370).
TEST(DriverStationDistances, AFlangeAdapterAfterABendCountsTheBendsLegAndItself) {
  const RouteRows route = TypeAndCalculate({{1, "F", "1", "1", "4000", "", "250"},
                                            {2, "TO", "90", "", "", "", "250"},
                                            {3, "Z", "FAS", "", "", "", "250"},
                                            {4, "F", "1", "2", "4000", "", "250"}},
                                           "", "",
                                           " settings-open settings-text DATAFILE "
                                           "'鞘並図2.DAT' settings-ok");
  ASSERT_EQ(route.Count(), 5);
  EXPECT_EQ(route.Station(2), "0+4.37");
  EXPECT_EQ(route.Station(5), "0+13.065");
}

// Pipes of another kind after a pipe of the casing kind TO, a bend of a
// third kind after them (second catalogue): KF K450 reducer φ600 (400) /
// TO pipe φ450 1 × 4,000 / KF pipe φ450 n × 6,000 / K 90° bend φ450 (legs
// 685). The KF pipes stand at 400 + 4,000 = 4,400; the bend at 4,400 +
// n × 6,000 + 685 (n = 1: 11,085; n = 2: 17,085), the end a leg further
// (11,770; 17,770). The KF pipes' own length was lost (5.085) or taken for
// the length before them (13.085).
TEST(DriverStationDistances, PipesAfterACasingPipeCountTheirOwnLength) {
  const struct {
    const char* count;
    const char* bendStation;
    const char* endStation;
  } cases[] = {{"1", "0+11.085", "0+11.77"}, {"2", "0+17.085", "0+17.77"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const RouteRows route = TypeAndCalculate({{1, "KF", "K450", "", "", "", "600"},
                                              {2, "TO", "1", "1", "4000", "", "450"},
                                              {3, "KF", "1", c.count, "6000", "", "450"},
                                              {4, "K", "90", "", "", "", "450"}},
                                             "", "",
                                             " settings-open settings-text DATAFILE "
                                             "'鞘並図2.DAT' settings-ok");
    ASSERT_EQ(route.Count(), 5);
    EXPECT_EQ(route.Station(3), "0+4.4");
    EXPECT_EQ(route.Station(4), c.bendStation);
    EXPECT_EQ(route.Station(5), c.endStation);
  }
}

// A fitting of another kind right after a cut pipe whose length is not
// typed yet (NE 6 φ100, no length) stands its first leg past the stretch's
// start: A HF75 (legs 175) at 175, the end at 350; A 90° bend (legs 220) at
// 220, the end at 440; HF75 / A pipe 1 × 4,000: the end at 175 + 175 +
// 4,000 = 4,350. (The first leg was lost: 0, 175 and 4,175.)
TEST(DriverStationDistances, AFittingAfterACutPipeWithoutALengthKeepsItsFirstLeg) {
  const struct {
    const char* code;
    bool pipeAfter;
    const char* fittingStation;
    const char* endStation;
  } cases[] = {{"HF75", false, "0+0.175", "0+0.35"},
               {"90", false, "0+0.22", "0+0.44"},
               {"HF75", true, "0+0.175", "0+4.35"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.pipeAfter ? " / pipe" : ""));
    std::vector<TypedRow> rows = {{1, "NE", "6", "", "", "", "100"},
                                  {2, "A", c.code, "", "", "", "100"}};
    if (c.pipeAfter) rows.push_back({3, "A", "1", "1", "4000", "", "100"});
    const RouteRows route = TypeAndCalculate(rows);
    const int32_t end = c.pipeAfter ? 4 : 3;
    ASSERT_EQ(route.Count(), end);
    EXPECT_EQ(route.Station(2), c.fittingStation);
    EXPECT_EQ(route.Station(end), c.endStation);
  }
}

// An S-bend of another kind right after a fitting counts its first leg
// once: A AHS φ250 (legs 210) / T SB150 φ250 (legs 365 and 360) with 曲点
// DF or B. As the stretch's rows: the S-bend at 210 + 210 + 365 = 785, the
// end at 785 + 360 = 1,145 (1.150 and 1.510 with DF). Between pipes, A pipe
// 1 × 5,000 before, T pipe 1 × 5,000 after: the fitting at 5,210, the
// S-bend at 5,210 + 210 + 365 = 5,785, the end at 5,785 + 360 + 5,000 =
// 11,145 (6.150 and 10.935 with DF, 6.150 and 11.510 with B).
TEST(DriverStationDistances, AnSBendOfAnotherKindAfterAFittingCountsItsLegOnce) {
  for (const char* bend : {"DF", "B"}) {
    for (const bool pipes : {false, true}) {
      SCOPED_TRACE(std::string(bend) + (pipes ? " between pipes" : ""));
      std::vector<TypedRow> rows;
      if (pipes) rows.push_back({1, "A", "1", "1", "5000", "", "250"});
      const int32_t fitting = pipes ? 2 : 1;
      rows.push_back({fitting, "A", "AHS", "", "", "", "250"});
      rows.push_back({fitting + 1, "T", "SB150", "", "", bend, "250"});
      if (pipes) rows.push_back({fitting + 2, "T", "1", "1", "5000", "", "250"});
      const RouteRows route = TypeAndCalculate(rows);
      const int32_t end = pipes ? 5 : 3;
      ASSERT_EQ(route.Count(), end);
      if (pipes) {
        EXPECT_EQ(route.Station(fitting), "0+5.21");
      }
      EXPECT_EQ(route.Station(fitting + 1), pipes ? "0+5.785" : "0+0.785");
      EXPECT_EQ(route.Station(end), pipes ? "0+11.145" : "0+1.145");
    }
  }
}

}  // namespace
