// Stations of a row that holds no S-bend but carries one of the S-bend's
// shape codes in its 曲点 cell (U, D, the side codes UF .. DB, the weld codes
// FW, BW, SW and their slope forms, SF, SB, SU, and W alone), which a row
// keeps where it ends its run. On such a row the code names nothing: the row
// adds the plan distance its lengths give, the same as without the code,
// between two pipes or as the last row of its stretch. New routes typed row
// by row, each row's code typed right after it (it then ends the run); row 1
// carries the typed station. Catalogue values of the rows: RP φ50 90° bend
// legs 135 and 135, its valve VP 170; RG φ150 90° bend 285 and 285, tee TK80
// 180 and 180, valve VB 270; RG φ200 valve VF 230; K φ800 T100 360 and 360,
// T400 510 and 510; K φ250 FT100 225 and 225; K φ900 +250 460 and 460
// (second catalogue); UF φ2100 T300 785 and 785, air valve A 675 and 675. A
// fitting that starts the stretch stands at its start; a tee, a cross or an
// air valve further on at its centre; a valve and a pipe carry no station.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

using sayanami::testing::Quoted;

// One typed row: 管種, 口径, 名称, the pipe count (empty: none typed) and the
// 曲点 code (empty: none).
struct IdleCodeRow {
  const char* kind;
  const char* size;
  const char* code;
  const char* count = "";
  const char* bend = "";
};

std::string IdleCodeKey(int32_t line, int32_t column, const std::string& text) {
  return " key " + std::to_string(line) + " " + std::to_string(column) + " " + text + " Enter 0";
}

// The keys that type the rows from row 1 on, the station No.`no`＋0 on row 1.
std::string TypeIdleCodeRows(const std::vector<IdleCodeRow>& rows, const char* no) {
  std::string keys = IdleCodeKey(1, 1, no) + IdleCodeKey(1, 2, "0");
  int32_t line = 1;
  for (const IdleCodeRow& row : rows) {
    keys += IdleCodeKey(line, 3, row.kind) + IdleCodeKey(line, 4, row.size) +
            IdleCodeKey(line, 5, row.code);
    if (*row.count != '\0') keys += IdleCodeKey(line, 6, row.count);
    if (*row.bend != '\0') keys += IdleCodeKey(line, 8, row.bend);
    line += 2;
  }
  return keys;
}

// "No+plus" and the 曲点 code of every row print-route printed; index 0 is
// row 1.
struct IdleCodePrinted {
  std::vector<std::string> stations;
  std::vector<std::string> bends;
  std::vector<std::string> distances;  // 測点間長 (StationLen1)
};

IdleCodePrinted IdleCodeRouteRows(const std::string& out) {
  IdleCodePrinted printed;
  std::istringstream in(out);
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Row\t")) {
      table = true;
      printed = {};
      continue;
    }
    if (!table || line.empty()) continue;
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() < 25) continue;
    printed.stations.push_back(f[1] + "+" + f[2]);
    printed.bends.push_back(f[24]);
    printed.distances.push_back(f[18]);
  }
  return printed;
}

struct IdleCodeCase {
  const char* what;
  // Steps before the rows are typed (the catalogue to read).
  const char* setup;
  const char* no;
  std::vector<IdleCodeRow> rows;
  // The station of every row, the end row included.
  std::vector<std::string> stations;
};

TEST(DriverIdleBendCodeStations, AnSBendCodeOnAnotherRowLeavesItsDistance) {
  const std::string second = "settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok";
  const std::vector<IdleCodeCase> cases = {
      // The valve after the bend's legs, 135 + 135 = 270; the end 170 on,
      // 440 (it stood at 135: the bend's second leg and the valve were lost).
      {"RP valve UB after a bend",
       "",
       "0",
       {{"RP", "50", "90"}, {"RP", "50", "VP", "", "UB"}},
       {"0+0", "0+0.27", "0+0.44"}},
      // The tee at 285 + 285 + 180 = 750; the end 180 + 4,000 + 270 on,
      // 5,200 (it stood at the tee's 750).
      {"RG valve UF after a tee and a pipe",
       "",
       "5",
       {{"RG", "150", "90"},
        {"RG", "150", "TK80"},
        {"RG", "150", "1", "1"},
        {"RG", "150", "VB", "", "UF"}},
       {"5+0", "5+0.75", "0+0", "0+0", "5+5.2"}},
      // T100 at 6,000 + 360 = 6,360; T400 at 6,360 + 360 + 510 = 7,230; the
      // end 510 on, 7,740 (535 short: the weld code took the next item's
      // 535 off the tee).
      {"K tee DBW as the last row",
       "",
       "1",
       {{"K", "800", "1", "1"}, {"K", "800", "T100"}, {"K", "800", "T400", "", "DBW"}},
       {"1+0", "1+6.36", "1+7.23", "1+7.74"}},
      // Between two pipes the tee adds 510 + 510 = 1,020 (it added 995): at
      // 6,510, the end at 6,510 + 510 + 6,000 = 13,020.
      {"K tee DBW between two pipes",
       "",
       "0",
       {{"K", "800", "1", "1"}, {"K", "800", "T400", "", "DBW"}, {"K", "800", "1", "1"}},
       {"0+0", "0+6.51", "0+0", "0+13.02"}},
      // The second flanged tee at 225 + 225 + 225 = 675, the end 225 on,
      // 900 (210 short).
      {"K flanged tee DBW",
       "",
       "9",
       {{"K", "250", "FT100"}, {"K", "250", "FT100", "", "DBW"}},
       {"9+0", "9+0.675", "9+0.9"}},
      // After a marker pipe of 4,000 the cross stands at 4,000 + 460 =
      // 4,460, the end 460 on, 4,920 (485 too far).
      {"K cross DBW after an FR pipe",
       second.c_str(),
       "3",
       {{"FR", "900", "1", "1"}, {"K", "900", "+250", "", "DBW"}},
       {"3+0", "3+4.46", "3+4.92"}},
      // The air valves at 785 + 785 + 675 = 2,245 and 2,245 + 675 + 675 =
      // 3,595; the end 675 on, 4,270 (675 short).
      {"UF air valve UBW after another",
       "",
       "7",
       {{"UF", "2100", "T300"}, {"UF", "2100", "A"}, {"UF", "2100", "A", "", "UBW"}},
       {"7+0", "7+2.245", "7+3.595", "7+4.27"}},
      // W alone, a weld at no end, names nothing on any row: the valve
      // after 4,000 of pipe, the end 230 on, 4,230 (it ended at No.0).
      {"RG valve W after a pipe",
       "",
       "0",
       {{"RG", "200", "1", "1"}, {"RG", "200", "VF", "", "W"}},
       {"0+0", "0+4", "0+4.23"}},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const IdleCodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new " +
                                                  c.setup + TypeIdleCodeRows(c.rows, c.no) +
                                                  " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const IdleCodePrinted printed = IdleCodeRouteRows(run.out);
    ASSERT_GE(printed.stations.size(), c.stations.size()) << run.out;
    // The code stays on its row, as typed.
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(printed.bends[i], c.rows[i].bend) << run.out;
    for (size_t i = 0; i < c.stations.size(); ++i)
      EXPECT_EQ(printed.stations[i], c.stations[i]) << "row " << i + 1 << "\n" << run.out;
  }
}

// A flanged branch (K φ1000 F75, its second leg 800) that ends its run
// with a front or back code: the route turns into the branch where a bend
// pair closes at it, and the end takes the distance the pair gives it; with
// no pair there the end counts on as without the code, 6,000 + 800 = 6,800
// (it ended at No.0, the pipe before lost too).
TEST(DriverIdleBendCodeStations, ABranchCodeThatClosesNoPairLeavesItsDistance) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const char* bend : {"F", "B"}) {
    SCOPED_TRACE(bend);
    const auto run = sayanami::testing::RunDriver(
        "load-data " + Quoted(data.path()) + " new" +
        TypeIdleCodeRows({{"K", "1000", "1", "1"}, {"K", "1000", "F75", "", bend}}, "0") +
        " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const IdleCodePrinted printed = IdleCodeRouteRows(run.out);
    ASSERT_EQ(printed.stations.size(), 3u) << run.out;
    EXPECT_EQ(printed.bends[1], bend) << run.out;
    EXPECT_EQ(printed.stations[2], "0+6.8") << run.out;
  }
}

// A saddle tap (HV φ300 U, no legs) with an offset code no bend pairs with,
// ending its run at a typed station No.0＋6.234 after one 5,000 pipe: the
// IP間計算 lays 6,234 − 5,000 = 1,234 of cut pipe before it, and the tap's
// 測点間長 is then 5,000 + 1,234 = 6,234, as without the code (it kept the
// 5,000 it had before the cut pipe was laid, and the drawing took the
// 1,234 for a typed offset).
TEST(DriverIdleBendCodeStations, AnUnpairedOffsetCodeAtARunEndIsMeasuredAgain) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const auto run = sayanami::testing::RunDriver(
      "load-data " + Quoted(data.path()) + " new" +
      TypeIdleCodeRows({{"HV", "300", "1", "1"}, {"HV", "300", "U", "", "O45"}}, "0") +
      IdleCodeKey(3, 1, "0") + IdleCodeKey(3, 2, "6.234") +
      " recalc-stations 1 ip-division 1 recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const IdleCodePrinted printed = IdleCodeRouteRows(run.out);
  ASSERT_EQ(printed.stations.size(), 4u) << run.out;
  EXPECT_EQ(printed.stations[2], "0+6.234") << run.out;
  EXPECT_EQ(printed.distances[2], "6234") << run.out;
}

}  // namespace
