// Stations on a route typed as a user types it (LEN 50) and then taken
// through 測点計算 and IP間計算: a gate valve at No.0, NS φ150 pipes with
// their liners, a 45° bend typed at No.1＋5, a cut pipe of 2,300, a tee, a
// 90° bend typed at No.2＋10, a reducer to φ100, a pipe and a cap typed at
// No.3＋0. Only the rows the walk stops at carry a station, and after
// IP間計算 every output shows the stations 測点計算 gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/jwc_records.h"
#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::Quoted;

// The typed route on a copy of the bundled data set.
struct TypedRouteScratch : sayanami::testing::DataSetCopy {
  TypedRouteScratch() : DataSetCopy(SAYANAMI_DATA_DIR) {}

  // The driver's output after typing the route and then `steps`.
  std::string Run(const std::string& steps) const {
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(path()) +
        " new settings-open settings-text LEN 50 settings-ok keys " +
        Quoted(fs::path(SAYANAMI_FIXTURES_DIR) / "keys" / "typed_route.keys") + " " + steps);
    EXPECT_EQ(run.exitCode, 0) << steps;
    return run.out;
  }
};

// The table print-route printed last in the output: one map of column name
// to text per route row, from row 1.
std::vector<std::map<std::string, std::string>> DividedRouteRows(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t head = lines.size();
  while (head > 0 && !lines[head - 1].starts_with("Row\t")) --head;
  auto fields = [](const std::string& line) {
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
    return f;
  };
  std::vector<std::map<std::string, std::string>> rows;
  if (head == 0) return rows;
  const std::vector<std::string> names = fields(lines[head - 1]);
  for (size_t i = head; i < lines.size(); ++i) {
    const std::vector<std::string> f = fields(lines[i]);
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (size_t c = 0; c < names.size() && c < f.size(); ++c) row[names[c]] = f[c];
  }
  return rows;
}

// Every row's station as "No+plus", the rows without one (No.0＋0 among
// them) as "".
std::vector<std::string> DividedRouteStations(
    const std::vector<std::map<std::string, std::string>>& rows) {
  std::vector<std::string> stations;
  for (const auto& row : rows) {
    const std::string& no = row.at("StationNo");
    const std::string& plus = row.at("PlusStation");
    stations.push_back(no == "0" && plus == "0" ? "" : no + "+" + plus);
  }
  return stations;
}

// The first line in which two outputs differ, both versions; empty when
// they are the same.
std::string DividedRouteFirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a);
  std::istringstream y(b);
  std::string p;
  std::string q;
  for (int32_t n = 1;; ++n) {
    const bool more = static_cast<bool>(std::getline(x, p));
    if (more != static_cast<bool>(std::getline(y, q))) return "line " + std::to_string(n);
    if (!more) return "";
    if (p != q) return "line " + std::to_string(n) + ":\n  " + p + "\n  " + q;
  }
}

// IP間計算 from row 1 divides the 55 m from the valve to the 45° bend: less
// the valve's leg 460, the liner 60 and the bend's leg 180, 54,300 less the
// two pipes kept is 44,300: 8 pipes of 5,000 on the last pipe row and a cut
// pipe of 4,300 before the bend, which moves every later row down by one.
// 測点計算 then gives the tee 55 + 12.725 m (bend leg 180, liner 60, two
// pipes, the cut pipe 2,300, the tee's leg 185): No.1＋17.725; the liner
// after the reducer 110 + 10.625 m (bend leg 270, liner 60, two pipes,
// reducer 295): No.2＋20.625; the end 4.145 m further (liner 45, pipe 4,000,
// cap 100): No.2＋24.77. The pipe between the 90° bend's liner and the
// reducer (row 19) is no place the walk stops at, on the divided route as
// on the typed one.
TEST(DividedRouteStations, OnlyTheRowsTheWalkStopsAtCarryAStation) {
  const TypedRouteScratch s;
  const auto rows =
      DividedRouteRows(s.Run("recalc-stations 1 ip-division 1 recalc-stations 1 print-route"));
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[4].at("Length1"), "8");
  EXPECT_EQ(rows[5].at("ItemName"), "甲切管");
  EXPECT_EQ(rows[5].at("Length2"), "4300");
  EXPECT_EQ(rows[18].at("ItemName"), "直管");
  // Row and station of every row that carries one; the others carry none.
  const std::vector<std::pair<size_t, std::string>> carrying = {
      {7, "1+5"}, {12, "1+17.725"}, {16, "2+10"}, {21, "2+20.625"}, {23, "3+0"}, {24, "2+24.77"}};
  std::vector<std::string> expected(24);
  for (const auto& [row, station] : carrying) expected[row - 1] = station;
  EXPECT_EQ(DividedRouteStations(rows), expected);
}

// With the liner after the reducer typed at No.2＋25, IP間計算 from the 90°
// bend divides the 15 m up to it: less the bend's leg 270, the liner 60 and
// the reducer 295, 14,375 less the pipe kept is 9,375: one pipe of 5,000 on
// the last pipe row and a cut pipe of 4,375 before the reducer. The end is
// then 125 + 4.145 m: No.2＋29.145.
TEST(DividedRouteStations, TheBendDividesItsSpanUpToTheNextStation) {
  const TypedRouteScratch s;
  const auto rows = DividedRouteRows(
      s.Run("recalc-stations 1 ip-division 1 recalc-stations 1 key 41 1 2 Enter 0 key 41 2 25 "
            "Enter 0 ip-division 16 print-route"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[18].at("ItemName"), "直管");
  EXPECT_EQ(rows[18].at("Length1"), "1");
  EXPECT_EQ(rows[19].at("ItemCode"), "2");
  EXPECT_EQ(rows[19].at("Length2"), "4375");
  EXPECT_EQ(rows[20].at("ItemCode"), "US100");
  const std::vector<std::string> stations = DividedRouteStations(rows);
  EXPECT_EQ(stations[15], "2+10");
  EXPECT_EQ(stations[18], "");
  EXPECT_EQ(stations[21], "2+25");
  EXPECT_EQ(stations[24], "2+29.145");
}

// After IP間計算 from row 1, with no 測点計算 after it, the grid, the saved
// document, the input-data printout and the drawing are those 測点計算 from
// row 1 gives: the end of the work at No.2＋24.77 and the 45° bend's 総延長
// 55,180 (valve 460, liner 60, 10 pipes of 5,000, the cut pipe 4,300 and
// the bend's two legs of 180).
TEST(DividedRouteStations, EveryOutputShowsTheStationsOfTheDividedRoute) {
  const TypedRouteScratch s;
  std::map<std::string, std::pair<std::string, std::string>> outputs;
  for (const char* step : {"", "recalc-stations 1 "}) {
    const std::string after = step;
    const fs::path folder = s.out() / (after.empty() ? "divided" : "recalculated");
    fs::create_directories(folder);
    const std::string out = s.Run(
        "recalc-stations 1 ip-division 1 " + after + "save-as " + Quoted(folder / "route.SNM") +
        " print-grid print-input 1 last convert " + Quoted(folder) + " print-route");
    // The lines that name the steps and the folder are not outputs.
    std::string kept;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("recalc-stations") && !line.starts_with("convert:"))
        kept += line + '\n';
    auto& [text, files] = outputs[after];
    text = kept;
    files = sayanami::testing::ReadBytes(folder / "route.SNM") + "\n" +
            sayanami::testing::ReadBytes(folder / "ZTEMP.TXT");
  }
  const auto& divided = outputs[""];
  const auto& recalculated = outputs["recalc-stations 1 "];
  EXPECT_EQ(DividedRouteFirstDifference(divided.first, recalculated.first), "");
  EXPECT_EQ(DividedRouteFirstDifference(divided.second, recalculated.second), "")
      << "the saved route or the drawing";

  const auto rows = DividedRouteRows(divided.first);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(DividedRouteStations(rows)[23], "2+24.77");
  EXPECT_EQ(rows[6].at("TotalCentre"), "55180");
  // The bend's 総延長 cell: grid line 13, column 11.
  const std::string gridLine = divided.first.substr(divided.first.find("\n13\t") + 1);
  std::vector<std::string> cells;
  std::istringstream line(gridLine.substr(0, gridLine.find('\n')));
  for (std::string cell; std::getline(line, cell, '\t');) cells.push_back(cell);
  ASSERT_GT(cells.size(), 12u);
  EXPECT_TRUE(cells[12].starts_with("[55,180]")) << cells[12];

  // The drawing's end of the work: the station text after the label.
  const auto texts = sayanami::testing::RecordsOfKind(
      sayanami::testing::ParseJwcRecords(
          sayanami::testing::ReadBytes(s.out() / "divided" / "ZTEMP.TXT")),
      sayanami::testing::JwcRecordKind::Text);
  size_t end = 0;
  while (end < texts.size() && texts[end].text != u"工事終点") ++end;
  ASSERT_LT(end + 1, texts.size());
  EXPECT_EQ(texts[end + 1].text, u"No.2＋24.77");
}

}  // namespace
