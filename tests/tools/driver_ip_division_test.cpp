// The driver's IP-division step on a re-derived route document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

std::string RunIpDriver(const std::string& args, int& exitCode) {
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(args);
  exitCode = run.exitCode;
  return run.out;
}

// The document's first span runs from row 1 (0 + 0) to the pipe row 3,
// which the old document saved at 1 + 0 (LEN 20): 20000 less the 90° bend's
// legs (280) would be 4 pipes of 4000 and a cut pipe of 3720 before it, and
// the stations after the division give a plain pipe row no station, so
// the end station would be lost. The division is refused (with a warning
// that says so) and the rows stay as they were.
TEST(DriverIpDivision, RefusesADivisionThatWouldLoseItsEndStation) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-ip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  const std::string doc = std::string(SAYANAMI_FIXTURES_DIR) + "/documents/version31.SNM";
  int code = 0;
  const std::string out = RunIpDriver(
      "load-data " + dir.string() + " open " + doc + " print-lengths ip-division 1 print-lengths",
      code);
  fs::remove_all(dir);
  ASSERT_EQ(code, 0);

  const size_t step = out.find("ip-division 1: ");
  ASSERT_NE(step, std::string::npos) << out;
  const std::string before = out.substr(0, step);
  const size_t refused = out.find("refused, not divided\n", step);
  ASSERT_NE(refused, std::string::npos) << out;
  EXPECT_EQ(out.substr(refused + std::string("refused, not divided\n").size()), before);
}

// A span from an empty first rows' end to an end row typed at No.4 (LEN
// 50), over a S5 short pipe: the division lays 50 pipes of 4,000 and takes
// the short pipe out. The end row has no pipe kind, so the division's walk
// for transition rows ends before it; it used to go on to the end row and
// open a blank row between it and the next stretch's P pipe.
TEST(DriverIpDivision, OpensNoRowPastAnEndRowWithoutKind) {
  int code = 0;
  const std::string out = RunIpDriver(
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
          " new key 7 3 S5 Enter 0 key 7 4 50 Enter 0 key 7 5 4 Enter 0 key 9 1 4 Enter 0"
          " key 11 3 P Enter 0 key 11 4 50 Enter 0 key 11 5 1 Enter 0 answers Y"
          " recalc-stations 6 ip-division 3 print-route",
      code);
  ASSERT_EQ(code, 0);
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream in(out.substr(out.find("\nRow\t") + 1));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
    if (f.size() > 12) rows[f[0]] = f;
  }
  ASSERT_TRUE(rows.contains("6")) << out;
  EXPECT_EQ(rows["4"][8], "S5");
  EXPECT_EQ(rows["4"][14], "50");
  EXPECT_EQ(rows["5"][1], "4");  // the end row keeps No.4
  EXPECT_EQ(rows["5"][8], "");
  EXPECT_EQ(rows["6"][8], "P") << out;
  EXPECT_EQ(rows["6"][10], "1");
}

// The rows of the last print-route table of `out`, by row number.
std::map<std::string, std::map<std::string, std::string>> LastRouteTable(const std::string& out) {
  std::map<std::string, std::map<std::string, std::string>> rows;
  const size_t head = out.rfind("\nRow\t");
  if (head == std::string::npos) return rows;
  std::istringstream in(out.substr(head + 1));
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
    if (names.empty()) {
      names = f;
      continue;
    }
    for (size_t c = 0; c < names.size() && c < f.size(); ++c) rows[f[0]][names[c]] = f[c];
  }
  return rows;
}

// The driver run on `args` (steps that end in IP間計算 and print-route): its
// exit code, output and the message boxes it showed.
struct DivisionRun {
  int exitCode = 0;
  std::string out;
  std::string shown;
};

DivisionRun RunDivision(const std::string& args) {
  const sayanami::testing::TempFolder folder;
  const std::filesystem::path boxes = folder.path() / "boxes.txt";
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriverKeepingBoxes(args, boxes);
  std::ifstream in(boxes);
  return {run.exitCode, run.out,
          std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

// IP間計算 from a pipe row that is the last pipe row before the end row:
// the span holds no row after the pipe, and the cut pipe used to open
// before it, outside the span.
// - An NS φ200 pipe typed No.0＋10, the end typed No.0＋17: 7,000 to
//   divide, the start row's one pipe of 5,000 and a cut pipe of 2,000 after
//   it; the pipe keeps its typed station, the end stays at No.0＋17. (The
//   cut pipe before it took row 1 and No.0, so the end would have come to
//   No.0＋7 and the division was refused.)
// - A Z φ200 pipe typed No.0＋2.074 after a flexible pipe (NEJUU, 840) at
//   No.0: the flexible pipe, before the span, stays row 1 at No.0 (the cut
//   pipe of 840 used to open before it and move it to No.0＋0.84). The end
//   stands the pipe's 5,000 on, No.0＋7.074 (the flexible pipe's 840 was
//   counted again, 7.914, and the division was refused): the span holds the
//   pipe exactly, and the division lays nothing.
// - An A φ75 S-bend SB150 under D (legs 0 and 640 in plan, 670 along the
//   pipe) at No.0, a gate valve VK (420) typed No.0＋1.874: the division
//   lays 1,874 − 640 = 1,234 of pipe after the S-bend, which stands the
//   S-bend's plan length on, at No.0＋0.64 (it stood at No.0＋0.67, the
//   length along the pipe); the end stands 420 past the valve, No.0＋2.294.
TEST(DriverIpDivision, ACutPipeAfterTheStartRowStaysInTheSpan) {
  const std::string data = "load-data " + std::string(SAYANAMI_DATA_DIR) + " new ";
  const struct {
    const char* name;
    std::string steps;
    const char* step;
    std::vector<std::vector<std::string>> rows;  // ItemCode, PlusStation, Length1, Length2
  } cases[] = {
      {"NS pipe typed at its station",
       data + "key 1 3 NS Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 1 2 10 Enter 0"
              " answers Y recalc-stations 1 key 3 1 0 Enter 0 key 3 2 17 Enter 0"
              " recalc-stations 1 ip-division 1",
       "ip-division 1: rows 2\n",
       {{"1", "10", "1", "5000"}, {"2", "0", "0", "2000"}, {"", "17", "0", "0"}}},
      {"Z pipe after a flexible pipe",
       data + "key 1 3 Z Enter 0 key 1 4 200 Enter 0 key 1 5 NEJUU Enter 0"
              " key 3 3 Z Enter 0 key 3 4 200 Enter 0 key 3 5 1 Enter 0 answers Y"
              " recalc-stations 1 key 3 1 0 Enter 0 key 3 2 2.074 Enter 0"
              " recalc-stations 1 ip-division 2",
       "ip-division 2: rows 2\n",
       {{"NEJUU", "0", "0", "840"}, {"1", "2.074", "1", "5000"}, {"", "7.074", "0", "0"}}},
      {"pipe after an S-bend under D",
       data + "key 1 3 A Enter 0 key 1 4 75 Enter 0 key 1 5 SB150 Enter 0 key 3 3 Z Enter 0"
              " key 3 4 75 Enter 0 key 3 5 VK Enter 0 key 1 8 D Enter 0 recalc-stations 1"
              " key 3 1 0 Enter 0 key 3 2 1.874 Enter 0 recalc-stations 1 ip-division 1",
       "ip-division 1: rows 3\n",
       {{"SB150", "0", "0", "640"},
        {"2", "0.64", "0", "1234"},
        {"VK", "1.874", "0", "420"},
        {"", "2.294", "0", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    const std::string out = RunIpDriver(c.steps + " print-route", code);
    ASSERT_EQ(code, 0);
    EXPECT_NE(out.find(c.step), std::string::npos) << out;
    auto rows = LastRouteTable(out);
    EXPECT_EQ(rows.size(), c.rows.size()) << out;
    if (rows.size() != c.rows.size()) continue;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      auto& row = rows[std::to_string(i + 1)];
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(row["ItemCode"], c.rows[i][0]);
      EXPECT_EQ(row["PlusStation"], c.rows[i][1]);
      EXPECT_EQ(row["Length1"], c.rows[i][2]);
      EXPECT_EQ(row["Length2"], c.rows[i][3]);
    }
  }
}

// A heading row pasted right after a PE φ25 pipe of 5,000 ends that stretch
// at No.0＋5.000, and an existing pipe typed at No.1 begins the next one.
// IP間計算 from the heading row runs 測点計算 over both stretches, the
// second first: the pipe's stretch gives its end row the running total
// 5,000 (5,000 + the heading's own 0), after the second stretch's walk
// began its run by clearing the row before it. The division used to walk
// the second stretch twice, because 測点計算 from a heading row starts on
// the row after it, and left the heading row at 0; 測点計算 of the two
// stretches then changed it. The existing pipe keeps its typed No.1: the
// span ends on the first row of its stretch, whose station no walk gives
// (the division made it a computed one, which the drawing then showed on
// no flag).
TEST(DriverIpDivision, FromAHeadingThatEndsAStretchGivesThatStretchItsTotals) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 5 1 Enter 0 key 3 3 PE Enter 0 key 3 4 25 Enter 0"
                            " key 3 5 1 Enter 0 copy-row 1 paste-row 3 key 7 3 X Enter 0"
                            " key 7 4 25 Enter 0 key 7 1 1 Enter 0 answers Y"
                            " recalc-stations 2 recalc-stations 4 ip-division 3 print-route";
  int code = 0;
  const std::string divided = RunIpDriver(route, code);
  ASSERT_EQ(code, 0);
  ASSERT_NE(divided.find("ip-division 3: rows 4"), std::string::npos) << divided;
  auto rows = LastRouteTable(divided);
  ASSERT_TRUE(rows.contains("4")) << divided;
  EXPECT_EQ(rows["2"]["TotalCentre"], "5000");
  EXPECT_EQ(rows["3"]["ItemName"], "1");
  EXPECT_EQ(rows["3"]["PlusStation"], "5");
  EXPECT_EQ(rows["3"]["TotalCentre"], "5000") << divided;
  EXPECT_EQ(rows["4"]["PipeKind"], "X");
  EXPECT_EQ(rows["4"]["StationNo"], "1");
  EXPECT_EQ(rows["4"]["StationNoEntered"], "1");
  EXPECT_EQ(rows["4"]["TotalCentre"], "0");

  // 測点計算 of the two stretches, the last first, changes nothing.
  const std::string again =
      RunIpDriver(route + " recalc-stations 4 recalc-stations 2 print-route", code);
  ASSERT_EQ(code, 0);
  auto calculated = LastRouteTable(again);
  for (const char* row : {"1", "2", "3", "4", "5"})
    EXPECT_EQ(calculated[row], rows[row]) << "row " << row;
}

// No.4 typed on the blank row 3 before an NE φ100 pipe of 4,000 (row 4):
// the pipe's stretch starts there, its end 4,000 on at No.4＋4 (LEN 50).
// IP間計算 from the blank row 2 has a span with no pipe, which ends on row
// 3: row 3 keeps its typed No.4, which no walk gives it, and 測点計算 of
// the stretch still puts the end at No.4＋4. (The division made row 3's
// station a computed one: the stretch then began at No.0, its end at
// No.0＋4, while the drawing of the stretch as it stood read No.0 to
// No.4＋4.)
TEST(DriverIpDivision, ASpanWithNoPipeKeepsTheTypedFirstStationOfTheStretchAfterIt) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 5 1 4 Enter 0 key 7 3 NE Enter 0 key 7 4 100 Enter 0"
                            " key 7 5 1 Enter 0 answers Y recalc-stations 4 recalc-stations 4"
                            " ip-division 2 recalc-stations 4 print-route";
  int code = 0;
  const std::string out = RunIpDriver(route, code);
  ASSERT_EQ(code, 0);
  ASSERT_NE(out.find("ip-division 2: rows 4"), std::string::npos) << out;
  auto rows = LastRouteTable(out);
  ASSERT_TRUE(rows.contains("5")) << out;
  EXPECT_EQ(rows["3"]["StationNo"], "4");
  EXPECT_EQ(rows["3"]["StationNoEntered"], "1");
  EXPECT_EQ(rows["5"]["StationNo"], "4");
  EXPECT_EQ(rows["5"]["PlusStation"], "4") << out;
}

// A new route begins on row 4, after three blank rows: row 4 is a T φ150
// pipe row, row 5 a T φ150 90° bend (legs 270) typed at No.10 (LEN 50, so
// 500 m). A span from one of the blank rows runs over them into row 4's
// stretch. With row 4's 名称 left empty, IP間計算 from rows 1 and 2 laid
// pipes over the unnamed row, and the stations after the division were
// never walked, 測点計算 of that stretch being refused for the row; from
// row 3 it was refused. Now every start refuses with the warning that names
// row 4, as 測点計算 does, and changes nothing. With row 4 named 直管 the
// span divides: 500,000 less the bend's leg 270 is 99 pipes of 5,000 and a
// cut pipe of 4,730, and the bend stays at No.10.
TEST(DriverIpDivision, ASpanFromBlankRowsOverARowWithoutNameIsRefused) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 7 3 T Enter 0 key 7 4 150 Enter 0 %NAME%"
                            " key 9 1 10 Enter 0 key 9 3 T Enter 0 key 9 4 150 Enter 0"
                            " key 9 5 90 Enter 0 answers Y";
  const auto withName = [&](const std::string& name) {
    std::string r = route;
    r.replace(r.find("%NAME%"), 6, name);
    return r;
  };
  // 測点計算 from row 1 finishes the input first (the question puts the
  // cursor on row 1) and changes nothing: the walk ends on the blank row.
  const std::string unnamed = withName("") + " recalc-stations 1 print-route";
  const std::string warning =
      "[入力データ　エラー] No 4 の名称が入力されていません、名称を入力してください。\n";
  int code = 0;
  for (int start : {1, 2, 3}) {
    const std::string step = "ip-division " + std::to_string(start);
    const sayanami::testing::TempFolder folder;
    const std::filesystem::path boxesFile = folder.path() / "boxes.txt";
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriverKeepingBoxes(unnamed + " " + step + " print-route", boxesFile);
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream in(boxesFile, std::ios::binary);
    const std::string boxes{std::istreambuf_iterator<char>(in), {}};
    // The end-of-input question, then the warning.
    EXPECT_EQ(boxes.substr(boxes.find('\n') + 1), warning) << "from row " << start;
    const std::string& out = run.out;
    const size_t at = out.find(step + ": ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("refused, a row without name\n", at), at + step.size() + 2) << out;
    EXPECT_EQ(LastRouteTable(out), LastRouteTable(out.substr(0, at))) << "from row " << start;
  }

  const std::string named = withName("key 7 5 1 Enter 0") + " ip-division 1 print-route";
  const std::string divided = RunIpDriver(named, code);
  ASSERT_EQ(code, 0);
  ASSERT_NE(divided.find("ip-division 1: rows 6"), std::string::npos) << divided;
  auto rows = LastRouteTable(divided);
  EXPECT_EQ(rows["4"]["ItemName"], "直管");
  EXPECT_EQ(rows["4"]["Length1"], "99");
  EXPECT_EQ(rows["4"]["Length2"], "5000");
  EXPECT_EQ(rows["5"]["ItemName"], "甲切管");
  EXPECT_EQ(rows["5"]["Length2"], "4730");
  EXPECT_EQ(rows["6"]["ItemCode"], "90");
  EXPECT_EQ(rows["6"]["StationNo"], "10");
  EXPECT_EQ(rows["6"]["PlusStation"], "0") << divided;

  // 測点計算 of the divided stretch changes nothing.
  const std::string again = RunIpDriver(named + " recalc-stations 4 print-route", code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(LastRouteTable(again), rows);
}

// A row holds no more pipes than its 長さ takes when typed (9,999), which the
// drawing, drawing them one by one, relies on. A φ75 NS pipe typed 5 mm long
// (a length below the standard one, as a slip of the hand gives) over 50 m
// would be 10,000 pipes: the division is refused, says why and changes
// nothing; to No.0＋49.995 it lays 9,999. (A standard length of 0.4 mm over
// 850 m once made a row of 2,125,000 pipes, whose drawing in the 農水 style
// was a file of 763 MB.)
TEST(DriverIpDivision, LaysNoMorePipesThanARowHolds) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 3 NS Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0"
                            " key 2 6 5 Enter 0 answers Y recalc-stations 1 ";
  const std::string refusal =
      "[IP間計算] No 1 の測点( No.0＋0.000 )から No 2 の測点( No.1＋0.000 )までを直管の長さ"
      "( 定尺長 5 )で割り付けると 10,000 本になり、1 行に入力できる本数( 9,999 本 )を越えるため、"
      "IP間計算ができません。直管の長さを確認してください。\n";
  const struct {
    const char* end;
    const char* step;
    bool refused;
    const char* pipes;
    const char* endStation;
  } cases[] = {
      {"key 3 1 1 Enter 0 key 3 2 0 Enter 0", "ip-division 1: refused, not divided\n", true, "1",
       "1"},
      {"key 3 2 49.995 Enter 0", "ip-division 1: rows 1\n", false, "9999", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    const DivisionRun run = RunDivision(route + c.end + " ip-division 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(c.step), std::string::npos);
    EXPECT_EQ(run.shown.find(refusal) != std::string::npos, c.refused) << run.shown;
    auto rows = LastRouteTable(run.out);
    EXPECT_EQ(rows["1"]["Length1"], c.pipes);
    EXPECT_EQ(rows["1"]["Length2"], "5");
    EXPECT_EQ(rows["2"]["StationNo"], c.endStation);
    EXPECT_EQ(rows["2"]["ItemName"], "終　了");
  }
}

// A GX φ150 route of two pipe rows (standard length 5,000) from a typed
// No.5, its end at No.5＋10.000 by their lengths; then 3 typed in row 1's
// 本数. The span from row 1 keeps row 1's 3 pipes, 15,000, and leaves row 2,
// its last straight row, 10,000 − 15,000 = −5,000: the division is refused
// with the warning of a span shorter than what lies in it, and changes
// nothing (it gave row 2 the count Int(−5,000 / 5,000 + 0.00001) = −1, so
// that 3 − 1 pipes filled the span). With 2 pipes in row 1 it lays 0 in row
// 2, which goes.
TEST(DriverIpDivision, RefusesWhenThePipesItKeepsAreLongerThanTheSpan) {
  const std::string route = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                            " new key 1 1 5 Enter 0 key 1 3 GX Enter 0 key 1 4 150 Enter 0"
                            " key 1 5 1 Enter 0 key 3 3 GX Enter 0 key 3 4 150 Enter 0"
                            " key 3 5 1 Enter 0 answers Y recalc-stations 1 ";
  const std::string refusal =
      "[IP間計算] No 1 の測点( No.5＋0.000 )から No 3 の測点( No.5＋10.000 )までの距離( 10,000 )"
      "が間の異形管などの長さ( 15,000 )より短いため、IP間計算ができません。測点を確認してください。"
      "\n";
  const struct {
    const char* count;
    const char* step;
    bool refused;
    const char* row2;  // row 2's 名称 and 本数 after the step
    const char* row2Count;
  } cases[] = {
      {"3", "ip-division 1: refused, not divided\n", true, "直管", "1"},
      {"2", "ip-division 1: rows 1\n", false, "終　了", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const DivisionRun run =
        RunDivision(route + "key 1 6 " + c.count + " Enter 0 ip-division 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(c.step), std::string::npos) << run.out;
    EXPECT_EQ(run.shown.find(refusal) != std::string::npos, c.refused) << run.shown;
    auto rows = LastRouteTable(run.out);
    EXPECT_EQ(rows["1"]["Length1"], c.count);
    EXPECT_EQ(rows["2"]["ItemName"], c.row2);
    EXPECT_EQ(rows["2"]["Length1"], c.row2Count);
  }
}

// A new NS φ150 route typed from its first row (No.0) by keys: each row's
// kind, size and code, a pipe count after a "*" ("1*2": two pipes), a bend
// point after a "@" ("45@U45"), another size after a "/" ("1/100"). An NS
// pipe below a fitting brings its liner (ライナ, 60 at φ150, 45 at φ100) into
// the row before it, which moves the rows after.
std::string NsRoute(const std::vector<std::string>& rows) {
  auto key = [](int32_t line, int32_t col, const std::string& text) {
    return " key " + std::to_string(line) + " " + std::to_string(col) + " " + text + " Enter 0";
  };
  std::string keys = " new" + key(1, 1, "0") + key(1, 2, "0");
  int32_t r = 1;
  for (const std::string& row : rows) {
    const size_t slash = row.find('/');
    const std::string size = slash == std::string::npos ? "150" : row.substr(slash + 1);
    const std::string typed = row.substr(0, slash);
    const size_t star = typed.find('*'), at = typed.find('@');
    const std::string code = typed.substr(0, std::min(star, at));
    keys += key(2 * r - 1, 3, "NS") + key(2 * r - 1, 4, size) + key(2 * r - 1, 5, code);
    // A pipe after a fitting went one row down, its liner before it.
    if (code == "1" && r > 1) ++r;
    if (star != std::string::npos)
      keys +=
          key(2 * r - 1, 6, typed.substr(star + 1, at == std::string::npos ? at : at - star - 1));
    if (at != std::string::npos) keys += key(2 * r - 1, 8, typed.substr(at + 1));
    ++r;
  }
  return "load-data " + std::string(SAYANAMI_DATA_DIR) + keys + " answers Y recalc-stations 1";
}

// IP間計算 inside a closed slope or offset divides the span as pipe along
// it. NS φ150: a pipe (No.0), a 22.5° bend (legs 150 | 150) with the
// opening code, its liner and two pipes, a hydrant (185 | 185), its liner
// and two pipes, a 22.5° bend with the closing code, its liner and a pipe.
// 測点計算 puts the hydrant (row 5) at No.0＋14.754 and the closing bend
// (row 8) at No.0＋24.357: between them 185 + 60 + 10,000 + 150 = 10,395 of
// pipe, 10,395 cos 22.5° = 9,603.7 of plan, which the stations round to
// 9,603. The pipes fit: IP間計算 from the hydrant, and from the opening bend
// (row 2 to row 5: 150 + 60 + 10,000 + 185 = 10,395, 9,604 of plan), lays
// the same two pipes, no cut pipe, and moves no station. With S1 and O1 (a
// plane offset of two 22.5° bends, its stations along the two other sides:
// 10,395 × 2 sin 22.5° / sin 135° = 11,251 from bend to bend) the same.
// Before, both were refused: the plan distance was divided as pipe (9,603
// less 395 is one pipe and a cut pipe of 4,208; "No 8 が No.0＋23.626").
TEST(DriverIpDivision, ASpanInsideASlopeWhosePipesFitChangesNothing) {
  for (const auto& [opening, closing] :
       std::vector<std::pair<std::string, std::string>>{{"D1", "U1"}, {"S1", "O1"}}) {
    const std::string route =
        NsRoute({"1", "22@" + opening, "1*2", "H", "1*2", "22@" + closing, "1"});
    for (const char* start : {"5", "2"}) {
      SCOPED_TRACE(opening + " IP間計算 from row " + start);
      int code = 0;
      const std::string calculated = RunIpDriver(route + " print-route", code);
      ASSERT_EQ(code, 0);
      const auto before = LastRouteTable(calculated);
      ASSERT_EQ(before.at("5").at("ItemCode"), "H");
      ASSERT_EQ(before.at("8").at("BendPoint"), closing);
      if (opening == "D1") {
        ASSERT_EQ(before.at("5").at("PlusStation"), "14.754");
        ASSERT_EQ(before.at("8").at("PlusStation"), "24.357");
      }
      const DivisionRun run = RunDivision(route + " ip-division " + start + " print-route");
      ASSERT_EQ(run.exitCode, 0);
      EXPECT_NE(run.out.find("ip-division " + std::string(start) + ": rows 10"), std::string::npos)
          << run.out;
      EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
      auto rows = LastRouteTable(run.out);
      for (const char* r : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}) {
        SCOPED_TRACE(r);
        for (const char* field : {"ItemCode", "Length1", "Length2", "StationNo", "PlusStation"})
          EXPECT_EQ(rows[r][field], before.at(r).at(field)) << field;
      }
    }
  }
}

// R3: NS φ150, a pipe × 2 (No.0), a 45° bend (180 | 180) 「U45」, its liner
// and a pipe × 2, a hydrant H (185 | 185), its liner and a pipe × 4, a tee
// T75 (185 | 185) on row 8, its liner and a pipe × 2, a 45° bend 「D45」,
// its liner and a pipe. 測点計算 puts the hydrant at No.0＋10.180 + 10,425
// cos 45° (7,371.6, rounded 7,372) = No.0＋17.552 and the tee at
// No.0＋10.180 + 30,855 cos 45° (21,817.9) = No.0＋31.998. With the tee's ＋測点 typed 34, IP間計算
// from the hydrant needs 34,000 − 17,552 = 16,448 of plan: 16,448 / cos 45° = 23,261.2, 23,261 of
// pipe; less the hydrant's 185, the liner's 60 and the tee's 185: 22,831, four pipes of 5,000 and a
// cut pipe of 2,831 before the tee, with no box. (Before, the plan distance was divided as pipe:
// three pipes and a cut pipe of 1,019.)
TEST(DriverIpDivision, ASpanInsideASlopeToATypedStationIsLaidAlongTheSlope) {
  const std::string route =
      NsRoute({"1*2", "45@U45", "1*2", "H", "1*4", "T75", "1*2", "45@D45", "1"});
  int code = 0;
  const auto before = LastRouteTable(RunIpDriver(route + " print-route", code));
  ASSERT_EQ(code, 0);
  ASSERT_EQ(before.at("5").at("PlusStation"), "17.552");
  ASSERT_EQ(before.at("8").at("PlusStation"), "31.998");
  const DivisionRun run = RunDivision(route +
                                      " key 15 2 34 Enter 0 recalc-stations 1 ip-division 5"
                                      " recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("ip-division 5: rows 14"), std::string::npos) << run.out;
  EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
  auto rows = LastRouteTable(run.out);
  EXPECT_EQ(rows["7"]["ItemCode"], "1");
  EXPECT_EQ(rows["7"]["Length1"], "4");
  EXPECT_EQ(rows["8"]["ItemCode"], "2");
  EXPECT_EQ(rows["8"]["Length2"], "2831");
  EXPECT_EQ(rows["9"]["ItemCode"], "T75");
  EXPECT_EQ(rows["9"]["StationNo"], "0");
  EXPECT_EQ(rows["9"]["PlusStation"], "34");
}

// The last route printed in `out` holds the rows of `before`, each with the
// same code, lengths and station: the division laid the pipes again.
void ExpectSameRows(const std::map<std::string, std::map<std::string, std::string>>& before,
                    const std::string& out) {
  const auto rows = LastRouteTable(out);
  ASSERT_EQ(rows.size(), before.size());
  for (const auto& [r, fields] : before) {
    SCOPED_TRACE(r);
    for (const char* field : {"ItemCode", "Length1", "Length2", "StationNo", "PlusStation"})
      EXPECT_EQ(rows.at(r).at(field), fields.at(field)) << field;
  }
}

// IP間計算 from a slope's opening bend straight to its closing one, whose
// plan distance rounds up: NS φ150, a pipe × 2 (No.0), a 45° bend 「U45」
// (180 | 180) at No.0＋10.18, its liner (60) and one pipe, a 45° bend
// 「D45」. Between the bends 180 + 60 + 5,000 + 180 = 5,420 of pipe, 5,420
// cos 45° = 3,832.5 → 3,833 of plan (No.0＋14.013). The pipe fits: the
// division keeps it and opens no row. (It laid 3,833 / cos 45° = 5,420.7 →
// 5,421 of pipe, a cut pipe of 1 mm after the pipe.)
TEST(DriverIpDivision, ASpanFromASlopesBendToItsClosingBendWhosePipeFitsChangesNothing) {
  const std::string route = NsRoute({"1*2", "45@U45", "1", "45@D45", "1"});
  int code = 0;
  const auto before = LastRouteTable(RunIpDriver(route + " print-route", code));
  ASSERT_EQ(code, 0);
  ASSERT_EQ(before.at("5").at("BendPoint"), "D45");
  ASSERT_EQ(before.at("5").at("PlusStation"), "14.013");
  const DivisionRun run = RunDivision(route + " ip-division 2 recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("ip-division 2: rows 7"), std::string::npos) << run.out;
  EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
  ExpectSameRows(before, run.out);
}

// IP間計算 to a reducer that carries the span's end station at its far end,
// where the size changes (the NS reducer US100, 0 | 295, counted on its
// larger side). The pipes fit; the division lays them again and moves no
// station. (Both were refused: the reducer's 295 was laid again as pipe,
// "No 5 が No.0＋17.837", 295 cos 45° = 209 further.)
// - Inside a slope, the reducer right before the closing bend: the opening
//   bend 「U45」 (180 | 180) at No.0＋10.18 (10,000 + 180), the reducer's far
//   end 180 + 60 + 10,000 + 295 = 10,535 along the slope, 7,449 in plan,
//   No.0＋17.629. From the bend: 7,449 / cos 45° = 10,534.6 → 10,535 of
//   pipe, less 180, the liner's 60 and the reducer's 295: two pipes of
//   5,000.
// - Without a slope, the reducer before a tee T75 (φ100, 175 | 175): its far
//   end at No.0＋10.295 (10,000 + 295), the tee at No.0＋10.47. From No.0:
//   10,295 less 295, two pipes of 5,000.
TEST(DriverIpDivision, ASpanToAReducerWithItsStationAtItsFarEndChangesNothing) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    const char* start;
    const char* reducerRow;
    const char* reducerPlus;
  } cases[] = {
      {"in a slope", {"1*2", "45@U45", "1*2", "US100", "45@D45/100", "1/100"}, "2", "5", "17.629"},
      {"no slope", {"1*2", "US100", "T75/100", "1/100"}, "1", "2", "10.295"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string route = NsRoute(c.rows);
    int code = 0;
    const auto before = LastRouteTable(RunIpDriver(route + " print-route", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(before.at(c.reducerRow).at("ItemCode"), "US100");
    ASSERT_EQ(before.at(c.reducerRow).at("PlusStation"), c.reducerPlus);
    const DivisionRun run =
        RunDivision(route + " ip-division " + c.start + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
    ExpectSameRows(before, run.out);
  }
}

// IP間計算 to and from a reducer at a change of kind: a GX φ100 pipe of
// 4,000 from No.0, then the HV reducer K75 (0 | 275), which the walk moves
// to by its own 測点間長 of 4,000 and which so carries its station at its
// start, No.0＋4.000; the row after it stands its 275 further, No.0＋4.275.
// - The reducer ends the stretch. From No.0: 4,000, one pipe of 4,000.
// - An HV φ75 pipe of 4,000 after it (end No.0＋8.275). From No.0 as
//   before; from the reducer: 275, the reducer's own length, no pipe.
// The pipes fit: the division keeps them and moves no station. (It took the
// reducer's 275 off the first span once more, as for a reducer with its
// station at its far end, and laid the second as a cut pipe of 275: the
// stations after it would have moved, and both were refused.)
TEST(DriverIpDivision, ASpanToOrFromAReducerWithItsStationAtItsStartChangesNothing) {
  const std::string reducer = "load-data " + std::string(SAYANAMI_DATA_DIR) +
                              " new key 1 1 0 Enter 0 key 1 3 GX Enter 0 key 1 4 100 Enter 0"
                              " key 1 5 1 Enter 0 key 1 6 1 Enter 0 key 3 3 HV Enter 0"
                              " key 3 4 100 Enter 0 key 3 5 K75 Enter 0";
  const std::string pipe =
      " key 5 3 HV Enter 0 key 5 4 75 Enter 0 key 5 5 1 Enter 0"
      " key 5 6 1 Enter 0";
  const struct {
    const char* what;
    std::string route;
    const char* start;
    const char* rows;
  } cases[] = {
      {"ending the stretch, from No.0", reducer, "1", "rows 2"},
      {"before a pipe, from No.0", reducer + pipe, "1", "rows 3"},
      {"before a pipe, from the reducer", reducer + pipe, "2", "rows 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string route = c.route + " answers Y recalc-stations 1";
    int code = 0;
    const auto before = LastRouteTable(RunIpDriver(route + " print-route", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(before.at("2").at("ItemCode"), "K75");
    ASSERT_EQ(before.at("2").at("PlusStation"), "4");
    ASSERT_EQ(before.at("3").at("PlusStation"), "4.275");
    const DivisionRun run =
        RunDivision(route + " ip-division " + c.start + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("ip-division " + std::string(c.start) + ": " + c.rows),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
    ExpectSameRows(before, run.out);
  }
}

// IP間計算 from the row after an existing pipe, on the PVC sample (測点間距離
// 20). The walk puts that row at its point, its first leg before its
// station; the division counted the leg into the span again, found the end
// 160 or 185 short and refused. The pipes fit: the division lays them again
// and moves no station.
// - Row 5 (乙切管) made X with 1,210 typed: the X at No.1＋11.23, the
//   hydrant 1,210 + 185 further (No.1＋12.625), the 22° bend 185 + 3 ×
//   4,000 + 2,560 + 160 = 14,905 after it (No.2＋7.53).
// - Row 8 (乙切管) made X without a length, and with 3,000: the X at
//   No.2＋4.81, the 22° bend 160 (+ 3,000) further, No.2＋4.97 (No.2＋7.97),
//   the tee 160 + 2 × 4,000 + 1,940 + 185 = 10,285 after it.
TEST(DriverIpDivision, ASpanFromTheRowAfterAnExistingPipeWhosePipesFitChangesNothing) {
  const struct {
    const char* keys;
    const char* start;
    const char* startPlus;
  } cases[] = {
      {"key 9 3 X Enter 0 key 10 6 1210 Enter 0", "6", "12.625"},
      {"key 15 3 X Enter 0", "9", "4.97"},
      {"key 15 3 X Enter 0 key 16 6 3000 Enter 0", "9", "7.97"},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The sample is opened and never saved.
    const std::string route =
        "load-data " + sayanami::testing::Quoted(data.path()) + " open " +
        sayanami::testing::Quoted(std::filesystem::path(SAYANAMI_DATA_DIR) / "samples" /
                                  std::filesystem::u8path("塩ビ配水管.SNM")) +
        " " + c.keys + " recalc-stations 1";
    int code = 0;
    const auto before = LastRouteTable(RunIpDriver(route + " print-route", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(before.at(c.start).at("PlusStation"), c.startPlus);
    const DivisionRun run =
        RunDivision(route + " ip-division " + c.start + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
    ExpectSameRows(before, run.out);
  }
}

// With 鞘並図2.DAT: FR φ400 pipe (4,000), FR 11 bend (260 | 260), Z F90
// (560 | 560), two FR pipes, an NS 22° bend (300 | 300) 「B」, the end. The
// F90 stands at 4,000 + 260 + 260 + 560 = No.0＋5.080, the NS bend at
// 5.080 + 560 + 2 × 4,000 + 300 = No.0＋13.940. With U45 on the bend and
// D45 on the F90 the F90 comes to No.0＋5.064 and the NS bend to
// 5.064 + 8.860 = No.0＋13.924. The pipes fit: IP間計算 from the F90 keeps
// every row. (The kept FR pipe was counted at the NS unit length, 6,000:
// one pipe and a cut pipe of 2,000, "No 6 が No.0＋11.924", refused.)
TEST(DriverIpDivision, KeptPipesOfAnotherKindCountTheirOwnLength) {
  for (const char* slope : {"", " key 3 8 U45 Enter 0 key 5 8 D45 Enter 0"}) {
    SCOPED_TRACE(slope);
    const std::string route =
        "load-data " + std::string(SAYANAMI_DATA_DIR) +
        " new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok"
        " key 1 3 FR Enter 0 key 1 4 400 Enter 0 key 1 5 1 Enter 0"
        " key 3 3 FR Enter 0 key 3 4 400 Enter 0 key 3 5 11 Enter 0"
        " key 5 3 Z Enter 0 key 5 4 400 Enter 0 key 5 5 F90 Enter 0"
        " key 7 3 FR Enter 0 key 7 4 400 Enter 0 key 7 5 1 Enter 0"
        " key 9 3 FR Enter 0 key 9 4 400 Enter 0 key 9 5 1 Enter 0"
        " key 11 3 NS Enter 0 key 11 4 400 Enter 0 key 11 5 22 Enter 0 key 11 8 B Enter 0" +
        std::string(slope) + " recalc-stations 1";
    const DivisionRun run = RunDivision(route + " ip-division 3 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
    auto rows = LastRouteTable(run.out);
    const bool sloped = *slope != 0;
    EXPECT_EQ(rows["3"]["PlusStation"], sloped ? "5.064" : "5.08");
    EXPECT_EQ(rows["6"]["PlusStation"], sloped ? "13.924" : "13.94");
    for (const char* r : {"4", "5"}) {
      EXPECT_EQ(rows[r]["ItemCode"], "1") << r;
      EXPECT_EQ(rows[r]["Length1"], "1") << r;
      EXPECT_EQ(rows[r]["Length2"], "4000") << r;
    }
    EXPECT_EQ(rows["6"]["ItemCode"], "22");
    EXPECT_EQ(rows["7"]["ItemName"], "終　了");
  }
}

// An S-bend 「SU」 that faces back carries its station at its far end: the
// walk counts both its legs to it. NS φ150: a pipe (5,000, No.0), a 22.5°
// bend U22 (150 | 150, No.0＋5.150), a 90° bend (270 | 270), the S-bend
// SB200 (0 | 840) 「SU」.
// - No slope: the 90° bend 150 + 270 further (No.0＋5.570), the S-bend 270
//   + 840 = 1,110 further (No.0＋6.680). IP間計算 from the 90° bend: 1,110
//   less its 270 and the S-bend's 840, 0: the span holds its fittings
//   exactly and lays nothing. (The S-bend's 840 was laid as a cut pipe
//   before it, "No 4 が No.0＋7.520", refused.)
// - 「U45」 on the 22.5° bend, 「D45」 on the 90° bend: 420 cos 22.5° =
//   388.03 → 388 (No.0＋5.538), the S-bend 1,110 on (No.0＋6.648); the
//   same span, the same 0.
// - No slope, a pipe × 2 right after the S-bend (the end 10,000 on,
//   No.0＋16.680): IP間計算 from the S-bend keeps both pipes, its 840 lies
//   before the span. (It was counted in: 9,160 left, one pipe and a cut
//   pipe of 4,160, refused.)
// - No slope, a 90° bend right after the S-bend: the bend stands its first
//   leg on, No.0＋6.950; IP間計算 from the S-bend spans 270, the bend's
//   leg, and lays nothing. (The bend carried no station, the span ran to
//   the end and was refused.)
TEST(DriverIpDivision, ASpanToOrFromAnSBendWithItsStationAtItsFarEndChangesNothing) {
  const std::string pipesAfter =
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
      " new key 1 1 0 Enter 0 key 1 2 0 Enter 0 key 1 3 NS Enter 0 key 1 4 150 Enter 0"
      " key 1 5 1 Enter 0 key 3 3 NS Enter 0 key 3 4 150 Enter 0 key 3 5 U22 Enter 0"
      " key 5 3 NS Enter 0 key 5 4 150 Enter 0 key 5 5 90 Enter 0 key 7 3 NS Enter 0"
      " key 7 4 150 Enter 0 key 7 5 SB200 Enter 0 key 7 8 SU Enter 0 key 9 3 NS Enter 0"
      " key 9 4 150 Enter 0 key 9 5 1 Enter 0 key 9 6 2 Enter 0 answers Y recalc-stations 1";
  const struct {
    const char* what;
    std::string route;
    const char* start;
    const char* bendPlus;
    const char* sBendPlus;
  } cases[] = {
      {"no slope", NsRoute({"1", "U22", "90", "SB200@SU"}), "3", "5.57", "6.68"},
      {"after a slope", NsRoute({"1", "U22@U45", "90@D45", "SB200@SU"}), "3", "5.538", "6.648"},
      {"pipes after it", pipesAfter, "4", "5.57", "6.68"},
      {"a bend after it", NsRoute({"1", "U22", "90", "SB200@SU", "90", "1"}), "4", "5.57", "6.68"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int code = 0;
    const auto before = LastRouteTable(RunIpDriver(c.route + " print-route", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(before.at("4").at("ItemCode"), "SB200");
    ASSERT_EQ(before.at("3").at("PlusStation"), c.bendPlus);
    ASSERT_EQ(before.at("4").at("PlusStation"), c.sBendPlus);
    const DivisionRun run =
        RunDivision(c.route + " ip-division " + c.start + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.shown.find("IP間計算"), std::string::npos) << run.shown;
    ExpectSameRows(before, run.out);
  }
}

// A K φ200 hydrant AHS (200 | 200) on row 3 after two blank rows, then a GX
// φ200 cut pipe of 682 on row 4: the route already says that No 3 and No 4
// do not connect. The span from row 1 (No.0＋0) runs over the rows without a
// station to row 4 (No.0＋0.400 = 0 + 200 + 200). The division would open a
// liner between the hydrant (a fitting of class 1) and the GX cut pipe, and
// the liner takes the kind of the row before it, K, which has none: a row
// of kind K with no item and no size, the stations after it moved (the
// hydrant to No.0＋0.200, the end to No.0＋1.282). The division is refused,
// names the two kinds, and the route stays as it was, row for row.
TEST(DriverIpDivision, RefusesALinerItCannotName) {
  const std::string route =
      "load-data " + std::string(SAYANAMI_DATA_DIR) +
      " new key 5 3 K Enter 0 key 5 4 200 Enter 0 key 5 5 AHS Enter 0 key 7 3 GX Enter 0"
      " key 7 4 200 Enter 0 key 7 5 2 Enter 0 key 8 6 682 Enter 0 recalc-stations 3"
      " recalc-stations 3 print-route";
  const std::string refusal =
      "[IP間計算] No 1 の測点( No.0＋0.000 )から No 4 の測点( No.0＋0.400 )までに管を割り付けると、"
      "管種( K )と管種( GX )の間に継手の行が入りますが、管種( K )では継手が決まらないため、"
      "IP間計算ができません。間の管と異形管の管種を確認してください。\n";
  const DivisionRun run = RunDivision(route + " ip-division 1 print-route");
  ASSERT_EQ(run.exitCode, 0);
  const size_t step = run.out.find("ip-division 1: refused, not divided\n");
  ASSERT_NE(step, std::string::npos) << run.out;
  const size_t first = run.out.find("\nRow\t");
  ASSERT_LT(first, step);
  const std::string before = run.out.substr(first + 1, step - first - 1);
  ASSERT_NE(before.find("\n4\t0\t0.4\t"), std::string::npos) << before;
  EXPECT_EQ(run.out.substr(step + std::string("ip-division 1: refused, not divided\n").size()),
            before);
  EXPECT_NE(run.shown.find(refusal), std::string::npos) << run.shown;
}

}  // namespace
